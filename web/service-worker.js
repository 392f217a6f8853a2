'use strict';
// Keeps the page's files for play without the network. The cache is named by the build's
// content hash (the build writes it in below), so a new build fills a cache of its own and the
// old one is dropped once the new worker takes over.
const kCachePrefix = 'tollmere-';
const kCache = kCachePrefix + '@TOLLMERE_BUILD_HASH@';
const kFiles = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Revalidated with the server, so that no file of an older build slips in from the HTTP cache.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache, anything else from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
