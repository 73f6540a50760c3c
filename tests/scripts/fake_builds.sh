# What the test command's script tests share (sourced): a scratch folder removed at the end,
# fake builds whose test programs are small scripts, and the check of one run's outcome.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# program BUILD NAME BODY: a fake test program of the build BUILD (a folder of $work) with its
# test_programs/ line, run in the build's folder with FAKE_ENV=1.
program() {
  local build=$work/$1
  mkdir -p "$build/test_programs" "$build/bin"
  printf '#!/bin/sh\n%s\n' "$3" >"$build/bin/$2"
  chmod +x "$build/bin/$2"
  printf '%s\t%s\tFAKE_ENV=1\n' "$build/bin/$2" "$build" >"$build/test_programs/$2.txt"
}

# expect_run pass|fail NAME TEXT COMMAND...: the command's outcome, and TEXT in its output.
expect_run() {
  local want=$1 name=$2 text=$3
  shift 3
  local got=pass output
  output=$("$@" 2>&1) || got=fail
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAILED $name: wanted $want${text:+ saying \"$text\"}, got $got:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "passed $name"
  fi
}

# The end of a script test: fails when a case failed.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "== every case passed"
}
