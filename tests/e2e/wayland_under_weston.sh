#!/usr/bin/env bash
# The game on SDL's Wayland driver: weston on its X11 backend (which gives it a seat, which SDL's
# Wayland driver needs) inside a private Xvfb server, the game started with WAYLAND_DISPLAY and no
# DISPLAY. Weston's own X window shows the intro, then, after a typed character, the main screen
# full screen; the desktop's close request ends the game with 0.
#   wayland_under_weston.sh VELMORA BMP_PROBE X_GRAB
set -uo pipefail
game=$(realpath "$1") probe=$(realpath "$2") grab=$(realpath "$3")
here=$(dirname "$0")
source "$here/checks.sh"
need Xvfb xdotool weston
source "$here/xvfb.sh"
xvfb_pid=
weston_pid=
game_pid=
stop_at_exit game_pid weston_pid xvfb_pid
start_private_xvfb || exit 1

# Weston's socket lives in a runtime folder of this run, so no other compositor is reached.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=wayland-velmora --width=800 --height=600 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
output=
until_true 20 bash -c "[ -S '$XDG_RUNTIME_DIR/wayland-velmora' ] &&
  xdotool search --classname '^weston-1\$' 2>/dev/null | head -n1 >'$work/output' && [ -s '$work/output' ]" &&
  output=$(cat "$work/output")
[ -n "$output" ] || { echo "FAIL: weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }

mkdir -p "$work/config" "$work/data"
(
  unset DISPLAY
  export WAYLAND_DISPLAY=wayland-velmora SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  exec "$game" 2>"$work/stderr"
) &
game_pid=$!

shot() { "$grab" "$output" "$work/shot.bmp" 2>/dev/null; }
black() { [ "$("$probe" "$work/shot.bmp" "$1" "$2")" = 000000 ]; }
# The clip (640 x 480) in the middle of the 800 x 600 output, black around it.
check "the intro shows on weston's output" until_true 20 bash -c \
  "$(declare -f shot black); grab='$grab' probe='$probe' output='$output' work='$work';
   shot && ! black 400 300 && black 40 300 && black 400 30"
# Weston passes the X server's keys to the surface it has focused: the game's.
xdotool mousemove --window "$output" 400 300 key --window "$output" x
check "a character ended the intro: the main screen is up" until_true 20 bash -c \
  "$(declare -f shot black); grab='$grab' probe='$probe' output='$output' work='$work'; shot && ! black 400 30"
cp "$work/shot.bmp" "$work/main.bmp"
check "the game runs on Wayland, not on the X server" bash -c \
  "! xdotool search --pid $game_pid >/dev/null 2>&1 && tr '\\0' '\\n' </proc/$game_pid/environ | grep -qx 'WAYLAND_DISPLAY=wayland-velmora'"

closed_by_desktop "$game_pid"
game_pid=
check "the game ended on the desktop's close request (exit code $rc)" [ "$rc" -eq 0 ]
finish
