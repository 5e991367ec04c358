// The page's service worker: the site's files of one build, cached on the first load under a name
// that is the build's content hash, so the game starts and plays with no network. The page (HTML)
// is asked of the network first, so a new build runs at the next load; its scripts, wasm and data
// carry the build's stamp in their query (?v=), so a page never mixes the files of two builds. A new
// build's worker takes over at once and drops the caches of older builds; the saves live in
// IndexedDB, which no cache change touches. The build (site.cmake) fills in the stamp and the list.
const version = '@TWOFOLD_VERSION@';
const cacheName = 'twofold-' + version;
const files = [@TWOFOLD_FILES@];
const page = new URL('twofold.html', self.registration.scope).href;
// A network that neither answers nor fails (a weak signal) gives way to the cached page.
const pageTimeoutMs = 4000;

self.addEventListener('install', (event) => {
  // Fetched through the HTTP cache, which the page's own load has just filled.
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('twofold-') && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function cachedPage() {
  return caches.open(cacheName).then((cache) => cache.match(page));
}

// The network's page when it comes in time, else this build's.
function pageFirstFromNetwork(request) {
  return new Promise((resolve) => {
    let settled = false;
    const fallBack = () => {
      if (settled) return;
      cachedPage().then((cached) => {
        if (settled) return;
        if (cached) {
          settled = true;
          resolve(cached);
        }
      });
    };
    const timer = setTimeout(fallBack, pageTimeoutMs);
    fetch(request, { cache: 'no-cache' }).then((response) => {
      clearTimeout(timer);
      if (settled) return;
      if (response.ok) {
        settled = true;
        resolve(response);
      } else {
        cachedPage().then((cached) => { settled = true; resolve(cached || response); });
      }
    }, () => {
      clearTimeout(timer);
      cachedPage().then((cached) => { settled = true; resolve(cached || Response.error()); });
    });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const url = new URL(request.url);
  if (request.mode === 'navigate' && url.href.split('?')[0] === page) {
    event.respondWith(pageFirstFromNetwork(request));
    return;
  }
  // This build's files from its cache; another build's (a newer page) from the network alone.
  const stamp = url.searchParams.get('v');
  if (stamp !== null && stamp !== version) return;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request)).then((cached) => cached || fetch(request)));
});
