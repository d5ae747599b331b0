// The guide's pages as a class meets them, on a small phone, a tablet and a
// laptop: axe-core's rules kept, the page no wider than its window (a wide
// table or command scrolls on its own), whatever scrolls on its own
// reached by the keyboard, and each figure's room kept before it comes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {webDir} from './common.mjs';
import {axeViolations, caseList, open, session} from './chromium.mjs';

export const {cases, test} = caseList();

const screens = [
  {name: 'phone 320 x 568', viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {name: 'tablet 768 x 1024', viewport: {width: 768, height: 1024}, deviceScaleFactor: 2, isMobile: true,
   hasTouch: true},
  {name: 'laptop 1366 x 768', viewport: {width: 1366, height: 768}, deviceScaleFactor: 1},
];

test('every page of the guide keeps axe-core\'s rules and scrolls by keyboard at every size', async () => {
  const pages = fs.readdirSync(path.join(webDir, 'guide')).filter((name) => name.endsWith('.html')).sort();
  assert.ok(pages.length >= 7, pages.join(', '));
  for (const {name, ...options} of screens) {
    const {page, errors, context} = await open(options, `/guide/${pages[0]}`);
    for (const file of pages) {
      const where = `${file} on a ${name}`;
      const address = `${session.host.origin}/guide/${file}`;
      if (page.url() !== address) await page.goto(address);
      const layout = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
        // What scrolls sideways on its own and Tab never reaches.
        unreachable: [...document.querySelectorAll('main *')]
            .filter((e) => ['auto', 'scroll'].includes(window.getComputedStyle(e).overflowX))
            .filter((e) => e.scrollWidth > e.clientWidth)
            .filter((e) => e.tabIndex < 0).map((e) => e.tagName),
        // A figure whose room is not kept before it comes: the text jumps.
        unsized: [...document.images].filter((image) => Number(image.getAttribute('width')) !== image.naturalWidth ||
            Number(image.getAttribute('height')) !== image.naturalHeight).map((image) => image.getAttribute('src')),
      }));
      assert.ok(layout.scroll <= layout.width, `${where}: the page scrolls sideways`);
      assert.deepEqual(layout.unreachable, [], where);
      assert.deepEqual(layout.unsized, [], where);
      assert.deepEqual(await axeViolations(page), [], where);
    }
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});
