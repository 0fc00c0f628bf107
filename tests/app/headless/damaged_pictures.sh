#!/usr/bin/env bash
# Damaged and unusual pictures through a new game of the real program: each picture of the table
# (damaged_pictures.py) is put first in the picture folder and the new-game window's OK is pressed.
# A picture the game can read is cut and played; any other is refused (no puzzle); the program never
# crashes, hangs or stops with an error.
#   damaged_pictures.sh VELMORA SKIP_INTRO
set -uo pipefail
game=$(realpath "$1")
intro=$(cat "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=run_folder.sh
. "$here/run_folder.sh"

make_run_folder "$game" "$work/run"
# "0.bmp" comes first in the folder's natural order: the new-game window selects it.
cat >"$work/new_game.script" <<SCRIPT
$intro
wait 100
click 150 40
wait 500
click 265 422
wait 500
dump $work/cut.json
SCRIPT
python3 "$here/damaged_pictures.py" "$work/pictures" >"$work/table"
while read -r name expected; do
  rm -f "$work/run/Image/0.bmp" "$work/cut.json"
  mv "$work/pictures/$name.bmp" "$work/run/Image/0.bmp"
  (cd "$work" && LC_ALL=C XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data-$name" \
    timeout 60 "$work/run/velmora" --headless --screen 800x600 --script "$work/new_game.script" 2>"$work/err")
  rc=$?
  [ "$rc" -eq 0 ] || { fail "$name: exit code $rc: $(head -c 2000 "$work/err")"; continue; }
  if [ "$expected" = plays ]; then
    python3 "$here/check_dump.py" "$work/cut.json" puzzle.exists=true 'puzzle.picture="C:\\VELMORA\\Image\\0.bmp"' ||
      fail "$name: not played"
  else
    python3 "$here/check_dump.py" "$work/cut.json" puzzle.exists=false || fail "$name: not refused"
  fi
done <"$work/table"
exit $((failures > 0))
