#!/usr/bin/env bash
# Table names that Windows takes for devices must be refused, and names that only
# look like them must be written:
#
#   device_names.sh <wine> <tabulka.exe> <scratch folder>
#
# Each run has the step file krok.txt (holding 360) and a folder d beside it.
set -euo pipefail

wine=$1 program=$2 work=$3

# The table's name as answered | refused or written.
rows=(
  'aux|refused'
  'Com1.old|refused'
  'com0|refused'
  'd\nul|refused'
  'c:nul|refused'
  'nul:x|refused'
  'com10|written'
  'conout|written'
  'nulx|written'
)

failures=0
for i in "${!rows[@]}"; do
  IFS='|' read -r name outcome <<<"${rows[$i]}"
  dir="$work/$i"
  rm -rf "$dir"
  mkdir -p "$dir/d"
  printf '360\n' >"$dir/krok.txt"
  printf 'krok txt %s\n' "$name" >"$dir.input"
  status=0
  (cd "$dir" && "$wine" "$program" <"$dir.input" >"$dir.stdout" 2>"$dir.stderr") || status=$?
  files=$(cd "$dir" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
  tail=$(tail -c 200 "$dir.stdout")
  case $outcome in
    refused)
      ok=$([[ $status == 255 && $tail == *"Soubor $name.csv nelze otevrit" &&
        $files == './d ./krok.txt ' ]] && echo yes || echo no)
      ;;
    written)
      ok=$([[ $status == 0 && -f "$dir/$name.csv" ]] && echo yes || echo no)
      ;;
  esac
  if [[ $ok != yes || -s $dir.stderr ]]; then
    echo "row $i ($name, $outcome): status $status, files: $files, output ends: $tail"
    cat "$dir.stderr"
    failures=$((failures + 1))
  fi
done
echo "device names: ${#rows[@]} rows, $failures failed"
((failures == 0))
