// What the user just opened, brought into sight: the page scrolled so that
// the boxes given are all in the window where they fit together, else their
// canvases, else the last one (the one just opened) from its top. Nothing
// moves when they are in sight already.

// The vertical extent, in CSS pixels from the window's top, of `boxes`.
function extent(boxes) {
  const rects = boxes.map((box) => box.getBoundingClientRect());
  return {top: Math.min(...rects.map((r) => r.top)), bottom: Math.max(...rects.map((r) => r.bottom))};
}

// `boxes` in the page's order, each a canvas's box (its canvas the one
// that matters most) or a canvas's own.
export function bringIntoSight(...boxes) {
  const height = document.documentElement.clientHeight;
  const last = extent([boxes.at(-1)]);
  const canvases = extent(boxes.map((box) => box.querySelector('canvas') || box));
  const region = [extent(boxes), canvases, last].find((r) => r.bottom - r.top <= height) || last;
  if (region.top >= 0 && region.bottom <= height) return;
  window.scrollBy({top: region.top, behavior: 'instant'});
}
