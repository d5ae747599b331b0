// A picture of the program (the screen, or a view beside it) on a canvas
// laid on whole device pixels of its box, drawn at the fit the program
// computes by the platforms' one rule: nearest pixels to a whole scale, then
// once linearly to the area; each device pixel at a program pixel's centre
// takes that pixel's own colour.
import {layOnDevicePixels} from './device-pixels.js';

// Rows `first` to `last` of `bytes` (`width` x `height` RGBA) on `context`,
// each canvas pixel the colour of the program pixel under its centre: within
// half a canvas pixel, that is the program pixel's own centre's colour.
// `columns` is the program column under each canvas column.
function drawNearest(context, fit, {bytes, width, height, columns}, first, last) {
  const source = new Uint32Array(bytes.buffer, bytes.byteOffset, width * height);
  const y0 = Math.floor(first * fit.h / height);
  const y1 = Math.min(fit.h, Math.ceil((last + 1) * fit.h / height));
  const band = new ImageData(fit.w, y1 - y0);
  const target = new Uint32Array(band.data.buffer);
  for (let y = y0; y < y1; ++y) {
    const from = Math.floor((y + 0.5) * height / fit.h) * width, to = (y - y0) * fit.w;
    for (let x = 0; x < fit.w; ++x) target[to + x] = source[from + columns[x]];
  }
  context.putImageData(band, fit.x, fit.y + y0);
}

export class FittedPicture {
  // `canvas` shows a picture of `width` x `height` program pixels;
  // `fitOf(canvasWidth, canvasHeight, width, height)` is the program's fit,
  // [x, y, width, height, whole scale, linear].
  constructor(canvas, fitOf, width = 640, height = 480) {
    this.canvas = canvas;
    this.fitOf = fitOf;
    this.width = width;
    this.height = height;
    this.context = null;
    this.fit = null;  // {x, y, w, h, scale, linear}, in canvas pixels
  }

  // The canvas's context, and the band canvases of changed rows at the
  // picture's size and enlarged; false when the browser gives no 2D context.
  open() {
    this.context = this.canvas.getContext('2d', {alpha: false});
    if (!this.context) return false;
    this.band = document.createElement('canvas');
    this.bandContext = this.band.getContext('2d', {alpha: false});
    this.enlarged = document.createElement('canvas');
    this.enlargedContext = this.enlarged.getContext('2d', {alpha: false});
    this.refit();
    return true;
  }

  // Lays the canvas on whole device pixels of its box, black; true when its
  // size changed (the picture is to be drawn again).
  refit() {
    if (!this.context) return false;
    const [width, height] = layOnDevicePixels(this.canvas);
    if (this.fit && width === this.canvas.width && height === this.canvas.height) return false;
    this.canvas.width = width;
    this.canvas.height = height;
    const [x, y, w, h, scale, linear] = this.fitOf(width, height, this.width, this.height);
    this.fit = {x, y, w, h, scale, linear: linear !== 0};
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, width, height);
    return true;
  }

  // Rows `first` to `last` of the picture `bytes` (all of it, RGBA) onto the
  // canvas. Only the band is converted, so that a step costs little.
  draw(bytes, first, last) {
    const fit = this.fit;
    if (!fit) return;
    const {width, height} = this;
    // One row more on each side, for the linear filter's reach.
    const top = Math.max(0, first - 1), bottom = Math.min(height - 1, last + 1);
    const rows = bottom - top + 1, scale = fit.scale, rowBytes = width * 4;
    // The band canvases are the band's size (a drawing from a canvas copies
    // all of it), resized only when the band's height changes.
    if (this.band.width !== width) this.band.width = width;
    if (this.band.height !== rows) this.band.height = rows;
    this.bandContext.putImageData(
        new ImageData(bytes.subarray(top * rowBytes, (bottom + 1) * rowBytes), width, rows), 0, 0);
    const context = this.context;
    // Just above the picture's size the whole-number stage would be up to
    // eight times the picture (5120 x 3840 for a 700-pixel canvas): each
    // canvas pixel takes the program pixel under its centre instead,
    // computed here (a browser's own nearest sampling is not exact enough),
    // which keeps every program pixel's colour at its centre as well.
    if (fit.linear && fit.w > width && width * scale * height * scale > 4 * fit.w * fit.h) {
      if (this.columns?.length !== fit.w) {
        this.columns = Uint32Array.from({length: fit.w}, (_, x) => Math.floor((x + 0.5) * width / fit.w));
      }
      drawNearest(context, fit, {bytes, width, height, columns: this.columns}, first, last);
      return;
    }
    if (!fit.linear) {
      context.imageSmoothingEnabled = false;
      context.drawImage(this.band, 0, 0, width, rows, fit.x, fit.y + top * scale, fit.w, rows * scale);
      return;
    }
    const enlargedWidth = width * scale;
    if (this.enlarged.width !== enlargedWidth) this.enlarged.width = enlargedWidth;
    if (this.enlarged.height !== rows * scale) this.enlarged.height = rows * scale;
    this.enlargedContext.imageSmoothingEnabled = false;
    this.enlargedContext.drawImage(this.band, 0, 0, width, rows, 0, 0, enlargedWidth, rows * scale);
    context.imageSmoothingEnabled = true;
    // Reduced (below the picture's size) by averaging, which keeps some
    // light of every one-pixel line; enlarged linearly.
    context.imageSmoothingQuality = fit.w < width ? 'high' : 'low';
    // The canvas rows of the changed program rows, whole; the margins only
    // feed the filter.
    const rowTop = (row) => fit.y + row * fit.h / height;
    const y0 = top < first ? Math.floor(rowTop(first)) : fit.y;
    const y1 = bottom > last ? Math.ceil(rowTop(last + 1)) : fit.y + fit.h;
    const toBand = (y) => (y - fit.y) * height * scale / fit.h - top * scale;
    const s0 = toBand(y0), s1 = toBand(y1);
    context.drawImage(this.enlarged, 0, s0, enlargedWidth, s1 - s0, fit.x, y0, fit.w, y1 - y0);
  }
}
