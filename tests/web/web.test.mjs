// The browser version in headless Chromium, served on 127.0.0.1: the canvas
// of a run must equal, pixel for pixel, the final screen of the same run on
// the in-memory platform (written by diffraction-snapshot --raw).
//
//   DIFFRACTION_WEB_DIR=build-web DIFFRACTION_SNAPSHOT=build/diffraction-snapshot node --test
//
// Each test has a browser context of its own, so they run a few at a time
// (see the end of the file): most of their time is the paced scan.
import {after, before, describe, it} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {chromium, devices} from 'playwright-core';
import {canvasColours, canvasLayout, differing, expectedColours, findBrowser, serve, snapshot, types,
        webDir} from './common.mjs';

const chromiumNames = ['chromium', 'chromium-browser', 'google-chrome'];

let host;
let browser;
let origin;

// The tests, in order; run together at the end.
const cases = [];
const test = (name, body) => cases.push([name, body]);

before(async () => {
  host = await serve();
  origin = host.origin;
  browser = await chromium.launch({
    executablePath: findBrowser('CHROMIUM', chromiumNames),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  host?.close();
});

// A fresh page on the program, with its errors collected (a violation of
// the Content-Security-Policy among them).
async function open(options = {viewport: {width: 1400, height: 1100}}, url = '/index.html') {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(`${origin}${url}`);
  return {page, errors, context};
}

function waitState(page, state) {
  return page.waitForFunction((s) => window.diffraction?.state === s, state, {timeout: 60000});
}

const seconds = (page, from, to) => page.evaluate(([a, b]) => (window.diffraction.stateTimes[b] -
    window.diffraction.stateTimes[a]) / 1000, [from, to]);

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
  const {page, errors} = await open();
  await waitState(page, 'scanning');
  await page.keyboard.press('Escape');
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
  const {page, errors} = await open();
  await waitState(page, 'scanning');
  await page.keyboard.press('Control+ArrowUp');
  await page.keyboard.press('Alt+Enter');
  await page.keyboard.press('Shift');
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

test('on a phone, the picture takes the width; taps stop, end and restart', async () => {
  const {page, errors} = await open({...devices['Pixel 5']});
  await waitState(page, 'scanning');
  const width = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width / innerWidth);
  assert.ok(width >= 0.9, `the canvas is ${width} of the width`);
  await page.waitForTimeout(1500);
  await page.touchscreen.tap(180, 100);
  await waitState(page, 'waiting');
  const polls = await page.evaluate(() => window.diffraction.polls);
  assert.ok(polls < 8025, `the tap did not stop the scan (poll ${polls})`);
  assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(polls)])), 0);
  assert.equal(await page.locator('#status').textContent(), 'Appuyer sur une touche pour sortir. Toucher l\u2019image aussi.');
  await page.touchscreen.tap(180, 100);
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  await page.locator('#restart').tap();
  await waitState(page, 'scanning');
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
  const lost = await page.evaluate((expected) => {
    const canvas = document.getElementById('screen');
    const fit = window.diffraction.fit;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lost = 0;
    for (let y = 0; y < 480; ++y)
      for (let x = 0; x < 640; ++x) {
        if (expected[y * 640 + x] === '0') continue;
        const i = ((fit.y + Math.floor((y + 0.5) * fit.h / 480)) * canvas.width +
                   fit.x + Math.floor((x + 0.5) * fit.w / 640)) * 4;
        if (data[i] + data[i + 1] + data[i + 2] === 0) ++lost;
      }
    return lost;
  }, expected);
  assert.equal(lost, 0, `${lost} lit program pixels left no light`);
  await page.context().close();
});

test('the desktop\'s pace: about 5.8 s however fast the browser draws', async () => {
  const fast = await chromium.launch({
    executablePath: findBrowser('CHROMIUM', chromiumNames),
    args: ['--disable-gpu', '--disable-frame-rate-limit', '--disable-gpu-vsync', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await fast.newPage({viewport: {width: 1400, height: 1100}});
    await page.goto(`${origin}/index.html`);
    await waitState(page, 'waiting');
    const took = await seconds(page, 'scanning', 'waiting');
    assert.ok(took >= 5 && took <= 7, `the scan took ${took} s`);
    // Each step costs the page little: the rows it changed, converted in
    // WebAssembly and drawn alone.
    const median = await page.evaluate(() => {
      const times = window.diffraction.frameTimes.slice().sort((a, b) => a - b);
      return times[times.length >> 1];
    });
    assert.ok(median < 0.5, `median ${median} ms a frame`);
  } finally {
    await fast.close();
  }
});

test('a screen reader hears what happens, and axe-core finds nothing', async () => {
  const {page, errors} = await open();
  await waitState(page, 'scanning');
  assert.match(await page.locator('#status').textContent(), /^Calcul en cours/);
  await waitState(page, 'waiting');
  assert.equal(await page.locator('#status').textContent(), 'Appuyer sur une touche pour sortir. Toucher l\u2019image aussi.');
  assert.equal(await page.locator('[role=status][aria-live=polite]').count(), 1);
  assert.equal(await page.locator('main h1').count(), 1);
  assert.ok((await page.locator('meta[name=description]').getAttribute('content')).length > 50);
  await page.addScriptTag({url: '/test/axe.min.js'});
  const violations = await page.evaluate(async () =>
    (await axe.run(document, {resultTypes: ['violations']})).violations.map((v) => v.id));
  assert.deepEqual(violations, []);
  await page.keyboard.press('x');
  await waitState(page, 'ended');
  assert.match(await page.locator('#status').textContent(), /Recommencer/);
  assert.match(await page.locator('#screen').getAttribute('aria-label'), /terminée/);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('the chain of phasors: shown on asking, it follows the scan, then the slider and the picture choose its column', async () => {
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
  assert.match(await page.locator('#chain-text').textContent(), /^Colonne 320, /);
  // By keyboard: the slider's keys are its own, not keys that end the run.
  await page.focus('#chain-column');
  await page.keyboard.press('Home');
  assert.match(await page.locator('#chain-text').textContent(), /^Colonne 0, 0,0\u00a0mm\u00a0: la chaîne est presque droite/);
  for (let i = 0; i < 82; ++i) await page.keyboard.press('ArrowRight');
  assert.equal(await page.locator('#chain-text').textContent(),
               'Colonne 82, 68,8\u00a0mm\u00a0: la chaîne se referme presque, amplitude 3,0 sur 943');
  assert.equal(await page.locator('#chain-column').getAttribute('aria-valuetext'), 'Colonne 82, 68,8\u00a0mm');
  assert.equal(await page.locator('#chain-text').getAttribute('aria-live'), 'polite');
  // Pointing at the picture chooses the column under it, left of the axis
  // too, and never ends the run.
  await page.locator('#screen').scrollIntoViewIfNeeded();
  const box = await page.locator('#screen').boundingBox();
  assert.equal(box.height, 480);
  const at = (x) => box.x + (x + 0.5) * box.width / 640;
  await page.mouse.click(at(320 - 109), box.y + 100);
  assert.match(await page.locator('#chain-text').textContent(), /^Colonne 109, .*s'enroule/);
  await page.mouse.move(at(320 + 40), box.y + 300);
  assert.match(await page.locator('#chain-text').textContent(), /^Colonne 40, .*en arc/);
  assert.equal(await page.evaluate(() => window.diffraction.state), 'waiting');
  assert.equal(differing(await canvasColours(page), expectedColours()), 0, 'the picture changed');
  await page.addScriptTag({url: '/test/axe.min.js'});
  const violations = await page.evaluate(async () =>
    (await axe.run(document, {resultTypes: ['violations']})).violations.map((v) => v.id));
  assert.deepEqual(violations, []);
  // The picture's steps cost what they cost without the chain.
  const [rows, chain] = await page.evaluate(() => [window.diffraction.frameTimes,
                                                   window.diffraction.chainTimes].map((list) => {
    const times = list.slice().sort((a, b) => a - b);
    return times[times.length >> 1];
  }));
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

test('exact at every program pixel\'s centre and wholly visible on common screens and zooms', async () => {
  // Classic scrollbars shown, as on Windows and in Firefox: headless
  // Chromium hides them unless asked.
  const shown = await chromium.launch({
    executablePath: findBrowser('CHROMIUM', chromiumNames), ignoreDefaultArgs: ['--hide-scrollbars'],
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'],
  });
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
    await Promise.all(screens.map(async (screen) => {
      const context = await shown.newContext({viewport: screen.viewport,
                                              deviceScaleFactor: screen.deviceScaleFactor});
      const page = await context.newPage();
      await page.goto(`${origin}/index.html`);
      await waitState(page, 'scanning');
      await page.keyboard.press('a');
      await waitState(page, 'waiting');
      await page.waitForTimeout(200);  // the last re-fit
      const polls = await page.evaluate(() => window.diffraction.polls);
      assert.equal(differing(await canvasColours(page), expectedColours(['--key-at', String(polls)])), 0,
                   `${screen.name}: pixels differ`);
      const layout = await canvasLayout(page);
      assert.ok(layout.right <= layout.width + 0.5, `${screen.name}: the canvas passes the edge: ${JSON.stringify(layout)}`);
      assert.ok(layout.bottom <= layout.height + 0.5, `${screen.name}: the canvas passes the bottom: ${JSON.stringify(layout)}`);
      assert.ok(layout.scroll <= layout.width, `${screen.name}: a horizontal scrollbar: ${JSON.stringify(layout)}`);
      assert.ok(Math.abs(layout.device - 1) < 0.002, `${screen.name}: canvas pixels are not device pixels`);
      await context.close();
    }));
  } finally {
    await shown.close();
  }
});

test('holding Enter or Space at the message restarts at most once and never stops the new run', async () => {
  const {page, errors} = await open();
  for (const key of ['Enter', 'Space']) {
    await waitState(page, 'scanning');
    await page.keyboard.press('a');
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
  await waitState(page, 'scanning');
  const download = async (id) => {
    const [file] = await Promise.all([page.waitForEvent('download'), page.click(`#${id}`)]);
    return {name: file.suggestedFilename(), text: fs.readFileSync(await file.path(), 'utf8')};
  };
  const profile = path.join(path.dirname(snapshot), 'diffraction-profil');
  const spreadsheet = await download('data-spreadsheet');
  assert.equal(spreadsheet.name, 'profil-tableur.csv');
  assert.equal(spreadsheet.text, execFileSync(profile, ['--tableur'], {encoding: 'utf8'}));
  // The plain file's 17 digits: the same sums, bit for bit, as the
  // desktop's (the sines and cosines are correctly rounded in both).
  const plain = await download('data-plain');
  assert.equal(plain.name, 'profil.csv');
  assert.equal(plain.text, execFileSync(profile, {encoding: 'utf8'}));
  // From the build with WebAssembly's vectors, which this browser has.
  assert.equal(await page.evaluate(() => window.diffraction.wasmFile), 'index.wasm');
  // Downloading is no tap: the scan goes on.
  assert.equal(await page.evaluate(() => window.diffraction.state), 'scanning');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('a browser without WebAssembly vectors runs the scalar build: the same picture and numbers', async () => {
  const context = await browser.newContext({viewport: {width: 1400, height: 1100}});
  // As in a browser that refuses the vector instructions.
  await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await context.newPage();
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.goto(`${origin}/index.html`);
  await waitState(page, 'waiting');
  assert.equal(await page.evaluate(() => window.diffraction.wasmFile), 'index-scalar.wasm');
  assert.ok(fetched.includes('/index-scalar.wasm'), fetched.join(' '));
  assert.equal(differing(await canvasColours(page), expectedColours()), 0);
  const profile = path.join(path.dirname(snapshot), 'diffraction-profil');
  assert.equal(await page.evaluate(() => window.diffraction.dataText(0)),
               execFileSync(profile, {encoding: 'utf8'}));
  await context.close();
});

test('browser shortcuts keep their action and still reach the program', async () => {
  const {page} = await open();
  await waitState(page, 'scanning');
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  await page.keyboard.press('Control+KeyL');
  await waitState(page, 'waiting');
  await page.keyboard.press('a');
  await waitState(page, 'ended');
  assert.deepEqual(await page.evaluate(() => window.prevented), {ControlLeft: true, KeyL: false, KeyA: true});
  await page.context().close();
});

test('after one visit the page runs with the network off', async () => {
  const {page, context} = await open();
  await waitState(page, 'scanning');
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Until the worker has every file.
  await page.waitForFunction(async () => (await (await caches.open((await caches.keys())[0])).keys()).length >= 16);
  await context.setOffline(true);
  await page.reload();
  await waitState(page, 'scanning');
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  await context.close();
});

test('an update over files the HTTP cache holds as fresh never runs a mixed set', async () => {
  // Version 2: the same files, its scripts marked, its worker renamed.
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'diffraction-v2-'));
  fs.cpSync(webDir, second, {recursive: true});
  fs.appendFileSync(path.join(second, 'page.js'), '\nwindow.pageVersion = 2;\n');
  fs.appendFileSync(path.join(second, 'index.js'), '\nwindow.programVersion = 2;\n');
  const worker = fs.readFileSync(path.join(second, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(second, 'sw.js'), worker.replace(/diffraction-[0-9a-f]+/, 'diffraction-second'));
  // A server that lets browsers keep every file for 30 days (the worker's
  // script aside, which browsers always check).
  let served = webDir;
  const host = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html');
    const file = path.join(served, path.normalize(name));
    if (!file.startsWith(served) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'max-age=2592000'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${host.address().port}/index.html`;
  const context = await browser.newContext({viewport: {width: 1400, height: 1100}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const versions = () => page.evaluate(() => [window.pageVersion || 1, window.programVersion || 1]);
  try {
    await page.goto(url);
    await waitState(page, 'scanning');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload());
    served = second;  // deployed
    for (let visit = 0; visit < 3; ++visit) {
      await page.reload();
      await waitState(page, 'scanning');
      const [script, program] = await versions();
      assert.equal(script, program, `visit ${visit}: page.js of version ${script}, index.js of ${program}`);
      assert.equal(script, 1, 'a version switched in the middle of a session');
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    host.close();
    fs.rmSync(second, {recursive: true, force: true});
  }
});

test('on a 360-pixel phone nothing moves while the run goes on', async () => {
  const {page, errors} = await open({...devices['Pixel 5']});
  await page.evaluate(() => {
    window.shifts = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shifts += entry.value;
    }).observe({type: 'layout-shift', buffered: true});
  });
  await waitState(page, 'scanning');
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(180, 100);
  await waitState(page, 'waiting');
  await page.touchscreen.tap(180, 100);
  await waitState(page, 'ended');
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.shifts), 0);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('each page of the guide leads back to the simulation', async () => {
  const {page, errors} = await open({viewport: {width: 1280, height: 800}}, '/guide/fiche.html');
  for (const guidePage of ['/guide/', '/guide/fiche.html', '/guide/corrige.html']) {
    await page.goto(`${origin}${guidePage}`);
    assert.equal(await page.locator('nav a').first().textContent(), 'Retour à la simulation', guidePage);
  }
  await page.locator('nav a').first().click();
  await waitState(page, 'scanning');
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('every failure says so in French', async () => {
  // JavaScript off: the message, and no button that would do nothing.
  let {page, context} = await open({javaScriptEnabled: false});
  assert.match(await page.locator('#stage noscript').textContent(), /Activez JavaScript/);
  assert.equal(await page.locator('button:visible').count(), 0);
  await context.close();
  // A host's policy that forbids WebAssembly: the policy is named.
  ({page, context} = await open({}, '/index.html?policy=strict'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.match(await page.locator('#problem').textContent(), /Content-Security-Policy.*wasm-unsafe-eval/s);
  await context.close();
  // The WebAssembly file missing on the host.
  ({page, context} = await open({}, '/index.html?missing=index.wasm'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.match(await page.locator('#problem').textContent(), /index\.wasm/);
  await context.close();
  // The program's script missing.
  ({page, context} = await open({}, '/index.html?missing=index.js'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.match(await page.locator('#problem').textContent(), /n’a pas pu être chargé/);
  await context.close();
  // Opened as a file.
  context = await browser.newContext();
  page = await context.newPage();
  await page.goto('file://' + path.join(webDir, 'index.html'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.match(await page.locator('#problem').textContent(), /python3 -m http\.server/);
  await context.close();
});

// Four at a time: enough to overlap the scans' waits, few enough that two
// cores keep the page's pace.
describe('the web page', {concurrency: 4}, () => {
  for (const [name, body] of cases) it(name, body);
});
