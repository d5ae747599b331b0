// The slit's chain beside the disc's, a choice of the chain's panel: in
// place of the chain, its canvas #slit (fitted to device pixels as the
// chain's is), the slider of the angle from 0 to 3 λ/a and the text; under
// them its button « Fente et disque », so that it never takes the room of
// the chain's canvas.
// The program draws the view 'slit' and says what it shows; the program's
// own chain is untouched until the button is pressed. Its controls are made
// here, inside #chain-panel, whose keys the program leaves to the page.
import {ViewPicture} from './view-picture.js';
import {words} from './words.js';

const chainParts = ['chain-stage', 'chain-choice', 'chain-text'];

// The angle in hundredths of λ/a, as the page writes it.
const angleText = (hundredths) => words.slitAngle((hundredths / 100).toFixed(2).replace('.', ','));

export class SlitView {
  // `program` is the runtime's part of the page: the program's view
  // 'slit' is shown, chosen in and read through it.
  constructor(program) {
    this.program = program;
    this.shown = false;
    this.picture = new ViewPicture(program, 'slit', 'slit-stage');
  }

  // The controls, made once the page's script runs; `running()` says
  // whether the program can be told.
  listen({running}) {
    const panel = document.getElementById('chain-panel');
    const part = document.createElement('div');
    part.id = 'slit-part';
    // The slider says the whole sentence (aria-valuetext), once a step;
    // nothing here is a live region.
    part.innerHTML = `<div id="slit-view" hidden>
        <div id="slit-stage">
          <canvas id="slit" width="640" height="480" role="img" aria-describedby="slit-text"></canvas>
        </div>
        <div id="slit-choice">
          <label for="slit-angle"></label>
          <input id="slit-angle" type="range" min="0" max="300" value="100" step="1">
          <span id="slit-where" aria-hidden="true"></span>
        </div>
        <p id="slit-text"></p>
      </div>
      <button id="slit-toggle" type="button" aria-pressed="false" aria-controls="slit-view"></button>`;
    panel.append(part);
    const button = document.getElementById('slit-toggle');
    button.textContent = words.slitButton;
    document.querySelector('label[for="slit-angle"]').textContent = words.slitLabel;
    document.getElementById('slit').setAttribute('aria-label', words.slitCanvas);
    button.addEventListener('click', () => this.toggle(running()));
    document.getElementById('slit-angle').addEventListener('input', (event) => {
      if (running()) this.program.chooseInView('slit', Number(event.target.value));
    });
  }

  // The program drew the view; `bytes` is its picture, `width` x `height`
  // RGBA.
  show(bytes, width, height) {
    this.picture.show(bytes, width, height);
    const {value} = this.program.viewState('slit');
    const range = document.getElementById('slit-angle');
    range.value = String(value);
    const text = this.program.viewText('slit');
    range.setAttribute('aria-valuetext', text);
    document.getElementById('slit-where').textContent = angleText(value);
    document.getElementById('slit-text').textContent = text;
  }

  // The button shows the two chains in place of the program's, or the
  // program's again; a running program is told.
  toggle(running) {
    this.shown = !this.shown;
    document.getElementById('slit-toggle').setAttribute('aria-pressed', String(this.shown));
    document.getElementById('slit-view').hidden = !this.shown;
    for (const id of chainParts) document.getElementById(id).hidden = this.shown;
    if (running) this.program.setViewShown('slit', this.shown);
  }

  // The program has started: it draws the view if asked before.
  start() {
    if (this.shown) this.program.setViewShown('slit', true);
  }
}
