// The set-up, the view and the scale in the page's address, so that a link
// opens the same figures: ?longueur-onde=633&diametre=0.5&distance=10
// &echelle=20&vue=fente (without the scale, the one that fits the set-up;
// the view by the core's names, display::page_names). The address's texts
// go to the core as they are, which reads them and brings them into range
// (explorer-worker.js); this only writes the set-up shown back, without a
// new entry in the browser's history at every step of a drag.

// The address's names, by setting.
export const addressNames = {wavelength: 'longueur-onde', diameter: 'diametre', distance: 'distance',
                             scale: 'echelle', view: 'vue'};

// The address's texts, by setting, for those it has.
export function readAddress(search = location.search) {
  const query = new URLSearchParams(search);
  const texts = {};
  for (const [setting, name] of Object.entries(addressNames)) {
    if (query.has(name)) texts[setting] = query.get(name);
  }
  return texts;
}

// The query of `texts` (by setting), in the order above.
export function queryOf(texts) {
  const query = new URLSearchParams();
  for (const [setting, name] of Object.entries(addressNames)) {
    if (texts[setting] !== undefined) query.set(name, texts[setting]);
  }
  return '?' + query.toString();
}

// Browsers refuse a flood of history changes (Chromium more than about 200
// in 10 s): during a drag the address follows at most every `interval` ms,
// and the last change always lands. Each is a task of its own, never part
// of the animation frame that paints a picture.
const interval = 250;
let last = 0;
let timer = null;
let pending = null;

function replace(query) {
  last = performance.now();
  pending = null;
  if (query !== location.search) history.replaceState(null, '', query + location.hash);
}

// Writes `texts` (by setting) in the address, soon; returns their query.
export function writeAddress(texts) {
  const query = queryOf(texts);
  pending = query;
  if (timer !== null) return query;
  const wait = Math.max(0, last + interval - performance.now());
  timer = setTimeout(() => {
    timer = null;
    if (pending !== null) replace(pending);
  }, wait);
  return query;
}
