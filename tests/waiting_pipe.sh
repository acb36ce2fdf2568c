#!/usr/bin/env bash
# Answers from a pipe that gives one answer and then waits, as a program that
# writes its answers as it learns them does: each prompt must show while the pipe
# waits, before more comes. Natively the pipe gives a name of name_limit characters
# (facts.txt) whose last is a letter of two bytes (the limit ends it), "txt "
# and "vysledky ", which only a blank ends; on Windows, whose redirected input is
# read by whole lines, it gives "krok" and "txt", each with a line end, and
# "vysledky" in a line longer than a piece. The run must then end while the pipe
# still waits for the rest of that line. Natively also a
# FIFO as the step file and one as the table: the open waits for the other end,
# and the name must show before it; the step file's writer keeps it open until the
# step shows, so the step is read as soon as its bytes are there. (A script, not a
# case: each answer comes only after the program has shown its prompt.)
#
#   waiting_pipe.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
set -euo pipefail

source "$(dirname "$0")/scenario.sh" "$@"
source "$(dirname "$0")/facts.txt"
# A name that the limit ends at a letter of two bytes.
step_name=$(printf "%$((name_limit - 1))s" '' | tr ' ' a)$'\xc5\xbe' end=' '
((${#emulator[@]})) && step_name=krok end=$'\n'
printf '30\n' >"$step_name.txt"

# Waits until the file holds the text the given number of times; fails the test
# with the end of what it holds when that does not come.
wait_for() {
  local file=$1 text=$2 times=$3
  for _ in $(seq 200); do
    (($(grep -oF -- "$text" "$file" | wc -l) >= times)) && return 0
    sleep 0.1
  done
  problem "$scenario: '$text' did not show ($times times) while the other end waited;" \
    "$file ends $(ending "$file")"
  return 1
}

# Compares a run's standard output, error and status with the expected ones.
compare() {
  local status=$1
  [[ $status == 0 ]] || problem "$scenario: exit status $status, expected 0"
  [[ -s stderr ]] && problem "$scenario: standard error $(ending stderr)"
  tr -d '\r' <stdout | cmp -s expected - ||
    problem "$scenario: standard output differs, $(parting expected stdout)"
}

# Writes the console text of a run with the step file, the table and the step.
expected() {
  {
    printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
    printf 'Nazev souboru s priponou je: %s\n\nKrok je %s\n' "$1" "$3"
    printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru %s\n' "$2"
    LC_ALL=C awk -v step="$3" -f "$table_awk"
  } >expected
}

# Gives the run more of its answers. A run that has ended takes none: that fails the
# test, with a report, where SIGPIPE would kill the script.
trap '' PIPE
answer() {
  printf '%s' "$1" >&3 2>/dev/null || problem "$scenario: the run had ended before it took '${1:0:20}'"
}

scenario='answers that wait'
mkfifo answers
"${emulator[@]}" "$program" <answers >stdout 2>stderr &
pid=$!
exec 3>answers
trap 'exec 3>&-; kill $pid 2>/dev/null || true' EXIT
if ((${#emulator[@]})); then
  answer $'krok\n'
else
  answer "$step_name"
fi
wait_for stdout 'Zadej priponu: ' 1 || true
answer "txt$end"
wait_for stdout 'Zadej jmeno souboru bez pripony: ' 2 || true
# The table's name ends inside a line that the pipe has not ended yet (on Windows
# one longer than a piece, which comes without its line end): the run must end
# while the pipe waits, without the rest of that line, which cannot be skipped.
if ((${#emulator[@]})); then
  answer "vysledky $(printf '%5000s' '' | tr ' ' x)"
else
  answer 'vysledky '
fi
wait_for stdout 'Uklada se do souboru vysledky.csv' 1 || true
for _ in $(seq 200); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && problem "$scenario: the run did not end while the pipe waited inside a line"
exec 3>&-
status=0
wait $pid || status=$?
trap - EXIT
expected "$step_name.txt" vysledky.csv 30
compare $status

if ! ((${#emulator[@]})); then
  # The step file is a FIFO: its name shows while the open waits for a writer.
  scenario='the step file a FIFO'
  mkfifo ff.txt
  printf 'ff txt z_fifa\n' | "$program" >stdout 2>stderr &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  # A run that does not open a FIFO leaves its other end waiting: it is ended.
  if wait_for stdout 'Nazev souboru s priponou je: ff.txt' 1; then
    {
      printf '7\n'
      wait_for stdout 'Krok je 7' 1 || true
    } >ff.txt
  else
    kill $pid 2>/dev/null || true
  fi
  status=0
  wait $pid || status=$?
  expected ff.txt z_fifa.csv 7
  compare $status
  # The table is a FIFO: its name shows while the open waits for a reader.
  scenario='the table a FIFO'
  mkfifo ff.csv
  printf '%s txt ff\n' "$step_name" | "$program" >stdout 2>stderr &
  pid=$!
  if wait_for stdout 'Uklada se do souboru ff.csv' 1; then
    cat ff.csv >table.csv
  else
    kill $pid 2>/dev/null || true
  fi
  status=0
  wait $pid || status=$?
  trap - EXIT
  expected "$step_name.txt" ff.csv 30
  compare $status
  LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk" | cmp -s - table.csv ||
    problem "$scenario: the table read from ff.csv differs from the step 30's," \
      "$(parting <(LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk") table.csv)"
fi
((failed == 0)) && echo "waiting pipe: each prompt and each name showed before more came"
exit $failed
