// The chain of phasors beside the picture, in Chromium: shown on asking, it
// follows the scan, then the slider, the mouse and a finger choose its
// column, and the picture stays the program's.
import assert from 'node:assert/strict';
import {Buffer} from 'node:buffer';
import {devices} from 'playwright-core';
import {canvasColours, collectErrors, decodePng, differing, expectedColours, programWords, waitStarted,
        waitState} from './common.mjs';
import {axeViolations, caseList, launchChromium, medianTime, open, openHeld, session, watchLiveRegions}
  from './chromium.mjs';
import {words} from '../../platform/web/words-fr.js';

const {cases, test} = caseList();
export {cases};

// The chain's description of `column` summed whole, as the C++ words make it.
const described = (column) => programWords.chainDescriptions[column];
const chainText = (page) => page.locator('#chain-text').textContent();

// Run in the page before its scripts: each time the page sets the chain's
// slider during the scan from column 21 on, whether it could be moved, in
// window.sliderDuringScan.
function watchSliderDuringScan() {
  window.sliderDuringScan = [];
  new window.MutationObserver((records) => {
    const slider = records.find((record) => record.target.id === 'chain-column')?.target;
    if (slider && window.diffraction.state === 'scanning' && Number(slider.value) > 20) {
      window.sliderDuringScan.push(slider.disabled);
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['aria-valuetext']});
}

test('the chain of phasors: shown on asking, it follows the scan, then the slider and the picture ' +
     'choose its column', async () => {
  // 1280 wide: the picture and the chain 640 CSS pixels each, the picture
  // at a whole scale.
  // Asked for while the program's script is held back: once the page has
  // loaded, a loaded machine may have summed every column.
  const {page, errors, release} = await openHeld({viewport: {width: 1280, height: 800}}, watchSliderDuringScan);
  assert.equal(await page.locator('#chain-panel').isVisible(), false, 'shown before it is asked for');
  await page.click('#chain-toggle');
  assert.equal(await page.locator('#chain-toggle').getAttribute('aria-pressed'), 'true');
  release();
  await waitStarted(page);
  assert.equal(await page.locator('#chain-panel').isVisible(), true);
  await waitState(page, 'waiting');
  // During the scan the slider followed, and the user could not move it.
  const during = await page.evaluate(() => window.sliderDuringScan);
  assert.ok(during.length > 0, 'the slider never followed the scan past column 20');
  assert.ok(during.every((disabled) => disabled), 'the slider could be moved during the scan');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  assert.equal(await chainText(page), described(320));
  // By keyboard: the slider's keys are its own, not keys that end the run.
  await page.focus('#chain-column');
  await page.keyboard.press('Home');
  assert.equal(await chainText(page), described(0));
  for (let i = 0; i < 82; ++i) await page.keyboard.press('ArrowRight');
  // Stated here as well, non-breaking spaces and all, against a change in
  // the words that the page would follow unseen.
  assert.equal(await chainText(page),
               'Colonne 82, 68,8\u00a0mm\u00a0: la chaîne se referme presque, sur 1,2 tour, amplitude 3,0 sur 943');
  assert.equal(await page.locator('#chain-column').getAttribute('aria-valuetext'), described(82));
  assert.equal(await page.locator('#chain-where').textContent(), 'Colonne 82, 68,8\u00a0mm');
  // Pointing at the picture chooses the column under it, left of the axis
  // too, and never ends the run.
  await page.locator('#screen').scrollIntoViewIfNeeded();
  const box = await page.locator('#screen').boundingBox();
  assert.equal(box.height, 480);
  const at = (x) => box.x + (x + 0.5) * box.width / 640;
  await page.mouse.click(at(320 - 109), box.y + 100);
  assert.equal(await chainText(page), described(109));
  await page.mouse.move(at(320 + 40), box.y + 300);
  assert.equal(await chainText(page), described(40));
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  assert.deepEqual(await axeViolations(page), []);
  // The picture's steps cost what they cost without the chain.
  const [rows, chain] = [await medianTime(page, 'frameTimes'), await medianTime(page, 'chainTimes')];
  console.log(`the page's median per step: picture ${rows} ms, chain ${chain} ms`);
  assert.ok(rows < 0.5, `median ${rows} ms a frame`);
  await page.locator('body').press('Shift');
  await waitState(page, 'ended');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('on a phone the chain goes under the picture and a finger chooses', async () => {
  // The scan stopped in its first column, whatever the machine's load: a
  // key pressed while the program's script is held back is kept for its
  // first poll. (Taps stop the scan in chromium-run.mjs.)
  const {page, errors, release} = await openHeld({...devices['Pixel 5']});
  await page.locator('#chain-toggle').tap();
  assert.equal(await page.evaluate(() => window.diffraction.state), 'starting');
  await page.keyboard.press('a');
  release();
  await waitState(page, 'waiting');
  const [picture, chain] = await Promise.all(['#screen', '#chain'].map((id) => page.locator(id).boundingBox()));
  assert.ok(chain.y >= picture.y + picture.height - 1, 'the chain is not under the picture');
  const last = Number(await page.locator('#chain-column').getAttribute('max'));
  assert.ok(last < 200, `the scan went on to column ${last}`);
  // Right of the axis, the first column beyond those summed, then one far
  // beyond: each chooses the last summed.
  for (const column of [last + 1, 200]) {
    await page.touchscreen.tap(picture.x + picture.width * (320 + column + 0.5) / 640, picture.y + 10);
    assert.equal(await page.locator('#chain-column').inputValue(), String(last),
                 `column ${column}, beyond those summed`);
  }
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('by keyboard alone: Tab reaches the chain\'s button during the scan, the view opens, is used ' +
     'and closes; live regions say each thing once', async () => {
  const {page, errors} = await open({viewport: {width: 1280, height: 800}}, '/index.html', watchLiveRegions);
  await waitStarted(page);
  const focused = () => page.evaluate(() =>
    document.activeElement.id || document.activeElement.getAttribute('href'));
  const focusAfter = async (keys) => {
    const seen = [];
    for (const key of keys) {
      await page.keyboard.press(key);
      seen.push(await focused());
    }
    return seen;
  };
  // Tab and Shift+Tab move the focus, from the line under the picture to
  // the buttons, and the scan goes on.
  assert.deepEqual(await focusAfter(['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Tab']),
                   ['#controls', 'full-screen', 'chain-toggle', 'full-screen', 'chain-toggle']);
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#chain-toggle').getAttribute('aria-pressed'), 'true');
  assert.equal(await page.locator('#chain-panel').isVisible(), true);
  await waitState(page, 'waiting');
  // No key of the page stopped the scan: it ran whole.
  assert.equal(await page.evaluate(() => window.diffraction.polls), 8025);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  // During the scan nothing but the scan's sentence, then the message.
  assert.deepEqual(await page.evaluate(() => window.liveChanges),
                   [['status', words.scanning], ['status', `${programWords.closingMessage} ${words.touchToo}`]]);
  // Back to the slider, usable now: each step says one sentence, its
  // value, and no live region speaks over it.
  // (The slit's button, last in the panel, comes before it.)
  assert.deepEqual(await focusAfter(['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab']),
                   ['full-screen', '#controls', 'slit-toggle', 'chain-column']);
  await page.keyboard.press('Home');
  for (let column = 1; column <= 3; ++column) {
    const before = await page.evaluate(() => window.valueTexts);
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.locator('#chain-column').getAttribute('aria-valuetext'), described(column));
    assert.equal(await page.evaluate(() => window.valueTexts), before + 1, `column ${column}`);
  }
  assert.equal(await page.evaluate(() => window.liveChanges.length), 2, 'a live region spoke at a step');
  // Closed and opened again from its button, the program still waiting.
  assert.deepEqual(await focusAfter(['Tab', 'Tab', 'Tab', 'Tab']),
                   ['slit-toggle', '#controls', 'full-screen', 'chain-toggle']);
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#chain-panel').isVisible(), false);
  await page.keyboard.press('Space');
  assert.equal(await page.locator('#chain-panel').isVisible(), true);
  assert.equal(await chainText(page), described(3));
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.deepEqual(await axeViolations(page), []);
  // Any other key, even on the button, is the program's: it ends the run.
  await page.keyboard.press('x');
  await waitState(page, 'ended');
  assert.deepEqual(errors, []);
  await page.context().close();
});

// The canvas `id`'s program pixels that the screen shows in another colour
// than the program's, read at each one's centre from a screenshot in device
// pixels: what the reader sees, after any resampling by the browser.
async function differingOnScreen(page, id) {
  const box = await page.locator(`#${id}`).boundingBox();
  const shot = decodePng(await page.screenshot({clip: box, scale: 'device'}));
  const {fit, source} = await page.evaluate((name) => {
    const program = window.diffraction;
    const [bytes, fitted] = name === 'chain' ? [program.chain.bytes, program.chain.picture.fit]
                                             : [program.picture(), program.fit];
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return {fit: fitted, source: window.btoa(text)};
  }, id);
  const bytes = Buffer.from(source, 'base64');
  let count = 0;
  for (let y = 0; y < 480; ++y) {
    const row = fit.y + Math.floor((2 * y + 1) * fit.h / 960);
    for (let x = 0; x < 640; ++x) {
      const at = (row * shot.width + fit.x + Math.floor((2 * x + 1) * fit.w / 1280)) * 4, from = (y * 640 + x) * 4;
      if ([0, 1, 2].some((k) => shot.data[at + k] !== bytes[from + k])) ++count;
    }
  }
  return count;
}

test('on common screens, opening the chain brings it and the picture into sight, both exact at every ' +
     'program pixel\'s centre as the screen shows them, and its text keeps its room', async () => {
  // A browser a device pixel ratio, forced as a real screen's: Chromium's
  // emulated ratio alone resamples a canvas laid on half CSS pixels, which
  // no real screen does.
  const screens = [
    {name: '1280 x 800', width: 1280, height: 800, ratio: 1},
    {name: '1440 x 900', width: 1440, height: 900, ratio: 1},
    {name: '1920 x 1080', width: 1920, height: 1080, ratio: 1},
    {name: '1280 x 720 at 150 %', width: 1280, height: 720, ratio: 1.5},
    {name: '844 x 390 landscape phone', width: 844, height: 390, ratio: 3},
    {name: '390 x 844 phone', width: 390, height: 844, ratio: 3},
    {name: '360 x 640 phone', width: 360, height: 640, ratio: 2},
  ];
  const browsers = new Map();
  for (const ratio of new Set(screens.map((s) => s.ratio))) browsers.set(ratio, await launchChromium('usual', ratio));
  try {
    // Two at a time: each runs a whole scan, and three test runs may share
    // a loaded machine.
    const check = async ({name, width, height, ratio}) => {
      const context = await browsers.get(ratio).newContext({viewport: {width, height}, deviceScaleFactor: ratio});
      const page = await context.newPage();
      const errors = collectErrors(page);
      await page.goto(`${session.host.origin}/index.html`);
      await waitStarted(page);
      // As a reader comes to the button: by the line under the picture
      // where there is one, else scrolling to it.
      if (await page.locator('#more').isVisible()) {
        await page.focus('#more a');
        await page.keyboard.press('Enter');
      }
      await page.focus('#chain-toggle');
      await page.keyboard.press('Enter');
      const seen = await page.evaluate(() => ['screen', 'chain'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.top >= -0.5 && box.bottom <= document.documentElement.clientHeight + 0.5;
      }));
      assert.deepEqual(seen, [true, true], `${name}: the picture and the chain not both in sight`);
      await waitState(page, 'waiting');
      await page.waitForTimeout(200);  // the last re-fit
      for (const id of ['screen', 'chain']) {
        assert.equal(await differingOnScreen(page, id), 0, `${name}: #${id} differs at program pixels' centres`);
      }
      // Every column chosen in turn: the chain's box keeps its height and
      // the page its width.
      const moved = await page.evaluate(() => {
        const program = window.diffraction, panel = document.getElementById('chain-panel');
        const heights = new Set(), root = document.documentElement;
        let overflow = 0;
        for (let column = 0; column <= program.viewState('chain').last; ++column) {
          program.chooseInView('chain', column);
          heights.add(panel.getBoundingClientRect().height);
          overflow = Math.max(overflow, root.scrollWidth - root.clientWidth);
        }
        return {heights: [...heights], overflow};
      });
      assert.deepEqual(moved, {heights: [moved.heights[0]], overflow: 0}, `${name}: the chain's text moved`);
      assert.deepEqual(errors, []);
      await context.close();
    };
    for (let i = 0; i < screens.length; i += 2) await Promise.all(screens.slice(i, i + 2).map(check));
  } finally {
    await Promise.all([...browsers.values()].map((browser) => browser.close()));
  }
});
