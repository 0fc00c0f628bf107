#!/usr/bin/env bash
# The layer demo run headless through an automation script: the messages it logs, its exit code, the
# screenshot's pixels and the dump's keys; then the ways a run is refused (exit code 2).
set -uo pipefail
demo=$(realpath "$1") probe=$(realpath "$2")
source "$(dirname "$0")/checks.sh"
trap 'rm -rf "$work"' EXIT

cat >"$work/script" <<'SCRIPT'
# click inside the red rectangle, type, let two timer ticks pass
move 10 10
click 60 50
text Hi
keydown Left
keyup Left
rdown 200 200
rup
wait 1200
screenshot shot.bmp
dump state.json
SCRIPT
(cd "$work" && LAYER_DEMO_LOG="$work/log" "$demo" --headless --screen 320x240 --script script 2>"$work/stderr")
rc=$?
check "the exit code is the program's (3), got $rc" test "$rc" -eq 3
check "the pointer moved" logged "WM_MOUSEMOVE 10 10"
check "the click arrived" logged "WM_LBUTTONDOWN 60 50"
check "the release arrived" logged "WM_LBUTTONUP 60 50"
check "H was pressed" logged "WM_KEYDOWN 72"
check "H was typed" logged "WM_CHAR 72"
check "i was typed" logged "WM_CHAR 105"
check "Left made no character" no_char_while_left_is_down
check "the right click put the pointer back" bash -c "grep -A1 -x 'WM_RBUTTONDOWN 200 200' '$work/log' | grep -qx 'WM_MOUSEMOVE 10 10'"
check "the right button came up where the pointer was put" logged "WM_RBUTTONUP 10 10"
check "two ticks in 1200 ms" test "$(grep -cx 'WM_TIMER 1' "$work/log")" -eq 2
check "the end of the script closed the window" logged "WM_CLOSE 0"
check "the window was destroyed" logged "WM_DESTROY 0"
check "the screenshot exists" test -s "$work/shot.bmp"
check "black background" pixel 5 5 000000
check "red rectangle" pixel 30 30 ff0000
check "blue rectangle" pixel 150 30 0000ff
check "green line" pixel 100 90 00ff00
check "click marker" pixel 60 50 ffff00
check "nothing outside the shapes" pixel 300 200 000000
check "the dump names the screen" grep -q '"screen": {"width": 320, "height": 240, "depth": 32}' "$work/state.json"
check "the dump has the virtual time" grep -q '"time_ms": 11200' "$work/state.json"
check "the dump lists the window" grep -q '"class": "LAYERDEMO", "text": "Layer demo", "x": 0, "y": 0, "w": 320, "h": 240, "visible": true, "enabled": true, "owner": null' "$work/state.json"

printf 'click 1 2\nclick 1\n' >"$work/bad"
LAYER_DEMO_LOG="$work/bad.log" "$demo" --headless --script "$work/bad" 2>"$work/bad.err"
rc=$?
check "a malformed script exits with 2, got $rc" test "$rc" -eq 2
check "the message names the line" grep -q "line 2: click needs X Y" "$work/bad.err"
check "the program never started" test ! -s "$work/bad.log"

"$demo" --headless --script "$work/no-such-script" 2>"$work/missing.err"
rc=$?
check "a missing script exits with 2, got $rc" test "$rc" -eq 2
check "the message names the file" grep -q "no-such-script: cannot read" "$work/missing.err"

for bad in /dev/zero "$work"; do
  timeout 20 "$demo" --headless --script "$bad" 2>"$work/notfile.err"
  rc=$?
  check "a script that is no regular file ($bad) exits with 2, got $rc" test "$rc" -eq 2
  check "the message says why ($bad)" grep -Eq "cannot read .*: it is (not a regular file|a folder)$" "$work/notfile.err"
done

"$demo" --headless --frobnicate 2>"$work/opt.err"
rc=$?
check "an unknown option exits with 2, got $rc" test "$rc" -eq 2
check "the message names the option" grep -q "unknown option '--frobnicate'" "$work/opt.err"

report
