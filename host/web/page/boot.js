// Sets the page up for the game's module (makeover.js): fits the canvas,
// downloads the wasm and the menu's files side by side with a progress bar,
// puts the menu's files into the module's file system before main() runs,
// fetches the other screens' files in the background, keeps the settings files
// in localStorage, unlocks the audio at the first touch, counts frames for the
// page's tests, and once the menu is drawn lets the service worker (sw.js) keep
// the site for offline play.
"use strict";
(function () {
  var ASSET_MOUNT = "/assets/";
  var SETTINGS_PREFIX = "makeover-salon/";
  var status = document.getElementById("status");
  var statusText = document.getElementById("status-text");
  var bar = document.getElementById("progress");
  var barFill = document.getElementById("progress-fill");
  var canvas = document.getElementById("canvas");

  function say(text) {
    statusText.textContent = text;
    status.className = text ? "" : "hidden";
    bar.className = "hidden";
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

  // The worker fills its cache from the network, past what the page is
  // downloading; so it starts once the screens' packs are in (they are then
  // only checked again, not fetched twice), or half a minute after the menu
  // at the latest.
  var OFFLINE_AT_THE_LATEST_MS = 30000;
  function keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    var since = performance.now();
    (function tryNow() {
      if (Module.mkAssetsPending() > 0 && performance.now() - since < OFFLINE_AT_THE_LATEST_MS) {
        setTimeout(tryNow, 250);
        return;
      }
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.log("offline: the service worker did not start (" + e.message + "); the page needs the network");
      });
    })();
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

  function downloadPack(pack, onBytes, signal) {
    return download("packs/" + pack.file, onBytes || function () {}, signal).then(function (buffer) {
      if (buffer.byteLength !== pack.bytes) throw new Error("packs/" + pack.file + " is cut short");
      return buffer;
    });
  }

  // A screen's pack into the file system; `progress(bytes)` hears how much
  // of it has arrived so far.
  function fetchPack(pack, progress, signal) {
    var got = 0;
    return downloadPack(pack, function (n) {
      got += n;
      if (progress) progress(got);
    }, signal).then(function (buffer) { writeFiles(pack, buffer); });
  }

  // The menu's packs start at once, beside the wasm; they go into the file
  // system once the module has one (preRun).
  var lighter = {};
  var bootLoad = fetch("packs/packs.json").then(function (r) {
    if (!r.ok) throw new Error("packs/packs.json: HTTP " + r.status);
    return r.json();
  }).then(function (manifest) {
    var boot = manifest.packs.filter(function (p) { return p.boot; });
    progress.packs = boot.reduce(function (n, p) { return n + p.bytes; }, 0);
    lighter = manifest.sounds || {};
    showProgress();
    return Promise.all(boot.map(function (p) { return downloadPack(p, received); })).then(function (buffers) {
      return {manifest: manifest, boot: boot, buffers: buffers};
    });
  });
  bootLoad.catch(function () {}); // told on the page by preRun

  // The screens' packs by name: "waiting" until fetched, then "loading",
  // then "in" or "failed". The background fetches them one after the other,
  // in the order the screens are reached from the menu; a pack the player
  // opens goes first: a background fetch still under way is put back until
  // it is in.
  var screenPacks = {};
  var backgroundOrder = [];
  var stats = {frames: 0, firstFrameAt: 0, recent: [], downloads: 0};

  function pendingCount() {
    return Object.keys(screenPacks).filter(function (name) {
      var s = screenPacks[name].state;
      return s === "waiting" || s === "loading";
    }).length;
  }

  function startPack(entry, wanted) {
    if (wanted) entry.wanted = true;
    if (entry.state !== "waiting") return entry.done;
    entry.state = "loading";
    var control = window.AbortController ? new AbortController() : null;
    entry.control = control;
    entry.done = fetchPack(entry.pack, function (got) { entry.got = got; },
                           control && control.signal).then(function () {
      entry.state = "in";
      entry.got = entry.pack.bytes;
    }, function (e) {
      entry.got = 0;
      if (entry.putBack) {
        entry.putBack = false;
        entry.state = "waiting";
        return;
      }
      console.warn("assets: " + e.message + "; that screen's pictures stay missing");
      entry.state = "failed";
    });
    return entry.done;
  }

  function loading(wanted) {
    return Object.keys(screenPacks).map(function (name) { return screenPacks[name]; })
        .filter(function (e) { return e.state === "loading" && (!wanted || e.wanted); });
  }

  function fetchLater() {
    var first = loading(true);
    if (first.length) {
      Promise.all(first.map(function (e) { return e.done; })).then(fetchLater);
      return;
    }
    var next = backgroundOrder.shift();
    if (next) startPack(screenPacks[next], false).then(fetchLater);
  }

  // For the game: 2 when the pack is in (or nothing more will come of it, or
  // there is no such pack), else the fraction of it that has arrived (below 1).
  function packWanted(name) {
    var entry = screenPacks[name];
    if (!entry) return 2;
    if (entry.state === "waiting") {
      loading(false).forEach(function (other) {
        if (other.wanted || !other.control) return;
        other.putBack = true;
        other.control.abort();
        backgroundOrder.unshift(other.pack.name);
      });
    }
    startPack(entry, true);
    if (entry.state === "in" || entry.state === "failed") return 2;
    return entry.pack.bytes ? Math.min(0.99, entry.got / entry.pack.bytes) : 0;
  }

  function unlockAudio() {
    var A = Module.mkAudio;
    if (A && A.ctx.state !== "running") A.ctx.resume();
  }
  ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlockAudio, {capture: true, passive: true});
  });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    mkFitCanvas: function () { setTimeout(fitCanvas, 0); },
    mkSettings: settings,
    mkAssetsPending: pendingCount,
    mkPackWanted: packWanted,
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
        fetchLater();
        var waiting = afterFirstFrame;
        afterFirstFrame = null;
        waiting.forEach(function (fn) { fn(); });
        keepOffline();
      }
      ++stats.frames;
      stats.recent.push(ms);
      if (stats.recent.length > 240) stats.recent.shift();
    },
    mkEnded: function () {
      stats.ended = true;
      say("");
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
          screenPacks[p.name] = {pack: p, state: "waiting", got: 0, done: null};
          backgroundOrder.push(p.name);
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
})();
