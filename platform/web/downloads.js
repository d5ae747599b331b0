// The numbers behind the picture, as the desktop's diffraction-profil
// writes them, offered as two files to download: made by the program when
// first asked for (they take it as long as a scan's sums), or at the end of
// the run, after which it can no longer make them.

const links = ['data-spreadsheet', 'data-plain'];
let ready = false;

// `dataText(which)` is the program's file (0: plain CSV, 1: for a
// spreadsheet); null before the program has loaded.
export function makeData(dataText) {
  if (ready || !dataText) return;
  const offer = (id, parts) => {
    document.getElementById(id).href = URL.createObjectURL(new Blob(parts, {type: 'text/csv;charset=utf-8'}));
  };
  // A spreadsheet reads the byte-order mark as "this is UTF-8", as in the
  // desktop tool's file.
  offer('data-spreadsheet', [new Uint8Array([0xEF, 0xBB, 0xBF]), dataText(1)]);
  offer('data-plain', [dataText(0)]);
  ready = true;
}

// The program runs: it can make them.
export function offerData() {
  for (const id of links) delete document.getElementById(id).dataset.waiting;
}

// A first click makes the files (`make()`) while the program runs, and
// downloads.
export function listenToDownloads({running, make}) {
  for (const id of links) {
    document.getElementById(id).addEventListener('click', (event) => {
      if (ready) return;  // the download itself
      event.preventDefault();
      if (!running()) return;
      make();
      event.target.click();
    });
  }
}
