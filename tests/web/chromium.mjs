// What the Chromium tests share: the browser's launches, the host and the
// browser of the whole run, and a fresh page on the program.
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {collectErrors, findBrowser, serve} from './common.mjs';

// Switches for every launch: no GPU, and none of the browser's own traffic.
const quiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];

// The launches, by what a test needs of the browser.
const launches = {
  usual: {args: quiet},
  // Frames as fast as the browser can draw them.
  unpaced: {args: [...quiet, '--disable-frame-rate-limit', '--disable-gpu-vsync']},
  // Classic scrollbars shown, as on Windows and in Firefox: headless
  // Chromium hides them unless asked.
  scrollbars: {args: quiet, ignoreDefaultArgs: ['--hide-scrollbars']},
};

// `ratio`, when given, is the device pixel ratio of a real screen; `more`,
// switches of the test's own.
export const launchChromium = (launch = 'usual', ratio = 0, more = []) => chromium.launch({
  executablePath: findBrowser('CHROMIUM', ['chromium', 'chromium-browser', 'google-chrome']),
  ...launches[launch],
  args: [...launches[launch].args, ...(ratio ? [`--force-device-scale-factor=${ratio}`] : []), ...more],
});

// The host and the browser every test shares, from start() to stop().
export const session = {host: null, browser: null};

export async function start() {
  session.host = await serve();
  session.browser = await launchChromium();
}

export async function stop() {
  await session.browser?.close();
  session.host?.close();
}

export const desktop = {viewport: {width: 1400, height: 1100}};

// A fresh page on the program in a browser context of its own, with its
// errors collected; `init`, when given, runs in the page before its scripts;
// once the page has loaded, or at the moment `until` says.
export async function open(options = desktop, url = '/index.html', init = null, until = 'load') {
  const context = await session.browser.newContext(options);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(`${session.host.origin}${url}`, {waitUntil: until});
  return {page, errors, context};
}

// As open(), the program's script held back until `release()`: the page
// stays 'starting', and a key pressed then is kept for the scan's first
// poll, whatever the machine's load.
export async function openHeld(options = desktop, init = null) {
  const {query, release} = session.host.hold('index.js');
  const opened = await open(options, `/index.html?${query}`, init, 'domcontentloaded');
  assert.equal(await opened.page.evaluate(() => window.diffraction.state), 'starting');
  return {...opened, release};
}

// Run in the page before its scripts: every change of a live region's
// text, in window.liveChanges as [region's id, its text]; a region is
// whatever a screen reader watches (aria-live other than off, the roles
// status, alert, log, timer, marquee, an <output>). And every change of an
// aria-valuetext, counted.
export function watchLiveRegions() {
  window.liveChanges = [];
  window.valueTexts = 0;
  const live = '[aria-live]:not([aria-live=off]), [role=status], [role=alert], [role=log], [role=timer], ' +
               '[role=marquee], output:not([aria-live=off])';
  new window.MutationObserver((records) => {
    const regions = new Set();
    for (const record of records) {
      if (record.attributeName === 'aria-valuetext') ++window.valueTexts;
      const node = record.target.nodeType === window.Node.ELEMENT_NODE ? record.target : record.target.parentElement;
      const region = node?.closest(live);
      if (region && record.type !== 'attributes') regions.add(region);
    }
    for (const region of regions) window.liveChanges.push([region.id, region.textContent]);
  }).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
}

// Seconds from the state `from` to the state `to`.
export const seconds = (page, from, to) => page.evaluate(([a, b]) => (window.diffraction.stateTimes[b] -
    window.diffraction.stateTimes[a]) / 1000, [from, to]);

// The median of a list of times the page kept, by name.
export const medianTime = (page, name) => page.evaluate((list) => {
  const times = window.diffraction[list].slice().sort((a, b) => a - b);
  return times[times.length >> 1];
}, name);

// The accessibility rules axe-core finds broken on the page.
export async function axeViolations(page) {
  await page.addScriptTag({url: '/test/axe.min.js'});
  return page.evaluate(async () =>
    (await window.axe.run(document, {resultTypes: ['violations']})).violations.map((v) => v.id));
}

// A file's cases, in order, for web.test.mjs to run: test(name, body) adds
// one to cases.
export function caseList() {
  const cases = [];
  return {cases, test: (name, body) => cases.push([name, body])};
}
