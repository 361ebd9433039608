// The service worker: keeps every file of the site in a cache named after the build, so the
// game starts again without a network once it has been opened. scripts/web fills in the
// build's name and its file list when it lays out the site.
const CACHE = 'football-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // Caches of earlier builds go; this worker takes over the open pages at once.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('football-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options are in its query string: every address of the page is the same file.
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(navigation ? './' : request, {ignoreSearch: navigation}))
    .then((cached) => cached || fetch(request)));
});
