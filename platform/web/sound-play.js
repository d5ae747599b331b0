// The pattern's notes played with Web Audio: the program makes them
// (sound_bridge.cc), this only schedules them, on the page's AudioContext or
// on an OfflineAudioContext that renders them to samples (what the tests
// listen to). A note is [start, duration, pan, amplitude's pitch,
// intensity's pitch, click]: s, s, -1 to 1, Hz (0: that voice is silent),
// Hz, 0 or 1.

// How loud each part is, before the user's volume: the amplitude's voice a
// sine, the intensity's a softer triangle an octave lower, the dark rings'
// clicks a short burst of noise that stands out of both (all three add up
// to 1, so that nothing clips at full volume).
const amplitudeLevel = 0.45;
const intensityLevel = 0.2;
const clickLevel = 0.35;
const clickSeconds = 0.004;
// Fades at a sound's ends, against a crack in the speakers.
const fadeSeconds = 0.01;

// The click's samples: noise dying away within clickSeconds, the same at
// every click (a fixed seed).
function clickBuffer(context) {
  const length = Math.max(1, Math.round(clickSeconds * context.sampleRate));
  const buffer = context.createBuffer(1, length, context.sampleRate);
  const data = buffer.getChannelData(0);
  let seed = 12345;
  for (let i = 0; i < length; ++i) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    data[i] = (seed / 1073741824 - 1) * Math.exp(-5 * i / length);
  }
  return buffer;
}

// A sound playing: stop() silences it at once.
class Playing {
  constructor(context, volume) {
    this.context = context;
    this.master = context.createGain();
    this.master.gain.value = volume;
    this.master.connect(context.destination);
    this.sources = [];
  }

  // One voice following `pitchOf(note)` through `notes`, from `at` (s on
  // the context's clock), `scale` s for each second of the notes.
  voice(notes, pitchOf, {type, level, at, scale}) {
    const voiced = notes.filter((note) => pitchOf(note) > 0);
    if (voiced.length === 0) return;
    const oscillator = this.context.createOscillator();
    oscillator.type = type;
    const pan = this.context.createStereoPanner();
    const gain = this.context.createGain();
    oscillator.connect(gain).connect(pan).connect(this.master);
    for (const note of voiced) {
      const when = at + note[0] * scale;
      oscillator.frequency.setValueAtTime(pitchOf(note), when);
      pan.pan.setValueAtTime(note[2], when);
    }
    const last = voiced[voiced.length - 1];
    const start = at + voiced[0][0] * scale;
    const end = at + (last[0] + last[1]) * scale;
    const fade = Math.min(fadeSeconds, (end - start) / 4);
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(level, start + fade);
    gain.gain.setValueAtTime(level, end - fade);
    gain.gain.linearRampToValueAtTime(0, end);
    oscillator.start(start);
    oscillator.stop(end);
    this.sources.push(oscillator);
  }

  // A click at the start of each note that has one.
  clicks(notes, {at, scale}) {
    const buffer = clickBuffer(this.context);
    for (const note of notes.filter((n) => n[5])) {
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      const pan = this.context.createStereoPanner();
      pan.pan.value = note[2];
      const gain = this.context.createGain();
      gain.gain.value = clickLevel;
      source.connect(gain).connect(pan).connect(this.master);
      source.start(at + note[0] * scale);
      this.sources.push(source);
    }
  }

  stop() {
    for (const source of this.sources) {
      try {
        source.stop();
      } catch {
        // Not started yet, or already over: nothing to stop.
      }
    }
    this.master.disconnect();
  }
}

// Plays `notes` on `context` from `at` (its clock; now when not given),
// lasting `seconds` for the notes' one second; `voices` 'amplitude',
// 'intensity' or 'both'; `volume` from 0 to 1. Returns the Playing and the
// time it ends.
export function playNotes(context, notes, {seconds = 1, volume = 0.5, voices = 'amplitude', at} = {}) {
  const playing = new Playing(context, volume);
  const from = at ?? context.currentTime + 0.05;
  const timing = {at: from, scale: seconds};
  if (voices !== 'intensity') {
    playing.voice(notes, (note) => note[3], {type: 'sine', level: amplitudeLevel, ...timing});
  }
  if (voices !== 'amplitude') {
    playing.voice(notes, (note) => note[4], {type: 'triangle', level: intensityLevel, ...timing});
  }
  playing.clicks(notes, timing);
  const last = notes[notes.length - 1];
  return {playing, end: from + (last ? (last[0] + last[1]) * seconds : 0)};
}

// While the scan runs: a held tone whose pitch follows each column as it
// is summed (on the axis: the column appears on both sides at once), and a
// click when the column before was a dark ring.
export class LiveVoice {
  constructor(context, {volume = 0.5, voices = 'amplitude'} = {}) {
    this.playing = new Playing(context, volume);
    this.voices = voices;
    this.oscillators = [];
    const parts = [['sine', amplitudeLevel, 3], ['triangle', intensityLevel, 4]]
        .filter(([type]) => voices === 'both' || (voices === 'intensity') === (type === 'triangle'));
    for (const [type, level, index] of parts) {
      const oscillator = context.createOscillator();
      oscillator.type = type;
      const gain = context.createGain();
      gain.gain.setValueAtTime(0, context.currentTime);
      gain.gain.linearRampToValueAtTime(level, context.currentTime + fadeSeconds);
      oscillator.connect(gain).connect(this.playing.master);
      oscillator.start();
      this.playing.sources.push(oscillator);
      this.oscillators.push({oscillator, index});
    }
  }

  // The column's note, now.
  note(note) {
    const context = this.playing.context;
    for (const {oscillator, index} of this.oscillators) {
      if (note[index] > 0) oscillator.frequency.setTargetAtTime(note[index], context.currentTime, 0.005);
    }
    if (note[5]) this.playing.clicks([[0, 0, 0, 0, 0, 1]], {at: context.currentTime, scale: 1});
  }

  stop() { this.playing.stop(); }
}
