// The explorer's pictures on the page: the rings, the profiles and the
// chain of phasors, drawn by the core in the worker at each canvas's size
// in device pixels and put here as they come; and the cursor on the rings
// or the profiles, moved by the pointer (mouse, pen or finger) or by the
// keyboard on a focused figure, whose read-out the core writes.

// The figures the user may point at, and the one that shows the pointed
// point's chain.
export const pointable = ['rings', 'profile'];
const pictures = ['rings', 'profile', 'chain', 'sources'];
// The largest side the core draws, in its own pixels: a projector's width
// is plenty.
const largest = 2048;

const canvas = (name) => document.getElementById(name);

// The core's letters, 16 of its pixels tall, at least this many CSS pixels
// tall: on a phone of 3 device pixels a CSS pixel, each of its pixels is
// 2 device pixels across.
const smallestLetters = 10;

// Each shown canvas's box in device pixels, whole, and the device pixels
// across each pixel the core draws, a whole number so that its letters
// stay sharp: [width, height, scale]. A box wider or taller than `largest`
// pixels of the core's (a 4K screen) has larger pixels, never a picture
// stretched to it. A view's hidden figures are not drawn.
export function canvasSizes() {
  const sizes = {};
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.ceil(ratio * smallestLetters / 16 - 1e-9));
  for (const name of pictures) {
    const box = canvas(name).getBoundingClientRect();
    if (box.width === 0 && box.height === 0) continue;
    const width = Math.max(1, Math.round(box.width * ratio)), height = Math.max(1, Math.round(box.height * ratio));
    sizes[name] = [width, height, Math.max(scale, Math.ceil(Math.max(width, height) / largest))];
  }
  return sizes;
}

// Puts the frame's pictures ({name: ImageBitmap}) on their canvases: the
// bitmap is handed over, not copied, and fills the canvas's box. A fine
// picture gives the canvas its size; a coarse one, at half of it, leaves it
// (resizing the canvas back and forth would cost the page's thread more
// than the picture).
export function paint(frame) {
  for (const [name, bitmap] of Object.entries(frame.pictures)) {
    const target = canvas(name);
    if (!frame.coarse && target.width !== bitmap.width) target.width = bitmap.width;
    if (!frame.coarse && target.height !== bitmap.height) target.height = bitmap.height;
    target.getContext('bitmaprenderer').transferFromImageBitmap(bitmap);
  }
}

// The cursor: which figure, and where on it in device pixels of its
// canvas; null when nothing is pointed.
export class Cursor {
  // `moved()` is called whenever the cursor moves.
  constructor(moved) {
    this.moved = moved;
    this.at = null;  // {view, x, y, width, height}
  }

  set(view, x, y) {
    const target = canvas(view);
    const width = target.width, height = target.height;
    this.at = {view, width, height, x: Math.min(width - 1, Math.max(0, Math.round(x))),
               y: Math.min(height - 1, Math.max(0, Math.round(y)))};
    this.moved();
  }

  // From a pointer event on the figure `view`.
  pointAt(view, event) {
    const target = canvas(view);
    const box = target.getBoundingClientRect();
    this.set(view, (event.clientX - box.left) * target.width / box.width,
             (event.clientY - box.top) * target.height / box.height);
  }

  // Arrow keys move the cursor on a focused figure, one canvas pixel in
  // 200 of its width a press, ten times more with Shift; Home puts it on
  // the axis. Returns whether the key was the cursor's.
  key(view, event) {
    const target = canvas(view);
    const start = this.at?.view === view ? this.at :
        {x: target.width / 2, y: target.height / 2};
    const step = Math.max(1, target.width / 200) * (event.shiftKey ? 10 : 1);
    const moves = {ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step]};
    if (event.key === 'Home') {
      this.set(view, target.width / 2, target.height / 2);
      return true;
    }
    const move = moves[event.key];
    if (!move) return false;
    // The profile is a line across the screen: up and down go along it too.
    const [dx, dy] = view === 'profile' ? [move[0] + move[1], 0] : move;
    this.set(view, start.x + dx, start.y + dy);
    return true;
  }

  listen() {
    for (const view of pointable) {
      const target = canvas(view);
      // Touch: a finger drags the cursor rather than scrolling the page.
      target.addEventListener('pointerdown', (event) => {
        target.setPointerCapture?.(event.pointerId);
        this.pointAt(view, event);
      });
      target.addEventListener('pointermove', (event) => {
        if (event.pointerType === 'mouse' || target.hasPointerCapture?.(event.pointerId)) this.pointAt(view, event);
      });
      target.addEventListener('keydown', (event) => {
        if (this.key(view, event)) event.preventDefault();
      });
      target.addEventListener('focus', () => {
        if (this.at?.view !== view) this.key(view, {key: 'Home'});
      });
    }
  }
}

// Where the figures stay on top of the page while it scrolls (a phone held
// upright, explorer.css), the browser is told their height, so that a
// control the keyboard focuses is scrolled clear of them, not under them.
export function keepFocusClear() {
  const views = canvas('views');
  new ResizeObserver(() => {
    const sticky = window.getComputedStyle(views).position === 'sticky';
    document.documentElement.style.scrollPaddingTop = sticky ? `${views.offsetHeight}px` : '';
  }).observe(views);
}
