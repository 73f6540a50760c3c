#!/usr/bin/env bash
# scripts/run-whole.sh against fake builds: test_programs/ lines whose programs are small
# scripts that pass, fail, or are missing.
set -euo pipefail
run=${1:?usage: run_whole_test.sh RUN_WHOLE_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# program BUILD NAME BODY: a fake test program of the build; it checks its environment and
# that it was asked to shuffle.
program() {
  local build=$work/$1
  mkdir -p "$build/test_programs" "$build/bin"
  printf '#!/bin/sh\n[ "$FAKE_ENV" = 1 ] || exit 3\n[ "$1" = --gtest_shuffle ] || exit 4\n%s\n' \
    "$3" >"$build/bin/$2"
  chmod +x "$build/bin/$2"
  printf '%s\t%s\tFAKE_ENV=1\n' "$build/bin/$2" "$build" >"$build/test_programs/$2.txt"
}

# expect pass|fail NAME BUILD TEXT: the run's outcome, and TEXT in its output.
expect() {
  local want=$1 name=$2 build=$work/$3 text=$4
  local got=pass output
  output=$(bash "$run" "$build" 2>&1) || got=fail
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAILED $name: wanted $want saying \"$text\", got $got:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "passed $name"
  fi
}

program good first_test 'echo ran'
program good second_test 'echo ran'
expect pass "every program passes" good "every test program passed"
grep -qx ran "$work/good/whole/first_test.log" || {
  echo "FAILED the program's output is kept"
  failures=$((failures + 1))
}

program failing good_test 'echo ran'
program failing broken_test 'echo "a case failed"; exit 1'
expect fail "a program that fails" failing "FAILED  broken_test"

program missing good_test 'echo ran'
program missing gone_test 'echo ran'
rm "$work/missing/bin/gone_test"
expect fail "a program that was not built" missing "FAILED  gone_test (not built"

mkdir -p "$work/empty/test_programs"
expect fail "a build without programs" empty "no test programs listed"

[ "$failures" -eq 0 ] || exit 1
echo "== every case of the run passed"
