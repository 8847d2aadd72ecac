// End-to-end check of the browser version in headless Chromium: the main menu appears, the
// first level is started and won by presses on the canvas, the page is reloaded, and the level
// select then opens the second level. Presses land where the game says its objects are on
// screen, so the check follows layout changes.
//
//   node e2e.mjs [--page DIR] [--shots DIR] [--figures]
//     --page DIR   the built page (default: build/web/apps/quorbel of this checkout)
//     --shots DIR  also write small screenshots of the main screens there
//     --figures    print the time to the main menu and the frame times (not checked)
// SPDX-License-Identifier: MIT
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {
  root, STEP_TIMEOUT_MS, MENU, SELECT, CELL, CHROMIUM_ARGS, fail, startServer, check, waitFor, onScreen, press, frames,
  storedSave, shot, frameTimes, args, option, pageDir,
} from "./support.mjs";

const shotsDir = option("--shots", null);
const wantFigures = args.includes("--figures");

async function main() {
  for (const f of ["index.html", "quorbel.js", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(pageDir, f))) fail(`${path.join(pageDir, f)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer(pageDir);
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-web-"));
  let browser = null;
  const errors = [];
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: profile, // a fresh profile: IndexedDB starts empty and survives the reload
      args: CHROMIUM_ARGS,
    });
    const page = await browser.newPage();
    // A phone held upright, with a pixel ratio of 2 and touch.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
      if (process.env.QUORBEL_WEB_VERBOSE) console.log(`page: ${m.text()}`);
    });
    page.on("pageerror", (e) => errors.push(String(e)));

    const navigated = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await onScreen(page); // after the splash, which the page plays during the download
    const toMenuMs = Date.now() - navigated;
    await waitFor(page, `expect active ${MENU}/StartBtn`);
    await frames(page, 90); // the menu's opening animation
    await shot(page, shotsDir, "main-menu");

    await press(page, `${MENU}/StartBtn`);
    await waitFor(page, "expect page LevelSelect");
    await frames(page, 90);
    await shot(page, shotsDir, "level-select");
    // The second level is locked for a new player: pressing it opens nothing.
    await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_2`);
    await frames(page, 30);
    if ((await check(page, "expect page LevelSelect")) !== "") fail("the locked second level opened");

    await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
    await waitFor(page, "expect page GamePlay");
    await waitFor(page, `expect active ${CELL(1, 1)}`);
    await waitFor(page, `expect inactive ${SELECT}`); // the level select has faded out
    await frames(page, 60);
    const before = await storedSave(page);
    // The left piece jumps over its neighbour: pressed with a finger, so touch input counts too.
    await press(page, CELL(1, 1), "touch");
    await waitFor(page, `expect active ${CELL(1, 1)}/SelectGo`);
    await waitFor(page, `expect active ${CELL(3, 1)}/CanArriveGo`);
    await shot(page, shotsDir, "gameplay");
    const busiest = wantFigures ? await frameTimes(page, 180) : null;
    await press(page, CELL(3, 1), "touch");
    await waitFor(page, "expect popup GameOver");
    await frames(page, 60);
    await shot(page, shotsDir, "won");

    // The win is in the browser's storage before the reload.
    const start = Date.now();
    for (;;) {
      const now = await storedSave(page);
      if (now !== null && now !== before) break;
      if (Date.now() - start > STEP_TIMEOUT_MS) fail("the save after the win never reached IndexedDB");
      await new Promise((r) => setTimeout(r, 100));
    }

    await page.reload({ waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await waitFor(page, `expect active ${MENU}/StartBtn`);
    await frames(page, 90);
    await press(page, `${MENU}/StartBtn`);
    await waitFor(page, "expect page LevelSelect");
    await frames(page, 90);
    await shot(page, shotsDir, "level-select-after-win");
    await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_2`);
    await waitFor(page, "expect page GamePlay");

    if (errors.length) fail(`the page reported errors:\n  ${errors.join("\n  ")}`);
    console.log("web e2e: main menu, level 1 won, kept across the reload, level 2 opened: passed");
    if (wantFigures) {
      console.log(`web figures: navigation to main menu ${toMenuMs} ms`);
      console.log(`web figures: gameplay frame interval mean ${busiest.mean.toFixed(1)} ms, p95 ${busiest.p95.toFixed(1)} ms`);
    }
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web e2e: FAILED: ${e.message}`);
  process.exit(1);
});
