// What is happening, in words: said in the live region for screen readers,
// and every failure shown over the canvas.

export function say(text) {
  document.getElementById('status').textContent = text;
}

// A failure over the canvas, with what the browser said of it (`detail`)
// when there is any. Said once, however many ways the same failure is
// noticed.
export function showProblem(message, detail) {
  const problem = document.getElementById('problem');
  if (!problem.hidden && problem.firstChild && problem.firstChild.textContent === message) return;
  problem.replaceChildren();
  const paragraph = document.createElement('p');
  paragraph.textContent = message;
  problem.append(paragraph);
  if (detail) {
    const pre = document.createElement('pre');
    pre.textContent = detail;
    problem.append(pre);
  }
  problem.hidden = false;
  say(message);
}
