#!/usr/bin/env bash
# Sets everything up, builds the normal and the sanitizer configuration and runs the whole test
# suite in both. Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
status=0
for preset in default asan; do
  echo "==== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "==== $preset: tests"
  ctest --preset "$preset" -j "$jobs" || status=1
done
exit $status
