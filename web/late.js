// The assets left out of the first download (later chapters' music, the rewarded video's clip):
// fetched from late/ once the game runs, written into the game's file system and reported one by
// one as they land. A failed fetch is said once in the console and tried again a little later.
// When all are in, the page says so ("quorbel-settled" on window).
// SPDX-License-Identifier: MIT
"use strict";

var QuorbelLate = (function () {
  var RETRY_MS = [2000, 5000, 15000, 30000];

  // The game asks through Module.quorbelFetchLate(files, arrived): files are {key, path}, late/KEY
  // goes to PATH; arrived(key) once each is written.
  function install(Module) {
    Module.quorbelFetchLate = function (files, arrived) {
      var at = 0;
      var attempts = 0;
      var told = {};
      // One at a time, in the order asked (the next chapter's music first), so none of them
      // takes the link from another the player needs sooner.
      function next() {
        if (at >= files.length) {
          // Every file of the game is in: the service worker may now keep its copies (install.js).
          window.dispatchEvent(new Event("quorbel-settled"));
          return;
        }
        var file = files[at];
        fetch("late/" + file.key).then(function (response) {
          if (!response.ok) throw new Error(("the server answered " + response.status + " " + response.statusText).trim());
          return response.arrayBuffer();
        }).then(function (bytes) {
          var folder = file.path.slice(0, file.path.lastIndexOf("/"));
          if (folder) Module.FS.mkdirTree(folder);
          Module.FS.writeFile(file.path, new Uint8Array(bytes));
          arrived(file.key);
          at++;
          attempts = 0;
          next();
        }).catch(function (err) {
          if (!told[file.key]) {
            told[file.key] = true;
            console.error("quorbel: late/" + file.key + " could not be fetched (" + ((err && err.message) || err) + "); trying again");
          }
          setTimeout(next, RETRY_MS[Math.min(attempts++, RETRY_MS.length - 1)]);
        });
      }
      next();
    };
  }

  return { install: install };
})();
