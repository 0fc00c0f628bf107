#!/usr/bin/env python3
"""The game on its real SDL window under a private Xvfb server, driven by xdotool as a player's
pointer would drive it: a new game, then one piece dragged 600 screen pixels in 200 moves 10 ms
apart. Reports the processor time of the whole process (all its threads) over the drag as a share
of one core, its resident memory, and as the baseline measured in the same run the X server's own
processor time over the same drag (what the display had to do with what it was handed). Then the
largest puzzle's resident memory, and the wake-ups of an idle game with the music off.

    bench/window_drag.py build/default/game/velmora build/default/tests/e2e/x_grab [--only drag|drag4k|largest|idle]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "tests", "e2e"))
from bmp24 import read as read_bmp  # noqa: E402

MOVES, STEP_MS, DISTANCE = 200, 10, 600
# Screen pixels of the game (the clicks the automation tests make, centred for the new-game window).
NEW_GAME_BUTTON = (150, 40)
NEW_GAME_WINDOW = (611, 316)
OK_IN_WINDOW, SIZE_TAB, PIECES_TAB, MORE = (172, 278), (20, 129), (20, 177), (390, 83)


def run_time_ns(pid):
    """Processor time of every thread of the process, from the scheduler's own counters."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def mapped(pid, names):
    with open(f"/proc/{pid}/maps") as f:
        text = f.read()
    return sorted({n for n in names if n in text})


class Session:
    """A private Xvfb of the given size and the game full screen on it."""

    def __init__(self, game, width, height, scale, work):
        self.work, self.scale = work, scale
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.env = dict(os.environ, DISPLAY=":" + number, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                        XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"))
        self.env.pop("WAYLAND_DISPLAY", None)
        os.makedirs(os.path.join(work, "config", "velmora"), exist_ok=True)
        with open(os.path.join(work, "config", "velmora", "Velmora.ini"), "w") as f:
            f.write("[Velmora]\nMusic=0\n")
        args = [game] + (["--scale", str(scale)] if scale > 1 else [])
        self.game = subprocess.Popen(args, env=self.env, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        self.xdo("key", "x")  # the intro ends on a character
        time.sleep(1.0)

    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    def click(self, x, y, pause=0.3):
        self.xdo("mousemove", x * self.scale, y * self.scale, "click", 1)
        time.sleep(pause)

    def new_game(self, screen, largest=False):
        self.click(*NEW_GAME_BUTTON, pause=1.0)
        wx, wy = (screen[0] - NEW_GAME_WINDOW[0]) // 2, (screen[1] - NEW_GAME_WINDOW[1]) // 2
        if largest:
            for tab, count in ((SIZE_TAB, 60), (PIECES_TAB, 80)):
                self.click(wx + tab[0], wy + tab[1])
                for _ in range(count):
                    self.click(wx + MORE[0], wy + MORE[1], pause=0.03)
        self.click(wx + OK_IN_WINDOW[0], wy + OK_IN_WINDOW[1], pause=2.0)

    def grab(self, grab, path):
        window = subprocess.run(["xdotool", "search", "--pid", str(self.game.pid), "--name", "^velmora$"], env=self.env,
                                capture_output=True, text=True, check=True).stdout.split()[-1]
        subprocess.run([grab, window, path], env=self.env, check=True)

    def new_game_piece(self, grab, screen):
        """A new game, and where one of its pieces lies."""
        self.grab(grab, os.path.join(self.work, "empty.bmp"))
        self.new_game(screen)
        self.grab(grab, os.path.join(self.work, "table.bmp"))
        return find_piece(os.path.join(self.work, "empty.bmp"), os.path.join(self.work, "table.bmp"), self.scale)

    def drag(self, x, y, screen_width):
        # Towards the wider side, so that no move is lost at the screen's edge.
        step = DISTANCE // MOVES * self.scale * (-1 if x > screen_width // 2 else 1)
        chain = ["mousemove", x * self.scale, y * self.scale, "mousedown", 1, "sleep", 0.2]
        for _ in range(MOVES):
            chain += ["mousemove_relative", "--", step, 0, "sleep", STEP_MS / 1000]
        chain += ["mouseup", 1]
        ours, server = run_time_ns(self.game.pid), run_time_ns(self.xvfb.pid)
        start = time.monotonic()
        self.xdo(*chain)
        wall = time.monotonic() - start
        return ((run_time_ns(self.game.pid) - ours) / 1e9 / wall, (run_time_ns(self.xvfb.pid) - server) / 1e9 / wall,
                wall)

    def close(self):
        for p in (self.game, self.xvfb):
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def find_piece(empty, table, scale):
    """A screen point well inside a piece: where the table after the new game differs from the empty
    table all around (the scatter differs from run to run, so it is looked for on the screen)."""
    width, height, before = read_bmp(empty)
    _, _, after = read_bmp(table)

    def differs(x, y):
        a, b = before[y][x * 3:x * 3 + 3], after[y][x * 3:x * 3 + 3]
        return sum(abs(p - q) for p, q in zip(a, b)) > 40

    r = 8 * scale
    for y in range(height // 2, height - 4 * r, 2 * scale):
        for x in range(width // 4, width - 4 * r, 2 * scale):
            if all(differs(x + i, y + j) for i in range(-r, r + 1, scale) for j in range(-r, r + 1, scale)):
                return x // scale, y // scale
    sys.exit("no piece found on the table")


def drag_case(game, grab, display, scale):
    screen = (display[0] // scale, display[1] // scale)
    with tempfile.TemporaryDirectory() as work:
        s = Session(game, display[0], display[1], scale, work)
        try:
            x, y = s.new_game_piece(grab, screen)
            core, server, wall = s.drag(x, y, screen[0])
            time.sleep(0.5)
            s.grab(grab, os.path.join(work, "after.bmp"))
            # Whatever lies there now (the table, or a piece that was beneath), it is not what was.
            _, _, table = read_bmp(os.path.join(work, "table.bmp"))
            _, _, after = read_bmp(os.path.join(work, "after.bmp"))
            px = x * scale * 3
            moved = table[y * scale][px - 15:px + 15] != after[y * scale][px - 15:px + 15]
            gl = mapped(s.game.pid, ["libGL", "libLLVM", "libEGL"])
            print(f"drag {display[0]}x{display[1]} scale {scale}: {core:.3f} core (X server {server:.3f}, "
                  f"x_base {core / server if server else float('nan'):.2f}) over {wall:.2f} s; "
                  f"resident {status(s.game.pid, 'VmRSS'):.0f} MB, threads {len(os.listdir(f'/proc/{s.game.pid}/task'))}, "
                  f"GL mapped: {', '.join(gl) or 'none'}; the piece {'left' if moved else 'did NOT leave'} ({x}, {y})")
        finally:
            s.close()


def largest_case(game):
    with tempfile.TemporaryDirectory() as work:
        s = Session(game, 1920, 1080, 1, work)
        try:
            before = status(s.game.pid, "VmRSS")
            s.new_game((1920, 1080), largest=True)
            print(f"largest puzzle 1920x1080: resident {status(s.game.pid, 'VmRSS'):.0f} MB "
                  f"(peak {status(s.game.pid, 'VmHWM'):.0f} MB; main screen {before:.0f} MB)")
        finally:
            s.close()


def idle_case(game, grab):
    with tempfile.TemporaryDirectory() as work:
        s = Session(game, 1920, 1080, 1, work)
        try:
            for what in ("main screen", "a game, clock running"):
                if what != "main screen":
                    x, y = s.new_game_piece(grab, (1920, 1080))
                    s.drag(x, y, 1920)  # the first pick starts the clock
                    time.sleep(1.0)
                first = switches(s.game.pid)
                time.sleep(5.0)
                print(f"idle, {what}: {(switches(s.game.pid) - first) / 5.0:.1f} wake-ups a second")
        finally:
            s.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("x_grab", help="build/default/tests/e2e/x_grab")
    parser.add_argument("--only", choices=["drag", "drag4k", "largest", "idle"])
    a = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (scripts/setup.sh installs it)")
    game, grab = os.path.realpath(a.game), os.path.realpath(a.x_grab)
    if a.only in (None, "drag"):
        drag_case(game, grab, (1920, 1080), 1)
    if a.only in (None, "drag4k"):
        drag_case(game, grab, (3840, 2160), 2)
    if a.only in (None, "largest"):
        largest_case(game)
    if a.only in (None, "idle"):
        idle_case(game, grab)


if __name__ == "__main__":
    main()
