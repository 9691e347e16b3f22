#!/usr/bin/env bash
# Builds the editor and the demo save writer (no tests, no benchmarks, nothing a test needs), writes
# the demo save pair into build/demo once and starts the editor there, so that "Quick Load" /
# "Slot 1" (F1) opens the demo at once. Every later run builds what changed and starts it again;
# the demo pair, edited or not, stays.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh editor
# A build folder of its own configures for the editor alone; one that scripts/test.sh made keeps
# its settings.
if [ -f build/CMakeCache.txt ]; then
  cmake --preset default -DZQ8_BUILD_GUI=ON >/dev/null
else
  cmake --preset default -DZQ8_BUILD_GUI=ON -DZQ8_EDITOR_ONLY=ON >/dev/null
fi
cmake --build --preset default --target zq8-editor zq8-demo-save
mkdir -p build/demo
if [ ! -e build/demo/zq8a.sav ]; then
  # A system save left alone is the demo's own: it is written again with its main save.
  build/bin/zq8-demo-save build/demo --force
fi
cd build/demo
exec ../bin/zq8-editor
