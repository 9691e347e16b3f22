#!/usr/bin/env bash
# Builds and runs every test: the normal build, the install and the package made from it, the
# format check, and the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
scripts/test-install.sh
scripts/check-format.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
