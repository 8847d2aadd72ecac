// Figures of the browser page's first visit on a slow phone link (not checked): the time from
// navigation to the main menu (the 2 s splash included) in headless Chromium throttled through
// the DevTools protocol, each file's size as sent and unpacked, and the main thread's work per
// frame on the main menu and on a board. A fresh profile every run: nothing comes from a cache.
//
//   node bench/web/start.mjs [--page DIR] [--runs N] [--down MBIT] [--latency MS] [--accept CODINGS]
//     --accept  the Accept-Encoding the browser sends: identity for no compression, gzip
// Needs the browser checks' packages: cd tests/web && npm ci.
// SPDX-License-Identifier: MIT
import { createRequire } from "node:module";
import { mkdtempSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const webTests = path.resolve(here, "../../tests/web");
const puppeteer = createRequire(path.join(webTests, "package.json"))("puppeteer-core");
const { root, CHROMIUM_ARGS, MENU, CELL, SELECT, startServer, waitFor, onScreen, press, frames } = await import(path.join(webTests, "support.mjs"));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option("--page", path.join(root, "build/web/apps/quorbel")));
const runs = Number(option("--runs", 3));
const downMbit = Number(option("--down", 10));
const latency = Number(option("--latency", 40));
const accept = option("--accept", null);

// The main thread's busy time per frame over a number of frames, from the browser's own counters.
async function workPerFrame(page, cdp, count) {
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  const t0 = Date.now();
  await frames(page, count);
  const spent = (await busy()) - before;
  return { ms: (1000 * spent) / count, fps: (1000 * count) / (Date.now() - t0) };
}

async function visit(url, measureFrames) {
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-bench-"));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Performance.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
      if (accept) await cdp.send("Network.setExtraHTTPHeaders", { headers: { "Accept-Encoding": accept } });
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency, downloadThroughput: (downMbit * 1e6) / 8, uploadThroughput: (downMbit * 1e6) / 8,
    });
    const files = new Map();
    cdp.on("Network.responseReceived", (e) => {
      const name = new URL(e.response.url).pathname.slice(1) || "index.html";
      // The late assets come in the background once the game runs; the menu never waits for them.
      files.set(e.requestId, { name, encoding: e.response.headers["content-encoding"] || e.response.headers["Content-Encoding"] || "", sent: 0, unpacked: 0, late: name.startsWith("late/") });
    });
    cdp.on("Network.dataReceived", (e) => {
      const f = files.get(e.requestId);
      if (f) f.unpacked += e.dataLength;
    });
    cdp.on("Network.loadingFinished", (e) => {
      const f = files.get(e.requestId);
      if (f) f.sent = e.encodedDataLength;
    });
    const navigated = Date.now();
    await page.goto(url);
    await waitFor(page, "expect page MainMenu");
    // The main menu is there once the splash, which the page plays during the download, has gone.
    await onScreen(page);
    const menuMs = Date.now() - navigated;
    let work = null;
    if (measureFrames) {
      await waitFor(page, `expect active ${MENU}/StartBtn`);
      await frames(page, 120);
      const menu = await workPerFrame(page, cdp, 300);
      await press(page, `${MENU}/StartBtn`);
      await waitFor(page, "expect page LevelSelect");
      await frames(page, 60);
      await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
      await waitFor(page, `expect active ${CELL(1, 1)}`);
      await frames(page, 120);
      const board = await workPerFrame(page, cdp, 300);
      work = { menu, board };
    }
    return { menuMs, files: [...files.values()].filter((f) => f.sent > 0), work };
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const kb = (n) => (n / 1024).toFixed(0) + " KB";
const { server, url } = await startServer(pageDir);
try {
  const results = [];
  for (let i = 0; i < runs; i++) results.push(await visit(url, i === runs - 1));
  const times = results.map((r) => r.menuMs).sort((a, b) => a - b);
  const last = results[results.length - 1];
  console.log(`web start: ${downMbit} Mbit/s, ${latency} ms${accept ? `, Accept-Encoding ${accept}` : ""}: navigation to main menu ${times.join(", ")} ms (median ${times[Math.floor(times.length / 2)]} ms)`);
  console.log("| file | built | sent | coding |");
  console.log("| --- | ---: | ---: | --- |");
  // The first download, then the late assets fetched in the background.
  for (const late of [false, true]) {
    let sent = 0, built = 0;
    for (const f of last.files.filter((f) => f.late === late).sort((a, b) => b.sent - a.sent)) {
      let size = f.unpacked;
      try { size = statSync(path.join(pageDir, f.name)).size; } catch {}
      sent += f.sent;
      built += size;
      console.log(`| ${f.name} | ${kb(size)} | ${kb(f.sent)} | ${f.encoding || "none"} |`);
    }
    console.log(`| ${late ? "late, in the background" : "first download"} | ${kb(built)} | ${kb(sent)} (${(sent / 1048576).toFixed(2)} MB) | |`);
  }
  const w = last.work;
  console.log(`web frames: main thread ${w.menu.ms.toFixed(2)} ms a frame on the main menu (${w.menu.fps.toFixed(0)} fps), ${w.board.ms.toFixed(2)} ms on a board (${w.board.fps.toFixed(0)} fps)`);
} finally {
  server.kill();
}
