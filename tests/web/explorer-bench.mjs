// The explorer's speed in Chromium, measured, not tested: from a slider's
// change to its new profile and image painted (the page's own latencies:
// the input's time to the animation frame that put the first picture of
// it, coarse or fine, on the canvases, and to the one that put the fine
// one), at the processor's speed and slowed four times (DevTools'
// Emulation.setCPUThrottlingRate); and the page's long tasks
// (PerformanceObserver, type longtask) while a slider is dragged. With a
// second build, the same beside it in one run, set-up by set-up.
//
//   DIFFRACTION_WEB_DIR=build-web [DIFFRACTION_WEB_BEFORE=other-build] \
//     node tests/web/explorer-bench.mjs
//
// Not run by node --test: its figures depend on the machine.
import os from 'node:os';
import path from 'node:path';
import {launchChromium, open, session, start, stop} from './chromium.mjs';
import {drag, settled} from './explorer-helpers.mjs';

const presses = 40;
// The set-ups measured: the program's, and near fields with many samples,
// through a small hole and through larger ones.
const setUps = [
  {name: 'the program\'s', query: ''},
  {name: 'F = 2, 1 mm, 0,25 m', query: '?longueur-onde=500&diametre=1&distance=0,25'},
  {name: 'F = 2,5, 2 mm, 0,8 m', query: '?longueur-onde=500&diametre=2&distance=0,8'},
  {name: 'F = 4, 2 mm, 0,5 m', query: '?longueur-onde=500&diametre=2&distance=0,5'},
];
// The builds measured, by the name the table gives them.
const builds = [['this build', process.env.DIFFRACTION_WEB_DIR]];
if (process.env.DIFFRACTION_WEB_BEFORE) builds.unshift(['before', path.resolve(process.env.DIFFRACTION_WEB_BEFORE)]);

const median = (list) => list.length ? list.slice().sort((a, b) => a - b)[list.length >> 1] : NaN;
const largest = (list) => Math.max(0, ...list);
const round = (ms) => Number.isNaN(ms) ? '-' : ms.toFixed(0);

// `presses` arrow presses, each once the last has its fine picture, over
// the wavelength and the distance by turns: each press's latencies.
async function keyLatencies(page) {
  await page.evaluate(() => {
    window.explorer.latencies.length = 0;
    window.explorer.fineLatencies.length = 0;
  });
  for (let i = 0; i < presses; ++i) {
    await page.focus(i % 2 ? '#distance' : '#wavelength');
    await page.keyboard.press(i % 4 < 2 ? 'ArrowRight' : 'ArrowLeft');
    await settled(page);
  }
  return page.evaluate(() => [window.explorer.latencies.slice(), window.explorer.fineLatencies.slice()]);
}

// A drag over a fifth of the distance's slider from the set-up, farther
// (nearer from the program's 100 m, the slider's end), a move every 16 ms:
// the page's long tasks that began meanwhile (not those of this script's
// own calls into the page after it), and the latencies.
async function dragged(page) {
  const thumb = await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries()))
        .observe({type: 'longtask'});
    window.explorer.latencies.length = 0;
    const input = document.getElementById('distance');
    return Number(input.value) / Number(input.max);
  });
  const from = await page.evaluate(() => performance.now());
  await drag(page, '#distance', {from: thumb, to: thumb > 0.8 ? thumb - 0.2 : thumb + 0.2, moves: 60});
  const to = await page.evaluate(() => performance.now());
  await settled(page);
  return page.evaluate(([began, ended]) => ({
    longTasks: window.longTasks.filter((task) => task.startTime >= began && task.startTime < ended)
        .map((task) => task.duration),
    latencies: window.explorer.latencies.slice(),
  }), [from, to]);
}

await start();
try {
  const browser = await launchChromium();
  console.log(`processor: ${os.cpus()[0].model}, ${os.cpus().length} threads; Chromium ${browser.version()}; ` +
              `load ${os.loadavg().map((load) => load.toFixed(1)).join(' ')}`);
  await browser.close();
  console.log('| set-up | CPU | build | key to picture, median (largest) | key to fine picture, median | ' +
              'dragging: median, long tasks (longest) | worker: fine, coarse |');
  console.log('|---|---|---|---|---|---|---|');
  for (const {name, query} of setUps) {
    for (const rate of [1, 4]) {
      for (const [build, dir] of builds) {
        session.host.dir = dir;
        const {page, context} = await open({viewport: {width: 1280, height: 800}}, `/explorer.html${query}`);
        await settled(page);
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate});
        const [keys, fine] = await keyLatencies(page);
        const across = await dragged(page);
        const [workerTimes, coarseTimes] = await page.evaluate(() => [window.explorer.workerTimes,
                                                                      window.explorer.coarseTimes]);
        const tasks = across.longTasks.length === 0 ? 'none' :
            `${across.longTasks.length} (${round(largest(across.longTasks))} ms)`;
        console.log(`| ${name} | ${rate === 1 ? 'as is' : `slowed ${rate}×`} | ${build} | ` +
                    `${round(median(keys))} ms (${round(largest(keys))} ms) | ${round(median(fine))} ms | ` +
                    `${round(median(across.latencies))} ms, ${tasks} | ` +
                    `${round(median(workerTimes))} ms, ${round(median(coarseTimes))} ms |`);
        await context.close();
      }
    }
  }
} finally {
  await stop();
}
