// The explorer's speed in Chromium, measured, not tested: from a slider's
// change to its new profile and image painted (the page's own latencies:
// the input's time to the animation frame that put the first picture of
// it, coarse or fine, on the canvases), at the processor's speed and slowed
// four times (DevTools' Emulation.setCPUThrottlingRate); and the page's long
// tasks (PerformanceObserver, type longtask) while a slider is dragged.
//
//   DIFFRACTION_WEB_DIR=build-web node tests/web/explorer-bench.mjs
//
// Not run by node --test: its figures depend on the machine.
import os from 'node:os';
import {launchChromium, open, start, stop} from './chromium.mjs';
import {drag, settled} from './explorer-helpers.mjs';

const presses = 60;
// The set-ups measured: the program's, and a near field with many samples.
const setUps = [
  {name: 'the program\'s set-up', query: ''},
  {name: 'a near field, F = 2', query: '?longueur-onde=500&diametre=1&distance=0,25'},
];

const median = (list) => list.slice().sort((a, b) => a - b)[list.length >> 1];
const largest = (list) => Math.max(0, ...list);
const round = (ms) => ms.toFixed(1);

// `presses` arrow presses, each once the last has its fine picture, over
// the wavelength and the diameter by turns: each press's latency.
async function keyLatencies(page) {
  await page.evaluate(() => { window.explorer.latencies.length = 0; });
  for (let i = 0; i < presses; ++i) {
    await page.focus(i % 2 ? '#diameter' : '#wavelength');
    await page.keyboard.press(i % 4 < 2 ? 'ArrowRight' : 'ArrowLeft');
    await settled(page);
  }
  return page.evaluate(() => window.explorer.latencies.slice());
}

// A drag across the diameter's slider, a move every 16 ms: the page's long
// tasks meanwhile, and the latencies.
async function dragged(page) {
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
        .observe({type: 'longtask'});
    window.explorer.latencies.length = 0;
    window.explorer.paintTimes.length = 0;
  });
  await drag(page, '#diameter', {moves: 60});
  await settled(page);
  return page.evaluate(() => ({longTasks: window.longTasks, latencies: window.explorer.latencies.slice(),
                               paints: window.explorer.paintTimes.slice()}));
}

await start();
try {
  const browser = await launchChromium();
  console.log(`processor: ${os.cpus()[0].model}, ${os.cpus().length} threads; Chromium ${browser.version()}`);
  await browser.close();
  for (const rate of [1, 4]) {
    for (const {name, query} of setUps) {
      const {page, context} = await open({viewport: {width: 1280, height: 800}}, `/explorer.html${query}`);
      await settled(page);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate});
      const keys = await keyLatencies(page);
      const across = await dragged(page);
      const [workerTimes, coarseTimes] = await page.evaluate(() => [window.explorer.workerTimes,
                                                                    window.explorer.coarseTimes]);
      console.log(`${name}, CPU slowed ${rate}x: key to picture median ${round(median(keys))} ms, ` +
                  `largest ${round(largest(keys))} ms (${keys.length} presses); ` +
                  `drag: median ${round(median(across.latencies))} ms, ` +
                  `${across.longTasks.length} long tasks, longest ${round(largest(across.longTasks))} ms; ` +
                  `painting: median ${round(median(across.paints))} ms, ` +
                  `largest ${round(largest(across.paints))} ms; ` +
                  `the workers' frames: median ${round(median(workerTimes))} ms fine, ` +
                  `${round(median(coarseTimes))} ms coarse`);
      await context.close();
    }
  }
} finally {
  await stop();
}
