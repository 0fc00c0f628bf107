#!/usr/bin/env python3
"""The help pages' screenshots, made by the game itself: helpshots.py GAME_DIR SKIP_INTRO

Plays the built game headless at 800 x 600 once for each screen the pages show, in each of the six
languages, and writes GAME_DIR/Help/<language>/<screen>.png, cropped to the window shown (pictures
of no screen in the list are removed). Headless
runs keep virtual time, so the same game gives the same pictures byte for byte. The game plays in a
private program folder and private player folders: nothing the build or a player left there (an
honour roll, saved games, own pictures, settings) shows in the pictures.
"""
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

LANGUAGES = 6
SCREEN = (800, 600)

# A game on the table: the new-game window's OK on the first picture at its first size and count.
GAME = ["wait 500", "click 150 40", "wait 1000", "click 266 420", "wait 1000", "move 400 300", "wait 300"]
NEW_GAME = ["wait 500", "click 150 40", "wait 1000"]
TOOLS = ["move 10 300", "wait 700"]
OPTIONS = ["move 400 590", "wait 700"]


def option(x):
    return OPTIONS + ["click %d 559" % x, "wait 800"]


def tab(y):
    return ["click 117 %d" % y, "wait 600"]


def control(letter):
    return ["keydown Control", "key " + letter, "keyup Control", "wait 600"]


# name: (what the player does after passing the clip, what is kept: a window class or a rectangle)
SHOTS = {
    "main": (GAME, (0, 0, 800, 600)),
    "tools": (GAME + TOOLS, (0, 0, 420, 600)),
    "options": (GAME + OPTIONS, (0, 470, 800, 600)),
    "boxes": (GAME + control("e") + ["click 787 211", "wait 800"], (40, 70, 800, 420)),
    "spread": (GAME + control("d"), (0, 0, 800, 600)),
    "newgame-picture": (NEW_GAME, "CWNDNEW"),
    "newgame-size": (NEW_GAME + tab(274), "CWNDNEW"),
    "newgame-pieces": (NEW_GAME + tab(322), "CWNDNEW"),
    "newgame-shape": (NEW_GAME + tab(370), "CWNDNEW"),
    "open": (GAME + option(300) + ["click 215 422", "wait 800"], "CWNDFILE"),
    "save": (GAME + control("s"), "CWNDFILE"),
    "texture": (GAME + option(100), "CWNDMOSAIC"),
    "language": (GAME + option(700), "CWNDCAMBIOIDIOMA"),
    "music": (GAME + TOOLS + ["click 35 390", "wait 800"], "CWNDMUSICA"),
    "honour": (GAME + TOOLS + ["click 35 494", "wait 800"], (0, 0, 800, 600)),
    "information": (["wait 500", "click 787 125", "wait 800", "click 254 140", "wait 800"], (0, 0, 800, 600)),
}


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if data[:2] != b"BM" or bits != 24 or height <= 0:
        raise ValueError(path + ": not the bottom-up 24-bit screenshot of a headless run")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        row = data[start:start + width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, rows, left, top, right, bottom):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row[left * 3:right * 3] for row in rows[top:bottom])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def private_program(game_dir, where):
    """A program folder of its own: the executable copied (its path is the program folder), the
    game's data linked, the player's files left out."""
    os.makedirs(where)
    for name in ("Velmora.rf", "Image", "Video", "Music", "Help"):
        os.symlink(os.path.abspath(os.path.join(game_dir, name)), os.path.join(where, name))
    shutil.copy2(os.path.join(game_dir, "velmora"), os.path.join(where, "velmora"))
    return os.path.join(where, "velmora")


def shoot(game, skip_intro, work, language, name):
    actions, keep = SHOTS[name]
    run = os.path.join(work, "%d-%s" % (language, name))
    config = os.path.join(run, "config", "velmora")
    os.makedirs(config)
    with open(os.path.join(config, "Velmora.ini"), "w") as f:
        f.write("[Velmora]\nIdioma=%d\n" % language)
    with open(os.path.join(run, "script"), "w") as f:
        f.write("\n".join(skip_intro + actions + ["screenshot shot.bmp", "dump shot.json"]) + "\n")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(run, "config"), XDG_DATA_HOME=os.path.join(run, "data"),
               LC_ALL="C")
    proc = subprocess.run([game, "--headless", "--screen", "%dx%d" % SCREEN, "--script", "script"], cwd=run,
                          env=env, capture_output=True, text=True, timeout=120)
    if proc.returncode != 0 or not os.path.exists(os.path.join(run, "shot.json")):
        raise RuntimeError("%s in language %d: the game ended with %d: %s" % (name, language, proc.returncode,
                                                                            proc.stderr.strip()))
    with open(os.path.join(run, "shot.json")) as f:
        dump = json.load(f)
    if isinstance(keep, str):
        shown = [w for w in dump["windows"] if w["class"] == keep and w["visible"]]
        if not shown:
            raise RuntimeError("%s in language %d: no %s window was shown" % (name, language, keep))
        w = shown[0]
        keep = (max(w["x"], 0), max(w["y"], 0), min(w["x"] + w["w"], SCREEN[0]), min(w["y"] + w["h"], SCREEN[1]))
    if dump.get("language") != language:
        raise RuntimeError("%s: the game spoke language %s, not %d" % (name, dump.get("language"), language))
    _, _, rows = read_bmp(os.path.join(run, "shot.bmp"))
    return rows, keep


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    game_dir, skip_intro_path = sys.argv[1], sys.argv[2]
    with open(skip_intro_path) as f:
        skip_intro = [line.rstrip("\n") for line in f]
    with tempfile.TemporaryDirectory() as work:
        game = private_program(game_dir, os.path.join(work, "program"))
        jobs = [(language, name) for language in range(LANGUAGES) for name in SHOTS]
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            shots = list(pool.map(lambda job: shoot(game, skip_intro, work, *job), jobs))
        for language in range(LANGUAGES):
            folder = os.path.join(game_dir, "Help", str(language))
            for old in os.listdir(folder):
                if old.endswith(".png") and old[:-4] not in SHOTS:
                    os.remove(os.path.join(folder, old))
        for (language, name), (rows, keep) in zip(jobs, shots):
            write_png(os.path.join(game_dir, "Help", str(language), name + ".png"), rows, *keep)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError, RuntimeError, subprocess.TimeoutExpired) as e:
        print("helpshots: %s" % e, file=sys.stderr)
        sys.exit(1)
