#!/usr/bin/env python3
"""Checks that the game stands on the layer alone: check_seam.py COMPILE_COMMANDS.json SOURCE_DIR

Every folder of src/ but the layer's is game code. Its compile lines may name no include folder but
src/ and the layer's public headers (src/platform/include), so no library's header and none of the
layer's internals is found there; a probe compiled with each game target's own line proves that
<SDL.h> is not found. A library header that the compiler finds without an include folder
(<SDL2/SDL.h>, <alsa/asoundlib.h>, <zlib.h>) is caught in the sources: game code includes in angle
brackets only the standard library's headers and the few of the system named below.
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem
format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator
latch limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
""".split())
# The system's own headers that game code may use: case-blind comparison and the processor's vector
# instructions.
SYSTEM_HEADERS = {"strings.h", "immintrin.h"}
PROBE = "#include <SDL.h>\n"
CONTROL = "#include <memory>\n"  # what every game line compiles, or the probe proves nothing
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.M)


def game_areas(source_dir):
    src = os.path.join(source_dir, "src")
    return sorted(d for d in os.listdir(src) if d != "platform" and os.path.isdir(os.path.join(src, d)))


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


INCLUDE_FLAGS = ("-I", "-isystem", "-iquote", "-idirafter")


def include_dirs(args, directory):
    dirs = []
    i = 0
    while i < len(args):
        a = args[i]
        if a in INCLUDE_FLAGS and i + 1 < len(args):
            dirs.append(args[i + 1])
            i += 2
            continue
        dirs += [a[len(flag):] for flag in INCLUDE_FLAGS if a.startswith(flag) and len(a) > len(flag)][:1]
        i += 1
    return [os.path.normpath(os.path.join(directory, d)) for d in dirs]


def object_of(args):
    return args[args.index("-o") + 1] if "-o" in args else ""


def probe_compiles(args, source, directory, probe):
    """Compiles the probe with a game source's own line: its compiler, flags and include folders."""
    line = []
    i = 0
    while i < len(args):
        if args[i] == "-o":
            i += 2
            continue
        if args[i] != "-c" and os.path.normpath(os.path.join(directory, args[i])) != source:
            line.append(args[i])
        i += 1
    return subprocess.run(line + ["-fsyntax-only", probe], cwd=directory, capture_output=True).returncode == 0


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    commands_path, source_dir = sys.argv[1], os.path.realpath(sys.argv[2])
    allowed = {os.path.join(source_dir, "src"), os.path.join(source_dir, "src", "platform", "include")}
    areas = game_areas(source_dir)
    # The game's own targets are those defined in its folders; tests that compile a game source
    # into themselves may reach the layer's internals.
    target_dir = re.compile(r"^src/(%s)/CMakeFiles/([^/]+)\.dir/" % "|".join(map(re.escape, areas)))
    with open(commands_path) as f:
        commands = json.load(f)

    faults = []
    one_line_per_target = {}
    foreign = set()  # (target, folder), each reported at its first source
    for entry in commands:
        args = arguments(entry)
        match = target_dir.match(object_of(args))
        if not match:
            continue
        target = match.group(2)
        one_line_per_target.setdefault(target, (args, os.path.normpath(entry["file"]), entry["directory"]))
        for d in include_dirs(args, entry["directory"]):
            if os.path.realpath(d) not in allowed and (target, d) not in foreign:
                foreign.add((target, d))
                faults.append("%s: %s is compiled with the include folder %s" % (target, entry["file"], d))
    if not one_line_per_target:
        faults.append("no compile line of a game target in " + commands_path)

    with tempfile.TemporaryDirectory() as work:
        probe, control = os.path.join(work, "probe.cpp"), os.path.join(work, "control.cpp")
        with open(probe, "w") as f:
            f.write(PROBE)
        with open(control, "w") as f:
            f.write(CONTROL)
        for target, (args, source, directory) in sorted(one_line_per_target.items()):
            if not probe_compiles(args, source, directory, control):
                faults.append("%s: its compile line does not compile a probe at all" % target)
            elif probe_compiles(args, source, directory, probe):
                faults.append("%s: #include <SDL.h> compiles on its compile line" % target)

    for area in areas:
        for root, _, files in os.walk(os.path.join(source_dir, "src", area)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="latin-1") as f:
                    text = f.read()
                for header in ANGLE_INCLUDE.findall(text):
                    if header not in STANDARD_HEADERS and header not in SYSTEM_HEADERS:
                        faults.append("%s includes <%s>: game code reaches the system through the layer"
                                      % (os.path.relpath(path, source_dir), header))

    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print("the game's %d targets stand on the layer alone" % len(one_line_per_target))


if __name__ == "__main__":
    main()
