// The WebAssembly builds of the model run by node, away from any browser:
// the plain data file each build computes is the desktop tool's, byte for
// byte, so the 642 sums (17 digits each) are the same doubles.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {profileTool, snapshot} from './common.mjs';

const build = path.dirname(snapshot);
const desktop = execFileSync(profileTool, {encoding: 'utf8'});

for (const variant of ['simd', 'scalar']) {
  test(`the ${variant} WebAssembly build's sums are the desktop's`, () => {
    // This Emscripten's runtime reads its .wasm with node's file system,
    // not with fetch.
    const script = path.join(build, 'web', 'node', `plain-data-${variant}.js`);
    const text = execFileSync(process.execPath, ['--no-experimental-fetch', script],
                              {encoding: 'utf8'});
    assert.ok(text.split('\n').length > 321);
    assert.equal(text, desktop);
  });
}
