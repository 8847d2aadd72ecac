// Progress in the browser cannot be lost: two tabs (the second says so, writes nothing, and takes
// over with the first one's progress when it closes), a storage that refuses writes (a full quota,
// a closed database: the failure is shown, later saves work), a browser without IndexedDB (the
// game plays and says so), and persistent storage asked for after the first win, not before.
//
//   node storage.test.mjs [--page DIR] [--shots DIR]
//     --page DIR   the built page (default: build/web/apps/quorbel of this checkout)
//     --shots DIR  also write screenshots of the three notices there
// SPDX-License-Identifier: MIT
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {
  root, STEP_TIMEOUT_MS, MENU, SELECT, CELL, CHROMIUM_ARGS, fail, startServer, check, waitFor, press, frames,
  storedSave, shot, option, pageDir,
} from "./support.mjs";

const shotsDir = option("--shots", null);
const texts = JSON.parse(readFileSync(path.join(root, "assets/localization/en/SystemTx.json"), "utf8"));
const toast = (key) => `expect toast ${JSON.stringify(texts[key])}`;
const POPUP = "UIRoot/Popup/GameOverPopupView/Panel";
const SETTING = "UIRoot/Page/SettingView";

// Waits until fn (run in the page) returns true, or fails saying what did not happen.
async function waitUntil(page, fn, what, arg) {
  const start = Date.now();
  while (!(await page.evaluate(fn, arg))) {
    if (Date.now() - start > STEP_TIMEOUT_MS) fail(`${what} did not happen in ${STEP_TIMEOUT_MS / 1000} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The level list of the stored save's first chapter, or null when nothing is stored.
async function storedLevel(page) {
  const text = await storedSave(page);
  if (text === null) return null;
  return JSON.parse(text).UserDataDict.Default_UserName.UserSlotDataDict["0"].PlayerGlobalData.UnlockLevelList[0];
}

async function waitStoredLevel(page, level, what) {
  const start = Date.now();
  let last;
  while ((last = await storedLevel(page)) !== level) {
    if (Date.now() - start > STEP_TIMEOUT_MS) fail(`${what}: the stored save has level ${last} open, not ${level}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function expectCheck(page, line, who) {
  const answer = await check(page, line);
  if (answer !== "") fail(`${who}: ${answer}`);
}

async function openPage(browser, url, ...prepare) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.log = [];
  page.on("console", (m) => {
    page.log.push(m.text());
    if (process.env.QUORBEL_WEB_VERBOSE) console.log(`page: ${m.text()}`);
  });
  page.on("pageerror", (e) => page.log.push(`page error: ${e}`));
  for (const p of prepare) if (p) await page.evaluateOnNewDocument(p);
  await page.goto(url, { waitUntil: "load" });
  await toMenu(page);
  return page;
}

async function toMenu(page) {
  await page.bringToFront(); // a hidden tab draws no frames
  await waitFor(page, "expect page MainMenu");
  await waitFor(page, `expect active ${MENU}/StartBtn`);
  await frames(page, 90);
}

// Plays level 1 from the main menu (the left piece jumps over its neighbour).
async function winFirstLevel(page) {
  await page.bringToFront(); // a hidden tab draws no frames
  await press(page, `${MENU}/StartBtn`);
  await waitFor(page, "expect page LevelSelect");
  await frames(page, 90);
  await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
  await winOpenLevel(page, [[CELL(1, 1), CELL(3, 1)]]);
}

// Plays the open level by its moves, each a press on a piece and one on where it jumps to.
async function winOpenLevel(page, moves) {
  await waitFor(page, "expect page GamePlay");
  await waitFor(page, "expect no popup GameOver");
  for (const [from, to] of moves) await waitFor(page, `expect active ${to}`); // this level's cells, not the last one's
  await waitFor(page, `expect inactive ${SELECT}`);
  await frames(page, 60);
  for (const [from, to] of moves) {
    await press(page, from);
    await waitFor(page, `expect active ${to}/CanArriveGo`);
    await press(page, to);
    await waitFor(page, `expect inactive ${to}/CanArriveGo`);
    await frames(page, 120); // the jump's effects
  }
  await waitFor(page, "expect popup GameOver");
}

// Switches a setting on the settings page (opened from the main menu when needed).
async function switchSetting(page, row) {
  await page.bringToFront(); // a hidden tab draws no frames
  if ((await check(page, "expect page Setting")) !== "") {
    await press(page, `${MENU}/SettingBtn`);
    await waitFor(page, "expect page Setting");
    await frames(page, 60);
  }
  await press(page, `${SETTING}/${row}`);
  await frames(page, 10);
}

async function storedDocument(page) {
  const text = await storedSave(page);
  return text === null ? null : JSON.parse(text).UserDataDict.Default_UserName;
}

// prepare: what each tab's page is given first (nothing, or no Web Locks: the fallback).
async function twoTabs(browser, url, prepare) {
  // Persistent storage: counted when asked for.
  const spy = () => {
    window.persistAsked = 0;
    const persist = StorageManager.prototype.persist;
    StorageManager.prototype.persist = function () {
      window.persistAsked++;
      return persist.call(this);
    };
  };
  const a = await openPage(browser, url, prepare, spy);
  const b = await openPage(browser, url, prepare);
  if (prepare && (await b.evaluate(() => "locks" in navigator))) fail("the fallback's tabs still have Web Locks");
  await expectCheck(b, toast("savefailed_othertab"), "the second tab");
  await shot(b, shotsDir, "other-tab-notice");
  if ((await check(a, toast("savefailed_othertab"))) === "") fail("the first tab says another tab keeps the progress");
  if (await a.evaluate(() => window.persistAsked)) fail("persistent storage was asked for before any win");

  await winFirstLevel(a);
  await waitStoredLevel(a, 1, "after the win in the first tab");
  await waitUntil(a, () => window.persistAsked === 1, "asking for persistent storage after the win");
  // The second tab's setting is not written over the first tab's win.
  await switchSetting(b, "MusicRow/BGMBtn");
  await frames(b, 60);
  await waitStoredLevel(b, 1, "after a setting in the second tab");

  // The first tab reloads: the second one takes over with the stored win, and the reloaded
  // first tab waits in its turn and still has level 2 open.
  await a.bringToFront();
  await a.reload({ waitUntil: "load" });
  await toMenu(a);
  await expectCheck(a, toast("savefailed_othertab"), "the reloaded first tab");
  await waitUntil(b, () => QuorbelStorage.lockState() === 1, "the second tab's take-over");
  // What the second tab saves now is the stored progress with its change, not its stale copy.
  await switchSetting(b, "SoundRow/SEBtn");
  const start = Date.now();
  for (;;) {
    const stored = await storedDocument(b);
    if (stored && !stored.UserSettingData.PermitSound) {
      const level = stored.UserSlotDataDict["0"].PlayerGlobalData.UnlockLevelList[0];
      if (level !== 1) fail(`the second tab's first save after its take-over has level ${level} open, not 1`);
      break;
    }
    if (Date.now() - start > STEP_TIMEOUT_MS) fail("the second tab saved nothing after its take-over");
    await new Promise((r) => setTimeout(r, 100));
  }
  await a.bringToFront();
  await press(a, `${MENU}/StartBtn`);
  await waitFor(a, "expect page LevelSelect");
  await frames(a, 90);
  await press(a, `${SELECT}/ChapterItemParent/LevelContent/Level_2`);
  await waitFor(a, "expect page GamePlay");
}

const failedSaves = (page) => page.log.filter((l) => l.includes("Progress and settings were not saved")).length;

// A full quota: the win's save fails, is logged once and told on screen; with the quota lifted
// the next win is stored.
async function fullQuota(browser, url) {
  const page = await openPage(browser, url);
  const cdp = await page.target().createCDPSession();
  const origin = new URL(url).origin;
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
  await winFirstLevel(page);
  await waitFor(page, toast("savefailed_storage"));
  await shot(page, shotsDir, "storage-refused-notice");
  if (failedSaves(page) !== 1) fail(`the save over the quota was logged ${failedSaves(page)} times, not once`);
  if ((await storedLevel(page)) !== null) fail("a save over the quota was stored");

  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  await frames(page, 60);
  await press(page, `${POPUP}/NextBtn`);
  await winOpenLevel(page, [[CELL(0, 1), CELL(2, 1)], [CELL(2, 1), CELL(4, 1)]]);
  await waitStoredLevel(page, 2, "the win after the quota was lifted");
}

// The browser closed the database under the game: that save fails visibly, the next one opens
// the database again and is stored.
async function closedDatabase(browser, url) {
  const page = await openPage(browser, url);
  await page.evaluate(() => Module.IDBFS.dbs["/quorbel-data"].close());
  await switchSetting(page, "MusicRow/BGMBtn");
  await waitFor(page, toast("savefailed_storage"));
  if (failedSaves(page) !== 1) fail(`the save into the closed database was logged ${failedSaves(page)} times, not once`);
  await switchSetting(page, "SoundRow/SEBtn");
  const start = Date.now();
  for (;;) {
    const stored = await storedDocument(page);
    if (stored && !stored.UserSettingData.PermitSound) {
      if (stored.UserSettingData.PermitBGM) fail("the save after the closed database lost the earlier setting");
      break;
    }
    if (Date.now() - start > STEP_TIMEOUT_MS) fail("the save after the closed database was not stored");
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A file that goes while a sync runs (the game's atomic writes rename their temporary files):
// the sync passes it over and still succeeds, and what is there at its end is stored.
async function fileGoneDuringSync(browser, url) {
  const page = await openPage(browser, url);
  const answer = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const FS = Module.FS;
        FS.writeFile("/quorbel-data/kept.txt", "kept");
        FS.writeFile("/quorbel-data/gone.txt.tmp1-0", "temporary");
        // The sync lists the folder at once and reads each file later, after the database answers.
        Module.quorbelStorage.sync((err) => resolve(err ? String(err.message || err) : null));
        FS.unlink("/quorbel-data/gone.txt.tmp1-0");
      }),
  );
  if (answer !== null) fail(`a sync during which a file went failed: ${answer}`);
  const stored = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const open = indexedDB.open("/quorbel-data");
        open.onsuccess = () => {
          const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
          get.onsuccess = () => resolve(get.result.map(String));
        };
        open.onerror = () => resolve([]);
      }),
  );
  if (!stored.includes("/quorbel-data/kept.txt")) fail(`the file beside the one that went was not stored: ${stored.join(", ")}`);
  if (stored.some((k) => k.includes("gone.txt"))) fail("the file that went was stored");
}

// Without IndexedDB, or with one that refuses to open: the game starts, says once that progress
// is not kept, and plays.
async function noStorage(browser, url, prepare, what) {
  const page = await openPage(browser, url, prepare);
  await expectCheck(page, toast("savefailed_nostorage"), what);
  await shot(page, shotsDir, "no-storage-notice");
  await winFirstLevel(page);
  const errors = page.log.filter((l) => l.startsWith("page error"));
  if (errors.length) fail(`${what}: ${errors.join("; ")}`);
}

async function main() {
  for (const f of ["index.html", "storage.js", "quorbel.js", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(pageDir, f))) fail(`${path.join(pageDir, f)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer(pageDir);
  const profiles = [];
  const browsers = [];
  const launch = async () => {
    const profile = mkdtempSync(path.join(tmpdir(), "quorbel-web-"));
    profiles.push(profile);
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: profile, // a fresh profile: IndexedDB starts empty
      args: CHROMIUM_ARGS,
    });
    browsers.push(browser);
    return browser;
  };
  try {
    await twoTabs(await launch(), url, null);
    await twoTabs(await launch(), url, () => {
      delete Navigator.prototype.locks; // tabs agree by messages instead
    });
    await fullQuota(await launch(), url);
    await closedDatabase(await launch(), url);
    await fileGoneDuringSync(await launch(), url);
    await noStorage(await launch(), url, () => {
      delete Window.prototype.indexedDB;
      delete window.indexedDB;
    }, "without IndexedDB");
    await noStorage(await launch(), url, () => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("storage is off", "InvalidStateError");
      };
    }, "with an IndexedDB that cannot be opened");
    console.log("web storage: two tabs (locks and their fallback), refused writes, a file gone during a sync, no IndexedDB, persistent storage after the win: passed");
  } finally {
    for (const b of browsers) await b.close();
    server.kill();
    for (const p of profiles) rmSync(p, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web storage: FAILED: ${e.message}`);
  process.exit(1);
});
