#!/usr/bin/env bash
# One fuzz target's run inside the test suite: a fixed seed and a fixed count of runs, so that every
# run of the suite fuzzes exactly the same inputs. The seed corpus is only read; inputs the run finds
# go to a scratch folder, which is removed with everything the target wrote, even after a crash.
# Crash reproducers are kept in the artifact folder.
#   bounded_run.sh TARGET SEED_CORPUS RUNS ARTIFACT_FOLDER
set -euo pipefail
target=$1 seeds=$2 runs=$3 artifacts=$4
# Memory-backed when the machine has it: every input is written to a file.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d "$base/velmora-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/found" "$scratch/tmp" "$artifacts"
cd "$scratch"
TMPDIR="$scratch/tmp" "$target" -seed=1 -runs="$runs" -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$scratch/found" "$seeds"
