#!/usr/bin/env python3
"""Fails when a program's link map holds an object of a library it must not use.

    check_link_map.py MAP LIBRARY... --not LIBRARY...

The map is the linker's (-Wl,-Map). Each library before --not must have an
object in it, so that an empty or foreign map cannot pass; no library after
--not may have any.
"""

import re
import sys


def libraries_linked(map_text):
    """The project's libraries that gave an object to the program."""
    return set(re.findall(r"libbpmdelay_([a-z_]+)\.a\(", map_text))


def main():
    arguments = sys.argv[1:]
    split = arguments.index("--not")
    map_path, needed, forbidden = arguments[0], arguments[1:split], arguments[split + 1:]
    linked = libraries_linked(open(map_path, encoding="utf-8", errors="replace").read())
    print(f"{map_path}: objects of {' '.join(sorted(linked))}")
    missing = [name for name in needed if name not in linked]
    present = [name for name in forbidden if name in linked]
    if missing:
        sys.exit(f"no object of {' '.join(missing)} in the map")
    if present:
        sys.exit(f"objects of {' '.join(present)} in the map")


if __name__ == "__main__":
    main()
