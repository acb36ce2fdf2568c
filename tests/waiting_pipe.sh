#!/usr/bin/env bash
# Answers from a pipe that gives one answer and then waits, as a program that
# writes its answers as it learns them does: each prompt must show while the pipe
# waits, before more comes. Natively the pipe gives "krok " and then "txt ", so
# that only a blank ends each answer, with nothing after it; on Windows, whose
# redirected input is read by whole lines, it gives each answer with a line end.
# Natively also a FIFO as the step file and one as the table: the open waits for
# the other end, and the name must show before it.
#
#   waiting_pipe.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
set -euo pipefail

IFS='|' read -r -a emulator <<<"$1"
program=$(realpath "$2") table_awk=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '30\n' >krok.txt
end=' '
((${#emulator[@]})) && end=$'\n'

failed=0
# Fails the test with a message.
problem() {
  echo "$*"
  failed=1
}

# Waits until the file holds the text the given number of times; fails the test
# with what it holds when that does not come.
wait_for() {
  local file=$1 text=$2 times=$3
  for _ in $(seq 100); do
    (($(grep -oF -- "$text" "$file" | wc -l) >= times)) && return 0
    sleep 0.1
  done
  problem "'$text' did not show ($times times) while the other end waited; $file so far:"
  cat "$file"
  echo
  return 1
}

# Compares a run's standard output, error and status with the expected ones.
compare() {
  local status=$1
  [[ $status == 0 ]] || problem "exit status $status, expected 0"
  [[ -s stderr ]] && { problem "standard error:"; cat stderr; }
  tr -d '\r' <stdout | cmp -s expected - ||
    { problem "standard output differs:"; tr -d '\r' <stdout | diff expected - || true; }
}

# Writes the console text of a run with the step file and table named.
expected() {
  {
    printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
    printf 'Nazev souboru s priponou je: %s\n\nKrok je 30\n' "$1"
    printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru %s\n' "$2"
    LC_ALL=C awk -v step=30 -f "$table_awk"
  } >expected
}

mkfifo answers
"${emulator[@]}" "$program" <answers >stdout 2>stderr &
pid=$!
exec 3>answers
trap 'exec 3>&-; kill $pid 2>/dev/null || true' EXIT
printf 'krok%s' "$end" >&3
wait_for stdout 'Zadej priponu: ' 1 || true
printf 'txt%s' "$end" >&3
wait_for stdout 'Zadej jmeno souboru bez pripony: ' 2 || true
printf 'vysledky\n' >&3
exec 3>&-
status=0
wait $pid || status=$?
trap - EXIT
expected krok.txt vysledky.csv
compare $status

if ! ((${#emulator[@]})); then
  # The step file is a FIFO: its name shows while the open waits for a writer.
  mkfifo ff.txt
  printf 'ff txt z_fifa\n' | "$program" >stdout 2>stderr &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  wait_for stdout 'Nazev souboru s priponou je: ff.txt' 1 || true
  printf '30\n' >ff.txt
  status=0
  wait $pid || status=$?
  expected ff.txt z_fifa.csv
  compare $status
  # The table is a FIFO: its name shows while the open waits for a reader.
  mkfifo ff.csv
  printf 'krok txt ff\n' | "$program" >stdout 2>stderr &
  pid=$!
  wait_for stdout 'Uklada se do souboru ff.csv' 1 || true
  cat ff.csv >table.csv
  status=0
  wait $pid || status=$?
  trap - EXIT
  expected krok.txt ff.csv
  compare $status
  LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk" | cmp -s - table.csv ||
    problem "the table read from the FIFO ff.csv is not the table for step 30"
fi
((failed == 0)) && echo "waiting pipe: each prompt and each name showed before more came"
exit $failed
