// The slit beside the disc in the chain's panel, in Chromium: a choice the
// user makes, whose slider and pointing choose the angle, while the
// program's picture stays its own and its chain comes back as it was.
import assert from 'node:assert/strict';
import {canvasColours, differing, expectedColours, waitStarted, waitState, waitUntil} from
  './common.mjs';
import {axeViolations, caseList, open} from './chromium.mjs';

const {cases, test} = caseList();
export {cases};

const slitText = (page) => page.locator('#slit-text').textContent();
const nbsp = '\u00a0';

test('the slit beside the disc: chosen in the chain\'s panel, its angle by the slider and the ' +
     'picture', async () => {
  const {page, errors} = await open({viewport: {width: 1280, height: 800}});
  await page.click('#chain-toggle');
  await waitStarted(page);
  assert.equal(await page.locator('#slit-view').isVisible(), false, 'shown before it is asked for');
  assert.equal(await page.locator('#chain').isVisible(), true);
  await page.click('#slit-toggle');
  assert.equal(await page.locator('#slit-toggle').getAttribute('aria-pressed'), 'true');
  assert.equal(await page.locator('#slit-view').isVisible(), true);
  assert.equal(await page.locator('#chain').isVisible(), false, 'the chain is still shown');
  await waitState(page, 'waiting');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  // By keyboard: Home, then a hundred steps to lambda/a, 22 more to the
  // disc's dark ring; the keys are the slider's, not the program's.
  await page.focus('#slit-angle');
  await page.keyboard.press('Home');
  for (let i = 0; i < 100; ++i) await page.keyboard.press('ArrowRight');
  // The slider says the whole sentence once a step; nothing else speaks.
  const atOne = await slitText(page);
  assert.equal(await page.locator('#slit-angle').getAttribute('aria-valuetext'), atOne);
  assert.equal(await page.locator('#slit-view [aria-live], #slit-view output').count(), 0);
  assert.match(atOne, new RegExp(`^Angle 1,00${nbsp}λ/a\\. Fente${nbsp}: la chaîne se referme`));
  assert.match(atOne, new RegExp(`Disque${nbsp}: la chaîne reste ouverte .*18,2${nbsp}%`));
  for (let i = 0; i < 22; ++i) await page.keyboard.press('ArrowRight');
  assert.match(await slitText(page), new RegExp(`Disque${nbsp}: la chaîne se referme`));
  // Pointing at the picture's column 80, the program's Airy radius, takes
  // its angle, 1,22 lambda/a, and never ends the run.
  await page.keyboard.press('Home');
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + (320 - 80 + 0.5) * box.width / 640, box.y + 100);
  assert.equal(await page.locator('#slit-angle').inputValue(), '122');
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  // The program's picture and sentence of that angle, before anything else
  // is clicked: they lay the panel out anew.
  await waitUntil(async () => (await slitText(page)).startsWith(`Angle 1,22${nbsp}λ/a`),
                  'the sentence of the angle pointed at');
  // The canvas is the program's view, in its 16 colours.
  const colours = await page.evaluate(() => {
    const data = document.getElementById('slit').getContext('2d').getImageData(0, 0, 640, 480).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  });
  assert.ok(colours >= 5 && colours <= 16, `${colours} colours`);
  assert.deepEqual(await axeViolations(page), []);
  // Back to the program's chain, as it was.
  await page.click('#slit-toggle');
  assert.equal(await page.locator('#slit-toggle').getAttribute('aria-pressed'), 'false');
  await page.locator('#chain').waitFor({state: 'visible', timeout: 5000});
  assert.equal(await page.locator('#slit-view').isVisible(), false);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  // Away from the slit's controls, a key is the program's again.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('Shift');
  await waitState(page, 'ended');
  assert.deepEqual(errors, []);
  await page.context().close();
});
