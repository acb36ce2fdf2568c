#!/usr/bin/env python3
"""A write to standard output that the system cuts short must be finished, not
taken for a failure: a stopped and continued program (Ctrl+Z in `tabulka | less`,
then fg) gets back from a write into a full pipe with only what fitted, here a
single byte. The pipe is made one page large and filled so that one byte of the
program's first write of table rows (4097 bytes: the name of 10 letters and 140
rows) fits; the program is stopped while it waits and continued. The run must then
be complete: its whole text in order, status 0, the table file whole.

    partial_write.py <tabulka> <table.awk> <scratch folder>
"""
import fcntl
import os
import select
import shutil
import signal
import subprocess
import sys
import time

# The shared module is read from the source tree, which keeps no compiled copy.
sys.dont_write_bytecode = True
from tabulka_awk import table  # noqa: E402

PAGE = 4096
program, table_awk, work = (os.path.abspath(a) for a in sys.argv[1:4])
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
with open(os.path.join(work, "krok.txt"), "w") as f:
    f.write("1\n")


def give_up(why):
    """Ends the test, and the program with it."""
    run.kill()
    sys.exit(why)


def read_until(fd, got, text, what):
    """Reads from fd onto got until it ends with text, for at most 10 s."""
    deadline = time.monotonic() + 10
    while not got.endswith(text):
        if time.monotonic() > deadline or len(got) > 65536:
            give_up("waited in vain for %s; the output ends: %r" % (what, bytes(got[-200:])))
        if select.select([fd], [], [], 0.1)[0]:
            got += os.read(fd, 65536)


def wait_in_write(pid):
    """Waits up to 10 s for the program to wait in a write to the full pipe."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        with open("/proc/%d/wchan" % pid) as f:
            if "pipe" in f.read():
                return
        time.sleep(0.05)
    give_up("the program never waited in its write to the full pipe")


name = "vysledky10"
reader, writer = os.pipe()
try:
    fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, PAGE)
except (AttributeError, OSError) as e:
    print("skipped: a pipe cannot be made one page large (%s)" % e)
    sys.exit(0)
run = subprocess.Popen([program], cwd=work, stdin=subprocess.PIPE, stdout=writer,
                       stderr=subprocess.PIPE)
got = bytearray()
read_until(reader, got, b"Zadej jmeno souboru bez pripony: ", "the first prompt")
run.stdin.write(b"krok txt\n")
run.stdin.flush()
read_until(reader, got, b"Krok je 1\nZadej jmeno souboru bez pripony: ", "the third prompt")
# All but one byte of the one page is taken; the program's next write is larger.
os.write(writer, b"x" * (PAGE - 1))
os.close(writer)
run.stdin.write(name.encode() + b"\n")
run.stdin.close()
wait_in_write(run.pid)
os.kill(run.pid, signal.SIGSTOP)
time.sleep(0.2)
os.kill(run.pid, signal.SIGCONT)
rest = bytearray()
while True:
    piece = os.read(reader, 65536)
    if not piece:
        break
    rest += piece
status = run.wait()
stderr = run.stderr.read()

problems = []
if not rest.startswith(b"x" * (PAGE - 1)):
    problems.append("the pipe's own bytes did not come first")
text = bytes(got + rest[PAGE - 1:])
expected = (b"Zadej jmeno souboru bez pripony: Zadej priponu: \n"
            b"Nazev souboru s priponou je: krok.txt\n\nKrok je 1\n"
            b"Zadej jmeno souboru bez pripony: \nUklada se do souboru " + name.encode() +
            b".csv\n" + table(table_awk, 1, False))
if text != expected:
    at = next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b),
              min(len(text), len(expected)))
    problems.append("standard output differs from byte %d on: %r, expected %r"
                    % (at, text[at:at + 60], expected[at:at + 60]))
if status != 0:
    problems.append("exit status %d, expected 0" % status)
if stderr:
    problems.append("standard error: %r" % stderr)
with open(os.path.join(work, name + ".csv"), "rb") as f:
    if f.read() != table(table_awk, 1, True):
        problems.append("%s.csv is not the step-1 table" % name)
for p in problems:
    print(p)
if not problems:
    print("partial write: a write cut to one byte was finished")
sys.exit(1 if problems else 0)
