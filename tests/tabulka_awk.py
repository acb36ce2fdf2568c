"""The table that tests/table.awk computes, the numbers of tests/facts.txt, the
program's messages and the brief report of a text that differs, for the Python
tests."""
import os
import re
import subprocess


def facts():
    """Returns the numbers of facts.txt by their names."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "facts.txt")) as text:
        pairs = (line.strip().split("=", 1) for line in text if "=" in line and line[0] != "#")
        return {name: int(value) for name, value in pairs}


def table(table_awk, step, comma):
    """Returns the table for the step, with decimal commas if comma is true."""
    command = ["awk", "-v", "step=%d" % step, "-v", "comma=%d" % bool(comma), "-f", table_awk]
    return subprocess.run(command, capture_output=True, check=True,
                          env=dict(os.environ, LC_ALL="C")).stdout


def message(name, *fills):
    """Returns the program's message of that name in its table (namespace zpravy of
    main.cpp), each %s replaced by the next of the fills, as tests/messages.sh does."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "main.cpp")) as code:
        found = re.search(r'^constexpr std::string_view %s = "(.*)";$' % name, code.read(), re.M)
    text = found.group(1)
    for fill in fills:
        text = text.replace("%s", fill, 1)
    return text.encode()


def parting(expected, got):
    """Returns where the bytes got (their CRs left out) first part from the expected
    ones, as tests/report.sh says it: the line's number and that line of each, or
    which one ends first."""
    got = got.replace(b"\r", b"")
    if got.startswith(expected):
        return "it goes on after the expected text's line %d" % expected.count(b"\n")
    if expected.startswith(got):
        return "it ends after line %d, where the expected text goes on" % got.count(b"\n")
    for number, (want, have) in enumerate(zip(expected.split(b"\n"), got.split(b"\n")), 1):
        if want != have:
            return "line %d: expected '%s', got '%s'" % (
                number, want[:120].decode(errors="replace"), have[:120].decode(errors="replace"))
    return "they differ"
