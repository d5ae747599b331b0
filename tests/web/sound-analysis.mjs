// The page's sound heard without speakers, in either browser: the sweep
// rendered by an OfflineAudioContext through the page's own player
// (sound-play.js), then measured note by note: the pitch from the zero
// crossings, the side from the two channels' energies, the clicks from what
// the clicks add to the tones. Handed to page.evaluate, it runs in the page.
export async function listenToSweep({seconds, voices = 'amplitude', rate = 22050}) {
  const {playNotes} = await import('./sound-play.js');
  const notes = window.diffractionSound.pattern.notes;
  const render = async (list) => {
    const context = new window.OfflineAudioContext(2, Math.ceil(rate * (seconds + 0.1)), rate);
    playNotes(context, list, {seconds, voices, volume: 1, at: 0});
    const buffer = await context.startRendering();
    return [buffer.getChannelData(0), buffer.getChannelData(1)];
  };
  const [left, right] = await render(notes.map((note) => [...note.slice(0, 5), 0]));
  const [leftAll, rightAll] = await render(notes);
  const heard = notes.map(([start, duration]) => {
    const from = Math.ceil((start * seconds + 0.003) * rate);
    const to = Math.floor((start + duration) * seconds * rate) - 2;
    let crossings = 0, first = -1, last = -1, energyLeft = 0, energyRight = 0;
    for (let i = from; i < to; ++i) {
      if ((left[i] + right[i] < 0) !== (left[i + 1] + right[i + 1] < 0)) {
        ++crossings;
        if (first < 0) first = i;
        last = i;
      }
      energyLeft += left[i] * left[i];
      energyRight += right[i] * right[i];
    }
    const pitch = crossings > 2 ? (crossings - 1) / 2 / ((last - first) / rate) : 0;
    return {pitch, balance: (energyRight - energyLeft) / (energyRight + energyLeft)};
  });
  // A click is heard where the sweep with its clicks leaves the sweep
  // without them; one click lasts a few milliseconds.
  const clicks = [];
  for (let i = 0, quietUntil = -1; i < left.length; ++i) {
    const added = Math.abs(leftAll[i] - left[i]) + Math.abs(rightAll[i] - right[i]);
    if (added > 0.02 && i > quietUntil) {
      clicks.push(i / rate);
      quietUntil = i + 0.02 * rate;
    }
  }
  const clicked = notes.filter((note) => note[5] === 1).map((note) => note[0] * seconds);
  return {notes, heard, clicks, clicked};
}

// The program's amplitude of each column, from the page's own data file
// (the plain CSV), to hold the sound against. Runs in the page while the
// program waits.
export function amplitudes() {
  const lines = window.diffraction.dataText(0).trim().split('\n').slice(1);
  return lines.map((line) => Number(line.split(',')[4]));
}

// Checks, with `assert`, what listenToSweep heard against the notes and
// the profile's amplitudes: each note's pitch as made (within 3 %), the
// pitch rising where the amplitude rises and falling where it falls, the
// side of each note as its place, and one click at each dark ring's note.
export function checkHeard(assert, {notes, heard, clicks, clicked}, amplitude) {
  const last = (notes.length - 1) / 2;
  const column = (k) => Math.abs(k - last);
  for (let k = 0; k < notes.length; ++k) {
    const made = notes[k][3];
    assert.ok(Math.abs(heard[k].pitch - made) < 0.03 * made, `note ${k}: heard ${heard[k].pitch} Hz, made ${made}`);
    const pan = notes[k][2];
    if (Math.abs(pan) > 0.02) assert.equal(Math.sign(heard[k].balance), Math.sign(pan), `note ${k}'s side`);
    if (notes[k][5]) {
      const c = column(k);
      const darkest = amplitude[c] < amplitude[c - 1] && amplitude[c] < amplitude[c + 1];
      assert.ok(darkest, `click at column ${c}, no dark ring`);
    }
    if (k === 0) continue;
    const rise = amplitude[column(k)] - amplitude[column(k - 1)];
    // Above the scale's floor, 220 Hz (a thousandth of the centre), where
    // the step is larger than what the zero crossings can tell.
    const before = notes[k - 1][3];
    if (made > 221 && before > 221 && Math.abs(made - before) > 0.015 * made) {
      assert.equal(heard[k].pitch > heard[k - 1].pitch, rise > 0, `note ${k}: the pitch follows the amplitude`);
    }
  }
  assert.equal(clicks.length, clicked.length, `clicks heard at ${clicks}, made at ${clicked}`);
  clicks.forEach((at, k) => assert.ok(Math.abs(at - clicked[k]) < 0.003, `click ${k} at ${at} s, made ${clicked[k]}`));
}
