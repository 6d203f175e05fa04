// The page's service worker: keeps every file of the site in a cache named after the build's
// version, so that after one visit the page opens, calculates, opens and saves files and prints
// with the network off. A new build has a new version: its worker fills a new cache, takes over
// and deletes the old one; the page then says that a new version is in use.
//
// VERSION and FILES are written in by the build (web/make_worker.mjs).
const VERSION = '@VERSION@';
const FILES = /* @FILES@ */ [];
const CACHE = `airwash-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(['./', ...FILES])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('airwash-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The site's own files from the cache, whatever the network; anything else as the network has it.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Looked up by the cache's name: opening it would make it again after a newer worker deleted it.
  event.respondWith((async () => {
    const kept = await caches.match(request, { ignoreSearch: true, cacheName: CACHE });
    return kept ?? fetch(request);
  })());
});
