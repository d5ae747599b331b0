// The program's picture (640 x 480, RGBA) on the canvas #screen, fitted to
// whole device pixels of its stage (FittedPicture), the rows that changed
// drawn at each step.
import {FittedPicture} from './fitted-picture.js';

const pictureHeight = 480;

export class Screen {
  // `fitOf(width, height, imageWidth, imageHeight)` is the program's fit of
  // an image on a canvas of that many device pixels, [x, y, width, height,
  // whole scale, linear]; `picture()` the whole picture as last converted;
  // `ended()` whether the run has left the canvas blank.
  constructor({fitOf, picture, ended}) {
    this.fitOf = fitOf;
    this.picture = picture;
    this.ended = ended;
    this.fitted = null;
    this.frameTimes = [];  // milliseconds each step of the scan took the page
  }

  get canvas() { return this.fitted?.canvas ?? null; }
  get fit() { return this.fitted?.fit ?? null; }

  // The canvas; false when the browser gives no 2D context.
  open() {
    this.fitted = new FittedPicture(document.getElementById('screen'), this.fitOf);
    return this.fitted.open();  // the picture is still black
  }

  // Lays the canvas on whole device pixels of the stage, and draws the
  // picture again if it had to change (unless `redraw` is false).
  refit(redraw = true) {
    if (this.fitted?.refit() && redraw && !this.ended()) this.fitted.draw(this.picture(), 0, pictureHeight - 1);
  }

  // Rows `first` to `last` of the picture changed; `bytes` is the whole
  // picture.
  showRows(bytes, first, last) {
    const start = performance.now();
    // Reduced, each canvas pixel averages rows of several bands: the whole
    // (small) picture is drawn again.
    if (this.fit && this.fit.w < 640) {
      first = 0;
      last = pictureHeight - 1;
    }
    this.fitted.draw(bytes, first, last);
    this.frameTimes.push(performance.now() - start);
  }

  // The canvas black, and said so.
  blank(label) {
    const context = this.fitted?.context;
    if (!context) return;
    context.fillStyle = '#000';
    context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.canvas.setAttribute('aria-label', label);
  }
}
