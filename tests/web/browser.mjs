// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium, headless, driven by puppeteer-core, shared by the page's
// tests and benchmarks. Every request but the page's own file is refused and
// counted: the page must work offline.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(path.join(process.env.ZYK_WEB_NODE, "node_modules") + "/");
const puppeteer = require("puppeteer-core");

export const pageFile = process.env.ZYK_WEB_PAGE;
export const pageUrl = "file://" + pageFile;

export async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zyk-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.ZYK_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", "--disable-gpu", ...extraArgs],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new tab that loads the page with the address fragment at the viewport;
// returns the tab and the list of requests it made that were refused.
export async function openPage(browser, fragment, viewport) {
  const tab = await browser.newPage();
  const refused = [];
  const errors = [];
  await tab.setRequestInterception(true);
  tab.on("request", (request) => {
    const url = request.url();
    if (url.split("#")[0] === pageUrl || url.startsWith("data:") || url.startsWith("blob:"))
      request.continue();
    else {
      refused.push(url);
      request.abort();
    }
  });
  tab.on("pageerror", (e) => errors.push(e.message));
  await tab.setViewport(viewport || { width: 1366, height: 768 });
  await tab.goto(pageUrl + (fragment ? "#" + fragment : ""));
  await tab.waitForSelector("body[data-ready]", { timeout: 20000 });
  return { tab, refused, errors };
}
