#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh                   the default build, then the sanitize build (AddressSanitizer
#                                     + UndefinedBehaviorSanitizer), every test in each; fails
#                                     when either fails. This is what CI runs (.ci/run).
#   scripts/test.sh PRESET [ARGS...]  one build only (default, sanitize or tsan); ARGS go to
#                                     ctest (scripts/test.sh default -L unit).
#   scripts/test.sh whole [PRESET] [ARGS...]
#                                     each test program of the build (default unless named)
#                                     once, all its cases in one process, in shuffled order
#                                     (--gtest_shuffle); ARGS go to every program
#                                     (--gtest_random_seed=N repeats an order,
#                                     --gtest_repeat=10 runs each ten times). Fails when a
#                                     program fails; its output is kept in build/PRESET/whole/.
# A ctest run of every test also fails when a test program's cases cannot be listed or when
# fewer tests ran than the programs list (scripts/check-test-counts.sh); with ARGS that choose
# tests, only the listing is checked. ctest runs as many tests at once as there are cores
# (TEST_JOBS=N, or -j N among ARGS, for another count).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QT_QPA_PLATFORM=offscreen

# Runs one test program whole: "program<TAB>folder<TAB>NAME=VALUE..." from the build's list.
run_whole() {
  local line=$1 logs=$2
  shift 2
  local fields
  IFS=$'\t' read -r -a fields <<<"$line"
  local program=${fields[0]} folder=${fields[1]}
  local name
  name=$(basename "$program")
  [ -x "$program" ] || return 0
  if (cd "$folder" && env "${fields[@]:2}" "$program" --gtest_shuffle "$@") \
    >"$logs/$name.log" 2>&1; then
    echo "passed  $name"
  else
    echo "FAILED  $name (see $logs/$name.log)"
    return 1
  fi
}

# Runs ctest on one build, then checks that no program was left out (see the top).
run_ctest() {
  local preset=$1
  shift
  local arg choose= jobs=
  for arg in "$@"; do
    case $arg in
    -j* | --parallel*) jobs=1 ;;
    esac
    case $arg in
    -N | --show-only* | -R* | -E* | -L* | -I* | -U | --tests-regex* | --exclude-regex* | --label-*) choose=1 ;;
    --rerun-failed | --tests-from-file* | --exclude-from-file* | --exclude-fixture* | -FA* | -FS* | -FC*) choose=1 ;;
    esac
  done
  # One test at a time on each core unless told (-j N, TEST_JOBS): the runs are a few thousand
  # short processes with no long tail (a sanitized case takes half a second, the longest
  # under a minute), so the presets' 8 left a 15-core machine half idle.
  if [ -z "$jobs" ]; then
    set -- -j "${TEST_JOBS:-$(nproc)}" "$@"
  fi
  local out status=0
  out=$(mktemp)
  ctest --preset "$preset" "$@" | tee "$out" || status=$?
  if [ -n "$choose" ]; then
    "$root/scripts/check-test-counts.sh" "$root/build/$preset" || status=1
  else
    "$root/scripts/check-test-counts.sh" "$root/build/$preset" "$out" || status=1
  fi
  rm -f "$out"
  return "$status"
}

if [ "${1:-}" = whole ]; then
  shift
  preset=default
  case "${1:-}" in default | sanitize | tsan)
    preset=$1
    shift
    ;;
  esac
  "$root/scripts/build.sh" "$preset"
  logs="$root/build/$preset/whole"
  rm -rf "$logs"
  mkdir -p "$logs"
  export -f run_whole
  # Each program once, a few at a time; a program's cases run in order of its own shuffle.
  if cat "$root/build/$preset"/test_programs/*.txt |
    xargs -d '\n' -P "${WHOLE_JOBS:-4}" -I{} bash -c 'run_whole "$@"' _ {} "$logs" "$@"; then
    echo "== every test program passed whole and shuffled ($preset build)"
  else
    echo "== test programs failed whole and shuffled ($preset build): the FAILED lines above"
    exit 1
  fi
  exit 0
fi
if [ $# -gt 0 ]; then
  preset=$1
  shift
  "$root/scripts/build.sh" "$preset"
  cd "$root"
  run_ctest "$preset" "$@"
  exit 0
fi

presets=(default sanitize)
"$root/scripts/build.sh" "${presets[@]}"
cd "$root"
failed=()
for preset in "${presets[@]}"; do
  echo "== every test of the $preset build"
  (run_ctest "$preset") || failed+=("$preset")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== tests failed in: ${failed[*]}"
  exit 1
fi
echo "== every test passed in: ${presets[*]}"
