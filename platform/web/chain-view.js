// The chain of phasors beside the picture, on asking: its canvas #chain
// (fitted to device pixels as the picture is), the slider that chooses its
// column after the scan, the text for screen readers, and the button that
// shows or hides it. The program draws it and says where it is; this is its
// side on the page.
import {bringIntoSight} from './in-sight.js';
import {ViewPicture} from './view-picture.js';
import {words} from './words.js';

const panel = () => document.getElementById('chain-panel');
const toggleButton = () => document.getElementById('chain-toggle');
const slider = () => document.getElementById('chain-column');

export class ChainView {
  // `program` is the runtime's part of the page: the program's view
  // 'chain' is shown, chosen in and read through it.
  constructor(program) {
    this.program = program;
    this.shown = false;
    this.picture = new ViewPicture(program, 'chain', 'chain-stage');
    this.times = [];  // milliseconds each picture of the chain took the page
  }

  // The program's last picture of the chain, RGBA.
  get bytes() { return this.picture.bytes; }

  // The program drew the chain; `bytes` is its picture, `width` x `height`
  // RGBA.
  show(bytes, width, height) {
    const start = performance.now();
    this.picture.show(bytes, width, height);
    this.followProgram();
    this.times.push(performance.now() - start);
  }

  // The slider and the text follow the view: during the scan the column
  // summed, after it the one chosen. None of them is a live region: the
  // slider, moved, says its value, the whole sentence, once a step; during
  // the scan it cannot be focused and says nothing.
  followProgram() {
    const {value: column, last, open: canChoose} = this.program.viewState('chain');
    const range = slider();
    range.max = String(last);
    range.value = String(column);
    range.disabled = !canChoose;
    const text = this.program.viewText('chain');
    range.setAttribute('aria-valuetext', text);
    // Its first part, the column, shown beside the slider.
    document.getElementById('chain-where').textContent = text.split(words.placeEnd)[0];
    document.getElementById('chain-text').textContent = text;
  }

  // The button shows or hides the chain; a running program is told.
  toggle(running) {
    this.shown = !this.shown;
    toggleButton().setAttribute('aria-pressed', String(this.shown));
    panel().hidden = !this.shown;
    document.body.classList.toggle('with-chain', this.shown);
    if (running) this.program.setViewShown('chain', this.shown);
    if (this.shown) bringIntoSight(document.getElementById('stage'), panel());
  }

  // The program has started: it draws the chain if asked before.
  start() {
    if (this.shown) this.program.setViewShown('chain', true);
  }

  // After the scan, with the chain shown, pointing at the picture (the
  // canvas `canvas`) chooses the column under it (true); the program
  // decides. Call it only while the program waits.
  pointAt(event, canvas) {
    if (!this.shown || event.target !== canvas) return false;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    return Module._diffraction_point(x, y, canvas.width, canvas.height) !== 0;
  }

  // The program could not start: no chain to show.
  withdraw() {
    if (this.shown) this.toggle(false);
    toggleButton().hidden = true;
  }

  // The program has ended: nothing more to choose.
  end() {
    slider().disabled = true;
    toggleButton().disabled = true;
  }

  // The button, and the slider while the program waits (`waiting()`).
  listen({running, waiting}) {
    toggleButton().addEventListener('click', () => this.toggle(running()));
    slider().addEventListener('input', (event) => {
      if (waiting()) this.program.chooseInView('chain', Number(event.target.value));
    });
  }
}

// The chain's slider keeps its keys (its arrows, Home, End) and its taps:
// they are not the program's.
export const isChainControl = (target) => target instanceof Element &&
    target.closest('#chain-panel') !== null;
