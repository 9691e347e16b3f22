// The browser editor's figures, measured in one run on this machine:
//  - Unpack + Pack of a save in WebAssembly against the native build (goal: at most 3 times);
//  - the page ready with the demo pair loaded, from its first request in a new headless Chromium
//    with nothing cached (goal: 1 s), once the browser has finished starting; the time Chromium
//    takes to start is printed beside it, and the figure while it is still starting below it;
//  - the site's download, gzip-compressed (goal: at most 1.5 MB).
// Run after scripts/web.sh --build-only and a native build of web_unpack_pack and zq8-demo-save.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serveSite } from "../tests/server.mjs";
import { ROOT, SITE, demoPair, scratch } from "../tests/support.mjs";

const BIN = join(ROOT, process.env.ZQ8_NATIVE_BUILD ?? "build", "bin");

const factory = createRequire(import.meta.url)(join(SITE, "zq8_core.js"));
const module = await factory({ wasmBinary: readFileSync(join(SITE, "zq8_core.wasm")) });
// The two halves alternate, so that a change of load on the machine reaches both.
const wasm = [];
const native = [];
for (let k = 0; k < 3; ++k) {
  wasm.push(module._zq8_bench_unpack_pack(200));
  native.push(Number(execFileSync(join(BIN, "web_unpack_pack"), { encoding: "utf8" })));
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = median(wasm) / median(native);
console.log(`Unpack + Pack: WebAssembly ${median(wasm).toFixed(1)} us, native ${median(native).toFixed(1)} us, ` +
            `${ratio.toFixed(2)} x native (goal: at most 3)`);

const server = await serveSite();
const folder = scratch();
demoPair(folder);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Waits until Chromium has finished starting: after the launch it goes on preparing its own pages
 * (its address bar's) in a renderer of their own for a second or two. Idle means its processes
 * together used less than 30 ms of processor time in a quarter of a second; at most 10 s.
 */
async function untilIdle(browser) {
  const session = await browser.newBrowserCDPSession();
  let last = -1;
  for (let waited = 0; waited < 10000; waited += 250) {
    const { processInfo } = await session.send("SystemInfo.getProcessInfo");
    const cpu = processInfo.reduce((sum, process) => sum + process.cpuTime, 0);
    if (last >= 0 && cpu - last < 0.03) break;
    last = cpu;
    await sleep(250);
  }
  await session.detach();
}

/**
 * The page timed from its first request in a new Chromium with a new profile (nothing cached, no
 * service worker) until the demo pair shows; `settle` first lets the browser finish starting.
 * The times, and how long the browser took to start.
 */
async function coldStarts(settle) {
  const ready = [];
  const launches = [];
  for (let k = 0; k < 3; ++k) {
    const launched = performance.now();
    const browser = await chromium.launch({ executablePath: process.env.ZQ8_CHROMIUM ?? "/usr/bin/chromium",
                                            args: ["--no-sandbox"] });
    const page = await browser.newPage();
    if (settle) await untilIdle(browser);
    launches.push(performance.now() - launched);
    const start = performance.now();
    await page.goto(`${server.origin}/index.html`);
    await page.waitForSelector("body.ready");
    await page.setInputFiles("#open", [join(folder, "zq8a.sav"), join(folder, "zq8s.sav")]);
    await page.getByRole("tab", { name: "Character" }).waitFor();
    ready.push(performance.now() - start);
    await browser.close();
  }
  return { ready, launches };
}
const runs = (times) => times.map((t) => t.toFixed(0)).join(", ");
const load = () => loadavg().map((l) => l.toFixed(2)).join(" ");

const started = await coldStarts(true);
console.log(`Page ready with the demo pair, from a cold start of the page in a new Chromium: ` +
            `${median(started.ready).toFixed(0)} ms (goal: at most 1000; runs ${runs(started.ready)}; ` +
            `starting Chromium until it was idle took ${median(started.launches).toFixed(0)} ms more; ` +
            `load average ${load()})`);
// The same while Chromium is still starting: its own work shares the processor with the page's.
const early = await coldStarts(false);
console.log(`  the same right after the launch, while Chromium still prepares its own pages: ` +
            `${median(early.ready).toFixed(0)} ms (runs ${runs(early.ready)}; load average ${load()})`);
server.close();

let compressed = 0;
for (const file of readdirSync(SITE)) compressed += gzipSync(readFileSync(join(SITE, file)), { level: 9 }).length;
console.log(`Site download, gzip-compressed: ${(compressed / 1e6).toFixed(2)} MB (goal: at most 1.5)`);
