// The program's side of the page (linked into index.js): what needs the
// WebAssembly runtime's own scope. The rest of the page is page.js.
'use strict';

// Resumes the program from the browser's event loop. The end of the run
// unwinds the program with an ExitStatus, which ends it and is no error.
Module.diffraction.resume = function(wakeUp) {
  try {
    wakeUp();
  } catch (e) {
    if (!(e instanceof ExitStatus)) throw e;
  }
};

// The fit of the picture on a canvas of `width` x `height` device pixels,
// by the platforms' one rule: [x, y, width, height, whole scale, linear].
Module.diffraction.computeFit = function(width, height) {
  const at = Module._diffraction_fit(width, height) >> 2;
  return Array.from(HEAP32.subarray(at, at + 6));
};

Module.onExit = (status) => { Module.diffraction.exitStatus = status; };

// The whole picture, RGBA, as the program last converted it.
Module.diffraction.picture = function() {
  return new Uint8ClampedArray(HEAPU8.buffer, Module._diffraction_picture(), 640 * 480 * 4);
};

// The chain of phasors beside the picture: its state as
// [column shown, last column summed, whether the user may choose], and its
// text for screen readers.
Module.diffraction.chainState = function() {
  const at = Module._diffraction_chain_state() >> 2;
  return Array.from(HEAP32.subarray(at, at + 3));
};
Module.diffraction.chainText = function() {
  return UTF8ToString(Module._diffraction_chain_text());
};

// The data file `which` (0: plain CSV, 1: for a spreadsheet) as text.
Module.diffraction.dataText = function(which) {
  return UTF8ToString(Module._diffraction_data(which));
};
