#!/usr/bin/env python3
"""Saved games on the real program in automation mode.

  saved_games.py GAME_DIR OUT_DIR SKIP_INTRO_SCRIPT

Save and open: a new game, a piece into box 1 and one moved on the table, Ctrl+S, a name, Enter;
quit; a new start (which asks nothing: the game is saved), Ctrl+O, the file's cell, OK; the dump's
pieces, views, boxes, clock and hints must be those of the saved game. Quit and resume: a new game,
a piece moved, quit without saving; the next start asks to continue, Enter, and the dump's pieces
are those left at the quit.

Off the edges: a saved game whose pieces lie where play puts them, off the table's left and top
edges (a group hanging off the corner, a give-up of an enlarged picture), opens, saves, opens again
and is kept and continued. A continuing file that cannot be restored (damaged, or its picture gone)
is kept aside as Continuar.vpf.bad, never deleted, and the player is told. Two copies of the game,
started at once on the same program folder, save many times each: every file holds its own copy's
game, whole, and no temporary file is left.
"""

import json
import os
import resource
import shutil
import struct
import subprocess
import sys

TABLE = (49, 78)
BOX_BUTTON_1 = (787, 211)
FILE_CLIENT = (147, 145)  # the file window's client area on 800 x 600


class Runs:
    def __init__(self, game_dir, out_dir, skip_intro):
        self.out = os.path.abspath(out_dir)
        self.run_dir = os.path.join(self.out, "run")
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.run_dir)
        # A private program folder, so the saved games stay out of the build's run folder.
        for name in os.listdir(game_dir):
            src, dst = os.path.join(game_dir, name), os.path.join(self.run_dir, name)
            if name == "velmora":
                shutil.copy2(src, dst)
            elif name not in ("Records.zrr", "folder"):
                os.symlink(os.path.abspath(src), dst)
        self.data = os.path.join(self.out, "data")
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.out, "config"), XDG_DATA_HOME=self.data)
        with open(skip_intro) as f:
            self.skip = [l.strip() for l in f if l.strip() and not l.startswith("#")]
        self.failures = 0

    def start(self, name, lines, env=None, preexec_fn=None):
        path = os.path.join(self.out, name + ".script")
        with open(path, "w") as f:
            f.write("\n".join(self.skip + lines) + "\n")
        return subprocess.Popen([os.path.join(self.run_dir, "velmora"), "--headless", "--screen", "800x600",
                                 "--script", path], cwd=self.out, env=env or self.env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, preexec_fn=preexec_fn)

    def finish(self, name, proc):
        _, err = proc.communicate(timeout=300)
        self.check("run %s ended with 0 (%s)" % (name, err.strip()), proc.returncode == 0)

    def run(self, name, lines, keep_data=False):
        """One start of the program: the intro skipped, then `lines`. Runs that replay a game from its
        start begin without the game an earlier run left unfinished; `keep_data` keeps it."""
        if not keep_data:
            shutil.rmtree(self.data, ignore_errors=True)
        self.finish(name, self.start(name, lines))

    def saved(self, name):
        return os.path.join(self.run_dir, "folder", name)

    def kept(self, suffix=""):
        return os.path.join(self.data, "velmora", "Continuar.vpf" + suffix)

    def dump(self, name):
        with open(os.path.join(self.out, name)) as f:
            return json.load(f)

    def check(self, what, ok):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            self.failures += 1
        return ok


def visible(d, cls):
    return any(w["class"] == cls and w["visible"] for w in d["windows"])


NEW_GAME = ["wait 100", "click 150 40", "wait 500", "click 266 420", "wait 500"]


def top_piece(d):
    p = d["puzzle"]
    top = max((q for q in p["pieces"] if q["view"] == 6), key=lambda q: q["pos"])
    return (TABLE[0] + top["x"] + p["tile"][0] // 2, TABLE[1] + top["y"] + p["tile"][1] // 2)


def drag(frm, to):
    return ["move %d %d" % frm, "down %d %d" % frm, "move %d %d" % (frm[0] + 5, frm[1] + 5),
            "move %d %d" % ((frm[0] + to[0]) // 2, (frm[1] + to[1]) // 2), "move %d %d" % to, "up %d %d" % to,
            "wait 300"]


def game_of(d):
    p = d["puzzle"]
    keys = ("rows", "columns", "picture", "elapsed", "hints", "finished", "views", "pieces")
    return {k: p.get(k) for k in keys}, [(b["count"], b["title"]) for b in d["boxes"]]


def save_and_open(r):
    r.run("cut", NEW_GAME + ["dump cut.json"])
    first = top_piece(r.dump("cut.json"))
    moves = NEW_GAME + drag(first, BOX_BUTTON_1) + ["dump one.json"]
    r.run("one", moves)
    second = top_piece(r.dump("one.json"))
    moves += drag(second, (300, 150)) + ["wait 3000"]
    save = ["keydown Control", "key s", "keyup Control", "wait 300", "dump save_window.json", "text my game",
            "keydown Enter", "keyup Enter", "wait 300", "dump saved.json"]
    r.run("save", moves + save)
    w = r.dump("save_window.json")
    r.check("Ctrl+S opened the file window in save mode", (w.get("file_window") or {}).get("mode") == "save")
    saved = r.dump("saved.json")
    r.check("the window closed after Enter", saved.get("file_window") is None)
    r.check("the game is not modified after the save", saved["puzzle"]["modified"] is False)
    r.check("box 1 holds a piece", saved["boxes"][0]["count"] == 1)
    r.check("the file is in the program folder's saved games",
            os.path.exists(os.path.join(r.run_dir, "folder", "my game.vpf")))
    r.check("a saved game leaves no resume file", not os.path.exists(os.path.join(r.data, "velmora", "Continuar.vpf")))

    cell0 = (FILE_CLIENT[0] + 60, FILE_CLIENT[1] + 153)
    ok = (FILE_CLIENT[0] + 69, FILE_CLIENT[1] + 275)
    r.run("open", ["wait 200", "dump fresh.json", "keydown Control", "key o", "keyup Control", "wait 300",
                   "dump list.json", "click %d %d" % cell0, "wait 100", "click %d %d" % ok, "wait 300",
                   "dump opened.json"], keep_data=True)
    fresh = r.dump("fresh.json")
    r.check("a start after a save asks nothing", not visible(fresh, "CWNDMENSAJE"))
    fw = r.dump("list.json").get("file_window") or {}
    r.check("Ctrl+O lists the saved game (%s)" % fw, fw.get("mode") == "load" and fw.get("names") == ["my game.vpf"])
    r.check("its label is the name's start", (fw.get("labels") or [""])[0] == "my game")
    opened = r.dump("opened.json")
    r.check("the file window closed", opened.get("file_window") is None)
    # The clock stands still while the file window is open: its dump is the game as saved.
    a, b = game_of(w), game_of(opened)
    r.check("pieces, views, clock and hints are those saved", a[0] == b[0])
    r.check("boxes hold what they held, with their titles", a[1] == b[1])
    r.check("box windows are hidden after the load", not any(x["visible"] for x in opened["boxes"]))
    r.check("the clock waits for the next grab", opened["puzzle"]["clock_pending"] is True)


def save_as(name):
    return ["keydown Control", "key s", "keyup Control", "wait 300", "text " + name, "keydown Enter",
            "keyup Enter", "wait 300"]


def open_cell(i, in_game=False):
    """Ctrl+O and the file in cell i; with a game on the table the question comes first."""
    cell = (FILE_CLIENT[0] + 60 + 111 * i, FILE_CLIENT[1] + 153)
    ok = (FILE_CLIENT[0] + 69, FILE_CLIENT[1] + 275)
    question = ["keydown Enter", "keyup Enter", "wait 300"] if in_game else []
    return (["keydown Control", "key o", "keyup Control", "wait 300"] + question +
            ["click %d %d" % cell, "wait 100", "click %d %d" % ok, "wait 300"])


class Saved:
    """A saved-puzzle file as stored: the grid, the picture, the clock, the piece records."""

    def __init__(self, path):
        with open(path, "rb") as f:
            b = f.read()
        self.bytes = b
        self.rows, self.columns = struct.unpack_from("<ii", b, 444)
        n = self.rows * self.columns
        width, height = struct.unpack_from("<ii", b, 480)
        self.whole = len(b) == 488 + 28 + 20 * n + height * (((2 * width + 3) // 4) * 4)
        self.picture = b[40:300].split(b"\0")[0].decode("latin-1")
        first = 488 + 28 + 4 * n
        self.records = b[488:first + 16 * n]
        self.positions = [struct.unpack_from("<ii", b, first + 16 * i + 8) for i in range(n)]

    def with_positions(self, places):
        b = bytearray(self.bytes)
        first = 488 + 28 + 4 * self.rows * self.columns
        for i, (x, y) in places.items():
            struct.pack_into("<ii", b, first + 16 * i + 8, x, y)
        return bytes(b)


def positions(d):
    return [(q["x"], q["y"]) for q in d["puzzle"]["pieces"]]


# Where play puts pieces: a hinted pair dropped at the table's top-left corner (x = -461 with tiles
# of 199), a give-up of an enlarged picture laid out from negative positions.
OFF_EDGES = {0: (-461, 30), 1: (-274, -249), 2: (-60, -500)}


def off_the_edges(r):
    r.run("edge_cut", NEW_GAME + save_as("edge") + ["dump edge_cut.json"])
    s = Saved(r.saved("edge.vpf"))
    with open(r.saved("edge.vpf"), "wb") as f:
        f.write(s.with_positions(OFF_EDGES))
    # The topmost piece left where it was: after the load it lies there still, on top.
    p = r.dump("edge_cut.json")["puzzle"]
    top = max((q for i, q in enumerate(p["pieces"]) if q["view"] == 6 and i not in OFF_EDGES), key=lambda q: q["pos"])
    moved = drag((TABLE[0] + top["x"] + p["tile"][0] // 2, TABLE[1] + top["y"] + p["tile"][1] // 2), (410, 300))
    r.run("edge_open", ["wait 200"] + open_cell(0) + ["dump edge_opened.json"] + save_as("edge2") +
          ["dump edge_saved.json"] + open_cell(1, True) + ["dump edge_reopened.json"] + moved +
          ["dump edge_quit.json"])
    opened = r.dump("edge_opened.json")
    r.check("a game off the table's edges opens", opened["puzzle"]["exists"] and opened.get("file_window") is None)
    r.check("its pieces lie where they were saved",
            all(tuple(positions(opened)[i]) == p for i, p in OFF_EDGES.items()))
    r.check("it saves again", Saved(r.saved("edge2.vpf")).positions == Saved(r.saved("edge.vpf")).positions)
    reopened = r.dump("edge_reopened.json")
    r.check("and reopens", positions(reopened) == positions(opened))
    r.check("quitting kept it for continuing", os.path.exists(r.kept()))
    r.run("edge_continue", ["wait 200", "dump edge_question.json", "keydown Enter", "keyup Enter", "wait 300",
                            "dump edge_continued.json"], keep_data=True)
    r.check("the next start asks to continue it", visible(r.dump("edge_question.json"), "CWNDMENSAJE"))
    continued = r.dump("edge_continued.json")
    r.check("it goes on as it was left, off the edges",
            game_of(continued) == game_of(r.dump("edge_quit.json")) and
            all(tuple(positions(continued)[i]) == p for i, p in OFF_EDGES.items()))


def refused_continuation(r):
    r.run("kept_cut", NEW_GAME + save_as("good"))
    good = Saved(r.saved("good.vpf"))
    gone = bytearray(good.bytes)
    gone[40:300] = b"C:\\VELMORA\\Image\\gone.bmp".ljust(260, b"\0")
    for what, content in (("damaged", good.bytes[:-1]), ("picture gone", bytes(gone))):
        shutil.rmtree(r.data, ignore_errors=True)
        os.makedirs(os.path.dirname(r.kept()))
        with open(r.kept(), "wb") as f:
            f.write(content)
        r.run("refused", ["wait 200", "dump refused.json", "keydown Enter", "keyup Enter", "wait 300",
                          "dump told.json"], keep_data=True)
        d = r.dump("refused.json")
        r.check("%s: the player is told" % what, visible(d, "CWNDMENSAJE"))
        r.check("%s: the file is kept aside, whole" % what,
                not os.path.exists(r.kept()) and os.path.exists(r.kept(".bad")) and
                open(r.kept(".bad"), "rb").read() == content)
        r.check("%s: the notice closes with Enter" % what, not visible(r.dump("told.json"), "CWNDMENSAJE"))
        r.run("after_refused", ["wait 200", "dump after.json"], keep_data=True)
        r.check("%s: the next start asks nothing" % what, not visible(r.dump("after.json"), "CWNDMENSAJE"))


def two_copies(r):
    """Two copies of the game on one program folder, each with its own player folders, save at once."""
    saves = 40
    procs = {}
    for copy, place in (("a", (300, 150)), ("b", (450, 120))):
        env = dict(r.env, XDG_CONFIG_HOME=os.path.join(r.out, copy, "config"),
                   XDG_DATA_HOME=os.path.join(r.out, copy, "data"))
        lines = NEW_GAME + drag((400, 500), place)
        # A file of its own per save, so that a save carrying the other copy's game shows.
        for k in range(saves):
            lines += save_as("copy %s %d" % (copy, k)) + save_as("both")
        procs[copy] = r.start("copy_" + copy, lines + ["dump copy_%s.json" % copy], env)
    for copy, proc in procs.items():
        r.finish("copy_" + copy, proc)
    own = {}
    for copy in procs:
        paths = [r.saved("copy %s %d.vpf" % (copy, k)) for k in range(saves)]
        if not r.check("copy %s saved every file" % copy, all(os.path.exists(p) for p in paths)):
            continue
        files = [Saved(p) for p in paths]
        own[copy] = files[0].records
        r.check("copy %s's files are whole" % copy, all(s.whole for s in files))
        r.check("copy %s's files hold its own game" % copy,
                all(s.positions == positions(r.dump("copy_%s.json" % copy)) for s in files))
    both = Saved(r.saved("both.vpf"))
    r.check("the file both saved is whole and one copy's game", both.whole and both.records in own.values())
    left = [n for n in os.listdir(os.path.join(r.run_dir, "folder")) if n.endswith(".tmp")]
    r.check("no temporary file is left (%s)" % left, not left)


def size_limit(r):
    """A file-size limit below a saved game's size: the save fails with its message, the game goes on."""
    # Between this game's dump (some 13 KB) and its saved file (some 17 KB).
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (15000, resource.RLIM_INFINITY))
    proc = r.start("limited", NEW_GAME + save_as("big") + ["dump limited.json", "keydown Enter", "keyup Enter",
                                                           "wait 300", "dump limited_after.json"],
                   preexec_fn=limit)
    r.finish("limited", proc)
    if not os.path.exists(os.path.join(r.out, "limited.json")):
        return
    r.check("the player is told the game was not saved", visible(r.dump("limited.json"), "CWNDMENSAJE"))
    r.check("the game goes on", r.dump("limited_after.json")["puzzle"]["exists"])
    folder = os.path.join(r.run_dir, "folder")
    r.check("nothing is left of the save", sorted(os.listdir(folder)) == [])


def quit_and_resume(r):
    r.run("cut2", NEW_GAME + ["dump cut2.json"])
    moves = NEW_GAME + drag(top_piece(r.dump("cut2.json")), (400, 120)) + ["wait 2000", "dump before_quit.json"]
    r.run("quit", moves)
    r.check("quitting kept the unfinished game", os.path.exists(os.path.join(r.data, "velmora", "Continuar.vpf")))
    r.run("resume", ["wait 200", "dump question.json", "keydown Enter", "keyup Enter", "wait 300",
                     "dump resumed.json"], keep_data=True)
    r.check("the next start asks to continue", visible(r.dump("question.json"), "CWNDMENSAJE"))
    before, after = r.dump("before_quit.json"), r.dump("resumed.json")
    r.check("the game goes on as it was left", game_of(before) == game_of(after))
    r.check("the continued game is to be saved", after["puzzle"]["modified"] is True)


def main():
    game_dir, out, skip = sys.argv[1:4]
    r = Runs(game_dir, out, skip)
    save_and_open(r)
    quit_and_resume(r)
    failures = r.failures
    # Each on a program folder of its own, so the file window lists only its files.
    for name, test in (("edges", off_the_edges), ("refused", refused_continuation), ("copies", two_copies),
                       ("limit", size_limit)):
        r = Runs(game_dir, os.path.join(out, name), skip)
        test(r)
        failures += r.failures
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
