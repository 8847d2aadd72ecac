// The page as a good citizen of a phone, in headless Chromium: the game's log lines reach the
// console at their level, the page's lang follows the game's language, the sound pauses while
// the tab is hidden, and in both orientations every button a finger can press is at least 44
// CSS pixels tall and wide and its press point lies clear of the safe-area insets; the system's
// wish for less motion turns reduced motion on until the player chooses.
//
//   node citizen.test.mjs [--page DIR]
// SPDX-License-Identifier: MIT
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { root, MENU, SELECT, CELL, CHROMIUM_ARGS, fail, startServer, waitFor, press, pointOf, frames, pageDir,
} from "./support.mjs";

const SETTING = "UIRoot/Page/SettingView";
const TOUCH_CSS = 44;

// The buttons a press can reach, with their rectangles in CSS pixels.
async function pressableButtons(page) {
  return page.evaluate(() => {
    const text = Module.ccall("quorbel_pressable_buttons", "string", [], []);
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return text.split("\n").filter(Boolean).map((line) => {
      const [p, x, y, w, h] = line.split("\t");
      return { path: p, x: box.left + Number(x) * sx, y: box.top + Number(y) * sy, w: Number(w) * sx, h: Number(h) * sy };
    });
  });
}

// Stands in for a notch: the DevTools protocol's own safe-area emulation where this Chromium has
// it, else the CSS variables the page's probe reads.
async function emulateInsets(page, cdp, insets) {
  try {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  } catch {
    await page.evaluate((s) => {
      for (const side of ["top", "right", "bottom", "left"])
        document.documentElement.style.setProperty(`--quorbel-safe-${side}`, `${s[side] || 0}px`);
    }, insets);
  }
  // The page measured them, and the game laid out again.
  await page.waitForFunction(
    (s) => Module.quorbelSafeArea && ["top", "right", "bottom", "left"].every((k) => Math.abs(Module.quorbelSafeArea[k] - (s[k] || 0)) < 0.5),
    {}, insets);
  await frames(page, 10);
}

// Every reachable button on this screen is a finger's size and pressed clear of the insets.
async function checkTargets(page, where, insets, view) {
  await frames(page, 45); // opening animations
  const buttons = await pressableButtons(page);
  if (buttons.length === 0) fail(`${where}: no button can be pressed`);
  for (const b of buttons) {
    if (b.h < TOUCH_CSS - 0.5 || b.w < TOUCH_CSS - 0.5)
      fail(`${where}: ${b.path} is ${b.w.toFixed(1)} x ${b.h.toFixed(1)} CSS px, under ${TOUCH_CSS}`);
    const p = await pointOf(page, b.path);
    if (p.error) fail(`${where}: no press point for ${b.path}: ${p.error}`);
    const clear = p.x >= (insets.left || 0) && p.x <= view.width - (insets.right || 0) &&
      p.y >= (insets.top || 0) && p.y <= view.height - (insets.bottom || 0) &&
      b.x >= (insets.left || 0) - 0.5 && b.x + b.w <= view.width - (insets.right || 0) + 0.5 &&
      b.y >= (insets.top || 0) - 0.5 && b.y + b.h <= view.height - (insets.bottom || 0) + 0.5;
    if (!clear) fail(`${where}: ${b.path} at (${b.x.toFixed(0)}, ${b.y.toFixed(0)}) ${b.w.toFixed(0)} x ${b.h.toFixed(0)} reaches under the insets`);
  }
  return buttons.length;
}

// The insets move the gameplay page's corner buttons in by exactly their size: kept clear once,
// not by the page's safe area and again by something else.
async function checkInsetOnce(page, cdp, where, insets) {
  const BAR = "UIRoot/Page/GamePlayView/TopBar";
  const corners = async () => {
    const all = await pressableButtons(page);
    const find = (name) => all.find((b) => b.path.endsWith(`${BAR}/${name}`));
    const back = find("BackBtn"), settings = find("SettingBtn");
    if (!back || !settings) fail(`${where} gameplay: the top bar's buttons cannot be pressed`);
    return { left: back.x, top: back.y, right: settings.x + settings.w };
  };
  const inset = await corners();
  await emulateInsets(page, cdp, { top: 0, right: 0, bottom: 0, left: 0 });
  const none = await corners();
  await emulateInsets(page, cdp, insets);
  const moved = { left: inset.left - none.left, top: inset.top - none.top, right: none.right - inset.right };
  for (const side of ["left", "top", "right"])
    if (Math.abs(moved[side] - (insets[side] || 0)) > 1)
      fail(`${where} gameplay: a ${insets[side] || 0} CSS px inset at the ${side} moves the top bar's buttons by ${moved[side].toFixed(1)} CSS px`);
}

async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
}

// The tab hidden or shown, as the browser tells the page.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function main() {
  for (const f of ["index.html", "citizen.js", "quorbel.js", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(pageDir, f))) fail(`${path.join(pageDir, f)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer(pageDir);
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-citizen-"));
  let browser = null;
  try {
    browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args: CHROMIUM_ARGS });
    const page = await browser.newPage();
    const cdp = await page.target().createCDPSession();
    const lines = [];
    page.on("console", (m) => lines.push({ type: m.type(), text: m.text() }));
    page.on("pageerror", (e) => lines.push({ type: "pageerror", text: String(e) }));
    const upright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    await page.setViewport(upright);
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await waitFor(page, `expect active ${MENU}/StartBtn`);
    await frames(page, 90); // the menu's opening animation

    // Zoom is the browser's to allow.
    const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
    if (/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\.0*)?\b/.test(viewport)) fail(`the page forbids zoom: ${viewport}`);

    // Log lines by level: the game's info lines are plain logs, never warnings.
    const info = lines.filter((l) => l.text.startsWith("[info] "));
    if (!info.some((l) => l.text.includes("quorbel started"))) fail("the game's start line never reached the console");
    const misfiled = info.find((l) => l.type !== "log");
    if (misfiled) fail(`an info line reached the console as ${misfiled.type}: ${misfiled.text}`);
    await page.evaluate(() => { Module.printErr("[error] citizen check"); Module.printErr("[warning] citizen check"); });
    const levelOf = (text) => lines.find((l) => l.text === text)?.type;
    if (levelOf("[error] citizen check") !== "error") fail(`an error line reached the console as ${levelOf("[error] citizen check")}`);
    if (levelOf("[warning] citizen check") !== "warn") fail(`a warning line reached the console as ${levelOf("[warning] citizen check")}`);

    // The page's language follows the game's, also when switched in the game.
    const lang = () => page.evaluate(() => document.documentElement.lang);
    if ((await lang()) !== "en") fail(`the page's lang is "${await lang()}" for an English game`);
    await press(page, `${MENU}/SettingBtn`, "touch");
    await waitFor(page, "expect page Setting");
    await frames(page, 30);
    await press(page, `${SETTING}/LanguageRow/Lang_zh-Hans`, "touch");
    await frames(page, 5);
    if ((await lang()) !== "zh-Hans") fail(`after switching to Chinese the page's lang is "${await lang()}"`);
    await press(page, `${SETTING}/LanguageRow/Lang_en`, "touch");
    await frames(page, 5);
    if ((await lang()) !== "en") fail(`after switching back the page's lang is "${await lang()}"`);
    await press(page, `${SETTING}/CloseBtn`, "touch");
    await waitFor(page, "expect page MainMenu");

    // Sound: the touches above started it; a hidden tab suspends it, the return resumes it.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running", { timeout: 20000 })
      .catch(() => fail("the sound never started after a touch"));
    await setHidden(page, true);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended", { timeout: 20000 })
      .catch(async () => fail(`the sound plays on in a hidden tab (${await audioState(page)})`));
    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", { timeout: 20000 })
      .catch(async () => fail(`the sound did not come back with the tab (${await audioState(page)})`));

    // Touch targets and the insets, upright (notch at the top) and sideways (notch at a side).
    const shapes = [
      { name: "upright", viewport: upright, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
      { name: "sideways", viewport: { ...upright, width: 844, height: 390 }, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
    ];
    let counted = 0;
    for (const shape of shapes) {
      await page.setViewport(shape.viewport);
      await emulateInsets(page, cdp, shape.insets);
      const view = { width: shape.viewport.width, height: shape.viewport.height };
      await waitFor(page, "expect page MainMenu");
      counted += await checkTargets(page, `${shape.name} main menu`, shape.insets, view);
      await press(page, `${MENU}/SettingBtn`, "touch");
      await waitFor(page, "expect page Setting");
      counted += await checkTargets(page, `${shape.name} settings`, shape.insets, view);
      await press(page, `${SETTING}/CloseBtn`, "touch");
      await waitFor(page, "expect page MainMenu");
      await frames(page, 30);
      await press(page, `${MENU}/StartBtn`, "touch");
      await waitFor(page, "expect page LevelSelect");
      counted += await checkTargets(page, `${shape.name} level select`, shape.insets, view);
      await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`, "touch");
      await waitFor(page, "expect page GamePlay");
      await waitFor(page, `expect active ${CELL(1, 1)}`);
      counted += await checkTargets(page, `${shape.name} gameplay`, shape.insets, view);
      await checkInsetOnce(page, cdp, shape.name, shape.insets);
      await press(page, "UIRoot/Page/GamePlayView/TopBar/BackBtn", "touch");
      await waitFor(page, "expect page LevelSelect");
      await frames(page, 30);
      await press(page, `${SELECT}/BackBtn`, "touch");
      await waitFor(page, "expect page MainMenu");
      await frames(page, 30);
    }

    const errors = lines.filter((l) => (l.type === "error" && l.text !== "[error] citizen check") || l.type === "pageerror");
    if (errors.length) fail(`the page reported errors:\n  ${errors.map((l) => l.text).join("\n  ")}`);

    // A system that asks for less motion: the game starts with reduced motion on, and the
    // player's "off" holds across a reload though the system still asks (one tab, so it saves).
    await page.close();
    const calm = await browser.newPage();
    await calm.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await calm.setViewport(upright);
    const motion = `${SETTING}/MotionRow/MotionBtn`;
    const openSettings = async () => {
      await waitFor(calm, "expect page MainMenu");
      await frames(calm, 60);
      await press(calm, `${MENU}/SettingBtn`, "touch");
      await waitFor(calm, "expect page Setting");
    };
    await calm.goto(url, { waitUntil: "load" });
    await openSettings();
    await waitFor(calm, `expect active ${motion}/Motion_Open`, 10000);
    await press(calm, motion, "touch");
    await waitFor(calm, `expect active ${motion}/Motion_Close`, 10000);
    await frames(calm, 30); // the settings file reaches the browser's storage
    await calm.reload({ waitUntil: "load" });
    await openSettings();
    await waitFor(calm, `expect active ${motion}/Motion_Close`, 10000);
    console.log(`web citizen: console levels, lang, sound paused while hidden, ${counted} touch targets in both orientations, the system's reduced motion as the default: passed`);
  } finally {
    if (browser) await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`web citizen: FAILED: ${e.message}`);
  process.exit(1);
});
