#!/usr/bin/env python3
"""Fails, naming the file and line, when program code includes a header of a higher floor or any
Qt header. The floors, bottom up, are the folders below; every header is found by its bare name."""
import pathlib
import re
import sys

FLOORS = [
    ("platform", ["src/platform"]),
    ("sign base", ["src/symbol"]),
    ("score", ["src/score"]),
    ("text pane", ["src/text"]),
    ("sign kinds", ["src/signs"]),
    ("document", ["src/document", "src/oldformat"]),
    ("application", ["src/app", "src/palettes"]),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def floor_of(path, root):
    rel = path.relative_to(root).as_posix()
    for level, (_, dirs) in enumerate(FLOORS):
        if any(rel.startswith(d + "/") for d in dirs):
            return level
    return None


def main(root):
    root = pathlib.Path(root).resolve()
    files = [p for p in (root / "src").rglob("*") if p.suffix in (".h", ".cpp")]
    header_floor = {}
    for p in files:
        if p.suffix == ".h":
            header_floor[p.name] = floor_of(p, root)
    problems = []
    for p in files:
        mine = floor_of(p, root)
        if mine is None:
            continue
        program = mine > 0
        for number, line in enumerate(p.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            where = f"{p.relative_to(root)}:{number}"
            theirs = header_floor.get(pathlib.PurePath(name).name)
            if program and theirs is None and re.match(r"Q[A-Za-z]", name.split("/")[0]):
                problems.append(f"{where}: program code includes the Qt header <{name}>")
                continue
            if m.group(1) == '"' and theirs is not None and theirs > mine:
                problems.append(f"{where}: the {FLOORS[mine][0]} floor includes {name} of the "
                                f"{FLOORS[theirs][0]} floor above it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
