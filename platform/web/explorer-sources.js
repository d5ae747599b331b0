// The explorer's view and the two sources' controls: native radio buttons
// for the view (« Explorateur », « Fente et disque », « Deux sources »),
// and for two sources a list of instruments, a list of their targets and
// sliders over the core's steps of the separation and the brightness
// ratio. The core chooses and words everything; the page shows the figures
// of the view chosen and says what the core said, each slider's step in
// one sentence through its aria-valuetext.

const element = (id) => document.getElementById(id);
// The views by their radio buttons' values, as the core numbers them.
export const views = ['explorateur', 'fente', 'sources'];
const sliders = ['separation', 'ratio'];
// What the two sources' view hides: the explorer's figures and set-up.
const explorerParts = ['rings-figure', 'profile-figure', 'readout', 'set-up-fields', 'display-fields', 'chain-section'];

export class Sources {
  // `description`: the core's instruments ({name, targets}) and the
  // sliders' steps; `changed(what)` is told each change the user makes.
  constructor({instruments, steps}, changed) {
    this.instruments = instruments;
    this.steps = steps;
    this.changed = changed;
    this.view = 'explorateur';
    this.choice = {instrument: 0, target: -1, separation: steps.separation.indexOf(1), ratio: 0};
    const list = element('instrument');
    list.replaceChildren(...instruments.map(({name}, index) => new Option(name, String(index))));
    for (const name of sliders) element(name).max = String(steps[name].length - 1);
    for (const id of ['instrument', 'target', ...sliders]) element(id).disabled = false;
    this.showTargets();
    this.showChoice();
  }

  // The targets of the instrument chosen, after the sliders' own choice.
  showTargets() {
    const {targets} = this.instruments[this.choice.instrument];
    element('target').replaceChildren(new Option(element('target').dataset.none, '-1'),
                                      ...targets.map((name, index) => new Option(name, String(index))));
  }

  showChoice() {
    element('instrument').value = String(this.choice.instrument);
    element('target').value = String(this.choice.target);
    for (const name of sliders) element(name).value = String(this.choice[name]);
  }

  // The view's figures and controls, the others hidden.
  showView() {
    const sources = this.view === 'sources';
    for (const id of explorerParts) element(id).hidden = sources;
    element('sources-figure').hidden = !sources;
    element('sources-set').hidden = !sources;
    const profile = element('profile');
    const slit = this.view === 'fente';
    profile.setAttribute('aria-label', profile.dataset[slit ? 'slitLabel' : 'label']);
    const caption = element('profile-caption');
    caption.textContent = caption.dataset[slit ? 'slit' : 'disc'];
  }

  // What the frame's core holds: the sliders' steps, the target, and the
  // words, the same sentence for both sliders.
  show(said) {
    if (!said) return;
    this.choice = {...this.choice, separation: said.separation, ratio: said.ratio, target: said.target};
    this.showChoice();
    for (const name of sliders) {
      if (element(name).getAttribute('aria-valuetext') !== said.description) {
        element(name).setAttribute('aria-valuetext', said.description);
      }
      element(`${name}-value`).textContent = said.texts[name];
    }
    const paragraph = element('sources-text');
    if (paragraph.textContent !== said.description) paragraph.textContent = said.description;
  }

  change(what, choice) {
    this.choice = {...this.choice, ...choice};
    this.changed(what);
  }

  listen() {
    for (const radio of document.querySelectorAll('input[name="vue"]')) {
      radio.addEventListener('change', () => {
        this.view = radio.value;
        this.showView();
        this.changed('view');
      });
    }
    element('instrument').addEventListener('change', (event) => {
      this.choice.instrument = Number(event.target.value);
      this.choice.target = -1;
      this.showTargets();
      this.change('instrument', {});
    });
    element('target').addEventListener('change',
                                       (event) => this.change('target', {target: Number(event.target.value)}));
    // A slider's own choice leaves the target.
    for (const name of sliders) {
      element(name).addEventListener('input', (event) => {
        element('target').value = '-1';
        this.change(name, {[name]: Number(event.target.value), target: -1});
      });
    }
  }

  // The view numbered `number` (as the core numbers them), as if chosen.
  choose(number) {
    this.view = views[number] ?? views[0];
    for (const radio of document.querySelectorAll('input[name="vue"]')) radio.checked = radio.value === this.view;
    this.showView();
  }

  // What the worker is asked for: the view's number and the choice.
  get request() {
    return {view: views.indexOf(this.view), sources: {...this.choice}};
  }
}
