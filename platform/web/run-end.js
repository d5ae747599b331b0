// The end of the run: the canvas left blank or not, a failure reported, the
// data files made while the program can still make them, and the focus on
// « Recommencer ».
import {makeData} from './downloads.js';
import {holdKeysDown} from './keys.js';
import {showProblem} from './problem.js';
import {words} from './words.js';

// `status` is the program's exit status; `report`, when not empty, what
// stopped it on an error.
export function endRun(program, status, keepPicture, report) {
  if (!keepPicture) program.screen.blank(words.blankScreen);
  if (report) {
    console.error(report);
    showProblem(words.stoppedOnError, report);
  }
  try {
    makeData(program.dataText);
  } catch {
    // A program that failed cannot make them: the links stay idle.
  }
  program.exitStatus = status;
  program.setState('ended');
  program.chain.end();
  holdKeysDown();
  const restart = document.getElementById('restart');
  restart.hidden = false;
  // Focused without scrolling the page (a landscape phone would jump).
  restart.focus({preventScroll: true});
}
