// The game's progress in the browser: one tab at a time keeps the data folder on IndexedDB (a
// Web Locks lock, else a BroadcastChannel handshake), a later tab plays without writing and takes
// over, after reading the stored files again, when the first one closes; every write-through is
// answered, also when the storage refuses or aborts it; a browser without IndexedDB plays without
// keeping anything; persistent storage is asked for after the first win.
// SPDX-License-Identifier: MIT
"use strict";

var QuorbelStorage = (function () {
  var LOCK_NAME = "quorbel-data";
  // A storage that does not answer in this time has failed that sync, so the saves after it are
  // not held up behind it.
  var ANSWER_TIMEOUT_MS = 30000;
  // The fallback handshake: how long a starting tab listens for a tab that holds the folder.
  var HANDSHAKE_MS = 400;

  var Module = null;
  var dir = null;
  // "held": this tab keeps the progress; "other": another tab does; "taking": the lock came to
  // this tab and the stored files are being read back.
  var role = "other";
  var problem = ""; // why nothing is kept in this run, or ""
  var askedToKeep = false;

  function reason(err) {
    return err ? String(err.message || err.name || err) : "unknown error";
  }

  function hasIndexedDB() {
    try {
      return typeof indexedDB !== "undefined" && !!indexedDB && typeof indexedDB.open === "function";
    } catch (e) {
      return false;
    }
  }

  // Mounts the data folder and reads it back from IndexedDB; ready() when the game may start.
  function start(module, dataDir, ready) {
    Module = module;
    dir = dataDir;
    Module.FS.mkdir(dir);
    if (!hasIndexedDB()) {
      problem = "this browser keeps no IndexedDB storage for the page";
      role = "held";
      ready();
      return;
    }
    Module.IDBFS.getDB = openDatabase;
    Module.IDBFS.reconcile = reconcile;
    Module.FS.mount(Module.IDBFS, {}, dir);
    takeLock(function (held) {
      role = held ? "held" : "other";
      syncfs(true, function (err) {
        if (err) problem = "the browser's IndexedDB storage cannot be used: " + reason(err);
        ready();
      });
    });
  }

  // ---- One tab at a time --------------------------------------------------------------------

  // got(true) when this tab holds the folder, got(false) when another one does; in that case
  // this tab waits and takes over when the other one lets go.
  function takeLock(got) {
    var locks = navigator.locks;
    if (!locks || typeof locks.request !== "function") {
      takeLockByChannel(got);
      return;
    }
    var answered = false;
    locks
      .request(LOCK_NAME, { ifAvailable: true }, function (lock) {
        answered = true;
        if (!lock) {
          got(false);
          locks
            .request(LOCK_NAME, function () {
              takeOver();
              return new Promise(function () {}); // held until the tab closes
            })
            .catch(function () {});
          return undefined;
        }
        got(true);
        return new Promise(function () {});
      })
      .catch(function (err) {
        if (answered) return;
        console.warn("quorbel: the browser's locks cannot be used (" + reason(err) + "); tabs agree by messages instead");
        takeLockByChannel(got);
      });
  }

  // Without Web Locks: a starting tab asks on a channel whether a tab holds the folder; the holder
  // answers, and of two tabs asking at once the one that started first takes it. The holder says
  // when it goes, and the waiting tabs ask again.
  function takeLockByChannel(got) {
    if (typeof BroadcastChannel !== "function") {
      console.warn("quorbel: this browser cannot tell the game's tabs apart; two tabs open at once could overwrite each other's progress");
      got(true);
      return;
    }
    var channel = new BroadcastChannel(LOCK_NAME);
    var id = Date.now() + Math.random();
    var holding = false, asking = false, heldElsewhere = false, rivals = [], first = true;
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (m.type === "ask") {
        if (holding) channel.postMessage({ type: "held" });
        else if (asking) rivals.push(m.id);
      } else if (m.type === "held") {
        heldElsewhere = true;
      } else if (m.type === "released" && !holding && !asking) {
        ask();
      }
    };
    function ask() {
      asking = true;
      heldElsewhere = false;
      rivals = [];
      channel.postMessage({ type: "ask", id: id });
      setTimeout(function () {
        asking = false;
        if (!heldElsewhere && !rivals.some(function (r) { return r < id; })) {
          holding = true;
          channel.postMessage({ type: "held" });
          window.addEventListener("pagehide", function () { channel.postMessage({ type: "released" }); });
        }
        if (first) {
          first = false;
          got(holding);
        } else if (holding) {
          takeOver();
        }
      }, HANDSHAKE_MS);
    }
    ask();
  }

  // The lock came to this tab: what the other tab saved is read back before this one writes, so
  // its stale copy never replaces newer progress; then the game reads its save again.
  // When the stored files cannot be read back, this tab goes on saving nothing, as it said.
  function takeOver() {
    role = "taking";
    syncfs(true, function (err) {
      if (err) {
        problem = "the browser's IndexedDB storage cannot be used: " + reason(err);
        console.error("quorbel: the other tab closed, but the stored progress cannot be read back (" + reason(err) +
                      "); this tab still saves nothing");
        return;
      }
      role = "held";
      if (Module.calledRun && typeof Module._quorbel_data_folder_taken_over === "function")
        Module._quorbel_data_folder_taken_over();
    });
  }

  // ---- Writing through ----------------------------------------------------------------------

  // Syncs of the data folder to IndexedDB run one at a time; a request made while one runs is
  // answered by the next run, which takes the newest files. A failed run fails its requests
  // only: the next one opens the database again and writes everything not yet stored.
  var syncing = false, waiting = [];
  // A file listed at a sync's start that was gone before its turn came (the game's atomic writes
  // rename their temporary files meanwhile) is passed over, and the sync runs once more so the
  // stored folder ends as the folder is now.
  var vanished = false;
  var MAX_RERUNS = 3;
  function sync(done) {
    if (problem) return done(new Error(problem));
    if (role !== "held") return done(new Error("another tab of the game keeps the progress"));
    waiting.push(done);
    if (!syncing) runSync();
  }
  function runSync(reruns) {
    var answer = waiting;
    waiting = [];
    syncing = true;
    vanished = false;
    syncfs(false, function (err) {
      if (!err && vanished && (reruns || 0) < MAX_RERUNS) {
        waiting = answer.concat(waiting);
        return runSync((reruns || 0) + 1);
      }
      syncing = false;
      if (err) forgetDatabase();
      answer.forEach(function (f) { f(err); });
      if (waiting.length) runSync();
    });
  }

  // The file system's sync, answered exactly once: with its result, or an error when the
  // storage does not answer in time.
  function syncfs(populate, done) {
    var answered = false;
    var timer = setTimeout(function () {
      finish(new Error("the browser's storage did not answer in " + ANSWER_TIMEOUT_MS / 1000 + " s"));
    }, ANSWER_TIMEOUT_MS);
    function finish(err) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      done(err || null);
    }
    try {
      Module.FS.syncfs(populate, finish);
    } catch (e) {
      finish(e);
    }
  }

  // In place of the file system's own: the same database, with the error of a refused open.
  // A database the browser closes (storage cleared, a new version opened) is opened again at
  // the next sync.
  function openDatabase(name, callback) {
    var IDBFS = Module.IDBFS;
    if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
    var req;
    try {
      req = indexedDB.open(name, IDBFS.DB_VERSION);
    } catch (e) {
      return callback(e);
    }
    req.onupgradeneeded = function (e) {
      var db = e.target.result;
      var tx = e.target.transaction;
      var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? tx.objectStore(IDBFS.DB_STORE_NAME)
        : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    req.onsuccess = function () {
      var db = req.result;
      db.onclose = function () { forgetDatabase(db); };
      db.onversionchange = function () { forgetDatabase(db); };
      IDBFS.dbs[name] = db;
      callback(null, db);
    };
    req.onerror = function (e) {
      e.preventDefault();
      callback(req.error || new Error("IndexedDB refused to open the database"));
    };
  }

  function forgetDatabase(which) {
    var dbs = Module.IDBFS.dbs, db = dbs[dir];
    if (!db || (which && db !== which)) return;
    delete dbs[dir];
    try {
      db.close();
    } catch (e) {}
  }

  // In place of the file system's own: one transaction that always ends in an answer. A refused
  // request aborts it whole (nothing half-written), and an abort (a full quota) is an error.
  function reconcile(src, dst, callback) {
    var IDBFS = Module.IDBFS;
    var create = [], remove = [];
    Object.keys(src.entries).forEach(function (key) {
      var e = src.entries[key], e2 = dst.entries[key];
      if (!e2 || e.timestamp.getTime() !== e2.timestamp.getTime()) create.push(key);
    });
    Object.keys(dst.entries).forEach(function (key) {
      if (!src.entries[key]) remove.push(key);
    });
    if (!create.length && !remove.length) return callback(null);
    var toLocal = dst.type === "local";
    var db = toLocal ? src.db : dst.db;
    var finished = false, tx = null;
    function finish(err) {
      if (finished) return;
      finished = true;
      callback(err || null);
    }
    function fail(err) {
      try {
        if (tx) tx.abort();
      } catch (e) {}
      finish(err);
    }
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], toLocal ? "readonly" : "readwrite");
      tx.oncomplete = function () { finish(null); };
      tx.onabort = function () { finish(tx.error || new Error("the browser's storage aborted the write")); };
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      // Folders before the files in them; removals the other way round.
      create.sort().forEach(function (path) {
        if (toLocal) {
          var req = store.get(path);
          req.onsuccess = function () {
            IDBFS.storeLocalEntry(path, req.result, function (err) { if (err) fail(err); });
          };
        } else {
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (err && !Module.FS.analyzePath(path).exists) {
              vanished = true;
              return;
            }
            if (err) return fail(err);
            store.put(entry, path);
          });
        }
      });
      remove.sort().reverse().forEach(function (path) {
        if (toLocal) IDBFS.removeLocalEntry(path, function (err) { if (err) fail(err); });
        else store.delete(path);
      });
    } catch (e) {
      fail(e);
    }
  }

  // ---- Keeping the storage ------------------------------------------------------------------

  // After the first win: asks the browser not to clear the storage under pressure.
  function askToKeep() {
    if (askedToKeep || problem) return;
    askedToKeep = true;
    var storage = navigator.storage;
    if (!storage || typeof storage.persist !== "function") return;
    (typeof storage.persisted === "function" ? storage.persisted() : Promise.resolve(false))
      .then(function (already) { return already || storage.persist(); })
      .then(function (kept) {
        console.log("quorbel: the browser " + (kept ? "keeps the game's storage" : "may clear the game's storage when space runs short"));
      })
      .catch(function (err) { console.warn("quorbel: could not ask the browser to keep the game's storage: " + reason(err)); });
  }

  return {
    start: start,
    sync: sync,
    // 1 when this tab keeps the progress, 2 when another tab does (the game's lock asks).
    lockState: function () { return role === "held" ? 1 : 2; },
    problem: function () { return problem; },
    askToKeep: askToKeep,
  };
})();
