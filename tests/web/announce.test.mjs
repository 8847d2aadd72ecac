// The page for screen readers, in headless Chromium: the canvas is a labelled application in the
// game's language, and the visually hidden live region tells what a sighted player sees while
// level 1-1 is played with the keyboard, once in English and once in Chinese (the browser's
// language picks the game's).
//
//   node announce.test.mjs [--page DIR] [--shots DIR]   (--shots: the won level in each language,
//   to see that the live region draws nothing)
// SPDX-License-Identifier: MIT
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { MENU, SELECT, CELL, CHROMIUM_ARGS, fail, startServer, waitFor, press, frames, pageDir, option, shot,
} from "./support.mjs";

const shotsDir = option("--shots", null);

const RUNS = [
  {
    language: "en-US",
    lang: "en",
    label: "Quorbel. Arrow keys move over the board, Enter presses a cell, Escape goes back.",
    heard: [
      "Main menu", "Choose a level", "Level 1-1: 2 pieces", "Leave one piece to win. Tap this piece to pick it up.",
      "3, 2: piece, health 1", "Piece at 3, 2 selected; it can land on 1, 2",
      "1, 2: empty, the selected piece can land here", "Piece at 3, 2 jumps over 2, 2 to 1, 2; 1 piece left",
      "Won! Only one piece is left.", "Well done", "Next",
    ],
  },
  {
    language: "zh-CN",
    lang: "zh-Hans",
    label: "Quorbel。方向键在棋盘上移动，回车键按下格子，Esc 键返回。",
    heard: [
      "主菜单", "选择关卡", "第1-1关：2枚棋子", "只留下一枚棋子就能过关。点这枚棋子把它拿起来。",
      "第3列第2行：棋子，生命1", "选中第3列第2行的棋子，可以跳到第1列第2行", "第1列第2行：空格，选中的棋子可以落在这里",
      "第3列第2行的棋子跳过第2列第2行，落到第1列第2行；还剩1枚棋子", "过关！只剩一枚棋子。", "干得漂亮", "下一关",
    ],
  },
];

// Every line the live region was given, in order, also those it has since let go of.
function recordLiveRegion(language) {
  Object.defineProperty(navigator, "language", { get: () => language });
  Object.defineProperty(navigator, "languages", { get: () => [language] });
  window.quorbelHeard = [];
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("announce");
    if (!region) return;
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes) window.quorbelHeard.push(node.textContent);
    }).observe(region, { childList: true });
  });
}

async function key(page, name) {
  await page.keyboard.press(name);
  await frames(page, 4);
}

async function playLevelOne(url, run) {
  const profile = mkdtempSync(path.join(tmpdir(), "quorbel-announce-"));
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile,
      args: [...CHROMIUM_ARGS, `--lang=${run.language}`],
    });
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
    await page.evaluateOnNewDocument(recordLiveRegion, run.language);
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "expect page MainMenu");
    await waitFor(page, `expect active ${MENU}/StartBtn`);
    await frames(page, 90); // the menu's opening animation

    // The page: lang and the canvas's name follow the game; the region is heard, never seen.
    const shape = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const region = document.getElementById("announce");
      const box = region.getBoundingClientRect();
      return {
        lang: document.documentElement.lang, role: canvas.getAttribute("role"), label: canvas.getAttribute("aria-label"),
        tabIndex: canvas.tabIndex, live: region.getAttribute("aria-live"), regionRole: region.getAttribute("role"),
        display: getComputedStyle(region).display, width: box.width, height: box.height,
      };
    });
    const where = `${run.lang}:`;
    if (shape.lang !== run.lang) fail(`${where} the page's lang is "${shape.lang}"`);
    if (shape.role !== "application" || shape.tabIndex < 0) fail(`${where} the canvas is role "${shape.role}", tab index ${shape.tabIndex}`);
    if (shape.label !== run.label) fail(`${where} the canvas is labelled "${shape.label}"`);
    if (shape.live !== "polite" || shape.regionRole !== "log") fail(`${where} the live region is role "${shape.regionRole}", aria-live "${shape.live}"`);
    if (shape.display === "none" || shape.width > 1 || shape.height > 1)
      fail(`${where} the live region is ${shape.display === "none" ? "hidden from screen readers too" : `${shape.width} x ${shape.height} px on screen`}`);

    await press(page, `${MENU}/StartBtn`);
    await waitFor(page, "expect page LevelSelect");
    await press(page, `${SELECT}/ChapterItemParent/LevelContent/Level_1`);
    await waitFor(page, "expect page GamePlay");
    await waitFor(page, `expect active ${CELL(1, 1)}`);
    await waitFor(page, `expect inactive ${SELECT}`);
    await frames(page, 30);
    // The keyboard alone plays the board: the cursor shows on the middle cell (2, 1), Enter takes
    // the piece there, two steps left reach the marked cell, Enter jumps.
    await page.focus("#canvas");
    await key(page, "ArrowLeft");
    await key(page, "Enter");
    await key(page, "ArrowLeft");
    await key(page, "ArrowLeft");
    await key(page, "Enter");
    await waitFor(page, "expect popup GameOver");
    await frames(page, 10);
    await shot(page, shotsDir, `announce-won-${run.lang}`);

    const heard = await page.evaluate(() => window.quorbelHeard);
    let at = 0;
    for (const line of run.heard) {
      const found = heard.indexOf(line, at);
      if (found < 0) fail(`${where} "${line}" was not heard in its place; the live region was given:\n  ${heard.join("\n  ")}`);
      at = found + 1;
    }
    const shown = await page.$eval("#announce", (region) => region.textContent);
    if (!shown.includes(run.heard[run.heard.length - 1])) fail(`${where} the live region no longer holds its latest line: ${shown}`);
    if (errors.length) fail(`${where} the page reported errors:\n  ${errors.join("\n  ")}`);
    return heard.length;
  } finally {
    if (browser) await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  for (const f of ["index.html", "page.js", "quorbel.js", "quorbel.wasm", "quorbel.data"])
    if (!existsSync(path.join(pageDir, f))) fail(`${path.join(pageDir, f)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer(pageDir);
  try {
    const counts = [];
    for (const run of RUNS) counts.push(`${run.lang} ${await playLevelOne(url, run)} lines`);
    console.log(`web announce: canvas label, lang and the live region while level 1-1 is played by keys (${counts.join(", ")}): passed`);
  } finally {
    server.kill();
  }
}

main().catch((e) => {
  console.error(`web announce: FAILED: ${e.message}`);
  process.exit(1);
});
