// The explorer's page in Chromium: the address's values brought into range
// by the core with a note, the sliders by keyboard with what they say, the
// model's work off the page's thread while a slider is dragged, the data
// files the data tool's, the page's accessibility and its layout from a
// phone to a projector. The core's rules themselves are tested in C++.
import assert from 'node:assert/strict';
import {axeViolations, caseList, desktop, open, session} from './chromium.mjs';
import {collectErrors, download, serve, waitEveryFileCached, workerFiles} from './common.mjs';
import {drag, navigatorSays, settled, toolFile} from './explorer-helpers.mjs';
import {words} from '../../platform/web/words-fr.js';

const {cases, test} = caseList();
export {cases};

const openExplorer = (query = '', options) => open(options, `/explorer.html${query}`);

// What the address gives, and what the page must show: the values kept
// (nm, mm, m), the scale (the half-width in mm) and the view, and the
// quantities that have a note (3 the scale, 4 the view). The ranges are
// 380–780 nm, 0,05–5 mm, 0,1–100 m and ± 0,01 to ± 10 000 mm; the default
// is 550 nm, 1 mm, 100 m, ± 300 mm, the explorer's own view; a set-up
// without a scale is shown at the one that fits it.
const addresses = [
  {query: '?longueur-onde=633&diametre=0,5&distance=10', kept: [633, 0.5, 10, 100, 'explorateur'], noted: []},
  {query: '?longueur-onde=NaN&diametre=trou&distance=', kept: [550, 1, 100, 300, 'explorateur'], noted: [0, 1, 2]},
  {query: '?longueur-onde=1e999&diametre=-1e999&distance=0', kept: [780, 0.05, 0.1, 10, 'explorateur'],
   noted: [0, 1, 2]},
  {query: '?longueur-onde=Infinity&diametre=-inf&distance=1e9', kept: [550, 1, 100, 300, 'explorateur'],
   noted: [0, 1, 2]},
  {query: '?longueur-onde=200&diametre=50&distance=-3', kept: [380, 5, 0.1, 5, 'explorateur'], noted: [0, 1, 2]},
  {query: '?diametre=0.07', kept: [550, 0.07, 100, 5000, 'explorateur'], noted: []},
  {query: '?longueur-onde=633&echelle=20&vue=fente', kept: [633, 1, 100, 20, 'fente'], noted: []},
  {query: '?echelle=180&vue=sources', kept: [550, 1, 100, 200, 'sources'], noted: []},
  {query: '?echelle=1e6&vue=lune', kept: [550, 1, 100, 10000, 'explorateur'], noted: [3, 4]},
  {query: '?echelle=-2&vue=', kept: [550, 1, 100, 0.01, 'explorateur'], noted: [3, 4]},
  {query: '?diametre=0,5&echelle=large', kept: [550, 0.5, 100, 1000, 'explorateur'], noted: [3]},
];
const quantities = ['Longueur d\u2019onde|Longueur d\'onde', 'Diamètre', 'Distance', 'Échelle', 'Vue'];
const addressNames = ['longueur-onde', 'diametre', 'distance', 'echelle', 'vue'];

test('the address\'s values are brought into range by the core, with a French note, never an error', async () => {
  for (const {query, kept, noted} of addresses) {
    const {page, errors, context} = await openExplorer(query);
    const seen = await settled(page);
    assert.equal(seen.state, 'ready', `${query}: the page failed`);
    const [wavelength, diameter, distance, scale, view] = kept;
    assert.deepEqual(seen.held, {wavelength, diameter, distance}, query);
    assert.equal(await page.evaluate(() => window.explorer.address.scale), String(scale), query);
    assert.equal(await page.locator(`input[name="vue"][value="${view}"]`).isChecked(), true, query);
    assert.equal(seen.notes.length, noted.length, `${query}: ${seen.note}`);
    assert.equal(seen.noteShown, noted.length > 0, query);
    noted.forEach((quantity, i) => {
      assert.match(seen.notes[i], new RegExp(`^(${quantities[quantity]})[\u00a0\u202f]:`), seen.notes[i]);
    });
    // French typography, and the pictures drawn all the same.
    assert.doesNotMatch(seen.note, / [:;!?»]|« /, seen.note);
    assert.notEqual(view === 'sources' ? seen.sources : seen.rings, seen.chain);
    // The address says the set-up, the scale and the view kept, soon.
    await page.waitForFunction(([values, names]) => {
      const address = new URLSearchParams(location.search);
      return names.every((name, i) => address.get(name) === String(values[i]));
    }, [kept, addressNames], {timeout: 5000});
    assert.deepEqual(errors, [], query);
    await context.close();
  }
});

// Each slider one step by the keyboard from the program's set-up: the
// step the core's table gives next, said as the table says it, and the
// pictures that change with it.
const sliderSteps = [
  {slider: 'wavelength', key: 'ArrowRight', said: /^555\u00a0nm, vert$/, changes: ['rings', 'profile']},
  {slider: 'diameter', key: 'ArrowLeft', said: /^0,8\u00a0mm$/, changes: ['rings', 'profile']},
  {slider: 'distance', key: 'ArrowLeft', said: /^80\u00a0m$/, changes: ['rings', 'profile']},
  {slider: 'exposure', key: 'ArrowRight', said: /^×\s2$/, changes: ['rings']},
];

test('a slider moved by the keyboard changes the pictures and what it says', async () => {
  const {page, errors, context} = await openExplorer();
  const before = await settled(page);
  assert.equal(before.said.wavelength, '550\u00a0nm, vert');
  const tables = await page.evaluate(() => window.explorer.tables);
  for (const {slider, key, said, changes} of sliderSteps) {
    await page.focus(`#${slider}`);
    await page.keyboard.press(key);
    const after = await settled(page);
    const from = tables[slider].values.indexOf(before.values[slider]);
    const step = from + (key === 'ArrowRight' ? 1 : -1);
    assert.equal(after.values[slider], tables[slider].values[step], slider);
    assert.equal(after.said[slider], tables[slider].texts[step], slider);
    assert.match(after.said[slider], said);
    for (const picture of changes) assert.notEqual(after[picture], before[picture], `${slider}: the ${picture}`);
    // « Réinitialiser » brings the program's set-up and its pictures back.
    await page.click('#reset');
    const reset = await settled(page);
    assert.deepEqual(reset.held, {wavelength: 550, diameter: 1, distance: 100}, slider);
    assert.equal(reset.said[slider], before.said[slider]);
    assert.equal(reset.rings, before.rings, slider);
  }
  // The display changes the rings alone; another scale both pictures, and
  // « Ajuster » brings back the scale that fits.
  await page.check('input[value="logarithmique"]');
  const logarithmic = await settled(page);
  assert.notEqual(logarithmic.rings, before.rings);
  assert.equal(logarithmic.profile, before.profile);
  const scale = await page.evaluate(() => Number(document.getElementById('scale').value));
  await page.selectOption('#scale', String(scale - 1));
  const smaller = await settled(page);
  assert.notEqual(smaller.profile, logarithmic.profile);
  assert.notEqual(smaller.rings, logarithmic.rings);
  await page.click('#fit-scale');
  assert.equal((await settled(page)).profile, before.profile);
  // A preset, as the issue's example says it.
  await page.click('button[data-wavelength="633"]');
  assert.equal((await settled(page)).said.wavelength, '633\u00a0nm, rouge');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the read-out follows the pointer, a finger and the keyboard\'s cursor', async () => {
  const {page, errors, context} = await openExplorer('', {viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                                          hasTouch: true, isMobile: true});
  const centre = await settled(page);
  const box = await page.locator('#rings').boundingBox();
  await page.touchscreen.tap(box.x + box.width * 0.8, box.y + box.height / 2);
  const tapped = await settled(page);
  assert.notEqual(tapped.readout, centre.readout);
  assert.notEqual(tapped.chain, centre.chain, 'the chain is not the pointed point\'s');
  assert.match(tapped.readout, /mm.*mrad/);
  await page.focus('#profile');
  await page.keyboard.press('Home');
  const home = await settled(page);
  await page.keyboard.press('ArrowRight');
  const moved = await settled(page);
  assert.notEqual(moved.readout, home.readout);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the model runs in the worker: a slider dragged over slow set-ups never blocks the page', async () => {
  // The near field at a Fresnel number of 3, with many samples: its fine
  // profile takes the worker long.
  const {page, errors, context} = await openExplorer('?longueur-onde=550&diametre=1&distance=0,15');
  await settled(page);
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
        .observe({type: 'longtask'});
    window.explorer.sumTimes.length = 0;
  });
  // From the thumb up, through longer waves: near fields all along.
  const thumb = await page.evaluate(() => {
    const input = document.getElementById('wavelength');
    return Number(input.value) / Number(input.max);
  });
  await drag(page, '#wavelength', {from: thumb, to: thumb + 0.2, moves: 20, pause: 30});
  await settled(page);
  const [longTasks, sumTimes] = await page.evaluate(() => [window.longTasks, window.explorer.sumTimes]);
  const slowest = Math.max(...sumTimes);
  // The drag was over sums that, on the page's thread, would have blocked
  // it as long as the helpers took over them together; the page's longest
  // task is far shorter (the speed itself is the benchmark's:
  // explorer-bench.mjs).
  assert.ok(slowest > 300, `the sums of the slowest fine frame took ${slowest} ms: no test of blocking`);
  const longest = Math.max(0, ...longTasks);
  assert.ok(longest < slowest / 3, `a task of ${longest} ms on the page's thread, the sums ${slowest} ms`);
  assert.deepEqual(errors, []);
  await context.close();
});

// The near field at a Fresnel number of 2,5 through a 2 mm hole, 16 million
// phasors a fine profile, with the browser's cores said to be 1, 4 and 16
// (2, 4 and 8 helpers, the points cut otherwise each time), and its memory
// 4 GB and 1 GB (at most one helper a GB, none below 2 GB: the fine
// pictures' worker sums alone): the helpers started, and a step of the
// distance, after a move of the cursor, shows a coarse picture first, then
// the fine one without another input, and the fine pictures are the same
// pixels however many helpers summed them, and in a browser without
// WebAssembly's vectors (the core's scalar build), handed to the workers
// compiled or, where the page cannot compile it, loaded by each.
const runs = [{count: 1, helpers: 2}, {count: 4, helpers: 4}, {count: 16, helpers: 8},
              {count: 4, vectors: false, helpers: 4}, {count: 4, vectors: false, compiles: false, helpers: 4},
              {count: 16, memory: 4, helpers: 4}, {count: 16, memory: 1, helpers: 0}];
// A page that cannot compile WebAssembly, its workers still can.
const noCompiling = 'WebAssembly.compile = WebAssembly.compileStreaming = () => Promise.reject(new Error(\'no\'));';
const wasmFetched = () => performance.getEntriesByType('resource').map(({name}) => new URL(name).pathname)
    .filter((file) => file.endsWith('.wasm'));

test('in the near field the fine picture follows the coarse one unasked, the same for any helpers ' +
     'and without vectors', async () => {
  const pictures = [];
  for (const {count, memory, vectors = true, compiles = true, helpers} of runs) {
    const {page, errors, context} = await open(desktop, '/explorer.html?longueur-onde=500&diametre=2&distance=0,8',
        navigatorSays('hardwareConcurrency', count) +
        (memory === undefined ? '' : navigatorSays('deviceMemory', memory)) +
        (vectors ? '' : 'WebAssembly.validate = () => false;') + (compiles ? '' : noCompiling));
    const label = `${count} cores${memory === undefined ? '' : `, ${memory} GB`}${vectors ? '' : ', no vectors'}` +
        (compiles ? '' : ', not compiled by the page');
    const before = await settled(page);
    // The fine pictures' worker, the previews' and the helpers.
    assert.equal(page.workers().length, 2 + helpers, `${label}: the workers started`);
    // The cursor moved first: its picture, of the profile already made, is
    // quick, but the next set-up is not.
    await page.focus('#profile');
    await page.keyboard.press('ArrowRight');
    await settled(page);
    const [coarse, fine] = await page.evaluate(() => [window.explorer.coarseFrames,
                                                     window.explorer.fineLatencies.length]);
    await page.focus('#distance');
    await page.keyboard.press('ArrowLeft');
    const after = await settled(page);
    assert.ok(after.held.distance < before.held.distance, `${label}: ${after.said.distance}`);
    const seen = await page.evaluate(() => ({coarse: window.explorer.coarseFrames,
                                             fine: window.explorer.fineLatencies.length}));
    assert.ok(seen.coarse > coarse, `${label}: no coarse picture before the fine one`);
    assert.equal(seen.fine, fine + 1, `${label}: the fine picture did not follow the step`);
    assert.notEqual(after.profile, before.profile);
    // The one build this browser runs: fetched by the page for every
    // worker, or, where it could not compile it, by each worker.
    const build = vectors ? '/explorer-core.wasm' : '/explorer-core-scalar.wasm';
    const fetched = await page.evaluate(wasmFetched);
    const byWorkers = await Promise.all(page.workers().map((worker) => worker.evaluate(wasmFetched)));
    if (compiles) assert.deepEqual(fetched, [build], label);
    else assert.ok(fetched.every((file) => file === build), `${label}: the page fetched ${fetched}`);
    assert.deepEqual(byWorkers, byWorkers.map(() => (compiles ? [] : [build])), `${label}: the workers fetched`);
    pictures.push({label, rings: after.rings, profile: after.profile, chain: after.chain});
    assert.deepEqual(errors, []);
    await context.close();
  }
  for (const {label, ...digests} of pictures.slice(1)) {
    const {label: first, ...expected} = pictures[0];
    assert.deepEqual(digests, expected, `${label}: the pixels differ from ${first}'s`);
  }
});

test('a drag across every diameter ends on the fine pictures of the last, the sums never stopped', async () => {
  const {page, errors, context} = await openExplorer();
  await settled(page);
  await drag(page, '#diameter');
  const seen = await settled(page);
  assert.equal(seen.state, 'ready');
  assert.equal(seen.held.diameter, 5);
  assert.equal(seen.said.diameter, '5\u00a0mm');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the data files are the data tool\'s for the set-up shown', async () => {
  const setup = {wavelength: 633, diameter: 0.5, distance: 10};
  const {page, errors, context} = await openExplorer('?longueur-onde=633&diametre=0.5&distance=10');
  await settled(page);
  for (const [link, spreadsheet] of [['#data-plain', false], ['#data-spreadsheet', true]]) {
    const {bytes} = await download(page, link);
    assert.ok(bytes.equals(toolFile(setup, spreadsheet)), `${link} differs from the tool's file`);
  }
  // Another set-up, other files.
  await page.focus('#distance');
  await page.keyboard.press('ArrowLeft');
  const moved = await settled(page);
  const {bytes} = await download(page, '#data-plain');
  assert.ok(bytes.equals(toolFile({...setup, distance: moved.held.distance})));
  assert.deepEqual(errors, []);
  await context.close();
});

// The explorer's other views chosen by the keyboard, as the desktop's V
// steps through them: the slit beside the disc in the amplitude's place,
// then two sources, at Rayleigh's separation first, said by the core in
// the paragraph and through the sliders' one sentence a step.
test('the slit beside the disc and two sources are chosen by the keyboard and said by the core', async () => {
  const {page, errors, context} = await openExplorer();
  const before = await settled(page);
  const seen = () => page.evaluate(() => ({
    caption: document.getElementById('profile-caption').textContent,
    text: document.getElementById('sources-text').textContent,
    said: ['separation', 'ratio'].map((id) => document.getElementById(id).getAttribute('aria-valuetext')),
    shown: ['rings', 'profile', 'sources'].filter((id) => document.getElementById(id).getClientRects().length > 0),
    live: document.getElementById('sources-text').closest('[aria-live]') !== null,
  }));
  await page.focus('input[name="vue"][value="explorateur"]');
  await page.keyboard.press('ArrowDown');
  const slit = await settled(page);
  const slitView = await seen();
  assert.equal(slitView.caption, 'La fente et le disque, puis l\u2019intensité le long de l\u2019écran');
  assert.deepEqual(slitView.shown, ['rings', 'profile']);
  assert.notEqual(slit.profile, before.profile, 'the slit\'s profile in the amplitude\'s place');
  assert.equal(slit.rings, before.rings);
  await page.keyboard.press('ArrowDown');
  const sources = await settled(page);
  const rayleigh = await seen();
  assert.deepEqual(rayleigh.shown, ['sources']);
  assert.match(rayleigh.text, /au creux 73,6\u00a0% des maxima/);
  assert.match(rayleigh.text, /; tout juste séparées \(critère de Rayleigh\)\.$/);
  assert.deepEqual(rayleigh.said, [rayleigh.text, rayleigh.text]);
  assert.equal(rayleigh.live, false, 'a live region would speak every step twice');
  // Closer than Rayleigh's separation: one source by its criterion, and
  // another picture.
  await page.focus('#separation');
  await page.keyboard.press('PageDown');
  const closer = await settled(page);
  const merged = await seen();
  assert.match(merged.text, /confondues \(critère de Rayleigh\)/);
  assert.doesNotMatch(merged.text, /73,6/);
  assert.deepEqual(merged.said, [merged.text, merged.text]);
  assert.notEqual(closer.sources, sources.sources);
  assert.deepEqual(await axeViolations(page), []);
  // Back to the explorer: its pictures as they were.
  await page.check('input[name="vue"][value="explorateur"]');
  const back = await settled(page);
  assert.equal(back.profile, before.profile);
  assert.equal((await seen()).caption, 'Amplitude et intensité le long de l\u2019écran');
  assert.deepEqual(errors, []);
  await context.close();
});

// On a host of its own, taken down after the visit: whatever the reload
// fetches must come from the service worker's cache.
test('after one visit the explorer runs with its host unreachable, its workers and core included', async () => {
  const host = await serve();
  const context = await session.browser.newContext(desktop);
  try {
    const page = await context.newPage();
    const errors = collectErrors(page);
    await page.goto(`${host.origin}/explorer.html?longueur-onde=633`);
    await settled(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitEveryFileCached(page, workerFiles());
    // The core compiled once for all the workers: one copy fetched (the
    // service worker keeps it from the page's fetch).
    assert.equal(host.served.filter(({file}) => file === '/explorer-core.wasm').length, 1);
    host.down = true;
    await page.reload();
    const seen = await settled(page);
    assert.equal(seen.state, 'ready');
    assert.equal(seen.held.wavelength, 633);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    host.close();
  }
});

// A slow network: the core's files take seconds, the figures stay black.
test('until its core has come the explorer says it is getting ready', async () => {
  const {query, release} = session.host.hold('explorer-core.wasm');
  const {page, errors, context} = await openExplorer(`?${query}`, desktop);
  const readout = page.locator('#readout');
  assert.equal(await readout.textContent(), 'Préparation du calcul\u2026');
  assert.equal(await readout.isVisible(), true);
  release();
  assert.match((await settled(page)).readout, /: intensité 1, amplitude 1$/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the explorer says in French when WebAssembly is forbidden, and shows no error page', async () => {
  const {page, context} = await openExplorer('?policy=strict');
  await page.waitForFunction(() => window.explorer?.state === 'failed', undefined, {timeout: 30000});
  assert.equal(await page.locator('#problem').evaluate((problem) => problem.firstChild.textContent),
               words.wasmForbidden);
  assert.equal(await page.locator('#problem').isVisible(), true);
  assert.equal(await page.locator('#readout').textContent(), '', 'still getting ready');
  await context.close();
});
