// The game's page: checks what the browser must offer, shows loading progress, mounts the data
// folder on the browser's persistent storage (IndexedDB) before the game starts, writes it
// through after every save, and starts sound on the first touch.
"use strict";

(function () {
  var DATA_DIR = "/quorbel-data";
  var loading = document.getElementById("loading");
  var bar = document.querySelector("#bar div");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  function fail(message) {
    loading.classList.remove("hidden");
    loading.classList.add("failed");
    status.textContent = message;
    console.error("quorbel: " + message);
  }

  // What the game needs: WebGL for drawing, shared memory for its threads (the page must be
  // served with the two cross-origin isolation headers), WebAssembly and IndexedDB.
  function missing() {
    if (typeof WebAssembly !== "object") return "This browser cannot run WebAssembly, which the game is built as.";
    var gl = null;
    try { gl = document.createElement("canvas").getContext("webgl2") || document.createElement("canvas").getContext("webgl"); } catch (e) {}
    if (!gl) return "This browser offers no WebGL, which the game draws with. Turn on hardware acceleration or try another browser.";
    if (typeof SharedArrayBuffer === "undefined" || !self.crossOriginIsolated)
      return "This page is served without the headers the game's threads need " +
             "(Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp).";
    if (!self.indexedDB) return "This browser keeps no IndexedDB storage, where the game keeps its progress.";
    return null;
  }

  var lack = missing();
  if (lack) { fail(lack); return; }

  // Writes of the data folder go to IndexedDB one at a time; a request made while one runs
  // is answered by the next run, which includes its files.
  var syncing = false, waiting = [];
  function syncStorage(done) {
    waiting.push(done || function () {});
    if (!syncing) runSync();
  }
  function runSync() {
    var answer = waiting; waiting = [];
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("quorbel: the save was not kept by the browser's storage: " + (err.message || err));
      answer.forEach(function (f) { f(err || null); });
      if (waiting.length) runSync();
    });
  }

  var started = false;
  window.Module = {
    canvas: canvas,
    arguments: ["--data-dir", DATA_DIR],
    quorbelSyncStorage: syncStorage,
    preRun: [function () {
      // The data folder comes back from IndexedDB before the game reads its save file.
      var FS = Module.FS;
      FS.mkdir(DATA_DIR);
      FS.mount(Module.IDBFS, {}, DATA_DIR);
      Module.addRunDependency("quorbel-storage");
      FS.syncfs(true, function (err) {
        if (err) console.error("quorbel: cannot read the browser's storage: " + (err.message || err));
        Module.removeRunDependency("quorbel-storage");
      });
    }],
    print: QuorbelCitizen.print,
    printErr: QuorbelCitizen.printErr,
    setStatus: function (text) {
      // "Downloading data... (received/total)" while the data file loads.
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
        status.textContent = "Loading… " + Math.round(Number(m[2]) / 1048576) + " MB";
      } else if (text) {
        status.textContent = text.replace("...", "…");
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !started) status.textContent = "Starting…";
    },
    onRuntimeInitialized: function () {
      started = true;
      QuorbelCitizen.watchSafeArea();
      loading.classList.add("hidden");
      canvas.focus();
    },
    onAbort: function (what) { fail("The game stopped: " + what); }
  };
  window.addEventListener("error", function (e) {
    if (!started) fail("The game could not load: " + (e.message || e));
  });

  // Browsers start sound only after the player touched the page.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  var script = document.createElement("script");
  script.src = "quorbel.js";
  script.onerror = function () { fail("The game's files could not be loaded."); };
  document.body.appendChild(script);
})();
