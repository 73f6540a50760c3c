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
#                                     program fails or was not built; its output is kept in
#                                     build/PRESET/whole/ (scripts/run-whole.sh).
# A ctest run of every test also fails when a test program's cases cannot be listed or when
# fewer tests ran than the programs list (scripts/check-test-counts.sh); with ARGS that choose
# tests, only the listing is checked. ctest runs as many tests at once as there are cores
# (TEST_JOBS=N, or -j N among ARGS, for another count).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QT_QPA_PLATFORM=offscreen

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
  "$root/scripts/run-whole.sh" "$root/build/$preset" "$@"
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
