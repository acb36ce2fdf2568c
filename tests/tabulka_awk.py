"""The table that tests/table.awk computes, for the Python tests."""
import os
import subprocess


def table(table_awk, step, comma):
    """Returns the table for the step, with decimal commas if comma is true."""
    command = ["awk", "-v", "step=%d" % step, "-v", "comma=%d" % bool(comma), "-f", table_awk]
    return subprocess.run(command, capture_output=True, check=True,
                          env=dict(os.environ, LC_ALL="C")).stdout
