// Keeps the page's files, so that after one visit it runs with the network
// off and can be installed. A version is one set of files, cached whole
// under a name made of their contents (platform/web/make_sw.cmake): it takes
// over once all of it is cached and no page runs the old one (the next visit
// after its tabs are closed): never file by file, never in the middle of a
// session.
'use strict';

const cacheName = 'diffraction-@DIFFRACTION_WEB_VERSION@';
// Every file of the page, listed by the build, with the SHA-256 of its
// contents.
const files = @DIFFRACTION_WEB_FILES@;

// Of the program's two builds, and of the explorer's core's, the one this
// browser runs (hasWasmVectors, the page's wasm-vectors.js written here by
// the build), or none without WebAssembly: the other is never fetched.
@DIFFRACTION_WASM_VECTORS@
const hasWasm = typeof WebAssembly === 'object';
const unused = new Set([...(!hasWasm || !hasWasmVectors ? ['index.wasm', 'explorer-core.wasm'] : []),
                        ...(!hasWasm || hasWasmVectors ? ['index-scalar.wasm', 'explorer-core-scalar.wasm'] : [])]);

const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');

// `file` of this version. First as the browser already holds it: the visit
// that installs this worker has just fetched the page, its scripts and its
// program (a folder's index.html under the folder's address too), and a
// second download would double the first visit. A copy whose contents are not
// this version's (an older one the HTTP cache keeps as fresh) is fetched
// again past the HTTP cache.
async function fetchOfThisVersion(file) {
  const held = [file, ...(file.endsWith('index.html') ? [file.slice(0, -'index.html'.length) || './'] : [])];
  const requests = [...held.map((address) => new Request(address, {cache: 'only-if-cached', mode: 'same-origin'})),
                    new Request(file, {cache: 'reload'})];
  for (const request of requests) {
    const response = await fetch(request).catch(() => null);
    if (!response?.ok) continue;
    if (hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) === files[file]) {
      return response;
    }
  }
  throw new Error(`${file}: not this version's`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => Promise.all(
      Object.keys(files).filter((file) => !unused.has(file))
          .map(async (file) => cache.put(file, await fetchOfThisVersion(file))))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('diffraction-') && n !== cacheName)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// A folder's address is its index.html; a folder's without its slash is
// sent to the one with it, as servers do (the guide's links are relative to
// it).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const scope = new URL(self.registration.scope);
  const url = new URL(event.request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  if (name !== '' && !name.endsWith('/') && `${name}/index.html` in files) {
    event.respondWith(Response.redirect(new URL(`${name}/${url.search}`, scope).href, 301));
    return;
  }
  const file = name === '' || name.endsWith('/') ? `${name}index.html` : name;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = file in files && await cache.match(new URL(file, scope).href, {ignoreSearch: true});
    return cached || fetch(event.request);
  }));
});
