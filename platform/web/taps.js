// Taps and clicks: one on the page, but on its buttons, links and the
// chain's controls, is a key for the program; after the scan, with the chain
// shown, pointing at the picture chooses the chain's column instead.

export function listenToTaps(program) {
  const pointAtPicture = (event) => program.state === 'waiting' &&
      program.chain.pointAt(event, document.getElementById('screen'));
  document.addEventListener('click', (event) => {
    if (event.target.closest('button, a, #legend, #chain-panel')) return;
    if (pointAtPicture(event)) return;
    if (program.running()) program.wake(Module._diffraction_tap() !== 0);
  });
  document.addEventListener('pointermove', (event) => {
    // A mouse over the picture, or a finger dragged on it.
    if (event.pointerType === 'mouse' || event.buttons !== 0) pointAtPicture(event);
  });
}
