#!/usr/bin/env bash
# Installs build/ into a temporary prefix and checks what a desktop finds there: the programs and
# their command lines, the desktop entry, the metainfo, the save file types, the icons, the man
# pages and the bash completion; then builds the Debian package and checks its files and
# dependencies. Ends with one line: "install test: ok" or "install test: FAILED: reason".
set -Eeuo pipefail
# A command that fails outside the checks below still ends the test with a line that names it.
trap 'echo "install test: FAILED: line ${LINENO}: ${BASH_COMMAND}" >&2' ERR
cd "$(dirname "$0")/.."
build=build
id=org.zq8.SaveEditor
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${build}/CMakeCache.txt")
tmp=$(mktemp -d)
trap 'rm -rf "${tmp}"' EXIT
# The editor keeps settings (recent files): they go to a home of the test's own.
export HOME=${tmp}/home XDG_CONFIG_HOME=${tmp}/home/config XDG_DATA_HOME=${tmp}/home/data
export XDG_CACHE_HOME=${tmp}/home/cache
prefix=${tmp}/prefix

fail() {
  echo "install test: FAILED: $*" >&2
  exit 1
}

# Runs a command and compares its exit status; its output is left in ${tmp}/out and ${tmp}/err.
expect_status() {
  local want=$1
  shift
  local got=0
  "$@" >"${tmp}/out" 2>"${tmp}/err" || got=$?
  [ "${got}" -eq "${want}" ] || fail "$* exited with ${got}, not ${want}: $(head -c 300 "${tmp}/err")"
}

# The programs run from the prefix without a display, as help2man and CI run them.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

cmake --build "${build}" --target zq8-installed-programs >/dev/null
cmake --install "${build}" --prefix "${prefix}" >/dev/null

INSTALLED=(
  bin/zq8-editor bin/zq8-save bin/zq8-demo-save
  "share/applications/${id}.desktop" "share/metainfo/${id}.metainfo.xml"
  "share/mime/packages/${id}.xml" "share/icons/hicolor/scalable/apps/${id}.svg"
  "share/icons/hicolor/48x48/apps/${id}.png" "share/icons/hicolor/128x128/apps/${id}.png"
  "share/icons/hicolor/256x256/apps/${id}.png"
  share/man/man1/zq8-editor.1.gz share/man/man1/zq8-save.1.gz share/man/man1/zq8-demo-save.1.gz
  share/bash-completion/completions/zq8-save share/doc/zq8-save-editor/copyright
)
for f in "${INSTALLED[@]}"; do
  [ -s "${prefix}/${f}" ] || fail "not installed: ${f}"
done
extra=$(cd "${prefix}" && find . -type f | sed 's|^\./||' | sort |
  comm -23 - <(printf '%s\n' "${INSTALLED[@]}" | sort))
[ -z "${extra}" ] || fail "installed but not expected: ${extra}"
for size in 48 128 256; do
  file "${prefix}/share/icons/hicolor/${size}x${size}/apps/${id}.png" |
    grep -q "PNG image data, ${size} x ${size}," || fail "the ${size} pixel icon has another size"
done

# The desktop's own validators.
desktop-file-validate "${prefix}/share/applications/${id}.desktop" || fail "desktop entry"
appstreamcli validate --no-net "${prefix}/share/metainfo/${id}.metainfo.xml" >"${tmp}/out" ||
  fail "metainfo: $(cat "${tmp}/out")"
grep -qx "Exec=zq8-editor %f" "${prefix}/share/applications/${id}.desktop" || fail "Exec line"

# Save names get their types from the system's whole database with the installed file added, as
# on a desktop where the package is installed: the generic *.sav type of shared-mime-info must not
# win over the saves' own. Asked as GLib asks (gio, and xdg-mime in a GNOME session) and as
# xdg-mime asks without a known desktop (File::MimeInfo).
mkdir -p "${tmp}/data/mime/packages" "${tmp}/names" "${tmp}/none"
cp /usr/share/mime/packages/*.xml "${tmp}/data/mime/packages/"
mime_types() {
  local file=$1 ask
  for ask in gio xdg-mime-gnome xdg-mime; do
    case ${ask} in
      gio) gio info -a standard::content-type "${file}" | sed -n 's/.*standard::content-type: //p' ;;
      xdg-mime-gnome) XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "${file}" ;;
      xdg-mime) XDG_CURRENT_DESKTOP='' xdg-mime query filetype "${file}" ;;
    esac
  done 2>/dev/null | sed 's/;.*//' | sort -u | xargs || true  # the caller compares the types
}
update-mime-database "${tmp}/data/mime" >/dev/null 2>&1 || fail "update-mime-database of the system's types"
echo text >"${tmp}/names/zq8a.sav"
export XDG_DATA_DIRS=${tmp}/data
generic=$(XDG_DATA_HOME="${tmp}/none" mime_types "${tmp}/names/zq8a.sav")
[[ ${generic} == application/* && ${generic} != *zq8* ]] ||
  fail "the system's database gives no generic type to *.sav files: '${generic}'"
cp "${prefix}/share/mime/packages/${id}.xml" "${tmp}/data/mime/packages/"
update-mime-database "${tmp}/data/mime" >/dev/null 2>&1 || fail "mime file refused by update-mime-database"
FILE_TYPES=(
  "zq8a.sav application/x-zq8-save"
  "ZQ8B.SAV application/x-zq8-save"
  "zq87.sav application/x-zq8-save"
  "zq8s.sav application/x-zq8-system-save"
  "ZQ8S.SAV application/x-zq8-system-save"
  "zq8ab.sav ${generic}"
  "notes.sav ${generic}"
)
for entry in "${FILE_TYPES[@]}"; do
  read -r name want <<<"${entry}"
  echo text >"${tmp}/names/${name}"
  got=$(XDG_DATA_HOME="${tmp}/none" mime_types "${tmp}/names/${name}")
  [ "${got}" = "${want}" ] || fail "${name} has the type '${got}', not ${want}"
done
unset XDG_DATA_DIRS

# Man pages: the version, a name line, and no warnings from the formatter.
for page in zq8-editor zq8-save zq8-demo-save; do
  file=${prefix}/share/man/man1/${page}.1.gz
  zcat "${file}" >"${tmp}/page"
  grep -q "^\.TH .*\"${page} ${version}\"" "${tmp}/page" || fail "${page}.1 does not carry ${version}"
  grep -q "^${page} \\\\- ." "${tmp}/page" || fail "${page}.1 has no NAME line"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "${file}" 2>&1 >/dev/null)
  [ -z "${warnings}" ] || fail "${page}.1: ${warnings}"
done

# The editor's command line: answered before any window, so it needs no display.
expect_status 0 headless "${prefix}/bin/zq8-editor" --version
[ "$(cat "${tmp}/out")" = "zq8-editor ${version}" ] || fail "zq8-editor --version: $(cat "${tmp}/out")"
EDITOR_ARGS=(
  "0 --help"
  "0 -h"
  "0 -platform offscreen --version"
  "2 --bogus"
  "2 one.sav two.sav"
)
for entry in "${EDITOR_ARGS[@]}"; do
  read -r want args <<<"${entry}"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  expect_status "${want}" headless "${prefix}/bin/zq8-editor" ${args}
  usage=${tmp}/out
  [ "${want}" -eq 0 ] || usage=${tmp}/err
  [[ ${args} == *--version ]] || grep -q "^Usage: zq8-editor \[options\] \[FILE\]" "${usage}" ||
    fail "zq8-editor ${args}: no usage line"
done

# The installed tools work together: a demo pair is written and both checksums match.
expect_status 0 "${prefix}/bin/zq8-demo-save" "${tmp}/demo"
expect_status 0 "${prefix}/bin/zq8-save" check "${tmp}/demo/zq8a.sav"
if "${prefix}/bin/zq8-save" --help | grep -q -- "--version"; then
  expect_status 0 "${prefix}/bin/zq8-save" --version
  grep -q "${version}" "${tmp}/out" || fail "zq8-save --version: $(cat "${tmp}/out")"
else
  echo "install test: note: zq8-save has no --version yet"
fi

# Whether the trace shows ${tmp}/demo/$1 opened.
opened() { grep -qE "\"${tmp}/demo/$1\".* = [0-9]+\$" "${tmp}/trace" 2>/dev/null; }
# Runs a command that should start the editor on ${tmp}/demo/zq8a.sav, traced, until the editor has
# read the system save beside it (120 s at most); then ends the editor if it still runs.
trace_editor() {
  rm -f "${tmp}/trace"
  (cd "${tmp}/demo" && QT_QPA_PLATFORM=offscreen exec timeout -k 5 150 strace -f -q \
    -e trace=openat,execve -o "${tmp}/trace" "$@" >/dev/null 2>&1) &
  local tracer=$! editor
  for _ in $(seq 240); do
    opened zq8s.sav && break
    kill -0 "${tracer}" 2>/dev/null || break
    sleep 0.5
  done
  # The editor is the process that read the system save, or else the one that started the
  # editor's program: a call that other processes interrupt is traced in two lines, "<unfinished
  # ...>" and "<... execve resumed>) = 0". None when it never started: the caller's check says so.
  editor=$(grep -E -e "^[0-9]+ .*\"${tmp}/demo/zq8s.sav\".* = [0-9]+\$" \
    -e '^[0-9]+ +execve\("[^"]*/zq8-editor".*( = 0|<unfinished \.\.\.>)$' "${tmp}/trace" \
    2>/dev/null | head -n1 | cut -d' ' -f1 || true)
  if [ -n "${editor}" ] && ! grep -qE "^${editor} +\+\+\+ (exited|killed)" "${tmp}/trace"; then
    kill "${editor}" 2>/dev/null || true
  fi
  wait "${tracer}" 2>/dev/null || true
}

# "zq8-editor FILE" loads FILE, a name relative to the current folder, once the window shows:
# the trace shows the main save and then the system save beside it being read.
trace_editor "${prefix}/bin/zq8-editor" zq8a.sav
opened zq8a.sav || fail "zq8-editor zq8a.sav did not open ${tmp}/demo/zq8a.sav"
opened zq8s.sav || fail "zq8-editor zq8a.sav did not read the system save beside it"

# Opening a save from the file manager: xdg-open finds the editor by the save's type, through the
# installed desktop entry, in a GNOME session and without a known desktop. The programs come from
# the prefix; the editor draws offscreen, xdg-open only needs to believe there is a display.
mkdir -p "${tmp}/data/applications"
cp "${prefix}/share/applications/${id}.desktop" "${tmp}/data/applications/"
update-desktop-database "${tmp}/data/applications" || fail "update-desktop-database"
for desktop in GNOME ""; do
  trace_editor env XDG_CURRENT_DESKTOP="${desktop}" XDG_DATA_HOME="${tmp}/none" \
    XDG_DATA_DIRS="${tmp}/data" PATH="${prefix}/bin:${PATH}" DISPLAY="${DISPLAY:-:0}" \
    xdg-open "${tmp}/demo/zq8a.sav"
  opened zq8s.sav || fail "xdg-open zq8a.sav (${desktop:-no desktop}) did not start the editor on it"
done

# The completion of zq8-save, asked as bash asks it, in a folder of saves and edit lists.
mkdir -p "${tmp}/files/folder"
touch "${tmp}/files/"{a.sav,B.SAV,edits.json,notes.txt}
complete_line() {
  (
    # Completion functions test by failing commands: they are not this test's errors.
    trap - ERR
    set +eE
    cd "${tmp}/files"
    # The paths come from the installed zq8-save itself.
    PATH=${prefix}/bin:${PATH}
    # shellcheck disable=SC1091
    source /usr/share/bash-completion/bash_completion
    # shellcheck disable=SC1091
    source "${prefix}/share/bash-completion/completions/zq8-save"
    COMP_WORDS=(zq8-save "$@")
    COMP_CWORD=$#
    COMP_LINE="zq8-save $*"
    COMP_POINT=${#COMP_LINE}
    _zq8_save zq8-save "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
  )
}
COMPLETIONS=(
  "|apply check diff dump find fix get help paths set"
  "-|--help --version"
  "d|diff dump"
  "get -|--help --names"
  "apply -|--help --no-backup --output -o"
  "check |B.SAV a.sav folder"
  "fix a.sav |B.SAV a.sav folder"
  "get a.sav Mon|Money"
  "get a.sav Backpack[0].Le|Backpack[0].Levels["
  "set a.sav Mon|Money"
  "set a.sav Money=|"
  "paths Stor|Storage["
  "set a.sav -o |B.SAV a.sav folder"
  "apply a.sav |edits.json folder"
  "apply a.sav edits.json |"
  "diff a.sav |B.SAV a.sav folder"
  "help |apply check diff dump find fix get help paths set"
)
for entry in "${COMPLETIONS[@]}"; do
  line=${entry%%|*}
  want=${entry#*|}
  # shellcheck disable=SC2086 # the words are split on purpose; "" is the word being completed
  if [[ ${line} == *" " || -z ${line} ]]; then got=$(complete_line ${line} ""); else got=$(complete_line ${line}); fi
  [ "${got}" = "${want}" ] || fail "completion of 'zq8-save ${line}': '${got}', not '${want}'"
done

# The Debian package holds exactly what was installed, under /usr, and depends on what the
# binaries link.
arch=$(dpkg --print-architecture)
scripts/package.sh "${tmp}/deb" >"${tmp}/out" 2>&1 || fail "scripts/package.sh: $(tail -5 "${tmp}/out")"
deb=${tmp}/deb/zq8-save-editor_${version}_${arch}.deb
[ -f "${deb}" ] || fail "no package ${deb##*/}: $(ls "${tmp}/deb")"
packaged=$(dpkg-deb --contents "${deb}" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort)
[ "${packaged}" = "$(printf '%s\n' "${INSTALLED[@]}" | sort)" ] ||
  fail "package files differ from the install: $(diff <(echo "${packaged}") \
    <(printf '%s\n' "${INSTALLED[@]}" | sort) | grep '^[<>]' | xargs)"
[ "$(dpkg-deb -f "${deb}" Version)" = "${version}" ] || fail "package version"
depends=$(dpkg-deb -f "${deb}" Depends)
for library in libc6 libqt6widgets6 zlib1g; do
  [[ ${depends} == *"${library}"* ]] || fail "package Depends lacks ${library}: '${depends}'"
done

echo "install test: ok (${deb##*/})"
