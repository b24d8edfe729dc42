// Sets the page up for the game's module (makeover.js): checks that the
// browser can draw the game at all (WebGL), fits the canvas, downloads the
// wasm and the menu's files side by side with a progress bar, puts the menu's
// files into the module's file system before main() runs, fetches the other
// screens' files in the background (the one the player opens first), keeps
// the settings files in localStorage, unlocks the audio at the first touch,
// turns the phone's Back into the game's Back key, hands saved pictures on,
// counts frames for the page's tests, and from the first menu frame lets the
// service worker (sw.js) keep the site for offline play.
"use strict";
(function () {
  var ASSET_MOUNT = "/assets/";
  var SETTINGS_PREFIX = "makeover-salon/";
  var status = document.getElementById("status");
  var statusText = document.getElementById("status-text");
  var bar = document.getElementById("progress");
  var barFill = document.getElementById("progress-fill");
  var canvas = document.getElementById("canvas");
  var liveRegion = document.getElementById("said");

  // The live region says what the page's words say; a bar's count only every
  // tenth, so a screen reader is not flooded.
  var lastSaid = "";
  function sayAloud(text) {
    var spoken = text.replace(/([0-9]+)%$/, function (all, n) { return (Math.floor(n / 10) * 10) + "%"; });
    if (spoken === lastSaid || !liveRegion) return;
    lastSaid = spoken;
    liveRegion.textContent = spoken;
  }

  function say(text) {
    statusText.textContent = text;
    status.className = text ? "" : "hidden";
    bar.className = "hidden";
    if (text) sayAloud(text);
  }
  say.live = sayAloud;

  // A browser that cannot draw the game: a word on what to try, and nothing
  // downloaded.
  function hasWebGL() {
    try {
      var c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGL()) {
    status.className = "hidden";
    canvas.style.display = "none";
    document.getElementById("no-webgl").className = "card page-message";
    sayAloud(document.getElementById("no-webgl").textContent.replace(/\s+/g, " ").trim());
    console.log("page: this browser has no WebGL; the game cannot start");
    return;
  }

  // Bytes of the wasm and the boot packs received, over the bytes the site
  // lists for them (site.json, packs.json), until the first frame.
  var progress = {received: 0, expected: 0, wasm: 0, packs: 0, done: false};
  function showProgress() {
    if (progress.done) return;
    progress.expected = progress.wasm && progress.packs ? progress.wasm + progress.packs : 0;
    if (!progress.expected) return;
    var part = Math.min(1, progress.received / progress.expected);
    bar.className = "";
    bar.setAttribute("aria-valuemax", String(progress.expected));
    bar.setAttribute("aria-valuenow", String(Math.min(progress.received, progress.expected)));
    barFill.style.width = (part * 100).toFixed(1) + "%";
    statusText.textContent = "Opening the salon\u2026 " + Math.floor(part * 100) + "%";
    sayAloud(statusText.textContent);
  }
  function received(n) {
    progress.received += n;
    showProgress();
  }

  // The whole body of `url` as an ArrayBuffer, counting its bytes as they come;
  // `signal` (optional) can stop it.
  function download(url, onBytes, signal) {
    return fetch(url, signal ? {signal: signal} : undefined).then(function (r) {
      if (!r.ok) throw new Error(url + ": HTTP " + r.status);
      if (!r.body || !r.body.getReader) {
        return r.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
      }
      var reader = r.body.getReader(), chunks = [], total = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(total), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          total += step.value.length;
          onBytes(step.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  fetch("site.json").then(function (r) {
    if (!r.ok) throw new Error("HTTP " + r.status);
    return r.json();
  }).then(function (site) {
    progress.wasm = site.bytes["makeover.wasm"] || 0;
    offline.version = site.version;
    showProgress();
  }, function (e) {
    console.log("progress: site.json did not arrive (" + e.message + "); no progress bar");
  });

  // The module's wasm, compiled while it streams in (where the browser can).
  function instantiateWasm(imports, receiveInstance) {
    fetch("makeover.wasm").then(function (r) {
      if (!r.ok) throw new Error("makeover.wasm: HTTP " + r.status);
      if (r.body && window.TransformStream && WebAssembly.instantiateStreaming) {
        var counted = r.body.pipeThrough(new TransformStream({
          transform: function (chunk, out) { received(chunk.length); out.enqueue(chunk); }
        }));
        return WebAssembly.instantiateStreaming(
            new Response(counted, {headers: {"Content-Type": "application/wasm"}}), imports);
      }
      return r.arrayBuffer().then(function (b) {
        received(b.byteLength);
        return WebAssembly.instantiate(b, imports);
      });
    }).then(function (result) {
      receiveInstance(result.instance, result.module);
    }, function (e) {
      say("The salon could not open: " + e.message);
      console.error("wasm: " + e.message);
    });
    return {};
  }

  // Things that wait for the first frame (the sounds' downloads): the menu
  // comes first.
  var afterFirstFrame = [];
  function whenDrawn(fn) {
    if (afterFirstFrame) afterFirstFrame.push(fn);
    else fn();
  }

  // Offline play: the worker is registered at the first menu frame and keeps
  // the files the menu needed at once (the page has just downloaded them, so
  // that costs only a check each); each screen pack the page fetches goes into
  // the same cache as it arrives, and once all are in the worker adds what is
  // left (the sounds). A new build's worker taking over while the page runs
  // means the next launch runs the new build: a notice offers it now.
  var CACHE_PREFIX = "makeover-salon-";
  var offline = {
    version: null,
    started: false,
    toKeep: [],
    start: function () {
      if (!("serviceWorker" in navigator) || offline.started) return;
      offline.started = true;
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.log("offline: the service worker did not start (" + e.message + "); the page needs the network");
      });
      offline.toKeep.forEach(function (k) { offline.keep(k[0], k[1]); });
      offline.toKeep = [];
    },
    // A pack that arrived, into the build's cache.
    keep: function (url, bytes) {
      if (!window.caches) return;
      if (!offline.version || !offline.started) {
        offline.toKeep.push([url, bytes]);
        return;
      }
      var headers = {"Content-Type": "application/octet-stream", "Content-Length": String(bytes.length)};
      caches.open(CACHE_PREFIX + offline.version).then(function (cache) {
        return cache.put(new Request(url), new Response(bytes, {headers: headers}));
      }).catch(function (e) {
        console.log("offline: " + url + " is not kept (" + e.message + "); it is fetched again next time");
      });
    },
    allIn: function () {
      if (!("serviceWorker" in navigator)) return;
      navigator.serviceWorker.ready.then(function (reg) {
        if (reg.active) reg.active.postMessage({fill: true});
      });
    }
  };

  // A page that an older build's worker answered: the new one taking over
  // means a new build is kept (the browser checks for it at every launch).
  if ("serviceWorker" in navigator) {
    var answeredByWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      if (answeredByWorker) showUpdate();
      answeredByWorker = true;
    });
  }

  // Words for the player over the game, on a card like the game's pop-ups:
  // a new build ready (with a reload), or a line from the game's host.
  function showUpdate() {
    var card = document.getElementById("update");
    if (!card) return;
    card.className = "card";
    say.live("A new version of the salon is ready");
    document.getElementById("reload").onclick = function () { window.location.reload(); };
  }

  function fitCanvas() {
    // The game keeps the backing store at the page's size in device pixels
    // (and places itself in it); the canvas shows it one device pixel a pixel,
    // centred, as large as fits should the two disagree for a moment.
    var dpr = window.devicePixelRatio || 1;
    var w = canvas.width || 3, h = canvas.height || 4;
    var scale = Math.min(1 / dpr, window.innerWidth / w, window.innerHeight / h);
    var cssW = w * scale, cssH = h * scale;
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    canvas.style.left = Math.max(0, (window.innerWidth - cssW) / 2) + "px";
    canvas.style.top = Math.max(0, (window.innerHeight - cssH) / 2) + "px";
  }
  window.addEventListener("resize", fitCanvas);

  // "?seed=3&promo-url=http://..." becomes "--seed 3 --promo-url http://...";
  // the game keeps the pairs it knows and names the others in the console.
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push("--" + key, value);
  });

  var storage = null;
  try {
    storage = window.localStorage;
    storage.getItem(SETTINGS_PREFIX + "probe");
  } catch (e) {
    storage = null;
    console.warn("settings: this browser keeps no localStorage; nothing is kept after the page closes");
  }

  // Settings files of the data folder: the store's file and any damaged copy
  // it set aside.
  var SETTINGS_FILE = /^settings\.txt(\.damaged-[0-9]+)?$/;
  var kept = {};
  var settings = {
    restore: function (folder) {
      if (!storage) return;
      for (var i = 0; i < storage.length; ++i) {
        var key = storage.key(i);
        if (key.indexOf(SETTINGS_PREFIX) !== 0) continue;
        var name = key.slice(SETTINGS_PREFIX.length);
        if (!SETTINGS_FILE.test(name)) continue;
        FS.writeFile(folder + "/" + name, storage.getItem(key));
        kept[name] = FS.stat(folder + "/" + name).ino;
      }
    },
    keep: function (folder) {
      if (!storage) return;
      var names;
      try { names = FS.readdir(folder); } catch (e) { return; }
      var seen = {};
      names.forEach(function (name) {
        if (!SETTINGS_FILE.test(name)) return;
        seen[name] = true;
        // The store replaces its file by renaming a new one over it, so a new
        // node number means new contents.
        var ino = FS.stat(folder + "/" + name).ino;
        if (kept[name] === ino) return;
        try {
          storage.setItem(SETTINGS_PREFIX + name, FS.readFile(folder + "/" + name, {encoding: "utf8"}));
          kept[name] = ino;
        } catch (e) {
          console.warn("settings: cannot keep " + name + " (" + e.message + ")");
        }
      });
      Object.keys(kept).forEach(function (name) {
        if (seen[name]) return;
        delete kept[name];
        storage.removeItem(SETTINGS_PREFIX + name);
      });
    }
  };

  function writeFiles(pack, buffer) {
    var bytes = new Uint8Array(buffer);
    pack.files.forEach(function (f) {
      var path = ASSET_MOUNT + f[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
    });
  }

  function downloadPack(pack, onBytes) {
    return download("packs/" + pack.file, onBytes || function () {}).then(function (buffer) {
      if (buffer.byteLength !== pack.bytes) throw new Error("packs/" + pack.file + " is cut short");
      return buffer;
    });
  }

  // The menu's pack starts at once, beside the wasm and before its list has
  // come (its name is fixed); it goes into the file system once the module
  // has one (preRun).
  var BOOT_PACK = "boot.pack";
  var lighter = {};
  var bootBytes = download("packs/" + BOOT_PACK, received);
  var bootLoad = fetch("packs/packs.json").then(function (r) {
    if (!r.ok) throw new Error("packs/packs.json: HTTP " + r.status);
    return r.json();
  }).then(function (manifest) {
    var boot = manifest.packs.filter(function (p) { return p.boot; });
    progress.packs = boot.reduce(function (n, p) { return n + p.bytes; }, 0);
    lighter = manifest.sounds || {};
    showProgress();
    return Promise.all(boot.map(function (p) {
      if (p.file !== BOOT_PACK) return downloadPack(p, received);
      return bootBytes.then(function (buffer) {
        if (buffer.byteLength !== p.bytes) throw new Error("packs/" + p.file + " is cut short");
        return buffer;
      });
    })).then(function (buffers) {
      return {manifest: manifest, boot: boot, buffers: buffers};
    });
  });
  bootBytes.catch(function () {});
  bootLoad.catch(function () {}); // told on the page by preRun

  // The screens' packs, fetched one at a time once the menu is drawn: first
  // any pack a screen the player opens is waiting for (then the rest of that
  // screen's folder), else the next in the manifest's order. A background
  // pack under way when a screen is asked for is paused, its bytes kept, and
  // later resumed where it stopped (an HTTP range; a server that sends the
  // whole file again only costs the repeat). An entry's state: "waiting",
  // "loading", "paused", "in" or "failed".
  var screenPacks = {};
  var packOfFile = {};
  var backgroundOrder = [];
  var wantedOrder = [];
  var fetching = false;
  var stats = {frames: 0, firstFrameAt: 0, recent: [], downloads: 0, packRequests: [], screens: [],
               packBytes: 0};

  function pendingCount() {
    return Object.keys(screenPacks).filter(function (name) {
      var s = screenPacks[name].state;
      return s !== "in" && s !== "failed";
    }).length;
  }

  function entries() {
    return Object.keys(screenPacks).map(function (name) { return screenPacks[name]; });
  }

  // Reads a response body into the entry, chunk by chunk, as long as `run`
  // is the entry's current run.
  function readInto(response, entry, run) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (b) {
        if (entry.run !== run) return;
        entry.chunks.push(new Uint8Array(b));
        entry.got += b.byteLength;
        stats.packBytes += b.byteLength;
      });
    }
    var reader = response.body.getReader();
    function pump() {
      return reader.read().then(function (step) {
        if (step.done || entry.run !== run) return;
        entry.chunks.push(step.value);
        entry.got += step.value.length;
        stats.packBytes += step.value.length;
        return pump();
      });
    }
    return pump();
  }

  function packArrived(entry) {
    var all = new Uint8Array(entry.got), at = 0;
    entry.chunks.forEach(function (c) { all.set(c, at); at += c.length; });
    entry.chunks = [];
    if (all.length !== entry.pack.bytes) throw new Error("packs/" + entry.pack.file + " is cut short");
    writeFiles(entry.pack, all.buffer);
    offline.keep("packs/" + entry.pack.file, all);
  }

  function startPack(entry) {
    fetching = true;
    entry.state = "loading";
    var run = {};
    entry.run = run;
    var control = window.AbortController ? new AbortController() : null;
    entry.control = control;
    var url = "packs/" + entry.pack.file;
    var from = entry.got;
    var init = {signal: control ? control.signal : undefined};
    if (from > 0 && !entry.wholeOnly) init.headers = {Range: "bytes=" + from + "-"};
    else from = 0;
    var request = {pack: entry.pack.name, from: from, status: 0};
    stats.packRequests.push(request);
    fetch(url, init).then(function (r) {
      request.status = r.status;
      if (entry.run !== run) return; // paused before the answer came
      if (from > 0 && r.status === 206) {
        // A part of a compressed copy (some static hosts send one) cannot be
        // decoded on its own.
        var m = /^bytes (\d+)-/.exec(r.headers.get("Content-Range") || "");
        if (!m || Number(m[1]) !== from || r.headers.get("Content-Encoding")) {
          throw new Error(url + ": the server cannot resume it");
        }
      } else if (r.ok) {
        entry.chunks = []; // the whole file (again)
        entry.got = 0;
      } else {
        throw new Error(url + ": HTTP " + r.status);
      }
      return readInto(r, entry, run);
    }).then(function () {
      if (entry.run !== run) return;
      packArrived(entry);
      entry.state = "in";
      fetching = false;
      fetchNext();
    }).catch(function (e) {
      if (entry.run !== run) return; // paused meanwhile: its bytes stay
      if (from > 0) {
        // Resuming did not work here: once more, the whole file.
        if (control) control.abort();
        console.log("assets: " + e.message + "; fetching it whole");
        entry.run = null;
        entry.wholeOnly = true;
        entry.chunks = [];
        entry.got = 0;
        entry.state = "waiting";
        fetching = false;
        fetchNext();
        return;
      }
      console.warn("assets: " + e.message + "; that screen's pictures stay missing");
      entry.state = "failed";
      entry.chunks = [];
      fetching = false;
      fetchNext();
    });
  }

  function pause(entry) {
    entry.run = null;
    entry.state = "paused";
    fetching = false;
    if (entry.control) entry.control.abort();
  }

  var fetchingStarted = false;
  function fetchNext() {
    if (!fetchingStarted || fetching) return;
    var open = function (name) {
      var e = screenPacks[name];
      return e && (e.state === "waiting" || e.state === "paused");
    };
    var next = wantedOrder.filter(open)[0] || backgroundOrder.filter(open)[0];
    if (next) startPack(screenPacks[next]);
    else if (!pendingCount()) offline.allIn();
  }

  // For the game: 2 when the pack of a folder (or of a file) is in, or
  // nothing more will come of it, or there is no such pack; else the
  // fraction that has arrived (below 1). Asking puts that pack first.
  function packWanted(name) {
    var entry = screenPacks[name] || screenPacks[packOfFile[name]];
    if (!entry) return 2;
    if (entry.state === "in" || entry.state === "failed") return 2;
    if (wantedOrder.indexOf(entry.pack.name) < 0) {
      wantedOrder.push(entry.pack.name);
      // The rest of the screen's folder comes next.
      entries().forEach(function (e) {
        if (e.pack.follows === entry.pack.name && wantedOrder.indexOf(e.pack.name) < 0)
          wantedOrder.push(e.pack.name);
      });
      entries().forEach(function (other) {
        if (other.state === "loading" && other !== entry && other.control &&
            wantedOrder.indexOf(other.pack.name) < 0) pause(other);
      });
      fetchNext();
    }
    return entry.pack.bytes ? Math.min(0.99, entry.got / entry.pack.bytes) : 0;
  }

  function unlockAudio() {
    var A = Module.mkAudio;
    if (A && A.ctx.state !== "running") A.ctx.resume();
  }
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlockAudio, {capture: true, passive: true});
  });

  // The phone's Back: the page keeps history entries of its own, one while
  // the game runs (the menu) and a second while a screen is open, so the
  // system Back (and the browser's Back button) comes back as a popstate,
  // which is the game's Back key: a screen goes back to the menu, the menu to
  // the thanks screen. Entries are added at a tap (browsers skip entries a
  // page adds with no tap behind them); a Forward only moves along them.
  var MENU = "Main Menu";
  var trail = {depth: 0, screen: null, ended: false, ignore: 0};
  function trailWanted() {
    if (trail.ended || !trail.screen) return 0;
    return trail.screen === MENU ? 1 : 2;
  }
  function extendTrail() {
    while (trail.depth < trailWanted()) {
      trail.depth += 1;
      history.pushState({makeover: trail.depth}, "");
    }
  }
  window.addEventListener("popstate", function (event) {
    var depth = event.state && event.state.makeover || 0;
    var back = depth < trail.depth;
    trail.depth = depth;
    if (trail.ignore > 0) {
      --trail.ignore;
      return;
    }
    if (back && !trail.ended && window.Module && Module._mk_web_back) Module._mk_web_back();
  });

  // A tap on the menu in a phone's browser tab asks once for full screen
  // (where the browser allows it); a player who leaves it is not asked again.
  var fullScreen = {asked: false};
  function offerFullScreen() {
    if (fullScreen.asked || trail.screen !== MENU || trail.ended) return;
    var standalone = window.matchMedia && (matchMedia("(display-mode: fullscreen)").matches ||
                                           matchMedia("(display-mode: standalone)").matches);
    // A phone or tablet: a finger for a pointer, and a browser that says it
    // is a mobile one (a desktop's touch screen is not asked).
    var uaData = navigator.userAgentData;
    var mobile = uaData && typeof uaData.mobile === "boolean" ? uaData.mobile
                                                               : /Mobi|Android|iPhone|iPad/.test(navigator.userAgent);
    var phone = mobile && window.matchMedia && matchMedia("(pointer: coarse)").matches;
    var el = document.documentElement;
    if (standalone || !phone || !document.fullscreenEnabled || !el.requestFullscreen ||
        document.fullscreenElement) return;
    fullScreen.asked = true;
    try {
      var asked = el.requestFullscreen({navigationUI: "hide"});
      if (asked && asked.catch) asked.catch(function () {});
    } catch (e) { /* refused: the game goes on in the tab */ }
  }

  function onGesture() {
    extendTrail();
    offerFullScreen();
  }
  ["pointerup", "touchend", "keyup"].forEach(function (type) {
    window.addEventListener(type, onGesture, {capture: true, passive: true});
  });

  function screenStarted(name) {
    trail.screen = name;
    stats.screens.push({name: name, at: performance.now(), packBytes: stats.packBytes});
    // Opened from a tap a moment ago: its entry is added now.
    if (name !== MENU) extendTrail();
  }

  // The words beside a screen's opening bar.
  var SCREEN_TITLES = {"spa": "the spa", "make up": "the make-up table", "CLoset": "the closet"};
  var openingWords = document.getElementById("opening");
  function opening(folder, fraction) {
    if (!openingWords) return;
    if (!(fraction >= 0)) {
      openingWords.className = "card hidden";
      return;
    }
    var text = "Opening " + (SCREEN_TITLES[folder] || "the screen") + "\u2026 " +
               Math.floor(Math.min(1, fraction) * 100) + "%";
    openingWords.textContent = text;
    // Just above the game's bar, which sits at 180 of the design's 1024 from
    // the bottom of the game's area.
    var box = canvas.getBoundingClientRect();
    openingWords.style.top = (box.top + box.height * (1 - 0.26)) + "px";
    openingWords.className = "card";
    sayAloud(text);
  }

  // A saved picture for the player: the share sheet where the browser can
  // share files (the player can put it in the photos), else a download; a
  // line on the game's card says where it went.
  function tell(text) {
    sayAloud(text);
    if (window.Module && Module.ccall) Module.ccall("mk_web_notice", null, ["string"], [text]);
  }
  function downloadPicture(bytes, name) {
    var a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
    a.download = name;
    a.style.display = "none";
    document.body.appendChild(a);
    a.click();
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 60000);
    stats.downloads += 1;
    tell("Saved to Downloads: " + name);
  }
  function offerPicture(bytes, name) {
    var file = null;
    try { file = new File([bytes], name, {type: "image/png"}); } catch (e) { file = null; }
    var canShare = false;
    try { canShare = !!(file && navigator.share && navigator.canShare && navigator.canShare({files: [file]})); }
    catch (e) { canShare = false; }
    if (!canShare) {
      downloadPicture(bytes, name);
      return;
    }
    navigator.share({files: [file], title: "Makeover Salon"}).then(function () {
      stats.shared = (stats.shared || 0) + 1;
      tell("Your picture went to the share sheet");
    }, function (e) {
      if (e && e.name === "AbortError") tell("Your picture was not shared");
      else downloadPicture(bytes, name); // not allowed now: the download instead
    });
  }

  // The module itself, once the page is ready for it.
  var script = document.createElement("script");
  script.src = "makeover.js";
  script.async = true;
  script.onerror = function () { say("The salon could not open: makeover.js did not arrive"); };

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    mkFitCanvas: function () { setTimeout(fitCanvas, 0); },
    mkSettings: settings,
    mkAssetsPending: pendingCount,
    // For the page's tests: each screen pack's state and bytes so far.
    mkPackStates: function () {
      var out = {};
      entries().forEach(function (e) { out[e.pack.name] = {state: e.state, got: e.got, bytes: e.pack.bytes}; });
      return out;
    },
    mkPackWanted: packWanted,
    mkOpening: opening,
    mkScreenStarted: screenStarted,
    mkOfferPicture: offerPicture,
    mkTrail: trail,
    mkAssetUrl: function (path) {
      if (path.indexOf(ASSET_MOUNT) !== 0) return path;
      return "assets/" + path.slice(ASSET_MOUNT.length).split("/").map(encodeURIComponent).join("/");
    },
    // The site's lighter copy of a sound (Ogg for a WAV), or null.
    mkLighterSound: function (path) {
      var light = path.indexOf(ASSET_MOUNT) === 0 && lighter[path.slice(ASSET_MOUNT.length)];
      return light ? Module.mkAssetUrl(ASSET_MOUNT + light) : null;
    },
    mkWhenDrawn: whenDrawn,
    mkProgress: progress,
    instantiateWasm: instantiateWasm,
    mkStats: stats,
    mkFrameDone: function (ms, first) {
      if (!stats.frames) {
        stats.firstFrameAt = performance.now();
        progress.done = true;
        say("");
        fitCanvas();
        sayAloud("The salon is open");
        fetchingStarted = true;
        fetchNext();
        var waiting = afterFirstFrame;
        afterFirstFrame = null;
        waiting.forEach(function (fn) { fn(); });
        offline.start();
      }
      ++stats.frames;
      stats.recent.push(ms);
      if (stats.recent.length > 240) stats.recent.shift();
    },
    mkEnded: function () {
      stats.ended = true;
      say("");
      trail.ended = true;
      // The page's own entries go, so that the next Back leaves the page.
      if (trail.depth > 0) {
        trail.ignore += 1;
        history.go(-trail.depth);
      }
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
      sayAloud("Thanks for playing!");
      canvas.style.visibility = "hidden";
      var ended = document.getElementById("ended");
      ended.className = "";
      var again = document.getElementById("again");
      again.addEventListener("click", function () { window.location.reload(); });
      again.focus();
    },
    preRun: [function () {
      addRunDependency("menu-pictures");
      bootLoad.then(function (loaded) {
        var manifest = loaded.manifest;
        loaded.boot.forEach(function (p, i) { writeFiles(p, loaded.buffers[i]); });
        manifest.packs.forEach(function (p) {
          if (p.boot) return;
          screenPacks[p.name] = {pack: p, state: "waiting", got: 0, chunks: [], run: null};
          backgroundOrder.push(p.name);
          p.files.forEach(function (f) { packOfFile[f[0]] = p.name; });
        });
      }).then(function () {
        removeRunDependency("menu-pictures");
      }, function (e) {
        say("The salon could not open: " + e.message);
        console.error("assets: " + e.message);
      });
    }],
    onAbort: function (what) {
      say("The salon stopped: " + what);
    }
  };
  document.body.appendChild(script);
})();
