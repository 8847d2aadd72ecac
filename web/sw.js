// The page's service worker: keeps every file of one build in a cache named after the build's
// version, serves the game from it (offline too), and adds the cross-origin isolation headers
// the game's threads need when the host does not send them. A new build is cached whole beside
// the old one and takes over only when the page accepts it; a page keeps the files of the
// version it started with until it reloads.
// SPDX-License-Identifier: MIT
"use strict";

// Written by scripts/web-offline.py at build time: a hash of the build's files, their names and
// their size in all.
const VERSION = "@QUORBEL_VERSION@";
const FILES = ["@QUORBEL_FILES@"];
const BYTES = "@QUORBEL_BYTES@";

const PREFIX = "quorbel-";
const CACHE = PREFIX + VERSION;
// Which version each open page (and each of its threads' workers) started with, kept in its own
// cache so that it outlives this worker being stopped and started again.
const CLIENTS = PREFIX + "clients";
const CLIENTS_KEY = "clients.json";

// The whole set or nothing: the install fails, and its cache goes, if any one file fails.
// "no-cache" asks the server again, so no stale file from the browser's own cache gets in. The
// open pages are told how far it got (a page waiting for isolation shows it) and why it failed.
async function tell(message) {
  for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: "window" })) client.postMessage(message);
}

async function keep(cache, file, counted) {
  const response = await fetch(new Request(file, { cache: "no-cache" }));
  if (!response.ok) throw new Error(`${file}: the server answered ${response.status} ${response.statusText}`.trim());
  const reader = response.clone().body.getReader();
  const count = (async () => {
    for (let part = await reader.read(); !part.done; part = await reader.read()) counted(part.value.length);
  })();
  await Promise.all([cache.put(file, response), count]);
}

async function install() {
  const cache = await caches.open(CACHE);
  let loaded = 0;
  let told = -1;
  const counted = (n) => {
    loaded += n;
    const percent = Math.floor((100 * loaded) / BYTES);
    if (percent !== told) {
      told = percent;
      tell({ type: "quorbel-install-progress", loaded, total: BYTES });
    }
  };
  try {
    await Promise.all(FILES.map((f) => keep(cache, f, counted)));
  } catch (err) {
    await caches.delete(CACHE);
    await tell({ type: "quorbel-install-failed", version: VERSION, reason: String((err && err.message) || err) });
    throw err;
  }
}

self.addEventListener("install", (event) => event.waitUntil(install()));

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim().then(pruneCaches));
});

// The page's banner asks a waiting version to take over; a page that has loaded says so, and
// what only closed pages used can go (a page being reloaded is still open while its successor
// is fetched, so this waits for the successor's load).
self.addEventListener("message", (event) => {
  if (event.data === "quorbel-activate") self.skipWaiting();
  else if (event.data === "quorbel-loaded") event.waitUntil(pruneCaches());
});

let clientVersions = null; // a promise of the map from client id to cache name
function versions() {
  clientVersions ||= (async () => {
    const stored = await (await caches.open(CLIENTS)).match(CLIENTS_KEY);
    return new Map(stored ? Object.entries(await stored.json()) : []);
  })();
  return clientVersions;
}
async function remember(id, name) {
  const map = await versions();
  if (!id || map.get(id) === name) return;
  map.set(id, name);
  await storeVersions(map);
}
async function storeVersions(map) {
  const body = JSON.stringify(Object.fromEntries(map));
  await (await caches.open(CLIENTS)).put(CLIENTS_KEY, new Response(body, { headers: { "Content-Type": "application/json" } }));
}

// Drops what is remembered of closed pages and the versions no open page uses any more. A page
// is forgotten when two checks in a row found it closed: one being opened, or a worker being
// started, is not among the clients yet at the first.
const closedOnce = new Set();
let pruning = Promise.resolve();
function pruneCaches() {
  pruning = pruning.then(prune, prune); // one at a time
  return pruning;
}
async function prune() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: "all" })).map((c) => c.id));
  const map = await versions();
  for (const id of [...map.keys()]) {
    if (open.has(id)) closedOnce.delete(id);
    else if (closedOnce.has(id)) {
      closedOnce.delete(id);
      map.delete(id);
    } else closedOnce.add(id);
  }
  await storeVersions(map);
  const used = new Set([CACHE, CLIENTS, ...map.values()]);
  for (const name of await caches.keys()) if (name.startsWith(PREFIX) && !used.has(name)) await caches.delete(name);
}

// The cache a request is answered from: its page's version while that is still kept, else this one.
async function cacheFor(event) {
  const map = await versions();
  const name = map.get(event.clientId);
  if (name && name !== CACHE && (await caches.has(name))) return name;
  return CACHE;
}

// The same response with the isolation headers added where the host left them out.
function isolated(response) {
  if (response.type === "opaque" || response.type === "opaqueredirect" || response.status === 0) return response;
  const headers = new Headers(response.headers);
  if (!headers.has("Cross-Origin-Opener-Policy")) headers.set("Cross-Origin-Opener-Policy", "same-origin");
  if (!headers.has("Cross-Origin-Embedder-Policy")) headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  // The body handed on here is already decoded: its coding and coded length no longer apply.
  if (headers.has("Content-Encoding")) {
    headers.delete("Content-Encoding");
    headers.delete("Content-Length");
  }
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// The game's page, by either of its two addresses (and any query).
const SCOPE = new URL(self.registration.scope).pathname;
function isPage(request) {
  const at = new URL(request.url).pathname;
  return request.mode === "navigate" && (at === SCOPE || at === SCOPE + "index.html");
}

async function respond(event) {
  const request = event.request;
  const page = isPage(request);
  const name = page ? CACHE : await cacheFor(event);
  const cached = await (await caches.open(name)).match(page ? "index.html" : request, { ignoreSearch: page });
  if (cached) {
    // A page, and each thread's worker it starts, reads the version it started with.
    if (page || request.destination === "worker") event.waitUntil(remember(event.resultingClientId, name));
    return isolated(cached);
  }
  // Not a file of the build (or the build is not cached yet): from the network, isolated too.
  return isolated(await fetch(request));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
