// The page as a good citizen of a phone: the game's log lines reach the console at their own
// level, sound pauses while the tab is hidden, and the safe-area insets (notches, system bars)
// are measured for the game, which keeps its buttons clear of them.
// SPDX-License-Identifier: MIT
"use strict";

window.QuorbelCitizen = (function () {
  // The platform log tags each line with its level: "[detail] ..." (--verbose), "[info] ...",
  // "[warning] ...", "[error] ...". Other lines on standard error (the toolchain's own) stay
  // warnings.
  function printErr(text) {
    var m = /^\[(detail|info|warning|error)\] /.exec(text);
    if (!m) console.warn(text);
    else if (m[1] === "detail" || m[1] === "info") console.log(text);
    else if (m[1] === "warning") console.warn(text);
    else console.error(text);
  }
  function print(text) { console.log(text); }

  // A hidden tab stops the frame loop but not the sound context: suspend it while hidden and
  // resume it on return, unless it was suspended already (no touch yet), which it then stays.
  var pausedByUs = false;
  function audioContext() {
    var sdl = window.Module && Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext : null;
  }
  function onVisibility() {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) {
      if (ctx.state === "running") { pausedByUs = true; ctx.suspend(); }
    } else if (pausedByUs) {
      pausedByUs = false;
      ctx.resume();
    }
  }
  document.addEventListener("visibilitychange", onVisibility);

  // The insets in CSS pixels, read off a probe whose padding is env(safe-area-inset-*) through
  // the --quorbel-safe-* variables (a test may set those to stand in for a notch).
  var probe = null;
  function measureSafeArea() {
    if (!probe) {
      probe = document.createElement("div");
      probe.id = "safe-area-probe";
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var area = {
      top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0, left: parseFloat(style.paddingLeft) || 0
    };
    if (window.Module) Module.quorbelSafeArea = area;
    return area;
  }
  function watchSafeArea() {
    measureSafeArea();
    window.addEventListener("resize", measureSafeArea);
    window.addEventListener("orientationchange", measureSafeArea);
    // The probe's own size follows its padding: a change of the insets without a resize too.
    if (window.ResizeObserver) new ResizeObserver(measureSafeArea).observe(probe, { box: "border-box" });
  }

  return { print: print, printErr: printErr, watchSafeArea: watchSafeArea, measureSafeArea: measureSafeArea };
})();
