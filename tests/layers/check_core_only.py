#!/usr/bin/env python3
"""The program linked against the core alone answers as the full program does.

    check_core_only.py CORE_ONLY_PROGRAM BPMDELAY

Both answer the same tempos with every note value, its rate and the reverb
presets, in every format, given as arguments and through a pipe, on the
coprocessor and on the emulation; their output and exit status must agree
to the byte.
"""

import os
import subprocess
import sys

TEMPOS = ["1", "4", "64", "100.5", "120", "32764", " 2.5D1", "&H78", "0", "1E39", "12abc"]
FORMATS = ["text", "csv", "json"]
ENGINES = [("coprocessor", {}), ("emulation", {"87": "N"})]


def run(command, engine, piped):
    env = dict(os.environ, **engine)
    stdin = "".join(t + "\n" for t in TEMPOS) if piped else ""
    arguments = [] if piped else TEMPOS
    result = subprocess.run(command + arguments, input=stdin.encode(), env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return result.returncode, result.stdout, result.stderr


def main():
    core_only, full = sys.argv[1:3]
    failures = []
    for form in FORMATS:
        for engine_name, engine in ENGINES:
            for piped in (False, True):
                core = run([core_only, form], engine, piped)
                whole = run([full, "--notes=all", "--reverb", "--hz", f"--format={form}"],
                            engine, piped)
                where = f"{form}, {engine_name}, {'pipe' if piped else 'arguments'}"
                if not core[1]:
                    failures.append(f"{where}: no output")
                if core != whole:
                    failures.append(f"{where}: the core alone answers otherwise")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
