// The browser editor's figures, measured in one run on this machine:
//  - Unpack + Pack of a save in WebAssembly against the native build (goal: at most 3 times);
//  - the page ready with the demo pair loaded, from its first request in a new headless Chromium
//    with nothing cached (goal: 1 s); the time Chromium takes to start is printed beside it;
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
const ready = [];
const launches = [];
for (let k = 0; k < 3; ++k) {
  // A new browser each time, and the page timed from its first request with nothing cached.
  const launched = performance.now();
  const browser = await chromium.launch({ executablePath: process.env.ZQ8_CHROMIUM ?? "/usr/bin/chromium",
                                          args: ["--no-sandbox"] });
  const page = await browser.newPage();
  launches.push(performance.now() - launched);
  const start = performance.now();
  await page.goto(`${server.origin}/index.html`);
  await page.waitForSelector("body.ready");
  await page.setInputFiles("#open", [join(folder, "zq8a.sav"), join(folder, "zq8s.sav")]);
  await page.getByRole("tab", { name: "Character" }).waitFor();
  ready.push(performance.now() - start);
  await browser.close();
}
server.close();
console.log(`Page ready with the demo pair, from a cold start of the page in a new Chromium: ` +
            `${median(ready).toFixed(0)} ms (goal: at most 1000; runs ${ready.map((t) => t.toFixed(0)).join(", ")}; ` +
            `starting Chromium itself took ${median(launches).toFixed(0)} ms more; load average ` +
            `${loadavg().map((l) => l.toFixed(2)).join(" ")})`);

let compressed = 0;
for (const file of readdirSync(SITE)) compressed += gzipSync(readFileSync(join(SITE, file)), { level: 9 }).length;
console.log(`Site download, gzip-compressed: ${(compressed / 1e6).toFixed(2)} MB (goal: at most 1.5)`);
