#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/*_fuzz.cpp) with clang and runs each for a bounded time on a
# scratch copy of its seed corpus. Any finding (crash, sanitizer report, leak, timeout, memory
# over the limit) fails the run; the input is kept under <build>/fuzz-findings/.
# Usage: scripts/fuzz.sh [name...]   (names as in tests/fuzz/<name>_fuzz.cpp; default all)
# PG_FUZZ_SECONDS: time per target (default 20). PG_FUZZ_BUILD_DIR: build dir (default build-fuzz).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${PG_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${PG_FUZZ_SECONDS:-20}"

PG_BUILD_TARGET=fuzz "$here/scripts/setup.sh" "$build" -DPG_FUZZ=ON -DPG_BUILD_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$here"/tests/fuzz/*_fuzz.cpp; do
    n="${src##*/}"
    names+=("${n%_fuzz.cpp}")
  done
fi

findings="$build/fuzz-findings"
mkdir -p "$findings"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for name in "${names[@]}"; do
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  [ -d "$here/tests/fuzz/corpus/$name" ] && cp -r "$here/tests/fuzz/corpus/$name/." "$corpus/"
  log="$scratch/$name.log"
  rc=0
  "$build/app/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" >"$log" 2>&1 || rc=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")"
  if [ "$rc" -eq 0 ]; then
    printf 'fuzz_%-12s %10s execs  %7s execs/s  peak %s MB\n' "$name" "${execs:-?}" "${rate:-?}" "${rss:-?}"
  else
    echo "fuzz_$name FAILED (exit $rc); the input is under $findings/:"
    grep -E -A40 '^==[0-9]+==|runtime error|ERROR: libFuzzer|SUMMARY' "$log" | head -80 || tail -40 "$log"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]}"
  exit 1
fi
