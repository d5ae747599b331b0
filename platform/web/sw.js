// Keeps the page's files, so that after one visit it runs with the network
// off and can be installed. Each file is answered from the cache at once and
// fetched again meanwhile, so a new version arrives with the next visit.
'use strict';

const cacheName = 'diffraction-@DIFFRACTION_WEB_VERSION@';
// Every file of the page, listed by the build (platform/web/web.cmake).
const files = [@DIFFRACTION_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = await cache.match(event.request, {ignoreSearch: true});
    const fresh = fetch(event.request).then((response) => {
      if (response.ok) cache.put(event.request, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});
      return cached;
    }
    return fresh;
  }));
});
