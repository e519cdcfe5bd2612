#!/usr/bin/env bash
# Sets up, builds what the program needs (not the tests or benchmarks) and starts the game in a
# window. Extra arguments go to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PG_BUILD_DIR:-$here/build}"
PG_BUILD_TARGET=program "$here/scripts/setup.sh" "$build"
exec "$build/app/petalgrove" "$@"
