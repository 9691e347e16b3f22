#!/usr/bin/env bash
# Builds the project, writes the demo save pair into build/demo and starts the editor there,
# so that "Quick Load" / "Slot 1" (F1) opens the demo at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
mkdir -p build/demo
build/bin/zq8-demo-save build/demo
cd build/demo
exec ../bin/zq8-editor
