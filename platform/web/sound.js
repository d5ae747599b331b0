// The pattern for a listener, in a panel at the foot of the page: « Écouter
// la figure » plays the scanned profile across the picture (its mapping said
// first), at a speed and volume the user sets, stopped at once by Échap or
// the button; an option plays each column as the scan sums it; a stepping
// widget walks through the picture a column at a time; a button writes the
// whole pattern in words. The program makes the notes and every sentence
// (sound_bridge.cc); this plays them (sound-play.js) and says them.
//
// Nothing sounds unless asked: the AudioContext is made at the user's first
// gesture in the panel. The panel's keys and clicks are its own, never the
// program's (they do not reach the page's listeners), and the stepping
// widget's arrows act only while it has the focus: role="application" on
// that one element hands the screen reader's keys to it there alone, and
// Tab leaves it; nothing listens on the document but Échap, which stops
// the sound and goes on to wherever it went.
import {LiveVoice, playNotes} from './sound-play.js';
import {words} from './words.js';

const voiceChoices = [
  ['amplitude', words.soundVoiceAmplitude], ['intensity', words.soundVoiceIntensity],
  ['both', words.soundVoiceBoth],
];
// Seconds of the mapping's lead before the first sweep of a mapping, for
// each character of its sentence: a screen reader says it first. Later
// sweeps wait a moment only.
const leadPerCharacter = 0.06;
const shortLead = 0.8;
const stepSeconds = 0.25;
const liveSeconds = 0.03;

// `tag` with `attributes` and `children` (elements or texts).
function element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.append(...children);
  return made;
}

function slider(id, label, {min, max, value}) {
  const input = element('input', {id, type: 'range', min, max, value, step: 1});
  // The value shown beside the slider; the slider itself says it
  // (aria-valuetext), so this is no live region (an <output> would be one).
  const output = element('span', {class: 'sound-value', 'aria-hidden': 'true'});
  return {input, output, row: element('div', {class: 'sound-row'},
                                      element('label', {for: id}, label), input, output)};
}

// The panel's elements, made and placed after the legend (nothing above
// it moves).
function makePanel() {
  const seconds = slider('sound-seconds', words.soundSeconds, {min: 3, max: 30, value: 8});
  const volume = slider('sound-volume', words.soundVolume, {min: 0, max: 100, value: 50});
  const voices = element('select', {id: 'sound-voices'},
                         ...voiceChoices.map(([value, name]) => element('option', {value}, name)));
  const live = element('input', {id: 'sound-live', type: 'checkbox'});
  const play = element('button', {id: 'sound-play', type: 'button', disabled: ''}, words.soundPlay);
  const describe = element('button', {id: 'sound-describe', type: 'button', disabled: ''},
                           words.soundDescribe);
  const steps = element('div', {
    id: 'sound-steps', tabindex: 0, role: 'application', 'aria-roledescription': words.soundStepsRole,
    'aria-labelledby': 'sound-steps-label', 'aria-describedby': 'sound-steps-help', 'aria-disabled': 'true',
  });
  const stepShown = element('span', {'aria-hidden': 'true'}, words.soundNotYet);
  steps.append(stepShown);
  const panel = element('section', {id: 'sound-panel', 'aria-labelledby': 'sound-title'},
      element('h2', {id: 'sound-title'}, words.soundTitle),
      element('div', {class: 'sound-row'}, live, element('label', {for: 'sound-live'}, words.soundLive)),
      element('div', {class: 'sound-row'}, play, describe),
      seconds.row, volume.row,
      element('div', {class: 'sound-row'}, element('label', {for: 'sound-voices'}, words.soundVoices), voices),
      element('p', {id: 'sound-steps-label'}, words.soundSteps),
      steps, element('p', {id: 'sound-steps-help'}, words.soundStepsHelp),
      element('p', {id: 'sound-mapping'}),
      element('p', {id: 'sound-description', tabindex: -1}),
      element('p', {id: 'sound-said', 'aria-live': 'assertive', 'aria-atomic': 'true',
                    class: 'visually-hidden'}));
  document.querySelector('main').append(panel);
  return {panel, seconds, volume, voices, live, play, describe, steps, stepShown};
}

export class SoundPanel {
  // `program` is Module.diffraction: the run's state and soundJson.
  constructor(program) {
    this.program = program;
    this.ui = makePanel();
    this.context = null;
    this.pattern = null;  // the program's pattern, once the scan is over
    this.position = 0;  // the step's place: -last (left edge) to last
    this.sweep = null;  // the sound playing: {playing, end, timer}
    this.liveVoice = null;
    this.liveColumn = -1;
    this.mappingsSaid = new Set();
    this.times = {};  // the context's clock at which the last sweep starts and ends, for the tests
    this.showSettings();
    // A program that could not start leaves nothing to hear.
    if (program.state === 'failed') this.ui.panel.hidden = true;
  }

  get voices() { return this.ui.voices.value; }
  get seconds() { return Number(this.ui.seconds.input.value); }
  get volume() { return Number(this.ui.volume.input.value) / 100; }

  showSettings() {
    for (const [control, text] of [[this.ui.seconds, words.soundSecondsValue(this.seconds)],
                                   [this.ui.volume, `${this.ui.volume.input.value}\u00a0%`]]) {
      control.output.textContent = text;
      control.input.setAttribute('aria-valuetext', text);
    }
  }

  // Made on a gesture of the user's, never before.
  audio() {
    if (!this.context) this.context = new window.AudioContext();
    if (this.context.state === 'suspended') this.context.resume();
    return this.context;
  }

  // `text` through the live region, once, even when it is the same again.
  say(text) {
    const said = document.getElementById('sound-said');
    said.textContent = '';
    requestAnimationFrame(() => { said.textContent = text; });
  }

  // The run's state changed to `state`.
  follow(state) {
    if (state === 'scanning' && this.ui.live.checked) this.listenToScan();
    if (state === 'waiting' && !this.pattern) this.takePattern();
    if (state !== 'scanning') this.stopLive();
    if (state === 'failed') this.ui.panel.hidden = true;
  }

  takePattern() {
    this.pattern = this.program.soundJson('pattern');
    const ready = this.pattern !== null;
    this.ui.play.disabled = !ready;
    this.ui.describe.disabled = !ready;
    this.ui.steps.setAttribute('aria-disabled', String(!ready));
    this.ui.stepShown.textContent = ready ? this.pattern.steps[this.last] : words.soundNone;
    this.position = 0;
  }

  get last() { return (this.pattern.steps.length - 1) / 2; }

  // « Écouter la figure », or « Arrêter le son » while it plays.
  toggleSweep() {
    if (this.sweep) {
      this.stopSweep(true);
      return;
    }
    const context = this.audio();
    const mapping = this.pattern.mappings[voiceChoices.findIndex(([v]) => v === this.voices)];
    document.getElementById('sound-mapping').textContent = mapping;
    this.say(mapping);
    const lead = this.mappingsSaid.has(mapping) ? shortLead : Math.min(7, leadPerCharacter * mapping.length);
    this.mappingsSaid.add(mapping);
    const at = context.currentTime + lead;
    const {playing, end} = playNotes(context, this.pattern.notes,
                                     {seconds: this.seconds, volume: this.volume, voices: this.voices, at});
    this.times = {start: at, end};
    const timer = window.setTimeout(() => this.stopSweep(false), (end - context.currentTime) * 1000 + 100);
    this.sweep = {playing, timer};
    this.ui.play.textContent = words.soundStop;
  }

  // `said`: the user stopped it, and hears so.
  stopSweep(said) {
    if (!this.sweep) return;
    this.sweep.playing.stop();
    window.clearTimeout(this.sweep.timer);
    this.sweep = null;
    this.ui.play.textContent = words.soundPlay;
    if (said) this.say(words.soundStopped);
  }

  describePattern() {
    const text = document.getElementById('sound-description');
    text.textContent = this.pattern.description;
    text.focus();
  }

  // A key in the stepping widget; true when it was a step.
  step(key) {
    const last = this.last;
    const to = {ArrowLeft: this.position - 1, ArrowRight: this.position + 1, Home: -last, End: last}[key];
    if (to === undefined) return false;
    this.position = Math.max(-last, Math.min(last, to));
    const index = this.position + last;
    const sentence = this.pattern.steps[index];
    this.ui.stepShown.textContent = sentence;
    this.say(sentence);
    const note = this.pattern.notes[index];
    this.stopSweep(false);
    this.stepSound?.stop();
    this.stepSound = playNotes(this.audio(), [[0, 1, note[2], note[3], note[4], note[5]]],
                               {seconds: stepSeconds, volume: this.volume, voices: this.voices}).playing;
    return true;
  }

  // While the scan runs, each column summed as it comes.
  listenToScan() {
    if (this.liveVoice || this.program.state !== 'scanning') return;
    this.liveVoice = new LiveVoice(this.audio(), {volume: this.volume, voices: this.voices});
    const tick = () => {
      if (!this.liveVoice) return;
      const column = Module._diffraction_sound_column();
      for (; this.liveColumn < column; ++this.liveColumn) {
        this.liveVoice.note(this.program.soundJson('live', this.liveColumn + 1, liveSeconds));
      }
      requestAnimationFrame(tick);
    };
    tick();
  }

  stopLive() {
    this.liveVoice?.stop();
    this.liveVoice = null;
  }

  listen() {
    const {panel, play, describe, steps, live, seconds, volume} = this.ui;
    // The panel's keys and clicks are not the program's.
    for (const type of ['keydown', 'keyup', 'click']) panel.addEventListener(type, (e) => e.stopPropagation());
    play.addEventListener('click', () => this.toggleSweep());
    describe.addEventListener('click', () => this.describePattern());
    seconds.input.addEventListener('input', () => this.showSettings());
    volume.input.addEventListener('input', () => this.showSettings());
    live.addEventListener('change', () => {
      if (!live.checked) {
        this.stopLive();
        return;
      }
      this.audio();  // on this gesture, even before the scan
      this.listenToScan();
    });
    steps.addEventListener('keydown', (event) => {
      if (this.pattern && !event.altKey && !event.ctrlKey && !event.metaKey && this.step(event.key)) {
        event.preventDefault();
      }
    });
    // Échap stops the sound wherever the focus is, and goes on.
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        this.stopSweep(true);
        this.stepSound?.stop();
      }
    }, {capture: true});
  }
}

// The panel, following the run's state (asked ten times a second: the
// program says nothing to the page's modules when it changes).
export function listenToSound(program) {
  const sound = new SoundPanel(program);
  sound.listen();
  let state = null;
  const watch = window.setInterval(() => {
    if (program.state === state) return;
    state = program.state;
    sound.follow(state);
    if (state === 'ended' || state === 'failed') window.clearInterval(watch);
  }, 100);
  return sound;
}
