// SPDX-License-Identifier: GPL-3.0-or-later
// The page's tests in headless Chromium: its frames equal the program's
// --render pictures over a table of addresses, the controls and keys act as
// on the desktop, the animation ticks, every control has a name, a broken
// address shows its note, and nothing is fetched.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, openPage } from "./browser.mjs";

const program = process.env.ZYK_PROGRAM;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "zyk-web-test-"));
const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  console.log((ok ? "  ok    " : "  FAIL  ") + what);
}

// The address's options on the command line.
function argumentsOf(fragment) {
  return fragment.split("&").flatMap((part) => {
    const [name, value] = part.split("=");
    return value === undefined ? ["--" + name] : ["--" + name, value];
  });
}

// The canvas's pixels against a PNG, in the page: the count of pixels that
// differ and the first of them.
async function differingPixels(tab, pngFile) {
  const data = fs.readFileSync(pngFile).toString("base64");
  return tab.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
      { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = document.getElementById("PaintBox1");
    if (bitmap.width !== canvas.width || bitmap.height !== canvas.height)
      return { count: -1, first: `size ${canvas.width}x${canvas.height}, ` +
        `expected ${bitmap.width}x${bitmap.height}` };
    const other = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    other.drawImage(bitmap, 0, 0);
    const want = other.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0, first = "";
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
        if (!count) first = `at ${(i / 4) % canvas.width},${Math.floor(i / 4 / canvas.width)}`;
        count++;
      }
    }
    return { count, first };
  }, data);
}

// A hash of the canvas's pixels, to see that the picture changed.
const pictureHash = (tab) => tab.evaluate(() => {
  const c = document.getElementById("PaintBox1");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let h = 0;
  for (let i = 0; i < d.length; i += 7) h = (h * 31 + d[i]) | 0;
  return h + ":" + c.width + "x" + c.height;
});
const text = (tab, id) => tab.$eval("#" + id, (e) => e.textContent);

// The table of pictures: each is opened by its address and drawn by the
// program from the same options.
const PICTURES = [
  ["the start picture", "size=826x665"],
  ["the heaviest frame", "size=826x665&inner=300&outer=200&offset=0&angle=5760&turns=16&curve=both&gear"],
  ["a hypocycloid, pure curve", "size=826x665&inner=240&outer=60&offset=30&angle=900&curve=hypo&pure"],
  ["a negative offset, both curves", "size=826x665&inner=150&outer=70&offset=-60&angle=1234.5&curve=both"],
  ["gears with a dot grid", "size=826x665&inner=200&outer=50&angle=400&gear&grid=dots"],
  ["graph paper, non-closing", "size=826x665&inner=299&outer=200&angle=3000&grid=paper&curve=both"],
  ["the projector view", "size=826x665&inner=120&outer=45&offset=20&angle=720&projector&curve=both"],
  ["the fit view, wide area", "size=1100x500&inner=300&outer=200&offset=100&angle=2000&fit&curve=both"],
  ["a small area", "size=300x240&inner=100&outer=30&angle=500"],
];

// The screens of school devices: Chromebook, iPad both ways (touch, ratio 2),
// the projector.
const SCREENS = [
  ["1366x768", { width: 1366, height: 768 }],
  ["1024x768 touch", { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true }],
  ["768x1024 touch", { width: 768, height: 1024, deviceScaleFactor: 2, hasTouch: true, isMobile: true }],
  ["1920x1080", { width: 1920, height: 1080 }],
  ["1920x1080 projector view", { width: 1920, height: 1080 }, "&projector&fit"],
];

const browser = await launch();
try {
  console.log("The page's frames equal the program's pictures:");
  let allRefused = [];
  for (const [name, fragment] of PICTURES) {
    const png = path.join(work, "reference.png");
    execFileSync(program, ["--render", png, ...argumentsOf(fragment)], { stdio: "inherit" });
    const { tab, refused, errors } = await openPage(browser, fragment, { width: 1400, height: 900 });
    const { count, first } = await differingPixels(tab, png);
    check(count === 0 && errors.length === 0,
      `${name}: ${count} pixels differ ${first}${errors.length ? ", errors: " + errors : ""}`);
    allRefused = allRefused.concat(refused);
    await tab.close();
  }

  console.log("The controls and keys:");
  {
    const { tab, refused } = await openPage(browser, "", { width: 1366, height: 768 });
    allRefused = allRefused.concat(refused);
    const before = await pictureHash(tab);
    check(await text(tab, "L2") === "Innenkreis" && await text(tab, "L7") === "150",
      "the lesson script names the sliders and shows their values");
    await tab.focus("#TB1");
    await tab.keyboard.press("ArrowRight");
    await tab.keyboard.press("ArrowRight");
    check(await text(tab, "L7") === "152" && await pictureHash(tab) !== before,
      "a slider moved by the keyboard changes its value label and the picture");
    await tab.click("#s15-up");
    check(await text(tab, "L8") === "51", "the spin button steps the slider");
    await tab.click("#R2");
    const hypo = await pictureHash(tab);
    await tab.click("#CB2");
    check(await tab.$eval("#CB2", (e) => e.checked) && await pictureHash(tab) !== hypo,
      "\"Zahnrad\" draws the gears");
    await tab.keyboard.down("Control");
    await tab.keyboard.press("KeyI");
    await tab.keyboard.up("Control");
    check(!(await tab.$eval("#info", (e) => e.hidden)) &&
      (await text(tab, "info-text")).includes("Hypozykloide"),
      "Ctrl+I shows \"Kurveninfo\" as text in the page");
    await tab.keyboard.press("F5");
    const frames = await tab.evaluate(() => window.zykPage.frames);
    // Wait for the ticks rather than for a fixed time: the first animation
    // frames after a load come late on a busy machine.
    const ticked = await tab.waitForFunction((before) => window.zykPage.frames > before + 3,
      { timeout: 60000 }, frames).then(() => true, () => false);
    check(await text(tab, "D2") === "Stopp" && ticked,
      "F5 starts the animation, and it ticks" + (ticked ? "" : " (no 4 frames within 60 s)"));
    await tab.keyboard.press("Escape");
    check(await text(tab, "D2") === "Simulation", "Esc stops it");

    // "Link kopieren" gives the address of what is shown: opened, it shows
    // the same picture.
    const shown = await pictureHash(tab);
    const address = await tab.evaluate(() => window.zykPage.link());
    const again = await openPage(browser, address.split("#")[1], { width: 1366, height: 768 });
    check(await pictureHash(again.tab) === shown && !address.includes("size="),
      "the copied link opens the same picture: #" + address.split("#")[1]);
    await again.tab.close();

    // Every control has a name a screen reader reads.
    const tree = await tab.accessibility.snapshot({ interestingOnly: false });
    const unnamed = [];
    const controls = new Set(["button", "slider", "checkbox", "radio", "spinbutton", "textbox",
      "menuitem", "menuitemcheckbox", "image", "combobox"]);
    (function walk(node) {
      if (controls.has(node.role) && !(node.name || "").trim()) unnamed.push(node.role);
      for (const child of node.children || []) walk(child);
    })(tree);
    check(unnamed.length === 0, "every control has a name" +
      (unnamed.length ? ": unnamed " + unnamed.join(", ") : ""));
    await tab.close();
  }

  console.log("The school devices' screens:");
  for (const [name, viewport, views] of SCREENS) {
    const { tab, refused } = await openPage(browser,
      "inner=300&outer=200&curve=both&gear&angle=5760&turns=16" + (views || ""), viewport);
    allRefused = allRefused.concat(refused);
    const look = await tab.evaluate(() => {
      const canvas = document.getElementById("PaintBox1");
      const css = canvas.getBoundingClientRect();
      const small = [...document.querySelectorAll("button, input[type=range], input[type=number], label.choice")]
        .filter((e) => e.offsetParent && !e.closest("[hidden]") && !e.closest("#menu"))
        .filter((e) => { const r = e.getBoundingClientRect(); return r.height < 40 || r.width < 40; })
        .map((e) => e.id || e.getAttribute("for") || e.textContent);
      return { device: canvas.width + "x" + canvas.height, css: Math.round(css.width) + "x" + Math.round(css.height),
        ratio: devicePixelRatio, small, wide: document.documentElement.scrollWidth > innerWidth };
    });
    const [w, h] = look.css.split("x").map(Number);
    check(look.device === `${w * look.ratio}x${h * look.ratio}` && w >= 300 && h >= 300 &&
      look.small.length === 0 && !look.wide,
      `${name}: drawing area ${look.css} CSS pixels, frame ${look.device}` +
      (look.small.length ? ", below 40 px: " + look.small.join(" ") : "") + (look.wide ? ", too wide" : ""));
    if (process.env.ZYK_WEB_SCREENS)
      await tab.screenshot({ path: path.join(process.env.ZYK_WEB_SCREENS, name.replace(/\W+/g, "_") + ".png") });
    await tab.close();
  }

  console.log("Lesson files:");
  {
    const { tab } = await openPage(browser, "", { width: 1366, height: 768 });
    const open = async (name, content) => {
      const file = path.join(work, name);
      fs.writeFileSync(file, content);
      const before = await text(tab, "L7");
      await tab.evaluate(() => { document.getElementById("note").hidden = true; });
      const input = await tab.$("#lesson-file");
      await input.uploadFile(file);
      await tab.waitForFunction((before) => document.getElementById("L7").textContent !== before ||
        !document.getElementById("note").hidden, {}, before);
    };
    await open("kaputt.zykloide", "# zykloide\ninner 999\n");
    check(!(await tab.$eval("#note", (e) => e.hidden)) && await text(tab, "L7") === "150",
      "a damaged file changes nothing and gets its note: " + await text(tab, "note-text"));
    await open("gut.zykloide", "# zykloide\ninner 240\nouter 60\ncurve hypo\n");
    check(await text(tab, "L7") === "240" && await text(tab, "L8") === "60" &&
      await tab.$eval("#R2", (e) => e.checked), "a lesson file sets the controls");
    await tab.close();
  }

  console.log("A broken address:");
  {
    const { tab, refused, errors } =
      await openPage(browser, "inner=abc&outer=999&offset=20", { width: 1024, height: 768 });
    allRefused = allRefused.concat(refused);
    const note = await text(tab, "note-text");
    check(!(await tab.$eval("#note", (e) => e.hidden)) && note.includes("inner") &&
      errors.length === 0 && await text(tab, "L10") === "20",
      "shows its German note and takes the parts that are right: " + note);
    await tab.close();
  }
  check(allRefused.length === 0, "nothing was fetched" +
    (allRefused.length ? ": " + allRefused.join(" ") : ""));
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
