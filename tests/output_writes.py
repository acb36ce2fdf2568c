#!/usr/bin/env python3
"""Runs tabulka at step 1 with standard output a channel that keeps each write
whole, and checks how the run's text was cut into writes: each prompt goes out at
once, with what came before it, and so does the line that names a file before the
file is opened (an open may wait), and the rest gathers into writes of at most
read_size (facts.txt) bytes, each of whole pieces (the rows), a write made only when the next piece would
not fit.
  - Natively standard output is a SOCK_SEQPACKET socket, where each write arrives as
    a datagram of its own. With valgrind, whose trace of system calls shows the
    writes to the table file, the whole table must go to it in one write, so that
    the file changes at once.
  - On Windows the helper (pomocnik.exe vystup) gives the program a message-mode
    pipe, where each write is a message, and tells their sizes. There each write
    goes out in pieces of 1024 bytes of the text, every line feed made CR LF, so
    that a piece fits the buffers of its conversion.

    output_writes.py <tabulka> <table.awk> <scratch folder>
                     [--valgrind <valgrind>] [--windows <emulator as a|b|c> <helper>]
"""
import argparse
import os
import re
import shutil
import socket
import subprocess
import sys

# The shared module is read from the source tree, which keeps no compiled copy.
sys.dont_write_bytecode = True
from tabulka_awk import facts, table  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("program")
parser.add_argument("table_awk")
parser.add_argument("work")
parser.add_argument("--valgrind")
parser.add_argument("--windows", nargs=2)
arguments = parser.parse_args()
program, table_awk, work = arguments.program, arguments.table_awk, arguments.work
valgrind = arguments.valgrind
windows = arguments.windows
WRITE = facts()["read_size"]
WINDOWS_PIECE = 1024
PROMPTS = (b"Zadej jmeno souboru bez pripony: ", b"Zadej priponu: ")
# The lines that name a file before it is opened.
OPENS = (b"Nazev souboru s priponou je: ", b"Uklada se do souboru ")


def transcript(table_name):
    """Returns the pieces of the run's text, each prompt and each line one of them."""
    text = (PROMPTS[0] + PROMPTS[1] + b"\nNazev souboru s priponou je: krok.txt\n"
            + b"\nKrok je 1\n" + PROMPTS[0] + b"\nUklada se do souboru " + table_name
            + b".csv\n" + table(table_awk, 1, False))
    prompts = b"|".join(re.escape(prompt) for prompt in PROMPTS)
    return re.findall(rb"(?:" + prompts + rb")|[^\n]*\n", text)


def writes(pieces):
    """Returns the writes that the pieces make by the rule above."""
    done, waiting = [], b""
    for piece in pieces:
        if len(waiting) + len(piece) > WRITE:
            done.append(waiting)
            waiting = b""
        waiting += piece
        if piece in PROMPTS or piece.startswith(OPENS):
            done.append(waiting)
            waiting = b""
    return done + [waiting] if waiting else done


def run(table_name):
    """Returns the sizes of a run's writes of standard output and natively their
    text (None on Windows), its status and its standard error, and the sizes of the
    writes to descriptors other than the standard ones (None without valgrind)."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with open(os.path.join(work, "krok.txt"), "w", encoding="ascii") as step:
        step.write("1\n")
    answers = b"krok txt " + table_name + b"\n"
    if windows:
        emulator, helper = windows
        command = [word for word in emulator.split("|") if word]
        command += [helper, "vystup", "Z:" + program]
        # Now and then wine ends a process with status 1 before it has run at all,
        # where the helper or the program would have written something: such a run
        # is made once more, as tests/run_program.cmake makes it, and the second
        # counts.
        for attempt in (1, 2):
            done = subprocess.run(command, input=answers, capture_output=True, cwd=work,
                                  check=False, timeout=60)
            if attempt == 2 or done.returncode != 1 or done.stdout or done.stderr:
                break
            print(f"{emulator} ended {helper} with status 1 before any output; once more")
        return [int(size) for size in done.stdout.split()], None, done.returncode, done.stderr, None
    ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    # Room for the whole run's datagrams, so that the program never waits for the test.
    ours.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
    theirs.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 20)
    trace = os.path.join(work, "..", "output_writes.trace")
    command = [program]
    if valgrind:
        command = [valgrind, "--tool=none", "--trace-syscalls=yes", "--log-file=" + trace, program]
    done = subprocess.run(command, input=answers, stdout=theirs, stderr=subprocess.PIPE, cwd=work,
                          check=False, timeout=30)
    theirs.close()
    datagrams = []
    ours.setblocking(False)
    while True:
        try:
            datagram = ours.recv(1 << 16)
        except BlockingIOError:
            break
        if not datagram:
            break
        datagrams.append(datagram)
    ours.close()
    sizes = None
    if valgrind:
        with open(trace, "rb") as log:
            sizes = [int(size) for fd, size in
                     re.findall(rb"sys_write \( ([0-9]+), 0x[0-9a-f]+, ([0-9]+) \)", log.read())
                     if int(fd) > 2]
    return [len(d) for d in datagrams], b"".join(datagrams), done.returncode, done.stderr, sizes


def sizes_of(flushes):
    """Returns the sizes of the writes that the program's flushes make on this platform."""
    if not windows:
        return [len(flush) for flush in flushes]
    pieces = [flush[at:at + WINDOWS_PIECE] for flush in flushes
              for at in range(0, len(flush), WINDOWS_PIECE)]
    return [len(piece) + piece.count(b"\n") for piece in pieces]


problems = []
name = b"vysledky"
want = writes(transcript(name))
got, text, status, stderr, sizes = run(name)
if status != 0 or stderr:
    problems.append(f"table {name.decode()}: status {status}, standard error {stderr!r}")
if got != sizes_of(want):
    problems.append(f"table {name.decode()}: writes of {got} bytes, expected {sizes_of(want)}")
if text is not None and text != b"".join(want):
    problems.append(f"table {name.decode()}: the text of standard output differs")
csv = table(table_awk, 1, True)
with open(os.path.join(work, name.decode() + ".csv"), "rb") as written:
    if written.read() != (csv.replace(b"\n", b"\r\n") if windows else csv):
        problems.append(f"table {name.decode()}: the file is not the step-1 table")
want_sizes = [len(csv)]
if sizes is not None and sizes != want_sizes:
    problems.append(f"table {name.decode()}: its file written in writes of {sizes} bytes, "
                    f"expected {want_sizes}")
if problems:
    sys.exit("standard output cut into writes:\n" + "\n".join(problems))
print("standard output cut into writes: passed")
