#!/usr/bin/env bash
# Runs tabulka.exe under wine in a real console, a pseudo-terminal made by util-linux
# script, and types the answers there as a user would (Enter is a carriage return;
# wine's console hands what is typed to the program in the console's code page):
#
#   console.sh own|own_error|cmd <wine> <tabulka.exe> <table.awk> <scratch folder>
#
#   own        the program has the console to itself, as after a double click:
#              answers úhly, txt and výsledky must read úhly.txt and write
#              výsledky.csv, and the end must wait for a fresh Enter (one typed
#              ahead does not count);
#   own_error  the same console, a step file that does not exist: the error must
#              wait for Enter too, and the status stay -1;
#   cmd        started by cmd /c after chcp 65001 (UTF-8), with a UTF-8 name that
#              meets the 29-character limit inside a letter: no waiting at the end.
#
# The transcript carries wine's cursor codes, which also stand for the blanks, so it
# is compared with the codes and all white space removed.
set -euo pipefail

scenario=$1 wine=$2 program=$3 table_awk=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$program" tabulka.exe
printf '30\n' >úhly.txt
long='příliš_žluťoučký_kůň_úpěl_ďáb'
printf '60\n' >"$long.ódy"
mkfifo keys

fail() {
  echo "console $scenario: $*" >&2
  echo "--- transcript:" >&2
  seen >&2 || true
  exit 1
}

# The transcript so far, without cursor codes and white space.
seen() {
  sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\x1b\][^\x07]*\x07//g' transcript | tr -d ' \t\r\n'
}

# Waits up to 30 s for the text (without white space) to show in the transcript.
wait_for() {
  for _ in $(seq 300); do
    if seen | grep -qF -- "$1"; then
      return 0
    fi
    sleep 0.1
  done
  fail "waited in vain for: $1"
}

# Tells whether the program is still running.
running() {
  kill -0 "$pid" 2>/dev/null
}

# Waits up to 30 s for the program to end and returns its exit status.
status_of_end() {
  for _ in $(seq 300); do
    if ! running; then
      wait "$pid" || return $?
      return 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  fail "did not end"
}

# Fails unless the scratch folder holds exactly these files (and the fifo).
files_are() {
  local want got
  want=$(printf '%s\n' keys tabulka.exe transcript "$@" | LC_ALL=C sort)
  got=$(LC_ALL=C ls -A)
  [[ $got == "$want" ]] || fail "files on disk: $(echo $got), expected: $(echo $want)"
}

# Fails unless the file holds the table for the step, with decimal commas and CR LF.
table_is() {
  LC_ALL=C awk -v step="$2" -v comma=1 -f "$table_awk" | sed 's/$/\r/' >expected.csv
  cmp -s expected.csv "$1" || fail "$1 is not the table for step $2"
  rm expected.csv
}

case $scenario in
  own | own_error) command=("$wine" tabulka.exe) ;;
  cmd) command=("$wine" cmd /c 'chcp 65001 >nul & tabulka.exe') ;;
  *) fail "unknown scenario" ;;
esac
# The terminal starts raw, as wine's console sets it anyway: keys typed before wine
# has set it would otherwise be echoed and turned into line feeds by the terminal.
script -qec "stty raw -echo && exec $(printf '%q ' "${command[@]}")" /dev/null <keys >transcript 2>&1 &
pid=$!
exec 3>keys
trap 'exec 3>&-; kill $pid 2>/dev/null || true' EXIT

prompt='Zadejjmenosouborubezpripony:'
wait_for "$prompt"
case $scenario in
  own)
    printf 'úhly\r' >&3
    wait_for 'Zadejpriponu:'
    printf 'txt\r' >&3
    wait_for "Krokje30$prompt"
    printf 'výsledky\r\r' >&3
    wait_for 'StiskniEnterproukonceni...'
    ;;
  own_error)
    printf 'chybí\r' >&3
    wait_for 'Zadejpriponu:'
    printf 'txt\r' >&3
    wait_for 'StiskniEnterproukonceni...'
    ;;
  cmd)
    printf '%s\r' "${long}ódyvýsledky" >&3
    ;;
esac

if [[ $scenario == cmd ]]; then
  status=0
  status_of_end || status=$?
else
  sleep 1
  running || fail "ended before Enter was pressed"
  printf '\r' >&3
  status=0
  status_of_end || status=$?
fi

case $scenario in
  own)
    [[ $status == 0 ]] || fail "exit status $status, expected 0"
    expected="${prompt}úhlyZadejpriponu:txtNazevsouboruspriponouje:úhly.txtKrokje30"
    expected+="${prompt}výsledkyUkladasedosouboruvýsledky.csv"
    expected+="$(LC_ALL=C awk -v step=30 -f "$table_awk" | tr -d ' \n')StiskniEnterproukonceni..."
    [[ $(seen) == "$expected" ]] || fail "the transcript differs from: $expected"
    files_are úhly.txt "$long.ódy" výsledky.csv
    table_is výsledky.csv 30
    ;;
  own_error)
    [[ $status == 255 ]] || fail "exit status $status, expected 255 (-1)"
    expected="${prompt}chybíZadejpriponu:txtNazevsouboruspriponouje:chybí.txt"
    expected+="Souborchybí.txtnelzeotevritStiskniEnterproukonceni..."
    [[ $(seen) == "$expected" ]] || fail "the transcript differs from: $expected"
    files_are úhly.txt "$long.ódy"
    ;;
  cmd)
    [[ $status == 0 ]] || fail "exit status $status, expected 0"
    if seen | grep -qF 'Stiskni'; then
      fail "waited for Enter under cmd"
    fi
    files_are úhly.txt "$long.ódy" výsledky.csv
    table_is výsledky.csv 60
    ;;
esac
echo "console $scenario: passed"
