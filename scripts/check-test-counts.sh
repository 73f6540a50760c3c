#!/usr/bin/env bash
# Proves that no test program was left out unseen by a ctest run of a build.
#   scripts/check-test-counts.sh BUILD_FOLDER [CTEST_OUTPUT]
# Lists the cases of each test program of the build (build/PRESET/test_programs/) as CTest's
# discovery does, and fails when a program's cases cannot be listed. With CTEST_OUTPUT, the
# output of a ctest run of every test of the build, it also fails unless the count of tests
# that ran equals the programs' cases plus the build's tests that are not GoogleTest cases (the
# add_test lines of its CTestTestfile.cmake files): CTest finds a program's cases when it
# starts, and a program whose listing fails there is left out with no failing test to show.
set -euo pipefail
build=${1:?usage: check-test-counts.sh BUILD_FOLDER [CTEST_OUTPUT]}
ctest_output=${2:-}
# Time for one listing; a large sanitized program on a loaded machine needs more than CTest's
# default of 5 s (the same limit as DISCOVERY_TIMEOUT in cmake/MirvokTargets.cmake).
limit=${LIST_TIMEOUT:-120}

# Programs listed at once: each listing is one process, most of its time spent starting (a
# sanitized program takes about half a second even to list its cases).
jobs=${LIST_JOBS:-$(nproc)}
errors=$(mktemp -d)
trap 'rm -rf "$errors"' EXIT

# Lists one program of a test_programs/ line: "count NAME N", or "failed NAME (why)" with the
# program's stderr kept in $errors/NAME.
listOne() {
  local file=$1 fields program folder name output
  [ -e "$file" ] || return 0
  IFS=$'\t' read -r -a fields <"$file"
  program=${fields[0]} folder=${fields[1]}
  name=$(basename "$program")
  if [ ! -x "$program" ]; then
    echo "failed $name (not built)"
    return 0
  fi
  # A case is a line indented by two spaces, the suites are not (as CTest reads the listing).
  if output=$(cd "$folder" && env "${fields[@]:2}" timeout "$limit" "$program" --gtest_list_tests 2>"$errors/$name"); then
    echo "count $name $(grep -c '^  ' <<<"$output" || true)"
  else
    echo "failed $name (listing failed with status $?)"
  fi
}
export -f listOne
export limit errors

results=$(printf '%s\0' "$build"/test_programs/*.txt |
  xargs -0 -r -n 1 -P "$jobs" bash -c 'listOne "$1"' _ | sort)
listed=0
failed=()
while read -r kind name rest; do
  case $kind in
  count) listed=$((listed + rest)) ;;
  failed)
    failed+=("$name $rest")
    if [ -s "$errors/$name" ]; then
      echo "== $name --gtest_list_tests:" >&2
      tail -n 20 "$errors/$name" >&2
    fi
    ;;
  esac
done <<<"$results"
if [ ${#failed[@]} -gt 0 ]; then
  printf '== the cases of a test program could not be listed: %s\n' "${failed[@]}"
  exit 1
fi

if [ -n "$ctest_output" ]; then
  # "100% tests passed, 0 tests failed out of 2400"; none when no test ran.
  ran=$(sed -n 's/.* tests failed out of \([0-9][0-9]*\)$/\1/p' "$ctest_output" | tail -n 1)
  ran=${ran:-0}
  plain=$(find "$build" -name CTestTestfile.cmake -exec grep -h '^add_test(' {} + | wc -l)
  expected=$((listed + plain))
  if [ "$ran" -ne "$expected" ]; then
    echo "== ctest ran $ran tests, but the programs list $listed cases and the build has $plain" \
      "other tests ($expected in all)"
    exit 1
  fi
  echo "== ctest ran all $ran tests: $listed cases of the test programs, $plain other tests"
else
  echo "== every test program lists its cases: $listed in all"
fi
