// Puts the site together in build-web/site: the page bundled by esbuild, its static files, and
// the core's module built by CMake into build-web/wasm. Also bundles the core's wrapper and the
// write-back for the node tests into build-web/test.
import { build } from "esbuild";
import { copyFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = dirname(fileURLToPath(import.meta.url));
const out = join(web, "..", "build-web");
const site = join(out, "site");
mkdirSync(site, { recursive: true });

await build({
  entryPoints: [join(web, "page", "main.ts")],
  bundle: true, minify: true, format: "iife", target: "es2020",
  outfile: join(site, "page.js"), logLevel: "warning",
});
await build({
  entryPoints: [join(web, "page", "core.ts"), join(web, "page", "write_back.ts")],
  bundle: true, format: "esm", platform: "node", target: "node18", outExtension: { ".js": ".mjs" },
  outdir: join(out, "test"), logLevel: "warning",
});
for (const file of ["index.html", "style.css", "sw.js", "manifest.json"]) {
  copyFileSync(join(web, "page", file), join(site, file));
}
// The editor's own icon, as the desktop shows it.
copyFileSync(join(web, "..", "packaging", "icons", "org.zq8.SaveEditor.svg"), join(site, "icon.svg"));
for (const file of ["zq8_core.js", "zq8_core.wasm"]) {
  copyFileSync(join(out, "wasm", "bin", file), join(site, file));
}
