#!/usr/bin/env bash
# Runs tabulka under the limits that a shell or a batch system may set, where a case
# folder cannot (the cases with a limit file have ulimit -f 0 and output past the
# limit). Under a file-size limit (ulimit -f 4: 4096 bytes) the step-1 table (10440
# bytes) passes the limit: the message that the table file cannot be written, and
# the file holds its first 4096 bytes, none of the old table that was longer (a cut
# of the computed table, which no case file can stand for).
# Under a limit of open files that leaves room for one file besides the standard
# streams (ulimit -n 4): each file is closed before the next is opened, so the
# step-1 run is whole, also with standard output closed, where a file opened on its
# number must move to the one number that the limit leaves (the descriptors that
# the test inherited are closed first, which a case's run cannot do).
# Each build given after the scratch folder runs the step-1 dialogue under limits of
# memory, of the address space (ulimit -v) and of the data segment (ulimit -d), at
# every page from below the least at which it starts until its run has been whole
# for 16 pages. The least limits leave the heap nothing at the start, where the C++
# runtime cannot set aside its own memory for exceptions. Every run that shows
# anything ends with the message bezPameti and status -1, having shown what the whole
# run shows up to there, with nothing on standard error and no table file, or is
# the whole run; a run shows nothing only where the system did not start it (the
# loader or the kernel gave up), below every limit at which one showed anything.
#
#   limits.sh <tabulka> <table.awk> <scratch folder> [<tabulka of a build> ...]
set -euo pipefail
source "$(dirname "$0")/messages.sh"
builds=()
for build in "${@:4}"; do
  builds+=("$(realpath "$build")")
done
# Natively only: no emulator.
source "$(dirname "$0")/scenario.sh" "" "$1" "$2" "$3"
limit=4096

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
head -c 12000 /dev/zero | tr '\0' o >vysledky.csv
(ulimit -f $((limit / 1024)) && exec "$program" <<<'krok txt vysledky' 2>../table.stderr) |
  cat >../table.stdout && status=0 || status=${PIPESTATUS[0]}
cd ..
{ dialogue 1 && message nelzeZapsat vysledky.csv; } >table.expected
[[ $status == 255 ]] || problem "table past the limit: exit status $status, expected 255 (-1)"
cmp -s table.expected table.stdout ||
  problem "table past the limit: standard output differs: $(parting table.expected table.stdout)"
[[ -s table.stderr ]] && problem "table past the limit: standard error $(ending table.stderr)"
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" >table.csv.whole
head -c $limit table.csv.whole >table.csv.expected
cmp -s table.csv.expected table/vysledky.csv ||
  problem "table past the limit: vysledky.csv is not the table's first $limit bytes alone"

# Standard error closed, with room for the three standard streams alone (ulimit -n 3):
# its number is given to /dev/null before any file is opened, so that nothing meant
# for standard error lands in a file of the run, and the step file finds no room.
# AddressSanitizer's runtime opens files before the program runs, which take that
# number, and then spins writing its reports into one: it is left out there, which
# a case could not be.
if ! grep -q __asan_init "$program"; then
  mkdir no_stderr && cd no_stderr
  printf '1\n' >krok.txt
  status=0
  (ulimit -n 3 && exec timeout 30 "$program") <<<'krok txt vysledky' >../no_stderr.stdout 2>&- ||
    status=$?
  cd ..
  {
    printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
    printf 'Nazev souboru s priponou je: krok.txt\n%s\n' "$(message nelzeOtevrit krok.txt)"
  } >no_stderr.expected
  [[ $status == 255 ]] || problem "standard error closed: exit status $status, expected 255 (-1)"
  cmp -s no_stderr.expected no_stderr.stdout || problem "standard error closed: a file took" \
    "its number, standard output differs: $(parting no_stderr.expected no_stderr.stdout)"
  [[ $(ls no_stderr) == krok.txt ]] || problem "standard error closed: files made: $(ls no_stderr)"
fi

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
  "$(parting files.expected files.stdout)"
[[ -s files.stderr ]] && problem "one open file at a time: standard error $(ending files.stderr)"
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" | cmp -s - files/vysledky.csv ||
  problem "one open file at a time: vysledky.csv is not the whole step-1 table"

# The same with standard output closed.
cd files
rm vysledky.csv
status=0
(
  exec <../files.input 2>../files.stderr
  for fd in /proc/$BASHPID/fd/*; do
    ((${fd##*/} > 2)) && eval "exec ${fd##*/}>&-"
  done
  ulimit -n 4 && exec "$program" >&-
) || status=$?
cd ..
[[ $status == 255 ]] || problem "one open file, output closed: exit status $status, expected 255 (-1)"
[[ $(cat files.stderr) == "$(message vystupNelzeZapsat)" ]] ||
  problem "one open file, output closed: standard error $(ending files.stderr)"
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" | cmp -s - files/vysledky.csv ||
  problem "one open file, output closed: vysledky.csv is not the whole step-1 table"
# Limits of memory: the step-1 run in the folder mem, the text and the table of the
# whole run, and the end of a run whose memory ran out.
mkdir mem && cd mem
printf '1\n' >krok.txt
printf 'krok txt vysledky\n' >../mem.input
dialogue 1 >../mem.whole
LC_ALL=C awk -v step=1 -v comma=1 -f "$table_awk" >../mem.csv
printf '\n%s\n' "$(message bezPameti)" >../mem.end
cd ..
# Runs the program of the build under the limit; sets shown when the run showed
# anything, and whole when it was whole. Any other end fails the test.
run_limited() {
  local build=$1 option=$2 limit=$3 status=0
  rm -f mem/vysledky.csv
  # (The shell reports a program that the kernel kills at its start on its own
  # standard error.)
  { (cd mem && ulimit "$option" "$limit" && exec "$build") <mem.input >mem.stdout 2>mem.stderr; } \
    2>/dev/null || status=$?
  whole=0
  if [[ ! -s mem.stdout ]]; then
    ((shown == 0)) || problem "$build, ulimit $option $limit: shows nothing, status $status," \
      "above a limit at which it started; standard error $(ending mem.stderr)"
    return
  fi
  shown=1
  if ((status == 0)) && cmp -s mem.whole mem.stdout && cmp -s mem.csv mem/vysledky.csv &&
    [[ ! -s mem.stderr ]]; then
    whole=1
    return
  fi
  local length
  length=$(($(stat -c %s mem.stdout) - $(stat -c %s mem.end)))
  if ((status != 255 || length < 0)) || [[ -s mem.stderr || -e mem/vysledky.csv ]] ||
    ! cmp -s <(tail -c +$((length + 1)) mem.stdout) mem.end ||
    ! cmp -s <(head -c $length mem.stdout) <(head -c $length mem.whole); then
    problem "$build, ulimit $option $limit: status $status, table file:" \
      "$([[ -e mem/vysledky.csv ]] && echo made || echo none), standard error" \
      "$(ending mem.stderr), standard output ends $(ending mem.stdout)"
  fi
}
for build in "${builds[@]}"; do
  for option in -v -d; do
    # In steps of 256 KiB to the first limit at which the run shows anything, then
    # each page from a step below it.
    shown=0 whole=0 limit=0
    while ((shown == 0 && limit < 1048576)); do
      limit=$((limit + 256))
      run_limited "$build" "$option" "$limit"
    done
    shown=0 limit=$((limit - 256)) whole_pages=0 started=""
    while ((whole_pages < 16 && failed == 0 && limit < 1048576)); do
      run_limited "$build" "$option" "$limit"
      [[ -z $started && $shown == 1 ]] && started=$limit
      whole_pages=$(((whole_pages + 1) * whole))
      limit=$((limit + 4))
    done
    if ((whole_pages == 16)); then
      echo "$build, ulimit $option: starts at $started KiB, whole from $((limit - 64)) KiB"
    elif ((failed == 0)); then
      problem "$build, ulimit $option: the run is never whole"
    fi
  done
done

((failed == 0)) &&
  echo "limits: the table and the output each fail with their message, one open file is enough"
exit $failed
