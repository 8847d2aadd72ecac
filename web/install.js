// Offline play and updates: registers the service worker (sw.js) that keeps the game's files,
// reloads the page once when the worker is what makes it cross-origin isolated (a host that
// cannot send the headers), and shows a banner offering a reload when a new version is ready.
// SPDX-License-Identifier: MIT
"use strict";

(function () {
  var RELOADED = "quorbel-isolation-reload";
  var sw = navigator.serviceWorker;

  // page.js waits for this when the page is not isolated: it is rejected, with the reason, when
  // no reload will bring isolation, and stays pending while the reload comes.
  var isolation = null;
  var giveUp = null;
  if (!self.crossOriginIsolated) {
    isolation = new Promise(function (resolve, reject) { giveUp = reject; });
    isolation.catch(function () {}); // page.js handles it; no unhandled rejection before it does
    window.quorbelIsolation = isolation;
  } else {
    try { sessionStorage.removeItem(RELOADED); } catch (e) {}
  }
  function cannotIsolate(why) {
    if (giveUp) giveUp(new Error(why));
    giveUp = null;
  }

  if (!sw || !window.isSecureContext) {
    cannotIsolate("this browser runs no service worker here");
    return;
  }

  // Once a worker controls the page, a reload is answered by it, with the headers.
  function reloadForIsolation() {
    if (!giveUp) return;
    var tried = false;
    try { tried = sessionStorage.getItem(RELOADED) === "1"; } catch (e) { tried = true; }
    if (tried) {
      // Reloaded already and still not isolated (a hard reload skips the worker): no loop.
      try { sessionStorage.removeItem(RELOADED); } catch (e) {}
      cannotIsolate("the reload through the service worker did not isolate the page");
      return;
    }
    try { sessionStorage.setItem(RELOADED, "1"); } catch (e) {}
    location.reload();
  }

  // The banner: in the page, above the canvas, in the game's language when the page names it,
  // else in the browser's.
  var accepted = false;
  function offerReload(registration) {
    if (document.getElementById("update")) return;
    var zh = /^zh/i.test(document.documentElement.lang || navigator.language || "");
    var banner = document.createElement("div");
    banner.id = "update";
    banner.setAttribute("role", "status");
    var text = document.createElement("span");
    text.textContent = zh ? "新版本已准备好。" : "A new version is ready.";
    var button = document.createElement("button");
    button.type = "button";
    button.className = "reload";
    button.textContent = zh ? "重新加载" : "Reload";
    button.addEventListener("click", function () {
      accepted = true;
      button.disabled = true;
      // The waiting version takes over and the page reloads when it has (controllerchange);
      // if another tab made it take over already, reloading is all that is left.
      if (registration.waiting) registration.waiting.postMessage("quorbel-activate");
      else location.reload();
    });
    // Put off: the banner goes (it covers the top of the game); it comes back when the page is next opened.
    var later = document.createElement("button");
    later.type = "button";
    later.className = "later";
    later.textContent = zh ? "稍后" : "Later";
    later.addEventListener("click", function () { banner.remove(); });
    banner.appendChild(text);
    banner.appendChild(button);
    banner.appendChild(later);
    document.body.appendChild(banner);
  }

  // A notice in the same place, which the player closes.
  function notice(message) {
    if (document.getElementById("update")) return;
    var zh = /^zh/i.test(document.documentElement.lang || navigator.language || "");
    var banner = document.createElement("div");
    banner.id = "update";
    banner.setAttribute("role", "alert");
    var text = document.createElement("span");
    text.textContent = zh ? message.zh : message.en;
    var close = document.createElement("button");
    close.type = "button";
    close.className = "later";
    close.textContent = zh ? "关闭" : "Close";
    close.addEventListener("click", function () { banner.remove(); });
    banner.appendChild(text);
    banner.appendChild(close);
    (document.body || document.documentElement).appendChild(banner);
  }

  // While the page waits for isolation, its loading bar shows the worker fetching the game.
  function showProgress(loaded, total) {
    var bar = document.querySelector("#bar div");
    var status = document.getElementById("status");
    if (bar) bar.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + "%";
    if (status) status.textContent = "Loading…";
  }

  // The worker could not keep the files. Logged once; the player is told when there is no
  // earlier version to play offline (a failed update leaves the one in use working).
  var hadActive = false;
  sw.addEventListener("message", function (event) {
    var data = event.data || {};
    if (data.type === "quorbel-install-progress" && giveUp) showProgress(data.loaded, data.total);
    if (data.type !== "quorbel-install-failed") return;
    console.error("quorbel: the game's files could not be kept for offline play (version " + data.version + "): " + data.reason);
    if (giveUp) cannotIsolate("the service worker could not keep the game's files");
    else if (!hadActive) notice({ en: "This browser could not keep the game for offline play.", zh: "此浏览器无法保存游戏以供离线游玩。" });
  });

  sw.startMessages();

  // The page that accepted the new version reloads into it; other open pages keep the files they
  // started with (the worker keeps them) until the player reloads. The first worker taking
  // control reloads only a page that needs it for isolation.
  var hadController = !!sw.controller;
  sw.addEventListener("controllerchange", function () {
    if (hadController) {
      if (accepted) location.reload();
      return;
    }
    hadController = true;
    reloadForIsolation();
  });

  function watch(registration) {
    function installed(worker) {
      // With a controller the new worker is an update; without one it is the first install.
      if (worker.state === "installed" && sw.controller) offerReload(registration);
    }
    if (registration.waiting) installed(registration.waiting);
    registration.addEventListener("updatefound", function () {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", function () { installed(worker); });
    });
  }

  function register() {
    sw.register("sw.js").then(function (registration) {
      hadActive = !!registration.active;
      watch(registration);
      if (!giveUp) return;
      // Controlled yet not isolated, or a worker in place that does not control the page (a
      // hard reload skips it): once more through it. Otherwise the first worker's taking
      // control (controllerchange) reloads the page.
      if (sw.controller || registration.active) reloadForIsolation();
    }, function (err) {
      console.error("quorbel: the service worker could not be registered: " + ((err && err.message) || err));
      cannotIsolate("the service worker could not be registered");
    });
  }
  // An isolated page registers once the game's files are in (late.js says so with
  // "quorbel-settled"; a minute after the page loaded at the latest), so the worker's copies come
  // from the browser's cache instead of competing with the game's download; a page that cannot
  // run without the worker registers at once.
  var registered = false;
  function registerOnce() {
    if (registered) return;
    registered = true;
    register();
  }
  if (giveUp) registerOnce();
  else {
    window.addEventListener("quorbel-settled", registerOnce);
    window.addEventListener("load", function () { setTimeout(registerOnce, 60000); });
  }
  window.addEventListener("load", function () {
    if (sw.controller) sw.controller.postMessage("quorbel-loaded");
  });
})();
