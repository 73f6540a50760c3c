#!/usr/bin/env bash
# Installs what is missing (once), then configures and builds each preset named, in turn
# (default: "default"). Usage: scripts/build.sh [preset...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -gt 0 ] || set -- default
"$root/scripts/install-deps.sh"
cd "$root"
for preset in "$@"; do
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset"
done
