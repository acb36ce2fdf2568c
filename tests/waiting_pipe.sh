#!/usr/bin/env bash
# Answers from a pipe that gives the first two answers and then waits, as a program
# that writes its answers as it learns them does: the second prompt must show while
# the pipe waits, before more comes. Natively the pipe gives "krok txt" without a
# line end, so that only a blank ends the first answer; on Windows, whose redirected
# input is read by whole lines, it gives "krok txt" and a line end.
#
#   waiting_pipe.sh <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>
set -euo pipefail

IFS='|' read -r -a emulator <<<"$1"
program=$(realpath "$2") table_awk=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '30\n' >krok.txt
first='krok txt'
((${#emulator[@]})) && first+=$'\n'

mkfifo answers
"${emulator[@]}" "$program" <answers >stdout 2>stderr &
pid=$!
exec 3>answers
trap 'exec 3>&-; kill $pid 2>/dev/null || true' EXIT
printf '%s' "$first" >&3
failed=0
shown=0
for _ in $(seq 200); do
  if grep -qF 'Zadej priponu: ' stdout; then
    shown=1
    break
  fi
  sleep 0.1
done
((shown)) || {
  echo "the second prompt did not show while the pipe waited; standard output so far:"
  cat stdout
  failed=1
}
printf ' vysledky\n' >&3
exec 3>&-
status=0
wait $pid || status=$?

{
  printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
  printf 'Nazev souboru s priponou je: krok.txt\n\nKrok je 30\n'
  printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru vysledky.csv\n'
  LC_ALL=C awk -v step=30 -f "$table_awk"
} >expected
[[ $status == 0 ]] || { echo "exit status $status, expected 0"; failed=1; }
[[ -s stderr ]] && { echo "standard error:"; cat stderr; failed=1; }
tr -d '\r' <stdout | cmp -s expected - ||
  { echo "standard output differs:"; tr -d '\r' <stdout | diff expected - || true; failed=1; }
((failed == 0)) && echo "waiting pipe: the second prompt showed before more came"
exit $failed
