// The program's side of the page (linked into index.js): the calls of
// Module.diffraction that need the WebAssembly runtime's own scope. The page
// declares them (program.js) and every other part of it.
'use strict';

// The number of the program's view `name`.
const viewNumbers = new Map();
function viewNumber(name) {
  if (viewNumbers.size === 0) {
    for (let i = 0, at; (at = Module._diffraction_view_name(i)) !== 0; ++i) {
      viewNumbers.set(UTF8ToString(at), i);
    }
  }
  const number = viewNumbers.get(name);
  if (number === undefined) throw new Error('The program has no view named ' + name);
  return number;
}

Object.assign(Module.diffraction, {
  // Resumes the program from the browser's event loop. The end of the run
  // unwinds the program with an ExitStatus, which ends it and is no error.
  resume(wakeUp) {
    try {
      wakeUp();
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  },

  // The fit of an image of `imageWidth` x `imageHeight` pixels (the picture,
  // or a view) on a canvas of `width` x `height` device pixels, by the
  // platforms' one rule: [x, y, width, height, whole scale, linear].
  computeFit(width, height, imageWidth = 640, imageHeight = 480) {
    const at = Module._diffraction_fit(width, height, imageWidth, imageHeight) >> 2;
    return Array.from(HEAP32.subarray(at, at + 6));
  },

  // The whole picture, RGBA, as the program last converted it.
  picture() {
    return new Uint8ClampedArray(HEAPU8.buffer, Module._diffraction_picture(), 640 * 480 * 4);
  },

  // The program's views, by name (the names of its table of views, each
  // numbered by its place there, read once): shows one beside the picture
  // or not, chooses a value in it (the chain's column, after the scan), and
  // reads its state as {value, last, open, width, height} (the value shown,
  // the largest allowed, whether the user may choose, its size) and its
  // text for screen readers.
  setViewShown(name, on) {
    Module._diffraction_view_show(viewNumber(name), on ? 1 : 0);
  },
  chooseInView(name, value) {
    Module._diffraction_view_choose(viewNumber(name), value);
  },
  viewState(name) {
    const at = Module._diffraction_view_state(viewNumber(name)) >> 2;
    const [value, last, open, width, height] = HEAP32.subarray(at, at + 5);
    return {value, last, open: open !== 0, width, height};
  },
  viewText(name) {
    return UTF8ToString(Module._diffraction_view_text(viewNumber(name)));
  },

  // The data file `which` (0: plain CSV, 1: for a spreadsheet) as text.
  dataText(which) {
    return UTF8ToString(Module._diffraction_data(which));
  },

  // The pattern's sound and words (sound_bridge.cc): soundJson('pattern')
  // or soundJson('live', column, seconds), parsed; null when there is none.
  soundJson(call, ...args) {
    const text = UTF8ToString(Module['_diffraction_sound_' + call](...args));
    return text ? JSON.parse(text) : null;
  },
});

Module.onExit = (status) => { Module.diffraction.exitStatus = status; };
