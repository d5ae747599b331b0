// The program's picture (640 x 480, RGBA) on the canvas #screen: the canvas
// fitted to whole device pixels of its stage, and the rows that changed
// drawn at the fit the program computes.
import {layOnDevicePixels} from './device-pixels.js';

const pictureWidth = 640;
const pictureHeight = 480;
const rowBytes = pictureWidth * 4;

let nearestColumns = null;  // the program column under each canvas column

// Rows `first` to `last` of the picture, each canvas pixel the colour of
// the program pixel under its centre: within half a canvas pixel, that is
// the program pixel's own centre's colour.
function drawNearest(context, fit, bytes, first, last) {
  const source = new Uint32Array(bytes.buffer, bytes.byteOffset, pictureWidth * pictureHeight);
  if (!nearestColumns || nearestColumns.length !== fit.w) {
    nearestColumns = Uint32Array.from({length: fit.w}, (_, x) => Math.floor((x + 0.5) * pictureWidth / fit.w));
  }
  const y0 = Math.floor(first * fit.h / pictureHeight);
  const y1 = Math.min(fit.h, Math.ceil((last + 1) * fit.h / pictureHeight));
  const band = new ImageData(fit.w, y1 - y0);
  const target = new Uint32Array(band.data.buffer);
  for (let y = y0; y < y1; ++y) {
    const from = Math.floor((y + 0.5) * pictureHeight / fit.h) * pictureWidth, to = (y - y0) * fit.w;
    for (let x = 0; x < fit.w; ++x) target[to + x] = source[from + nearestColumns[x]];
  }
  context.putImageData(band, fit.x, fit.y + y0);
}

export class Screen {
  // `fitOf(width, height)` is the program's fit of the picture on a canvas
  // of that many device pixels, [x, y, width, height, whole scale, linear];
  // `picture()` the whole picture as last converted; `ended()` whether the
  // run has left the canvas blank.
  constructor({fitOf, picture, ended}) {
    this.fitOf = fitOf;
    this.picture = picture;
    this.ended = ended;
    this.canvas = null;
    this.context = null;
    this.fit = null;  // {x, y, w, h, scale, linear}, in canvas pixels
    this.frameTimes = [];  // milliseconds each step of the scan took the page
  }

  // The canvas, and the band canvases of changed rows at the picture's size
  // and enlarged; false when the browser gives no 2D context.
  open() {
    this.canvas = document.getElementById('screen');
    this.context = this.canvas.getContext('2d', {alpha: false});
    if (!this.context) return false;
    this.band = document.createElement('canvas');
    this.bandContext = this.band.getContext('2d', {alpha: false});
    this.enlarged = document.createElement('canvas');
    this.enlargedContext = this.enlarged.getContext('2d', {alpha: false});
    this.refit(false);  // the picture is still black
    return true;
  }

  // Lays the canvas on whole device pixels of the stage, and draws the
  // picture again if it had to change (unless `redraw` is false).
  refit(redraw = true) {
    if (!this.canvas) return;
    const [width, height] = layOnDevicePixels(this.canvas);
    if (this.fit && width === this.canvas.width && height === this.canvas.height) return;
    this.canvas.width = width;
    this.canvas.height = height;
    const [x, y, w, h, scale, linear] = this.fitOf(width, height);
    this.fit = {x, y, w, h, scale, linear: linear !== 0};
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, width, height);
    if (redraw && !this.ended()) this.draw(this.picture(), 0, pictureHeight - 1);
  }

  // Rows `first` to `last` of the picture changed; `bytes` is the whole
  // picture.
  showRows(bytes, first, last) {
    const start = performance.now();
    // Reduced, each canvas pixel averages rows of several bands: the whole
    // (small) picture is drawn again.
    if (this.fit && this.fit.w < pictureWidth) {
      first = 0;
      last = pictureHeight - 1;
    }
    this.draw(bytes, first, last);
    this.frameTimes.push(performance.now() - start);
  }

  // The canvas black, and said so.
  blank(label) {
    if (!this.context) return;
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.canvas.setAttribute('aria-label', label);
  }

  // Rows `first` to `last` of the picture onto the canvas: nearest pixels
  // to a whole scale, then, between whole scales, once linearly to the
  // area. Only the band is converted, so that a step costs little.
  draw(bytes, first, last) {
    const fit = this.fit;
    if (!fit) return;
    // One row more on each side, for the linear filter's reach.
    const top = Math.max(0, first - 1), bottom = Math.min(pictureHeight - 1, last + 1);
    const rows = bottom - top + 1, scale = fit.scale;
    // The band canvases are the band's size (a drawing from a canvas copies
    // all of it), resized only when the band's height changes.
    if (this.band.width !== pictureWidth) this.band.width = pictureWidth;
    if (this.band.height !== rows) this.band.height = rows;
    this.bandContext.putImageData(
        new ImageData(bytes.subarray(top * rowBytes, (bottom + 1) * rowBytes), pictureWidth, rows), 0, 0);
    const context = this.context;
    // Just above 640 pixels the whole-number stage would be up to eight
    // times the picture (5120 x 3840 for a 700-pixel canvas): each canvas
    // pixel takes the program pixel under its centre instead, computed
    // here (a browser's own nearest sampling is not exact enough), which
    // keeps every program pixel's colour at its centre as well.
    if (fit.linear && fit.w > pictureWidth &&
        pictureWidth * scale * pictureHeight * scale > 4 * fit.w * fit.h) {
      drawNearest(this.context, fit, bytes, first, last);
      return;
    }
    if (!fit.linear) {
      context.imageSmoothingEnabled = false;
      context.drawImage(this.band, 0, 0, pictureWidth, rows, fit.x, fit.y + top * scale, fit.w, rows * scale);
      return;
    }
    const enlargedWidth = pictureWidth * scale;
    if (this.enlarged.width !== enlargedWidth) this.enlarged.width = enlargedWidth;
    if (this.enlarged.height !== rows * scale) this.enlarged.height = rows * scale;
    this.enlargedContext.imageSmoothingEnabled = false;
    this.enlargedContext.drawImage(this.band, 0, 0, pictureWidth, rows, 0, 0, enlargedWidth, rows * scale);
    context.imageSmoothingEnabled = true;
    // Reduced (below 640 pixels) by averaging, which keeps some light of
    // every one-pixel line; enlarged linearly.
    context.imageSmoothingQuality = fit.w < pictureWidth ? 'high' : 'low';
    // The canvas rows of the changed program rows, whole; the margins
    // only feed the filter.
    const rowTop = (row) => fit.y + row * fit.h / pictureHeight;
    const y0 = top < first ? Math.floor(rowTop(first)) : fit.y;
    const y1 = bottom > last ? Math.ceil(rowTop(last + 1)) : fit.y + fit.h;
    const toBand = (y) => (y - fit.y) * pictureHeight * scale / fit.h - top * scale;
    const s0 = toBand(y0), s1 = toBand(y1);
    context.drawImage(this.enlarged, 0, s0, enlargedWidth, s1 - s0, fit.x, y0, fit.w, y1 - y0);
  }
}
