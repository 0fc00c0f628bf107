#!/usr/bin/env bash
# The interface scale on the real window: the game full screen on a private 3840 x 2160 Xvfb whose
# desktop asks for 200 % (Xft.dpi 192) shows, pixel for pixel in 2 x 2 blocks, what it shows on a
# 1920 x 1080 one at scale 1: the main screen, and the new-game window that a click on the same
# control (at twice the display coordinates) opens. An explicit --scale 1 overrides the desktop. No
# OpenGL is loaded, and the idle main screen does not wake the game.
#   scale_under_xvfb.sh VELMORA BMP_PROBE X_GRAB
set -uo pipefail
game=$(realpath "$1") probe=$(realpath "$2") grab=$(realpath "$3")
here=$(dirname "$0")
source "$here/checks.sh"
need Xvfb xdotool xrdb python3
source "$here/xvfb.sh"
xvfb_pid=
game_pid=
stop_at_exit game_pid xvfb_pid
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY GDK_SCALE

shot() { "$grab" "$window" "$work/shot.bmp" 2>/dev/null; }
at() { "$probe" "$work/shot.bmp" "$1" "$2"; }

# idle_for_two_seconds PID: the process's threads together were switched to at most twice.
idle_for_two_seconds() {
  switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
  local before after
  before=$(switches "$1")
  sleep 2
  after=$(switches "$1")
  [ $((after - before)) -le 2 ] || { echo "$((after - before)) context switches in 2 s" >&2; return 1; }
}

# run NAME SIZE DPI SCALE [OPTION...]: the game full screen on a fresh server of SIZE whose
# desktop says DPI; leaves NAME-main.bmp and, unless SCALE is 0 (main screen only), NAME-new.bmp,
# at SCALE's coordinates.
run() {
  local name=$1 size=$2 dpi=$3 s=$4 new=true
  shift 4
  [ "$s" -eq 0 ] && s=1 new=false
  start_private_xvfb "$size" || exit 1
  echo "Xft.dpi: $dpi" | xrdb -merge
  mkdir -p "$work/$name/config/velmora" "$work/$name/data"
  # The music off, so that nothing plays on the idle main screen.
  printf '[Velmora]\nMusic=0\n' >"$work/$name/config/velmora/Velmora.ini"
  XDG_CONFIG_HOME=$work/$name/config XDG_DATA_HOME=$work/$name/data "$game" "$@" 2>"$work/stderr" &
  game_pid=$!
  window=
  until_true 20 bash -c "xdotool search --pid $game_pid --name '^velmora\$' 2>/dev/null | tail -n1 >'$work/window' && [ -s '$work/window' ]" &&
    window=$(cat "$work/window")
  [ -n "$window" ] || { echo "FAIL: the game's window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }
  xdotool windowfocus "$window" 2>/dev/null
  # The pointer rests on the same screen pixel in both runs (hover effects included).
  xdotool mousemove $((700 * s)) $((500 * s))
  xdotool type --window "$window" x
  check "$name: the main screen is up" until_true 20 bash -c \
    "$(declare -f shot at); grab='$grab' probe='$probe' window=$window work='$work'; shot && [ \"\$(at $((400 * s)) $((30 * s)))\" != 000000 ]"
  sleep 0.5
  shot && cp "$work/shot.bmp" "$work/$name-main.bmp"
  check "$name: no OpenGL stack is loaded" bash -c "! grep -qE 'libGL|libLLVM|libEGL' /proc/$game_pid/maps"
  # Nothing moves or plays on the main screen: no thread of the game wakes (two switches of slack).
  check "$name: the idle main screen does not wake the game" idle_for_two_seconds "$game_pid"
  if $new; then
    # The title strip's New game button.
    xdotool mousemove $((150 * s)) $((40 * s)) click 1
    check "$name: the click opened the new-game window" until_true 20 bash -c \
      "$(declare -f shot at); grab='$grab' probe='$probe' window=$window work='$work'; shot &&
       [ \"\$(at $((960 * s)) $((540 * s)))\" != \"\$('$probe' '$work/$name-main.bmp' $((960 * s)) $((540 * s)))\" ]"
    sleep 0.5
    shot && cp "$work/shot.bmp" "$work/$name-new.bmp"
  fi
  closed_by_desktop "$game_pid"
  game_pid=
  check "$name: the game ended on the close request (exit code $rc)" [ "$rc" -eq 0 ]
  stop xvfb_pid
}

run one 1920x1080 96 1
run two 3840x2160 192 2
check "at 200 % the main screen is the 1920 x 1080 one in 2 x 2 blocks" \
  python3 "$here/compare_scaled.py" "$work/one-main.bmp" "$work/two-main.bmp" 2
check "and the same click opened the same window, drawn the same" \
  python3 "$here/compare_scaled.py" "$work/one-new.bmp" "$work/two-new.bmp" 2
# The player's --scale 1 wins over the desktop's 200 %: the screen is the whole 3840 x 2160.
run three 3840x2160 192 0 --scale 1
check "--scale 1 overrides the desktop" bash -c "! python3 '$here/compare_scaled.py' '$work/one-main.bmp' '$work/three-main.bmp' 2 2>/dev/null"
check "--scale 1 was kept for the next runs" grep -qx "Scale=1" "$work/three/config/velmora/Velmora.ini"
finish
