// Installable and offline: Chromium finds nothing missing for installing the page, the service
// worker takes control, the page reloaded with the network gone still reaches the main menu and
// a level is won there; served without the isolation headers the page runs after one reload of
// its own; a new build is offered in a banner, the open page keeps its files until the player
// accepts, and then reloads into the new version; a worker that cannot keep every file keeps none
// and the player is told.
//
//   node install.test.mjs [--page DIR] [--shots DIR]
// SPDX-License-Identifier: MIT
import { cpSync, mkdtempSync, rmSync, existsSync, readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {
  root, STEP_TIMEOUT_MS, MENU, SELECT, CELL, CHROMIUM_ARGS, fail, startServer, check, waitFor, press, frames, shot, option, pageDir,
} from "./support.mjs";

const builtDir = pageDir;
const shotsDir = option("--shots", null);

// Polls fn in the page until it returns something true, or fails naming what.
async function until(page, what, fn, arg) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => null); // a reload may be under way
    if (value) return value;
    if (Date.now() - start > STEP_TIMEOUT_MS) fail(`${what} did not happen in ${STEP_TIMEOUT_MS / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function openPage(browser, errors) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (process.env.QUORBEL_WEB_VERBOSE) console.log(`page: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  return page;
}

async function toMenu(page) {
  await waitFor(page, "expect page MainMenu");
  await waitFor(page, `expect active ${MENU}/StartBtn`);
  await frames(page, 90); // the menu's opening animation
}

// The first level, started from the main menu and won with one jump.
async function winFirstLevel(page) {
  await press(page, `${MENU}/StartBtn`);
  await waitFor(page, "expect page LevelSelect");
  await frames(page, 90);
  await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
  await waitFor(page, "expect page GamePlay");
  await waitFor(page, `expect active ${CELL(1, 1)}`);
  await waitFor(page, `expect inactive ${SELECT}`);
  await frames(page, 60);
  await press(page, CELL(1, 1), "touch");
  await waitFor(page, `expect active ${CELL(3, 1)}/CanArriveGo`);
  await press(page, CELL(3, 1), "touch");
  await waitFor(page, "expect popup GameOver");
}

const controlled = () => navigator.serviceWorker.controller !== null && self.crossOriginIsolated;

// Installable, controlled by the worker, and the whole game offline.
async function offline(browser, pageDir) {
  const errors = [];
  const { server, url } = await startServer(pageDir);
  try {
    const page = await openPage(browser, errors);
    await page.goto(url, { waitUntil: "load" });
    await toMenu(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length)
      fail(`Chromium would not install the page: ${installabilityErrors.map((e) => e.errorId).join(", ")}`);
    const manifest = await cdp.send("Page.getAppManifest");
    if (manifest.errors.length) fail(`the manifest has errors: ${manifest.errors.map((e) => e.message).join("; ")}`);
    await until(page, "the service worker taking control of the page", controlled);

    // The network gone: the server stopped and the page offline.
    server.kill();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await toMenu(page);
    await winFirstLevel(page);
    await shot(page, shotsDir, "offline-won");
    await page.setOfflineMode(false);
    await page.close();
    if (errors.length) fail(`the page reported errors offline:\n  ${errors.join("\n  ")}`);
  } finally {
    server.kill();
  }
}

// A host that sends no isolation headers: the page reloads once through its worker, and runs.
async function withoutHeaders(browser, pageDir) {
  const errors = [];
  const { server, url } = await startServer(pageDir, ["--no-isolation"]);
  try {
    const page = await openPage(browser, errors);
    let navigations = 0;
    page.on("framenavigated", (f) => {
      if (f === page.mainFrame()) navigations++;
    });
    await page.goto(url, { waitUntil: "load" });
    await until(page, "the page isolated by its worker", controlled);
    await toMenu(page);
    if (navigations !== 2) fail(`the page without the headers loaded ${navigations} times, not once and one reload`);
    if (errors.length) fail(`the page without the headers reported errors:\n  ${errors.join("\n  ")}`);
    return { server, url, page, errors };
  } catch (e) {
    server.kill();
    throw e;
  }
}

// A new build in the same place: offered as a reload; the open pages keep their own files until
// the player takes it, and a second tab keeps them after the first one took it.
async function update(browser, pageDir, { url, page, errors }) {
  const other = await openPage(browser, errors);
  await other.goto(url, { waitUntil: "load" });
  await toMenu(other);
  const marker = `<!-- build ${Date.now()} -->`;
  const indexOf = () => fetch("index.html").then((r) => r.text());
  const before = await page.evaluate(indexOf);
  writeFileSync(path.join(pageDir, "index.html"), readFileSync(path.join(pageDir, "index.html"), "utf8") + marker + "\n");
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(readFileSync(path.join(pageDir, "sw.js"), "utf8"))[1]);
  execFileSync("python3", [path.join(root, "scripts/web-offline.py"), "--dir", pageDir, "--template",
    path.join(root, "web/sw.js"), ...files]);

  await page.bringToFront();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await until(page, "the banner offering the new version", () => {
    const b = document.querySelector("#update button.reload");
    return b !== null && b.getBoundingClientRect().height > 0;
  });
  await shot(page, shotsDir, "update-offered");
  if ((await check(page, "expect page MainMenu")) !== "") fail("the game stopped when the new version was found");
  if ((await page.evaluate(indexOf)) !== before) fail("the open page was given a file of the new version before it accepted it");

  const reloaded = page.waitForNavigation({ waitUntil: "load", timeout: STEP_TIMEOUT_MS });
  await page.click("#update button.reload");
  await reloaded;
  await toMenu(page);
  if (!(await page.evaluate(indexOf)).includes(marker)) fail("the page reloaded into the old version");
  if (await page.$("#update")) fail("the banner is still offered after the reload");

  // The other tab runs on, with the old version's files, its offer still standing.
  if ((await other.evaluate(indexOf)) !== before) fail("the tab left open was given a file of the new version");
  if ((await check(other, "expect page MainMenu")) !== "") fail("the tab left open stopped when the other took the new version");
  if (!(await other.$("#update"))) fail("the tab left open no longer offers the new version");
  await other.close();
  // The old version's files go once no page uses them (a page that loads has them checked).
  await until(page, "the old version's cache being dropped", async () => {
    navigator.serviceWorker.controller.postMessage("quorbel-loaded");
    const names = await self.caches.keys();
    return names.filter((c) => !c.endsWith("clients")).length === 1;
  });
  if (errors.length) fail(`the page reported errors during the update:\n  ${errors.join("\n  ")}`);
}

// A worker that cannot keep every file keeps none: the game plays on from the network, the
// reason is logged once and the player told once.
async function cannotKeep(browser, pageDir) {
  const sw = path.join(pageDir, "sw.js");
  writeFileSync(sw, readFileSync(sw, "utf8").replace('const FILES = ["', 'const FILES = ["not-there.bin", "'));
  const errors = [];
  const { server, url } = await startServer(pageDir);
  try {
    const page = await openPage(browser, errors);
    await page.goto(url, { waitUntil: "load" });
    await toMenu(page);
    await until(page, "the notice that the game cannot be kept offline", () => document.querySelector("#update") !== null);
    await shot(page, shotsDir, "cannot-keep");
    await frames(page, 30);
    const kept = await page.evaluate(() => self.caches.keys());
    if (kept.some((c) => !c.endsWith("clients"))) fail(`a partial set of files was kept: ${kept.join(", ")}`);
    if (await page.evaluate(() => navigator.serviceWorker.controller !== null)) fail("a worker without the files took control");
    if (errors.length !== 1 || !/offline play/.test(errors[0]))
      fail(`the failed install was not logged once: ${errors.length ? errors.join("\n  ") : "nothing logged"}`);
    await page.close();
  } finally {
    server.kill();
  }
}

async function main() {
  for (const f of ["index.html", "sw.js", "manifest.webmanifest", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(builtDir, f))) fail(`${path.join(builtDir, f)} is missing: build with scripts/web-build.sh`);
  // A copy of the page, so that a new build can be made in its place.
  const work = mkdtempSync(path.join(tmpdir(), "quorbel-install-"));
  const pageDir = path.join(work, "page");
  const copy = (to) => cpSync(builtDir, to, { recursive: true, filter: (f) => !f.includes("CMakeFiles") && !f.endsWith(".a") });
  copy(pageDir);
  let browser = null;
  let second = null;
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: path.join(work, "profile"),
      args: CHROMIUM_ARGS,
    });
    await offline(browser, pageDir);
    second = await withoutHeaders(browser, pageDir);
    await update(browser, pageDir, second);
    second.server.kill();
    copy(path.join(work, "broken"));
    await cannotKeep(browser, path.join(work, "broken"));
    console.log("web install: installable, offline reload won a level, ran without the headers, new version offered, failed install told: passed");
  } finally {
    if (browser) await browser.close();
    if (second) second.server.kill();
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web install: FAILED: ${e.message}`);
  process.exit(1);
});
