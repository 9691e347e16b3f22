#!/usr/bin/env bash
# Builds the browser editor into build-web/site/ (the core in WebAssembly with Debian's
# Emscripten, the page bundled with esbuild) and serves it on http://127.0.0.1:8080.
# --build-only builds it and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
[ "${1:-}" = "--build-only" ] && build_only=true

scripts/install-deps.sh
# Emscripten's optimizer finds its node modules there; its own Python is Debian's.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
if [ ! -f build-web/wasm/build.ninja ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
fi
cmake --build build-web/wasm --target zq8_web
(cd web && { [ -d node_modules/esbuild ] || npm ci --no-audit --no-fund --silent; } && node build.mjs)
echo "Built build-web/site/"
$build_only && exit 0
echo "Serving on http://127.0.0.1:8080 (Ctrl+C stops)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
