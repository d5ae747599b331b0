// The explorer's worker: the model and the views, compiled to WebAssembly
// (explorer-core.js, from platform/web/explorer_bridge.cc), away from the
// page's thread, so that a slider dragged over a long computation never
// freezes the page. It keeps the explorer's state, does what the page asks
// (explorer-engine.js says how), and sends back the pictures and the words.
// The same script runs the helpers that sum a fine profile's points for it
// (explorer-pool.js).
import createExplorerCore from './explorer-core.js';
import {Pool, help} from './explorer-pool.js';

// The core's numbers for settings and tables (explorer_bridge.cc).
const settingNumbers = {wavelength: 0, diameter: 1, distance: 2, scale: 3, display: 4, exposure: 5};
const tableNames = ['wavelength', 'diameter', 'distance', 'scale', 'exposure'];
const textNumbers = {readout: 0, chain: 1, fresnel: 2, samples: 3, rings: 4, status: 5};
const viewNumbers = {rings: 0, profile: 1, chain: 2, sources: 3};
const actions = {fit: 0, reset: 1};

let core = null;
let tables = null;
let shown = null;  // the settings the core holds, by name, as steps of the tables
let sourceSteps = null;  // the two sources' sliders' values, by slider
let chosen = '';  // the two sources' choice the core holds, as the page sent it
let pool = null;  // the helpers, when the page gave some
let gathering = 0;  // the wish whose fine profile the helpers sum, 0 for none
let summed = 0;  // ms the helpers (or this worker) took over the last fine profile, together

const text = (at) => core.UTF8ToString(at);

// The runtime's settings for the core the page compiled (a
// WebAssembly.Module), or, when it gave none, for the build it chose
// (`file`, with or without WebAssembly's vectors) loaded here.
const compiledBy = (module, file) => (module ? {
  instantiateWasm(imports, received) {
    WebAssembly.instantiate(module, imports).then((instance) => received(instance, module));
    return {};
  },
} : {locateFile: (name, prefix) => prefix + (name.endsWith('.wasm') ? file : name)});

function readTables() {
  const read = {};
  for (const name of tableNames) {
    const table = settingNumbers[name];
    const size = core._explorer_table_size(table);
    read[name] = {values: [], texts: []};
    for (let i = 0; i < size; ++i) {
      read[name].values.push(core._explorer_table_value(table, i));
      read[name].texts.push(text(core._explorer_table_text(table, i)));
    }
  }
  return read;
}

// The settings the core holds: each as the step of its table nearest its
// value, for the controls (the display as its number), and the values
// themselves in the core's words.
function settingsHeld() {
  const held = {};
  for (const [name, number] of Object.entries(settingNumbers)) {
    held[name] = name === 'display' ? core._explorer_settings(number) : core._explorer_step(number);
  }
  return held;
}

function settingTexts() {
  const said = {};
  for (const name of ['wavelength', 'diameter', 'distance', 'exposure']) {
    said[name] = text(core._explorer_setting_text(settingNumbers[name]));
  }
  return said;
}

function notes() {
  const list = [];
  for (let i = 0, count = core._explorer_note_count(); i < count; ++i) list.push(text(core._explorer_note(i)));
  return list;
}

// Writes `texts` (by setting, or the view) into the core through its rule
// for text, as the address gives them; `more`: after others, whose notes
// stay.
const viewText = 6;
function setTexts(texts, more = false) {
  Object.entries(texts).forEach(([name, value], index) => {
    const bytes = new TextEncoder().encode(value + '\0');
    const at = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, at);
    core._explorer_set_text(name === 'view' ? viewText : settingNumbers[name], at, more || index > 0 ? 1 : 0);
    core._free(at);
  });
}

// The instruments and their targets, and the two sources' sliders'
// steps, as the core words and counts them.
function readSources() {
  const instruments = [];
  for (let i = 0, count = core._explorer_instrument_count(); i < count; ++i) {
    const targets = [];
    for (let t = 0, many = core._explorer_target_count(i); t < many; ++t) {
      targets.push(text(core._explorer_target_name(i, t)));
    }
    instruments.push({name: text(core._explorer_instrument_name(i)), targets});
  }
  const steps = {};
  ['separation', 'ratio'].forEach((name, table) => {
    steps[name] = [];
    for (let i = 0, count = core._explorer_sources_steps(table); i < count; ++i) {
      steps[name].push(core._explorer_sources_value(table, i));
    }
  });
  return {instruments, steps};
}

// The view, and the two sources as the page chose them.
function applySources({view, sources}) {
  core._explorer_view(view);
  if (JSON.stringify(sources) === chosen) return;
  chosen = JSON.stringify(sources);
  core._explorer_sources_choose(sources.instrument, sources.target, sourceSteps.separation[sources.separation],
                                sourceSteps.ratio[sources.ratio]);
}

// What the two sources' view says: the sliders' steps held, the target,
// the separation's and the ratio's words, and the sentence of the whole.
function sourcesSaid() {
  return {separation: core._explorer_sources_step(0), ratio: core._explorer_sources_step(1),
          target: core._explorer_sources_target(), description: text(core._explorer_sources_text(2)),
          texts: {separation: text(core._explorer_sources_text(0)), ratio: text(core._explorer_sources_text(1))}};
}

async function start(query, module, file) {
  core = await createExplorerCore(compiledBy(module, file));
  core._explorer_start();
  tables = readTables();
  const sources = readSources();
  sourceSteps = sources.steps;
  const defaults = settingsHeld();
  const {scale, view, ...setup} = query;
  setTexts(setup);
  // A link's set-up is shown at the scale that fits it, or at its own.
  if (Object.keys(setup).length > 0) core._explorer_act(actions.fit);
  const more = Object.keys(setup).length > 0;
  setTexts({...(scale === undefined ? {} : {scale}), ...(view === undefined ? {} : {view})}, more);
  shown = settingsHeld();
  self.postMessage({type: 'ready', tables, ...sources, scales: tables.scale.texts, settings: shown, defaults,
                    said: settingTexts(), notes: notes(), view: core._explorer_page()});
}

// Brings the core to the request's settings: a reset first, then the
// settings (a worker that was not asked for a while catches up here), then
// « ajuster », which fits the set-up now held; then the cursor.
function apply(request) {
  if (request.reset) {
    core._explorer_act(actions.reset);
    shown = settingsHeld();
  }
  for (const [name, step] of Object.entries(request.settings)) {
    if (step === shown[name]) continue;
    core._explorer_set(settingNumbers[name], name === 'display' ? step : tables[name].values[step]);
  }
  if (request.fit) core._explorer_act(actions.fit);
  applySources(request);
  if (request.cursor) {
    const {view, x, y, width, height} = request.cursor;
    core._explorer_point(viewNumbers[view], x, y, width, height, request.sizes[view]?.[2] ?? 1);
  }
  shown = settingsHeld();
}

// The fine profile of the settings held, its points summed by the helpers
// (or here, in one run, when the page gave none) and gathered into the
// core: false when a newer wish gave it up first.
async function gather(request) {
  summed = 0;
  const points = core._explorer_plan();
  if (points === 0) return true;
  const numbers = [0, 1, 2, 3, 4, 5].map((which) => core._explorer_planned(which));
  let amplitudes = null;
  if (pool) {
    const at = core._explorer_runs(pool.parts);
    const cuts = Array.from(new Int32Array(core.HEAPU8.buffer, at, pool.parts + 1));
    gathering = request.sequence;
    amplitudes = await pool.sum(numbers, points, cuts);
    gathering = 0;
    if (!amplitudes) return false;
    summed = pool.took;
  } else {
    const started = performance.now();
    const at = core._explorer_sum(...numbers, 0, points);
    amplitudes = new Float64Array(core.HEAPU8.buffer, at, points).slice();
    summed = performance.now() - started;
  }
  const into = core._explorer_amplitudes();
  new Float64Array(core.HEAPU8.buffer, into, points).set(amplitudes);
  core._explorer_finish();
  return true;
}

// The views at the request's sizes, as a frame: fine, or coarse at half
// the pixels (the page enlarges them). Each picture is made a bitmap here,
// so that the page's thread only hands it to its canvas.
async function render(request, coarse) {
  const started = performance.now();
  if (!coarse && !(await gather(request))) {
    self.postMessage({type: 'given-up', sequence: request.sequence});
    return;
  }
  const pictures = {};
  for (const [name, size] of Object.entries(request.sizes)) {
    const [width, height, scale] = coarse ? size.map((pixels) => Math.ceil(pixels / 2)) : size;
    const at = core._explorer_render(viewNumbers[name], width, height, coarse ? 1 : 0, scale);
    pictures[name] = new ImageData(new Uint8ClampedArray(core.HEAPU8.subarray(at, at + width * height * 4)),
                                   width, height);
  }
  const texts = {};
  for (const [name, number] of Object.entries(textNumbers)) texts[name] = text(core._explorer_text(number));
  // The set-up's values as the core holds them, which the address keeps.
  const held = {};
  for (const name of ['wavelength', 'diameter', 'distance']) held[name] = core._explorer_settings(settingNumbers[name]);
  // And the view and the scale, which the address keeps too.
  const address = {...held, scale: core._explorer_settings(settingNumbers.scale), view: request.view};
  const said = settingTexts();
  const bitmaps = {};
  for (const [name, image] of Object.entries(pictures)) bitmaps[name] = await createImageBitmap(image);
  const sources = request.view === 2 ? sourcesSaid() : null;
  const took = performance.now() - started;
  self.postMessage({type: 'frame', sequence: request.sequence, action: request.action, coarse, took,
                    summed: coarse ? 0 : summed,
                    settings: shown, said, held, address, pictures: bitmaps, texts, sources},
                   Object.values(bitmaps));
}

function handle(message) {
  switch (message.type) {
    case 'start':
      return start(message.query, message.module, message.coreFile);
    case 'render':
      apply(message);
      return render(message, message.coarse);
    case 'data':
      self.postMessage({type: 'data', plain: text(core._explorer_data(0)), spreadsheet: text(core._explorer_data(1))});
      return;
    // The page's helpers, for the fine profiles.
    case 'helpers':
      pool = new Pool(message.ports);
      return;
    // A newer wish: the profile of an older one is not worth finishing.
    case 'newer':
      if (gathering !== 0 && gathering < message.sequence) pool.giveUp();
      return;
    // This worker is a helper: it sums what the port asks.
    case 'help':
      return createExplorerCore(compiledBy(message.module, message.coreFile)).then((helper) => {
        helper._explorer_start();
        help(helper, message.port);
      });
  }
}

self.addEventListener('message', async (event) => {
  try {
    await handle(event.data);
  } catch (error) {
    self.postMessage({type: 'failed', what: String(error?.message || error)});
  }
});
