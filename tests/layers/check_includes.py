#!/usr/bin/env python3
"""Fails when a folder of the program includes a header it must not use.

    check_includes.py SOURCE_DIR --layer LAYER [BELOW...] [--layer LAYER [BELOW...]]...

Each layer is given with every layer below it, all the way down the chain
of the top CMakeLists.txt. A folder may include its own headers and those
of the folders below it; an include of a folder above it, or of another
front end beside it, is reported with its file and line. The program's own
file at the top of SOURCE_DIR may include every folder.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"')


def allowed_folders(words):
    """Each layer and the folders it may include, itself among them."""
    allowed = {}
    layer = None
    for word in words:
        if word == "--layer":
            layer = None
        elif layer is None:
            layer = word
            allowed.setdefault(layer, {layer})
        else:
            allowed[layer].add(word)
    return allowed


def wrong_includes(root, allowed):
    every_layer = set(allowed)
    if not any((root / layer).is_dir() for layer in allowed):
        sys.exit(f"no folder of the layers in {root}")
    sources = [(layer, path) for layer in sorted(allowed)
               for path in sorted((root / layer).rglob("*")) if path.suffix in (".cpp", ".hpp")]
    sources += [(None, path) for path in sorted(root.glob("*.cpp"))]
    for layer, path in sources:
        may_use = allowed[layer] if layer else every_layer
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) not in may_use:
                where = path.relative_to(root)
                yield f"{where}:{number}: {layer or 'the program'} includes {match.group(1)}/"


def main():
    root = pathlib.Path(sys.argv[1])
    allowed = allowed_folders(sys.argv[2:])
    wrong = list(wrong_includes(root, allowed))
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
