// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's benchmarks in headless Chromium, each against a baseline in
// the same run, alternating rounds, median and range of the ratios:
//  - the heaviest frame in the page (composed, handed to the canvas) against
//    the same frame composed natively (bench_web_native), both warm, by the
//    clock and by the measuring thread's processor time;
//  - the animation's frames per second at "Verzögerung" 1 on the heaviest
//    setting against an empty requestAnimationFrame loop, at the screen's 60
//    frames per second and with the frame rate unlimited;
//  - loading to the first frame against loading an empty page;
//  - the file's size.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, openPage, pageFile } from "./browser.mjs";

const ROUNDS = 9;
const FRAMES = 50;
const HEAVIEST = "size=826x665&inner=300&outer=200&offset=0&angle=5760&turns=16&curve=both&gear";
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
function report(title, unit, base, subject, baseName, subjectName, goal) {
  const ratios = subject.map((s, i) => s / base[i]);
  console.log(`${title}\n  ${baseName}: median ${median(base).toFixed(3)} ${unit}` +
    `\n  ${subjectName}: median ${median(subject).toFixed(3)} ${unit}` +
    `\n  ratio: median ${median(ratios).toFixed(3)}, range ${Math.min(...ratios).toFixed(3)}` +
    ` … ${Math.max(...ratios).toFixed(3)} (goal ${goal})`);
}

async function frames() {
  const browser = await launch();
  const { tab } = await openPage(browser, HEAVIEST, { width: 1400, height: 900 });
  // The page's main thread's processor time, beside the clock on the wall: the
  // machine is shared, and time the thread spent waiting for a core is no
  // time the frame cost.
  const cdp = await tab.createCDPSession();
  await cdp.send("Performance.enable");
  const threadMs = async () => 1000 * (await cdp.send("Performance.getMetrics")).metrics
    .find((m) => m.name === "ThreadTime").value;
  // Composed alone, and composed and put on the canvas as the page shows it;
  // FRAMES frames a sample, so that performance.now(), coarsened to 0.1 ms
  // without cross-origin isolation, is 0.1 % of a sample or less.
  const measure = async (n, whole) => {
    const before = await threadMs();
    const wall = await tab.evaluate((n, whole) => {
      const t = performance.now();
      if (whole) for (let i = 0; i < n; i++) zykRedraw();
      else zykComposeOnly(n);
      return (performance.now() - t) / n;
    }, n, whole);
    return { wall, thread: (await threadMs() - before) / n };
  };
  await measure(20, false); // warm up
  await measure(20, true);
  const native = [], page = [], shown = [];
  for (let r = 0; r < ROUNDS; r++) {
    const [wall, thread] = execFileSync(process.env.ZYK_NATIVE_BENCH, [String(FRAMES)])
      .toString().trim().split(/\s+/).map(Number);
    native.push({ wall, thread });
    page.push(await measure(FRAMES, false));
    shown.push(await measure(FRAMES, true));
  }
  for (const [clock, name] of [["wall", "by the clock"], ["thread", "by the thread's processor time"]]) {
    const of = (v) => v.map((s) => s[clock]);
    report(`The heaviest frame (826 x 665), milliseconds per frame ${name}`, "ms", of(native),
      of(page), "native raster canvas", "the same in the page's WebAssembly", "≤ 1.5");
    report("  … and put on the page's canvas", "ms", of(native), of(shown),
      "native raster canvas", "composed and put on the canvas", "none");
  }
  await browser.close();
}

async function animation(title, flags) {
  const browser = await launch(flags);
  const { tab } = await openPage(browser, HEAVIEST, { width: 1400, height: 900 });
  // The empty loop changes one pixel of a canvas of its own each time, so
  // that the browser has a frame to show (an unchanged page gets no new ones).
  const emptyLoop = () => tab.evaluate(() => new Promise((done) => {
    const dot = document.createElement("canvas");
    dot.width = dot.height = 1;
    document.body.append(dot);
    const c = dot.getContext("2d");
    let n = 0; const end = performance.now() + 1000;
    const step = (t) => {
      if (t >= end) { dot.remove(); done(n); return; }
      n++;
      c.fillStyle = n % 2 ? "#fff" : "#000";
      c.fillRect(0, 0, 1, 1);
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }));
  const animated = () => tab.evaluate(() => new Promise((done) => {
    zykStartStop();
    const before = zykPage.frames;
    setTimeout(() => { const n = zykPage.frames - before; zykStartStop(); done(n); }, 1000);
  }));
  await emptyLoop(); await animated(); // warm up
  const empty = [], running = [];
  for (let r = 0; r < 5; r++) {
    empty.push(await emptyLoop());
    running.push(await animated());
  }
  report(title, "frames/s", empty, running, "empty requestAnimationFrame loop",
    "animation, Verzögerung 1, heaviest setting", "≥ 0.95");
  await browser.close();
}

async function loading() {
  const browser = await launch();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "zyk-web-bench-"));
  const empty = path.join(work, "empty.html");
  fs.writeFileSync(empty, "<!DOCTYPE html><html><body><script>performance.mark('zyk-first-frame');" +
    "document.body.dataset.ready = '1';</script></body></html>");
  const load = async (file) => {
    const tab = await browser.newPage();
    await tab.goto("file://" + file + "#" + HEAVIEST);
    await tab.waitForSelector("body[data-ready]", { timeout: 20000 });
    const t = await tab.evaluate(() => performance.getEntriesByName("zyk-first-frame")[0].startTime);
    await tab.close();
    return t;
  };
  await load(empty); await load(pageFile);
  const base = [], page = [];
  for (let r = 0; r < ROUNDS; r++) {
    base.push(await load(empty));
    page.push(await load(pageFile));
  }
  report("Loading to the first frame, milliseconds", "ms", base, page, "an empty page",
    "zykloide.html (heaviest frame)", "first frame ≤ 1000 ms");
  fs.rmSync(work, { recursive: true, force: true });
  await browser.close();
}

await frames();
await animation("The animation at the screen's 60 frames per second", []);
await animation("The animation with the frame rate unlimited",
  ["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
await loading();
const size = fs.statSync(pageFile).size;
console.log(`The file: ${(size / 1024).toFixed(1)} KB (goal ≤ 400 KB)`);
