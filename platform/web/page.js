// The page around the program: the canvas fitted to the window in device
// pixels, keys and taps handed to the program, what is happening said in
// words for screen readers, and every failure said in French. Loaded before
// the program (index.js), so that it can say when the program cannot load.
'use strict';

(() => {
  const say = (text) => { document.getElementById('status').textContent = text; };

  // Keys held down when the run ended: their repeats and their release must
  // not press « Recommencer », which has the focus then.
  const heldAtEnd = new Set();
  const down = new Set();  // the keys down now, by KeyboardEvent.code

  // A failure, in French, over the canvas.
  function showProblem(message, detail) {
    const problem = document.getElementById('problem');
    // Said once, however many ways the same failure is noticed.
    if (!problem.hidden && problem.firstChild && problem.firstChild.textContent === message) return;
    problem.replaceChildren();
    const paragraph = document.createElement('p');
    paragraph.textContent = message;
    problem.append(paragraph);
    if (detail) {
      const pre = document.createElement('pre');
      pre.textContent = detail;
      problem.append(pre);
    }
    problem.hidden = false;
    say(message);
  }

  const texts = {
    // Short: heard whole before the 6-second scan is over.
    scanning: 'Calcul en cours\u00a0: une touche, ou toucher l\u2019image, arrête le balayage.',
    ended: 'Terminé. Le bouton «\u202fRecommencer\u202f» relance la simulation.',
  };
  // The program's view of the page (Module.diffraction): its state, the
  // canvas, and the calls its platform makes.
  const d = {
    state: 'starting', polls: 0, chainOn: false, exitStatus: null, keyWaiter: null,
    fit: null, canvas: null, context: null, band: null, bandContext: null,
    enlarged: null, enlargedContext: null, frameTimes: [], chainTimes: [], stateTimes: {},

    // `message`, when given, is what the live region says; otherwise the
    // state's own text.
    setState(state, message) {
      d.state = state;
      d.stateTimes[state] = performance.now();
      // At the message, touch users are told too.
      if (state === 'waiting' && message) message += ' Toucher l\u2019image aussi.';
      if (message || texts[state]) say(message || texts[state]);
    },

    // The canvas at the size of its box in device pixels.
    openScreen() {
      d.canvas = document.getElementById('screen');
      d.context = d.canvas.getContext('2d', {alpha: false});
      if (!d.context) return false;
      // A band of changed rows at the picture's size, and enlarged.
      d.band = document.createElement('canvas');
      d.bandContext = d.band.getContext('2d', {alpha: false});
      d.enlarged = document.createElement('canvas');
      d.enlargedContext = d.enlarged.getContext('2d', {alpha: false});
      d.refit(false);  // the picture is still black
      d.setState('scanning');
      // The program runs, and can make its data files.
      for (const id of ['data-spreadsheet', 'data-plain']) delete document.getElementById(id).dataset.waiting;
      if (d.chainOn) d.setViewShown('chain', true);
      d.startRun();
      return true;
    },

    // Lays the canvas on whole device pixels of the stage, and draws the
    // picture again if it had to change (unless `redraw` is false).
    refit(redraw = true) {
      if (!d.canvas || !d.computeFit) return;
      const ratio = window.devicePixelRatio || 1;
      // The canvas covers whole device pixels of the stage, from a device
      // pixel's edge: a box of 517.5 device pixels, or one that starts
      // between two of them (centred in an odd width), would make the
      // browser resample the picture to draw it.
      // Layout positions are sixty-fourths of a CSS pixel, so the box is laid
      // on a grid of a few device pixels that falls on them exactly (at a
      // ratio of 1.25, 5 device pixels, 4 CSS pixels).
      let step = 1;
      while (step < 16 && Math.abs(step / ratio * 64 - Math.round(step / ratio * 64)) > 1e-6) ++step;
      const grid = step / ratio;  // CSS pixels
      const stage = d.canvas.parentElement.getBoundingClientRect();
      const place = (start, length) => {
        const from = Math.ceil(start / grid - 1e-6) * grid;
        return [from - start, Math.floor((length - (from - start)) / grid + 1e-6) * grid];
      };
      const [marginLeft, cssWidth] = place(stage.left + window.scrollX, stage.width);
      const [marginTop, cssHeight] = place(stage.top + window.scrollY, stage.height);
      d.canvas.style.marginLeft = `${marginLeft}px`;
      d.canvas.style.marginTop = `${marginTop}px`;
      d.canvas.style.width = `${cssWidth}px`;
      d.canvas.style.height = `${cssHeight}px`;
      let width = Math.round(cssWidth * ratio), height = Math.round(cssHeight * ratio);
      width = Math.max(1, width);
      height = Math.max(1, height);
      if (d.fit && width === d.canvas.width && height === d.canvas.height) return;
      d.canvas.width = width;
      d.canvas.height = height;
      const [x, y, w, h, scale, linear] = d.computeFit(width, height);
      d.fit = {x, y, w, h, scale, linear: linear !== 0};
      d.context.fillStyle = '#000';
      d.context.fillRect(0, 0, width, height);
      if (redraw && d.state !== 'ended') d.draw(d.picture(), 0, 479);
    },

    // Rows `first` to `last` of the picture changed; `bytes` is the whole
    // picture, RGBA.
    showRows(bytes, first, last) {
      const start = performance.now();
      // Reduced, each canvas pixel averages rows of several bands: the whole
      // (small) picture is drawn again.
      if (d.fit && d.fit.w < 640) {
        first = 0;
        last = 479;
      }
      d.draw(bytes, first, last);
      d.frameTimes.push(performance.now() - start);
    },

    // Rows `first` to `last` of the picture onto the canvas: nearest pixels
    // to a whole scale, then, between whole scales, once linearly to the
    // area. Only the band is converted, so that a step costs little.
    draw(bytes, first, last) {
      const f = d.fit;
      if (!f) return;
      // One row more on each side, for the linear filter's reach.
      const top = Math.max(0, first - 1), bottom = Math.min(479, last + 1);
      const rows = bottom - top + 1, k = f.scale;
      // The band canvases are the band's size (a drawing from a canvas copies
      // all of it), resized only when the band's height changes.
      if (d.band.width !== 640) d.band.width = 640;
      if (d.band.height !== rows) d.band.height = rows;
      d.bandContext.putImageData(
          new ImageData(bytes.subarray(top * 2560, (bottom + 1) * 2560), 640, rows), 0, 0);
      const c = d.context;
      // Just above 640 pixels the whole-number stage would be up to eight
      // times the picture (5120 x 3840 for a 700-pixel canvas): each canvas
      // pixel takes the program pixel under its centre instead, computed
      // here (a browser's own nearest sampling is not exact enough), which
      // keeps every program pixel's colour at its centre as well.
      if (f.linear && f.w > 640 && 640 * k * 480 * k > 4 * f.w * f.h) {
        d.drawNearest(bytes, first, last);
        return;
      }
      if (!f.linear) {
        c.imageSmoothingEnabled = false;
        c.drawImage(d.band, 0, 0, 640, rows, f.x, f.y + top * k, f.w, rows * k);
        return;
      }
      if (d.enlarged.width !== 640 * k) d.enlarged.width = 640 * k;
      if (d.enlarged.height !== rows * k) d.enlarged.height = rows * k;
      d.enlargedContext.imageSmoothingEnabled = false;
      d.enlargedContext.drawImage(d.band, 0, 0, 640, rows, 0, 0, 640 * k, rows * k);
      c.imageSmoothingEnabled = true;
      // Reduced (below 640 pixels) by averaging, which keeps some light of
      // every one-pixel line; enlarged linearly.
      c.imageSmoothingQuality = f.w < 640 ? 'high' : 'low';
      // The canvas rows of the changed program rows, whole; the margins
      // only feed the filter.
      const rowTop = (r) => f.y + r * f.h / 480;
      const y0 = top < first ? Math.floor(rowTop(first)) : f.y;
      const y1 = bottom > last ? Math.ceil(rowTop(last + 1)) : f.y + f.h;
      const s0 = (y0 - f.y) * 480 * k / f.h - top * k, s1 = (y1 - f.y) * 480 * k / f.h - top * k;
      c.drawImage(d.enlarged, 0, s0, 640 * k, s1 - s0, f.x, y0, f.w, y1 - y0);
    },

    // The chain of phasors changed; `bytes` is its picture, RGBA.
    showChain(bytes) {
      const start = performance.now();
      const canvas = document.getElementById('chain');
      canvas.getContext('2d', {alpha: false}).putImageData(new ImageData(bytes, 640, 480), 0, 0);
      d.updateChainControls();
      d.chainTimes.push(performance.now() - start);
    },

    // The slider and the text follow the view: during the scan the column
    // summed, after it the one chosen.
    updateChainControls() {
      const [column, last, canChoose] = d.chainState();
      const slider = document.getElementById('chain-column');
      slider.max = String(last);
      slider.value = String(column);
      slider.disabled = !canChoose;
      const text = d.chainText();
      const where = text.split('\u00a0: ')[0];
      slider.setAttribute('aria-valuetext', where);
      document.getElementById('chain-where').textContent = where;
      const words = document.getElementById('chain-text');
      words.textContent = text;
      // Heard when the user chooses, not at every step of the scan.
      words.setAttribute('aria-live', canChoose ? 'polite' : 'off');
    },

    // The numbers behind the picture, as the desktop's diffraction-profil
    // writes them, offered as two files to download: made by the program
    // when first asked for (they take it as long as a scan's sums), or at
    // the end of the run, after which it can no longer make them.
    makeData() {
      if (d.dataReady || !d.dataText) return;
      const offer = (id, parts) => {
        document.getElementById(id).href = URL.createObjectURL(new Blob(parts, {type: 'text/csv;charset=utf-8'}));
      };
      // A spreadsheet reads the byte-order mark as "this is UTF-8", as in
      // the desktop tool's file.
      offer('data-spreadsheet', [new Uint8Array([0xEF, 0xBB, 0xBF]), d.dataText(1)]);
      offer('data-plain', [d.dataText(0)]);
      d.dataReady = true;
    },

    // Rows `first` to `last` of the picture, each canvas pixel the colour of
    // the program pixel under its centre: within half a canvas pixel, that is
    // the program pixel's own centre's colour.
    drawNearest(bytes, first, last) {
      const f = d.fit;
      const source = new Uint32Array(bytes.buffer, bytes.byteOffset, 640 * 480);
      if (!d.nearestColumns || d.nearestColumns.length !== f.w) {
        d.nearestColumns = Uint32Array.from({length: f.w}, (_, x) => Math.floor((x + 0.5) * 640 / f.w));
      }
      const y0 = Math.floor(first * f.h / 480), y1 = Math.min(f.h, Math.ceil((last + 1) * f.h / 480));
      const band = new ImageData(f.w, y1 - y0);
      const target = new Uint32Array(band.data.buffer);
      for (let y = y0; y < y1; ++y) {
        const from = Math.floor((y + 0.5) * 480 / f.h) * 640, to = (y - y0) * f.w;
        for (let x = 0; x < f.w; ++x) target[to + x] = source[from + d.nearestColumns[x]];
      }
      d.context.putImageData(band, f.x, f.y + y0);
    },

    end(status, keepPicture, report) {
      if (d.context && !keepPicture) {
        d.context.fillStyle = '#000';
        d.context.fillRect(0, 0, d.canvas.width, d.canvas.height);
        d.canvas.setAttribute('aria-label', 'Écran noir : la simulation est terminée.');
      }
      if (report) {
        console.error(report);
        showProblem('Le programme s\u2019est arrêté sur une erreur.', report);
      }
      try {
        d.makeData();
      } catch (e) {
        // A program that failed cannot make them: the links stay idle.
      }
      d.exitStatus = status;
      d.setState('ended');
      // The program has ended: nothing more to choose.
      document.getElementById('chain-column').disabled = true;
      document.getElementById('chain-toggle').disabled = true;
      for (const code of down) heldAtEnd.add(code);
      const restart = document.getElementById('restart');
      restart.hidden = false;
      // Focused without scrolling the page (a landscape phone would jump).
      restart.focus({preventScroll: true});
    },
  };

  // The program with WebAssembly's 128-bit vectors where the browser has
  // them (it validates a module of one such instruction), else the build
  // without; the two give the same numbers.
  const vectors = typeof WebAssembly === 'object' && WebAssembly.validate(new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253,
    15, 253, 98, 11]));
  d.wasmFile = vectors ? 'index.wasm' : 'index-scalar.wasm';

  // What the Emscripten runtime reads when it starts.
  window.Module = {
    diffraction: d,
    locateFile(file, prefix) {
      return prefix + (file === 'index.wasm' ? d.wasmFile : file);
    },
    onAbort(what) {
      // The host's Content-Security-Policy forbids WebAssembly: say so, not
      // that the file is wrong.
      if (/Content Security Policy|unsafe-eval/i.test(String(what || ''))) {
        showProblem('Le programme n\u2019a pas pu démarrer\u00a0: la politique de sécurité du ' +
                    'site (Content-Security-Policy) interdit WebAssembly. Le site qui ' +
                    'l\u2019héberge doit ajouter \u00ab\u202f\'wasm-unsafe-eval\'\u202f\u00bb à ' +
                    'script-src.', String(what));
        d.state = 'failed';
        return;
      }
      showProblem(`Le programme n\u2019a pas pu démarrer\u00a0: son fichier ${d.wasmFile} est ` +
                  'introuvable ou illisible par ce navigateur. Rechargez la page\u202f; si le ' +
                  `problème persiste, le site qui l\u2019héberge doit servir ${d.wasmFile} avec le ` +
                  'type application/wasm.', String(what || ''));
      d.state = 'failed';
    },
  };
  window.diffraction = d;

  if (location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => showProblem(
      'Cette page doit être servie par un serveur web\u00a0: quand on l\u2019ouvre comme un fichier, le ' +
      'navigateur refuse de charger le programme. Dans le dossier de la page, lancez par ' +
      'exemple « python3 -m http.server » puis ouvrez http://localhost:8000/.'));
  }

  // The program's script itself could not be loaded.
  window.addEventListener('error', (event) => {
    const target = event.target;
    if (target && target.tagName === 'SCRIPT' && /index\.js$/.test(target.src)) {
      showProblem('Le programme n\u2019a pas pu être chargé (index.js manque ou le réseau ' +
                  'est coupé). Rechargez la page.');
      d.state = 'failed';
    }
  }, true);

  // --- Keys, taps and the page's own controls ---------------------------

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

  // Keys whose browser action stays (they still reach the program): reload,
  // full screen, the developer tools; with Ctrl or Cmd, the address bar,
  // tabs, windows and zoom.
  const browserKeys = new Set(['F5', 'F11', 'F12']);
  const browserChords = new Set(['KeyL', 'KeyR', 'KeyT', 'KeyW', 'KeyN', 'Tab', 'Equal', 'Minus',
                                 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0']);
  const keepsBrowserAction = (event) => browserKeys.has(event.code) || event.metaKey ||
      (event.ctrlKey && browserChords.has(event.code));

  const pending = [];  // presses before the program has started
  const running = () => d.state === 'scanning' || d.state === 'waiting';

  // Wakes the final wait when the program says a press ended it.
  function wake(ended) {
    const waiter = d.keyWaiter;
    if (ended && waiter) {
      d.keyWaiter = null;
      d.resume(waiter);
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // The chain's controls keep their keys (a slider's arrows, a button's
  // Enter); they are not the program's.
  const chainControl = (target) => target instanceof Element &&
      target.closest('#chain-panel, #chain-toggle') !== null;

  window.addEventListener('keydown', (event) => {
    if (d.state === 'ended' || d.state === 'failed') {
      if (event.repeat || heldAtEnd.has(event.code)) event.preventDefault();
      // Alt+Enter keeps its meaning after the end.
      if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter') && !event.repeat) {
        event.preventDefault();
        toggleFullScreen();
      }
      return;  // the buttons' turn
    }
    down.add(event.code);
    if (chainControl(event.target)) return;
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      if (Module._diffraction_cancel_tap) Module._diffraction_cancel_tap();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (!keepsBrowserAction(event)) event.preventDefault();
    const usage = hidUsages[event.code] || 0;
    const single = [...event.key].length === 1;
    const character = single ? event.key.codePointAt(0) : 0;
    const letter = single && /^[a-z]$/i.test(event.key) ? event.key.toLowerCase().charCodeAt(0) : 0;
    // AltGr types characters; only the left Alt is Alt.
    const alt = event.altKey && !event.getModifierState('AltGraph');
    const superKey = event.metaKey || event.code === 'MetaLeft' || event.code === 'MetaRight';
    const press = [usage, event.shiftKey, event.ctrlKey, alt, event.getModifierState('NumLock'),
                   letter, character, event.repeat, superKey];
    if (!running()) {
      pending.push(press);  // kept for the first poll
      return;
    }
    wake(Module._diffraction_key_down(...press) !== 0);
  });

  window.addEventListener('keyup', (event) => {
    down.delete(event.code);
    if (heldAtEnd.delete(event.code)) {
      event.preventDefault();
      return;
    }
    if (d.state !== 'waiting') return;
    wake(Module._diffraction_key_up(hidUsages[event.code] || 0) !== 0);
  });

  window.addEventListener('blur', () => {
    if (running() && Module._diffraction_cancel_tap) Module._diffraction_cancel_tap();
  });

  // After the scan, with the chain shown, pointing at the picture chooses
  // the column under it (true); the program decides.
  function pointAtPicture(event) {
    if (!d.chainOn || d.state !== 'waiting' || event.target.id !== 'screen') return false;
    const box = d.canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * d.canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * d.canvas.height / box.height);
    return Module._diffraction_point(x, y, d.canvas.width, d.canvas.height) !== 0;
  }

  // A tap or a click on the page, but on its buttons, links and the chain's
  // controls, is a key.
  document.addEventListener('click', (event) => {
    if (event.target.closest('button, a, #legend, #chain-panel')) return;
    if (pointAtPicture(event)) return;
    if (running()) wake(Module._diffraction_tap() !== 0);
  });
  document.addEventListener('pointermove', (event) => {
    // A mouse over the picture, or a finger dragged on it.
    if (event.pointerType === 'mouse' || event.buttons !== 0) pointAtPicture(event);
  });

  function toggleChain() {
    d.chainOn = !d.chainOn;
    const button = document.getElementById('chain-toggle');
    button.setAttribute('aria-pressed', String(d.chainOn));
    document.getElementById('chain-panel').hidden = !d.chainOn;
    document.body.classList.toggle('with-chain', d.chainOn);
    if (running()) d.setViewShown('chain', d.chainOn);
  }

  function setUpPage() {
    document.getElementById('restart').addEventListener('click', () => window.location.reload());
    // Shown once the page's script runs (their room is kept from the start,
    // so that nothing moves): without it they would do nothing.
    for (const id of ['full-screen', 'chain-toggle']) delete document.getElementById(id).dataset.waiting;
    for (const id of ['data-spreadsheet', 'data-plain']) {
      document.getElementById(id).addEventListener('click', (event) => {
        if (d.dataReady) return;  // the download itself
        event.preventDefault();
        if (!running()) return;
        d.makeData();
        event.target.click();
      });
    }
    const fullScreen = document.getElementById('full-screen');
    fullScreen.addEventListener('click', toggleFullScreen);
    // The button says whether full screen is on.
    document.addEventListener('fullscreenchange', () => {
      fullScreen.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
    });
    document.getElementById('chain-toggle').addEventListener('click', toggleChain);
    document.getElementById('chain-column').addEventListener('input', (event) => {
      if (d.state === 'waiting') d.chooseInView('chain', Number(event.target.value));
    });
    // Re-fitted whenever the box, the zoom or the device pixel ratio changes.
    const observer = new ResizeObserver(() => d.refit());
    // The stage, whose size the layout decides; the canvas follows it.
    observer.observe(document.getElementById('stage'));
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
          .addEventListener('change', () => { d.refit(); watchRatio(); }, {once: true});
    };
    watchRatio();
  }
  document.addEventListener('DOMContentLoaded', setUpPage);

  d.startRun = () => {
    for (const press of pending) Module._diffraction_key_down(...press);
    pending.length = 0;
  };

  // Offline after one visit, and installable.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
