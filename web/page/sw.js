// Keeps the site's own files so that the page opens offline after the first visit. It answers
// only requests to this origin: from the network while there is one (so that a new version of the
// site is taken, and kept), else from what it kept. Nothing else is fetched or stored.
const CACHE = "zq8-site-v1";
const FILES = ["./", "index.html", "style.css", "page.js", "zq8_core.js", "zq8_core.wasm", "manifest.json",
               "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })
      .then((hit) => hit || Response.error())));
});
