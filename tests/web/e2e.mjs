// End-to-end check of the browser version in headless Chromium: the main menu appears, the
// first level is started and won by presses on the canvas, the page is reloaded, and the level
// select then opens the second level. Presses land where the game says its objects are on
// screen, so the check follows layout changes.
//
//   node e2e.mjs [--page DIR] [--shots DIR] [--figures]
//     --page DIR   the built page (default: build/web/apps/quorbel of this checkout)
//     --shots DIR  also write small screenshots of the main screens there
//     --figures    print the time to the main menu and the frame times (not checked)
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option("--page", path.join(root, "build/web/apps/quorbel")));
const shotsDir = option("--shots", null);
const wantFigures = args.includes("--figures");
// How long the game may take for one step of the check (a cold software-rendered start is slow).
const STEP_TIMEOUT_MS = Number(process.env.QUORBEL_WEB_STEP_TIMEOUT_MS || 120000);

function fail(message) {
  throw new Error(message);
}

// The page server with the cross-origin isolation headers, on a free port.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/serve-web.py"), "--port", "0", "--dir", pageDir], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) resolve({ server, url: m[1] });
    });
    server.on("exit", (code) => reject(new Error(`the page server stopped (status ${code})`)));
  });
}

// Asks the game one check line; "" when it holds.
async function check(page, line) {
  return page.evaluate((l) => Module.ccall("quorbel_check", "string", ["string"], [l]), line);
}

// Waits until the check line holds, or fails with the game's last answer.
async function waitFor(page, line, timeout = STEP_TIMEOUT_MS) {
  const start = Date.now();
  let answer = "not asked yet";
  for (;;) {
    const ready = await page.evaluate(() => typeof Module === "object" && Module.calledRun === true);
    if (ready) {
      answer = await check(page, line);
      if (answer === "") return;
    }
    if (Date.now() - start > timeout) fail(`"${line}" did not come true in ${timeout / 1000} s: ${answer}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Where a press on the object lands, in the page's CSS pixels.
async function pointOf(page, objectPath) {
  return page.evaluate((p) => {
    const answer = Module.ccall("quorbel_press_point", "string", ["string"], [p]);
    if (answer.startsWith("error: ")) return { error: answer.slice(7) };
    const [x, y] = answer.split(" ").map(Number);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, objectPath);
}

async function press(page, objectPath, how = "mouse") {
  const p = await pointOf(page, objectPath);
  if (p.error) fail(`cannot press ${objectPath}: ${p.error}`);
  if (how === "touch") await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Game time passes with the page's frames: wait for a number of them.
async function frames(page, n) {
  await page.evaluate(
    (count) =>
      new Promise((resolve) => {
        let left = count;
        const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    n,
  );
}

// The save file as IndexedDB holds it (what a reload reads back), or null.
async function storedSave(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const open = indexedDB.open("/quorbel-data");
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
          const store = db.transaction("FILE_DATA").objectStore("FILE_DATA");
          const all = store.getAll();
          const keys = store.getAllKeys();
          all.onsuccess = () => {
            keys.onsuccess = () => {
              const i = keys.result.findIndex((k) => /\.json$/.test(k));
              resolve(i >= 0 && all.result[i].contents ? new TextDecoder().decode(all.result[i].contents) : null);
            };
          };
        };
      }),
  );
}

async function shot(page, name) {
  if (!shotsDir) return;
  mkdirSync(shotsDir, { recursive: true });
  // At half the page's pixels: small enough to keep in the repository.
  const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  await page.screenshot({
    path: path.join(shotsDir, `${name}.png`),
    clip: { x: 0, y: 0, width: box.w, height: box.h, scale: 0.5 },
  });
}

// requestAnimationFrame intervals over a while, in milliseconds: mean and 95th percentile.
async function frameTimes(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const times = [];
        let last = performance.now();
        const tick = (now) => {
          times.push(now - last);
          last = now;
          if (times.length < n) requestAnimationFrame(tick);
          else {
            times.shift();
            const sorted = [...times].sort((a, b) => a - b);
            const mean = times.reduce((a, b) => a + b, 0) / times.length;
            resolve({ mean, p95: sorted[Math.floor(sorted.length * 0.95)] });
          }
        };
        requestAnimationFrame(tick);
      }),
    count,
  );
}

const MENU = "UIRoot/Page/MainMenuView";
const SELECT = "UIRoot/Page/LevelSelectView";
const CELL = (x, y) => `LevelRunManager/GridParent/(${x}, ${y})`;

async function main() {
  for (const f of ["index.html", "quorbel.js", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(pageDir, f))) fail(`${path.join(pageDir, f)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer();
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-web-"));
  let browser = null;
  const errors = [];
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: profile, // a fresh profile: IndexedDB starts empty and survives the reload
      args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio"],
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
    const toMenuMs = Date.now() - navigated;
    await waitFor(page, `expect active ${MENU}/StartBtn`);
    await frames(page, 90); // the menu's opening animation
    await shot(page, "main-menu");

    await press(page, `${MENU}/StartBtn`);
    await waitFor(page, "expect page LevelSelect");
    await frames(page, 90);
    await shot(page, "level-select");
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
    await shot(page, "gameplay");
    const busiest = wantFigures ? await frameTimes(page, 180) : null;
    await press(page, CELL(3, 1), "touch");
    await waitFor(page, "expect popup GameOver");
    await frames(page, 60);
    await shot(page, "won");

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
    await shot(page, "level-select-after-win");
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
