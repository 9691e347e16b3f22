#!/usr/bin/env bash
# Builds and runs every test: the normal build, the install and the package made from it, the
# format check, the browser editor (its core in WebAssembly and the page in headless Chromium), and
# the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh all
# A build folder that scripts/run.sh made for the editor alone builds everything from now on.
cmake --preset default -DZQ8_EDITOR_ONLY=OFF >/dev/null
cmake --build --preset default
ctest --preset default
scripts/test-install.sh
scripts/test-run.sh
scripts/check-format.sh
# The browser editor: its core in WebAssembly against zq8-save, and the page in headless Chromium.
scripts/web.sh --build-only
mkdir -p build-web/test-home
(cd web && HOME="$PWD/../build-web/test-home" node --test tests/)
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
