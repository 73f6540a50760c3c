#!/usr/bin/env bash
# scripts/run-whole.sh against fake builds: test_programs/ lines whose programs are small
# scripts that pass or fail, or are missing.
set -euo pipefail
run=${1:?usage: run_whole_test.sh RUN_WHOLE_SCRIPT}
source "$(dirname "${BASH_SOURCE[0]}")/fake_builds.sh"

# Each fake program checks that it got its environment and was asked to shuffle.
checks='[ "$FAKE_ENV" = 1 ] || exit 3
[ "$1" = --gtest_shuffle ] || exit 4'

program good first_test "$checks
echo ran"
program good second_test "$checks"
expect_run pass "every program passes" "every test program passed" bash "$run" "$work/good"
expect_run pass "the program's output is kept" "ran" cat "$work/good/whole/first_test.log"

program failing good_test "$checks"
program failing broken_test "$checks
echo 'a case failed'; exit 1"
expect_run fail "a program that fails" "FAILED  broken_test" bash "$run" "$work/failing"

program missing good_test "$checks"
program missing gone_test "$checks"
rm "$work/missing/bin/gone_test"
expect_run fail "a program that was not built" "FAILED  gone_test (not built" \
  bash "$run" "$work/missing"

mkdir -p "$work/empty/test_programs"
expect_run fail "a build without programs" "no test programs listed" bash "$run" "$work/empty"

finish
