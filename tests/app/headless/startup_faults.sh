#!/usr/bin/env bash
# Start-up faults of the real game: a missing, damaged or empty archive and a picture folder
# without any picture the game can open each show one sentence in the interface language, in the
# start-up dialog and on stderr, and end the run with exit code 1; with no display at all the game
# says so and ends with 1 instead of running unseen.
#   startup_faults.sh VELMORA STRINGS_TSV
set -uo pipefail
game=$(realpath "$1") strings=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=run_folder.sh
. "$here/run_folder.sh"
# The sentence of string ID in language LANGUAGE (0 Spanish, 1 English, ...), without its line feeds.
sentence() {
  python3 - "$strings" "$1" "$2" <<'PY'
import sys
for line in open(sys.argv[1], encoding="utf-8"):
    cells = line.rstrip("\n").split("\t")
    if cells[0] == sys.argv[2]:
        print(cells[1 + int(sys.argv[3])].replace("\\n", "\n").strip("\n"))
PY
}
# check CASE ID LANGUAGE LOCALE: runs the prepared folder; expects the dialog, the sentence, exit 1.
check() {
  local name=$1 id=$2 language=$3 locale=$4 rc expected
  cat >"$work/$name.script" <<SCRIPT
dump $work/$name.json
SCRIPT
  (cd "$work" && LC_ALL=$locale XDG_CONFIG_HOME="$work/config-$name" XDG_DATA_HOME="$work/data-$name" \
    timeout 60 "$work/run/velmora" --headless --screen 800x600 --script "$work/$name.script" 2>"$work/$name.err")
  rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit code $rc, not 1"
  expected=$(sentence "$id" "$language")
  [ -n "$expected" ] || fail "$name: no string $id"
  grep -qxF "$expected" "$work/$name.err" || fail "$name: stderr does not say '$expected': $(cat "$work/$name.err")"
  python3 "$here/check_dump.py" "$work/$name.json" 'windows##32770.text="Velmora Puzzle"' '!windows#CWNDBACK' ||
    fail "$name: not the error dialog alone"
}

make_run_folder "$game" "$work/run"
rf=$work/run/Velmora.rf
rm "$rf"
check archive_missing 7300 1 C
head -c 3000 /dev/urandom >"$rf"
check archive_garbage 7300 1 C
printf '\0\0\0\0' >"$rf"
check archive_without_pictures 7300 1 C
rm "$rf" && mkfifo "$rf"
check archive_fifo 7300 1 C
rm "$rf"
check archive_missing_spanish 7300 0 es_ES.UTF-8
check archive_missing_german 7300 5 de_DE.UTF-8
ln -s "$(dirname "$game")/Velmora.rf" "$rf"

mv "$work/run/Image" "$work/pictures"
check no_picture_folder 7310 1 C
mkdir "$work/run/Image"
python3 "$here/damaged_pictures.py" "$work/damaged" | while read -r name expected; do
  [ "$expected" = refused ] && mv "$work/damaged/$name.bmp" "$work/run/Image/$name.bmp"
done
check only_damaged_pictures 7310 1 C
check only_damaged_pictures_french 7310 4 fr_FR.UTF-8

# No display: neither X nor Wayland.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" 2>"$work/display.err")
rc=$?
[ "$rc" -eq 1 ] || fail "no display: exit code $rc, not 1"
grep -q "there is no display to show the game on" "$work/display.err" || fail "no display: $(cat "$work/display.err")"

exit $((failures > 0))
