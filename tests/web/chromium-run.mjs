// The program's runs in Chromium: the picture against the in-memory
// platform's screen, keys and taps, the desktop's pace, what a screen reader
// hears, the data files, and the build without WebAssembly's vectors.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {devices} from 'playwright-core';
import {canvasColours, differing, download, duringScan, expectedColours, noteTapTimes, profileTool, programWords,
        restartBy, scanSeconds, tapAgainAtOnce, waitReached, waitStarted, waitState} from './common.mjs';
import {axeViolations, caseList, desktop, launchChromium, medianTime, open, openHeld, seconds, session,
        watchLiveRegions} from './chromium.mjs';
import {words} from '../../platform/web/words-fr.js';

const {cases, test} = caseList();
export {cases};

test('a complete run draws the in-memory screen, and Shift alone ends the wait', async () => {
  const {page, errors} = await open();
  await waitState(page, 'waiting');
  assert.equal(await page.evaluate(() => window.diffraction.polls), 8025);
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  await page.keyboard.press('Shift');
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => window.diffraction.exitStatus), 0);
  assert.equal(await canvasColours(page), '0'.repeat(640 * 480), 'the screen is left blank');
  assert.equal(await page.locator('#restart').isVisible(), true);
  assert.equal(await page.locator('#restart').textContent(), 'Recommencer');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('a key at the start stops the scan in column 0 and shows the message', async () => {
  const {page, errors} = await open();
  await page.keyboard.press('a');
  await waitState(page, 'waiting');
  const polls = await page.evaluate(() => window.diffraction.polls);
  assert.ok(polls >= 1 && polls <= 25, `stopped at poll ${polls}, not in column 0`);
  assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(polls)])), 0);
  await page.keyboard.press('Enter');
  await waitState(page, 'ended');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('ESC ends the run at once with the screen blank', async () => {
  // Pressed before the scan's first poll: after the scan it would end the
  // final wait, as any key does.
  const {page, errors, release} = await openHeld();
  await page.keyboard.press('Escape');
  release();
  await waitState(page, 'ended');
  assert.ok(await page.evaluate(() => window.diffraction.polls) < 8025);
  assert.equal(await page.evaluate(() => window.diffraction.exitStatus), 0);
  assert.equal(await canvasColours(page), '0'.repeat(640 * 480));
  assert.equal(await page.locator('#restart').isVisible(), true);
  // The data files were made before the program ended, and can still be had.
  assert.match(await page.locator('#data-plain').getAttribute('href'), /^blob:/);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('keys the poll discards do not stop the scan; starting again runs anew', async () => {
  // Pressed before the scan's first poll: after the scan Shift would end
  // the final wait.
  const {page, errors, release} = await openHeld();
  await page.keyboard.press('Control+ArrowUp');
  await page.keyboard.press('Alt+Enter');
  await page.keyboard.press('Shift');
  release();
  await waitState(page, 'waiting');
  assert.equal(await page.evaluate(() => window.diffraction.polls), 8025);
  await page.keyboard.press('x');
  await waitState(page, 'ended');
  await page.locator('#restart').click();
  await waitState(page, 'waiting');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('on a phone, the picture takes the width; taps stop, end and restart, and a double tap ' +
     'does not end the run', async () => {
  const {page, errors} = await open({...devices['Pixel 5']});
  const width = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width / innerWidth);
  assert.ok(width >= 0.9, `the canvas is ${width} of the width`);
  await duringScan(page, () => page.touchscreen.tap(180, 100), {delay: 1500, setUp: () => noteTapTimes(page)});
  await waitState(page, 'waiting');
  const polls = await page.evaluate(() => window.diffraction.polls);
  assert.ok(polls < 8025, `the tap did not stop the scan (poll ${polls})`);
  assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(polls)])), 0);
  assert.equal(await page.locator('#status').textContent(), `${programWords.closingMessage} ${words.touchToo}`);
  if (await tapAgainAtOnce(page, 180, 100) === 'waiting') await page.touchscreen.tap(180, 100);
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  await restartBy(page, () => page.locator('#restart').tap());
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('the desktop\'s pace however fast the browser draws', async () => {
  const fast = await launchChromium('unpaced');
  try {
    const page = await fast.newPage(desktop);
    await page.goto(`${session.host.origin}/index.html`);
    await waitState(page, 'waiting');
    // Within the margins of the desktop's complete run (tests/desktop/scan.sh).
    const took = await seconds(page, 'scanning', 'waiting');
    const [shortest, longest] = [scanSeconds - 0.7, scanSeconds + 1.3];
    assert.ok(took >= shortest && took <= longest,
              `the scan took ${took} s, not ${shortest.toFixed(2)} to ${longest.toFixed(2)} s`);
    // Each step costs the page little: the rows it changed, converted in
    // WebAssembly and drawn alone.
    const median = await medianTime(page, 'frameTimes');
    assert.ok(median < 0.5, `median ${median} ms a frame`);
  } finally {
    await fast.close();
  }
});

test('a screen reader hears what happens, and axe-core finds nothing', async () => {
  const {page, errors} = await open(desktop, '/index.html', watchLiveRegions);
  await waitState(page, 'waiting');
  // Stated here as well, against a change in the words that the page would
  // follow unseen.
  const message = `Appuyer sur une touche pour sortir. ${words.touchToo}`;
  assert.equal(await page.locator('#status').textContent(), message);
  // The scan's sentence as the scan began, then the message.
  assert.deepEqual(await page.evaluate(() => window.liveChanges), [['status', words.scanning], ['status', message]]);
  assert.equal(await page.locator('[role=status][aria-live=polite]').count(), 1);
  assert.equal(await page.locator('main h1').count(), 1);
  assert.ok((await page.locator('meta[name=description]').getAttribute('content')).length > 50);
  assert.deepEqual(await axeViolations(page), []);
  await page.keyboard.press('x');
  await waitState(page, 'ended');
  assert.equal(await page.locator('#status').textContent(), words.ended('Recommencer'));
  assert.equal(await page.locator('#screen').getAttribute('aria-label'), words.blankScreen);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('holding Enter or Space at the message restarts at most once and never stops the new run', async () => {
  const {page, errors} = await open();
  for (const key of ['Enter', 'Space']) {
    // At the message after the whole scan: a key to stop it sooner could
    // come once it is over, on a loaded machine, and end the run.
    await waitState(page, 'waiting');
    await page.keyboard.down(key);
    await waitState(page, 'ended');
    // The keyboard's repeats, for 0.7 s.
    for (let i = 0; i < 20; ++i) await page.keyboard.down(key);
    await page.keyboard.up(key);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.diffraction.state), 'ended', `holding ${key} restarted`);
    await page.locator('#restart').click();
    await page.waitForLoadState();
  }
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('the data downloads are the desktop tool\'s files', async () => {
  const {page, errors} = await open();
  await waitStarted(page);
  const downloadText = async (id) => {
    const {name, bytes} = await download(page, `#${id}`);
    return {name, text: bytes.toString('utf8')};
  };
  const spreadsheet = await downloadText('data-spreadsheet');
  assert.equal(spreadsheet.name, 'profil-tableur.csv');
  assert.equal(spreadsheet.text, execFileSync(profileTool, ['--tableur'], {encoding: 'utf8'}));
  // The plain file's 17 digits: the same sums, bit for bit, as the
  // desktop's (the sines and cosines are correctly rounded in both).
  const plain = await downloadText('data-plain');
  assert.equal(plain.name, 'profil.csv');
  assert.equal(plain.text, execFileSync(profileTool, {encoding: 'utf8'}));
  // From the build with WebAssembly's vectors, which this browser has.
  assert.equal(await page.evaluate(() => window.diffraction.wasmFile), 'index.wasm');
  // Downloading is no tap: the scan runs whole, and the final wait goes on.
  await waitReached(page, 'waiting');
  assert.deepEqual(await page.evaluate(() => [window.diffraction.state, window.diffraction.polls]),
                   ['waiting', 8025]);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('a browser without WebAssembly vectors runs the scalar build: the same picture and numbers', async () => {
  const context = await session.browser.newContext(desktop);
  // As in a browser that refuses the vector instructions.
  await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await context.newPage();
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.goto(`${session.host.origin}/index.html`);
  await waitState(page, 'waiting');
  assert.equal(await page.evaluate(() => window.diffraction.wasmFile), 'index-scalar.wasm');
  assert.ok(fetched.includes('/index-scalar.wasm'), fetched.join(' '));
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  assert.equal(await page.evaluate(() => window.diffraction.dataText(0)),
               execFileSync(profileTool, {encoding: 'utf8'}));
  await context.close();
});

test('browser shortcuts keep their action and still reach the program', async () => {
  // Pressed before the scan's first poll: after the scan Ctrl+L would end
  // the final wait.
  const {page, release} = await openHeld();
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  await page.keyboard.press('Control+KeyL');
  release();
  await waitState(page, 'waiting');
  await page.keyboard.press('a');
  await waitState(page, 'ended');
  assert.deepEqual(await page.evaluate(() => window.prevented), {ControlLeft: true, KeyL: false, KeyA: true});
  await page.context().close();
});
