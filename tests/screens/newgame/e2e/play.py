#!/usr/bin/env python3
"""Whole games played on the real program in automation mode, with mouse input only.

The automation runs one script per process and a headless run is repeatable (virtual time, the
program's own rand), so the driver grows one script: it runs the commands so far, reads the last
dump, and appends what comes next. Every run replays the same prefix and reaches the same state.

  play.py solve GAME_DIR OUT_DIR SKIP_INTRO
                                    new game from the title strip, the second picture at its smallest
                                    size and piece count; every piece dragged next to its neighbour
                                    until the puzzle completes; the clock must have run, every piece
                                    must end in one group, and the dump's percentage and score must
                                    be the honour roll's formula for the elapsed time and hints
  play.py giveup GAME_DIR OUT_DIR SKIP_INTRO
                                    the first picture at its fitted size and smallest count; one
                                    drag starts the clock; hints until the button gives out; then
                                    the solution; the same checks of the laid-out puzzle
  play.py own GAME_DIR OUT_DIR SKIP_INTRO
                                    a photo of the player's added through the desktop's file chooser
                                    (a stand-in, alone on PATH), played at its smallest size and
                                    count and solved as above
  play.py honour GAME_DIR OUT_DIR SKIP_INTRO
                                    the game of "solve", then the closing screens as they come: yes to
                                    the wallpaper question, a name for the honour roll; the name must
                                    be in Records.zrr, and in the dump of the next start with the
                                    wallpaper the desktop was given
  play.py helps GAME_DIR OUT_DIR SKIP_INTRO
                                    the first picture at its fitted size and smallest count; Ctrl+E
                                    gathers the edge pieces into the first box, Ctrl+D spreads the
                                    rest, one drop; Ctrl+Z takes the three back one by one (and a
                                    fourth does nothing), Ctrl+Y does them again: each dump's views,
                                    pieces and box counts must be the ones before

Every script starts with SKIP_INTRO, the fragment that passes the start-up clip (the tests'
shared helper). Screenshots of the start, the middle and the end are kept in OUT_DIR.
"""

import json
import os
import shutil
import subprocess
import sys

SCREEN = (800, 600)
TABLE = (49, 78)  # the table view's top-left on the screen
TABLE_SIZE = (SCREEN[0] - 77, SCREEN[1] - 128)
NEW_CLIENT = (605, 310)  # the new-game window's client size (its background picture)


def script_lines(path):
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


class Game:
    def __init__(self, game_dir, out_dir, skip_intro):
        self.out = os.path.abspath(out_dir)
        self.run_dir = os.path.join(self.out, "run")
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.run_dir)
        # A private program folder: the program's files written there (the records) stay out of the
        # build's run folder. The executable is copied (its own path is the program folder); the
        # data are linked, the pictures one by one, so that a picture added lands here.
        for name in os.listdir(game_dir):
            src = os.path.join(game_dir, name)
            dst = os.path.join(self.run_dir, name)
            if name == "velmora":
                shutil.copy2(src, dst)
            elif name == "Image":
                os.makedirs(dst)
                for picture in os.listdir(src):
                    os.symlink(os.path.abspath(os.path.join(src, picture)), os.path.join(dst, picture))
            elif name not in ("Records.zrr", "folder"):
                os.symlink(os.path.abspath(src), dst)
        self.script = script_lines(skip_intro)
        self.failures = 0
        # The desktop speaks English: with no settings file, start-up takes the desktop's language.
        # Its PATH is a folder of stand-ins alone, and no desktop portal is reachable: a real file
        # chooser installed here would open, or fail without a display.
        self.bin = os.path.join(self.out, "bin")
        os.makedirs(self.bin)
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.out, "config"),
                        XDG_DATA_HOME=os.path.join(self.out, "data"), LC_ALL="C", PATH=self.bin)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)

    def add(self, *lines):
        self.script.extend(lines)

    def run(self, final_dump="state.json", later_start=None):
        """Runs the script so far and returns the dump taken at its end; with `later_start`, runs that
        script instead, as the same player's next start, on what the last run left."""
        path = os.path.join(self.out, "script")
        with open(path, "w") as f:
            f.write("\n".join((later_start or self.script) + ["dump " + final_dump]) + "\n")
        if later_start is None:
            self.forget()
        proc = subprocess.run([os.path.join(self.run_dir, "velmora"), "--headless", "--screen",
                               "%dx%d" % SCREEN, "--script", path], cwd=self.out, env=self.env,
                              capture_output=True, text=True, timeout=600)
        if proc.returncode != 0:
            print(proc.stderr, file=sys.stderr)
            self.check("the run ended with 0, not %d" % proc.returncode, False)
        with open(os.path.join(self.out, final_dump)) as f:
            return json.load(f)

    def forget(self):
        """Every run replays the game from the start: the game the last run left unfinished (kept
        for the next start) must not be offered to it, nor the pictures, records, wallpaper and
        settings it left."""
        shutil.rmtree(os.path.join(self.out, "data"), ignore_errors=True)
        shutil.rmtree(os.path.join(self.out, "config"), ignore_errors=True)
        pictures = os.path.join(self.run_dir, "Image")
        for name in os.listdir(pictures):
            if not os.path.islink(os.path.join(pictures, name)):
                os.remove(os.path.join(pictures, name))
        for name in ("Records.zrr", "Records.zrr.bad"):
            if os.path.exists(os.path.join(self.run_dir, name)):
                os.remove(os.path.join(self.run_dir, name))

    def check(self, what, ok):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures += 1
        return ok

    # --- input helpers (screen coordinates)
    def click(self, x, y, settle=300):
        self.add("move %d %d" % (x, y), "wait 200", "click %d %d" % (x, y), "wait %d" % settle)

    def hold(self, x, y, ms):
        self.add("move %d %d" % (x, y), "down %d %d" % (x, y), "wait %d" % ms, "up %d %d" % (x, y), "wait 300")

    def drag(self, frm, to, steps=4):
        self.add("move %d %d" % frm, "down %d %d" % frm)
        for k in range(1, steps + 1):
            self.add("move %d %d" % (frm[0] + (to[0] - frm[0]) * k // steps,
                                     frm[1] + (to[1] - frm[1]) * k // steps))
        self.add("up %d %d" % to, "wait 300")


def window(dump, cls):
    for w in dump["windows"]:
        if w["class"] == cls and w["visible"]:
            return w
    return None


def client_origin(w, client):
    # Dialog-framed pop-ups without a caption: the frame is as thick on every side.
    return (w["x"] + (w["w"] - client[0]) // 2, w["y"] + (w["h"] - client[1]) // 2)


def start(g):
    # The script began by passing the start-up clip; then the title strip's new-game button.
    g.add("wait 2000")
    d = g.run()
    g.check("the main screen is up after the start-up clip", window(d, "CWNDBACK") is not None)
    g.click(150, 40, settle=1000)
    d = g.run()
    w = window(d, "CWNDNEW")
    if not g.check("the title strip's new-game button opened the new-game window", w is not None):
        return None
    return client_origin(w, NEW_CLIENT)


def new_game(g, picture, smallest_size):
    """`picture` is a thumbnail of the first page, or None for a picture the player adds."""
    o = start(g)
    if o is None:
        return None
    at = lambda x, y: (o[0] + x, o[1] + y)
    if picture is None:
        g.click(*at(321 + 35, 235 + 35), settle=1000)    # add a picture: the new one is selected
    else:
        g.click(*at(106 + 89 * picture + 43, 88 + 63))    # thumbnail
    if smallest_size:
        g.click(*at(20, 109 + 20))                       # size tab
        g.hold(*at(365 + 20, 61 + 150), 15000)           # the size scroll's down arrow, held
    g.click(*at(20, 157 + 20))                           # piece-count tab
    g.hold(*at(365 + 20, 61 + 150), 15000)               # the count scroll's down arrow, held
    g.click(*at(119 + 50, 255 + 20), settle=1000)        # OK
    g.add("screenshot start.bmp")
    d = g.run("after_ok.json")
    p = d.get("puzzle") or {}
    if not g.check("OK cut a puzzle", p.get("exists") is True):
        return None
    g.check("the new-game window closed", window(d, "CWNDNEW") is None)
    g.check("every piece lies on the table, ungrouped", all(q["view"] == 6 and q["group"] == 0 for q in p["pieces"]))
    return d


def grab_offset(p):
    # The middle of a piece's cell is always its own.
    return (p["tab"][0] + p["cell"][0] // 2, p["tab"][1] + p["cell"][1] // 2)


def screen_of(pos, off):
    return (TABLE[0] + pos[0] + off[0], TABLE[1] + pos[1] + off[1])


def check_score(g, p, n):
    """The honour roll's percentage and score of a finished puzzle, from the dump's clock and hints."""
    elapsed, hints = p["elapsed"], p["hints"]
    expected = int(100 * (n - hints) * n * 10.0 / (elapsed // 7 + 1))
    g.check("the puzzle is 100 %% done (%s)" % p.get("percent"), p.get("percent") == 100)
    g.check("the score %s is the formula's %d for %d s and %d hints" % (p.get("score"), expected, elapsed, hints),
            p.get("score") == expected)


def offer_photo(g):
    """A photo in the player's pictures folder and a chooser on PATH that picks it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "scripts"))
    from bmp2png import write_png
    w, h = 480, 320
    rows = [bytes(c for x in range(w) for c in (x * 255 // w, y * 255 // h, (x ^ y) & 255)) for y in range(h)]
    pictures = os.path.join(g.out, "Pictures")
    os.makedirs(pictures)
    photo = os.path.join(pictures, "Garden in May.png")
    write_png(photo, w, h, rows)
    chooser = os.path.join(g.bin, "zenity")
    with open(chooser, "w") as f:
        f.write("#!/bin/sh\necho \"$@\" >> %s/chooser.log\necho '%s'\n" % (g.out, photo))
    os.chmod(chooser, 0o755)
    g.env.update(XDG_PICTURES_DIR=pictures)


def solve(g, own=False):
    if own:
        offer_photo(g)
    d = new_game(g, picture=None if own else 1, smallest_size=True)
    if d is None:
        return
    p = d["puzzle"]
    rows, cols = p["rows"], p["columns"]
    cw, ch = p["cell"]
    tw, th = p["tile"]
    n = rows * cols
    off = grab_offset(p)
    pieces = p["pieces"]
    # First every piece, topmost first, to a place of its own in the table's upper band, clear of
    # the scatter (which starts halfway down): each is then the topmost of what remains there.
    per_row = max(1, TABLE_SIZE[0] // (tw + 8))
    parked = {}
    order = sorted(range(n), key=lambda i: pieces[i]["pos"])
    for k, i in enumerate(order):
        spot = ((k % per_row) * (tw + 8), (k // per_row) * (th + 8))
        g.drag(screen_of((pieces[i]["x"], pieces[i]["y"]), off), screen_of(spot, off))
        g.add("wait 1500")
        parked[i] = spot
    g.add("screenshot middle.bmp")
    # Then the picture, row by row, in the emptied lower part: each piece goes exactly to its place
    # beside a neighbour already laid.
    origin = ((TABLE_SIZE[0] - cols * cw) // 2, TABLE_SIZE[1] - rows * ch - (th - ch))
    for i in range(n):
        target = (origin[0] + (i % cols) * cw, origin[1] + (i // cols) * ch)
        g.drag(screen_of(parked[i], off), screen_of(target, off))
        g.add("wait 1500")
    g.add("screenshot end.bmp")
    d = g.run("solved.json")
    p = d["puzzle"]
    g.check("the puzzle is finished", p["finished"] is True)
    g.check("every piece ends in one group", all(q["group"] == n for q in p["pieces"]))
    g.check("the clock ran (%d s)" % p["elapsed"], p["elapsed"] > 0)
    g.check("no hints were used", p["hints"] == 0)
    check_score(g, p, n)
    if own:
        g.check("the game was the player's photo (%s)" % p["picture"],
                p["picture"] == "C:\\VELMORA\\Image\\Garden in May.bmp")
        g.check("the chooser opened in the player's pictures folder",
                "--filename=" + os.path.join(g.out, "Pictures") + "/" in open(os.path.join(g.out, "chooser.log")).read())
    return p.get("score")


def give_up(g):
    d = new_game(g, picture=0, smallest_size=False)
    if d is None:
        return
    p = d["puzzle"]
    rows, cols = p["rows"], p["columns"]
    cw, ch = p["cell"]
    tw, th = p["tile"]
    n = rows * cols
    limit = int(n * 20 / 100.0)
    off = grab_offset(p)
    top = min(range(n), key=lambda i: p["pieces"][i]["pos"])
    frm = screen_of((p["pieces"][top]["x"], p["pieces"][top]["y"]), off)
    g.drag(frm, (frm[0], frm[1] - 20))  # the first grab starts the clock
    g.add("wait 5000")
    unit = int((SCREEN[1] - 78) * 0.2)
    hint = (35, 78 + 2 * unit - 35 + 35)
    solution = (35, 78 + unit - 35 + 35)
    g.add("move 10 300", "wait 500")  # the tool bar slides its panel out
    for _ in range(limit):
        g.click(*hint, settle=1500)
    d = g.run("hinted.json")
    g.check("%d hints were counted" % limit, d["puzzle"]["hints"] == limit)
    g.check("the hint button gave out after %d hints" % limit, d.get("hint_enabled") is False)
    g.add("screenshot middle.bmp")
    g.click(*solution, settle=1000)
    g.add("screenshot end.bmp", "dump solved.json", "wait 3000")
    d = g.run("later.json")
    with open(os.path.join(g.out, "solved.json")) as f:
        solved = json.load(f)
    p = solved["puzzle"]
    g.check("giving up finished the puzzle", p["finished"] is True)
    g.check("every piece ends in one group", all(q["group"] == n for q in p["pieces"]))
    g.check("the clock ran (%d s)" % p["elapsed"], p["elapsed"] > 0)
    g.check("the clock stopped", d["puzzle"]["elapsed"] == p["elapsed"])
    ox = (TABLE_SIZE[0] - cw * cols) // 2 - int((tw - cw) / 2.0)
    oy = (TABLE_SIZE[1] - ch * rows) // 2 - int((th - ch) / 2.0)
    laid = all(q["view"] == 6 and q["x"] == ox + cw * (i % cols) and q["y"] == oy + ch * (i // cols)
               for i, q in enumerate(p["pieces"]))
    g.check("the picture lies assembled in the middle of the table", laid)
    check_score(g, p, n)


def helps(g):
    """The table's helps on keys: the edges into a box, a spread, a drop, all taken back and redone."""
    d = new_game(g, picture=0, smallest_size=False)
    if d is None:
        return
    p = d["puzzle"]
    rows, cols = p["rows"], p["columns"]
    tw, th = p["tile"]
    n = rows * cols

    def control(letter, name):
        g.add("keydown Control", "key " + letter, "keyup Control", "wait 300", "dump %s.json" % name)

    g.add("dump h0.json")
    control("e", "h1")
    control("d", "h2")
    g.add("screenshot middle.bmp")
    spread = g.run("h2.json")["puzzle"]
    top = min((i for i in range(n) if spread["pieces"][i]["view"] == 6), key=lambda i: spread["pieces"][i]["pos"])
    frm = screen_of((spread["pieces"][top]["x"], spread["pieces"][top]["y"]), grab_offset(p))
    g.drag(frm, (frm[0] + 40, frm[1] + 10))
    g.add("dump h3.json")
    for name in ("u2", "u1", "u0", "u_"):
        control("z", name)
    for name in ("r1", "r2", "r3", "r_"):
        control("y", name)
    g.add("screenshot end.bmp")
    g.run("end.json")
    dumps = {}
    for name in ("h0", "h1", "h2", "h3", "u2", "u1", "u0", "u_", "r1", "r2", "r3", "r_"):
        with open(os.path.join(g.out, name + ".json")) as f:
            dumps[name] = json.load(f)

    def state(name):
        q = dumps[name]["puzzle"]
        return (q["views"], q["pieces"], [b["count"] for b in dumps[name]["boxes"]])

    h1 = dumps["h1"]["puzzle"]
    edges = [i for i in range(n) if i // cols in (0, rows - 1) or i % cols in (0, cols - 1)]
    g.check("Ctrl+E put the %d edge pieces into the first box" % len(edges),
            all(h1["pieces"][i]["view"] == 0 for i in edges) and dumps["h1"]["boxes"][0]["count"] == len(edges))
    h2 = dumps["h2"]["puzzle"]
    loose = [q for q in h2["pieces"] if q["view"] == 6]
    apart = all(a["x"] + tw <= b["x"] or b["x"] + tw <= a["x"] or a["y"] + th <= b["y"] or b["y"] + th <= a["y"]
                for k, a in enumerate(loose) for b in loose[k + 1:])
    inside = all(0 <= q["x"] <= TABLE_SIZE[0] - tw and 0 <= q["y"] <= TABLE_SIZE[1] - th for q in loose)
    g.check("Ctrl+D spread the table's pieces apart, on the table", apart and inside)
    g.check("the drop moved a piece", state("h3") != state("h2"))
    for undone, before in (("u2", "h2"), ("u1", "h1"), ("u0", "h0"), ("u_", "h0")):
        g.check("Ctrl+Z: %s is the dump of %s" % (undone, before), state(undone) == state(before))
    for redone, after in (("r1", "h1"), ("r2", "h2"), ("r3", "h3"), ("r_", "h3")):
        g.check("Ctrl+Y: %s is the dump of %s" % (redone, after), state(redone) == state(after))
    g.check("the clock was not taken back", dumps["u0"]["puzzle"]["elapsed"] >= dumps["h3"]["puzzle"]["elapsed"])


MESSAGE_CLIENT = (505, 310)  # the message window's client size (its background picture)
MESSAGE_OK = (18 + 50, 255 + 22)  # the middle of its OK button
INFO_CLOSE = ((SCREEN[0] - 800) // 2 + 669 + 35, (SCREEN[1] - 600) // 2 + 496 + 35)
HONOUR_CLOSE = (SCREEN[0] * 100000 // 115732 + 35, SCREEN[1] * 1000 // 1197 + 35)
NAME = "Ana Puzzle"


def top_window(dump):
    for w in dump["windows"]:
        if w["visible"]:
            return w
    return None


def press_ok(g, w):
    o = client_origin(w, MESSAGE_CLIENT)
    g.click(o[0] + MESSAGE_OK[0], o[1] + MESSAGE_OK[1], settle=500)


def honour(g):
    """A solved game, then the closing screens answered as they come, up to the honour roll."""
    score = solve(g)
    if not g.check("the solved game has a score (%s)" % score, bool(score)):
        return
    asked = named = False
    for _ in range(12):
        d = g.run("closing.json")
        w = top_window(d)
        cls, owner = (w["class"], w["owner"]) if w else (None, None)
        if cls == "CWNDVIDEO":
            g.add("key x", "wait 500")  # the completion clip ends on a character
        elif cls == "CWNDPREVIEWINFO":
            g.click(*INFO_CLOSE, settle=500)  # the picture's information, closed by its button
        elif cls == "CWNDMENSAJE" and owner == "CWNDBACK" and not asked:
            asked = True
            press_ok(g, w)  # yes: the picture becomes the wallpaper
        elif cls == "CWNDMENSAJE" and owner == "CWNDHONOR" and not named:
            named = True
            g.add("text " + NAME)
            press_ok(g, w)
        else:
            break
    g.check("the wallpaper question was asked", asked)
    if not g.check("the honour roll asked for the name (the screens stopped at %s)" % cls, named):
        return
    g.check("the honour roll stays open with the list", cls == "CWNDHONOR")
    g.check("the name is first in the list with the score %d" % score,
            d["honour"][0] == {"name": NAME, "score": score})
    g.check("the wallpaper file was written and given to the desktop (%s)" % d["wallpaper"],
            d["wallpaper"]["file"] == "C:\\WINDOWS\\Velmora.bmp" and d["wallpaper"]["set"] == d["wallpaper"]["file"])
    g.add("screenshot honour.bmp")
    g.click(*HONOUR_CLOSE, settle=500)
    d = g.run("closed.json")
    g.check("the close button took the honour roll away", window(d, "CWNDHONOR") is None)
    with open(os.path.join(g.run_dir, "Records.zrr"), "rb") as f:
        records = f.read()
    g.check("Records.zrr holds the name in its first entry",
            len(records) == 296 and records[16:17 + len(NAME)] == NAME.encode() + b"\0")
    d = g.run("restart.json", later_start=g.script[:1] + ["wait 1000"])
    g.check("after a restart the dump shows the name first", d["honour"][0] == {"name": NAME, "score": score})
    g.check("after a restart the desktop keeps the wallpaper", d["wallpaper"]["set"] == "C:\\WINDOWS\\Velmora.bmp")


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("solve", "giveup", "own", "helps", "honour"):
        print(__doc__, file=sys.stderr)
        return 2
    g = Game(sys.argv[2], sys.argv[3], sys.argv[4])
    if sys.argv[1] == "giveup":
        give_up(g)
    elif sys.argv[1] == "helps":
        helps(g)
    elif sys.argv[1] == "honour":
        honour(g)
    else:
        solve(g, own=sys.argv[1] == "own")
    for shot in ("start.bmp", "middle.bmp", "end.bmp"):
        g.check("screenshot " + shot + " kept", os.path.getsize(os.path.join(g.out, shot)) > 0
                if os.path.exists(os.path.join(g.out, shot)) else False)
    return 1 if g.failures else 0


if __name__ == "__main__":
    sys.exit(main())
