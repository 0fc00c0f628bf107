#!/usr/bin/env python3
"""Checks values of an automation dump: check_dump.py DUMP PATH=JSON ...

PATH is a dotted path into the dump; a number picks an array element and `windows#CLASS` the first
top-level window of that class. `!PATH` asserts that the path does not exist. Prints every mismatch
and exits with 1 when there was one."""
import json
import sys


def lookup(doc, path):
    node = doc
    for part in path.split("."):
        if part.startswith("windows#"):
            matches = [w for w in node["windows"] if w["class"] == part[len("windows#"):]]
            if not matches:
                raise KeyError(part)
            node = matches[0]
        elif isinstance(node, list):
            node = node[int(part)]
        else:
            node = node[part]
    return node


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        doc = json.load(f)
    failures = 0
    for spec in sys.argv[2:]:
        if spec.startswith("!"):
            try:
                lookup(doc, spec[1:])
                print(f"{sys.argv[1]}: {spec[1:]} should be absent")
                failures += 1
            except (KeyError, IndexError):
                pass
            continue
        path, expected = spec.split("=", 1)
        try:
            actual = lookup(doc, path)
        except (KeyError, IndexError):
            print(f"{sys.argv[1]}: {path} is missing")
            failures += 1
            continue
        if actual != json.loads(expected):
            print(f"{sys.argv[1]}: {path} is {json.dumps(actual)}, expected {expected}")
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
