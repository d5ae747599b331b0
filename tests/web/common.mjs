// What the browser tests share: the server of the built page, waits and
// errors in a page, the picture read from the canvas, and the in-memory
// platform's screen to compare it with. Both browsers' drivers take
// page.evaluate(function, argument).
import {Buffer} from 'node:buffer';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {setTimeout as sleep} from 'node:timers/promises';

export const webDir = path.resolve(process.env.DIFFRACTION_WEB_DIR || 'build-web');
export const snapshot = path.resolve(process.env.DIFFRACTION_SNAPSHOT || 'build/diffraction-snapshot');

// The desktop's data tool, of the snapshot tool's build.
export const profileTool = path.join(path.dirname(snapshot), 'diffraction-profil');

// From the test programs of the snapshot tool's build: the program's C++
// sentences that the page shows (the closing message, the chain's
// description of each column summed whole), a complete scan's length in
// seconds at the pacer's pace, as the desktop tests read it, and how soon
// after the tap that stopped the scan a tap is the same gesture, which does
// not end the run (TapReflex, platform/common/final_wait.h).
const testProgram = (name) => execFileSync(path.join(path.dirname(snapshot), 'tests', name),
                                           {encoding: 'utf8'});
export const programWords = JSON.parse(testProgram('program_words'));
export const scanSeconds = Number(testProgram('scan_seconds'));
export const tapReflexMs = Number(testProgram('tap_reflex_ms'));

// The 16 colours as the program shows them.
const palette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

// The first of `names` on PATH, or the variable `variable` names.
export function findBrowser(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH (set ${variable})`);
}

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const axeFile = path.join(path.dirname(new URL(import.meta.url).pathname),
                          'node_modules/axe-core/axe.min.js');
// The policy the README gives to hosts.
const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// The built page on 127.0.0.1, as a host following the README serves it,
// from `host.dir` (the built page unless a test deploys another).
// Test switches, read from the page's address: ?missing=FILE answers 404
// for that file, as a broken host would; ?policy=strict sends a policy that
// forbids WebAssembly. `down` makes the host unreachable, as with the
// network off: every connection is dropped. `cacheFor`, in seconds, lets
// browsers keep every file that long (the worker's script aside, which
// browsers always check). `host.served` lists every file sent, by its path
// in the folder, with its size in bytes. `host.hold(file)` keeps a page
// from having that file (the program's script: the page then stays
// starting): it returns the query that marks the page's address and the
// call that sends the file at last.
export async function serve({cacheFor} = {}) {
  const host = {down: false, dir: webDir, served: []};
  const holds = new Map();
  host.hold = (file) => {
    const mark = String(holds.size + 1);
    let release;
    holds.set(mark, {file, sent: new Promise((resolve) => { release = resolve; })});
    return {query: `hold=${mark}`, release};
  };
  const server = http.createServer(async (request, response) => {
    const held = holds.get(new URL(request.headers.referer || '/', 'http://localhost').searchParams.get('hold'));
    if (held && request.url.split('?')[0].endsWith('/' + held.file)) await held.sent;
    if (host.down) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://localhost');
    const name = url.pathname.replace(/\/$/, '/index.html');
    // axe-core for the accessibility test, from the page's own origin.
    const file = name === '/test/axe.min.js' ? axeFile : path.join(host.dir, path.normalize(name));
    const referer = request.headers.referer ? new URL(request.headers.referer).searchParams : new URLSearchParams();
    const missing = referer.get('missing');
    if (!(file.startsWith(host.dir) || file === axeFile) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        (missing && name.endsWith('/' + missing))) {
      response.writeHead(404).end();
      return;
    }
    const strict = (referer.get('policy') || url.searchParams.get('policy')) === 'strict';
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Security-Policy': strict ? "default-src 'self'" : policy,
      ...(cacheFor ? {'Cache-Control': `max-age=${cacheFor}`} : {}),
    });
    const contents = fs.readFileSync(file);
    host.served.push({file: name, bytes: contents.length});
    response.end(contents);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  host.origin = `http://127.0.0.1:${server.address().port}`;
  host.close = () => {
    server.closeAllConnections();
    server.close();
  };
  return host;
}

// Waits until `predicate(argument)`, run in the page, is true. Playwright
// takes the page function's argument before the options, Puppeteer after
// them.
function waitForPage(page, predicate, argument) {
  const options = {timeout: 60000};
  const isPuppeteer = typeof page.browserContext === 'function';
  return isPuppeteer ? page.waitForFunction(predicate, options, argument)
                     : page.waitForFunction(predicate, argument, options);
}

// Waits until the page's state is `state`: for the states that last until
// the user acts ('waiting', 'ended'). A wait for a passing one would wait
// for good once it is over before the first look.
export const waitState = (page, state) => waitForPage(page, (s) => window.diffraction?.state === s, state);

// Waits until the page's state has been `state`, whatever it is now: on a
// loaded machine the scan's 5.8 s may be over before the test first looks.
export const waitReached = (page, state) =>
  waitForPage(page, (s) => window.diffraction?.stateTimes[s] !== undefined, state);

// Until the program has begun its scan, still scanning or not.
export const waitStarted = (page) => waitReached(page, 'scanning');

// Does `action`, which reloads the page, and waits until the new run's
// scan has begun. A wait in the page does not outlive the reload over
// WebDriver BiDi, nor does the driver report a reload the page makes
// itself: the old page is marked, and asked until the new one answers.
export async function restartBy(page, action) {
  await page.evaluate(() => { window.beforeReload = true; });
  await action();
  for (let tries = 0; tries < 300; ++tries) {
    const begun = await page.evaluate(() =>
      !window.beforeReload && window.diffraction?.stateTimes.scanning !== undefined).catch(() => false);
    if (begun) return;
    await sleep(100);
  }
  throw new Error('no new run after 30 s');
}

// Does `act`, a tap or keys the program must have while it scans, `delay`
// ms after the scan began; `setUp()`, when given, first, as the page's
// watch over the run. A loaded machine may end the scan before, and the
// tap or key then end the final wait: the page is loaded again, and its
// scan given `act` anew, three times at most. Returns once a try's every
// key and tap came during the scan.
export async function duringScan(page, act, {delay = 0, setUp = async () => {}} = {}) {
  for (let tries = 1; ; ++tries) {
    await waitStarted(page);
    await setUp();
    await page.evaluate(() => {
      window.statesAtInput = [];
      const note = () => window.statesAtInput.push(window.diffraction.state);
      for (const type of ['keydown', 'click']) window.addEventListener(type, note, {capture: true});
    });
    await sleep(delay);
    await act();
    await waitInPage(page, () => window.statesAtInput.length > 0, undefined, 10000);
    const states = await page.evaluate(() => window.statesAtInput);
    if (states.every((state) => state === 'scanning')) return;
    if (tries === 3) throw new Error(`${tries} tries found the scan over: ${states.join(', ')}`);
    await restartBy(page, () => page.reload());
  }
}

// The file a click on `selector` downloads: {name, bytes}, its suggested
// name and its contents.
export async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  const chunks = [];
  for await (const chunk of await file.createReadStream()) chunks.push(chunk);
  return {name: file.suggestedFilename(), bytes: Buffer.concat(chunks)};
}

// The page's clock at each click from now on, in window.tapTimes.
export const noteTapTimes = (page) => page.evaluate(() => {
  window.tapTimes = [];
  document.addEventListener('click', () => window.tapTimes.push(performance.now()), {capture: true});
});

// A second tap at (x, y) as soon as the program waits, after the one that
// stopped the scan (noted by noteTapTimes): within the reflex it leaves the
// program waiting, as it must; later (a slow machine) it ends the run.
// Returns the state, once the reflex is over.
export async function tapAgainAtOnce(page, x, y) {
  await page.touchscreen.tap(x, y);
  await sleep(300);
  const [first, second] = await page.evaluate(() => window.tapTimes);
  const state = await page.evaluate(() => window.diffraction.state);
  const expected = second - first < tapReflexMs ? 'waiting' : 'ended';
  if (state !== expected) throw new Error(`taps ${second - first} ms apart: ${state}, not ${expected}`);
  await sleep(Math.max(0, tapReflexMs - (second - first)));
  return state;
}

// Waits until `check()`, asked every 100 ms, is true.
export async function waitUntil(check, what, timeout = 30000) {
  for (const end = Date.now() + timeout; !(await check());) {
    if (Date.now() > end) throw new Error(`still false after ${timeout} ms: ${what}`);
    await sleep(100);
  }
}

// Waits until `predicate(argument)`, run and awaited in the page, is true.
// Asked from here: Playwright's waitForFunction takes a promise for true.
export const waitInPage = (page, predicate, argument, timeout) =>
  waitUntil(() => page.evaluate(predicate, argument), predicate, timeout);

// The page's errors as they come: uncaught ones and those written to the
// console (a violation of the Content-Security-Policy among them), added
// to `errors`.
export function collectErrors(page, errors = []) {
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  return errors;
}

// The files the service worker keeps, as the build listed them in sw.js
// (with their digests).
export function workerFiles(dir = webDir) {
  const list = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const files = (\{[^}]*\});/)[1];
  return Object.keys(JSON.parse(list));
}

// Waits until the page's service worker has cached every one of `files`
// (their names in the page's folder) that this browser runs: of the
// program's two builds, the one the program's page chose (on another page,
// neither is waited for); of the explorer's core's, the vector one, which
// every browser this wait is used in has.
export const waitEveryFileCached = (page, files) => waitInPage(page, async (all) => {
  const names = await caches.keys();
  if (names.length === 0) return false;
  const cached = new Set((await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname));
  const chosen = window.diffraction?.wasmFile;
  const programBuild = (file) => /^index(-scalar)?\.wasm$/.test(file);
  return all.filter((file) => (!programBuild(file) || file === chosen) && file !== 'explorer-core-scalar.wasm')
      .every((file) => cached.has(new URL(file, location.href).pathname));
}, files, 30000);

// The picture as colour numbers, one hexadecimal digit a program pixel,
// read at each program pixel's centre where the page fitted it; 'x' for a
// colour outside the palette.
export function canvasColours(page) {
  return page.evaluate((colours) => {
    const canvas = document.getElementById('screen');
    const fit = window.diffraction.fit;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let y = 0; y < 480; ++y) {
      const row = fit.y + Math.floor((2 * y + 1) * fit.h / 960);
      for (let x = 0; x < 640; ++x) {
        const i = (row * canvas.width + fit.x + Math.floor((2 * x + 1) * fit.w / 1280)) * 4;
        const index = colours.findIndex(([r, g, b]) => r === data[i] && g === data[i + 1] && b === data[i + 2]);
        text += index < 0 ? 'x' : index.toString(16);
      }
    }
    return text;
  }, palette);
}

// How the canvas sits on the page: its right and bottom edges against the
// layout's width and height, and canvas pixels per device pixel (1 when the browser does not
// resample it).
export function canvasLayout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {right: box.right, bottom: box.bottom, width: document.documentElement.clientWidth,
            height: document.documentElement.clientHeight,
            scroll: document.documentElement.scrollWidth,
            device: canvas.width / (box.width * devicePixelRatio)};
  });
}

// The in-memory platform's final screen for the same keys.
export function expectedColours(options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'diffraction-'));
  try {
    const file = path.join(dir, 'screen.bin');
    execFileSync(snapshot, ['--raw', file, ...options]);
    return Array.from(fs.readFileSync(file), (c) => c.toString(16)).join('');
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

export function differing(actual, expected) {
  let count = 0;
  for (let i = 0; i < expected.length; ++i) if (actual[i] !== expected[i]) ++count;
  return count;
}

// A browser's screenshot (PNG, 8 bits, RGB or RGBA, not interlaced) as
// {width, height, data}: RGBA bytes, row after row.
export function decodePng(file) {
  let at = 8, width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at), type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts)), stride = width * channels;
  const data = new Uint8Array(width * height * 4), previous = new Uint8Array(stride), row = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) data[(y * width + x) * 4 + k] = row[x * channels + k];
      data[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    previous.set(row);
  }
  return {width, height, data};
}
