// What the web tests share: the core's module loaded in node, the native tools, and save pairs
// on disk (the demo pair and random ones).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const SITE = join(ROOT, "build-web", "site");
const BIN = join(ROOT, process.env.ZQ8_NATIVE_BUILD ?? "build", "bin");

/** A fresh core: the module loaded from the site, its wrapper from the test bundle. */
export async function loadCore() {
  const { Core } = await import(join(ROOT, "build-web", "test", "core.mjs"));
  const factory = createRequire(import.meta.url)(join(SITE, "zq8_core.js"));
  return new Core(await factory({ wasmBinary: readFileSync(join(SITE, "zq8_core.wasm")) }));
}

/** A folder of its own, with HOME and the data folders inside it for the native tools. */
export function scratch() {
  const folder = mkdtempSync(join(tmpdir(), "zq8-web-"));
  mkdirSync(join(folder, "home"));
  return folder;
}

/** Runs the native zq8-save; its output, or throws with its error. */
export function zq8Save(folder, ...args) {
  const home = join(folder, "home");
  return execFileSync(join(BIN, "zq8-save"), args, {
    encoding: "utf8",
    cwd: folder,
    env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, "data"), XDG_CONFIG_HOME: join(home, "config") },
  });
}

/** The demo pair, written by zq8-demo-save into `folder`. */
export function demoPair(folder) {
  execFileSync(join(BIN, "zq8-demo-save"), [folder], { env: { ...process.env, HOME: join(folder, "home") } });
  return readPair(folder);
}

export function readPair(folder, main = "zq8a.sav") {
  return { main: new Uint8Array(readFileSync(join(folder, main))), system: new Uint8Array(readFileSync(join(folder, "zq8s.sav"))) };
}

/** A pair of random bytes of the least sizes, from a seeded generator. */
export function randomPair(folder, seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state >>> 24;
  };
  const bytes = (size) => Uint8Array.from({ length: size }, next);
  const pair = { main: bytes(140064), system: bytes(508) };
  writeFileSync(join(folder, "zq8a.sav"), pair.main);
  writeFileSync(join(folder, "zq8s.sav"), pair.system);
  return pair;
}

export function same(a, b) {
  return a.length === b.length && Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;
}
