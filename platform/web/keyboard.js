// The page's side of the browser platform: key presses handed to the program
// by physical key (the USB HID usage of KeyboardEvent.code), the canvas kept
// crisp and 4:3, and the state of the run for whoever watches the page.
'use strict';

Module.diffraction = {
  state: 'starting', polls: 0, exitStatus: null, keyWaiter: null,
  // Resumes the program from the browser's event loop. The end of the run
  // unwinds the program with an ExitStatus, which ends it and is no error.
  resume(wakeUp) {
    try {
      wakeUp();
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  },
};

// KeyboardEvent.code to USB HID usage (keyboard page), the numbering the
// program's key table uses.
const hidUsages = (() => {
  const table = {};
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').forEach((letter, i) => { table['Key' + letter] = 4 + i; });
  '1234567890'.split('').forEach((digit, i) => { table['Digit' + digit] = 30 + i; });
  for (let i = 1; i <= 12; ++i) table['F' + i] = 57 + i;
  '1234567890'.split('').forEach((digit, i) => { table['Numpad' + digit] = 89 + i; });
  Object.assign(table, {
    Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
    BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
    Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
    ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
    PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
    NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
    NumpadDecimal: 99, IntlBackslash: 100, ContextMenu: 101, ControlLeft: 224, ShiftLeft: 225,
    AltLeft: 226, MetaLeft: 227, ControlRight: 228, ShiftRight: 229, AltRight: 230,
    MetaRight: 231,
  });
  return table;
})();

// Keys the browser keeps: reload, full screen, its tools.
const browserKeys = new Set(['F5', 'F11', 'F12']);

window.addEventListener('keydown', (event) => {
  if (Module.diffraction.state === 'ended') return;
  if (!browserKeys.has(event.code) && !event.metaKey) event.preventDefault();
  const usage = hidUsages[event.code] || 0;
  const single = [...event.key].length === 1;
  const character = single ? event.key.codePointAt(0) : 0;
  const letter = single && /^[a-z]$/i.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
  // AltGr types characters; only the left Alt is Alt.
  const alt = event.altKey && !event.getModifierState('AltGraph');
  const press = [usage, event.shiftKey, event.ctrlKey, alt, event.getModifierState('NumLock'),
                 letter, character];
  // Keys typed while the page loads are kept for the first poll.
  if (Module.diffraction.state === 'starting') {
    pendingPresses.push(press);
  } else {
    Module._diffraction_key_down(...press);
  }
  const waiter = Module.diffraction.keyWaiter;
  if (waiter) {
    Module.diffraction.keyWaiter = null;
    Module.diffraction.resume(waiter);
  }
});

// Whole multiples of 640 x 480 device pixels where they fit, otherwise the
// largest 4:3 area; the space below is kept for the offer to start again.
function fitScreen() {
  const canvas = document.getElementById('screen');
  const below = document.getElementById('below');
  const width = window.innerWidth;
  const height = window.innerHeight - below.offsetHeight;
  const ratio = window.devicePixelRatio || 1;
  const multiple = Math.floor(Math.min(width * ratio / 640, height * ratio / 480));
  let w = 640 * multiple / ratio;
  if (multiple < 1) w = Math.min(width, height * 4 / 3);
  const h = w * 3 / 4;
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  canvas.style.marginTop = Math.max(0, (height - h) / 2) + 'px';
}
function setUpPage() {
  fitScreen();
  document.getElementById('restart').addEventListener('click', () => window.location.reload());
}
window.addEventListener('resize', fitScreen);
// The script loads asynchronously: the page may be ready before it runs.
if (document.readyState === 'loading') {
  window.addEventListener('DOMContentLoaded', setUpPage);
} else {
  setUpPage();
}

const pendingPresses = [];
Module.onRuntimeInitialized = () => {
  Module.diffraction.state = 'scanning';
  for (const press of pendingPresses) Module._diffraction_key_down(...press);
  pendingPresses.length = 0;
};
Module.onExit = (status) => { Module.diffraction.exitStatus = status; };
window.diffraction = Module.diffraction;
