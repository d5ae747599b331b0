// The browser version in Firefox ESR, driven over WebDriver BiDi: the same
// picture as the in-memory platform at every program pixel's centre, beside
// Firefox's classic scrollbars; keys, touch, and a visit with the network
// off. The Chromium tests (web.test.mjs) cover the rest.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import {words} from '../../platform/web/words-fr.js';
import {canvasColours, canvasLayout, collectErrors, differing, duringScan, expectedColours, findBrowser, noteTapTimes,
        restartBy, serve, tapAgainAtOnce, waitEveryFileCached, waitStarted, waitState, workerFiles}
  from './common.mjs';
import {amplitudes, checkHeard, listenToSweep} from './sound-analysis.mjs';
import {settled} from './explorer-helpers.mjs';

let host;
// Every browser started, closed at the end even when a test fails.
const browsers = new Set();

const launch = async (prefs) => {
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
    executablePath: findBrowser('FIREFOX', ['firefox-esr', 'firefox']),
    extraPrefsFirefox: prefs,
  });
  browsers.add(browser);
  return browser;
};

// The browser of the cases that change none of its settings: a start of
// Firefox costs seconds of both cores.
let shared;

before(async () => {
  host = await serve();
  shared = await launch({});
});

after(async () => {
  await Promise.all([...browsers].map((browser) => browser.close()));
  host?.close();
});

// A fresh page on the program, with its errors, in a window of its own:
// Firefox stops animation frames in a window's tabs but the one in front,
// and the scan goes at their pace. Each page has a user context of its own
// (its own storage, caches and service workers), so nothing one case left
// reaches the next. Options: `from`, the shared host unless a case needs
// one of its own; `prefs`, Firefox's settings for the case; `focused`, for
// a case whose keys or taps act on the focused element, which only the
// focused window has; the last two need a browser of the case's own. The
// program's page unless `file` says; once the page has loaded, or at the
// moment `until` says.
async function open(viewport = {width: 1280, height: 800},
                    {from = host, prefs = {}, focused = false, file = '/index.html',
                     until = 'load'} = {}) {
  const own = focused || Object.keys(prefs).length > 0 ? await launch(prefs) : null;
  const context = await (own || shared).createBrowserContext();
  const page = await context.newPage({type: 'window'});
  const errors = collectErrors(page);
  await page.setViewport(viewport);
  await page.goto(`${from.origin}${file}`, {waitUntil: until});
  const close = async () => {
    if (!own) {
      await context.close();
      return;
    }
    browsers.delete(own);
    await own.close();
  };
  return {page, errors, close};
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const polls = (page) => page.evaluate(() => window.diffraction.polls);

const cases = [];
const test = (name, body) => cases.push([name, body]);

test('a complete run is the in-memory screen at every program pixel\'s centre, on common screens', async () => {
  for (const viewport of [{width: 1280, height: 800}, {width: 1024, height: 640, deviceScaleFactor: 1.25},
                          {width: 1024, height: 768}]) {
    const name = JSON.stringify(viewport);
    const {page, errors, close} = await open(viewport);
    await waitState(page, 'waiting');
    assert.equal(await polls(page), 8025);
    await sleep(200);  // the last re-fit
    assert.equal(differing(await canvasColours(page), expectedColours()), 0, `${name}: pixels differ`);
    const layout = await canvasLayout(page);
    assert.ok(layout.right <= layout.width + 0.5 && layout.bottom <= layout.height + 0.5,
              `${name}: the canvas is not wholly visible: ${JSON.stringify(layout)}`);
    assert.ok(layout.scroll <= layout.width, `${name}: a horizontal scrollbar: ${JSON.stringify(layout)}`);
    // Firefox keeps classic scrollbars, which take room, even headless.
    assert.ok(layout.width < viewport.width, `${name}: no scrollbar to lay out around`);
    assert.ok(Math.abs(layout.device - 1) < 0.002, `${name}: canvas pixels are not device pixels`);
    // Shift alone is a key for the final wait.
    await page.keyboard.press('Shift');
    await waitState(page, 'ended');
    assert.equal(await canvasColours(page), '0'.repeat(640 * 480), 'the screen is left blank');
    assert.deepEqual(errors, []);
    await close();
  }
});

test('keys: one pressed as the page starts stops the scan in column 0, Enter ends, and Escape ends a new ' +
     'run at once', async () => {
  // The program's script held back until the key is down: the press comes
  // before the scan's first poll, as a user's early key does, whatever the
  // machine's load.
  const {query, release} = host.hold('index.js');
  const {page, errors, close} = await open(undefined, {focused: true, file: `/index.html?${query}`,
                                                       until: 'domcontentloaded'});
  assert.equal(await page.evaluate(() => window.diffraction.state), 'starting');
  await page.keyboard.press('a');
  release();
  await waitState(page, 'waiting');
  const stopped = await polls(page);
  assert.ok(stopped >= 1 && stopped <= 25, `stopped at poll ${stopped}, not in column 0`);
  assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(stopped)])), 0);
  await page.keyboard.press('Enter');
  await waitState(page, 'ended');
  // The focus is on « Recommencer »: Enter there starts anew.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  await restartBy(page, () => page.keyboard.press('Enter'));
  await duringScan(page, () => page.keyboard.press('Escape'));
  await waitState(page, 'ended');
  assert.ok(await polls(page) < 8025);
  assert.equal(await canvasColours(page), '0'.repeat(640 * 480));
  assert.deepEqual(errors, []);
  await close();
});

test('touch: a tap stops the scan, a tap ends but not one at once, « Recommencer » starts again', async () => {
  const {page, errors, close} = await open({width: 360, height: 640, deviceScaleFactor: 3,
                                              hasTouch: true, isMobile: true}, {focused: true});
  await duringScan(page, () => page.touchscreen.tap(180, 100), {delay: 1500, setUp: () => noteTapTimes(page)});
  await waitState(page, 'waiting');
  const stopped = await polls(page);
  assert.ok(stopped < 8025, `the tap did not stop the scan (poll ${stopped})`);
  assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(stopped)])), 0);
  if (await tapAgainAtOnce(page, 180, 100) === 'waiting') await page.touchscreen.tap(180, 100);
  await waitState(page, 'ended');
  const button = await (await page.$('#restart')).boundingBox();
  await restartBy(page, () => page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2));
  assert.deepEqual(errors, []);
  await close();
});

test('by keyboard: Tab reaches the chain\'s button during the scan, which goes on; the view opens, ' +
     'exact at its pixels\' centres, and its slider says each column', async () => {
  // Wide enough for the chain at 640 pixels or more beside the picture and
  // the scrollbar: enlarged, exact at its centres (reduced, it averages).
  const {page, errors, close} = await open({width: 1400, height: 1100}, {focused: true});
  await waitStarted(page);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute('href'));
  const seen = [];
  for (const key of ['Tab', 'Tab', 'Tab']) {
    await page.keyboard.press(key);
    seen.push(await focused());
  }
  assert.deepEqual(seen, ['#controls', 'full-screen', 'chain-toggle']);
  await page.keyboard.press('Enter');
  await waitState(page, 'waiting');
  // No key of the page stopped the scan: it ran whole.
  assert.equal(await polls(page), 8025);
  // The chain's canvas at each program pixel's centre: the program's.
  assert.ok(await page.evaluate(() => window.diffraction.chain.picture.fit.w) > 640);
  assert.equal(await page.evaluate(() => {
    const {bytes, picture: {fit, canvas}} = window.diffraction.chain;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let y = 0; y < 480; ++y) {
      const row = fit.y + Math.floor((2 * y + 1) * fit.h / 960);
      for (let x = 0; x < 640; ++x) {
        const at = (row * canvas.width + fit.x + Math.floor((2 * x + 1) * fit.w / 1280)) * 4;
        if ([0, 1, 2].some((k) => data[at + k] !== bytes[(y * 640 + x) * 4 + k])) ++count;
      }
    }
    return count;
  }), 0);
  await page.keyboard.down('Shift');
  // Past the buttons, the line under the picture and the slit's button,
  // last in the panel.
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(), 'chain-column');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  assert.match(await page.evaluate(() => document.getElementById('chain-column').getAttribute('aria-valuetext')),
               /^Colonne 1, 0,8\u00a0mm\u00a0: /);
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.deepEqual(errors, []);
  await close();
});

test('WebAssembly off: said in French, no exception, no button that would do nothing', async () => {
  const {page, errors, close} = await open(undefined, {prefs: {'javascript.options.wasm': false}});
  await page.waitForFunction(() => !document.getElementById('problem').hidden, {timeout: 30000});
  assert.equal(await page.evaluate(() => document.querySelector('#problem > p').textContent), words.noWebAssembly);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('button')]
      .filter((button) => button.checkVisibility({visibilityProperty: true})).map((button) => button.id)), []);
  assert.deepEqual(errors, []);
  await close();
});

// On a host of its own: the cases run side by side, and a shared host
// taken down would drop the others' connections too.
test('after one visit the page runs with the host unreachable', async () => {
  const ownHost = await serve();
  try {
    const {page, close} = await open(undefined, {from: ownHost});
    await waitStarted(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitEveryFileCached(page, workerFiles());
    ownHost.down = true;
    await restartBy(page, () => page.reload());
    await page.keyboard.press('Escape');
    await waitState(page, 'ended');
    await close();
  } finally {
    ownHost.close();
  }
});

test('the sound: heard offline with the profile\'s pitches, sides and clicks; the stepping widget\'s ' +
     'keys are its own and each step is said; Échap stops the sweep', async () => {
  const {page, errors, close} = await open();
  await waitState(page, 'waiting');
  const said = () => page.evaluate(() => document.getElementById('sound-said').textContent);
  await page.waitForFunction(() => window.diffractionSound.pattern !== null);
  assert.equal(await page.evaluate(() => window.diffractionSound.context), null, 'audio before asking');
  const heard = await page.evaluate(listenToSweep, {seconds: 64.1});
  checkHeard(assert, heard, await page.evaluate(amplitudes));
  await page.focus('#sound-steps');
  for (let i = 0; i < 82; ++i) await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => document.getElementById('sound-said').textContent.includes('anneau sombre'));
  assert.equal(await said(), 'colonne 82 à droite, 68,8\u00a0mm\u00a0: 0,3\u00a0% de l\'amplitude centrale, ' +
               'anneau sombre');
  await page.keyboard.press('Home');
  await page.waitForFunction(() => document.getElementById('sound-said').textContent.startsWith('colonne 320 à g'));
  await page.keyboard.press('Tab');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'sound-steps');
  await page.click('#sound-play');
  assert.equal(await page.evaluate(() => document.getElementById('sound-play').textContent), 'Arrêter le son');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => window.diffractionSound.sweep), null);
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting', 'a key in the panel ended the run');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  assert.deepEqual(errors, []);
  await close();
});

// The explorer's page runs its model in a module worker, which Firefox
// ESR must start as Chromium does.
test('the explorer: bad address values brought into range with a note, a slider by keyboard, ' +
     'on a phone and a projector', async () => {
  const query = '/explorer.html?longueur-onde=NaN&diametre=50&distance=1e999';
  for (const viewport of [{width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
                          {width: 1024, height: 768}]) {
    const name = JSON.stringify(viewport);
    const {page, errors, close} = await open(viewport, {file: query});
    const seen = await settled(page);
    assert.deepEqual(seen.held, {wavelength: 550, diameter: 5, distance: 100}, name);
    assert.equal(seen.notes.length, 3, `${name}: ${seen.note}`);
    const tables = await page.evaluate(() => window.explorer.tables);
    await page.focus('#wavelength');
    await page.keyboard.press('ArrowRight');
    const moved = await settled(page);
    const step = tables.wavelength.values.indexOf(550) + 1;
    assert.equal(moved.said.wavelength, tables.wavelength.texts[step], name);
    assert.notEqual(moved.rings, seen.rings, `${name}: the rings did not change`);
    const [scroll, width] = await page.evaluate(() => [document.documentElement.scrollWidth,
                                                       document.documentElement.clientWidth]);
    assert.ok(scroll <= width, `${name}: a horizontal scrollbar`);
    assert.deepEqual(errors, [], name);
    await close();
  }
});

// A reader who set a larger font (24 pixels for the browsers' usual 16):
// each page's text follows it, and nothing then scrolls sideways.
test('the reader\'s own font size rules the text of the program\'s page, the explorer and the guide', async () => {
  const {page, errors, close} = await open({width: 1366, height: 768}, {prefs: {'font.size.variable.x-western': 24}});
  for (const [file, selector, usual] of [['/index.html', '#legend li', 16], ['/explorer.html', '#help li', 16],
                                         ['/guide/fiche.html', 'main p', 17]]) {
    await page.goto(`${host.origin}${file}`);
    await page.waitForSelector(selector);
    const seen = await page.evaluate((chosen) => ({
      size: parseFloat(window.getComputedStyle(document.querySelector(chosen)).fontSize),
      scroll: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
    }), selector);
    assert.equal(seen.size, usual * 24 / 16, file);
    assert.ok(seen.scroll <= seen.width, `${file}: a horizontal scrollbar`);
  }
  assert.deepEqual(errors, []);
  await close();
});

describe('the web page in Firefox', {concurrency: 3}, () => {
  for (const [name, body] of cases) it(name, body);
});
