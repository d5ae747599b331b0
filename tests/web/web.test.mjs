// The browser version in headless Chromium, served on 127.0.0.1: the canvas
// of a run must equal, pixel for pixel, the final screen of the same run on
// the in-memory platform (written by diffraction-snapshot --raw).
//
//   DIFFRACTION_WEB_DIR=build-web DIFFRACTION_SNAPSHOT=build/diffraction-snapshot node --test
//
// The snapshot tool's build also gives, from its test programs, the C++
// sentences the page shows and the scan's length (common.mjs).
//
// The cases are in chromium-*.mjs, by what they test. Each has a browser
// context of its own, so they run a few at a time: most of their time is
// the paced scan.
import {after, before, describe, it} from 'node:test';
import {cases as chain} from './chromium-chain.mjs';
import {cases as explorer} from './chromium-explorer.mjs';
import {cases as explorerScreens} from './chromium-explorer-screens.mjs';
import {cases as guide} from './chromium-guide.mjs';
import {cases as hosting} from './chromium-hosting.mjs';
import {cases as layout} from './chromium-layout.mjs';
import {cases as runs} from './chromium-run.mjs';
import {cases as sound} from './chromium-sound.mjs';
import {cases as slit} from './chromium-slit.mjs';
import {start, stop} from './chromium.mjs';

before(start);
after(stop);

// Four at a time: enough to overlap the scans' waits, few enough that two
// cores keep the page's pace.
describe('the web page', {concurrency: 4}, () => {
  const all = [...runs, ...layout, ...chain, ...slit, ...hosting, ...guide, ...sound, ...explorer,
               ...explorerScreens];
  for (const [name, body] of all) it(name, body);
});
