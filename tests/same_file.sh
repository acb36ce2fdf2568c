#!/usr/bin/env bash
# A table file that is the file standard output or standard error goes to must be
# refused, as cat refuses an input file that is its output, so that the console's
# text and the table never mix in one file: the message nelzeOtevrit of the
# table, status -1, and the file holds only what the stream wrote there.
#   - tabulka > vysledky.csv: the file holds the run's console text alone;
#   - tabulka 2>> vysledky.csv: the file keeps what it held.
# A table file that is no regular file is no stream's file either, even where
# standard output is no regular file: a link to /dev/null with standard output a
# pipe makes a complete run.
#
#   same_file.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
set -euo pipefail
source "$(dirname "$0")/messages.sh"
source "$(dirname "$0")/scenario.sh" "$@"
printf '30\n' >krok.txt
{
  printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
  printf 'Nazev souboru s priponou je: krok.txt\n\nKrok je 30\n'
  printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru vysledky.csv\n'
  message nelzeOtevrit vysledky.csv
} >expected

status=0
"${emulator[@]}" "$program" <<<'krok txt vysledky' >vysledky.csv 2>stderr || status=$?
[[ $status == 255 ]] || problem "standard output into the table: exit status $status, expected 255 (-1)"
tr -d '\r' <vysledky.csv | cmp -s expected - ||
  problem "standard output into the table: the file is not the console's text alone:" \
    "$(parting expected vysledky.csv)"
[[ -s stderr ]] && problem "standard output into the table: standard error: $(cat stderr)"

printf 'stara tabulka\n' >vysledky.csv
status=0
"${emulator[@]}" "$program" <<<'krok txt vysledky' >stdout 2>>vysledky.csv || status=$?
[[ $status == 255 ]] || problem "standard error into the table: exit status $status, expected 255 (-1)"
tr -d '\r' <stdout | cmp -s expected - ||
  problem "standard error into the table: standard output differs:" \
    "$(parting expected stdout)"
[[ $(cat vysledky.csv) == 'stara tabulka' ]] ||
  problem "standard error into the table: the file changed: $(head -c 200 vysledky.csv)"

ln -s /dev/null nic.csv
{
  sed '$d' expected | sed 's/vysledky/nic/'
  LC_ALL=C awk -v step=30 -f "$table_awk"
} >expected.device
status=0
"${emulator[@]}" "$program" <<<'krok txt nic' 2>stderr | cat >stdout || status=${PIPESTATUS[0]}
[[ $status == 0 ]] || problem "a link to /dev/null as the table: exit status $status, expected 0"
tr -d '\r' <stdout | cmp -s expected.device - ||
  problem "a link to /dev/null as the table: standard output differs:" \
    "$(parting expected.device stdout)"
[[ -s stderr ]] && problem "a link to /dev/null as the table: standard error: $(cat stderr)"

((failed == 0)) && echo "same file: a table that standard output or error goes to is refused"
exit $failed
