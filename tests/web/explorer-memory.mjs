// The explorer's memory in Chromium, measured, not tested: at the deepest
// near field the core accepts (a 2 mm hole at 0,4 m), with the browser's
// cores and memory said to be each of a few machines', after a session of
// steps of the wavelength, the diameter and the distance: the page's
// renderer process (its resident and proportional sets, from /proc), each
// worker's WebAssembly memory, and the time from a key to the fine picture.
//
//   DIFFRACTION_WEB_DIR=build-web node tests/web/explorer-memory.mjs
//
// Not run by node --test: its figures depend on the machine. Linux only.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {findBrowser, serve, webDir} from './common.mjs';
import {navigatorSays, settled} from './explorer-helpers.mjs';

const query = '?diametre=2&distance=0,4';
// The machines, as the browser would say them: cores, and GB of memory
// (navigator.deviceMemory; none, as Firefox).
const machines = [
  {cores: 2}, {cores: 4}, {cores: 8},
  ...[8, 4, 2, 1, 0.5].map((memory) => ({cores: 8, memory})),
];
// A session's steps, out and back, so that the caches hold its samplings.
const presses = [['#wavelength', 'ArrowRight'], ['#distance', 'ArrowRight'], ['#diameter', 'ArrowLeft'],
                 ['#wavelength', 'ArrowRight'], ['#diameter', 'ArrowLeft'], ['#distance', 'ArrowLeft'],
                 ['#wavelength', 'ArrowLeft'], ['#diameter', 'ArrowRight'], ['#wavelength', 'ArrowLeft'],
                 ['#diameter', 'ArrowRight'], ['#wavelength', 'ArrowLeft'], ['#distance', 'ArrowRight'],
                 ['#distance', 'ArrowLeft']];

const mb = (bytes) => (bytes / 2 ** 20).toFixed(0);
const median = (list) => list.slice().sort((a, b) => a - b)[list.length >> 1];

// The processes below `root`, itself included.
function tree(root) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const parent = Number(fs.readFileSync(`/proc/${name}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch { /* gone meanwhile */ }
  }
  const all = [];
  for (const queue = [root]; queue.length;) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return all;
}

// The renderer processes' resident and proportional sets, bytes.
function renderers(root) {
  return tree(root).filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      return false;
    }
  }).map((pid) => {
    const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name) => 1024 * Number(new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(rollup)[1]);
    return {pid, rss: field('Rss'), pss: field('Pss')};
  });
}

// Each worker's WebAssembly memory, bytes, from the exports that the copy
// of the page made below keeps in each worker.
const workerMemory = (page) => Promise.all(page.workers().map((worker) => worker.evaluate(() =>
  Object.values(self.measuredExports).find((value) => value instanceof WebAssembly.Memory).buffer.byteLength)));

// The built page, its worker keeping the core's exports where DevTools'
// protocol reads them (they are the module's own otherwise).
function measuredCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'explorer-memory-'));
  fs.cpSync(webDir, dir, {recursive: true});
  const file = path.join(dir, 'explorer-worker.js');
  const script = fs.readFileSync(file, 'utf8');
  const kept = script.replace('received(instance, module)',
                              '(self.measuredExports = instance.exports, received(instance, module))');
  if (kept === script) throw new Error('the worker no longer instantiates the core as this script expects');
  fs.writeFileSync(file, kept);
  return dir;
}

const host = await serve();
host.dir = measuredCopy();
console.log(`processor: ${os.cpus()[0].model}, ${os.cpus().length} threads; load ` +
            `${os.loadavg().map((load) => load.toFixed(1)).join(' ')}`);
console.log('| cores, memory said | workers | renderer RSS, PSS (peak RSS) | a worker\'s WebAssembly memory ' +
            '(smallest, largest) | key to fine picture, median |');
console.log('|---|---|---|---|---|');
try {
  for (const {cores, memory} of machines) {
    const browser = await puppeteer.launch({
      executablePath: findBrowser('CHROMIUM', ['chromium', 'chromium-browser', 'google-chrome']),
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update'],
    });
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    await page.evaluateOnNewDocument(navigatorSays('hardwareConcurrency', cores) +
                                     (memory === undefined ? '' : navigatorSays('deviceMemory', memory)));
    await page.goto(`${host.origin}/explorer.html${query}`);
    await settled(page);
    let peak = 0;
    for (const [slider, key] of presses) {
      await page.focus(slider);
      await page.keyboard.press(key);
      await settled(page);
      peak = Math.max(peak, ...renderers(browser.process().pid).map(({rss}) => rss));
    }
    const [ours] = renderers(browser.process().pid).sort((a, b) => b.rss - a.rss);
    const wasm = await workerMemory(page);
    const fine = await page.evaluate(() => window.explorer.fineLatencies.slice(1));
    const machine = `${cores}${memory === undefined ? '' : `, ${memory} GB`}`;
    console.log(`| ${machine} | ${wasm.length} | ${mb(ours.rss)}, ${mb(ours.pss)} MB (${mb(peak)} MB) | ` +
                `${mb(median(wasm))} MB (${mb(Math.min(...wasm))}, ${mb(Math.max(...wasm))} MB) | ` +
                `${median(fine).toFixed(0)} ms |`);
    await browser.close();
  }
} finally {
  host.close();
  fs.rmSync(host.dir, {recursive: true, force: true});
}
