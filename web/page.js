// The game's page: plays the splash while the game downloads, checks what the browser must offer,
// shows loading progress, has the data folder read back from the browser's storage before the
// game starts (storage.js), starts sound on the first touch, and gives screen readers what the
// game announces.
// SPDX-License-Identifier: MIT
"use strict";

// The bridge the game announces through (engine/web/WebAnnouncementSink.cpp): each announcement
// becomes one line of the live region, which screen readers read in turn; the label names the
// canvas. Only the latest lines are kept: the region is there to be heard, not scrolled.
window.QuorbelAnnounce = (function () {
  var KEEP = 20;
  var region = document.getElementById("announce");
  var canvas = document.getElementById("canvas");
  function say(text) {
    if (!region || !text) return;
    var line = document.createElement("p");
    line.textContent = text;
    region.appendChild(line);
    while (region.childNodes.length > KEEP) region.removeChild(region.firstChild);
  }
  function label(text) {
    if (canvas && text) canvas.setAttribute("aria-label", text);
  }
  return { say: say, label: label };
})();

(function () {
  var DATA_DIR = "/quorbel-data";
  var loading = document.getElementById("loading");
  var bar = document.querySelector("#bar div");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  var splash = document.getElementById("splash");
  // The splash's length, as the game's own clip: the game shows once it has played.
  var SPLASH_MS = 2000;

  // The game's own download starts once the splash is in, or after a second at most.
  var splashIn;
  var splashLoaded = new Promise(function (resolve) {
    splashIn = resolve;
    setTimeout(resolve, 1000);
  });
  // The splash plays from when its picture is in (the title shows until then); without it the
  // page shows the title and the progress at once.
  var splashOver = new Promise(function (resolve) {
    function played() {
      loading.classList.add("splash");
      splashIn();
      setTimeout(resolve, SPLASH_MS);
    }
    function none() {
      loading.classList.add("no-splash");
      splashIn();
      resolve();
    }
    if (!splash) none();
    else if (splash.complete) { if (splash.naturalWidth) played(); else none(); }
    else {
      splash.addEventListener("load", played);
      splash.addEventListener("error", none);
    }
  });
  // A download that outlasts the splash shows its progress under the splash's last frame.
  splashOver.then(function () {
    if (!started) loading.classList.add("waiting");
  });

  function fail(message) {
    loading.classList.remove("hidden");
    loading.classList.add("failed");
    status.textContent = message;
    // Heard too: a page that cannot start says why.
    QuorbelAnnounce.say(message);
    console.error("quorbel: " + message);
  }

  // What the game needs: WebGL for drawing, shared memory for its threads (the page must be
  // served with the two cross-origin isolation headers) and WebAssembly. Without IndexedDB it
  // plays and says that progress is not kept.
  function missing() {
    if (typeof WebAssembly !== "object") return "This browser cannot run WebAssembly, which the game is built as.";
    var gl = null;
    try { gl = document.createElement("canvas").getContext("webgl2") || document.createElement("canvas").getContext("webgl"); } catch (e) {}
    if (!gl) return "This browser offers no WebGL, which the game draws with. Turn on hardware acceleration or try another browser.";
    if (typeof SharedArrayBuffer === "undefined" || !self.crossOriginIsolated)
      return "This page is served without the headers the game's threads need " +
             "(Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp).";
    return null;
  }

  var lack = missing();
  // Not isolated: the service worker (install.js) adds the headers and reloads the page once;
  // the page says what is missing only if that cannot happen.
  if (lack && !self.crossOriginIsolated && window.quorbelIsolation) {
    status.textContent = "Preparing…";
    window.quorbelIsolation.then(null, function (why) {
      console.log("quorbel: no isolation: " + why.message);
      fail(lack);
    });
    return;
  }
  if (lack) { fail(lack); return; }

  if (typeof QuorbelStorage !== "object" || typeof QuorbelLate !== "object") { fail("The game's files could not be loaded."); return; }

  // The loading bar, in the bytes that come over the network: the data file and the program,
  // at the sizes the server sends them (compressed where it compresses). The toolchain reports
  // the data file's progress in unpacked bytes; the share of it stands for the same share of
  // the download. The program counts once the browser has it.
  var download = { asked: false, data: { bytes: 0, share: 0 }, wasm: { bytes: 0, share: 0 } };
  function sentSize(file, part) {
    // Under the service worker the files come from its cache, offline too: nothing is
    // downloaded, so the bar counts in percent and asks the network nothing.
    if (!self.fetch || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
    fetch(file, { method: "HEAD", cache: "no-store" }).then(function (r) {
      var n = Number(r.headers.get("Content-Length"));
      if (r.ok && n > 0) { download[part].bytes = n; drawProgress(); }
    }).catch(function () {});
  }
  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1);
  }
  function drawProgress() {
    if (started || loading.classList.contains("failed")) return;
    var total = download.data.bytes + download.wasm.bytes;
    var received = download.data.share * download.data.bytes + download.wasm.share * download.wasm.bytes;
    var share = total ? received / total : download.data.share;
    bar.style.width = (100 * share).toFixed(1) + "%";
    if (download.data.share >= 1 && download.wasm.share >= 1) status.textContent = "Starting…";
    else if (total) status.textContent = "Loading… " + megabytes(received) + " of " + megabytes(total) + " MB";
    else status.textContent = "Loading… " + Math.floor(100 * share) + " %";
  }
  function showProgress(text) {
    // "Downloading data... (received/total)" while the data file loads.
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) {
      // Asked once both downloads are under way, so the page's early fetches of the two files
      // serve them and these small requests take nothing from them.
      if (!download.asked) {
        download.asked = true;
        sentSize("quorbel.data", "data");
        sentSize("quorbel.wasm", "wasm");
      }
      download.data.share = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
      drawProgress();
    } else if (text && !/^Downloading data/.test(text)) {
      status.textContent = text.replace("...", "…");
    }
  }
  function watchDownloads() {
    if (!self.PerformanceObserver) return;
    try {
      new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (e) {
          if (/\/quorbel\.wasm$/.test(e.name)) { download.wasm.share = 1; drawProgress(); }
        });
      }).observe({ type: "resource", buffered: true });
    } catch (e) {}
  }

  // A friend's board code in the address ("...#board=QB..."): the game opens it on the gameplay
  // page. It is handed over only as the value of --code, whatever it holds, and the game's
  // reader of codes refuses anything that is not a code (saying why on screen).
  var BOARD_KEY = "#board=";
  var MAX_CODE_CHARS = 2048; // longer than any code: the game then says it is too long
  function boardCode() {
    var at = location.hash.indexOf(BOARD_KEY);
    if (at < 0) return null;
    var code = location.hash.slice(at + BOARD_KEY.length);
    try { code = decodeURIComponent(code); } catch (e) {}
    return code.slice(0, MAX_CODE_CHARS);
  }
  var gameArguments = ["--data-dir", DATA_DIR, "--splash-shown"];
  var code = boardCode();
  if (code !== null) gameArguments.push("--code", code);
  // A new code pasted into the address of an open page opens it: the game reads its command
  // line only when it starts.
  window.addEventListener("hashchange", function () {
    if (boardCode() !== code) location.reload();
  });

  // The system's wish for less motion: only the default of the game's own setting, which the
  // game reads every frame (a change while it runs counts while the player has chosen nothing).
  var lessMotion = self.matchMedia ? matchMedia("(prefers-reduced-motion: reduce)") : null;
  function watchMotion() {
    if (!lessMotion) return;
    var note = function () { Module.quorbelReducedMotion = lessMotion.matches; };
    if (lessMotion.addEventListener) lessMotion.addEventListener("change", note);
    else if (lessMotion.addListener) lessMotion.addListener(note);
  }

  var started = false;
  window.Module = {
    canvas: canvas,
    // The page plays the splash; the game starts as after it.
    arguments: gameArguments,
    quorbelStorage: QuorbelStorage,
    quorbelReducedMotion: !!(lessMotion && lessMotion.matches),
    preRun: [function () {
      // The data folder comes back from IndexedDB before the game reads its save file.
      Module.addRunDependency("quorbel-storage");
      QuorbelStorage.start(Module, DATA_DIR, function () { Module.removeRunDependency("quorbel-storage"); });
    }],
    print: QuorbelCitizen.print,
    printErr: QuorbelCitizen.printErr,
    setStatus: showProgress,
    monitorRunDependencies: function (left) {
      if (left === 0 && !started) status.textContent = "Starting…";
    },
    onRuntimeInitialized: function () {
      started = true;
      QuorbelCitizen.watchSafeArea();
      // The game runs from now on (its first screen loads behind the splash) and shows once the
      // splash has played.
      splashOver.then(function () {
        if (loading.classList.contains("failed")) return;
        loading.classList.add("hidden");
        canvas.focus();
      });
    },
    onAbort: function (what) { fail("The game stopped: " + what); }
  };
  watchMotion();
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

  QuorbelLate.install(Module);
  watchDownloads();
  splashLoaded.then(function () {
    var script = document.createElement("script");
    script.src = "quorbel.js";
    script.onerror = function () { fail("The game's files could not be loaded."); };
    document.body.appendChild(script);
  });
})();
