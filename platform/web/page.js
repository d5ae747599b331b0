// The page around the program: the canvas fitted to the window in device
// pixels, keys and taps handed to the program, what is happening said in
// words for screen readers, and every failure said in the page's language.
// It starts the program (index.js) once the runtime's settings are in place,
// so that it can say when the program cannot load.
import {watchDevicePixels} from './device-pixels.js';
import {listenToDownloads, makeData} from './downloads.js';
import {listenToFullScreenButton} from './full-screen.js';
import {listenToKeys} from './keys.js';
import {registerServiceWorker} from './offline.js';
import {program, startProgram} from './program.js';
import {listenToSound} from './sound.js';
import {listenToTaps} from './taps.js';

// The tests read the run's state here.
window.diffraction = program;
startProgram();

listenToKeys(program);
listenToTaps(program);
document.getElementById('restart').addEventListener('click', () => window.location.reload());
// Shown once the page's script runs (their room is kept from the start, so
// that nothing moves): without it they would do nothing.
for (const id of ['full-screen', 'chain-toggle']) delete document.getElementById(id).dataset.waiting;
listenToDownloads({running: () => program.running(), make: () => makeData(program.dataText)});
listenToFullScreenButton();
program.chain.listen({running: () => program.running(), waiting: () => program.state === 'waiting'});
program.views.slit.listen({running: () => program.running()});
// The tests read the sound's panel here.
window.diffractionSound = listenToSound(program);

// The stage, whose size the layout decides; the canvas follows it.
watchDevicePixels(document.getElementById('stage'), () => program.screen.refit());

registerServiceWorker();
