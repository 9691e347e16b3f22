#!/usr/bin/env bash
# Regenerates resources/gamedata: the stand-in name lists and the 1,083 item icons, and writes a
# contact sheet of the icons to BUILD/icons_contact_sheet.png. Needs npm, rsvg-convert and libETC1
# (installed here); building and testing the editor needs none of them.
#   tools/make_resources/make.sh [BUILD]   (BUILD: a configured build folder, default build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")

missing=()
for p in librsvg2-bin android-libetc1-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
(cd "$here" && npm ci --silent --no-audit --no-fund)

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target zq8-make-resources
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/zq8-make-resources" plan >"$work/plan.txt"
node "$here/render_icons.mjs" "$work/plan.txt" "$work"
"$build/bin/zq8-make-resources" write "$work" "$root/resources/gamedata"
# The sheet shows the icons as the programs decode them, so rebuild with the new resources first.
cmake --build "$build" --target zq8-make-resources
"$build/bin/zq8-make-resources" sheet "$build/icons_contact_sheet.png"
echo "resources/gamedata written; contact sheet: $build/icons_contact_sheet.png"
