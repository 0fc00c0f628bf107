#!/usr/bin/env python3
"""Peak resident size of the real program with the largest puzzle it lets a player cut.

  peak_memory.py GAME_DIR OUT_DIR

For each screen below, one headless run of each look of the pieces (flat, and in relief): past the
start-up clip, the new-game window from the title strip, the first picture, the size and the piece
count both held at their largest, OK, a few drags over the table, a dump. The run's peak resident
size (the kernel's high-water mark of the process) must stay within the screen's goal for that look.
"""

import json
import os
import shutil
import subprocess
import sys

# Screen -> the most resident megabytes allowed. With a sheet of whole tiles the program took 69,
# 104 and 157 MB on these screens; 100 MB is the goal on the largest, the others keep a like margin.
GOALS = {(1024, 768): 60, (1920, 1080): 80, (2560, 1440): 100}
# The relief keeps a bevelled copy of the scaled picture with every one of its rows (the plain one
# keeps one row per picture row): 6.5, 14.5 and 27.5 MB for the largest puzzle on these screens.
GOALS_RELIEF = {(1024, 768): 68, (1920, 1080): 96, (2560, 1440): 130}
NEW_CLIENT = (605, 310)  # the new-game window's client size


def window(dump, cls):
    for w in dump["windows"]:
        if w["class"] == cls and w["visible"]:
            return w
    return None


def run(game_dir, out, screen, lines):
    """Runs the script; returns (dump, peak resident megabytes)."""
    script = os.path.join(out, "script")
    os.makedirs(os.path.join(out, "config", "velmora"), exist_ok=True)
    with open(script, "w") as f:
        f.write("\n".join(lines + ["dump state.json"]) + "\n")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(out, "config"), XDG_DATA_HOME=os.path.join(out, "data"))
    proc = subprocess.Popen([os.path.join(out, "run", "velmora"), "--headless", "--screen", "%dx%d" % screen,
                             "--script", script], cwd=out, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read()
    if proc.returncode != 0:
        print(err, file=sys.stderr)
    with open(os.path.join(out, "state.json")) as f:
        return json.load(f), usage.ru_maxrss / 1024.0


def click(x, y, settle=300):
    return ["move %d %d" % (x, y), "wait 200", "click %d %d" % (x, y), "wait %d" % settle]


def hold(x, y, ms):
    return ["move %d %d" % (x, y), "down %d %d" % (x, y), "wait %d" % ms, "up %d %d" % (x, y), "wait 300"]


def measure(game_dir, out_root, screen, relief):
    out = os.path.join(out_root, "%dx%d%s" % (screen + ("_relief" if relief else "",)))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "run"))
    os.makedirs(os.path.join(out, "config", "velmora"))
    with open(os.path.join(out, "config", "velmora", "Velmora.ini"), "w") as f:
        f.write("[Velmora]\nRelieve=%d\n" % (1 if relief else 0))
    for name in os.listdir(game_dir):
        src, dst = os.path.join(game_dir, name), os.path.join(out, "run", name)
        if name == "velmora":
            shutil.copy2(src, dst)
        elif name not in ("Records.zrr", "folder"):
            os.symlink(os.path.abspath(src), dst)
    lines = ["wait 500", "key x", "wait 1500"] + click(150, 40, settle=1000)
    d, _ = run(game_dir, out, screen, lines)
    w = window(d, "CWNDNEW")
    if w is None:
        print("FAIL %dx%d: the new-game window did not open" % screen)
        return False
    o = (w["x"] + (w["w"] - NEW_CLIENT[0]) // 2, w["y"] + (w["h"] - NEW_CLIENT[1]) // 2)
    at = lambda x, y: (o[0] + x, o[1] + y)
    lines += click(*at(106 + 43, 88 + 63))  # the first picture
    lines += click(*at(20, 109 + 20))  # size tab
    lines += hold(*at(365 + 20, 61 + 20), 15000)  # the size scroll's up arrow, held
    lines += click(*at(20, 157 + 20))  # piece-count tab
    lines += hold(*at(365 + 20, 61 + 20), 15000)  # the count scroll's up arrow, held
    lines += click(*at(119 + 50, 255 + 20), settle=1000)  # OK
    d, _ = run(game_dir, out, screen, lines)
    p = d.get("puzzle") or {}
    if not p.get("exists"):
        print("FAIL %dx%d: no puzzle was cut" % screen)
        return False
    # A few drags of the topmost pieces, as a player starts.
    tx, ty = 49, 78
    off = (p["tab"][0] + p["cell"][0] // 2, p["tab"][1] + p["cell"][1] // 2)
    first = [q for q in p["pieces"] if q["pos"] == 0][0]
    frm = (tx + first["x"] + off[0], ty + first["y"] + off[1])
    for k in range(3):
        to = (tx + 40 + 120 * k, ty + 40)
        lines += ["move %d %d" % frm, "down %d %d" % frm, "move %d %d" % ((frm[0] + to[0]) // 2, (frm[1] + to[1]) // 2),
                  "move %d %d" % to, "up %d %d" % to, "wait 300"]
    d, peak = run(game_dir, out, screen, lines)
    n = d["puzzle"]["rows"] * d["puzzle"]["columns"]
    goal = (GOALS_RELIEF if relief else GOALS)[screen]
    ok = peak <= goal
    print("%s %dx%d %s: %d pieces, peak resident %.1f MB (goal %d MB)" % (
        "ok  " if ok else "FAIL", screen[0], screen[1], "relief" if relief else "flat  ", n, peak, goal))
    return ok


def main():
    game_dir, out_root = sys.argv[1], sys.argv[2]
    results = [measure(game_dir, out_root, s, relief) for s in GOALS for relief in (False, True)]
    passed = sum(results)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
