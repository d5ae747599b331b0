// The explorer's page on the screens a class meets: phones upright and on
// their side, a laptop at 200 %, projectors and a 4K screen.
import assert from 'node:assert/strict';
import {axeViolations, caseList, open} from './chromium.mjs';
import {colourHeight, coveredWhenFocused, settled} from './explorer-helpers.mjs';

const {cases, test} = caseList();
export {cases};

// A phone, a laptop and projectors: every control within the width and
// large enough for a finger, the pictures in sight and at their device
// pixels, axe-core's rules kept, and no control the keyboard focuses
// hidden under the figures.
// On a ratio of 2 each of the core's pixels is a CSS pixel: its letters
// take the most room there.
const screens = [
  {name: 'phone 320 x 568', viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {name: 'phone 375 x 667', viewport: {width: 375, height: 667}, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {name: 'phone 360 x 640', viewport: {width: 360, height: 640}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {name: 'phone on its side 667 x 375', viewport: {width: 667, height: 375}, deviceScaleFactor: 2, isMobile: true,
   hasTouch: true},
  {name: 'laptop 1366 x 768 at 200 %', viewport: {width: 683, height: 370}, deviceScaleFactor: 2},
  {name: 'phone 390 x 844', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {name: 'laptop 1280 x 800', viewport: {width: 1280, height: 800}, deviceScaleFactor: 1},
  {name: 'projector 1024 x 768', viewport: {width: 1024, height: 768}, deviceScaleFactor: 1},
  {name: 'projector 1920 x 1080', viewport: {width: 1920, height: 1080}, deviceScaleFactor: 1},
  {name: '4K screen at 200 %', viewport: {width: 1920, height: 1080}, deviceScaleFactor: 2},
];

test('on a phone, a laptop and projectors the page fits, is sharp and keeps axe-core\'s rules', async () => {
  for (const {name, ...options} of screens) {
    const {page, errors, context} = await open(options, '/explorer.html');
    await settled(page);
    const layout = await page.evaluate(() => {
      const boxes = {};
      for (const id of ['rings', 'profile']) {
        const canvas = document.getElementById(id);
        const box = canvas.getBoundingClientRect();
        boxes[id] = {top: box.top, bottom: box.bottom, right: box.right,
                     sharp: Math.abs(canvas.width - Math.round(box.width * devicePixelRatio)) <= 1};
      }
      // A radio button is chosen by its whole label; the controls of a view
      // not chosen are not shown.
      const small = [...document.querySelectorAll('#set-up button, #set-up input, #set-up select')]
          .filter((e) => e.getClientRects().length > 0)
          .filter((e) => (e.closest('label') || e).getBoundingClientRect().height < 24).map((e) => e.id || e.value);
      return {boxes, small, scroll: document.documentElement.scrollWidth,
              width: document.documentElement.clientWidth, height: window.innerHeight};
    });
    assert.ok(layout.scroll <= layout.width, `${name}: a horizontal scrollbar`);
    for (const [id, box] of Object.entries(layout.boxes)) {
      assert.ok(box.top >= 0 && box.bottom <= layout.height && box.right <= layout.width,
                `${name}: ${id} is not wholly in sight: ${JSON.stringify(box)}`);
      assert.ok(box.sharp, `${name}: ${id} is not drawn at its device pixels`);
    }
    assert.deepEqual(layout.small, [], `${name}: controls too small for a finger`);
    assert.deepEqual(await axeViolations(page), [], name);
    // Each curve tall enough to be read beside the figures' words: the
    // profiles' amplitude and intensity, and the two sources' sum.
    for (const rgb of [[255, 255, 85], [85, 255, 255]]) {
      assert.ok(await colourHeight(page, 'profile', rgb) >= 30, `${name}: a profile has no room`);
    }
    assert.deepEqual(await coveredWhenFocused(page), [], `${name}: focused controls under the figures`);
    await page.check('input[name="vue"][value="sources"]');
    await settled(page);
    assert.ok(await colourHeight(page, 'sources', [255, 255, 85]) >= 80, `${name}: the two spots have no room`);
    const [drawn, shown] = await page.evaluate(() => [document.getElementById('sources').width,
      document.getElementById('sources').getBoundingClientRect().width * window.devicePixelRatio]);
    assert.ok(Math.abs(drawn - Math.round(shown)) <= 1, `${name}: the two sources drawn ${drawn} wide for ${shown}`);
    assert.deepEqual(await coveredWhenFocused(page), [], `${name}: focused controls under the two sources`);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});
