#!/usr/bin/env bash
# The game on SDL's Wayland driver: weston on its X11 backend (which gives it a seat, which SDL's
# Wayland driver needs) inside a private Xvfb server, the game started with WAYLAND_DISPLAY and no
# DISPLAY. Weston's own X window shows the intro, then, after a typed character, the main screen
# full screen; the desktop's close request ends the game with 0. At weston's output scale 2 the game
# shows the same screen in 2 x 2 blocks.
#   wayland_under_weston.sh VELMORA BMP_PROBE X_GRAB
set -uo pipefail
game=$(realpath "$1") probe=$(realpath "$2") grab=$(realpath "$3")
here=$(dirname "$0")
source "$here/checks.sh"
need Xvfb xdotool weston python3
source "$here/xvfb.sh"
xvfb_pid=
weston_pid=
game_pid=
stop_at_exit game_pid weston_pid xvfb_pid
start_private_xvfb 1600x1200 || exit 1

# session NAME SCALE: weston with that output scale (an 800 x 600 desktop, SCALE times the pixels),
# the game on it through the intro to the main screen (left in NAME-main.bmp), then closed.
session() {
  local name=$1 s=$2
  # Weston's socket lives in a runtime folder of this run, so no other compositor is reached.
  export XDG_RUNTIME_DIR=$work/$name/runtime
  mkdir -p "$work/$name/config" "$work/$name/data"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --socket=wayland-velmora --width=800 --height=600 --scale="$s" --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  output=
  until_true 20 bash -c "[ -S '$XDG_RUNTIME_DIR/wayland-velmora' ] &&
    xdotool search --classname '^weston-1\$' 2>/dev/null | head -n1 >'$work/output' && [ -s '$work/output' ]" &&
    output=$(cat "$work/output")
  [ -n "$output" ] || { echo "FAIL: weston did not start" >&2; cat "$work/weston.log" >&2; exit 1; }

  (
    unset DISPLAY
    export WAYLAND_DISPLAY=wayland-velmora SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
    # Under the sanitizers: the OpenGL driver SDL's Wayland path loads keeps a few blocks to the end,
    # and it is unloaded before the leak report, whose frames then name no module a suppression could
    # match. The game's own leaks are checked on every other run of it.
    [ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
    export XDG_CONFIG_HOME=$work/$name/config XDG_DATA_HOME=$work/$name/data
    exec "$game" 2>"$work/stderr"
  ) &
  game_pid=$!

  shot() { "$grab" "$output" "$work/shot.bmp" 2>/dev/null; }
  black() { [ "$("$probe" "$work/shot.bmp" $(($1 * s)) $(($2 * s)))" = 000000 ]; }
  local get="$(declare -f shot black); grab='$grab' probe='$probe' output='$output' work='$work' s=$s"
  # The clip (640 x 480) in the middle of the 800 x 600 output, black around it.
  check "$name: the intro shows on weston's output" until_true 20 bash -c \
    "$get; shot && ! black 400 300 && black 40 300 && black 400 30"
  # Weston passes the X server's keys to the surface it has focused: the game's.
  xdotool mousemove --window "$output" $((700 * s)) $((500 * s)) key --window "$output" x
  check "$name: a character ended the intro: the main screen is up" until_true 20 bash -c "$get; shot && ! black 400 30"
  sleep 0.5
  shot && cp "$work/shot.bmp" "$work/$name-main.bmp"
  check "$name: the game runs on Wayland, not on the X server" bash -c \
    "! xdotool search --pid $game_pid >/dev/null 2>&1 && tr '\\0' '\\n' </proc/$game_pid/environ | grep -qx 'WAYLAND_DISPLAY=wayland-velmora'"
  closed_by_desktop "$game_pid"
  game_pid=
  check "$name: the game ended on the desktop's close request (exit code $rc)" [ "$rc" -eq 0 ]
  stop weston_pid
}

session one 1
session two 2
# The compositor's scale is the game's: the same 800 x 600 screen, each pixel a 2 x 2 block, but for
# weston's own pointer, which it draws into its output (two of its 64 x 64 images at most).
check "at weston's scale 2 the main screen is the scale-1 one in 2 x 2 blocks" \
  python3 "$here/compare_scaled.py" "$work/one-main.bmp" "$work/two-main.bmp" 2 8192
finish
