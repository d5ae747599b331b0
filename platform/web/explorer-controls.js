// The explorer's controls: native sliders, buttons, a list and radio
// buttons, each showing a setting of the core. A slider moves over the
// core's table of values for its setting (its steps, their texts with their
// units, as a screen reader says them: « 633 nm, rouge »), so that the page
// holds no rule of its own: it only says which step the user chose.

const element = (id) => document.getElementById(id);
// The sliders, by setting: each is the input #name, its text in #name-value.
export const sliders = ['wavelength', 'diameter', 'distance', 'exposure'];

export class Controls {
  // `tables`: by setting, {texts, values} of its steps, from the core;
  // `scales`: the texts of the scales to choose from; `defaults`: the
  // settings of a fresh explorer, by setting; `changed(settings,
  // what)` is told each change the user makes (`what`: the setting, or
  // 'reset' or 'fit').
  constructor({tables, scales, defaults}, changed) {
    this.tables = tables;
    this.defaults = defaults;
    this.changed = changed;
    this.settings = {};
    this.shown = {};  // each slider's step and words as last shown
    for (const name of sliders) {
      const input = element(name);
      input.min = '0';
      input.max = String(tables[name].texts.length - 1);
      input.disabled = false;
    }
    const list = element('scale');
    list.replaceChildren(...scales.map((text, index) => new Option(text, String(index))));
    list.disabled = false;
    element('fit-scale').disabled = false;
    // A preset is a step of the wavelength's table, found by its value.
    for (const button of document.querySelectorAll('[data-wavelength]')) {
      button.hidden = this.presetStep(button) < 0;
    }
  }

  presetStep(button) {
    return this.tables.wavelength.values.indexOf(Number(button.dataset.wavelength));
  }

  // Shows `settings` (by setting, the step chosen; display's number), and
  // the values in words, `said` by setting, where the core gave them (a
  // value from the address may lie between two steps); else the steps'.
  show(settings, said = {}) {
    this.settings = {...settings};
    // Only what changed: during a drag the page is not laid out again for
    // the other controls.
    for (const name of sliders) {
      const text = said[name] ?? this.tables[name].texts[settings[name]];
      if (this.shown[name] === `${settings[name]} ${text}`) continue;
      this.shown[name] = `${settings[name]} ${text}`;
      const input = element(name);
      input.value = String(settings[name]);
      input.setAttribute('aria-valuetext', text);
      element(`${name}-value`).textContent = text;
    }
    element('scale').value = String(settings.scale);
    for (const radio of document.querySelectorAll('input[name="affichage"]')) {
      radio.checked = Number(radio.dataset.display) === settings.display;
    }
    for (const button of document.querySelectorAll('[data-wavelength]')) {
      const pressed = String(this.presetStep(button) === settings.wavelength);
      if (button.getAttribute('aria-pressed') !== pressed) button.setAttribute('aria-pressed', pressed);
    }
  }

  change(name, value) {
    const settings = {...this.settings, [name]: value};
    this.show(settings);
    this.changed(settings, name);
  }

  listen() {
    for (const name of sliders) {
      element(name).addEventListener('input', (event) => this.change(name, Number(event.target.value)));
    }
    element('scale').addEventListener('change', (event) => this.change('scale', Number(event.target.value)));
    document.querySelectorAll('input[name="affichage"]').forEach((radio, index) => {
      radio.dataset.display = String(index);
      radio.addEventListener('change', () => this.change('display', index));
    });
    for (const button of document.querySelectorAll('[data-wavelength]')) {
      button.addEventListener('click', () => this.change('wavelength', this.presetStep(button)));
    }
    element('fit-scale').addEventListener('click', () => this.changed(this.settings, 'fit'));
    // The core's defaults at once, as a wish like any other: a later one
    // made before the worker answers keeps them.
    element('reset').addEventListener('click', () => {
      this.show(this.defaults);
      this.changed(this.defaults, 'reset');
    });
  }
}
