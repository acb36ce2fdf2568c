#!/usr/bin/env bash
# Answers from a pipe that gives one line at a time, as a program that writes its
# lines as they come does: each line is then a read of its own. An empty line (a
# read of one byte) is no end of the input, and a byte order mark that starts a
# later read is a part of that answer, not a mark. (A script, not a case: the lines
# must come apart in time, each a read of its own.)
#
#   line_by_line.sh <tabulka> <table.awk> <scratch folder>
set -euo pipefail
# Natively only: no emulator.
source "$(dirname "$0")/scenario.sh" "" "$@"
printf '30\n' >krok.txt
table=$'\xef\xbb\xbfvysledky'

status=0
for line in '' krok txt "$table"; do
  printf '%s\n' "$line"
  sleep 0.2
done | "$program" >stdout 2>stderr || status=$?

{
  printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
  printf 'Nazev souboru s priponou je: krok.txt\n\nKrok je 30\n'
  printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru %s.csv\n' "$table"
  LC_ALL=C awk -v step=30 -f "$table_awk"
} >expected
LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk" >expected.csv

[[ $status == 0 ]] || problem "exit status $status, expected 0"
[[ -s stderr ]] && problem "standard error $(ending stderr)"
cmp -s expected stdout || problem "standard output differs, $(parting expected stdout)"
if [[ ! -e $table.csv ]]; then
  problem "no table file named $table.csv; the folder holds:" *
elif ! cmp -s expected.csv "$table.csv"; then
  problem "$table.csv is not the table that tests/table.awk computes, $(parting expected.csv "$table.csv")"
fi
exit $failed
