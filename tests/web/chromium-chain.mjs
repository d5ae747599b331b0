// The chain of phasors beside the picture, in Chromium: shown on asking, it
// follows the scan, then the slider, the mouse and a finger choose its
// column, and the picture stays the program's.
import assert from 'node:assert/strict';
import {devices} from 'playwright-core';
import {canvasColours, differing, expectedColours, programWords, waitState} from './common.mjs';
import {axeViolations, caseList, medianTime, open} from './chromium.mjs';

const {cases, test} = caseList();
export {cases};

// The chain's description of `column` summed whole, as the C++ words make it.
const described = (column) => programWords.chainDescriptions[column];
const chainText = (page) => page.locator('#chain-text').textContent();

test('the chain of phasors: shown on asking, it follows the scan, then the slider and the picture ' +
     'choose its column', async () => {
  // 1280 wide: the picture and the chain 640 CSS pixels each, the picture
  // at a whole scale.
  const {page, errors} = await open({viewport: {width: 1280, height: 800}});
  assert.equal(await page.locator('#chain-panel').isVisible(), false, 'shown before it is asked for');
  await page.click('#chain-toggle');
  assert.equal(await page.locator('#chain-toggle').getAttribute('aria-pressed'), 'true');
  await waitState(page, 'scanning');
  assert.equal(await page.locator('#chain-panel').isVisible(), true);
  // During the scan the slider follows, and the user cannot move it.
  await page.waitForFunction(() => Number(document.getElementById('chain-column').value) > 20);
  assert.equal(await page.locator('#chain-column').isDisabled(), true);
  await waitState(page, 'waiting');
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
               'Colonne 82, 68,8\u00a0mm\u00a0: la chaîne se referme presque, amplitude 3,0 sur 943');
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
  const {page, errors} = await open({...devices['Pixel 5']});
  await page.locator('#chain-toggle').tap();
  await waitState(page, 'scanning');
  await page.touchscreen.tap(180, 100);  // stops the scan
  await waitState(page, 'waiting');
  const [picture, chain] = await Promise.all(['#screen', '#chain'].map((id) => page.locator(id).boundingBox()));
  assert.ok(chain.y >= picture.y + picture.height - 1, 'the chain is not under the picture');
  const last = Number(await page.locator('#chain-column').getAttribute('max'));
  await page.touchscreen.tap(picture.x + picture.width * (320 + 200.5) / 640, picture.y + 10);
  assert.equal(await page.locator('#chain-column').inputValue(), String(last),
               'a column beyond those summed');
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.deepEqual(errors, []);
  await page.context().close();
});
