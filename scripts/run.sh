#!/usr/bin/env bash
# Builds the client and runs it on a fresh data directory. Extra arguments go to the client.
# Without a display it runs headless.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
data_dir=$(mktemp -d "${TMPDIR:-/tmp}/mirvok-data.XXXXXX")
echo "data directory: $data_dir"
exec "$root/build/default/bin/client" --dataDir="$data_dir" "$@"
