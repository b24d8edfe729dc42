// The page's service worker: after the first visit it keeps every file the
// game needs (the page, its script and wasm, every pack and sound) in a cache
// named after the build, and answers from there first, so the game opens and
// plays offline. The build fills in its version and file list; a new build is
// a new worker, which fills a new cache and deletes the older ones.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var PREFIX = "makeover-salon-";
var CACHE = PREFIX + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Each file checked with the server (what the page downloaded a moment
    // ago costs only the check): a half-updated site must not be kept.
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: "no-cache"}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(PREFIX) === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page's address carries its options ("?seed=3"); the files do not.
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // A file outside the list (a sound's fallback) is kept once fetched;
        // a full storage only means it is fetched again next time.
        if (response.status === 200 && response.type === "basic") {
          cache.put(request, response.clone()).catch(function () {});
        }
        return response;
      });
    });
  }));
});
