#!/usr/bin/env python3
"""Runs tabulka with standard input a SOCK_SEQPACKET socket that brings a case's
answers in one datagram longer than a read of 4096 bytes, after 5000 blanks: the
datagram must be read whole, so the run is the case's own.

    datagram.py <tabulka> <case folder> <scratch folder>
"""
import os
import shutil
import socket
import subprocess
import sys

program, case, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
shutil.copytree(os.path.join(case, "files"), work)
with open(os.path.join(case, "input"), "rb") as answers:
    datagram = b" " * 5000 + answers.read()
ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
ours.send(datagram)
ours.close()
run = subprocess.run([program], stdin=theirs, capture_output=True, cwd=work, check=False)
theirs.close()

problems = []
with open(os.path.join(case, "stdout"), "rb") as expected:
    if run.stdout != expected.read():
        problems.append("standard output differs:\n" + run.stdout.decode(errors="replace"))
if run.returncode != 0 or run.stderr:
    problems.append(f"status {run.returncode}, standard error: {run.stderr!r}")
expect = os.path.join(case, "expect")
for name in os.listdir(expect):
    with open(os.path.join(expect, name), "rb") as want, open(os.path.join(work, name), "rb") as got:
        if want.read() != got.read():
            problems.append(f"{name} differs")
if problems:
    sys.exit("a datagram longer than a read:\n" + "\n".join(problems))
print("a datagram longer than a read: passed")
