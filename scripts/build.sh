#!/usr/bin/env bash
# Installs what is missing (once), then configures and builds each preset named, in turn
# (default: "default"). Usage: scripts/build.sh [preset...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ $# -gt 0 ] || set -- default
"$root/scripts/install-deps.sh"
cd "$root"

# ccache's own default size (5 GB) holds about one commit's default and sanitize builds
# (about 2 and 3.5 GB compressed), so a second clone or the next commit would evict what the
# first cached. Unless the user chose a size (CCACHE_MAXSIZE, or max_size in a ccache
# config file), these builds use 20 GB; ccache's config is left as it is.
if command -v ccache >/dev/null && [ -z "${CCACHE_MAXSIZE+set}" ] &&
  ccache --show-config 2>/dev/null | grep -q '^(default) max_size '; then
  export CCACHE_MAXSIZE=${MIRVOK_CCACHE_MAXSIZE:-20G}
fi

# The C++ compiler a preset names (empty: CMake's default), and the one a build folder was
# configured with.
presetCompiler() {
  cmake --preset "$1" -N 2>/dev/null | sed -n 's/^ *CMAKE_CXX_COMPILER="\(.*\)"$/\1/p'
}
folderCompiler() {
  sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "build/$1/CMakeCache.txt"
}

for preset in "$@"; do
  if [ -f "build/$preset/build.ninja" ]; then
    # A folder configured with another compiler than its preset names now starts over.
    wanted=$(presetCompiler "$preset")
    if [ -n "$wanted" ] && [ "$(basename "$(folderCompiler "$preset")")" != "$wanted" ]; then
      echo "== build/$preset was configured with $(folderCompiler "$preset"): configuring again"
      rm -rf "build/$preset/CMakeCache.txt" "build/$preset/CMakeFiles" "build/$preset/build.ninja"
    fi
  fi
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  compiler=$(folderCompiler "$preset")
  echo "== the $preset build compiles with $compiler: $("$compiler" --version | head -n 1)"
  cmake --build --preset "$preset"
done
