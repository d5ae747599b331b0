// The keyboard, handed to the program as the desktop's keys: each press as
// its USB usage, its modifiers and the character it types. Presses before
// the program runs are kept for its first poll; the browser's own shortcuts
// keep their action.
import {isChainControl} from './chain-view.js';
import {movesFocus, pressesControl} from './focus-keys.js';
import {toggleFullScreen} from './full-screen.js';
import {hidUsage} from './hid-usages.js';

const down = new Set();  // the keys down now, by KeyboardEvent.code
// Keys held down when the run ended: their repeats and their release must
// not press « Recommencer », which has the focus then.
const heldAtEnd = new Set();
const pending = [];  // presses before the program has started

// Keys whose browser action stays (they still reach the program): reload,
// full screen, the developer tools; with Ctrl or Cmd, the address bar,
// tabs, windows and zoom.
const browserKeys = new Set(['F5', 'F11', 'F12']);
const browserChords = new Set(['KeyL', 'KeyR', 'KeyT', 'KeyW', 'KeyN', 'Tab', 'Equal', 'Minus',
                               'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0']);
const keepsBrowserAction = (event) => browserKeys.has(event.code) || event.metaKey ||
    (event.ctrlKey && browserChords.has(event.code));

const isAltEnter = (event) => event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter');

// The arguments of the program's diffraction_key_down for a press.
function pressOf(event) {
  const single = [...event.key].length === 1;
  const character = single ? event.key.codePointAt(0) : 0;
  const letter = single && /^[a-z]$/i.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
  // AltGr types characters; only the left Alt is Alt.
  const alt = event.altKey && !event.getModifierState('AltGraph');
  const superKey = event.metaKey || event.code === 'MetaLeft' || event.code === 'MetaRight';
  return [hidUsage(event.code), event.shiftKey, event.ctrlKey, alt, event.getModifierState('NumLock'),
          letter, character, event.repeat, superKey];
}

// The program has started: the presses it missed.
export function sendPendingPresses() {
  for (const press of pending) Module._diffraction_key_down(...press);
  pending.length = 0;
}

// The run has ended: the keys down now are held over its end.
export function holdKeysDown() {
  for (const code of down) heldAtEnd.add(code);
}

// `program` is Module.diffraction: the run's state, and the final wait to
// wake when the program says a press ended it.
export function listenToKeys(program) {
  window.addEventListener('keydown', (event) => {
    if (program.state === 'ended' || program.state === 'failed') {
      if (event.repeat || heldAtEnd.has(event.code)) event.preventDefault();
      // Alt+Enter keeps its meaning after the end.
      if (isAltEnter(event) && !event.repeat) {
        event.preventDefault();
        toggleFullScreen();
      }
      return;  // the buttons' turn
    }
    if (movesFocus(event) || pressesControl(event)) {
      // A modifier held with it (Shift+Tab) is no tap.
      if (Module._diffraction_cancel_tap) Module._diffraction_cancel_tap();
      return;
    }
    down.add(event.code);
    if (isChainControl(event.target)) return;
    if (isAltEnter(event)) {
      event.preventDefault();
      if (Module._diffraction_cancel_tap) Module._diffraction_cancel_tap();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (!keepsBrowserAction(event)) event.preventDefault();
    const press = pressOf(event);
    if (!program.running()) {
      pending.push(press);  // kept for the first poll
      return;
    }
    program.wake(Module._diffraction_key_down(...press) !== 0);
  });

  window.addEventListener('keyup', (event) => {
    down.delete(event.code);
    if (heldAtEnd.delete(event.code)) {
      event.preventDefault();
      return;
    }
    if (program.state !== 'waiting') return;
    program.wake(Module._diffraction_key_up(hidUsage(event.code)) !== 0);
  });

  window.addEventListener('blur', () => {
    if (program.running() && Module._diffraction_cancel_tap) Module._diffraction_cancel_tap();
  });
}
