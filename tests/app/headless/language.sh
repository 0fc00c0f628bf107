#!/usr/bin/env bash
# The language kept between runs of the real game: switched to German in the language window of the
# options panel, the game quits and starts again in German (the dump's language and the preview's
# caption, the German pictures of the title strip and the bars on the screen); a first start on a
# French desktop, with no settings file, is in French.
#   language.sh VELMORA SKIP_INTRO
set -uo pipefail
game=$(realpath "$1")
intro=$(cat "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dump() { python3 "$here/check_dump.py" "$@" || failures=$((failures + 1)); }
# run NAME: the script comes on stdin; the player's folders are this test's own.
run() {
  cat >"$work/$1.script"
  (cd "$work" && env -u LC_ALL -u LC_MESSAGES XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
     LANG="${desktop:-C}" "$game" --headless --screen 800x600 --script "$1.script" 2>"$work/$1.err")
  local rc=$?
  [ "$rc" -eq 0 ] || fail "the run $1 ended with $rc: $(cat "$work/$1.err")"
}
ini="$work/config/velmora/Velmora.ini"

# The options panel's language button, right of quit.
open_window="$intro
wait 200
screenshot english.bmp
move 400 590
wait 300
click 700 559
wait 200"
run open <<SCRIPT
$open_window
dump open.json
SCRIPT
dump "$work/open.json" language=1 windows#CWNDCAMBIOIDIOMA.visible=true windows#CWNDCAMBIOIDIOMA.w=266
# Deutsch, the sixth name, then OK, in the window's client area.
read -r gx gy ox oy < <(python3 -c "
import json, sys
w = next(w for w in json.load(open(sys.argv[1]))['windows'] if w['class'] == 'CWNDCAMBIOIDIOMA')
x, y = w['x'] + (w['w'] - 260) // 2, w['y'] + (w['h'] - 306) // 2
print(x + 80, y + 60 + 5 * 30 + 15, x + 50, y + 256 + 22)" "$work/open.json")
run switch <<SCRIPT
$open_window
click $gx $gy
click $ox $oy
wait 300
dump switched.json
screenshot german.bmp
quit
SCRIPT
dump "$work/switched.json" language=5 windows#CWNDPREVLUPA.text='"Vorschau"' '!windows#CWNDCAMBIOIDIOMA' \
  windows#CWNDBACK.enabled=true
grep -qx "Idioma=5" "$ini" || fail "Velmora.ini does not hold Idioma=5: $(cat "$ini" 2>&1)"

run restart <<SCRIPT
$intro
wait 200
dump restart.json
screenshot restart.bmp
SCRIPT
dump "$work/restart.json" language=5 windows#CWNDPREVLUPA.text='"Vorschau"'
# The new-game button, the tool bar's label and the options bar's label: German after the restart as
# right after the switch, and not the English ones of the first start.
python3 - "$work" <<'PY' || failures=$((failures + 1))
import struct, sys
def load(path):
    b = open(path, "rb").read()
    off, (w, h) = struct.unpack_from("<I", b, 10)[0], struct.unpack_from("<ii", b, 18)
    stride = (w * 3 + 3) & ~3
    return lambda x0, y0, x1, y1: b"".join(
        b[off + (h - 1 - y) * stride + 3 * x0: off + (h - 1 - y) * stride + 3 * x1] for y in range(y0, y1))
shots = {n: load(f"{sys.argv[1]}/{n}.bmp") for n in ("english", "german", "restart")}
bad = 0
for name, area in {"new-game button": (0, 10, 298, 70), "tool bar label": (0, 230, 25, 370),
                   "options bar label": (348, 575, 452, 600)}.items():
    if shots["restart"](*area) != shots["german"](*area):
        print(f"FAIL: the {name} after the restart is not the one of the switch"); bad += 1
    if shots["restart"](*area) == shots["english"](*area):
        print(f"FAIL: the {name} after the restart is still the English one"); bad += 1
sys.exit(1 if bad else 0)
PY

# A first start on a French desktop, no settings file: French, and nothing written yet.
rm -rf "$work/config"
desktop=fr_FR.UTF-8 run french <<SCRIPT
$intro
wait 200
dump french.json
SCRIPT
dump "$work/french.json" language=4 windows#CWNDPREVLUPA.text='"Aperçu"'
[ ! -e "$ini" ] || fail "a start that changed nothing wrote Velmora.ini"

[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
