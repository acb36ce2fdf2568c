#!/usr/bin/env python3
"""A table file that a run is making belongs to that run alone, and changes only
at once, when the whole table is known. The first run (step 1) writes its
console into a pipe of one page that the test stops reading as soon as the first
row shows: the run then waits in a console write with its table file open and the
old table still in it (the rows come to the console once the file is open).
  - A second run on the same table file (step 30) must refuse it: the message
    nelzeOtevrit of t.csv, status -1, the file as it was. Natively the first run holds
    a lock; on Windows it shares the file only for reading.
  - The first run killed there (SIGTERM, as when its terminal is closed) must
    leave the old table whole.
  - A first run that is let go on must leave the new table whole, with no old
    bytes after it (the old table is longer).

    table_in_use.py <tabulka> <table.awk> <scratch folder> [<emulator as a|b|c>]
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
from tabulka_awk import message, table  # noqa: E402

PAGE = 4096
program, table_awk, work = (os.path.abspath(a) for a in sys.argv[1:4])
emulator = [word for word in (sys.argv[4] if len(sys.argv) > 4 else "").split("|") if word]
windows = bool(emulator)
line_end = b"\r\n" if windows else b"\n"
# The old table: longer than the step-1 table, so that a table not cut to its
# length would keep some of it.
OLD = b"stara tabulka;\n" * 1000
problems = []


def prepare():
    """Makes the scratch folder anew with the step files and the old table."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, step in (("k1.txt", "1\n"), ("k30.txt", "30\n")):
        with open(os.path.join(work, name), "w", encoding="ascii") as f:
            f.write(step)
    with open(os.path.join(work, "t.csv"), "wb") as f:
        f.write(OLD)


def table_file():
    """Returns what the table file holds."""
    with open(os.path.join(work, "t.csv"), "rb") as f:
        return f.read()


def start_waiting():
    """Starts the step-1 run and returns it, with the read end of its console, once
    it waits in a console write with its table file open."""
    reader, writer = os.pipe()
    fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, PAGE)
    run = subprocess.Popen(emulator + [program], stdin=subprocess.PIPE, stdout=writer,
                           stderr=subprocess.DEVNULL, cwd=work)
    os.close(writer)
    run.stdin.write(b"k1 txt t\n")
    run.stdin.close()
    got = b""
    deadline = time.monotonic() + 60
    first_row = b"    0;    0.0000;         -;" + line_end
    while first_row not in got:
        if time.monotonic() > deadline or run.poll() is not None:
            run.kill()
            sys.exit("the step-1 run showed no table row; its console: %r" % got[-300:])
        if select.select([reader], [], [], 0.1)[0]:
            got += os.read(reader, 256)
    # The rest of the rows is more than the pipe holds: the run cannot end now.
    time.sleep(0.5)
    if run.poll() is not None:
        sys.exit("the step-1 run ended although its console was not read")
    return run, reader


def finish(run, reader):
    """Reads the rest of a run's console and returns its status."""
    while os.read(reader, 65536):
        pass
    os.close(reader)
    return run.wait(timeout=60)


# A second run while the first waits, then the first killed.
prepare()
first, reader = start_waiting()
second = subprocess.run(emulator + [program], input=b"k30 txt t\n", capture_output=True,
                        cwd=work, timeout=60, check=False)
if second.returncode != 255 or not second.stdout.endswith(message("nelzeOtevrit", "t.csv")):
    problems.append("a second run on the table of a run that makes it: status %d, its "
                    "output ends %r" % (second.returncode, second.stdout[-60:]))
if table_file() != OLD:
    problems.append("a second run on the table of a run that makes it changed the file")
first.send_signal(signal.SIGTERM)
os.close(reader)
first.wait(timeout=60)
if table_file() != OLD:
    problems.append("a run killed while its console waited did not leave the old table "
                    "whole: the file holds %d bytes" % len(table_file()))

# The first run let go on.
prepare()
first, reader = start_waiting()
status = finish(first, reader)
new = table(table_awk, 1, True).replace(b"\n", line_end)
if status != 0 or table_file() != new:
    problems.append("a run let go on: status %d, the file %s" %
                    (status, "is the new table" if table_file() == new else
                     "holds %d bytes, not the new table" % len(table_file())))

if problems:
    sys.exit("table in use:\n  " + "\n  ".join(problems))
print("table in use: refused to a second run, old after a kill, new and whole at the end")
