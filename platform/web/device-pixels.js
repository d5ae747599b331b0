// A canvas laid on whole device pixels of its box's parent (its stage), and
// laid again when they change.

// How many device pixels make a grid step that falls on layout positions,
// which are sixty-fourths of a CSS pixel (at a ratio of 1.25: 5 device
// pixels, 4 CSS pixels).
function gridStep(ratio) {
  let step = 1;
  while (step < 16 && Math.abs(step / ratio * 64 - Math.round(step / ratio * 64)) > 1e-6) ++step;
  return step;
}

// Sizes and places `canvas` to cover whole device pixels of its parent, from
// a device pixel's edge: a box of 517.5 device pixels, or one that starts
// between two of them (centred in an odd width), would make the browser
// resample the picture to draw it. Returns its size in device pixels,
// [width, height].
export function layOnDevicePixels(canvas) {
  const ratio = window.devicePixelRatio || 1;
  const grid = gridStep(ratio) / ratio;  // CSS pixels
  const stage = canvas.parentElement.getBoundingClientRect();
  const place = (start, length) => {
    const from = Math.ceil(start / grid - 1e-6) * grid;
    return [from - start, Math.floor((length - (from - start)) / grid + 1e-6) * grid];
  };
  const [marginLeft, cssWidth] = place(stage.left + window.scrollX, stage.width);
  const [marginTop, cssHeight] = place(stage.top + window.scrollY, stage.height);
  const style = canvas.style;
  style.marginLeft = `${marginLeft}px`;
  style.marginTop = `${marginTop}px`;
  style.width = `${cssWidth}px`;
  style.height = `${cssHeight}px`;
  const width = Math.max(1, Math.round(cssWidth * ratio));
  const height = Math.max(1, Math.round(cssHeight * ratio));
  return [width, height];
}

// Calls `refit()` whenever the box `element` changes size, the zoom or the
// device pixel ratio changes (the window moved to another screen), which
// alone changes no CSS size.
export function watchDevicePixels(element, refit) {
  new ResizeObserver(() => refit()).observe(element);
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
        .addEventListener('change', () => { refit(); watchRatio(); }, {once: true});
  };
  watchRatio();
}
