#!/usr/bin/env bash
# A long fuzzing run of one target, outside the test suite:
#   scripts/fuzz.sh TARGET SECONDS [WORKERS]
# TARGET is a fuzz target without its "fuzz_" (image_loader, resource_file, wave_image, script,
# command_line, path_mapping, pattern_search, profile, records, saved_puzzle, own_picture), built
# first in the optimised sanitizer configuration (preset fuzz, build/fuzz). The run works in a sandbox on a memory file system: the
# seed corpus is copied there, every input the target writes and every worker's temporary folder live
# there, and the sandbox is removed when the run ends, however it ends. Crash reproducers are copied
# to build/fuzz/fuzz-artifacts/TARGET/; new corpus inputs are not kept (the seed corpus stays small).
# The fuzzer and its workers run in a process group of their own, which is ended with the run: when the
# script ends (finished, interrupted, terminated, hung up or failed) and when the fuzzer's parent process
# ends, killed or not, no worker outlives it. The figures (executions, coverage, crashes) end the output.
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
fuzzer='' shower=''
# Ends the fuzzer's process group, workers included, and waits until none of it is left (killing what
# does not end within 5 s of being asked), then until the output has been written out.
stop_fuzzer() {
  if [ -n "$fuzzer" ]; then
    kill -TERM -- "-$fuzzer" 2>/dev/null || true
    wait "$fuzzer" 2>/dev/null || true
    local tenths=0
    while kill -0 -- "-$fuzzer" 2>/dev/null && [ "$tenths" -lt 100 ]; do
      if [ "$tenths" -eq 50 ]; then kill -KILL -- "-$fuzzer" 2>/dev/null || true; fi
      sleep 0.1
      tenths=$((tenths + 1))
    done
    fuzzer=
  fi
  if [ -n "$shower" ]; then
    wait "$shower" 2>/dev/null || true
    shower=
  fi
}
# The inputs the target wrote for a crash, a leak, a timeout or running out of memory, printed or given
# to the find actions passed as arguments.
reproducers() {
  find "$sandbox/work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) "$@"
}
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  trap '' INT TERM HUP
  set +e
  stop_fuzzer
  mkdir -p "$artifacts"
  reproducers -exec cp {} "$artifacts/" \; 2>/dev/null
  rm -rf "$sandbox"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$sandbox/corpus" "$sandbox/tmp" "$sandbox/work"
cp -r "$seeds/." "$sandbox/corpus/"
cd "$sandbox/work"
export TMPDIR=$sandbox/tmp ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1}
status=0
# The output goes to the log and, less the coverage lines, to the screen; a Ctrl-C leaves this to show
# the fuzzer's last lines, up to the end of its group.
exec 3> >(trap '' INT; tee "$sandbox/log" | grep -v '^#[0-9]*: cov')
shower=$!
# Fork mode: the workers are child processes; a crashing input ends the run with its reproducer. Job
# control gives the fuzzer a process group of its own, numbered by its process id. The script waits on
# the parent alone (a signal to the script ends the wait at once), then ends whatever is left of the group.
set -m
"$binary" -fork="$workers" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$sandbox/work/" "$sandbox/corpus" >&3 2>&1 3>&- &
fuzzer=$!
set +m
exec 3>&-
wait "$fuzzer" || status=$?
stop_fuzzer
echo "---- $target: $seconds s, $workers workers, exit $status"
grep -E '^#[0-9]+: cov' "$sandbox/log" | tail -1 || true
grep -E 'stat::number_of_executed_units|INFO: exiting' "$sandbox/log" | tail -2 || true
reproducers -printf '%f\n' | grep . || echo "no crash, leak, timeout or out-of-memory input"
exit "$status"
