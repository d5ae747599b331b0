// Keeps the page's files, so that after one visit it runs with the network
// off and can be installed. A version is one set of files, cached whole
// under a name made of their contents (platform/web/make_sw.cmake): a new
// set is fetched past the HTTP cache, and takes over once all of it is
// cached and no page runs the old one (the next visit after its tabs are
// closed): never file by file, never in the middle of a session.
'use strict';

const cacheName = 'diffraction-@DIFFRACTION_WEB_VERSION@';
// Every file of the page, listed by the build.
const files = [@DIFFRACTION_WEB_FILES@];

self.addEventListener('install', (event) => {
  // Past the HTTP cache: a file a server sent without Cache-Control may sit
  // there as fresh from an older version.
  event.waitUntil(caches.open(cacheName).then((cache) => Promise.all(files.map(async (file) => {
    const response = await fetch(new Request(file, {cache: 'reload'}));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    await cache.put(file, response);
  }))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('diffraction-') && n !== cacheName)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = await cache.match(event.request, {ignoreSearch: true});
    return cached || fetch(event.request);
  }));
});
