// The page's layout in Chromium: the picture fitted to common screens,
// phones and zooms, exact at every program pixel's centre, and nothing that
// moves during the run.
import assert from 'node:assert/strict';
import {devices} from 'playwright-core';
import {canvasColours, canvasLayout, differing, duringScan, expectedColours, tapReflexMs, waitState}
  from './common.mjs';
import {caseList, launchChromium, open, session} from './chromium.mjs';

const {cases, test} = caseList();
export {cases};

test('at 1920 x 1080 the picture takes the height but a line that says what lies below', async () => {
  const {page, errors} = await open({viewport: {width: 1920, height: 1080}});
  await waitState(page, 'waiting');
  const box = await page.locator('#screen').boundingBox();
  const more = await page.locator('#more a').boundingBox();
  assert.ok(box.y === 0 && box.height >= 1080 - 30, `the picture: ${JSON.stringify(box)}`);
  assert.ok(more.y >= box.y + box.height && more.y + more.height <= 1080, `the line: ${JSON.stringify(more)}`);
  assert.equal(await page.locator('#more a').textContent(), 'Boutons, données et légende plus bas\u00a0↓');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  // Following it shows the buttons, and is no tap on the picture.
  await page.locator('#more a').click();
  assert.equal(await page.locator('#full-screen').isVisible(), true);
  assert.ok((await page.locator('#full-screen').boundingBox()).y < 1080, 'the buttons were not brought into view');
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  // Under the policy given to hosts, with no inline script or style.
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('at 360 x 640 and dpr 3 the canvas has the width and every line survives', async () => {
  const {page} = await open({viewport: {width: 360, height: 640}, deviceScaleFactor: 3});
  await waitState(page, 'waiting');
  const [width, canvasWidth] = await page.evaluate(() => [
    document.getElementById('screen').getBoundingClientRect().width / innerWidth,
    document.getElementById('screen').width]);
  assert.ok(width >= 0.9, `the canvas is ${width} of the width`);
  assert.equal(canvasWidth, 1080);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  await page.context().close();
});

test('at 360 x 640 and dpr 1 the picture is reduced without losing its lines', async () => {
  const {page} = await open({viewport: {width: 360, height: 640}, deviceScaleFactor: 1});
  await waitState(page, 'waiting');
  // Every lit program pixel leaves some light on the canvas pixel it falls in.
  const expected = expectedColours();
  const lost = await page.evaluate((colours) => {
    const canvas = document.getElementById('screen');
    const fit = window.diffraction.fit;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let dark = 0;
    for (let y = 0; y < 480; ++y) {
      for (let x = 0; x < 640; ++x) {
        if (colours[y * 640 + x] === '0') continue;
        const i = ((fit.y + Math.floor((y + 0.5) * fit.h / 480)) * canvas.width +
                   fit.x + Math.floor((x + 0.5) * fit.w / 640)) * 4;
        if (data[i] + data[i + 1] + data[i + 2] === 0) ++dark;
      }
    }
    return dark;
  }, expected);
  assert.equal(lost, 0, `${lost} lit program pixels left no light`);
  await page.context().close();
});

test('exact at every program pixel\'s centre and wholly visible on common screens and zooms', async () => {
  // Classic scrollbars shown, as on Windows and in Firefox.
  const shown = await launchChromium('scrollbars');
  try {
    const screens = [
      {name: '1280 x 800', viewport: {width: 1280, height: 800}, deviceScaleFactor: 1},
      {name: '1366 x 768', viewport: {width: 1366, height: 768}, deviceScaleFactor: 1},
      {name: '1536 x 864 at 125 %', viewport: {width: 1536, height: 864}, deviceScaleFactor: 1.25},
      {name: '1280 x 720 at 150 %', viewport: {width: 1280, height: 720}, deviceScaleFactor: 1.5},
      {name: '1024 x 768 projector', viewport: {width: 1024, height: 768}, deviceScaleFactor: 1},
      // Browser zoom is a smaller layout at a larger ratio: a 1280 x 800
      // window at 125 % and 150 %.
      {name: '1280 x 800 at 125 % zoom', viewport: {width: 1024, height: 640}, deviceScaleFactor: 1.25},
      {name: '1280 x 800 at 150 % zoom', viewport: {width: 853, height: 533}, deviceScaleFactor: 1.5},
      {name: 'phone at dpr 2', viewport: {width: 360, height: 640}, deviceScaleFactor: 2},
      {name: 'phone at dpr 3', viewport: {width: 360, height: 640}, deviceScaleFactor: 3},
      {name: 'phone at dpr 1.75', viewport: {width: 412, height: 915}, deviceScaleFactor: 1.75},
    ];
    // The whole scan's picture: a key to stop it sooner could come once it
    // is over, on a loaded machine, and end the run.
    const expected = expectedColours();
    await Promise.all(screens.map(async (screen) => {
      const context = await shown.newContext({viewport: screen.viewport,
                                              deviceScaleFactor: screen.deviceScaleFactor});
      const page = await context.newPage();
      await page.goto(`${session.host.origin}/index.html`);
      await waitState(page, 'waiting');
      await page.waitForTimeout(200);  // the last re-fit
      assert.equal(differing(await canvasColours(page), expected), 0, `${screen.name}: pixels differ`);
      const layout = await canvasLayout(page);
      const seen = JSON.stringify(layout);
      assert.ok(layout.right <= layout.width + 0.5, `${screen.name}: the canvas passes the edge: ${seen}`);
      assert.ok(layout.bottom <= layout.height + 0.5, `${screen.name}: the canvas passes the bottom: ${seen}`);
      assert.ok(layout.scroll <= layout.width, `${screen.name}: a horizontal scrollbar: ${JSON.stringify(layout)}`);
      assert.ok(Math.abs(layout.device - 1) < 0.002, `${screen.name}: canvas pixels are not device pixels`);
      await context.close();
    }));
  } finally {
    await shown.close();
  }
});

test('on a 360-pixel phone nothing moves while the run goes on', async () => {
  const {page, errors} = await open({...devices['Pixel 5']});
  // The page's shifts from its start on (buffered), but those just after
  // an input; watched again if the page is loaded again.
  const watchShifts = () => page.evaluate(() => {
    window.shifts = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shifts += entry.value;
    }).observe({type: 'layout-shift', buffered: true});
  });
  await duringScan(page, () => page.touchscreen.tap(180, 100), {delay: 1000, setUp: watchShifts});
  await waitState(page, 'waiting');
  await page.waitForTimeout(tapReflexMs);
  await page.touchscreen.tap(180, 100);
  await waitState(page, 'ended');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.shifts), 0);
  assert.deepEqual(errors, []);
  await page.context().close();
});

// Phones: every control of the page, the chain's and the sound's included,
// at least 24 CSS pixels each way (a finger), within the width, and an
// option's box on the line of its words.
test('on a phone every control is large enough for a finger and within the width', async () => {
  for (const viewport of [{width: 320, height: 568}, {width: 360, height: 640}]) {
    const name = `${viewport.width} x ${viewport.height}`;
    const {page, context} = await open({viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await waitState(page, 'waiting');
    await page.click('#chain-toggle');
    const seen = await page.evaluate(() => {
      const shown = [...document.querySelectorAll('button, input, select, [tabindex="0"]')]
          .filter((e) => e.getClientRects().length > 0);
      const box = (e) => (e.closest('label') || e).getBoundingClientRect();
      const option = document.getElementById('sound-live').getBoundingClientRect();
      const words = document.querySelector('label[for="sound-live"]').getBoundingClientRect();
      return {
        small: shown.filter((e) => box(e).height < 24 || box(e).width < 24).map((e) => e.id),
        wide: shown.filter((e) => box(e).right > document.documentElement.clientWidth).map((e) => e.id),
        apart: words.top >= option.bottom,
      };
    });
    assert.deepEqual(seen.small, [], `${name}: too small for a finger`);
    assert.deepEqual(seen.wide, [], `${name}: beyond the width`);
    assert.equal(seen.apart, false, `${name}: the option's words under its box`);
    await context.close();
  }
});
