// Sets the page up for the game's module (makeover.js): fits the canvas, puts
// the menu's files into the module's file system before main() runs, fetches
// the other screens' files in the background, keeps the settings files in
// localStorage, unlocks the audio at the first touch, and counts frames for
// the page's tests.
"use strict";
(function () {
  var ASSET_MOUNT = "/assets/";
  var SETTINGS_PREFIX = "makeover-salon/";
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  function say(text) {
    status.textContent = text;
    status.className = text ? "" : "hidden";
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

  // The body of a response as one buffer; `progress(bytes)` hears each part
  // as it comes.
  function readBody(r, progress) {
    if (!r.body || !r.body.getReader) return r.arrayBuffer();
    var reader = r.body.getReader(), parts = [], got = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(got), at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          return all.buffer;
        }
        parts.push(step.value);
        got += step.value.length;
        progress(got);
        return next();
      });
    }
    return next();
  }

  function fetchPack(pack, progress, signal) {
    return fetch("packs/" + pack.file, signal ? {signal: signal} : undefined).then(function (r) {
      if (!r.ok) throw new Error("packs/" + pack.file + ": HTTP " + r.status);
      return readBody(r, progress || function () {});
    }).then(function (buffer) {
      if (buffer.byteLength !== pack.bytes) throw new Error("packs/" + pack.file + " is cut short");
      writeFiles(pack, buffer);
    });
  }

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
    mkStats: stats,
    mkFrameDone: function (ms, first) {
      if (!stats.frames) {
        stats.firstFrameAt = performance.now();
        say("");
        fitCanvas();
        fetchLater();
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
      fetch("packs/packs.json").then(function (r) {
        if (!r.ok) throw new Error("packs/packs.json: HTTP " + r.status);
        return r.json();
      }).then(function (manifest) {
        var boot = manifest.packs.filter(function (p) { return p.boot; });
        manifest.packs.forEach(function (p) {
          if (p.boot) return;
          screenPacks[p.name] = {pack: p, state: "waiting", got: 0, done: null};
          backgroundOrder.push(p.name);
        });
        return Promise.all(boot.map(function (p) { return fetchPack(p); }));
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
