#!/usr/bin/env bash
# Writes every expected table anew from table.awk, so that a change of the table's
# format is made in one place. The tables are found by where they stand, not by
# what they look like, so that they are still found after the format has changed:
#
#   - in a case whose stdout says "Krok je N" and then "Uklada se do souboru NAME"
#     (and not at once "Soubor NAME nelze otevrit"), the lines after that one, up
#     to the first that begins with a letter (every message of the program does, no
#     row does), are the console's table for N (decimal points);
#   - in a case that reaches the table (as above, or, without stdout, whose
#     files/krok.txt begins with N), every expect/*.csv is the table file for N
#     (decimal commas), but one that files/ holds unchanged (left as it was);
#   - in README.md, navod.txt.in and both man pages, every line that begins, after
#     the document's indentation, with blanks, digits and ";" is a sample row: it
#     must be the row that table.awk prints for its angle. Each document must hold
#     sample rows.
#
#   tests/regenerate_tables.sh            rewrite what differs, and name it
#   tests/regenerate_tables.sh --check    change nothing; fail if anything differs
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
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

# Puts the table for the step in place of the lines after "Uklada se do souboru"
# in the stdout file, into the output file; prints "reached" when the run reached
# the table, and "empty" as well when no line stood where the table belongs.
replace_console_table() {
  local file=$1 step=$2 output=$3
  table_for "$step" 0 "$scratch/table"
  LC_ALL=C awk -v table="$scratch/table" -v report="$scratch/report" '
    function put_table(line) {
      while ((getline line < table) > 0) print line
      close(table)
    }
    # The line right after "Uklada se do souboru": no table when the file did not open.
    state == 1 {
      if (/^Soubor .* nelze otevrit$/)
        state = 3
      else {
        print "reached" > report
        put_table()
        if (/^[A-Za-z]/) { print "empty" > report; state = 3 } else { state = 2; next }
      }
    }
    state == 2 { if (/^[A-Za-z]/) state = 3; else next }
    { print }
    state == 0 && /^Uklada se do souboru / { state = 1 }
    END { if (state == 1) { print "reached" > report; print "empty" > report; put_table() } }
  ' "$file" >"$output"
  keep_last_line_end "$file" "$output"
  if [[ -f $scratch/report ]]; then
    cat "$scratch/report"
    rm "$scratch/report"
  fi
}

differ=0
# Compares the regenerated file with the stored one: rewrites it, or notes it.
settle() {
  local stored=$1 made=$2 why=${3:-}
  if ! cmp -s "$stored" "$made"; then
    differ=$((differ + 1))
    if [[ $check == yes ]]; then
      echo "${stored#"$source_dir"/} is not what table.awk computes${why:+ ($why)}:"
      diff -u "$stored" "$made" | sed -n '3,14p' || true
    else
      cp "$made" "$stored"
      echo "rewrote ${stored#"$source_dir"/}"
    fi
  fi
}

for case in "$here"/cases/*/; do
  case=${case%/}
  stdout=$case/stdout
  reached=no
  if [[ -f $stdout ]]; then
    step=$(sed -n 's/^Krok je \([0-9][0-9]*\)$/\1/p' "$stdout" | head -n 1)
    [[ -n $step ]] || continue
    report=$(replace_console_table "$stdout" "$step" "$scratch/stdout")
    if [[ $report == *reached* ]]; then
      reached=yes
      why=
      [[ $report == *empty* ]] && why="no table after Uklada se do souboru"
      settle "$stdout" "$scratch/stdout" "$why"
    fi
  elif [[ -f $case/files/krok.txt ]]; then
    step=$(sed -n '1s/^\([0-9][0-9]*\).*/\1/p' "$case/files/krok.txt")
    [[ -n $step ]] && reached=yes
  fi
  [[ $reached == yes ]] || continue
  for csv in "$case"/expect/*.csv; do
    [[ -f $csv ]] || continue
    if [[ -f $case/files/${csv##*/} ]] && cmp -s "$csv" "$case/files/${csv##*/}"; then
      continue
    fi
    table_for "$step" 1 "$scratch/csv"
    keep_last_line_end "$csv" "$scratch/csv"
    settle "$csv" "$scratch/csv"
  done
done

# The sample rows of the documents: a document and its indentation.
for row in "README.md|4" "navod.txt.in|4" "man/tabulka.1.in|0" "man/tabulka.cs.1.in|0"; do
  document=$source_dir/${row%|*}
  indent=${row#*|}
  escape=0
  [[ $document == *.1.in ]] && escape=1
  LC_ALL=C awk -v indent="$indent" -v escape="$escape" -v table_awk="$here/table.awk" \
    -v report="$scratch/report" '
    {
      line = $0
      if (escape) gsub(/\\-/, "-", line)
      prefix = substr(line, 1, indent)
      rest = substr(line, indent + 1)
      if (prefix ~ /^ *$/ && rest ~ /^ *[0-9]+;/) {
        angle = rest; sub(/^ */, "", angle); sub(/;.*/, "", angle)
        comma = (rest ~ /[0-9],[0-9]/) ? 1 : 0
        # The table for a step equal to the angle has its row second (the first
        # for the angle 0).
        command = "LC_ALL=C awk -v step=" (angle > 0 ? angle : 360) " -v comma=" comma \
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
  settle "$document" "$scratch/document" "a sample row"
done

if [[ $check == yes ]]; then
  echo "expected tables: $differ differ from table.awk"
  ((differ == 0))
fi
