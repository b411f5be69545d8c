#!/usr/bin/env python3
"""Fails when an archive appears more than once on a program's link line.

    check_link_line.py BUILD_NINJA TARGET

Static libraries that depend on each other in a loop are repeated on the link
line; libraries in layers appear once each.
"""

import collections
import re
import sys


def link_libraries(build_ninja, target):
    lines = open(build_ninja, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        if re.match(rf"build {re.escape(target)}: CXX_EXECUTABLE_LINKER", line):
            for following in lines[i + 1:]:
                if not following.startswith("  "):
                    break
                name, _, value = following.strip().partition(" = ")
                if name == "LINK_LIBRARIES":
                    return value.split()
            return []
    sys.exit(f"no link rule for {target} in {build_ninja}")


def main():
    build_ninja, target = sys.argv[1:3]
    archives = [item for item in link_libraries(build_ninja, target) if item.endswith(".a")]
    repeated = [name for name, count in collections.Counter(archives).items() if count > 1]
    print(f"{target}: {' '.join(archives)}")
    if repeated:
        sys.exit(f"archives on the link line more than once: {' '.join(repeated)}")
    if not archives:
        sys.exit("no archive on the link line")


if __name__ == "__main__":
    main()
