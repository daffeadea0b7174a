#!/usr/bin/env python3
"""Checks that each game/ folder includes only engine/, itself and the folders below it.

Usage: check_layers.py SOURCE_ROOT LAYER [LAYER ...]   (layers bottom up, as game/CMakeLists.txt
lists them). Prints every include that goes the wrong way and exits 1 when there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([A-Za-z0-9_]+)/[^"]+"', re.MULTILINE)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    root = pathlib.Path(argv[1])
    layers = argv[2:]
    rank = {name: i for i, name in enumerate(layers)}
    game = root / "game"
    faults = []
    for path in sorted(game.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(game)
        if len(rel.parts) < 2:
            continue  # game/main.cpp stands on everything
        folder = rel.parts[0]
        if folder not in rank:
            faults.append(f"game/{rel}: folder '{folder}' is not in the layer list")
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if included not in rank:
                faults.append(f"game/{rel}: includes unknown folder '{included}'")
            elif rank[included] > rank[folder]:
                faults.append(f"game/{rel}: {folder} includes {included}, which stands above it")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"layers fine: {' -> '.join(layers)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
