#!/usr/bin/env bash
# scripts/run.sh works on a fresh clone and on every later run: its steps run twice in a scratch
# copy of the sources, each time until the editor is up (offscreen), which is then ended. Its set
# of packages holds nothing that only the tests or the packaging need.
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$(pwd)
fail() {
  echo "run test: $*" >&2
  exit 1
}

for tool in clang-format libgtest-dev libbenchmark-dev help2man; do
  ! scripts/install-deps.sh --list editor | grep -qx "${tool}" ||
    fail "install-deps.sh editor installs ${tool}, which only the tests or the packaging need"
done

# Inside the project's folder, so that a shared compiler cache finds the same relative paths.
scratch=$(mktemp -d "${source_root}/build/run-test.XXXXXX")
editor_pid=""
cleanup() {
  [ -n "${editor_pid}" ] && kill "${editor_pid}" 2>/dev/null
  rm -rf "${scratch}"
}
trap cleanup EXIT
git ls-files -z | (cd "${source_root}" && xargs -0 cp --parents -t "${scratch}")
export HOME=${scratch}/home XDG_DATA_HOME=${scratch}/home/data XDG_CONFIG_HOME=${scratch}/home/config
export XDG_CACHE_HOME=${scratch}/home/cache QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR

# Starts run.sh and waits until the process it became is the editor, in the demo folder.
run_once() {
  local run=$1
  (cd "${scratch}" && exec scripts/run.sh) >"${scratch}/run${run}.log" 2>&1 &
  editor_pid=$!
  for ((wait = 0; wait < 3600; wait++)); do
    kill -0 "${editor_pid}" 2>/dev/null ||
      fail "run ${run}: scripts/run.sh ended: $(tail -5 "${scratch}/run${run}.log")"
    [[ $(readlink "/proc/${editor_pid}/exe") == */zq8-editor ]] && break
    sleep 1
  done
  [[ $(readlink "/proc/${editor_pid}/exe") == */zq8-editor ]] || fail "run ${run}: no editor"
  [ "$(readlink "/proc/${editor_pid}/cwd")" = "${scratch}/build/demo" ] ||
    fail "run ${run}: the editor did not start in build/demo"
  sleep 2
  kill -0 "${editor_pid}" 2>/dev/null ||
    fail "run ${run}: the editor ended by itself: $(tail -5 "${scratch}/run${run}.log")"
  kill -TERM "${editor_pid}"
  wait "${editor_pid}" || true
  editor_pid=""
}

run_once 1
[ -f "${scratch}/build/demo/zq8a.sav" ] && [ -f "${scratch}/build/demo/zq8s.sav" ] ||
  fail "run 1 wrote no demo pair"
[ ! -e "${scratch}/build/bin/zq8-save" ] || fail "run 1 built more than the editor"
cp "${scratch}/build/demo/zq8a.sav" "${scratch}/first.sav"
run_once 2
cmp -s "${scratch}/build/demo/zq8a.sav" "${scratch}/first.sav" ||
  fail "run 2 replaced the demo save"
echo "run test: ok"
