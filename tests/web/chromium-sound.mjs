// The pattern heard, stepped through and described, in Chromium: nothing
// sounds or is even made before the user asks; the sweep, rendered offline
// through the page's player, has the profile's pitches, sides and dark
// rings; the stepping widget's keys are its own and it speaks each step
// once; the run, its picture and its keys are the same as without it.
import assert from 'node:assert/strict';
import {canvasColours, differing, expectedColours, waitState} from './common.mjs';
import {axeViolations, caseList, open, openHeld} from './chromium.mjs';
import {amplitudes, checkHeard, listenToSweep} from './sound-analysis.mjs';

const {cases, test} = caseList();
export {cases};

// Counts the AudioContexts the page makes, from its first script on.
const countContexts = () => {
  window.audioContextsMade = 0;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      ++window.audioContextsMade;
    }
  };
};

const said = (page) => page.locator('#sound-said').textContent();

test('the sound: made only on asking, the sweep has the profile\'s pitches, sides and dark rings, ' +
     'Échap stops it', async () => {
  const {page, errors, context} = await open();
  await page.addInitScript(countContexts);
  await page.reload();
  await waitState(page, 'waiting');
  assert.equal(await page.evaluate(() => window.audioContextsMade), 0, 'an AudioContext before asking');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  // Heard offline, a tenth of a second a note.
  const heard = await page.evaluate(listenToSweep, {seconds: 64.1});
  assert.equal(heard.notes.length, 641);
  checkHeard(assert, heard, await page.evaluate(amplitudes));
  assert.equal(heard.clicked.length, 8, 'four dark rings on each side');
  // The button: the mapping said first, then the sound; Échap stops it at
  // once and, in the panel, is not the program's.
  await page.click('#sound-play');
  assert.equal(await page.evaluate(() => window.audioContextsMade), 1);
  const mapping = 'De gauche à droite\u202f; plus aigu = plus de lumière\u202f; un clic à chaque anneau sombre.';
  assert.equal(await page.locator('#sound-mapping').textContent(), mapping);
  await page.waitForFunction((text) => document.getElementById('sound-said').textContent === text, mapping);
  assert.equal(await page.locator('#sound-play').textContent(), 'Arrêter le son');
  const times = await page.evaluate(() => window.diffractionSound.times);
  assert.ok(Math.abs(times.end - times.start - 8) < 1e-6, 'the default sweep lasts 8 s');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#sound-play').textContent(), 'Écouter la figure');
  assert.equal(await page.evaluate(() => window.diffractionSound.sweep), null);
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  // Slower and quieter, from the settings.
  await page.locator('#sound-seconds').fill('20');
  await page.locator('#sound-volume').fill('10');
  await page.click('#sound-play');
  const slower = await page.evaluate(() => window.diffractionSound.times);
  assert.ok(Math.abs(slower.end - slower.start - 20) < 1e-6);
  const gain = await page.evaluate(() => window.diffractionSound.sweep.playing.master.gain.value);
  assert.ok(Math.abs(gain - 0.1) < 1e-6, `volume ${gain}`);
  await page.click('#sound-play');
  assert.equal(await page.evaluate(() => window.diffractionSound.sweep), null, 'the button stops it');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the sound: the stepping widget\'s keys are its own, each step said once; the description ' +
     'on asking; a key elsewhere still ends the run', async () => {
  const {page, errors, context} = await open();
  await waitState(page, 'waiting');
  await page.waitForFunction(() => window.diffractionSound.pattern !== null);
  // Every text the live region is given, as the page gives it.
  await page.evaluate(() => {
    window.saidTexts = [];
    new window.MutationObserver((records) => {
      for (const record of records) {
        for (const node of record.addedNodes) if (node.textContent) window.saidTexts.push(node.textContent);
      }
    }).observe(document.getElementById('sound-said'), {childList: true});
  });
  const steps = page.locator('#sound-steps');
  assert.equal(await steps.getAttribute('role'), 'application');
  assert.equal(await steps.getAttribute('aria-roledescription'), 'parcours de la figure');
  await steps.focus();
  for (let i = 0; i < 82; ++i) await page.keyboard.press('ArrowRight');
  const ring = 'colonne 82 à droite, 68,8\u00a0mm\u00a0: 0,3\u00a0% de l\'amplitude centrale, anneau sombre';
  await page.waitForFunction((text) => document.getElementById('sound-said').textContent === text, ring);
  await page.keyboard.press('Home');
  const saying = (start) => document.getElementById('sound-said').textContent.startsWith(start);
  await page.waitForFunction(saying, 'colonne 320 à gauche');
  await page.keyboard.press('End');
  await page.waitForFunction(saying, 'colonne 320 à droite');
  await page.keyboard.press('ArrowRight');  // held at the edge, said again
  await page.waitForFunction(() => window.saidTexts.length === 85);
  const texts = await page.evaluate(() => window.saidTexts);
  assert.equal(texts[81], ring);
  assert.equal(texts[0].split('\u00a0:')[0], 'colonne 1 à droite, 0,8\u00a0mm');
  assert.equal(texts[84], texts[83]);
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting', 'a step ended the run');
  // Tab leaves the widget: the reader's keys are the reader's again.
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'sound-steps');
  await page.click('#sound-describe');
  const description = page.locator('#sound-description');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'sound-description');
  assert.match(await description.textContent(),
               /Le premier anneau sombre est à 68,8\u00a0mm, colonne 82\u202f; le deuxième/);
  assert.deepEqual(await axeViolations(page), []);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  // Outside the panel a key ends the run as ever; the sound stays.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('Shift');
  await waitState(page, 'ended');
  await page.click('#sound-play');
  assert.equal(await page.locator('#sound-play').textContent(), 'Arrêter le son');
  assert.ok((await said(page)).startsWith('De gauche'));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the sound while the scan runs: each column heard as it is summed, the scan unchanged', async () => {
  // Asked for before the scan, held back until then: once the page has
  // loaded, a loaded machine may have summed every column.
  const {page, errors, context, release} = await openHeld();
  await page.click('#sound-live');
  release();
  await waitState(page, 'waiting');
  // Silent once the scan is over.
  await page.waitForFunction(() => window.diffractionSound.liveVoice === null);
  assert.equal(await page.evaluate(() => window.diffractionSound.liveColumn), 320);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  assert.deepEqual(errors, []);
  await context.close();
});
