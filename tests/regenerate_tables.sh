#!/usr/bin/env bash
# Writes every expected table of the case folders anew from table.awk, so that a
# change of the table's format is made in one place: in each case whose stdout
# says "Krok je N" (or, without stdout, whose files/krok.txt begins with N), the
# table lines of stdout (decimal points) and every expect/*.csv that holds only
# table lines (decimal commas) become table.awk's table for N.
#
#   tests/regenerate_tables.sh            rewrite what differs, and name it
#   tests/regenerate_tables.sh --check    change nothing; fail if anything differs
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
check=no
[[ ${1:-} == --check ]] && check=yes
table_line='^ *[0-9]+; +-?[0-9]+[.,][0-9][0-9][0-9][0-9]; +(-|[0-9]+[.,][0-9][0-9][0-9][0-9]);$'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Puts the table for the step (comma: 0 or 1) in place of the first block of table
# lines in the file, into the output file.
replace_block() {
  local file=$1 step=$2 comma=$3 output=$4
  LC_ALL=C awk -v step="$step" -v comma="$comma" -f "$here/table.awk" >"$scratch/table"
  LC_ALL=C awk -v table="$scratch/table" -v pattern="$table_line" '
    $0 ~ pattern && !done { if (!inside) { while ((getline line < table) > 0) print line; inside = 1 }; next }
    inside { done = 1; inside = 0 }
    { print }
  ' "$file" >"$output"
  # A file that does not end with a line feed keeps it so.
  if [[ -n $(tail -c 1 "$file") ]]; then
    printf '%s' "$(cat "$output")" >"$output.cut" && mv "$output.cut" "$output"
  fi
}

differ=0
# Compares the regenerated file with the stored one: rewrites it, or notes it.
settle() {
  local stored=$1 made=$2
  if ! cmp -s "$stored" "$made"; then
    differ=$((differ + 1))
    if [[ $check == yes ]]; then
      echo "$stored is not the table that table.awk computes:"
      diff "$stored" "$made" | head -10 || true
    else
      cp "$made" "$stored"
      echo "rewrote $stored"
    fi
  fi
}

for case in "$here"/cases/*/; do
  stdout=$case/stdout
  if [[ -f $stdout ]]; then
    step=$(sed -n 's/^Krok je \([0-9][0-9]*\)$/\1/p' "$stdout" | head -n 1)
  elif [[ -f $case/files/krok.txt ]]; then
    step=$(sed -n '1s/^\([0-9][0-9]*\).*/\1/p' "$case/files/krok.txt")
  else
    step=
  fi
  [[ -n $step ]] || continue
  if [[ -f $stdout ]]; then
    replace_block "$stdout" "$step" 0 "$scratch/stdout"
    settle "$stdout" "$scratch/stdout"
  fi
  for csv in "$case"/expect/*.csv; do
    [[ -f $csv ]] || continue
    if LC_ALL=C grep -qvE "$table_line" "$csv"; then
      continue
    fi
    replace_block "$csv" "$step" 1 "$scratch/csv"
    settle "$csv" "$scratch/csv"
  done
done
if [[ $check == yes ]]; then
  echo "expected tables: $differ differ from table.awk"
  ((differ == 0))
fi
