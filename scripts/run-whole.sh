#!/usr/bin/env bash
# Runs each test program of a build once, all its cases in one process, in shuffled order.
#   scripts/run-whole.sh BUILD_FOLDER [ARGS...]
# The programs are the build's test_programs/ lines; ARGS go to every program. Fails when a
# program fails or was not built (a listed program that is missing would otherwise pass
# unseen); each program's output is kept in BUILD_FOLDER/whole/. WHOLE_JOBS programs run at
# once (4 by default).
set -euo pipefail
build=${1:?usage: run-whole.sh BUILD_FOLDER [ARGS...]}
shift

# Runs one test program whole: "program<TAB>folder<TAB>NAME=VALUE..." from the build's list.
run_whole() {
  local line=$1 logs=$2
  shift 2
  local fields
  IFS=$'\t' read -r -a fields <<<"$line"
  local program=${fields[0]} folder=${fields[1]}
  local name
  name=$(basename "$program")
  if [ ! -x "$program" ]; then
    echo "FAILED  $name (not built: $program)"
    return 1
  fi
  if (cd "$folder" && env "${fields[@]:2}" "$program" --gtest_shuffle "$@") \
    >"$logs/$name.log" 2>&1; then
    echo "passed  $name"
  else
    echo "FAILED  $name (see $logs/$name.log)"
    return 1
  fi
}

logs="$build/whole"
rm -rf "$logs"
mkdir -p "$logs"
export -f run_whole
shopt -s nullglob
lists=("$build"/test_programs/*.txt)
if [ ${#lists[@]} -eq 0 ]; then
  echo "== no test programs listed in $build/test_programs"
  exit 1
fi
# Each program once, a few at a time; a program's cases run in order of its own shuffle.
if cat "${lists[@]}" |
  xargs -d '\n' -P "${WHOLE_JOBS:-4}" -I{} bash -c 'run_whole "$@"' _ {} "$logs" "$@"; then
  echo "== every test program passed whole and shuffled ($build)"
else
  echo "== test programs failed whole and shuffled ($build): the FAILED lines above"
  exit 1
fi
