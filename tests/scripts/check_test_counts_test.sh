#!/usr/bin/env bash
# scripts/check-test-counts.sh against fake builds: a folder with test_programs/ lines whose
# programs are small scripts that list their cases, fail, or hang, and a CTestTestfile.cmake
# with one test that is not a GoogleTest case.
set -euo pipefail
check=${1:?usage: check_test_counts_test.sh CHECK_SCRIPT}
source "$(dirname "${BASH_SOURCE[0]}")/fake_builds.sh"

# listed BUILD NAME BODY: a fake program, and the build's one test that is not a case.
listed() {
  program "$@"
  printf 'add_test(Plain.One "/bin/true")\n' >"$work/$1/CTestTestfile.cmake"
}
listing='[ "$FAKE_ENV" = 1 ] || exit 3
echo "Running main() from gtest_main.cc"
printf "Suite.\n  First\n  Second\nParams/Table.\n  Row/0  # GetParam() = 1\n"'

# expect pass|fail NAME BUILD [CTEST_SUMMARY] [TEXT]: the check's outcome, and TEXT in its output.
expect() {
  local want=$1 name=$2 build=$work/$3 summary=${4:-} text=${5:-}
  local args=("$build")
  if [ -n "$summary" ]; then
    printf 'Test #1: Suite.First ... Passed\n\n%s\n' "$summary" >"$build/ctest.out"
    args+=("$build/ctest.out")
  fi
  expect_run "$want" "$name" "$text" env LIST_TIMEOUT=2 bash "$check" "${args[@]}"
}

listed whole good_test "$listing"
listed whole other_test "$listing"
expect pass "every case listed" whole "" "6 in all"
expect pass "as many tests ran as listed" whole \
  "100% tests passed, 0 tests failed out of 7" "ctest ran all 7 tests"
expect pass "failed tests still count as run" whole \
  "86% tests passed, 1 tests failed out of 7"
expect fail "fewer tests ran than listed" whole \
  "100% tests passed, 0 tests failed out of 4" "ctest ran 4 tests"
expect fail "no test ran" whole "No tests were found!!!" "ctest ran 0 tests"

listed broken good_test "$listing"
listed broken planted_test 'echo "cannot start" >&2; exit 1'
expect fail "a listing that fails" broken "" "planted_test (listing failed"
expect fail "a listing that fails, all others run" broken \
  "100% tests passed, 0 tests failed out of 4" "planted_test"

listed slow good_test "$listing"
listed slow hanging_test 'sleep 30'
expect fail "a listing past the time limit" slow "" "hanging_test (listing failed"

listed missing good_test "$listing"
rm "$work/missing/bin/good_test"
expect fail "a program that was not built" missing "" "good_test (not built)"

finish
