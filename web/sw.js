// The offline copy of the game. Every file of the build is cached when this worker installs and
// served from that cache first, so the game starts and plays without a network. web/build writes
// the version (a digest of the files) and the file list below; a new build means a new worker,
// which caches the new files and then drops the old cache.
'use strict';

const version = '@KW_VERSION@';
const files = [/* @KW_FILES@ */];
const cacheName = `kestawenna-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Revalidated, not taken blindly from the browser's HTTP cache, which may hold older files.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('kestawenna-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page is asked for as "./" or with a query ("?level=3"): both are index.html.
    const cached = request.mode === 'navigate'
      ? await cache.match('index.html')
      : await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
