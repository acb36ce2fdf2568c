#!/usr/bin/env bash
# The expected tables come from table.awk, so that a change of the table's format is
# made in one place. A case folder names the table of a step with a line @TABLE N@
# (run_case.cmake puts the table there at test time); the documents hold sample
# rows, which this script checks and writes anew:
#
#   - in README.md, navod.txt.in and both man pages, every line that begins, after
#     the document's indentation, with blanks, digits and ";" is a sample row: it
#     must be the row that table.awk prints for its angle. Each document must hold
#     sample rows.
#   - a case folder must store no table of its own. A stored table is found by where
#     it stands: in a case whose stdout (or stdout.windows) says "Krok je N", the
#     lines after "Uklada se do souboru" up to the first that begins with a letter
#     (every message of the program does, no row does); in such a case (or, where
#     no stdout says it, one whose files/krok.txt begins with N), an expect/*.csv
#     that is the table for N. This script puts @TABLE N@ in its place, where it is table.awk's.
#
#   tests/regenerate_tables.sh            write what differs, and name it
#   tests/regenerate_tables.sh --check    change nothing; fail if anything differs
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
source "$here/facts.txt"
check=no
[[ ${1:-} == --check ]] && check=yes
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Writes table.awk's table for the step (comma: 0 or 1) to the output file.
table_for() {
  LC_ALL=C awk -v step="$1" -v comma="$2" -f "$here/table.awk" >"$3"
}

# A file that does not end with a line feed keeps it so.
keep_last_line_end() {
  local original=$1 made=$2
  if [[ -s $original && -n $(tail -c 1 "$original") ]]; then
    printf '%s' "$(cat "$made")" >"$made.cut" && mv "$made.cut" "$made"
  fi
}

differ=0
# Compares the regenerated file with the stored one: rewrites it, or says what
# differs (what is wrong with it, by default that it is not table.awk's).
settle() {
  local stored=$1 made=$2 what=${3:-is not what table.awk computes}
  if ! cmp -s "$stored" "$made"; then
    differ=$((differ + 1))
    if [[ $check == yes ]]; then
      echo "${stored#"$source_dir"/} $what:"
      diff -u "$stored" "$made" | sed -n '3,14p' || true
    else
      cp "$made" "$stored"
      echo "rewrote ${stored#"$source_dir"/}"
    fi
  fi
}

# Puts @TABLE N@ in place of the table that the stdout file holds after "Uklada se
# do souboru", into the output file, where that table is table.awk's for the step;
# prints "stored" when the file held a table, and "other" when it was not that one.
token_for_console_table() {
  local file=$1 step=$2 output=$3
  table_for "$step" 0 "$scratch/table"
  LC_ALL=C awk -v step="$step" -v table="$scratch/table" -v report="$scratch/report" '
    function flush() {
      if (rows == "") return
      print "stored" > report
      want = ""
      while ((getline line < table) > 0) want = want line "\n"
      close(table)
      if (rows == want) print "@TABLE " step "@"
      else { print "other" > report; printf "%s", rows }
      rows = ""
    }
    state == 1 && /^[^A-Za-z@]/ { rows = rows $0 "\n"; next }
    state == 1 { flush(); state = 2 }
    { print }
    state == 0 && /^Uklada se do souboru / { state = 1 }
    END { flush() }
  ' "$file" >"$output"
  keep_last_line_end "$file" "$output"
  if [[ -f $scratch/report ]]; then
    cat "$scratch/report"
    rm "$scratch/report"
  fi
}

for case in "$here"/cases/*/; do
  case=${case%/}
  step=
  for stdout in "$case"/stdout "$case"/stdout.windows; do
    [[ -f $stdout ]] || continue
    step=$(sed -n 's/^Krok je \([0-9][0-9]*\)$/\1/p' "$stdout" | head -n 1)
    [[ -n $step ]] || continue
    report=$(token_for_console_table "$stdout" "$step" "$scratch/stdout")
    if [[ $report == *other* ]]; then
      echo "${stdout#"$source_dir"/} holds a table that is not table.awk's for the step $step"
      differ=$((differ + 1))
    elif [[ $report == *stored* ]]; then
      settle "$stdout" "$scratch/stdout" "stores a table: write @TABLE $step@ in its place"
    fi
  done
  if [[ -z $step && -f $case/files/krok.txt ]]; then
    step=$(sed -n '1s/^\([0-9][0-9]*\).*/\1/p' "$case/files/krok.txt")
  fi
  [[ -n $step ]] || continue
  for csv in "$case"/expect/*.csv; do
    [[ -f $csv ]] || continue
    table_for "$step" 1 "$scratch/csv"
    if cmp -s "$csv" "$scratch/csv"; then
      printf '@TABLE %s@\n' "$step" >"$scratch/csv"
      settle "$csv" "$scratch/csv" "stores a table: write @TABLE $step@ in its place"
    fi
  done
done

# The sample rows of the documents: a document and its indentation.
for row in "README.md|4" "navod.txt.in|4" "man/tabulka.1.in|0" "man/tabulka.cs.1.in|0"; do
  document=$source_dir/${row%|*}
  indent=${row#*|}
  escape=0
  [[ $document == *.1.in ]] && escape=1
  LC_ALL=C awk -v indent="$indent" -v escape="$escape" -v table_awk="$here/table.awk" \
    -v report="$scratch/report" -v one_row_step="$one_row_step" '
    {
      line = $0
      if (escape) gsub(/\\-/, "-", line)
      prefix = substr(line, 1, indent)
      rest = substr(line, indent + 1)
      if (prefix ~ /^ *$/ && rest ~ /^ *[0-9]+;/) {
        angle = rest; sub(/^ */, "", angle); sub(/;.*/, "", angle)
        comma = (rest ~ /[0-9],[0-9]/) ? 1 : 0
        # The table for a step equal to the angle has its row second (the first
        # for the angle 0, which the one-row step gives alone).
        command = "LC_ALL=C awk -v step=" (angle > 0 ? angle : one_row_step) " -v comma=" comma \
                  " -f \"" table_awk "\""
        want = ""
        while ((command | getline made) > 0)
          if (made ~ "^ *" angle ";") want = made
        close(command)
        if (want == "") want = "(no row for the angle " angle ")"
        if (escape) gsub(/-/, "\\-", want)
        print prefix want
        print "sample" > report
        next
      }
      print
    }' "$document" >"$scratch/document"
  keep_last_line_end "$document" "$scratch/document"
  if [[ ! -f $scratch/report ]]; then
    echo "${document#"$source_dir"/} holds no sample row of the table"
    differ=$((differ + 1))
    continue
  fi
  rm "$scratch/report"
  settle "$document" "$scratch/document" "has a sample row that is not table.awk's"
done

if [[ $check == yes ]]; then
  echo "expected tables: $differ differ from table.awk"
  ((differ == 0))
fi
