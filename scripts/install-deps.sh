#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the project need.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ clang-format pkg-config
  zlib1g-dev qt6-base-dev libgl-dev fonts-dejavu-core fonts-urw-base35
  nlohmann-json3-dev libcli11-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev android-libetc1-dev
  help2man dpkg-dev file desktop-file-utils appstream shared-mime-info bash-completion strace
  libglib2.0-bin man-db xdg-utils libfile-mimeinfo-perl
  adwaita-qt6
)
# A package whose triggers another install has yet to run is there all the same.
present='install ok (installed|triggers-pending|triggers-awaited)'
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -qE "${present}" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
