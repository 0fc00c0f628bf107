#!/usr/bin/env python3
"""Checks that the game's folders include only downwards.

The game stands in layers, lowest first: the layer's public headers (win32/, plat/), then base, util,
controls, puzzle, media, screens and app. A folder includes its own headers, those of the folders
below it and the layer's public ones; nothing of a folder above it and nothing of the layer's internals (the
libraries' own headers are the seam check's). Within the screens, the pieces every room shares (screens/common) include no
room. Prints each offending line as FILE:LINE: reason, and exits 1 when there is one.

Usage: check_layers.py SRC_FOLDER
"""
import pathlib
import re
import sys

LAYERS = ["base", "util", "controls", "puzzle", "media", "screens", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def offences(src: pathlib.Path):
    for rank, folder in enumerate(LAYERS):
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = path.relative_to(src)
            room = relative.parts[1] if folder == "screens" and len(relative.parts) > 2 else None
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                where = f"{relative}:{number}"
                top = name.split("/")[0]
                if top in ("win32", "plat"):
                    continue
                if "/" not in name:
                    continue  # a header beside the file
                if top not in LAYERS:
                    yield f'{where}: "{name}" is not a game header (the layer\'s internals stay behind win32/)'
                elif LAYERS.index(top) > rank:
                    yield f'{where}: "{name}" is above {folder}/ (includes only go down)'
                elif room == "common" and name.startswith("screens/") and not name.startswith("screens/common/"):
                    yield f'{where}: "{name}" is a room: the pieces the rooms share include none'


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = list(offences(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    print(f"{len(found)} upward or foreign include(s)" if found else "every include goes down")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
