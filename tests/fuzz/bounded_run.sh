#!/usr/bin/env bash
# One fuzz target's run inside the test suite: a fixed seed and a fixed count of runs, so that every
# run of the suite fuzzes exactly the same inputs. The seed corpus is only read; inputs the run finds
# go to a scratch folder, which is removed with everything the target wrote, even after a crash.
# Crash reproducers are kept in the artifact folder.
#   bounded_run.sh TARGET SEED_CORPUS RUNS ARTIFACT_FOLDER
set -euo pipefail
target=$1 seeds=$2 runs=$3 artifacts=$4
# The scratch folder's name is fixed for the build (every input is written to a file there: memory-
# backed when the machine has it), so that the target's paths are the same in every run. Two more
# things would make runs of one seed differ: -reload=0, the corpus is never read again at a moment
# the clock decides; -use_cmp=0, no mutation is taken from compared values, which include inode
# numbers and addresses.
scratch=$artifacts.scratch
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=/dev/shm/velmora-fuzz-run-$(printf '%s' "$artifacts" | md5sum | cut -c1-16)
fi
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/found" "$scratch/tmp" "$artifacts"
cd "$scratch"
TMPDIR="$scratch/tmp" VELMORA_FUZZ_PROGRAM="$scratch/program" "$target" -seed=1 -runs="$runs" -reload=0 -use_cmp=0 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch/found" "$seeds"
