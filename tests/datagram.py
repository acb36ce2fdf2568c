#!/usr/bin/env python3
"""Runs tabulka with standard input a socket of datagrams (SOCK_SEQPACKET, and
SOCK_DGRAM) that brings a case's answers in one datagram longer than a read
(read_size of facts.txt), after a read's worth of blanks and more: the datagram
must be read whole, so the run is the case's own.

    datagram.py <tabulka> <case folder> <scratch folder> <table.awk>

A line @TABLE N@ of the case's files stands for the table that table.awk computes
for the step N, as for every case.
"""
import os
import re
import shutil
import socket
import subprocess
import sys

# The shared module is read from the source tree, which keeps no compiled copy.
sys.dont_write_bytecode = True
from tabulka_awk import facts, parting, table  # noqa: E402

program, case, work, table_awk = sys.argv[1:5]


def expected(path, comma):
    """Returns the bytes that a file of the case stands for, its tables filled in."""
    with open(path, "rb") as file:
        text = file.read()

    def filled(match):
        return table(table_awk, int(match.group(1)), comma)

    return re.sub(rb"^@TABLE ([0-9]+)@\n", filled, text, flags=re.M)


with open(os.path.join(case, "input"), "rb") as answers:
    datagram = b" " * (facts()["read_size"] + 904) + answers.read()
stdout = expected(os.path.join(case, "stdout"), False)
expect = os.path.join(case, "expect")

problems = []
# A socket of datagrams gets no end when its writer closes; the answers end in a
# line feed, after which the program reads no more.
for kind in ("SOCK_SEQPACKET", "SOCK_DGRAM"):
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(os.path.join(case, "files"), work)
    ours, theirs = socket.socketpair(socket.AF_UNIX, getattr(socket, kind))
    ours.send(datagram)
    run = subprocess.run([program], stdin=theirs, capture_output=True, cwd=work, check=False,
                         timeout=30)
    ours.close()
    theirs.close()
    if run.stdout != stdout:
        problems.append(f"{kind}: standard output differs: {parting(stdout, run.stdout)}")
    if run.returncode != 0 or run.stderr:
        problems.append(f"{kind}: status {run.returncode}, standard error: {run.stderr!r}")
    for name in os.listdir(expect):
        with open(os.path.join(work, name), "rb") as got:
            want = expected(os.path.join(expect, name), True)
            have = got.read()
            if want != have:
                problems.append(f"{kind}: {name} differs: {parting(want, have)}")
if problems:
    sys.exit("a datagram longer than a read:\n" + "\n".join(problems))
print("a datagram longer than a read: passed")
