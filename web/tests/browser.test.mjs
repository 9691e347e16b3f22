// The page in headless Chromium (Debian's, driven by playwright-core): open the demo pair, edit
// Money, an item and a villager, undo one, save; the two downloads pass zq8-save check and hold
// the values. Every request stays on the page's origin, and the page opens again offline.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { serveSite } from "./server.mjs";
import { ROOT, demoPair, scratch, zq8Save } from "./support.mjs";

const CHROMIUM = process.env.ZQ8_CHROMIUM ?? "/usr/bin/chromium";
let server;
let browser;

before(async () => {
  server = await serveSite();
  browser = await chromium.launch({ executablePath: CHROMIUM, args: ["--no-sandbox"] });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openDemo(context, folder) {
  const page = await context.newPage();
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  // A script the policy blocks, or any other error, shows on the console.
  page.on("console", (message) => {
    if (message.type() === "error") requests.push(`console error: ${message.text()}`);
  });
  await page.goto(`${server.origin}/index.html`);
  await page.waitForSelector("body.ready");
  await page.setInputFiles("#open", [join(folder, "zq8a.sav"), join(folder, "zq8s.sav")]);
  await page.getByRole("tab", { name: "Character" }).waitFor();
  return { page, requests };
}

async function store(page, box, text) {
  await box.fill(text);
  await box.press("Enter");
}

test("edit, undo and save a pair the native tool accepts", async () => {
  const folder = scratch();
  demoPair(folder);
  const villagerFp = zq8Save(folder, "get", join(folder, "zq8a.sav"), "People[2].Fp").trim();
  const context = await browser.newContext({ acceptDownloads: true });
  const { page, requests } = await openDemo(context, folder);

  const character = page.getByRole("tabpanel", { name: "Character" });
  await store(page, character.getByRole("textbox", { name: "Money", exact: true }), "123456");
  await store(page, character.getByRole("textbox", { name: "Level", exact: true }), "99999999999");
  assert.match(await page.locator("#status").textContent(), /Level: 99999999999 is out of range/);

  await page.getByRole("tab", { name: "Items" }).click();
  // The arrow keys move the selection along the grid; Tab reaches one cell of it.
  await page.getByRole("button", { name: /^Backpack slot 2:/ }).click();
  await page.keyboard.press("ArrowLeft");
  const focused = () => page.evaluate(() => document.activeElement?.getAttribute("aria-label"));
  assert.match(await focused(), /^Backpack slot 1:/);
  assert.equal(await page.locator(".grid").first().locator("[tabindex='0']").count(), 1);
  await page.getByRole("combobox", { name: "Item Type" }).selectOption({ label: "All Items" });
  await page.getByRole("combobox", { name: "Item", exact: true }).selectOption("40");
  await store(page, page.getByRole("textbox", { name: "Amount" }), "3");

  await page.getByRole("tab", { name: "People" }).click();
  await page.getByRole("listbox", { name: "People" }).selectOption({ index: 2 });
  await store(page, page.getByRole("textbox", { name: "FP" }), "77");
  assert.match(await page.locator("#undo").textContent(), /^Undo FP of /);
  await page.locator("#undo").click();

  const downloads = [];
  page.on("download", (download) => downloads.push(download));
  await page.locator("#save").click();
  await page.waitForTimeout(500);
  assert.equal(downloads.length, 2);
  const out = join(folder, "saved");
  mkdirSync(out);
  for (const download of downloads) await download.saveAs(join(out, download.suggestedFilename()));

  zq8Save(folder, "check", join(out, "zq8a.sav"), join(out, "zq8s.sav"));
  const got = zq8Save(folder, "get", join(out, "zq8a.sav"), "Money", "Backpack[0].ItemId",
                      "Backpack[0].Amount", "People[2].Fp");
  assert.deepEqual(got.trim().split("\n"),
                   ["123456", "40", "3", villagerFp]);
  for (const url of requests) {
    assert.ok(url.startsWith(`${server.origin}/`) || url.startsWith("blob:") || url.startsWith("data:"), url);
  }
  await context.close();
});

test("the page opens again offline, and takes screenshots at desktop and phone widths", async () => {
  const folder = scratch();
  demoPair(folder);
  const shots = join(ROOT, "build-web", "screenshots");
  mkdirSync(shots, { recursive: true });
  for (const [width, height, name] of [[1280, 800, "desktop"], [390, 844, "phone"]]) {
    const context = await browser.newContext({ viewport: { width, height } });
    const { page } = await openDemo(context, folder);
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (const tab of ["Character", "Skill Levels", "Items", "People", "Animals"]) {
      await page.getByRole("tab", { name: tab }).click();
      await page.screenshot({ path: join(shots, `${name}-${tab.replace(" ", "-")}.png`), fullPage: true });
    }
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector("body.ready");
    await context.close();
  }
});

test("where the browser can write files back, Save asks and writes both files in place", async () => {
  const folder = scratch();
  demoPair(folder);
  const context = await browser.newContext();
  // A stand-in for the browser's file window: two files held in the page.
  await context.addInitScript((files) => {
    const store = (window.savedFiles = {});
    for (const [name, base64] of Object.entries(files)) {
      store[name] = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    }
    const handle = (name) => ({
      name,
      getFile: async () => new File([store[name]], name),
      requestPermission: async () => "granted",
      createWritable: async () => {
        let written = new Uint8Array();
        return { write: async (bytes) => (written = bytes.slice()), close: async () => (store[name] = written) };
      },
    });
    window.showOpenFilePicker = async () => Object.keys(store).map(handle);
  }, Object.fromEntries(["zq8a.sav", "zq8s.sav"].map((name) =>
    [name, readFileSync(join(folder, name)).toString("base64")])));
  const page = await context.newPage();
  const questions = [];
  page.on("dialog", (dialog) => {
    questions.push(dialog.message());
    dialog.accept();
  });
  await page.goto(`${server.origin}/index.html`);
  await page.waitForSelector("body.ready");
  await page.locator("#openPicker").click();
  const character = page.getByRole("tabpanel", { name: "Character" });
  await store(page, character.getByRole("textbox", { name: "Money", exact: true }), "4242");
  await page.locator("#save").click();
  await page.waitForFunction(() => /saved/.test(document.getElementById("status").textContent));
  assert.match(questions[0], /^Write the changes into "zq8a.sav" and "zq8s.sav"\?/);

  const out = join(folder, "written");
  mkdirSync(out);
  const files = await page.evaluate(() => Object.fromEntries(Object.entries(window.savedFiles)
    .map(([name, bytes]) => [name, btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(""))])));
  for (const [name, base64] of Object.entries(files)) writeFileSync(join(out, name), Buffer.from(base64, "base64"));
  zq8Save(folder, "check", join(out, "zq8a.sav"), join(out, "zq8s.sav"));
  assert.equal(zq8Save(folder, "get", join(out, "zq8a.sav"), "Money").trim(), "4242");
  await context.close();
});
