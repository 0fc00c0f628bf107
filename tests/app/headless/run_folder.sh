# Sourced by the headless tests that run the game from a run folder of their own: a scratch folder
# `work` (removed at exit), `fail` counting failures, and make_run_folder GAME FOLDER, which copies
# the game there (its program folder is where the executable lies) and links the build's archive,
# help, music, clips and pictures, so that a test can take one of them away or put damaged files in
# their place.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

make_run_folder() {
  local game=$1 folder=$2 source
  source=$(dirname "$game")
  mkdir -p "$folder/Image"
  cp "$game" "$folder/velmora"
  for entry in Velmora.rf Help Music Video; do ln -s "$source/$entry" "$folder/$entry"; done
  for picture in "$source"/Image/*.bmp; do ln -s "$picture" "$folder/Image/"; done
}
