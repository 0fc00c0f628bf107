# Shared by the end-to-end scripts (sourced): a work folder, named checks that count failures, and
# readers of the demo's message log and of screenshots. Needs $probe (bmp_probe) set first.
work=$(mktemp -d)
failures=0

need() {  # need TOOL...: each is installed, or the test fails naming it
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}

# closed_by_desktop PID: the desktop's close request (SIGTERM), then the program's end (killed after
# 20 s); sets rc to its exit code.
closed_by_desktop() {
  local watchdog
  kill -TERM "$1"
  (sleep 20 && kill -KILL "$1") >/dev/null 2>&1 &
  watchdog=$!
  wait "$1"
  rc=$?
  kill "$watchdog" 2>/dev/null
}

# stop VARIABLE...: ends the program whose pid each variable holds, if any, waits for it (so that its
# display or socket is free for the next test) and empties the variable.
stop() {
  local v
  for v; do
    [ -n "${!v}" ] && kill "${!v}" 2>/dev/null && wait "${!v}" 2>/dev/null
    printf -v "$v" ''
  done
}

# stop_at_exit VARIABLE...: when the script ends, however it ends, those programs are stopped and the
# work folder removed.
stop_at_exit() {
  trap "stop $*; rm -rf '$work'" EXIT
}

# finish: the last check (the program's stderr, $work/stderr, reports nothing wrong) and the status.
finish() {
  check "nothing went wrong on the way" bash -c "! grep -qi 'sanitizer\\|abort' '$work/stderr'"
  [ "$failures" -eq 0 ] && echo "all checks passed"
  exit $((failures > 0))
}

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what" >&2
    failures=$((failures + 1))
  fi
}

# until_true SECONDS COMMAND...: polls, to wait for the program (not a timing check).
until_true() {
  local tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

logged() { grep -qx "$1" "$work/log"; }

# Between the press and the release of Left (other messages, such as timer ticks, may come between)
# no character arrived.
no_char_while_left_is_down() {
  awk '/^WM_KEYDOWN 37$/ { down = 1; next }
       /^WM_KEYUP 37$/ { if (down) released = 1; down = 0 }
       down && /^WM_CHAR/ { typed = 1 }
       END { exit !(released && !typed) }' "$work/log"
}

pixel() {  # pixel X Y RRGGBB: of $work/shot.bmp
  local got
  got=$("$probe" "$work/shot.bmp" "$1" "$2")
  [ "$got" = "$3" ] || { echo "pixel ($1, $2) is $got, expected $3" >&2; return 1; }
}

# The end: with failures, what the program logged and printed, and a failing status.
report() {
  if [ "$failures" -ne 0 ]; then
    echo "--- log" >&2; cat "$work/log" >&2
    echo "--- stderr" >&2; cat "$work/stderr" >&2
    exit 1
  fi
}
