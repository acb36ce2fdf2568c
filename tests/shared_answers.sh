#!/usr/bin/env bash
# Runs tabulka three times on one answers file, as { tabulka; tabulka; tabulka; }
# < odpovedi.txt does: each run must take its own answers, so each must leave the
# file's offset right after the line that held its last answer, however much it
# read ahead. The first run leaves a word on its last line, which goes with that
# line; the second stops at a step file name that is refused before any file is
# opened (it holds an escape); the third takes its answers from two lines.
#
#   shared_answers.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
set -euo pipefail
source "$(dirname "$0")/messages.sh"

IFS='|' read -r -a emulator <<<"$1"
program=$(realpath "$2") table_awk=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '30\n' >krok.txt
printf '45\n' >k2.txt
printf 'krok txt prvni navic\nn\033c txt\nk2\ntxt druha\n' >odpovedi.txt

statuses=()
{
  for run in 1 2 3; do
    status=0
    "${emulator[@]}" "$program" >"stdout$run" 2>"stderr$run" || status=$?
    statuses+=("$status")
  done
} <odpovedi.txt

failed=0
# Fails the test with a message.
problem() {
  echo "$*"
  failed=1
}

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
extra=$(ls | grep -v -x -e krok.txt -e k2.txt -e odpovedi.txt -e 'std...[123]' -e prvni.csv \
  -e druha.csv -e expected.csv || true)
[[ -z $extra ]] || problem "files that should not have been made: $extra"
((failed == 0)) && echo "shared answers: each of the three runs took its own answers"
exit $failed
