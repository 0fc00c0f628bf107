#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another folder:
# the files land where the desktop looks for them, the desktop entry and the software-centre record
# validate, the game finds its data from games/, and what it writes goes to the player's XDG folders,
# never into the prefix.
#   install_prefix.sh BUILD_DIR CHECK_DUMP APP_ID SKIP_INTRO (the script line that passes the intro clip)
set -uo pipefail
build=$(realpath "$1") check_dump=$(realpath "$2") app_id=$3 skip_intro=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

for f in games/velmora libexec/velmora/about.exe share/velmora/Velmora.rf share/velmora/Image/1.bmp \
         share/velmora/Video/2.avi share/velmora/Music/Track01.ogg share/velmora/Help/1/Index.htm \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         share/man/man6/velmora.6.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}px icon"
done
[ -x "$prefix/share/velmora/about.exe" ] || fail "the run folder does not reach about.exe"
for f in velmora velmora_gallery Records.zrr; do
  [ ! -e "$prefix/share/velmora/$f" ] || fail "share/velmora/$f should not be installed"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log" >&2; fail "the software-centre record does not validate"; }
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"

version=$("$prefix/games/velmora" --version 2>&1)
[[ "$version" == "Velmora Puzzle "[0-9]* ]] || fail "--version printed '$version'"
"$prefix/games/velmora" --help 2>&1 | grep -q "^  dump FILE" || fail "--help does not list the script commands"

# The installed game, started by its full path from a folder of its own, plays a new game and saves
# it: what it writes goes to the player's XDG folders, nothing into the prefix (whoever runs it,
# root included).
mkdir -p "$work/elsewhere" "$work/home"
touch "$work/before"
skip_intro=$(dirname "$(realpath "$0")")/../support/skip_intro.script
{ cat "$skip_intro"; cat <<'SCRIPT'
wait 100
dump start.json
click 150 40
wait 500
click 266 420
wait 500
keydown Control
key s
keyup Control
wait 300
text installed game
keydown Enter
keyup Enter
wait 300
dump saved.json
SCRIPT
} >"$work/elsewhere/game.script"
(cd "$work/elsewhere" && HOME=$work/home XDG_CONFIG_HOME= XDG_DATA_HOME= LC_ALL=C \
   "$prefix/games/velmora" --headless --screen 800x600 --script game.script 2>"$work/game.err")
rc=$?
[ "$rc" -eq 0 ] || fail "the installed game ended with $rc: $(cat "$work/game.err")"
python3 "$check_dump" "$work/elsewhere/start.json" windows#CWNDBACK.visible=true || fail "the installed game has no main screen"
python3 "$check_dump" "$work/elsewhere/saved.json" puzzle.exists=true puzzle.modified=false || fail "the installed game did not save"
[ -s "$work/home/.local/share/velmora/folder/installed game.vpf" ] || fail "the saved game is not in the player's data folder"
written=$(find "$prefix" -newer "$work/before" -not -type d)
[ -z "$written" ] || fail "the game wrote into the installed prefix: $written"

[ "$failures" -eq 0 ]
