#!/usr/bin/env bash
# The game on the SDL backend under a private Xvfb server, in an 800 x 600 window: the X server's
# picture of the window in the middle of the intro clip shows a frame centred on black, and a typed
# character ends the clip and brings up the main screen.
#   intro_under_xvfb.sh VELMORA BMP_PROBE X_GRAB
set -uo pipefail
game=$(realpath "$1") probe=$(realpath "$2") grab=$(realpath "$3")
here=$(dirname "$0")
source "$here/checks.sh"
need Xvfb xdotool
source "$here/xvfb.sh"
xvfb_pid=
game_pid=
stop_at_exit game_pid xvfb_pid
start_private_xvfb || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
mkdir -p "$work/config" "$work/data"
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data "$game" --window 800x600 2>"$work/stderr" &
game_pid=$!
window=
until_true 20 bash -c "xdotool search --pid $game_pid --name '^velmora\$' 2>/dev/null | tail -n1 >'$work/window' && [ -s '$work/window' ]" &&
  window=$(cat "$work/window")
[ -n "$window" ] || { echo "FAIL: the game's window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }
xdotool windowmove "$window" 0 0

pixel() { "$probe" "$work/shot.bmp" "$1" "$2"; }
black() { [ "$(pixel "$1" "$2")" = 000000 ]; }
# The clip (640 x 480) lies at (80, 60): its centre shows the frame, the margins stay black.
framed() {
  "$grab" "$window" "$work/shot.bmp" 2>/dev/null && ! black 400 300 && ! black 100 80 && ! black 700 520 &&
    black 40 300 && black 760 300 && black 400 30 && black 400 570 && black 5 5 && black 795 595
}
sleep 2
check "mid-intro, a frame is shown centred on black" until_true 10 framed
cp "$work/shot.bmp" "$work/intro.bmp"
xdotool windowfocus "$window" 2>/dev/null
xdotool type --window "$window" x
# The main screen: its title strip across the top, where the intro left black.
check "a character ended the intro: the main screen is up" until_true 10 bash -c \
  "'$grab' $window '$work/shot.bmp' 2>/dev/null && [ \"\$('$probe' '$work/shot.bmp' 400 30)\" != 000000 ]"
# The desktop's close request ends the game.
closed_by_desktop "$game_pid"
game_pid=
check "the game ended on the desktop's close request (exit code $rc)" [ "$rc" -eq 0 ]
finish
