# Shared by the end-to-end scripts (sourced): a work folder, named checks that count failures, and
# readers of the demo's message log and of screenshots. Needs $probe (bmp_probe) set first.
work=$(mktemp -d)
failures=0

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
