#!/usr/bin/env bash
# The layer demo on the SDL backend under a private Xvfb server: xdotool moves, clicks and types
# into a window showing the screen at scale 2 (--scale), the program logs what it got,
# and the X server's picture of the window shows what it drew, with the program's colour cursor over
# it; the window is minimised and restored
# from outside, and Escape ends the program through its own WM_DESTROY. A second run, on a 16-bit
# screen and without sound, is ended by SIGTERM, which reaches the program as the desktop's close
# request; a third, full screen, by Alt+F4.
set -uo pipefail
demo=$(realpath "$1") probe=$(realpath "$2") grab=$(realpath "$3") cursor=$(realpath "$4")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
source "$(dirname "$0")/checks.sh"
xvfb_pid=
demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  # Waiting for the server frees its display number before the next test may want it.
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exited_with() {  # exited_with PID CODE: waits for the program's end (killed after 20 s)
  local rc watchdog
  (sleep 20 && kill -KILL "$1") >/dev/null 2>&1 &
  watchdog=$!
  wait "$1"
  rc=$?
  kill "$watchdog" 2>/dev/null
  demo_pid=
  [ "$rc" -eq "$2" ] || { echo "exit code $rc, expected $2" >&2; return 1; }
}

source "$(dirname "$0")/xvfb.sh"
start_private_xvfb || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

launch() {  # launch [OPTION...]: starts the demo and waits for its first picture
  LAYER_DEMO_LOG="$work/log" "$demo" "$@" 2>"$work/stderr" &
  demo_pid=$!
  window=
  # SDL may replace its first X window when the renderer starts, and a window of a run that just
  # ended may linger for a moment: the window is the demo's newest, once the red rectangle is on it.
  until_true 20 bash -c "xdotool search --pid $demo_pid --name '^layer_demo\$' 2>/dev/null | tail -n1 >'$work/window' &&
    '$grab' \$(cat '$work/window') '$work/shot.bmp' 2>/dev/null && [ \"\$('$probe' '$work/shot.bmp' 60 60)\" = ff0000 ]" &&
    window=$(cat "$work/window")
  [ -n "$window" ] || {
    echo "FAIL: the demo's window did not appear on $DISPLAY" >&2
    kill -0 "$xvfb_pid" 2>/dev/null && echo "(the server is running; screen $(xdotool getdisplaygeometry 2>&1))" >&2
    cat "$work/stderr" "$work/xvfb.log" >&2
    exit 1
  }
}

# shown COLOUR X Y: waits until the X server shows that colour at that window pixel.
shown() {
  until_true 20 bash -c "'$grab' $window '$work/shot.bmp' 2>/dev/null && [ \"\$('$probe' '$work/shot.bmp' $2 $3)\" = $1 ]"
}

start_demo() {  # start_demo [OPTION...]: a 640x480 window at scale 2, a 320x240 screen
  launch --window 640x480 --scale 2 "$@"
  # Moved so that all of it is on the X screen, which reading it back needs; the blue rectangle
  # (140..200, 20..80 on the screen) covers window pixel (300, 60) only at scale 2.
  xdotool windowmove "$window" 0 0
  shown 0000ff 300 60 || { echo "FAIL: the screen was not shown at scale 2" >&2; exit 1; }
}

start_demo
# Window pixels are twice the screen's: (120, 100) in the window is (60, 50) on the screen.
xdotool mousemove --window "$window" 20 20
xdotool mousemove --window "$window" 120 100 click 1
check "starting was no minimise" bash -c "! grep -qx 'WM_SIZE 1' '$work/log'"
check "the click arrived at screen coordinates" until_true 10 logged "WM_LBUTTONDOWN 60 50"
check "the release arrived" until_true 10 logged "WM_LBUTTONUP 60 50"
xdotool type --delay 50 "Hi"
check "H was typed" until_true 10 logged "WM_CHAR 72"
check "i was typed" until_true 10 logged "WM_CHAR 105"
check "H was pressed as a key" logged "WM_KEYDOWN 72"
xdotool key Left
check "Left was pressed" until_true 10 logged "WM_KEYUP 37"
check "Left made no character" no_char_while_left_is_down
# SetCursorPos(10, 10) moves the X pointer to the window's (20, 20)..(21, 21), the scaled pixel.
xdotool mousemove --window "$window" 200 200 click 3
check "the right click arrived" until_true 10 logged "WM_RBUTTONDOWN 100 100"
check "the program's pointer move reached the X pointer" until_true 10 bash -c \
  "xdotool getmouselocation --shell | grep -qxE 'X=2[01]' && xdotool getmouselocation --shell | grep -qxE 'Y=2[01]'"
check "the warp came back as a move to the same screen pixel" until_true 10 logged "WM_MOUSEMOVE 10 10"
check "the timer ticks in real time" until_true 10 logged "WM_TIMER 1"
check "the click marker is on the X screen" shown ffff00 120 100
check "the window is scaled to 640x480" bash -c "[ \"\$(xdotool getwindowgeometry '$window' | grep Geometry)\" = '  Geometry: 640x480' ]"
check "red rectangle, scaled" pixel 60 60 ff0000
check "blue rectangle, scaled" pixel 300 60 0000ff
check "black background" pixel 10 10 000000
check "nothing outside the shapes" pixel 600 400 000000
# The program's colour cursor (red left half, transparent right half, hot spot (3, 5)) is the one
# the X server shows over the window, enlarged as the screen is (the hot spot amid its block).
xdotool mousemove --window "$window" 300 300 type c
check "the program took its cursor" until_true 10 logged "CURSOR 240"
check "the X server shows it at scale 2, colours and hot spot intact" until_true 10 bash -c "[ \"\$('$cursor' 1 1)\" = '32x32 7,11 ffff0000' ]"
check "its transparent half is transparent" bash -c "[ \"\$('$cursor' 24 1)\" = '32x32 7,11 00000000' ]"
xdotool mousemove --window "$window" 310 310
check "the move arrived" until_true 10 logged "WM_MOUSEMOVE 155 155"
check "a move keeps it (it is the class cursor now)" bash -c "[ \"\$('$cursor' 1 1)\" = '32x32 7,11 ffff0000' ]"

# Taken off the X screen and put back (what a desktop's minimise and restore come to without a
# window manager): the program's main window is minimised, then restored to its maximised state.
xdotool windowunmap "$window"
check "the desktop's minimise minimised the main window" until_true 10 logged "WM_SIZE 1"
# The window manager would give the restored window the keyboard again.
xdotool windowmap "$window" windowfocus "$window"
check "the restore came back maximised" until_true 10 bash -c "sed -n '/^WM_SIZE 1\$/,\$p' '$work/log' | grep -qx 'WM_SIZE 2'"
check "the restored window was painted again" shown ff0000 60 60
xdotool key Escape
check "Escape typed its character" until_true 10 logged "WM_CHAR 27"
check "Escape ended the program through WM_DESTROY" exited_with "$demo_pid" 3
check "nothing went wrong on the way" bash -c "! grep -qi 'sanitizer\\|abort' '$work/stderr'"

# A 5-6-5 screen, and no usable sound device: the program runs on, silent, and looks the same
# (pure red, blue and black survive 16 bits exactly).
mv "$work/log" "$work/first.log"
export SDL_AUDIODRIVER=no-such-driver
start_demo --depth 16
xdotool mousemove --window "$window" 120 100 click 1
check "the click arrived with sound off" until_true 10 logged "WM_LBUTTONDOWN 60 50"
check "the missing device was reported" until_true 10 grep -q "sound is off" "$work/stderr"
kill -TERM "$demo_pid"
check "SIGTERM ended the program as a close request" exited_with "$demo_pid" 3
check "the close request reached the window" logged "WM_CLOSE 0"

# The default: the whole X screen, one screen pixel to one display pixel; Alt+F4 ends it.
mv "$work/log" "$work/second.log"
export SDL_AUDIODRIVER=dummy
launch
check "full screen by default" until_true 10 bash -c "xdotool getwindowgeometry '$window' | grep -qx '  Geometry: 800x600'"
check "drawn unscaled" shown 0000ff 150 30
xdotool mousemove 400 300 key alt+F4
check "Alt+F4 closed the window" until_true 10 logged "WM_CLOSE 0"
check "and so ended the program" exited_with "$demo_pid" 3

report
