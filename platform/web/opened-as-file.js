// Opened from the disk, the page cannot run: the browser refuses modules
// and WebAssembly to a file. This one classic script, which the browser
// still runs, shows why: the words are the template #opened-as-file's, in
// the page itself, since a classic script cannot read the page's words
// module.
'use strict';

if (location.protocol === 'file:') {
  const problem = document.getElementById('problem');
  problem.replaceChildren(document.getElementById('opened-as-file').content.cloneNode(true));
  problem.hidden = false;
  document.getElementById('status').textContent = problem.textContent.trim();
  // The buttons that would do nothing, should a browser run the modules.
  for (const id of ['full-screen', 'chain-toggle']) document.getElementById(id).hidden = true;
}
