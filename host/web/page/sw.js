// The page's service worker: it keeps every file the game needs (the page,
// its script and wasm, every pack and sound) in a cache named after the build,
// and answers from there first, so the game opens and plays offline. The page
// registers it at the first menu frame: it keeps the files the menu needed at
// once, the page puts each screen pack in as it arrives, anything else fetched
// is kept as it passes, and when the page says all its packs are in, the
// worker adds what is still missing (the sounds). The build fills in its
// version and file list; a new build is a new worker, which fills a new cache,
// takes over (the next launch runs it; a running page offers a reload) and
// deletes the older caches.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var PREFIX = "makeover-salon-";
var CACHE = PREFIX + VERSION;
// What the page fetches only after the menu: screen packs and sounds.
var LATER = /^(assets\/|packs\/(?!boot\.pack$).*\.pack$)/;

// Each file checked with the server (what the page downloaded a moment ago
// costs only the check): a half-updated site must not be kept.
function fresh(file) {
  return new Request(file, {cache: "no-cache"});
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.filter(function (f) { return !LATER.test(f); }).map(fresh));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf(PREFIX) === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page has all its packs: the rest of the list, one file at a time.
function fillTheRest() {
  return caches.open(CACHE).then(function (cache) {
    return cache.keys().then(function (requests) {
      var have = {};
      requests.forEach(function (r) { have[new URL(r.url).pathname] = true; });
      var missing = FILES.filter(function (f) {
        return !have[new URL(f, self.registration.scope).pathname];
      });
      return missing.reduce(function (done, f) {
        return done.then(function () {
          return cache.add(fresh(f)).catch(function () { /* tried again at the next fill */ });
        });
      }, Promise.resolve());
    });
  });
}

self.addEventListener("message", function (event) {
  if (event.data && event.data.fill) event.waitUntil(fillTheRest());
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page's address carries its options ("?seed=3"); the files do not.
    return cache.match(request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // A whole file is kept once fetched (a resumed part is not: the page
        // keeps the pack it makes of the parts); a full storage only means it
        // is fetched again next time.
        if (response.status === 200 && response.type === "basic") {
          cache.put(request, response.clone()).catch(function () {});
        }
        return response;
      });
    });
  }));
});
