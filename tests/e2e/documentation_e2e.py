"""End-to-end test of the documentation: every example in the README, the
files of doc/ and the man page is run, and what it prints must match what
the text shows, byte for byte.

An example is a code block whose lines start with `$ `: each such line is a
command, and the lines up to the next command are what it prints, standard
error in its place among standard output. A block's commands run in one
shell, in a fresh directory, with the built program first on PATH as
`bpmdelay`. A command written without `$ ` is an illustration and is not
run. In the man page the blocks are the `.nf` ... `.fi` regions.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 documentation_e2e.py DocumentationTest.test_name`.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BINARY = os.environ.get("BPMDELAY_BINARY", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
README = os.path.join(SOURCE, "README.md")
MAN_PAGE = os.path.join(SOURCE, "doc", "bpmdelay.1")

# The rows of a terminal that the README's start fills before one scrolls.
FIRST_SCREEN_ROWS = 50
FIRST_SCREEN_EXAMPLES = ("$ bpmdelay 120", "$ bpmdelay --notes=all 120",
                         "$ bpmdelay --format=csv 120")
# Programs an example may need beyond the shell's own; its block is skipped
# where one is missing, as the end-to-end test of that program is.
OPTIONAL_PROGRAMS = ("sox", "bpm")

# The roff escapes that examples in the man page use.
ROFF_ESCAPES = ((r"\-", "-"), (r"\e", "\\"), (r"\&", ""), (r"\(aq", "'"), (r"\(dq", '"'))


class Example:
    def __init__(self, where, commands):
        self.where = where
        # [(command, the lines it prints)]
        self.commands = commands

    def script(self):
        return "\n".join(command for command, _ in self.commands) + "\n"

    def expected(self):
        return "".join(line + "\n" for _, printed in self.commands for line in printed)


def examples_of_block(where, lines):
    """The commands of one code block and what each prints; none when the
    block has no `$ ` line first."""
    while lines and not lines[-1].strip():
        lines.pop()
    if not lines or not lines[0].startswith("$ "):
        return []
    commands = []
    for line in lines:
        if line.startswith("$ "):
            commands.append((line[2:], []))
        else:
            commands[-1][1].append(line)
    return [Example(where, commands)]


def markdown_examples(path):
    """The indented code blocks of a Markdown file (four blanks, inside a
    list item as well), blank lines within a block included."""
    examples = []
    block, start, indent = [], 0, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], start=1):
        stripped = line.lstrip(" ")
        depth = len(line) - len(stripped)
        inside = indent is not None and (not stripped or depth >= indent)
        if inside:
            block.append(line[indent:])
            continue
        if indent is not None:
            examples += examples_of_block(f"{os.path.relpath(path, SOURCE)}:{start}", block)
            block, indent = [], None
        if stripped.startswith("$ ") and depth >= 4:
            block, start, indent = [stripped], number, depth
    return examples


def man_page_examples(path):
    examples = []
    block, start = None, 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), start=1):
            if line == ".nf":
                block, start = [], number + 1
            elif line == ".fi" and block is not None:
                examples += examples_of_block(f"{os.path.relpath(path, SOURCE)}:{start}", block)
                block = None
            elif block is not None:
                for escape, plain in ROFF_ESCAPES:
                    line = line.replace(escape, plain)
                block.append(line)
    return examples


def documentation_files():
    return [README] + sorted(glob.glob(os.path.join(SOURCE, "doc", "*.md")))


class DocumentationTest(unittest.TestCase):
    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="bpmdelay-doc-bin-")
        self.addCleanup(shutil.rmtree, self.bin)
        os.symlink(os.path.abspath(BINARY), os.path.join(self.bin, "bpmdelay"))

    def run_example(self, example):
        with tempfile.TemporaryDirectory(prefix="bpmdelay-doc-") as directory:
            environment = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"],
                               LANG="C.UTF-8", LC_ALL="", LC_CTYPE="")
            result = subprocess.run(["sh", "-c", example.script()], cwd=directory,
                                    env=environment, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    timeout=120)
        return result.stdout.decode("utf-8", "replace")

    def check_examples(self, examples):
        for example in examples:
            with self.subTest(example=example.where):
                missing = [name for name in OPTIONAL_PROGRAMS
                           if re.search(rf"(^|[|;] *){name} ", example.script(), re.M)
                           and not shutil.which(name)]
                if missing:
                    self.skipTest(f"{', '.join(missing)} not installed")
                self.assertEqual(self.run_example(example), example.expected(),
                                 f"{example.where}:\n{example.script()}")

    def test_every_example_of_the_readme_and_the_doc_files(self):
        self.assertTrue(markdown_examples(README), "the README has examples")
        for path in documentation_files():
            with self.subTest(file=os.path.relpath(path, SOURCE)):
                self.check_examples(markdown_examples(path))

    def test_every_example_of_the_man_page(self):
        examples = man_page_examples(MAN_PAGE)
        self.assertTrue(examples, "the man page has examples")
        self.check_examples(examples)

    def test_the_readme_opens_with_the_three_examples(self):
        with open(README, encoding="utf-8") as f:
            first_screen = f.read().split("\n")[:FIRST_SCREEN_ROWS]
        commands = [line.strip() for line in first_screen if line.strip().startswith("$ ")]
        self.assertEqual(commands, list(FIRST_SCREEN_EXAMPLES))

    def test_every_link_between_the_documents_leads_to_a_file(self):
        for path in documentation_files():
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for target in re.findall(r"\]\(([^)#\s]+)(?:#[^)]*)?\)", text):
                if re.match(r"[a-z]+:", target):
                    continue
                with self.subTest(file=os.path.relpath(path, SOURCE), link=target):
                    resolved = os.path.join(os.path.dirname(path), target)
                    self.assertTrue(os.path.exists(resolved), resolved)


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
