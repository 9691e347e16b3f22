#!/usr/bin/env bash
# Installs the Debian packages the project needs: `editor` for building and running the editor
# alone (scripts/run.sh), `all` (the default) for everything, the tests and packaging included.
# `--list SET` prints a set's packages instead.
set -euo pipefail
EDITOR_PACKAGES=(
  cmake ninja-build g++ pkg-config
  zlib1g-dev qt6-base-dev libgl-dev fonts-dejavu-core fonts-urw-base35 nlohmann-json3-dev
)
TEST_PACKAGES=(
  clang-format libcli11-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev android-libetc1-dev
  help2man dpkg-dev file desktop-file-utils appstream shared-mime-info bash-completion strace
  libglib2.0-bin man-db xdg-utils libfile-mimeinfo-perl
  emscripten chromium nodejs adwaita-qt6
  qt6-l10n-tools
)
list=false
if [ "${1:-}" = --list ]; then
  list=true
  shift
fi
case ${1:-all} in
  editor) PACKAGES=("${EDITOR_PACKAGES[@]}") ;;
  all) PACKAGES=("${EDITOR_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [--list] [editor|all]" >&2
    exit 2
    ;;
esac
if ${list}; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi
# A package whose triggers another install has yet to run is there all the same.
present='install ok (installed|triggers-pending|triggers-awaited)'
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -qE "${present}" || missing+=("$p")
done
# The web page's build tools come from npm (web/package-lock.json); a nodejs without its npm needs
# Debian's.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
