// The browser version in headless Chromium, served on 127.0.0.1: the canvas
// of a run must equal, pixel for pixel, the final screen of the same run on
// the in-memory platform (written by diffraction-snapshot --raw).
//
//   DIFFRACTION_WEB_DIR=build-web DIFFRACTION_SNAPSHOT=build/diffraction-snapshot node --test
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';

const webDir = path.resolve(process.env.DIFFRACTION_WEB_DIR || 'build-web');
const snapshot = path.resolve(process.env.DIFFRACTION_SNAPSHOT || 'build/diffraction-snapshot');

// The 16 colours as the program shows them.
const palette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm'};
let server;
let browser;
let origin;

before(async () => {
  server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh page on the program, with its errors collected.
async function open() {
  const page = await browser.newPage({viewport: {width: 1400, height: 1100}});
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(`${origin}/index.html`);
  return {page, errors};
}

function waitState(page, state) {
  return page.waitForFunction((s) => window.diffraction?.state === s, state, {timeout: 60000});
}

// The canvas as colour numbers, one hexadecimal digit a pixel; 'x' for a
// colour outside the palette.
function canvasColours(page) {
  return page.evaluate((palette) => {
    const context = document.getElementById('screen').getContext('2d');
    const data = context.getImageData(0, 0, 640, 480).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      const index = palette.findIndex(([r, g, b]) => r === data[i] && g === data[i + 1] && b === data[i + 2]);
      text += index < 0 ? 'x' : index.toString(16);
    }
    return text;
  }, palette);
}

// The in-memory platform's final screen for the same keys.
function expectedColours(options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'diffraction-'));
  try {
    const file = path.join(dir, 'screen.bin');
    execFileSync(snapshot, ['--raw', file, ...options]);
    return Array.from(fs.readFileSync(file), (c) => c.toString(16)).join('');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

function differing(actual, expected) {
  let count = 0;
  for (let i = 0; i < expected.length; ++i) if (actual[i] !== expected[i]) ++count;
  return count;
}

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
  await page.close();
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
  await page.close();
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
  assert.deepEqual(errors, []);
  await page.close();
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
  await page.close();
});
