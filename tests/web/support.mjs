// What the browser checks share: the page server, checks asked of the running game, presses
// where the game says its objects are, frame waits, the stored save and screenshots.
// SPDX-License-Identifier: MIT
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
// How long the game may take for one step of a check (a cold software-rendered start is slow).
export const STEP_TIMEOUT_MS = Number(process.env.QUORBEL_WEB_STEP_TIMEOUT_MS || 120000);
export const MENU = "UIRoot/Page/MainMenuView";
export const SELECT = "UIRoot/Page/LevelSelectView";
export const CELL = (x, y) => `LevelRunManager/GridParent/(${x}, ${y})`;
// The check's own command line: `option("--shots", null)` is the word after the flag, else the
// fallback; `pageDir` is the built page (`--page DIR`, default this checkout's build).
export const args = process.argv.slice(2);
export const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
export const pageDir = path.resolve(option("--page", path.join(root, "build/web/apps/quorbel")));
// Chromium's switches for every check: software WebGL, no sound device.
export const CHROMIUM_ARGS = ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio"];

export function fail(message) {
  throw new Error(message);
}

// The page server with the cross-origin isolation headers, on a free port.
export function startServer(pageDir, extraArgs = []) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/serve-web.py"), "--port", "0", "--dir", pageDir, ...extraArgs], {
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
export async function check(page, line) {
  return page.evaluate((l) => Module.ccall("quorbel_check", "string", ["string"], [l]), line);
}

// Waits until the check line holds, or fails with the game's last answer.
export async function waitFor(page, line, timeout = STEP_TIMEOUT_MS) {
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
export async function pointOf(page, objectPath) {
  return page.evaluate((p) => {
    const answer = Module.ccall("quorbel_press_point", "string", ["string"], [p]);
    if (answer.startsWith("error: ")) return { error: answer.slice(7) };
    const [x, y] = answer.split(" ").map(Number);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
  }, objectPath);
}

// Waits until the page's splash and loading cover has gone and the game is on screen.
export async function onScreen(page, timeout = STEP_TIMEOUT_MS) {
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("hidden"), { timeout, polling: 50 });
}

export async function press(page, objectPath, how = "mouse") {
  await onScreen(page);
  const p = await pointOf(page, objectPath);
  if (p.error) fail(`cannot press ${objectPath}: ${p.error}`);
  if (how === "touch") await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Game time passes with the page's frames: wait for a number of them.
export async function frames(page, n) {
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
export async function storedSave(page) {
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

export async function shot(page, shotsDir, name) {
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
export async function frameTimes(page, count) {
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

