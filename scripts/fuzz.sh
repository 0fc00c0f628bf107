#!/usr/bin/env bash
# A long fuzzing run of one target, outside the test suite:
#   scripts/fuzz.sh TARGET SECONDS [WORKERS]
# TARGET is a fuzz target without its "fuzz_" (image_loader, resource_file, wave_image, script,
# command_line, path_mapping, pattern_search, profile, records, saved_puzzle), built first in the
# optimised sanitizer configuration (preset fuzz, build/fuzz). The run works in a sandbox on a memory file system: the
# seed corpus is copied there, every input the target writes and every worker's temporary folder live
# there, and the sandbox is removed when the run ends, however it ends. Crash reproducers are copied
# to build/fuzz/fuzz-artifacts/TARGET/; new corpus inputs are not kept (the seed corpus stays small).
# The figures (executions, coverage, crashes) end the output.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [WORKERS]" >&2
  exit 2
fi
target=$1 seconds=$2 workers=${3:-1}
seeds=tests/fuzz/corpus/$target
if [ ! -d "$seeds" ]; then
  echo "$0: no fuzz target '$target'" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" -j 4 >/dev/null
binary=$PWD/build/fuzz/tests/fuzz/fuzz_$target
artifacts=$PWD/build/fuzz/fuzz-artifacts/$target
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
sandbox=$(mktemp -d "$base/velmora-fuzz.XXXXXX")
cleanup() {
  mkdir -p "$artifacts"
  find "$sandbox/work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) -exec cp {} "$artifacts/" \; 2>/dev/null || true
  rm -rf "$sandbox"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -p "$sandbox/corpus" "$sandbox/tmp" "$sandbox/work"
cp -r "$seeds/." "$sandbox/corpus/"
cd "$sandbox/work"
export TMPDIR=$sandbox/tmp ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1}
status=0
# Fork mode: the workers are child processes; a crashing input ends the run with its reproducer.
"$binary" -fork="$workers" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$sandbox/work/" "$sandbox/corpus" 2>&1 | tee "$sandbox/log" | grep -v '^#[0-9]*: cov' || status=${PIPESTATUS[0]}
echo "---- $target: $seconds s, $workers workers, exit $status"
grep -E '^#[0-9]+: cov' "$sandbox/log" | tail -1 || true
grep -E 'stat::number_of_executed_units|INFO: exiting' "$sandbox/log" | tail -2 || true
ls "$sandbox/work" | grep -E '^(crash|leak|timeout|oom)-' || echo "no crash, leak, timeout or out-of-memory input"
exit "$status"
