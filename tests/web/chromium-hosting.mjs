// The page on its hosts, in Chromium: offline after one visit, an update
// that never mixes two versions and takes over when it may, the guide's way
// back, and every failure of a host said in French.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {collectErrors, serve, waitEveryFileCached, waitInPage, waitState, waitUntil, webDir,
        workerFiles} from './common.mjs';
import {caseList, desktop, open, session} from './chromium.mjs';
import {words} from '../../platform/web/words-fr.js';

const {cases, test} = caseList();
export {cases};

test('after one visit the page runs with the network off', async () => {
  const {page, context} = await open();
  await waitState(page, 'scanning');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitEveryFileCached(page, workerFiles());
  await context.setOffline(true);
  await page.reload();
  await waitState(page, 'scanning');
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
    await waitState(page, 'scanning');
    const [script, program] = await page.evaluate(() => [window.pageVersion || 1, window.programVersion || 1]);
    assert.equal(script, program, `${name}: page.js of version ${script}, index.js of ${program}`);
    return script;
  };
  try {
    await page.goto(`${host.origin}/index.html`);
    await waitState(page, 'scanning');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload());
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
  assert.equal(await page.locator('#problem > p').textContent(), words.wasmForbidden);
  await context.close();
  // The WebAssembly file missing on the host.
  ({page, context} = await open({}, '/index.html?missing=index.wasm'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.equal(await page.locator('#problem > p').textContent(), words.wasmUnreadable('index.wasm'));
  await context.close();
  // The program's script missing.
  ({page, context} = await open({}, '/index.html?missing=index.js'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.equal(await page.locator('#problem > p').textContent(), words.scriptMissing);
  await context.close();
  // Opened as a file.
  context = await session.browser.newContext();
  page = await context.newPage();
  await page.goto('file://' + path.join(webDir, 'index.html'));
  await page.waitForFunction(() => !document.getElementById('problem').hidden);
  assert.match(await page.locator('#problem').textContent(), /python3 -m http\.server/);
  await context.close();
});
