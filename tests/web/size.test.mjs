// The page's download: every file comes compressed when the browser accepts it, with the right
// Content-Encoding, and decodes to the built bytes; a compressed copy older than its file is
// never sent; unchanged files cost a 304; the loading bar counts the bytes that come over the
// network, not the unpacked size.
//
//   node size.test.mjs [--page DIR]
// SPDX-License-Identifier: MIT
import { mkdtempSync, readFileSync, writeFileSync, rmSync, utimesSync, existsSync, statSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { tmpdir } from "node:os";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";
import { root, CHROMIUM_ARGS, fail, startServer, waitFor, pageDir,
} from "./support.mjs";

const PAGE_FILES = ["index.html", "page.js", "quorbel.js", "quorbel.wasm", "quorbel.data", "quorbel.worker.js"];

function get(url, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

function decode(res) {
  const enc = res.headers["content-encoding"];
  if (enc === "br") return zlib.brotliDecompressSync(res.body);
  if (enc === "gzip") return zlib.gunzipSync(res.body);
  if (enc === undefined) return res.body;
  fail(`unknown Content-Encoding ${enc}`);
}

// Each page file, for each Accept-Encoding: the coding chosen and the bytes after decoding.
async function servedFiles(url) {
  const cases = [
    ["gzip, deflate, br", "br"],
    ["gzip", "gzip"],
    ["br;q=0, gzip;q=0.5", "gzip"],
    ["identity", undefined],
    [undefined, undefined],
  ];
  for (const file of PAGE_FILES) {
    const built = readFileSync(path.join(pageDir, file));
    for (const [accept, want] of cases) {
      const res = await get(url + file, accept === undefined ? {} : { "Accept-Encoding": accept });
      const what = `${file} asked with Accept-Encoding "${accept ?? "(none)"}"`;
      if (res.status !== 200) fail(`${what}: status ${res.status}`);
      if (res.headers["content-encoding"] !== want)
        fail(`${what}: Content-Encoding ${res.headers["content-encoding"] ?? "(none)"}, expected ${want ?? "(none)"}`);
      if (!decode(res).equals(built)) fail(`${what}: the decoded body differs from the built file`);
      if (Number(res.headers["content-length"]) !== res.body.length) fail(`${what}: Content-Length is not the sent size`);
      if (!/accept-encoding/i.test(res.headers["vary"] || "")) fail(`${what}: no "Vary: Accept-Encoding"`);
      if (res.headers["cross-origin-embedder-policy"] !== "require-corp") fail(`${what}: no isolation headers`);
      if (!res.headers["etag"] || !res.headers["cache-control"]) fail(`${what}: no ETag or Cache-Control`);
      if (file.endsWith(".wasm") && res.headers["content-type"] !== "application/wasm")
        fail(`${what}: Content-Type ${res.headers["content-type"]}`);
      const again = await get(url + file, { ...(accept ? { "Accept-Encoding": accept } : {}), "If-None-Match": res.headers["etag"] });
      if (again.status !== 304 || again.body.length) fail(`${what}: asked again with its ETag, status ${again.status}`);
    }
  }
}

// A file changed after its compressed copies were made is sent as it is until the build
// compresses it again; the build's compressor then refreshes the copies.
async function staleCopies() {
  const dir = mkdtempSync(path.join(tmpdir(), "quorbel-size-"));
  const { server, url } = await startServer(dir);
  try {
    const file = path.join(dir, "page.js");
    writeFileSync(file, "old();\n".repeat(200));
    const compress = () => {
      const r = spawnSync("/usr/bin/python3", [path.join(root, "scripts/web-compress.py"), dir], { encoding: "utf8" });
      if (r.status !== 0) fail(`web-compress.py failed: ${r.stderr}`);
    };
    compress();
    if (!existsSync(file + ".br") || !existsSync(file + ".gz")) fail("web-compress.py wrote no .br and .gz copies");
    writeFileSync(file, "new();\n".repeat(200));
    const later = new Date(statSync(file + ".br").mtimeMs + 5000);
    utimesSync(file, later, later);
    let res = await get(url + "page.js", { "Accept-Encoding": "br, gzip" });
    if (res.headers["content-encoding"] || !res.body.toString().startsWith("new();"))
      fail("a compressed copy older than its file was sent");
    compress();
    res = await get(url + "page.js", { "Accept-Encoding": "br, gzip" });
    if (res.headers["content-encoding"] !== "br" || !decode(res).toString().startsWith("new();"))
      fail("web-compress.py did not refresh the copies of a changed file");
  } finally {
    server.kill();
    rmSync(dir, { recursive: true, force: true });
  }
}

// On a slow link the loading text counts the compressed download: its total is the data file
// and the program as the server sends them.
async function loadingBar(url) {
  const sent = (f) => statSync(path.join(pageDir, f + ".br")).size;
  const want = (sent("quorbel.data") + sent("quorbel.wasm")) / 1048576;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: CHROMIUM_ARGS });
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
    await page.evaluateOnNewDocument(() => {
      window.quorbelStatuses = [];
      new MutationObserver(() => {
        const s = document.getElementById("status");
        if (s && window.quorbelStatuses[window.quorbelStatuses.length - 1] !== s.textContent) window.quorbelStatuses.push(s.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(url);
    await waitFor(page, "expect page MainMenu");
    const statuses = await page.evaluate(() => window.quorbelStatuses);
    const totals = statuses.map((s) => /of (\d+\.\d) MB/.exec(s)).filter(Boolean).map((m) => Number(m[1]));
    if (!totals.length) fail(`the loading text never gave the download's size: ${statuses.join(" | ")}`);
    const last = totals[totals.length - 1];
    if (Math.abs(last - want) > 0.051) fail(`the loading text says ${last} MB, the compressed download is ${want.toFixed(2)} MB`);
  } finally {
    await browser.close();
  }
}

async function main() {
  for (const f of PAGE_FILES)
    for (const suffix of ["", ".gz", ".br"])
      if (!existsSync(path.join(pageDir, f + suffix))) fail(`${path.join(pageDir, f + suffix)} is missing: build with scripts/web-build.sh`);
  const { server, url } = await startServer(pageDir);
  try {
    await servedFiles(url);
    await staleCopies();
    await loadingBar(url);
  } finally {
    server.kill();
  }
  console.log("web size: page files served compressed and decoding to the build, stale copies never sent, the loading bar counts the download: passed");
}

main().catch((e) => {
  console.error(`web size: FAILED: ${e.message}`);
  process.exit(1);
});
