#!/usr/bin/env bash
# Sets everything up, builds the game and starts it from its run folder. Arguments go to the game
# (for example --window 1024x768).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/game/velmora "$@"
