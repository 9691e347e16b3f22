#!/usr/bin/env bash
# Builds the editor and the demo save writer (no tests, no benchmarks), writes the demo save pair
# into build/demo and starts the editor there, so that "Quick Load" / "Slot 1" (F1) opens the
# demo at once. Later, build/bin/zq8-editor starts it again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default -DZQ8_BUILD_GUI=ON >/dev/null
cmake --build --preset default --target zq8-editor zq8-demo-save
mkdir -p build/demo
build/bin/zq8-demo-save build/demo
cd build/demo
exec ../bin/zq8-editor
