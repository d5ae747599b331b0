// The page's French, as a reader meets it: its scripts' sentences and the
// text of its HTML follow French typography (no breakable space before
// : ; ? ! or », nor after «, nor between a number and its unit).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../platform/web');

function faults(text) {
  const found = [];
  for (const bad of [' :', ' ;', ' ?', ' !', ' »', '« ', '~']) {
    if (text.includes(bad)) found.push(`"${bad}"`);
  }
  for (const match of text.matchAll(/\d (%|mm|nm|m|mrad|rad|s)\b/g)) found.push(`"${match[0]}"`);
  // The typographic apostrophe in the text, as in « l’image ».
  for (const match of text.matchAll(/\p{L}'\p{L}/gu)) found.push(`"${match[0]}"`);
  return found;
}

test('the page scripts\' sentences follow French typography', async () => {
  const {words} = await import(path.join(source, 'words-fr.js'));
  for (const [name, word] of Object.entries(words)) {
    const text = typeof word === 'function' ? word('Recommencer') : word;
    assert.deepEqual(faults(text), [], `${name}: ${text}`);
  }
});

// The program's page and the explorer's.
for (const file of ['shell.html', 'explorer.html']) {
  test(`${file}'s own text follows French typography`, () => {
    const html = fs.readFileSync(path.join(source, file), 'utf8');
    // The text a reader sees or hears: between tags, and in the attributes
    // that are read out or shown.
    const texts = [...html.matchAll(/>([^<]+)</g)].map((m) => m[1]);
    const read = /(?:content|aria-label|title|alt|data-(?:label|slit-label|disc|slit|none))="([^"]*)"/g;
    for (const m of html.matchAll(read)) texts.push(m[1]);
    for (const text of texts) {
      if (text.includes('{{{')) continue;  // the build's placeholders
      assert.deepEqual(faults(text), [], text);
    }
  });
}

// The installed page's name and description, shown by the browser that
// installs it.
test('the manifest\'s words follow French typography', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(source, 'manifest.webmanifest'), 'utf8'));
  for (const text of [manifest.name, manifest.short_name, manifest.description]) {
    assert.deepEqual(faults(text), [], text);
  }
});
