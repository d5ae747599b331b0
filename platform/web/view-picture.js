// A view's picture beside the program's: its canvas (fitted to device
// pixels as the picture is), made when the program first draws the view,
// laid again when its stage's device pixels change and before each picture,
// and the program's last picture kept to draw again then.
import {watchDevicePixels} from './device-pixels.js';
import {FittedPicture} from './fitted-picture.js';

export class ViewPicture {
  // The canvas #`canvasId` in its box #`stageId`; `program` computes the
  // fit.
  constructor(program, canvasId, stageId) {
    this.program = program;
    this.canvasId = canvasId;
    this.stageId = stageId;
    this.fitted = null;  // the canvas, once the program first drew it
    this.bytes = null;  // the program's last picture, RGBA
  }

  // The fit of the picture on its canvas, {x, y, w, h, scale, linear}
  // (null before the first picture).
  get fit() { return this.fitted?.fit ?? null; }

  // The canvas, null before the first picture.
  get canvas() { return this.fitted?.canvas ?? null; }

  // The program drew the view; `bytes` is its picture, `width` x `height`
  // RGBA.
  show(bytes, width, height) {
    if (!this.fitted) {
      this.fitted = new FittedPicture(document.getElementById(this.canvasId),
                                      (...size) => this.program.computeFit(...size), width, height);
      this.fitted.open();
      watchDevicePixels(document.getElementById(this.stageId), () => this.refit());
    }
    // Laid again here too: a view shown again after it was hidden (its stage
    // then measured nothing) is drawn at its size at once, not only once the
    // watcher has seen the layout.
    this.fitted.refit();
    this.bytes = bytes;
    this.fitted.draw(bytes, 0, height - 1);
  }

  // Lays the canvas on device pixels again, and the picture on it.
  refit() {
    if (this.fitted.refit() && this.bytes) this.fitted.draw(this.bytes, 0, this.fitted.height - 1);
  }
}
