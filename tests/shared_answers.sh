#!/usr/bin/env bash
# Runs tabulka three times on one answers file, as { tabulka; tabulka; tabulka; }
# < odpovedi.txt does: each run must take its own answers, so each must leave the
# file's offset right after the line that held its last answer, however much it
# read ahead and however long that line is. The first run leaves a word of 5,000
# letters on its last line, longer than a read, which goes with that line, and the
# shell's read then gets the next line; the second stops at a step file name that
# is refused before any file is opened (it holds an escape); the third takes its
# answers from two lines. Under wine, two more runs share a UTF-16 file with
# letters of one and two units. Then, as { tabulka; read x; } < dlouha.txt, a run whose
# only line ends the file one byte after two reads: read must find the end. And with
# the fault build, whose reads give one byte each (a file system may give less than
# a read asks for), a run that must read on to the end of its last line.
#
#   shared_answers.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
#                     [<tabulka_poruchy>]
set -euo pipefail
source "$(dirname "$0")/messages.sh"
source "$(dirname "$0")/scenario.sh" "$@"
fault_program=${5:+$(realpath "$5")}
printf '30\n' >krok.txt
printf '45\n' >k2.txt
long_word=$(printf '%5000s' '' | tr ' ' x)
printf 'krok txt prvni %s\nradek pro read\nn\033c txt\nk2\ntxt druha\n' "$long_word" \
  >odpovedi.txt

statuses=()
{
  for run in 1 2 3; do
    status=0
    "${emulator[@]}" "$program" >"stdout$run" 2>"stderr$run" || status=$?
    statuses+=("$status")
    ((run > 1)) || IFS= read -r after_first || after_first='(the end of the file)'
  done
} <odpovedi.txt

source "$(dirname "$0")/facts.txt"
printf 'krok txt %s\n' "$(printf "%$((2 * read_size - 9))s" '' | tr ' ' v)" >dlouha.txt
read_status=0
{
  "${emulator[@]}" "$program" >stdout5 2>stderr5 || problem "the run on dlouha.txt failed"
  IFS= read -r after_long || read_status=$?
} <dlouha.txt
((read_status != 0)) || problem "read after the run on dlouha.txt got the line '$after_long', not the end"
[[ $after_first == 'radek pro read' ]] || problem "read after the first run got '${after_first:0:40}'"

[[ ${statuses[*]} == '0 255 0' ]] || problem "exit statuses ${statuses[*]}, expected 0 255 0"
for run in 1 2 3; do
  [[ -s stderr$run ]] && problem "run $run, standard error: $(cat "stderr$run")"
done
grep -qF "$(message nelzeOtevrit 'n?c.txt')" stdout2 || problem "run 2 did not take n<ESC>c txt: $(cat -v stdout2)"
# Fails unless the file holds the table for the step, with decimal commas.
table_is() {
  LC_ALL=C awk -v step="$2" -v comma=1 -f "$table_awk" >expected.csv
  if ! [[ -f $1 ]] || ! tr -d '\r' <"$1" | cmp -s expected.csv -; then
    problem "$1 is not the table for step $2"
  fi
}
table_is prvni.csv 30
table_is druha.csv 45
# Natively also a standard input that can seek but never ends, whose line never
# ends either (/dev/zero): the run must end all the same.
if ! ((${#emulator[@]})); then
  status=0
  timeout 20 "$program" </dev/zero >stdout4 2>stderr4 || status=$?
  [[ $status == 255 ]] || problem "on /dev/zero: exit status $status, expected 255 (124: it never ended)"
fi
# Reads of one byte: the run takes "kratke" and must read the rest of that line byte
# by byte to its line end, so that read gets the next line.
if [[ -n $fault_program ]]; then
  printf 'krok txt kratke a zbytek radku\nradek po kratkych\n' >kratke.txt
  {
    TABULKA_PORUCHA=cteni-po-bajtu "${emulator[@]}" "$fault_program" >stdout6 2>stderr6 ||
      problem "the run with reads of one byte failed: $(tail -n 1 stdout6 | cat -v)"
    IFS= read -r after_short || after_short='(the end of the file)'
  } <kratke.txt
  [[ $after_short == 'radek po kratkych' ]] ||
    problem "with reads of one byte, read after the run got '${after_short:0:40}'"
  table_is kratke.csv 30
fi
extra=$(ls | grep -v -x -e krok.txt -e k2.txt -e odpovedi.txt -e 'std...[123456]' -e prvni.csv \
  -e druha.csv -e expected.csv -e dlouha.txt -e "v\{$name_limit\}\.csv" -e kratke.txt \
  -e kratke.csv || true)
[[ -z $extra ]] || problem "files that should not have been made: $extra"
# Windows: two runs on one UTF-16 answers file (Notepad's "Unicode"), whose line
# after the first run's holds U+FFFF and U+10000, twice each: the last letter of
# one UTF-16 unit and the first of two. The first run takes its line and must seek
# back over the rest, two bytes a unit, so that the second starts at its own line.
if ((${#emulator[@]})); then
  mkdir utf16
  printf '30\n' >utf16/krok.txt
  printf '45\n' >utf16/k2.txt
  { printf '\xFF\xFE' && printf 'krok txt prvni\nk2 txt druha \U10000\uFFFF\U10000\uFFFF\n' |
    iconv -f UTF-8 -t UTF-16LE; } >utf16/odpovedi.txt
  statuses=()
  {
    for run in 1 2; do
      status=0
      (cd utf16 && "${emulator[@]}" "$program" >"stdout$run" 2>"stderr$run") || status=$?
      statuses+=("$status")
    done
  } <utf16/odpovedi.txt
  [[ ${statuses[*]} == '0 0' ]] || problem "UTF-16: exit statuses ${statuses[*]}, expected 0 0;" \
    "run 2 ended: $(tail -n 1 utf16/stdout2 | cat -v)"
  table_is utf16/prvni.csv 30
  table_is utf16/druha.csv 45
fi

((failed == 0)) && echo "shared answers: each of the three runs took its own answers"
exit $failed
