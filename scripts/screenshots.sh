#!/usr/bin/env bash
# Remakes the README's screenshots with the headless game: the main screen, the new-game window's
# size and pieces tabs, and a game in progress with a box open and the floating preview, at
# 1024 x 768, in docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ cat tests/support/skip_intro.script; cat <<'SCRIPT'
wait 1500
screenshot main-screen.bmp
click 150 40
wait 1000
click 229 348
wait 500
screenshot new-game-size.bmp
click 229 396
wait 500
screenshot new-game-pieces.bmp
click 229 302
wait 500
click 361 317
wait 300
click 378 504
wait 1500
move 140 395
down 140 395
move 300 200
move 420 160
up 420 160
wait 300
move 665 385
down 665 385
move 600 200
move 560 170
up 560 170
wait 300
move 512 752
wait 800
click 512 727
wait 800
move 600 300
wait 800
click 1010 295
wait 800
screenshot game.bmp
SCRIPT
} >"$work/script"
(cd "$work" && LC_ALL=C XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
   "$OLDPWD/build/default/game/velmora" --headless --screen 1024x768 --script script)
mkdir -p docs/screenshots
for shot in main-screen new-game-size new-game-pieces game; do python3 scripts/bmp2png.py "$work/$shot.bmp" "docs/screenshots/$shot.png"; done
echo "screenshots: docs/screenshots/{main-screen,new-game-size,new-game-pieces,game}.png"
