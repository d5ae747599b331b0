// The program's side of the page (linked into index.js): the calls of
// Module.diffraction that need the WebAssembly runtime's own scope. The page
// declares them (program.js) and every other part of it.
'use strict';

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

  // The fit of the picture on a canvas of `width` x `height` device pixels,
  // by the platforms' one rule: [x, y, width, height, whole scale, linear].
  computeFit(width, height) {
    const at = Module._diffraction_fit(width, height) >> 2;
    return Array.from(HEAP32.subarray(at, at + 6));
  },

  // The whole picture, RGBA, as the program last converted it.
  picture() {
    return new Uint8ClampedArray(HEAPU8.buffer, Module._diffraction_picture(), 640 * 480 * 4);
  },

  // The chain of phasors beside the picture: its state as
  // [column shown, last column summed, whether the user may choose], and
  // its text for screen readers.
  chainState() {
    const at = Module._diffraction_chain_state() >> 2;
    return Array.from(HEAP32.subarray(at, at + 3));
  },
  chainText() {
    return UTF8ToString(Module._diffraction_chain_text());
  },

  // The data file `which` (0: plain CSV, 1: for a spreadsheet) as text.
  dataText(which) {
    return UTF8ToString(Module._diffraction_data(which));
  },
});

Module.onExit = (status) => { Module.diffraction.exitStatus = status; };
