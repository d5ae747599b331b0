// The program's view of the page, Module.diffraction: the run's state, the
// calls its platform makes (web_platform.cc), and the calls into the
// program's runtime that bridge.js fills in. Then what the Emscripten
// runtime reads when it starts (Module), and the program's start.
import {ChainView} from './chain-view.js';
import {offerData} from './downloads.js';
import {sendPendingPresses} from './keys.js';
import {say, showProblem} from './problem.js';
import {endRun} from './run-end.js';
import {Screen} from './screen.js';
import {SlitView} from './slit-view.js';
import {hasWasmVectors} from './wasm-vectors.js';
import {words} from './words.js';

export const program = {
  // 'starting', 'scanning', 'waiting' (the final wait), 'ended', or 'failed'
  // when the program could not start.
  state: 'starting',
  stateTimes: {},  // performance.now() at which each state began
  polls: 0,  // the scan's polls so far, counted by the program
  exitStatus: null,
  keyWaiter: null,  // the final wait's wake-up, while the program waits for a key
  // The program with WebAssembly's 128-bit vectors where the browser has
  // them, else the build without.
  wasmFile: hasWasmVectors ? 'index.wasm' : 'index-scalar.wasm',

  // In the runtime's scope, set by bridge.js when the program loads:
  resume: null,  // resume(wakeUp) resumes the program from the event loop
  computeFit: null,  // computeFit(width, height, imageWidth, imageHeight): the program's fit
  picture: null,  // picture(): the whole picture, RGBA
  setViewShown: null,  // setViewShown(name, on): shows a view beside the picture or not
  chooseInView: null,  // chooseInView(name, value): the user's choice in a view
  viewState: null,  // viewState(name): {value, last, open, width, height}
  viewText: null,  // viewText(name): a view's text for screen readers
  dataText: null,  // dataText(which): a data file, 0 plain CSV, 1 for a spreadsheet

  screen: null,
  // The page's side of each of the program's views, by the view's name:
  // show(bytes, width, height) when the program drew it, start() when the
  // program starts.
  views: {},
  get chain() { return this.views.chain; },
  get fit() { return this.screen.fit; },
  get frameTimes() { return this.screen.frameTimes; },
  get chainTimes() { return this.chain.times; },

  running() { return this.state === 'scanning' || this.state === 'waiting'; },

  // `message`, when given, is what the live region says; otherwise the
  // state's own words.
  setState(state, message) {
    this.state = state;
    this.stateTimes[state] = performance.now();
    // At the message, touch users are told too.
    if (state === 'waiting' && message) message += ' ' + words.touchToo;
    if (!message && state === 'scanning') message = words.scanning;
    if (!message && state === 'ended') message = words.ended(document.getElementById('restart').textContent);
    if (message) say(message);
  },

  // Wakes the final wait when the program says a press ended it.
  wake(ended) {
    const waiter = this.keyWaiter;
    if (ended && waiter) {
      this.keyWaiter = null;
      this.resume(waiter);
    }
  },

  // The platform's calls.
  openScreen() {
    if (!this.screen.open()) return false;
    this.setState('scanning');
    offerData();
    for (const view of Object.values(this.views)) view.start();
    sendPendingPresses();
    return true;
  },
  showRows(bytes, first, last) { this.screen.showRows(bytes, first, last); },
  // The view `name` changed: `bytes` is its picture, `width` x `height` RGBA.
  showView(name, bytes, width, height) { this.views[name].show(bytes, width, height); },
  end(status, keepPicture, report) { endRun(this, status, keepPicture, report); },
};
program.screen = new Screen({
  fitOf: (...size) => program.computeFit(...size),
  picture: () => program.picture(),
  ended: () => program.state === 'ended',
});
program.views.chain = new ChainView(program);
program.views.slit = new SlitView(program);

// The program could not start: said, and the controls that would do
// nothing withdrawn.
function fail(message, detail) {
  showProblem(message, detail);
  program.state = 'failed';
  document.getElementById('full-screen').hidden = true;
  program.chain.withdraw();
  // The sound's panel, if made, has no pattern to play.
  const sound = document.getElementById('sound-panel');
  if (sound) sound.hidden = true;
}

// The build that will run, asked for as soon as it is known, before its
// script asks for it.
function preloadProgram() {
  const link = Object.assign(document.createElement('link'), {
    rel: 'preload', href: program.wasmFile, as: 'fetch', type: 'application/wasm', crossOrigin: 'anonymous',
  });
  document.head.append(link);
}

// Hands the runtime its settings and loads the program's script, whose tag
// the build writes into the template #program (run as it is, it would start
// before this page's modules). Without WebAssembly (turned off, or a browser
// too old) nothing is loaded: the page says so.
export function startProgram() {
  if (typeof WebAssembly !== 'object') {
    fail(words.noWebAssembly);
    return;
  }
  preloadProgram();
  window.Module = {
    diffraction: program,
    locateFile: (file, prefix) => prefix + (file === 'index.wasm' ? program.wasmFile : file),
    onAbort(what) {
      // The host's Content-Security-Policy forbids WebAssembly: say so, not
      // that the file is wrong.
      if (/Content Security Policy|unsafe-eval/i.test(String(what || ''))) {
        fail(words.wasmForbidden, String(what));
      } else {
        fail(words.wasmUnreadable(program.wasmFile), String(what || ''));
      }
    },
  };
  const written = document.getElementById('program').content.querySelector('script');
  const script = document.createElement('script');
  script.src = written.getAttribute('src');
  script.async = true;
  script.addEventListener('error', () => fail(words.scriptMissing));
  document.body.append(script);
}
