#!/usr/bin/env bash
# Builds the Debian package zq8-save-editor_VERSION_ARCH.deb from the programs of build/ (stripped,
# installed under /usr, dependencies computed from the binaries) into OUT_DIR, by default the top
# folder of the project. Install it with: sudo apt-get install ./zq8-save-editor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
out_dir=$(realpath "${1:-.}")
scripts/install-deps.sh
cmake --preset default -DZQ8_BUILD_GUI=ON >/dev/null
cmake --build --preset default --target zq8-installed-programs
work=build/package
rm -rf "${work}"
cpack --config build/CPackConfig.cmake -B "${work}" >/dev/null
debs=("${work}"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "package: expected one .deb in ${work}" >&2; exit 1; }
mkdir -p "${out_dir}"
mv "${debs[0]}" "${out_dir}/"
echo "package: ${out_dir}/$(basename "${debs[0]}")"
