// The numbers behind the set-up shown, as the desktop's diffraction-profil
// writes them for the same set-up: made by the core in the worker when a
// link is first clicked, then offered as the two files until the set-up
// changes.

const links = {plain: 'data-plain', spreadsheet: 'data-spreadsheet'};
const urls = [];
let wanted = null;  // the link clicked, waiting for its file

// The files are for one set-up: a change takes them back.
export function forgetFiles() {
  for (const id of Object.values(links)) {
    const link = document.getElementById(id);
    delete link.dataset.ready;
    link.href = '#';
  }
  while (urls.length > 0) URL.revokeObjectURL(urls.pop());
}

// `id` was clicked before its file was made.
export function wantFile(id) {
  wanted = id;
}

// The worker's files, {plain, spreadsheet}: offered, and the one clicked
// downloaded.
export function offerFiles(files) {
  forgetFiles();
  for (const [kind, id] of Object.entries(links)) {
    // A spreadsheet reads the byte-order mark as "this is UTF-8", as in the
    // desktop tool's file.
    const parts = kind === 'spreadsheet' ? [new Uint8Array([0xEF, 0xBB, 0xBF]), files[kind]] : [files[kind]];
    const url = URL.createObjectURL(new Blob(parts, {type: 'text/csv;charset=utf-8'}));
    urls.push(url);
    const link = document.getElementById(id);
    link.href = url;
    link.dataset.ready = 'true';
  }
  if (wanted) document.getElementById(wanted).click();
  wanted = null;
}
