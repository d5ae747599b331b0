// The page on its hosts, in Chromium: offline after one visit, an update
// that never mixes two versions and takes over when it may, the guide's way
// back, and every failure of a host said in French.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {collectErrors, serve, waitEveryFileCached, waitInPage, waitStarted, waitState, waitUntil, webDir,
        workerFiles} from './common.mjs';
import {caseList, desktop, launchChromium, open, session} from './chromium.mjs';
import {words} from '../../platform/web/words-fr.js';

const {cases, test} = caseList();
export {cases};

test('after one visit the page runs with the network off', async () => {
  const {page, context} = await open();
  await waitStarted(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitEveryFileCached(page, workerFiles());
  await context.setOffline(true);
  await page.reload();
  await waitStarted(page);
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  await context.close();
});

test('an update over files the HTTP cache holds as fresh never runs a mixed set, and takes over ' +
     'once no page runs the old one', async () => {
  // Version 2: the same files, its scripts marked, its worker renamed and
  // listing their new digests.
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'diffraction-v2-'));
  fs.cpSync(webDir, second, {recursive: true});
  let worker = fs.readFileSync(path.join(second, 'sw.js'), 'utf8')
      .replace(/diffraction-[0-9a-f]+/, 'diffraction-second');
  for (const [file, mark] of [['page.js', 'pageVersion'], ['index.js', 'programVersion']]) {
    fs.appendFileSync(path.join(second, file), `\nwindow.${mark} = 2;\n`);
    const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(second, file))).digest('hex');
    worker = worker.replace(new RegExp(`"${file}": "[0-9a-f]+"`), `"${file}": "${digest}"`);
  }
  fs.writeFileSync(path.join(second, 'sw.js'), worker);
  // A host that lets browsers keep every file for 30 days.
  const host = await serve({cacheFor: 30 * 24 * 3600});
  const context = await session.browser.newContext(desktop);
  let page = await context.newPage();
  const errors = collectErrors(page);
  // A visit's versions of page.js and index.js, never mixed.
  const visit = async (name) => {
    await waitStarted(page);
    const [script, program] = await page.evaluate(() => [window.pageVersion || 1, window.programVersion || 1]);
    assert.equal(script, program, `${name}: page.js of version ${script}, index.js of ${program}`);
    return script;
  };
  try {
    await page.goto(`${host.origin}/index.html`);
    await waitStarted(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A first visit's page is controlled only if the worker claims it; a
    // page loaded once the worker is active is. One reload, awaited, rather
    // than reloads from inside a wait, which could still be under way when
    // the next one is asked for.
    if (await page.evaluate(() => navigator.serviceWorker.controller === null)) await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    host.dir = second;  // deployed
    for (let reload = 0; reload < 3; ++reload) {
      await page.reload();
      assert.equal(await visit(`reload ${reload}`), 1, 'a version switched in the middle of a session');
    }
    // Version 2 fetched whole, waiting for the last page of version 1 to go.
    await waitInPage(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null);
    await page.close();
    // Version 2 active, as its registration says in one of its workers.
    await waitUntil(async () => {
      const workers = context.serviceWorkers();
      return workers.length > 0 && workers.at(-1).evaluate(() =>
        self.registration.waiting === null && self.registration.active?.state === 'activated');
    }, 'version 2 activated once version 1 has no page');
    page = await context.newPage();
    collectErrors(page, errors);
    await page.goto(`${host.origin}/index.html`);
    assert.equal(await visit('the next visit'), 2, 'version 2 did not take over');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    host.close();
    fs.rmSync(second, {recursive: true, force: true});
  }
});

test('each page of the guide leads back to the simulation', async () => {
  const {page, errors} = await open({viewport: {width: 1280, height: 800}}, '/guide/fiche.html');
  for (const guidePage of ['/guide/', '/guide/fiche.html', '/guide/corrige.html']) {
    await page.goto(`${session.host.origin}${guidePage}`);
    assert.equal(await page.locator('nav a').first().textContent(), 'Retour à la simulation', guidePage);
  }
  await page.locator('nav a').first().click();
  await waitStarted(page);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test('every failure says so in French, and hides the buttons that would do nothing', async () => {
  // JavaScript off: the message, and no button that would do nothing.
  const scriptsOff = await open({javaScriptEnabled: false});
  assert.match(await scriptsOff.page.locator('#stage noscript').textContent(), /Activez JavaScript/);
  assert.equal(await scriptsOff.page.locator('button:visible').count(), 0);
  await scriptsOff.context.close();
  // WebAssembly off, as --jitless does (and Firefox's javascript.options.wasm).
  const jitless = await launchChromium('usual', 0, ['--js-flags=--jitless']);
  const failures = [
    {name: 'a host\'s policy that forbids WebAssembly: the policy is named', url: '/index.html?policy=strict',
     said: words.wasmForbidden},
    {name: 'the WebAssembly file missing on the host', url: '/index.html?missing=index.wasm',
     said: words.wasmUnreadable('index.wasm')},
    {name: 'the program\'s script missing', url: '/index.html?missing=index.js', said: words.scriptMissing},
    {name: 'opened as a file', url: 'file://' + path.join(webDir, 'index.html'), said: /python3 -m http\.server/},
    // Said, with no exception and nothing fetched in vain.
    {name: 'a browser without WebAssembly', url: '/index.html', said: words.noWebAssembly, browser: jitless,
     quiet: true},
  ];
  try {
    await Promise.all(failures.map(async ({name, url, said, browser, quiet}) => {
      const context = await (browser || session.browser).newContext();
      const page = await context.newPage();
      const errors = collectErrors(page);
      const fetched = [];
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      await page.goto(url.startsWith('file:') ? url : `${session.host.origin}${url}`);
      await page.waitForFunction(() => !document.getElementById('problem').hidden);
      if (typeof said === 'string') assert.equal(await page.locator('#problem > p').textContent(), said, name);
      else assert.match(await page.locator('#problem').textContent(), said, name);
      assert.deepEqual(await page.locator('button:visible').allTextContents(), [], name);
      if (quiet) {
        assert.deepEqual(errors, [], name);
        assert.deepEqual(fetched.filter((file) => file.endsWith('.wasm')), [], name);
      }
      await context.close();
    }));
  } finally {
    await jitless.close();
  }
});

test('a first visit fetches each file once, of the program\'s builds only the one that runs; then ' +
     'every address of the guide answers offline', async () => {
  const host = await serve();
  const context = await session.browser.newContext(desktop);
  const wasm = () => host.served.map(({file}) => file).filter((file) => file.endsWith('.wasm'));
  try {
    // With JavaScript off nothing runs: no WebAssembly fetched.
    const off = await session.browser.newContext({javaScriptEnabled: false});
    await (await off.newPage()).goto(`${host.origin}/`);
    await off.close();
    assert.deepEqual(wasm(), []);
    host.served.length = 0;
    const page = await context.newPage();
    await page.goto(`${host.origin}/`);
    await waitStarted(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitEveryFileCached(page, workerFiles());
    const times = new Map();
    for (const {file} of host.served) times.set(file, (times.get(file) || 0) + 1);
    assert.deepEqual([...times].filter(([, n]) => n > 1), [], 'fetched more than once');
    // Of the program's builds, the one that runs; the explorer's core too,
    // kept for the explorer offline.
    assert.deepEqual(wasm(), ['/index.wasm', '/explorer-core.wasm']);
    const bytes = host.served.reduce((sum, file) => sum + file.bytes, 0);
    console.log(`a first visit: ${host.served.length} files, ${(bytes / 1000).toFixed(1)} kB`);
    host.down = true;
    for (const address of ['/guide', '/guide/', '/guide/index.html', '/guide/fiche.html', '/guide/corrige.html']) {
      await page.goto(`${host.origin}${address}`);
      assert.equal(await page.locator('nav a').first().textContent(), 'Retour à la simulation', address);
      // The guide's links are relative to its folder.
      assert.equal(new URL(page.url()).pathname, address === '/guide' ? '/guide/' : address);
    }
  } finally {
    await context.close();
    host.close();
  }
});
