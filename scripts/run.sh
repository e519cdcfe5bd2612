#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PG_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build" >/dev/null
exec "$build/app/petalgrove" "$@"
