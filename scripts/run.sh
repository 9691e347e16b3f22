#!/usr/bin/env bash
# Builds the project, writes the demo save pair into build/demo and shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
mkdir -p build/demo
build/bin/zq8-demo-save build/demo
build/bin/zq8-save dump build/demo/zq8a.sav
