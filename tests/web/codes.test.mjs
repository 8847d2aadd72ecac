// Board codes and today's board in the browser: a friend's code in the page's address opens
// its board on the gameplay page, where Share puts the code on the browser's clipboard; a
// mistyped code opens the main menu with the reason on screen; today's board for a fixed day
// is the very board the desktop game makes for it (the same code as tests/e2e/daily_board.script).
//
//   node codes.test.mjs [--page DIR] [--shots DIR]
// SPDX-License-Identifier: MIT
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { MENU, CELL, CHROMIUM_ARGS, fail, startServer, check, waitFor, press, frames, shot, option, pageDir } from "./support.mjs";

const shotsDir = option("--shots", null);
const CODE = "QB040080S4K162945QFC89J"; // the first level's board
const DAY = "2027-01-03";
const DAILY_CODE = "QB0400C1K4P9AAD6AC4K3DJW4PB6891V5B4AFG";
const GAME = "UIRoot/Page/GamePlayView";

// The page's clock shows noon of DAY: the game reads its local date from it.
function fixedDay(day) {
  const RealDate = Date;
  const fixed = new RealDate(`${day}T12:00:00`).getTime();
  const started = RealDate.now();
  class FixedDate extends RealDate {
    constructor(...a) { super(...(a.length ? a : [fixed + (RealDate.now() - started)])); }
    static now() { return fixed + (RealDate.now() - started); }
  }
  globalThis.Date = FixedDate;
}

async function main() {
  const { server, url } = await startServer(pageDir);
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-web-codes-"));
  let browser = null;
  const errors = [];
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args: CHROMIUM_ARGS,
    });
    await browser.defaultBrowserContext().overridePermissions(url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.evaluateOnNewDocument(fixedDay, DAY);

    // A friend's link.
    await page.goto(`${url}#board=${CODE}`, { waitUntil: "load" });
    await waitFor(page, "expect page GamePlay");
    await waitFor(page, `expect text ${GAME}/TopBar/LevelText "Shared board"`);
    await waitFor(page, `expect board code "${CODE}"`);
    await waitFor(page, `expect active ${GAME}/BottomBar/ShareBtn`);
    await waitFor(page, `expect active ${CELL(1, 1)}`);
    await frames(page, 60);
    await shot(page, shotsDir, "shared-board");
    await press(page, `${GAME}/BottomBar/ShareBtn`, "touch");
    await waitFor(page, `expect clipboard "${CODE}"`);
    const copied = await page.evaluate(async () => {
      for (let i = 0; i < 50; ++i) {
        const text = await navigator.clipboard.readText();
        if (text) return text;
        await new Promise((r) => setTimeout(r, 100));
      }
      return "";
    });
    if (copied !== CODE) fail(`Share put "${copied}" on the browser's clipboard, not the code`);
    await press(page, CELL(1, 1), "touch");
    await waitFor(page, `expect active ${CELL(3, 1)}/CanArriveGo`);
    await press(page, CELL(3, 1), "touch");
    await waitFor(page, "expect popup GameOver");

    // A mistyped link: the main menu, and why on screen. (Away first: a change of the address's
    // hash alone reloads the page by itself.)
    await page.goto("about:blank");
    await page.goto(`${url}#board=${CODE.slice(0, -1)}K`, { waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await waitFor(page, 'expect toast "This board code is mistyped or incomplete."');
    await frames(page, 30);
    await shot(page, shotsDir, "mistyped-code");

    // Today's board, as the desktop makes it for the same day.
    await page.goto("about:blank");
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await waitFor(page, `expect active ${MENU}/DailyBtn`);
    await frames(page, 90);
    await press(page, `${MENU}/DailyBtn`, "touch");
    await waitFor(page, "expect page GamePlay");
    await waitFor(page, `expect board code "${DAILY_CODE}"`);
    await waitFor(page, `expect text ${GAME}/TopBar/JumpCount "Jumps: 0   Fewest: 12"`);
    await frames(page, 60);
    await shot(page, shotsDir, "daily-board");

    if (errors.length) fail(`the page reported errors:\n  ${errors.join("\n  ")}`);
    console.log("web codes: a shared code opened, shared and won, a mistyped one told, today's board the desktop's: passed");
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web codes: FAILED: ${e.message}`);
  process.exit(1);
});
