#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PG_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build" "$@"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
