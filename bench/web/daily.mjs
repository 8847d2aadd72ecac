// Figures of today's board in the browser (not checked): the longest frame after the press on
// "Today's board" (the board is made and proven in that frame) against the longest after the
// press on a shipped level (the same page and scenes opening, no board to make), with the page's
// CPU slowed through the DevTools protocol as a phone's would be. The difference is the making.
//
//   node bench/web/daily.mjs [--page DIR] [--slowdown N] [--date YYYY-MM-DD]
//     --slowdown  how many times slower the CPU runs (default 4; 1 for this machine's speed)
// Needs the browser checks' packages: cd tests/web && npm ci.
// SPDX-License-Identifier: MIT
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const webTests = path.resolve(here, "../../tests/web");
const puppeteer = createRequire(path.join(webTests, "package.json"))("puppeteer-core");
const { CHROMIUM_ARGS, MENU, SELECT, startServer, waitFor, press, frames, option, pageDir } = await import(
  path.join(webTests, "support.mjs")
);

const slowdown = Number(option("--slowdown", 4));
const day = option("--date", "2027-01-03");

// The page's clock shows noon of the day: the game makes that day's board.
function fixedDay(text) {
  const RealDate = Date;
  const fixed = new RealDate(`${text}T12:00:00`).getTime();
  const started = RealDate.now();
  class FixedDate extends RealDate {
    constructor(...a) {
      super(...(a.length ? a : [fixed + (RealDate.now() - started)]));
    }
    static now() {
      return fixed + (RealDate.now() - started);
    }
  }
  globalThis.Date = FixedDate;
}

// Records the gaps between display frames from now on.
async function watchFrames(page) {
  await page.evaluate(() => {
    window.__gaps = [];
    let last = performance.now();
    const tick = (now) => {
      window.__gaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}
const longestFrame = (page) => page.evaluate(() => Math.max(...window.__gaps));

async function run(browser, url, open) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(fixedDay, day);
  await page.goto(url, { waitUntil: "load" });
  await waitFor(page, "expect page MainMenu");
  await waitFor(page, `expect active ${MENU}/DailyBtn`);
  await frames(page, 90);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  const ms = await open(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await page.close();
  return ms;
}

const { server, url } = await startServer(pageDir);
const profile = mkdtempSync(path.join(tmpdir(), "quorbel-web-daily-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: CHROMIUM_ARGS,
});
try {
  const daily = await run(browser, url, async (page) => {
    await watchFrames(page);
    await press(page, `${MENU}/DailyBtn`);
    await waitFor(page, "expect page GamePlay");
    await frames(page, 60);
    return longestFrame(page);
  });
  const level = await run(browser, url, async (page) => {
    await press(page, `${MENU}/StartBtn`);
    await waitFor(page, "expect page LevelSelect");
    await frames(page, 90);
    await watchFrames(page);
    await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
    await waitFor(page, "expect page GamePlay");
    await frames(page, 60);
    return longestFrame(page);
  });
  console.log(
    `daily board ${day}, CPU ${slowdown}x slower: longest frame ${daily.toFixed(0)} ms after "Today's board", ` +
      `${level.toFixed(0)} ms after a shipped level: about ${(daily - level).toFixed(0)} ms to make and prove it`,
  );
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
