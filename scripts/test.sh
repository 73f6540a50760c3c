#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh                   the default build, then the sanitize build (AddressSanitizer
#                                     + UndefinedBehaviorSanitizer), every test in each; fails
#                                     when either fails. This is what CI runs (.ci/run).
#   scripts/test.sh PRESET [ARGS...]  one build only (default, sanitize or tsan); ARGS go to
#                                     ctest (scripts/test.sh default -L unit).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
if [ $# -gt 0 ]; then
  preset=$1
  shift
  "$root/scripts/build.sh" "$preset"
  cd "$root"
  exec ctest --preset "$preset" "$@"
fi

presets=(default sanitize)
"$root/scripts/build.sh" "${presets[@]}"
cd "$root"
failed=()
for preset in "${presets[@]}"; do
  echo "== every test of the $preset build"
  ctest --preset "$preset" || failed+=("$preset")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== tests failed in: ${failed[*]}"
  exit 1
fi
echo "== every test passed in: ${presets[*]}"
