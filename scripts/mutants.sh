#!/usr/bin/env bash
# Plants each realistic fault of tests/mutants/*.patch in turn (a line or two of the program or the
# layer), rebuilds the default build incrementally, runs the suite and takes the fault out again;
# prints which faults the suite caught and which survived. A fault that survives is a behaviour no
# test pins down: write the test. Runs by hand (a few minutes per fault), never in CI.
#   scripts/mutants.sh [NAME_PATTERN]    e.g. scripts/mutants.sh snap
# Needs a tree without uncommitted changes to tracked files. Exit status 0 only when every fault
# applied, built and was caught.
set -uo pipefail
cd "$(dirname "$0")/.."
pattern=${1:-}
jobs=${JOBS:-6}

if ! git diff --quiet || ! git diff --cached --quiet; then
  echo "mutants: commit or set aside the changes to tracked files first (the faults are applied to this tree)" >&2
  exit 2
fi
cmake --preset default >/dev/null || exit 2
cmake --build --preset default -j "$jobs" >/dev/null || { echo "mutants: the tree itself does not build" >&2; exit 2; }

applied=
# The tree is put back however the run ends.
restore() { [ -n "$applied" ] && git apply -R "$applied" && applied=; }
trap 'restore; exit 130' INT TERM
log=$(mktemp -d)
trap 'restore; rm -rf "$log"' EXIT

caught=() survived=() stale=() unbuilt=()
for patch in tests/mutants/*.patch; do
  name=$(basename "$patch" .patch)
  [[ -n "$pattern" && "$name" != *"$pattern"* ]] && continue
  if ! git apply --check "$patch" 2>/dev/null; then
    echo "STALE     $name: the patch no longer applies to this tree; refresh it"
    stale+=("$name")
    continue
  fi
  git apply "$patch" && applied=$patch
  if ! cmake --build --preset default -j "$jobs" >"$log/build" 2>&1; then
    # The build plays the game to take the help pages' pictures: a game that cannot be played fails
    # there, which is the fault found, not a patch gone stale.
    if grep -q '^FAILED: .*helpshots' "$log/build"; then
      echo "caught    $name by the build's help pictures (it plays the game)"
      caught+=("$name")
    else
      echo "UNBUILT   $name: the tree with this fault does not build; refresh it"
      unbuilt+=("$name")
    fi
  elif ctest --preset default -j "$jobs" --stop-on-failure --timeout 300 >"$log/test" 2>&1; then
    echo "SURVIVED  $name: $(head -n1 "$patch")"
    survived+=("$name")
  else
    first=$(grep -m1 -E '\*\*\*(Failed|Exception|Timeout)|Subprocess aborted' "$log/test" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/\1/')
    echo "caught    $name by ${first:-the suite}"
    caught+=("$name")
  fi
  restore
done

# The build left as the tree is.
cmake --build --preset default -j "$jobs" >/dev/null
echo
echo "${#caught[@]} caught, ${#survived[@]} survived, ${#stale[@]} stale, ${#unbuilt[@]} not building"
for name in "${survived[@]}"; do echo "  survived: $name"; done
[ ${#survived[@]} -eq 0 ] && [ ${#stale[@]} -eq 0 ] && [ ${#unbuilt[@]} -eq 0 ]
