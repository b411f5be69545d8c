#!/usr/bin/env python3
"""Fails when a library's archive defines a writable global.

    check_writable_globals.py NM ARCHIVE...

Reads the symbols of every object in the archives with NM, the nm of the
toolchain that built them: a data symbol
(nm's B, b, D and d, and the unique and weak objects u, V and v) that lies
in a writable section (.bss, .data, thread-local data, and relocated data
that is not read-only after loading) is reported with its archive. The
constants, in .rodata and .data.rel.ro, are no state; nor is the pointer to
the exception personality that the compiler adds to a unit (DW.ref.*).
"""

import subprocess
import sys

DATA_CLASSES = set("BbDduVv")
WRITABLE_SECTIONS = (".bss", ".data", ".tbss", ".tdata", ".sbss", ".sdata")
CONSTANT_SECTIONS = (".rodata", ".data.rel.ro")


def writable(section):
    if section.startswith(CONSTANT_SECTIONS):
        return False
    return section.startswith(WRITABLE_SECTIONS)


def writable_globals(nm, archive):
    listing = subprocess.run([nm, "-C", "--format=sysv", "--defined-only", archive],
                             check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        fields = [field.strip() for field in line.split("|")]
        if len(fields) < 7:
            continue
        name, symbol_class, section = fields[0], fields[2], fields[6]
        if symbol_class in DATA_CLASSES and writable(section) and not name.startswith("DW.ref."):
            yield f"{archive}: {name} ({symbol_class} in {section})"


def main():
    nm = sys.argv[1]
    found = [line for archive in sys.argv[2:] for line in writable_globals(nm, archive)]
    for line in found:
        print(line)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
