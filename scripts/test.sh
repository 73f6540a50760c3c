#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [preset] [ctest args...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
shift || true
"$root/scripts/build.sh" "$preset"
cd "$root"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" "$@"
