#!/usr/bin/env bash
# Runs tabulka.exe under wine in a real console, a pseudo-terminal made by util-linux
# script, and types the answers there as a user would (Enter is a carriage return;
# wine's console hands what is typed to the program in the console's code page):
#
#   console.sh <scenario> <wine> <tabulka.exe> <table.awk> <scratch folder> [<pomocnik.exe>]
#
# Each scenario is one function below, scenario_NAME, which starts the program,
# types and checks; tests/CMakeLists.txt makes the test console_NAME of each. The
# terminal scenario runs tabulka itself (not under wine) at a Linux terminal; <wine>
# is then not used. The scenarios NAME_fails need the fault build; pomocnik.exe is
# the helper of tests/pomocnik.cpp, which writes key records into the console.
#
# The transcript carries wine's cursor codes, which also stand for the blanks, so it
# is compared with the codes and all white space removed.
#
# Now and then wine ends a process with status 1 before the program has run at all,
# with nothing in the transcript. A scenario that fails so is made once more, from
# the start, and it is the second run that counts, as in run_program.cmake.
set -euo pipefail

# The scenario runs in a process of its own (console.sh --once ...), which ends with
# status 75 when wine failed to start the program.
wine_failed=75
if [[ $1 != --once ]]; then
  status=0
  bash "$0" --once "$@" || status=$?
  if ((status == wine_failed)); then
    echo "console $1: wine ended with status 1 before any output; once more"
    status=0
    bash "$0" --once "$@" || status=$?
  fi
  ((status != wine_failed)) || status=1
  exit "$status"
fi
shift
scenario=$1 wine=$2 program=$3 table_awk=$4 work=$5 helper=${6:-}
source "$(dirname "$0")/facts.txt"
source "$(dirname "$0")/messages.sh"
rm -rf "$work"
# A run that writes on and on stops at 256 MiB of a file instead of filling the disk.
ulimit -S -f $((256 * 1024))
mkdir -p "$work"
cd "$work"
cp "$program" tabulka.exe
printf '30\n' >úhly.txt
# A name of as many letters as a name may have, and one whose last letter there lies
# outside the Basic Multilingual Plane.
long='příliš_žluťoučký_kůň_úpěl_ďáb'
printf '60\n' >"$long.ódy"
greek='řecké_αβγ€'
missing='neexistující_soubor_s_krokem😀txt'
for name in "$long" "${missing%txt}"; do
  [[ $(printf '%s' "$name" | LC_ALL=C.UTF-8 wc -m) == "$name_limit" ]] ||
    { echo "console.sh: $name is not name_limit ($name_limit) letters long" >&2; exit 1; }
done
printf '45\n' >"$greek.txt"
mkfifo keys
prompt='Zadejjmenosouborubezpripony:'

# Prints the program's message NAME (messages.sh) as the transcript shows it, without
# white space.
said() {
  local text
  text=$(message "$@")
  printf '%s' "${text//[[:space:]]/}"
}
enter=$(said stiskniEnter)

# Fails the scenario with a message and, on the same line, the end of the transcript,
# where it stopped.
fail() {
  local text
  text=$(seen || true)
  echo "console $scenario: $*; the transcript (${#text} characters without white space)" \
    "ends '${text:${#text} > 80 ? ${#text} - 80 : 0}'" >&2
  exit 1
}

# Prints where a transcript parts from the expected one: up to 40 characters before
# the first that differs, a | there, and up to 40 after it, in each.
parting() {
  local want=$1 got=$2 i=0 from
  while ((i < ${#want})) && [[ ${want:i:1} == "${got:i:1}" ]]; do
    i=$((i + 1))
  done
  from=$((i < 40 ? 0 : i - 40))
  printf "at character %d: expected '%s|%s', got '%s|%s'" "$i" "${want:from:i-from}" "${want:i:40}" \
    "${got:from:i-from}" "${got:i:40}"
}

# The transcript so far, without cursor codes and white space.
seen() {
  sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\x1b\][^\x07]*\x07//g' transcript | tr -d ' \t\r\n'
}

# Waits up to 30 s for the text (without white space) to show in the transcript,
# as long as the program runs.
wait_for() {
  for _ in $(seq 300); do
    if seen | grep -qF -- "$1"; then
      return 0
    fi
    running || break
    sleep 0.1
  done
  seen | grep -qF -- "$1" || fail "waited in vain for: $1"
}

# Waits up to 30 s, as long as the program runs, until wine's console has read
# every byte typed so far: none waits in the fifo or in the input queue of the
# terminal (FIONREAD, through perl, which every Debian has), twice in a row, as script
# hands on what it reads a moment later. Wine's console reads the terminal in pieces
# and decodes each on its own, so a letter whose UTF-8 bytes two reads part comes as
# a replacement character for each piece; a letter typed after this comes whole.
typed_all_read() {
  local child='' terminal
  # The file has no line end.
  read -r child _ <"/proc/$pid/task/$pid/children" || [[ -n $child ]] ||
    fail "script has not started its command"
  terminal=$(readlink "/proc/$child/fd/0")
  # shellcheck disable=SC2016 # the variables are perl's
  local count='
    use Fcntl;
    my $waiting = 0;
    for my $file (@ARGV) {
      sysopen(my $handle, $file, O_RDONLY | O_NOCTTY | O_NONBLOCK) or die "$file: $!\n";
      my $bytes = pack("L", 0);
      ioctl($handle, 0x541B, $bytes) or die "$file: FIONREAD: $!\n";
      $waiting += unpack("L", $bytes);
    }
    print $waiting;'
  local empty=0
  for _ in $(seq 300); do
    if [[ $(perl -e "$count" keys "$terminal") == 0 ]]; then
      ((++empty < 2)) || return 0
    else
      empty=0
    fi
    running || break
    sleep 0.1
  done
  fail "wine's console has not read what was typed"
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

# The transcript as the terminal got it, with its blanks, without cursor codes and
# carriage returns, each line feed a |.
raw() {
  sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' transcript | tr -d '\r' | tr '\n' '|'
}

# Fails unless the transcript has a line end right after the text.
line_end_after() {
  raw | grep -qF "$1|" || fail "no line end after: $1"
}

# Fails unless vystup.txt holds the text of a run on the answers úhly txt and a table
# shown as NAME (in code page 852, with ? for each letter it lacks) with CR LF,
# computed apart from the program.
redirected_is() {
  {
    printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \nNazev souboru s priponou je: '
    printf 'úhly.txt\n\nKrok je 30\nZadej jmeno souboru bez pripony: \n'
    printf 'Uklada se do souboru %s.csv\n' "$1"
    LC_ALL=C awk -v step=30 -f "$table_awk"
  } | iconv -f UTF-8 -t CP852 | sed 's/$/\r/' >expected.txt
  cmp -s expected.txt vystup.txt || fail "vystup.txt is not the run's text in code page 852"
  rm expected.txt
}

# Fails unless the scratch folder holds exactly these files (and the fifo).
files_are() {
  local want got
  want=$(printf '%s\n' keys tabulka.exe transcript úhly.txt "$long.ódy" "$greek.txt" "$@" |
    LC_ALL=C sort)
  got=$(LC_ALL=C ls -A)
  [[ $got == "$want" ]] || fail "files on disk: $(echo $got), expected: $(echo $want)"
}

# Fails unless the file holds the table for the step, with decimal commas and CR LF
# (or, with a third argument "lf", LF) line ends.
table_is() {
  local line_end='\r'
  [[ ${3:-} == lf ]] && line_end=''
  LC_ALL=C awk -v step="$2" -v comma=1 -f "$table_awk" | sed "s/\$/$line_end/" >expected.csv
  cmp -s expected.csv "$1" || fail "$1 is not the table for step $2"
  rm expected.csv
}

# Fails unless the run ended with the status (255 for -1) and the transcript, or
# the third argument in its place, is the expected text.
ended() {
  [[ $status == "$1" ]] || fail "exit status $status, expected $1"
  local got=${3-$(seen)}
  [[ $got == "$2" ]] || fail "the transcript differs $(parting "$2" "$got")"
}

# The transcript from the step file's name on, without white space; ECHO is what
# the console shows after the prompt for the table's name.
rest_text() {
  local name=$1 ext=$2 step=$3 echo=$4 table=$5
  printf '%s' "Nazevsouboruspriponouje:${name}.${ext}Krokje${step}${prompt}${echo}"
  printf '%s' "Ukladasedosouboru${table}.csv"
  LC_ALL=C awk -v step="$step" -f "$table_awk" | tr -d ' \n'
}

# The transcript of a complete run without white space: the answers as the
# console echoes them, then the program's own texts and the table for the step.
run_text() {
  local name=$1 ext=$2 table=$3 step=$4
  printf '%s' "${prompt}${name}Zadejpriponu:${ext}"
  rest_text "$name" "$ext" "$step" "$table" "$table"
}

# The same for the answers NAME txt TABLE typed on one line at the first prompt.
one_line_text() {
  local name=$1 table=$2 step=$3
  printf '%s' "${prompt}${name}txt${table}Zadejpriponu:"
  rest_text "$name" txt "$step" '' "$table"
}

# The transcript so far, as seen() gives it, with the prompt that wine's console
# draws again when a long typed line scrolls it away counted once.
seen_long() {
  seen | sed "s/^\($prompt\)*/$prompt/"
}

# Starts the command in the pseudo-terminal, which reads what is typed to fd 3. The
# terminal starts raw, as wine's console sets it anyway: keys typed before wine has
# set it would otherwise be echoed and turned into line feeds by the terminal; with
# --sane first, it is in its usual mode, with --wide 20000 columns wide; --to FILE
# (after those) sends the command's standard output to the file.
start() {
  local terminal_mode='stty raw -echo'
  if [[ $1 == --sane ]]; then
    terminal_mode='stty sane'
    shift
  elif [[ $1 == --wide ]]; then
    terminal_mode+=' cols 20000'
    shift
  fi
  local redirect=''
  if [[ $1 == --to ]]; then
    redirect=">$(printf '%q' "$2")"
    shift 2
  fi
  script -qec "$terminal_mode && exec $(printf '%q ' "$@") $redirect" /dev/null <keys >transcript 2>&1 &
  pid=$!
  exec 3>keys
  # A key typed after the end fails its printf instead of killing the scenario.
  trap '' PIPE
  trap at_exit EXIT
}

# At the end of a scenario: stops a program that still runs; tells a failed run of a
# program that ended with status 1 and left the transcript empty (wine did not start
# it) by the status wine_failed.
at_exit() {
  local code=$? ended=${status:-}
  exec 3>&-
  if running; then
    kill "$pid" 2>/dev/null || true
  elif ((code != 0)) && [[ ! -s transcript ]]; then
    if [[ -z $ended ]]; then
      ended=0
      wait "$pid" 2>/dev/null || ended=$?
    fi
    ((ended == 1)) && code=$wine_failed
  fi
  exit "$code"
}

# Waits for the end of the run and sets status to its exit status.
finish() {
  status=0
  status_of_end || status=$?
}

# The program must wait for Enter at its end: it must still run a second after the
# last answer, and end when Enter is pressed.
finish_at_enter() {
  sleep 1
  running || fail "ended before Enter was pressed"
  printf '\r' >&3
  finish
}

# The program has the console to itself, as after a double click, in the console
# code page 852: answers úhly, txt and řecké_αβγ€ (letters that 852 lacks) must read
# úhly.txt and write řecké_αβγ€.csv, echo the names as typed, and the end must wait
# for a fresh Enter (one typed ahead does not count, nor does another key), asked
# for on a line of its own.
scenario_own() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly\r' >&3
  wait_for 'Zadejpriponu:'
  printf 'txt\r' >&3
  wait_for "Krokje30$prompt"
  printf '%s\r\r' "$greek" >&3
  wait_for "$enter"
  sleep 1
  printf 'x' >&3
  finish_at_enter
  ended 0 "$(run_text úhly txt "$greek" 30)$enter"
  # The table's last line ends; the line end before the request leaves one empty.
  raw | grep -qF "||$(message stiskniEnter)" || fail "no line end of its own before the request for Enter"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, the answers typed on one line after 4100 blanks, a line longer
# than one console read of 4096 UTF-16 units (read_size of facts.txt).
scenario_long_line() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf "%$((read_size + 4))s%s\r" '' "úhly txt $greek" >&3
  wait_for "$enter"
  finish_at_enter
  ended 0 "$(one_line_text úhly "$greek" 30)$enter" "$(seen_long)"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, 4095 blanks and a letter beyond the Basic Multilingual Plane
# answer the first prompt: the console hands over its two UTF-16 units in two reads,
# and they make one letter, which the answers typed after it do not repeat.
scenario_long_line_emoji() {
  printf '30\n' >😀.txt
  start "$wine" tabulka.exe
  wait_for "$prompt"
  # The blanks and the letter in writes of their own, so that no read of the terminal
  # ends inside the letter's bytes.
  printf "%$((read_size - 1))s" '' >&3
  typed_all_read
  printf '😀\r' >&3
  wait_for 'Zadejpriponu:'
  printf 'txt\r' >&3
  wait_for "Krokje30$prompt"
  printf '%s\r' "$greek" >&3
  wait_for "$enter"
  finish_at_enter
  local expected
  expected="$(run_text 😀 txt "$greek" 30)$enter"
  # Wine's console shows a letter beyond the Basic Multilingual Plane as two
  # replacement characters, one for each half of its surrogate pair.
  ended 0 "${expected//😀/��}" "$(seen_long)"
  files_are "$greek.csv" 😀.txt
  table_is "$greek.csv" 30
}

# The same console, started with an argument in letters that the ANSI code page
# lacks, as when a file is dropped onto tabulka.exe: standard error names it as typed
# and says that it is not used, then the dialogue runs and the end waits for Enter.
scenario_argument() {
  start "$wine" tabulka.exe "$greek"
  wait_for "$prompt"
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  finish_at_enter
  ended 0 "$(said nepouzityArgument "$greek")$(one_line_text úhly "$greek" 30)$enter"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, started with an unknown option of 8199 UTF-16 units (a dash,
# then letters beyond the Basic Multilingual Plane, each after a euro sign but the
# first), in a console wide enough for the whole error: it must come whole, each
# letter whole, however its text is cut into console writes. The fault build fails
# a console write that splits a surrogate pair, which a console shows as two U+FFFD
# (wine's shows every such letter so).
scenario_argument_long_fails() {
  export TABULKA_PORUCHA=dvojice
  local letters
  letters=-😀$(printf '€😀%.0s' $(seq 2732))
  start --wide "$wine" tabulka.exe "$letters"
  wait_for "$enter"
  finish_at_enter
  ended 255 "$(said neznamyArgument "${letters//😀/��}" tabulka.exe /?)$enter"
  files_are
}

# The same console, alone in it with standard output redirected to a file, as
# PowerShell's Start-Process -RedirectStandardOutput runs it: the file holds the
# run's text in the console's code page 852, and the request for Enter comes in
# the window, where the wait reads, on a line of its own.
scenario_own_redirected() {
  own_redirected --to vystup.txt "$wine" tabulka.exe
  files_are "$greek.csv" vystup.txt
}

# The same with standard error redirected to a file too (-RedirectStandardError),
# which wine's console cannot be started with: the helper starts the program in its
# console so and leaves it. The request for Enter still comes in the window, and the
# error file stays empty.
scenario_own_redirected_errors() {
  cp "$helper" pomocnik.exe
  own_redirected "$wine" pomocnik.exe sam tabulka.exe vystup.txt chyby.txt
  rm pomocnik.exe
  [[ ! -s chyby.txt ]] || fail "standard error holds: $(cat chyby.txt)"
  files_are "$greek.csv" vystup.txt chyby.txt
}

# The run of the two scenarios above, started as the arguments say, with standard
# output to vystup.txt; checks all but the files on disk.
own_redirected() {
  start "$@"
  sleep 2
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  finish_at_enter
  ended 0 "úhlytxt${greek}$enter"
  # The echo of the answers ends their line; the program's line end before the
  # request leaves one empty.
  raw | grep -qF "||$(message stiskniEnter)" || fail "no line end of its own before the request for Enter"
  redirected_is 'řecké_????'
  table_is "$greek.csv" 30
}

# The same console, with the fault build's writes to standard output failing: the
# failure is reported on standard error, the wait for Enter comes there too, and the
# status is -1. Only the typed answers and what goes to standard error show.
scenario_output_fails() {
  export TABULKA_PORUCHA=vystup
  start "$wine" tabulka.exe
  sleep 2
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  finish_at_enter
  ended 255 "úhlytxt${greek}$(said vystupNelzeZapsat)$enter"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, with the fault build's reads of the console failing: the run
# says so, not that the input ended, and still waits for Enter.
scenario_input_fails() {
  export TABULKA_PORUCHA=cteni=vstup
  start "$wine" tabulka.exe
  wait_for "$enter"
  finish_at_enter
  ended 255 "${prompt}$(said vstupNelzePrecist)$enter"
  files_are
}

# The same console, with the fault build's reads of the console's keys failing:
# the run cannot wait for Enter, says so and ends, with status -1.
scenario_enter_read_fails() {
  export TABULKA_PORUCHA=cteni=enter
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly txt %s\r' "$greek" >&3
  finish
  ended 255 "$(one_line_text úhly "$greek" 30)${enter}$(said vstupNelzePrecist)"
  line_end_after "$(message vstupNelzePrecist)"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, with the fault build's reads of the console's keys failing from
# the second on, after a key that is not Enter: the run says so and ends, with
# status -1, instead of reading on.
scenario_enter_key_then_read_fails() {
  export TABULKA_PORUCHA=cteni=enter2
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  sleep 1
  printf 'x' >&3
  finish
  ended 255 "$(one_line_text úhly "$greek" 30)${enter}$(said vstupNelzePrecist)"
  line_end_after "$(message vstupNelzePrecist)"
  files_are "$greek.csv"
}

# The same console, whose first read gives nothing (the fault build's): the answers
# end there, and the run does not wait for more typing.
scenario_empty_read_fails() {
  export TABULKA_PORUCHA=prazdne
  start "$wine" tabulka.exe
  wait_for "$enter"
  finish_at_enter
  ended 255 "${prompt}$(said bezOdpovedi)$enter"
  files_are
}

# The same console, where the helper releases Enter (a key-up record, written with
# WriteConsoleInputW) while the program waits: only a press counts, so it waits on.
scenario_enter_release() {
  cp "$helper" pomocnik.exe
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  sleep 1
  "$wine" pomocnik.exe pusti >/dev/null 2>pomocnik.log || fail "pomocnik.exe: $(cat pomocnik.log)"
  rm pomocnik.exe pomocnik.log
  finish_at_enter
  ended 0 "$(one_line_text úhly "$greek" 30)$enter"
  files_are "$greek.csv"
}

# The same console, with the fault build's writes to standard output failing from
# the request for Enter on: the request comes on standard error, and after Enter
# the failure does, with status -1.
scenario_enter_write_fails() {
  export TABULKA_PORUCHA=vystup=enter
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly txt %s\r' "$greek" >&3
  wait_for "$enter"
  finish_at_enter
  ended 255 "$(one_line_text úhly "$greek" 30)${enter}$(said vystupNelzeZapsat)"
  files_are "$greek.csv"
  table_is "$greek.csv" 30
}

# The same console, with the fault build's writes to the table file failing, as on
# a full disk: the run says so, and the file is closed before the wait for Enter.
# Windows lets nobody delete a file that a program holds open, so a del while the
# window waits must remove it.
scenario_table_write_fails() {
  export TABULKA_PORUCHA=zapis=vysledky.csv
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly txt vysledky\r' >&3
  wait_for "$enter"
  [[ -f vysledky.csv ]] || fail "no vysledky.csv while the program waits for Enter"
  "$wine" cmd /c del vysledky.csv >/dev/null 2>&1 || true
  [[ ! -e vysledky.csv ]] || fail "vysledky.csv is still open while the program waits for Enter"
  finish_at_enter
  ended 255 "$(one_line_text úhly vysledky 30)$(said nelzeZapsat vysledky.csv)$enter"
  files_are
}

# The same console, a step file that does not exist, named in one word whose last
# letter within the name's limit lies outside the Basic Multilingual Plane (one
# character, though two UTF-16 units): the error must wait for Enter too, and the
# status stay -1.
scenario_own_error() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf '%s\r' "$missing" >&3
  wait_for "$enter"
  finish_at_enter
  local name='neexistující_soubor_s_krokem😀.txt' expected
  expected="${prompt}${missing}Zadejpriponu:Nazevsouboruspriponouje:${name}"
  expected+="$(said nelzeOtevrit "$name")$enter"
  # Wine's console shows a letter beyond the Basic Multilingual Plane as two
  # replacement characters, one for each half of its surrogate pair.
  ended 255 "${expected//😀/��}"
  files_are
}

# The same console, Ctrl+Z and Enter at the first prompt end the input. The console
# echoes Ctrl+Z as ^Z.
scenario_eof() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf '\x1a\r' >&3
  wait_for "$enter"
  finish_at_enter
  ended 255 "${prompt}^Z$(said bezOdpovedi)$enter"
  files_are
}

# The same console, Ctrl+Z and Enter at the second prompt end the input there.
scenario_eof_at_extension() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'úhly\r' >&3
  wait_for 'Zadejpriponu:'
  printf '\x1a\r' >&3
  wait_for "$enter"
  finish_at_enter
  ended 255 "${prompt}úhlyZadejpriponu:^Z$(said bezOdpovedi)$enter"
  files_are
}

# The same console, krok and Ctrl+Z typed at the first prompt: krok still answers
# it, and the input ends there.
scenario_ctrl_z() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf 'krok\x1a\r' >&3
  wait_for "$enter"
  finish_at_enter
  ended 255 "${prompt}krok^ZZadejpriponu:$(said bezOdpovedi)$enter"
  files_are
}

# The same console, Ctrl+Z in a line longer than one console read, after the
# answers for the step file: they answer, and the input ends before the table's name.
scenario_ctrl_z_long_line() {
  start "$wine" tabulka.exe
  wait_for "$prompt"
  printf "úhly%$((read_size + 4))stxt\x1a výsledky\r" '' >&3
  wait_for "$enter"
  finish_at_enter
  local expected="${prompt}úhlytxt^ZvýsledkyZadejpriponu:Nazevsouboruspriponouje:úhly.txt"
  expected+="Krokje30${prompt}$(said bezOdpovedi)$enter"
  ended 255 "$expected" "$(seen_long)"
  files_are
}

# Started by cmd /c after chcp 1250: the step file řecké_αβγ€.txt (letters that 1250
# lacks) and the table výsledky; no waiting at the end.
scenario_cp1250() {
  start "$wine" cmd /c 'chcp 1250 >nul & tabulka.exe'
  wait_for "$prompt"
  printf '%s\r' "$greek" >&3
  wait_for 'Zadejpriponu:'
  printf 'txt\rvýsledky\r' >&3
  finish
  ended 0 "$(run_text "$greek" txt výsledky 45)"
  files_are výsledky.csv
  table_is výsledky.csv 45
}

# Started by cmd /c after chcp 65001 (UTF-8), with a UTF-8 name that meets the
# name's limit inside a letter. The answer is one word: name_limit letters of name,
# extension_limit of extension, the rest the table.
scenario_utf8() {
  start "$wine" cmd /c 'chcp 65001 >nul & tabulka.exe'
  wait_for "$prompt"
  printf '%s\r' "${long}ódyvýsledky" >&3
  finish
  local expected
  expected=$(printf '%s' "${prompt}${long}ódyvýsledkyZadejpriponu:" &&
    printf '%s' "Nazevsouboruspriponouje:${long}.ódyKrokje60" &&
    printf '%s' "${prompt}Ukladasedosouboruvýsledky.csv" &&
    LC_ALL=C awk -v step=60 -f "$table_awk" | tr -d ' \n')
  ended 0 "$expected"
  files_are výsledky.csv
  table_is výsledky.csv 60
}

# Started by cmd /c with its output redirected to a file, which must then hold the
# console's text in the console's code page 852, with ? for each letter that 852
# lacks (no look-alike such as ß for β).
scenario_redirect() {
  start "$wine" cmd /c 'tabulka.exe >vystup.txt'
  sleep 2
  printf 'úhly txt výsledky_αβγ€\r' >&3
  finish
  [[ $status == 0 ]] || fail "exit status $status, expected 0"
  redirected_is 'výsledky_????'
  files_are výsledky_αβγ€.csv vystup.txt
  table_is výsledky_αβγ€.csv 30
}

# tabulka itself at a Linux terminal, the pseudo-terminal in its usual mode: each
# prompt must show before its answer is typed.
scenario_terminal() {
  start --sane ./tabulka.exe
  wait_for "$prompt"
  printf 'úhly\r' >&3
  wait_for "${prompt}úhlyZadejpriponu:"
  printf 'txt\r' >&3
  wait_for "Krokje30$prompt"
  printf '%s\r' "$greek" >&3
  finish
  ended 0 "$(run_text úhly txt "$greek" 30)"
  files_are "$greek.csv"
  table_is "$greek.csv" 30 lf
}

declare -F "scenario_$scenario" >/dev/null || fail "unknown scenario"
"scenario_$scenario"
echo "console $scenario: passed"
