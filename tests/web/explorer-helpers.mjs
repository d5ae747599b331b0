// What the explorer's tests share, in either browser (both drivers take
// page.evaluate(function, argument)): waits for its pictures, what the
// page shows, and the data tool's files for the same set-up.
import {execFileSync} from 'node:child_process';
import {profileTool, waitInPage} from './common.mjs';

// A script for the page's start that makes navigator report `value` as its
// `name` (the cores, the memory), to stand for another device.
export const navigatorSays = (name, value) => `Object.defineProperty(navigator, '${name}', {get: () => ${value}});`;

// Waits until the page has painted the fine pictures of every wish made
// so far, and returns what it shows.
export async function settled(page) {
  await waitInPage(page, () => {
    const explorer = window.explorer;
    return explorer?.state === 'failed' || (explorer?.lastFrame && !explorer.lastFrame.coarse &&
        explorer.lastFrame.sequence === explorer.asked && !explorer.pending);
  }, undefined, 30000);
  return shown(page);
}

// The page's state: the settings' values and their words as the sliders
// say them, the notes, the address's query, the read-out, and a digest of
// each canvas's pixels.
export function shown(page) {
  return page.evaluate(() => {
    // The canvases hold bitmaps: read through a copy.
    const digest = (id) => {
      const canvas = document.getElementById(id);
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      const context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let hash = 2166136261;
      for (let i = 0; i < data.length; i += 4) {
        hash = Math.imul(hash ^ (data[i] | data[i + 1] << 8 | data[i + 2] << 16), 16777619) >>> 0;
      }
      return hash;
    };
    const values = {};
    const said = {};
    for (const name of ['wavelength', 'diameter', 'distance', 'exposure']) {
      const input = document.getElementById(name);
      values[name] = window.explorer.tables[name].values[Number(input.value)];
      said[name] = input.getAttribute('aria-valuetext');
    }
    return {
      state: window.explorer.state, values, said, held: window.explorer.held,
      notes: window.explorer.notes, note: document.getElementById('note').textContent,
      noteShown: !document.getElementById('note').hidden, query: location.search,
      readout: document.getElementById('readout').textContent,
      rings: digest('rings'), profile: digest('profile'), chain: digest('chain'), sources: digest('sources'),
    };
  });
}

// Drags slider `selector` with the mouse from `from` to `to` of its track
// (0 to 1), in `moves` moves `pause` ms apart (Playwright's page).
export async function drag(page, selector, {from = 0, to = 1, moves = 40, pause = 16} = {}) {
  const box = await page.locator(selector).boundingBox();
  const y = box.y + box.height / 2;
  const x = (at) => box.x + 2 + (box.width - 4) * at;
  await page.mouse.move(x(from), y);
  await page.mouse.down();
  for (let i = 1; i <= moves; ++i) {
    await page.mouse.move(x(from + (to - from) * i / moves), y);
    await page.waitForTimeout(pause);
  }
  await page.mouse.up();
}

// The data tool's file for a set-up ({wavelength, diameter, distance} in
// nm, mm and m), plain or for a spreadsheet.
export function toolFile(setup, spreadsheet = false) {
  const options = ['--longueur-onde', String(setup.wavelength), '--diametre', String(setup.diameter),
                   '--distance', String(setup.distance)];
  return execFileSync(profileTool, [...options, ...(spreadsheet ? ['--tableur'] : [])]);
}

// The height, in CSS pixels, that the rows of canvas `id` holding the
// colour `rgb` ([r, g, b]) span: how tall a curve of that colour is drawn.
export const colourHeight = (page, id, rgb) => page.evaluate(async ([name, colour]) => {
  // The canvas holds a bitmap: read through a copy.
  const bitmap = await window.createImageBitmap(document.getElementById(name));
  const context = new window.OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const {data, width} = context.getImageData(0, 0, bitmap.width, bitmap.height);
  const rows = new Set();
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === colour[0] && data[i + 1] === colour[1] && data[i + 2] === colour[2]) {
      rows.add(Math.floor(i / 4 / width));
    }
  }
  return rows.size / window.devicePixelRatio;
}, [id, rgb]);

// The controls of the set-up that Tab, then Shift+Tab back, focus while
// something else covers their centre (the figures kept on top of a
// phone's page): their ids, or values for the radio buttons.
export async function coveredWhenFocused(page) {
  const covered = new Set();
  const look = () => page.evaluate(() => {
    const focused = document.activeElement;
    if (!focused?.closest('#set-up')) return null;
    const box = focused.getBoundingClientRect();
    const seen = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    const label = focused.closest('label');
    return {name: focused.id || focused.value,
            covered: !(seen === focused || (label !== null && seen?.closest('label') === label))};
  });
  for (const key of ['Tab', 'Shift+Tab']) {
    let inside = false;
    for (let press = 0; press < 60; ++press) {
      await page.keyboard.press(key);
      const at = await look();
      if (!at && inside) break;
      inside ||= at !== null;
      if (at?.covered) covered.add(at.name);
    }
  }
  return [...covered];
}
