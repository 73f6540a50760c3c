#!/usr/bin/env bash
# The fuzz targets as libFuzzer programs (clang, AddressSanitizer + UndefinedBehaviorSanitizer).
#   scripts/fuzz.sh                      builds every target: build/fuzz/bin/NAME_fuzz
#   scripts/fuzz.sh list                 the targets and their checked-in corpus folders
#   scripts/fuzz.sh run NAME [SECONDS] [OPTIONS...]
#                                        a campaign of one target (default 60 seconds);
#                                        OPTIONS go to libFuzzer
#   scripts/fuzz.sh all [SECONDS]        a campaign of each target (each SECONDS long), FUZZ_JOBS
#                                        of them at a time (default: half the cores, at most one
#                                        per 2 GB of free memory); one line per target as it
#                                        ends; fails when any campaign found a fault
# A campaign starts from the checked-in corpus (left untouched) and keeps what it finds in
# build/fuzz/corpus/NAME; a crashing input lands in build/fuzz/findings/NAME. Once the fault is
# fixed, that input joins the target's corpus, so that every test run replays it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz

"$root/scripts/build.sh" fuzz
cd "$root"

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

corpusOf() {
  awk -v name="$1" '$1 == name { print $2 }' "$build/fuzz_targets.txt"
}

# One campaign; prints "NAME: N executions in S s, ..." as its last line.
campaign() {
  local name=$1 seconds=$2
  shift 2
  local corpus
  corpus=$(corpusOf "$name")
  if [ -z "$corpus" ]; then
    echo "no fuzz target $name (scripts/fuzz.sh list)" >&2
    return 2
  fi
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  local log=$build/findings/$name/last-run.log
  local status=0
  "$build/bin/${name}_fuzz" "$build/corpus/$name" "$corpus" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$@" >"$log" 2>&1 || status=$?
  local runs
  runs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$log")
  if [ $status -eq 0 ]; then
    echo "$name: ${runs:-?} executions in $seconds s, nothing found"
  else
    echo "$name: FOUND a fault after ${runs:-?} executions; see $log and $build/findings/$name/"
  fi
  return $status
}

# Campaigns at once for "all": each is one process on one core that may grow to the 2 GB
# -rss_limit_mb allows; half the cores leaves the rest of the machine usable.
defaultJobs() {
  local cores memory
  cores=$(nproc)
  memory=$(awk '/^MemAvailable:/ { print int($2 / 2097152) }' /proc/meminfo)
  local jobs=$((cores / 2))
  [ "$memory" -lt "$jobs" ] && jobs=$memory
  [ "$jobs" -lt 1 ] && jobs=1
  echo "$jobs"
}

case ${1:-build} in
  build)
    echo "fuzz targets: $(awk '{ print $1 }' "$build/fuzz_targets.txt" | tr '\n' ' ')"
    ;;
  list)
    cat "$build/fuzz_targets.txt"
    ;;
  run)
    [ $# -ge 2 ] || { echo "usage: scripts/fuzz.sh run NAME [SECONDS] [OPTIONS...]" >&2; exit 2; }
    name=$2
    seconds=${3:-60}
    shift $(($# < 3 ? $# : 3))
    campaign "$name" "$seconds" "$@"
    ;;
  all)
    seconds=${2:-60}
    jobs=${FUZZ_JOBS:-$(defaultJobs)}
    [[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_JOBS must be a count, not \"$jobs\"" >&2; exit 2; }
    echo "== a campaign of $seconds s for each target, $jobs at a time"
    status=0
    running=0
    for name in $(awk '{ print $1 }' "$build/fuzz_targets.txt"); do
      if [ $running -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
      fi
      campaign "$name" "$seconds" &
      running=$((running + 1))
    done
    while [ $running -gt 0 ]; do
      wait -n || status=1
      running=$((running - 1))
    done
    exit $status
    ;;
  *)
    sed -n '2,15p' "$0" >&2
    exit 2
    ;;
esac
