// Times the physics of a complete scan in Chromium: the first call of the data export.
import {chromium} from 'playwright-core';
import {serve, findBrowser} from './common.mjs';
const host = await serve();
const browser = await chromium.launch({executablePath: findBrowser('CHROMIUM', ['chromium'])});
const times = [];
for (let i = 0; i < 7; ++i) {
  const page = await browser.newPage();
  await page.goto(host.origin + '/');
  await page.waitForFunction(() => window.diffraction && window.diffraction.state === 'scanning');
  times.push(await page.evaluate(() => {
    const t0 = performance.now();
    Module._diffraction_data(0);
    return performance.now() - t0;
  }));
  await page.close();
}
times.sort((a, b) => a - b);
console.log('physics of a scan (ms):', times.map((t) => t.toFixed(1)).join(' '), 'median', times[3].toFixed(1));
await browser.close();
host.close();
