#!/usr/bin/env bash
# The game run headless through automation scripts: the start-up checks, the main screen's dump keys,
# the quit buttons; the screenshots of the main screen are left in OUT (as BMP, and PNG when
# ImageMagick is there) for people to look at. Every run of the game that gets past the display
# checks starts with the fragment in SKIP_INTRO, which passes the start-up clip.
#   main_screen.sh VELMORA ABOUT OUT SKIP_INTRO
set -uo pipefail
game=$(realpath "$1") about=$(realpath "$2") out=$(realpath -m "$3")
intro=$(cat "$4")
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The player's folders are the test's own, and the desktop speaks English: start-up takes its
# language from the settings file there, else from the desktop.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LC_ALL=C
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dump() { python3 "$here/check_dump.py" "$@" || failures=$((failures + 1)); }
# run NAME ARGS...: the script comes on stdin; the exit code is checked by the caller.
run() {
  local name=$1
  shift
  cat >"$work/$name.script"
  # The player's folders are the run's own: a game left unfinished is kept there for the next start,
  # and no run may find one left by another.
  (cd "$work" && rm -rf "$work/data" &&
    XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
      "${program:-$game}" --headless "$@" --script "$name.script" 2>"$work/$name.err")
}

# The main screen at 800 x 600: a box, the tools panel, the options panel; the options panel's quit
# button ends the game.
run main --screen 800x600 <<SCRIPT
$intro
wait 200
dump start.json
screenshot $out/main_800x600.bmp
click 787 211
wait 200
dump box.json
screenshot $out/main_box_open.bmp
click 787 211
move 10 300
wait 300
dump tools.json
screenshot $out/main_tools_panel.bmp
move 300 300
wait 200
move 400 590
wait 300
dump options.json
screenshot $out/main_options_panel.bmp
move 400 300
wait 200
dump closed.json
move 400 590
wait 100
click 600 559
wait 100
dump after_quit.json
SCRIPT
rc=$?
[ "$rc" -eq 0 ] || fail "the 800 x 600 run ended with $rc: $(cat "$work/main.err")"
dump "$work/start.json" language=1 clock='"00:00:00"' hint_enabled=true panels.tools=false panels.options=false \
  windows#CWNDBACK.text='"Velmora"' windows#CWNDBACK.visible=true '!windows##32770' \
  boxes.0.title='"Box1 "' boxes.0.x=60 boxes.0.y=78 boxes.0.w=300 boxes.0.h=300 boxes.0.visible=false \
  boxes.5.title='"Box6 "' boxes.5.x=110 boxes.5.y=128 boxes.0.count=0 \
  windows#CWNDPREVLUPA.text='"Preview"' windows#CWNDPREVLUPA.x=200 windows#CWNDPREVLUPA.y=300 \
  windows#CWNDPREVLUPA.visible=false
dump "$work/box.json" boxes.0.visible=true boxes.1.visible=false
dump "$work/tools.json" panels.tools=true panels.options=false boxes.0.visible=false
dump "$work/options.json" panels.tools=false panels.options=true
dump "$work/closed.json" panels.options=false
[ ! -e "$work/after_quit.json" ] || fail "the game still ran after its quit button"

# 1024 x 768: the same screen, laid out for the larger size.
run wide --screen 1024x768 <<SCRIPT
$intro
wait 200
dump wide.json
screenshot $out/main_1024x768.bmp
SCRIPT
rc=$?
[ "$rc" -eq 0 ] || fail "the 1024 x 768 run ended with $rc"
dump "$work/wide.json" windows#CWNDPREVLUPA.x=256 windows#CWNDPREVLUPA.y=384 clock='"00:00:00"'

# Displays the game refuses: only the error dialog, closed when the run ends, which ends the
# program with exit code 1: a refused start is no success.
for screen in "800x600 --depth 8" "640x480 --depth 8" "799x600" "800x599 --depth 16"; do
  # shellcheck disable=SC2086
  run refused --screen $screen <<SCRIPT
dump refused.json
SCRIPT
  rc=$?
  [ "$rc" -eq 1 ] || fail "--screen $screen ended with $rc"
  dump "$work/refused.json" 'windows##32770.text="Velmora Puzzle"' '!windows#CWNDBACK' '!boxes' clock=null
done

# A game: the new-game window's OK cuts the first picture; the topmost piece dropped on box button 1
# goes into box 1, whose button then shows the full picture.
new_game="$intro
wait 100
click 150 40
wait 500
click 265 422
wait 500"
run cut --screen 800x600 <<SCRIPT
$new_game
dump cut.json
SCRIPT
rc=$?
[ "$rc" -eq 0 ] || fail "the cut run ended with $rc"
dump "$work/cut.json" puzzle.exists=true hint_enabled=true clock='"00:00:00"' boxes.0.count=0
# The centre of the topmost piece's cell, on the screen (the table is at (49, 78)).
read -r px py < <(python3 -c "
import json, sys
p = json.load(open(sys.argv[1]))['puzzle']
top = max((q for q in p['pieces'] if q['view'] == 6), key=lambda q: q['pos'])
print(49 + top['x'] + p['tile'][0] // 2, 78 + top['y'] + p['tile'][1] // 2)" "$work/cut.json")
run play --screen 800x600 <<SCRIPT
$new_game
down $px $py
move $((px + 5)) $((py + 5))
move 600 220
move 787 211
up 787 211
wait 100
dump played.json
click 787 211
wait 200
screenshot $out/main_box_with_piece.bmp
wait 2000
dump clock.json
SCRIPT
rc=$?
[ "$rc" -eq 0 ] || fail "the game run ended with $rc"
dump "$work/played.json" boxes.0.count=1 puzzle.views.0.count=1 puzzle.clock_pending=false
dump "$work/clock.json" boxes.0.visible=true clock='"00:00:02"'

# The title strip's quit button ends the game too.
run title_quit --screen 800x600 <<SCRIPT
$intro
click 774 10
wait 100
dump after_quit.json
SCRIPT
rc=$?
[ "$rc" -eq 0 ] || fail "the title quit run ended with $rc"
[ ! -e "$work/after_quit.json" ] || fail "the game still ran after the title strip's quit button"

# about.exe: one window with the game's name, closed by a click anywhere (the box says so over the
# whole screen) or by a key.
for close in "click 400 300" "click 5 595" "rdown 790 10" "key x"; do
  program=$about run about --screen 800x600 <<SCRIPT
dump about.json
screenshot $out/about.bmp
$close
wait 100
dump about_after.json
SCRIPT
  rc=$?
  [ "$rc" -eq 0 ] || fail "about.exe ended with $rc"
  dump "$work/about.json" windows#VELMORAABOUT.text='"Velmora Puzzle"' windows#VELMORAABOUT.visible=true
  [ ! -e "$work/about_after.json" ] || fail "about.exe still ran after '$close'"
  rm -f "$work/about.json" "$work/about_after.json"
done

if command -v convert >/dev/null; then
  for bmp in "$out"/*.bmp; do convert "$bmp" "${bmp%.bmp}.png"; done
fi
[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
