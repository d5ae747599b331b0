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

// The views the program may show beside the picture, by name: each is
// numbered by its place in the program's table, read once.
Module.diffraction.viewNumber = function(name) {
  if (!Module.diffraction.viewNumbers) {
    const numbers = new Map();
    for (let i = 0; Module._diffraction_view_name(i) !== 0; ++i)
      numbers.set(UTF8ToString(Module._diffraction_view_name(i)), i);
    Module.diffraction.viewNumbers = numbers;
  }
  const number = Module.diffraction.viewNumbers.get(name);
  if (number === undefined) throw new Error('no view named ' + name);
  return number;
};
// Shows the view `name` beside the picture (true) or not.
Module.diffraction.setViewShown = function(name, on) {
  Module._diffraction_view_show(Module.diffraction.viewNumber(name), on ? 1 : 0);
};
// After the scan: chooses `value` in the view (the chain's column).
Module.diffraction.chooseInView = function(name, value) {
  Module._diffraction_view_choose(Module.diffraction.viewNumber(name), value);
};
// The view's state as [value chosen, largest allowed, whether the user may
// choose, width, height], and its text for screen readers.
Module.diffraction.viewState = function(name) {
  const at = Module._diffraction_view_state(Module.diffraction.viewNumber(name)) >> 2;
  return Array.from(HEAP32.subarray(at, at + 5));
};
Module.diffraction.viewText = function(name) {
  return UTF8ToString(Module._diffraction_view_text(Module.diffraction.viewNumber(name)));
};

// The chain of phasors: its state as [column shown, last column summed,
// whether the user may choose], its text, and its picture when it changed.
Module.diffraction.chainState = function() {
  return Module.diffraction.viewState('chain').slice(0, 3);
};
Module.diffraction.chainText = function() {
  return Module.diffraction.viewText('chain');
};
// The view `name` changed: `bytes` is its picture, `width` x `height` RGBA.
Module.diffraction.showView = function(name, bytes, width, height) {
  if (name === 'chain') Module.diffraction.showChain(bytes, width, height);
};

// The data file `which` (0: plain CSV, 1: for a spreadsheet) as text.
Module.diffraction.dataText = function(which) {
  return UTF8ToString(Module._diffraction_data(which));
};
