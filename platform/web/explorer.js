// The explorer's page: the controls, the address and the pictures around
// the worker that runs the model (explorer-engine.js). Every rule, the
// ranges and steps, the notes on values out of range, the pictures and the
// read-out, is the core's; the page shows them and says what the user did.
import {readAddress, writeAddress} from './explorer-address.js';
import {Controls} from './explorer-controls.js';
import {forgetFiles, offerFiles, wantFile} from './explorer-data.js';
import {Engine} from './explorer-engine.js';
import {Sources, views} from './explorer-sources.js';
import {Cursor, canvasSizes, keepFocusClear, paint} from './explorer-views.js';
import {registerServiceWorker} from './offline.js';
import {words} from './words.js';

const element = (id) => document.getElementById(id);

// What the tests and the benchmark read: the latencies from an input to
// its first picture and to its fine one, the frames painted, the state
// shown.
const explorer = {
  state: 'starting', frames: 0, coarseFrames: 0, settings: null, held: null, texts: null, notes: [],
  workerTimes: [],  // ms each fine frame painted took its worker
  coarseTimes: [],  // and each coarse one
  paintTimes: [],  // ms each frame took the page's thread to paint
  // The latest wish, and whether one is still on its way.
  get asked() { return engine.sequence; },
  get pending() { return engine.pending; },
};
window.explorer = explorer;

let controls = null;
let sources = null;
let sizes = null;

// The worker could not start the core, or the core stopped: said over the
// figures. A host's policy that forbids WebAssembly is said as such.
// What the browser or the core said is shown below, for whoever reports it.
function fail(what) {
  const problem = element('problem');
  const message = /Content Security Policy|unsafe-eval/i.test(what) ? words.wasmForbidden : words.explorerFailed;
  const detail = document.createElement('pre');
  detail.textContent = what;
  problem.replaceChildren(message, detail);
  problem.hidden = false;
  element('status').textContent = message;
  element('readout').textContent = '';
  explorer.state = 'failed';
  explorer.failure = what;
}

const engine = new Engine({ready, frame, data: offerFiles, failed: fail});
explorer.latencies = engine.latencies;
explorer.fineLatencies = engine.fineLatencies;
explorer.sumTimes = engine.sumTimes;
const cursor = new Cursor(() => ask('cursor'));

// Asks the worker for the settings shown by the controls, with `what`, the
// user's action: a setting's name, 'reset', 'fit' or 'cursor'.
function ask(what, settings = controls?.settings) {
  if (!controls) return;
  engine.ask({settings, action: what, sizes, cursor: cursor.at, ...sources?.request});
}

function ready(description) {
  controls = new Controls(description, (settings, what) => {
    // « Réinitialiser » puts the cursor back on the axis too.
    if (what === 'reset') cursor.at = null;
    ask(what, settings);
  });
  controls.show(description.settings, description.said);
  controls.listen();
  // Another view shows other figures: their sizes with it.
  sources = new Sources(description, (what) => {
    if (what === 'view') sizes = canvasSizes();
    ask(what);
  });
  sources.listen();
  sources.choose(description.view);
  cursor.listen();
  keepFocusClear();
  showNotes(description.notes);
  explorer.state = 'ready';
  explorer.tables = description.tables;
  sizes = canvasSizes();
  ask('start');
}

// The notes of values the core brought into range, shown until the next
// change.
function showNotes(notes) {
  const note = element('note');
  note.hidden = notes.length === 0;
  note.textContent = notes.join(' ');
  explorer.notes = notes;
}

// The newest frame not yet painted: frames that come faster than the
// screen shows them are dropped but the last, so that an animation frame
// paints one picture at most.
let waiting = null;

function frame(arrived) {
  const scheduled = waiting !== null;
  if (scheduled) for (const bitmap of Object.values(waiting.pictures)) bitmap.close();
  waiting = arrived;
  if (scheduled) return;
  requestAnimationFrame(() => {
    const message = waiting;
    waiting = null;
    const started = performance.now();
    paint(message);
    engine.painted(message.sequence, message.coarse);
    explorer.frames += 1;
    if (message.coarse) explorer.coarseFrames += 1;
    explorer.settings = message.settings;
    explorer.held = message.held;
    (message.coarse ? explorer.coarseTimes : explorer.workerTimes).push(message.took);
    explorer.paintTimes.push(performance.now() - started);
    explorer.texts = message.texts;
    explorer.lastFrame = {sequence: message.sequence, coarse: message.coarse};
    // The core may have moved a setting (« ajuster », « Réinitialiser »).
    if (message.sequence === engine.sequence) {
      controls.show(message.settings, message.said);
      sources.show(message.sources);
    }
    for (const [id, text] of [['readout', message.texts.readout], ['chain-text', message.texts.chain],
                              ['fresnel', message.texts.fresnel], ['samples', message.texts.samples],
                              ['status', message.texts.status]]) {
      // Only what changed: the page is not laid out again for nothing.
      if (element(id).textContent !== text) element(id).textContent = text;
    }
    element('rings').setAttribute('aria-label', message.texts.rings);
    if (message.action !== 'start' && message.action !== 'cursor' && message.action !== 'resize') {
      showNotes([]);
      forgetFiles();
    }
    const address = {};
    for (const [name, value] of Object.entries(message.address)) {
      address[name] = name === 'view' ? views[value] : String(value);
    }
    explorer.address = address;
    element('share').href = 'explorer.html' + writeAddress(address);
  });
}

// New sizes once the layout settles after a change of window or zoom.
const observer = new ResizeObserver(() => {
  const now = canvasSizes();
  if (JSON.stringify(now) === JSON.stringify(sizes)) return;
  sizes = now;
  ask('resize');
});
for (const name of ['rings', 'profile', 'chain', 'sources']) observer.observe(element(name));

for (const id of ['data-spreadsheet', 'data-plain']) {
  element(id).addEventListener('click', (event) => {
    if (event.target.dataset.ready) return;  // the download itself
    event.preventDefault();
    wantFile(id);
    engine.askData();
  });
}

engine.start(readAddress());
registerServiceWorker();
