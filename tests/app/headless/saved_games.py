#!/usr/bin/env python3
"""Saved games on the real program in automation mode.

  saved_games.py GAME_DIR OUT_DIR SKIP_INTRO_SCRIPT

Save and open: a new game, a piece into box 1 and one moved on the table, Ctrl+S, a name, Enter;
quit; a new start (which asks nothing: the game is saved), Ctrl+O, the file's cell, OK; the dump's
pieces, views, boxes, clock and hints must be those of the saved game. Quit and resume: a new game,
a piece moved, quit without saving; the next start asks to continue, Enter, and the dump's pieces
are those left at the quit.
"""

import json
import os
import shutil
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

    def run(self, name, lines, keep_data=False):
        """One start of the program: the intro skipped, then `lines`. Runs that replay a game from its
        start begin without the game an earlier run left unfinished; `keep_data` keeps it."""
        if not keep_data:
            shutil.rmtree(self.data, ignore_errors=True)
        path = os.path.join(self.out, name + ".script")
        with open(path, "w") as f:
            f.write("\n".join(self.skip + lines) + "\n")
        proc = subprocess.run([os.path.join(self.run_dir, "velmora"), "--headless", "--screen", "800x600",
                               "--script", path], cwd=self.out, env=self.env, capture_output=True, text=True,
                              timeout=300)
        self.check("run %s ended with 0 (%s)" % (name, proc.stderr.strip()), proc.returncode == 0)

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
    r = Runs(*sys.argv[1:4])
    save_and_open(r)
    quit_and_resume(r)
    sys.exit(1 if r.failures else 0)


if __name__ == "__main__":
    main()
