# Shared by the end-to-end scripts that need an X server (sourced, after checks.sh):
# start_private_xvfb [WxH] starts one (800x600 unless told) on a display number of its own, exports
# DISPLAY and sets xvfb_pid; the caller's cleanup kills it and waits for it.
#
# Xvfb takes a display by creating its lock file (an atomic step), so with parallel tests and other
# builds' servers about, a server counts as ours once the lock names it and it answers; a number
# already taken makes it exit, and the next is tried.
owns_display() {  # owns_display NUMBER
  [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$xvfb_pid" ] && xdotool getdisplaygeometry >/dev/null 2>&1
}
# A bare server resets when its last client leaves, and a program that connects while it does fails
# to open the display (the test's next run, started as the last one ends). A desktop's server always
# has clients; -noreset makes this one behave the same.
start_xvfb() {  # start_xvfb NUMBER WxH
  Xvfb ":$1" -screen 0 "$2x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$1"
  until_true 20 bash -c "! kill -0 $xvfb_pid 2>/dev/null || $(declare -f owns_display); xvfb_pid=$xvfb_pid owns_display $1"
  owns_display "$1"
}
start_private_xvfb() {
  local first number size=${1:-800x600}
  first=$((100 + RANDOM % 800))
  for number in $(seq "$first" $((first + 20))); do
    start_xvfb "$number" "$size" && return 0
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  echo "FAIL: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  return 1
}
