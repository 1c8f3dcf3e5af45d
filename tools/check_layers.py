#!/usr/bin/python3
"""Holds the house in order: a folder includes only those below it, and each library stays where it belongs."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Each folder, and the one that it stands on. Folders that stand on the same one must not know each other.
STANDS_ON = {
    "src/base": None,
    "src/platform": "src/base",
    "src/common": "src/platform",
    "src/game": "src/common",
    "src/battle": "src/game",
    "src/screens": "src/battle",
    "src/online": "src/battle",
    "src/flitter": "src/game",
    "server": "src/base",
}

# The start of a library's header names, and the only place that may include them.
LIBRARY_HOMES = {
    "SDL": "src/platform/",
    "curl/": "src/platform/",
    "box2d/": "src/platform/",
    "nlohmann/": "src/base/json.cpp",
    "httplib": "server/",
    "SQLiteCpp/": "server/",
}

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')


def reachable_from(folder):
    while folder:
        yield folder
        folder = STANDS_ON[folder]


def is_allowed(file, bracket, header):
    if bracket == "<":
        return all(file.startswith(home) for start, home in LIBRARY_HOMES.items() if header.startswith(start))
    if ".." in header:
        return False
    folder = next((folder for folder in STANDS_ON if file.startswith(folder + "/")), None)
    if not folder:  # The composition root, which knows every folder of the game.
        return (ROOT / "src" / header).exists()
    if not (ROOT / "src" / header).exists():  # Only the server has headers outside src/.
        return folder == "server"
    return any(f"src/{header}".startswith(f"{lower}/") for lower in reachable_from(folder))


def problems():
    for path in sorted(path for top in ("src", "server") for path in (ROOT / top).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        file = path.relative_to(ROOT).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and not is_allowed(file, *match.groups()):
                yield f"{file}:{number}: may not include {match[2]}"


if __name__ == "__main__":
    sys.exit("\n".join(problems()) or 0)
