"""The pipe mode of the built program under faults: what it reads, what it
writes and how it ends when standard input or output misbehave.

The binary comes from the BPMDELAY_BINARY environment variable. Run one test
with `python3 pipe_faults_e2e.py PipeFaults.test_name`.
"""

import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_memory import peak_resident_kib  # noqa: E402

BINARY = os.environ.get("BPMDELAY_BINARY", "")
# The sanitizers keep memory of their own beside the program's.
SANITIZED = os.environ.get("BPMDELAY_SANITIZED", "0") == "1"

BLOCK_120 = (b"120 BPM\n"
             b" 500 ms delay time per 1/4 note\n"
             b" 250 ms delay time per 1/8 note\n"
             b" 125 ms delay time per 1/16 note\n"
             b" 62 ms delay time per 1/32 note\n"
             b" 31 ms delay time per 1/64 note\n")
CANNOT_WRITE = b"bpmdelay: cannot write the results to standard output\n"


def run(stdin=None, stdout=subprocess.PIPE, arguments=(), closed=(), input_bytes=None,
        timeout=30):
    """Runs the program; `closed` names the standard descriptors it starts without."""
    def close_them():
        for fd in closed:
            os.close(fd)
    return subprocess.run([BINARY, *arguments], stdin=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, input=input_bytes, timeout=timeout,
                          preexec_fn=close_them if closed else None)


def endless_producer(pipe_write_fd, stop):
    """Writes tempo lines until told to stop or the reader is gone."""
    chunk = b"120\n" * 4096
    try:
        while not stop.is_set():
            os.write(pipe_write_fd, chunk)
    except OSError:
        pass
    finally:
        os.close(pipe_write_fd)


@unittest.skipUnless(BINARY, "BPMDELAY_BINARY names the program to test")
class PipeFaults(unittest.TestCase):
    def test_a_read_error_is_reported_not_taken_for_the_end(self):
        directory = os.open("/", os.O_RDONLY)
        self.addCleanup(os.close, directory)
        cases = (
            ("a directory", dict(stdin=directory), "Is a directory"),
            ("closed", dict(closed=(0,)), "Bad file descriptor"),
        )
        for what, options, reason in cases:
            with self.subTest(stdin=what):
                result = run(**options)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr,
                                 f"bpmdelay: cannot read standard input: {reason}\n".encode())

    def test_a_non_blocking_input_is_waited_for_and_read_to_its_end(self):
        # Another user of the pipe made it non-blocking; tempos that come
        # later are still answered.
        read_end, write_end = os.pipe()
        flags = fcntl.fcntl(read_end, fcntl.F_GETFL)
        fcntl.fcntl(read_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        with subprocess.Popen([BINARY], stdin=read_end, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as child:
            os.close(read_end)
            os.write(write_end, b"120\n")
            time.sleep(0.3)
            os.write(write_end, b"120\n")
            os.close(write_end)
            out, err = child.communicate(timeout=30)
        self.assertEqual((child.returncode, err), (0, b""))
        self.assertEqual(out, BLOCK_120 + b"\n" + BLOCK_120)

    def test_a_result_is_written_before_the_program_waits_for_more(self):
        with subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as child:
            child.stdin.write(b"120\n")
            child.stdin.flush()
            # The block comes while the input stays open.
            self.assertEqual(child.stdout.read(len(BLOCK_120)), BLOCK_120)
            child.stdin.write(b"120\n")
            child.stdin.close()
            self.assertEqual(child.stdout.read(), b"\n" + BLOCK_120)
            self.assertEqual(child.wait(timeout=30), 0)

    def test_the_first_failed_write_ends_the_program(self):
        full = os.open("/dev/full", os.O_WRONLY)
        self.addCleanup(os.close, full)
        cases = (
            ("full", dict(stdout=full)),
            ("closed", dict(closed=(1,))),
        )
        for what, options in cases:
            with self.subTest(stdout=what):
                # An endless producer: the program must end by itself.
                read_end, write_end = os.pipe()
                stop = threading.Event()
                producer = threading.Thread(target=endless_producer, args=(write_end, stop))
                producer.start()
                try:
                    result = run(stdin=read_end, **options)
                finally:
                    stop.set()
                    os.close(read_end)
                    producer.join()
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, CANNOT_WRITE)

    def test_a_broken_pipe_with_sigpipe_ignored_ends_the_program(self):
        # Python starts its children with SIGPIPE as it found it unless told
        # otherwise; here the program inherits it ignored, as from many
        # supervisors.
        previous = signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        self.addCleanup(signal.signal, signal.SIGPIPE, previous)
        out_read, out_write = os.pipe()
        os.close(out_read)  # nobody will ever read the results
        read_end, write_end = os.pipe()
        stop = threading.Event()
        producer = threading.Thread(target=endless_producer, args=(write_end, stop))
        producer.start()
        try:
            with subprocess.Popen([BINARY], stdin=read_end, stdout=out_write,
                                  stderr=subprocess.PIPE, restore_signals=False) as child:
                _, err = child.communicate(timeout=30)
        finally:
            stop.set()
            os.close(read_end)
            os.close(out_write)
            producer.join()
        self.assertEqual(child.returncode, 1)
        self.assertEqual(err, CANNOT_WRITE)

    def test_a_300_megabyte_line_takes_bounded_memory_and_a_short_message(self):
        child = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
        self.addCleanup(child.kill)
        chunk = b"0" * (1 << 20)
        for _ in range(300):
            child.stdin.write(chunk)
        child.stdin.write(b"120\n")
        child.stdin.flush()
        # Its own high-water mark, while it still waits for more input.
        time.sleep(0.2)
        peak_kib = peak_resident_kib(child.pid)
        out, err = child.communicate(b"120\n", timeout=30)
        if not SANITIZED:
            self.assertLessEqual(peak_kib, 8 * 1024)
        self.assertEqual(child.returncode, 1)
        self.assertEqual(err, b"bpmdelay: line 1: " + b"0" * 64 +
                         b"...: the tempo is longer than 255 characters\n")
        self.assertEqual(out, BLOCK_120)

    def test_lines_end_with_lf_cr_lf_or_a_lone_cr(self):
        result = run(input_bytes=b"120\r120\r\n120\n120\r")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, b"\n".join([BLOCK_120] * 4))

    def test_a_tempo_longer_than_255_characters_is_rejected(self):
        for name, feed, arguments, where in (
                ("a line", b"0" * 253 + b"120\n", (), b"line 1: "),
                ("an argument", None, ("0" * 253 + "120",), b"")):
            with self.subTest(tempo=name):
                result = run(input_bytes=feed, arguments=arguments,
                             stdin=subprocess.DEVNULL if feed is None else None)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, b"bpmdelay: " + where + b"0" * 64 +
                                 b"...: the tempo is longer than 255 characters\n")

    def test_messages_show_no_escape_sequence(self):
        hostile = "--\x1b]2;PWNED\x07\x1b[2J"
        result = run(arguments=(hostile,), stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr, b"bpmdelay: unknown option "
                         b"'--\\x1b]2;PWNED\\x07\\x1b[2J' (try 'bpmdelay --help')\n")
        result = run(input_bytes=b"\x9b2J\n\xc2\x9b6n\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         b"bpmdelay: line 1: \\x9b2J: not a number\n"
                         b"bpmdelay: line 2: \\u{9b}6n: not a number\n")

    def test_a_double_dash_ends_the_options_and_a_dash_is_standard_input(self):
        result = run(arguments=("120", "-", "--", "--help"), input_bytes=b"120\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, BLOCK_120 + b"\n" + BLOCK_120)
        self.assertEqual(result.stderr,
                         b"bpmdelay: --help: not a number\n")


if __name__ == "__main__":
    if not BINARY:
        sys.exit("BPMDELAY_BINARY names the program to test")
    unittest.main()
