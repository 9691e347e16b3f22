#!/usr/bin/env bash
# Renders the desktop icon packaging/icons/org.zq8.SaveEditor.svg into the PNG sizes that are
# installed beside it. Run it after changing the drawing and commit the PNGs; it needs
# rsvg-convert (Debian librsvg2-bin), which building and installing do not.
set -euo pipefail
cd "$(dirname "$0")/../../packaging/icons"
for size in 48 128 256; do
  mkdir -p "${size}"
  rsvg-convert -w "${size}" -h "${size}" org.zq8.SaveEditor.svg -o "${size}/org.zq8.SaveEditor.png.tmp"
  mv "${size}/org.zq8.SaveEditor.png.tmp" "${size}/org.zq8.SaveEditor.png"
done
echo "icons rendered: 48, 128, 256"
