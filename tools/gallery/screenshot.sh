#!/usr/bin/env bash
# Runs the gallery headless through an automation script that types a name into the message window
# and takes a screenshot; checks that the run ends cleanly and that the picture and the dump show
# the screen. The screenshot is kept as $2 (when given) for a look by eye.
set -uo pipefail
gallery=$(realpath "$1")
keep=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

cat >"$work/script" <<'SCRIPT'
wait 200
text Rex
wait 200
screenshot gallery.bmp
dump gallery.json
SCRIPT
(cd "$work" && "$gallery" --headless --screen 800x600 --script script 2>"$work/stderr")
rc=$?
check "the run ends with code 0 (got $rc)" test "$rc" -eq 0
check "the screenshot exists" test -s "$work/gallery.bmp"
check "an 800 x 600 24-bit picture" test "$(stat -c %s "$work/gallery.bmp")" -eq $((54 + 800 * 600 * 3))
colours=$(tail -c +55 "$work/gallery.bmp" | od -An -v -tu1 | tr -s ' ' '\n' | sort -u | wc -l)
check "not blank: $colours byte values" test "$colours" -gt 32
check "the message window is on show" grep -q '"class": "CWNDMENSAJE"' "$work/gallery.json"
check "its owner waits, disabled" grep -q '"class": "CWNDGALERIA", "text": "Gallery", "x": 0, "y": 0, "w": 800, "h": 600, "visible": true, "enabled": false' "$work/gallery.json"
check "the typed name went to the input box" grep -q '"focus": "EDIT"' "$work/gallery.json"
if [ -n "$keep" ]; then cp "$work/gallery.bmp" "$keep"; fi
[ "$failures" -gt 0 ] && cat "$work/stderr"
exit $((failures > 0))
