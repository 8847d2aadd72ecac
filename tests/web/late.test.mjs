// The assets left out of the first download: the main menu comes with them still held back by
// the network, the page then fetches them into the game's file system (a failed fetch is said
// once and tried again), and the data file never carries them.
//
//   node late.test.mjs [--page DIR]
// SPDX-License-Identifier: MIT
import { readFileSync } from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { CHROMIUM_ARGS, fail, startServer, waitFor, onScreen, pageDir } from "./support.mjs";

const LATE = ["audio/music/chapter2.ogg", "audio/music/chapter6.ogg", "video/splash.ogv"];

// The file's size in the game's file system, or -1 when it is not there.
const sizeInGame = (page, key) =>
  page.evaluate((k) => {
    try {
      return Module.FS.stat("/assets/" + k).size;
    } catch (e) {
      return -1;
    }
  }, key);

const { server, url } = await startServer(pageDir);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: CHROMIUM_ARGS });
try {
  // The data file names what it packs: none of the late assets is among them.
  const loader = readFileSync(path.join(pageDir, "quorbel.js"), "utf8");
  for (const key of LATE) if (loader.includes(`/assets/${key}`)) fail(`quorbel.data packs ${key}, which the page fetches later`);

  const page = await browser.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  await page.setRequestInterception(true);
  const held = [];
  let refusedOnce = false;
  page.on("request", (request) => {
    const name = new URL(request.url()).pathname;
    if (!name.includes("/late/")) return request.continue();
    // The first fetch of chapter 2's music fails; every late file waits until released.
    if (name.endsWith("chapter2.ogg") && !refusedOnce) {
      refusedOnce = true;
      return request.respond({ status: 503, body: "busy" });
    }
    held.push(request);
  });

  await page.goto(url);
  await waitFor(page, "expect page MainMenu");
  await onScreen(page);
  for (const key of LATE) if ((await sizeInGame(page, key)) !== -1) fail(`${key} is in the game before the page fetched it`);

  // The refused fetch is said once and tried again (2 s later); then all come in turn.
  const until = Date.now() + 60000;
  while (Date.now() < until) {
    held.splice(0).forEach((r) => r.continue());
    if ((await Promise.all(LATE.map((k) => sizeInGame(page, k)))).every((n) => n > 0)) break;
    await new Promise((r) => setTimeout(r, 200));
  }
  for (const key of LATE) {
    const want = readFileSync(path.join(pageDir, "late", key)).length;
    const got = await sizeInGame(page, key);
    if (got !== want) fail(`${key}: ${got} bytes in the game, ${want} built`);
  }
  const told = errors.filter((e) => e.includes("late/audio/music/chapter2.ogg could not be fetched"));
  if (told.length !== 1) fail(`the refused fetch was told ${told.length} times: ${errors.join(" | ")}`);
  console.log("web late files: main menu without them, fetched after it, a refused fetch retried: passed");
} finally {
  await browser.close();
  server.kill();
}
