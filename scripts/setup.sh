#!/usr/bin/env bash
# Installs what the build needs on Debian (when missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake args...]
# PG_BUILD_TARGET names one target to build instead of everything (run.sh: "program").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
shift || true

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev zlib1g-dev libgif-dev libjpeg-dev
          libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core clang libclang-rt-dev
          libcairo2-dev)   # cairo: only the peer-scene benchmark uses it
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${PG_BUILD_TYPE:-RelWithDebInfo}" "$@"
# PG_BUILD_TARGET builds one target instead of all.
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${PG_BUILD_TARGET:+--target "$PG_BUILD_TARGET"}
