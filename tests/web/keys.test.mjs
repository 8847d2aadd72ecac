// The page played from the keyboard alone, as on the desktop: Tab shows the focus ring (and does
// not leave the game for the page around it), Enter presses, the arrows and Enter play the board.
//
//   node keys.test.mjs [--page DIR] [--shots DIR]
// SPDX-License-Identifier: MIT
import puppeteer from "puppeteer-core";
import { CHROMIUM_ARGS, MENU, SELECT, CELL, fail, startServer, waitFor, onScreen, pageDir, frames, option, shot } from "./support.mjs";

const shots = option("--shots", "");

const { server, url } = await startServer(pageDir);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: CHROMIUM_ARGS });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  await page.goto(url);
  await waitFor(page, "expect page MainMenu");
  await onScreen(page);
  const key = async (name) => {
    await page.keyboard.press(name);
    await frames(page, 3);
  };
  await key("Tab");
  await waitFor(page, `expect focus ${MENU}/StartBtn`, 10000);
  const active = await page.evaluate(() => document.activeElement && document.activeElement.id);
  if (active && active !== "canvas" && active !== "") fail(`Tab moved the page's focus to #${active}`);
  await frames(page, 10);
  await shot(page, shots, "focus-main-menu");
  await key("Enter");
  await waitFor(page, "expect page LevelSelect");
  await waitFor(page, `expect focus ${SELECT}/ChapterItemParent/LevelContent/Level_1`);
  await key("Enter");
  await waitFor(page, "expect page GamePlay");
  await frames(page, 60);
  for (const k of ["ArrowLeft", "ArrowLeft", "Enter"]) await key(k);
  await waitFor(page, `expect active ${CELL(1, 1)}/SelectGo`, 10000);
  for (const k of ["ArrowRight", "ArrowRight", "Enter"]) await key(k);
  await waitFor(page, "expect popup GameOver");
  await frames(page, 60);
  await shot(page, shots, "focus-won");
  console.log("web keys: Tab shows the ring, Enter presses, the arrows and Enter win 1-1: passed");
} finally {
  await browser.close();
  server.kill();
}
