#!/usr/bin/env bash
# Runs tabulka under the limits that a shell or a batch system may set. Under a
# file-size limit (ulimit -f 4: 4096 bytes) a write past the limit must fail like a
# full disk, with its message and status -1, never kill the program (SIGXFSZ)
# without a word:
#   - the step-1 table (10440 bytes) passes the limit: the message that the table
#     file cannot be written, and the file holds its first 4096 bytes;
#   - standard output appended to a file that nearly reaches the limit: the table is
#     written whole, and the output's failure is reported on standard error.
# And under a limit of open files that leaves room for one file besides the standard
# streams (ulimit -n 4): each file is closed before the next is opened, so the
# step-1 run is whole.
#
#   limits.sh <tabulka> <table.awk> <scratch folder>
set -euo pipefail
source "$(dirname "$0")/messages.sh"

program=$(realpath "$1") table_awk=$(realpath "$2") work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
limit=4096
failed=0

# Fails the test with a message.
problem() {
  echo "$*"
  failed=1
}

# The console's text of a run with the step, up to its table (points) and the table.
dialogue() {
  printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
  printf 'Nazev souboru s priponou je: krok.txt\n\nKrok je %s\n' "$1"
  printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru vysledky.csv\n'
  LC_ALL=C awk -v step="$1" -f "$table_awk"
}

# The table that passes the limit; standard output is a pipe, which has none.
mkdir table && cd table
printf '1\n' >krok.txt
(ulimit -f $((limit / 1024)) && exec "$program" <<<'krok txt vysledky' 2>../table.stderr) |
  cat >../table.stdout && status=0 || status=${PIPESTATUS[0]}
cd ..
{ dialogue 1 && message nelzeZapsat vysledky.csv; } >table.expected
[[ $status == 255 ]] || problem "table past the limit: exit status $status, expected 255 (-1)"
cmp -s table.expected table.stdout ||
  { problem "table past the limit: standard output differs:" && diff table.expected table.stdout | head -20; }
[[ -s table.stderr ]] && problem "table past the limit: standard error: $(cat table.stderr)"
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" >table.csv.whole
head -c $limit table.csv.whole >table.csv.expected
cmp -s table.csv.expected table/vysledky.csv ||
  problem "table past the limit: vysledky.csv is not the table's first $limit bytes"

# Standard output that reaches the limit, appended to a file of nearly that size.
mkdir output && cd output
printf '30\n' >krok.txt
head -c 4000 /dev/zero | tr '\0' x >../output.stdout
status=0
(ulimit -f $((limit / 1024)) && exec "$program" <<<'krok txt vysledky' >>../output.stdout \
  2>../output.stderr) || status=$?
cd ..
dialogue 30 >output.dialogue
{ head -c 4000 /dev/zero | tr '\0' x && head -c $((limit - 4000)) output.dialogue; } >output.expected
[[ $status == 255 ]] || problem "output past the limit: exit status $status, expected 255 (-1)"
cmp -s output.expected output.stdout || problem "output past the limit: the output file is not" \
  "its first 4000 bytes and the start of the run's text, up to the limit"
[[ $(cat output.stderr) == "$(message vystupNelzeZapsat)" ]] ||
  problem "output past the limit: standard error is: $(cat output.stderr)"
LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk" >output.csv.expected
cmp -s output.csv.expected output/vysledky.csv ||
  problem "output past the limit: vysledky.csv is not the whole step-30 table"

# One file open at a time.
mkdir files && cd files
printf '1\n' >krok.txt
printf 'krok txt vysledky\n' >../files.input
status=0
# The descriptors that the test itself inherited are closed first: only the three
# standard streams stay open.
(
  exec <../files.input >../files.stdout 2>../files.stderr
  for fd in /proc/$BASHPID/fd/*; do
    ((${fd##*/} > 2)) && eval "exec ${fd##*/}>&-"
  done
  ulimit -n 4 && exec "$program"
) || status=$?
cd ..
dialogue 1 >files.expected
[[ $status == 0 ]] || problem "one open file at a time: exit status $status, expected 0"
cmp -s files.expected files.stdout || problem "one open file at a time: standard output differs:" \
  "$(diff files.expected files.stdout | head -5)"
[[ -s files.stderr ]] && problem "one open file at a time: standard error: $(cat files.stderr)"
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" | cmp -s - files/vysledky.csv ||
  problem "one open file at a time: vysledky.csv is not the whole step-1 table"

((failed == 0)) &&
  echo "limits: the table and the output each fail with their message, one open file is enough"
exit $failed
