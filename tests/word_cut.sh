#!/usr/bin/env bash
# Reads words at the width limits: one answer of letters up to one below the name's
# limit (name_limit of facts.txt) and then one more character of each kind, so that
# this last character ends the name and the next ones make the extension. A well-formed UTF-8 letter is one character however
# many bytes it takes; any other byte (an overlong or surrogate sequence, a lone
# continuation byte, a letter broken off) is one character of its own, and the
# rest of the answer goes to the next prompt, byte for byte.
#
#   word_cut.sh <tabulka> <table.awk> <scratch folder>
#
# Each run finds its step file (holding the one-row step of facts.txt) only if both
# cuts are right, and must then save the table under the rest of the answer. A step
# file's name that holds DEL (0x7F, the byte just below the continuation bytes) is
# refused as a name with a control character, after the name is shown with a ? for
# it: the cut shows there. Every message shows each byte that starts no UTF-8
# character as ? too, as glibc's iconv decodes the name. A row that fails shows how
# its output differs from the expected, bytes beyond ASCII written as cat -v writes
# them.
set -euo pipefail

program=$1 table_awk=$2 work=$3
source "$(dirname "$0")/facts.txt"
source "$(dirname "$0")/messages.sh"
# The letters before the name's last character; the rows below give each an extension
# ext, as long as an extension may be.
first=abcdefghijklmnopqrstuvwxyzAB
made_for="name_limit=$((${#first} + 1)) extension_limit=3"
[[ $made_for == "name_limit=$name_limit extension_limit=$extension_limit" ]] || {
  echo "word_cut.sh: its rows are made for $made_for, but tests/facts.txt has" \
    "name_limit=$name_limit extension_limit=$extension_limit"
  exit 1
}

# After those letters | the name's last character | the extension | the table's name
# (printf escapes) | optionally, how many bytes of the name's last character the first
# read of standard input brings (blanks before the answer move it there).
rows=(
  '\xc2\xb0exttab|\xc2\xb0|ext|tab'                      # U+00B0, two bytes
  '\xc3\xbfexttab|\xc3\xbf|ext|tab'                      # U+00FF
  '\xc3\x80exttab|\xc3\x80|ext|tab'                      # U+00C0
  '\xe2\x80\x93exttab|\xe2\x80\x93|ext|tab'              # U+2013, three bytes
  '\xe0\xa0\x80exttab|\xe0\xa0\x80|ext|tab'              # U+0800, the first of three
  '\xe3\x80\x80exttab|\xe3\x80\x80|ext|tab'              # U+3000
  '\xe3\x83\xbfexttab|\xe3\x83\xbf|ext|tab'              # U+30FF
  '\xed\x9f\xbfexttab|\xed\x9f\xbf|ext|tab'              # U+D7FF, the last before the surrogates
  '\xf0\x90\x80\x80exttab|\xf0\x90\x80\x80|ext|tab'      # U+10000, four bytes
  '\xf4\x8f\xbf\xbfexttab|\xf4\x8f\xbf\xbf|ext|tab'      # U+10FFFF, the last of all
  'x\xf0\x9f\x98\x80abtab|x|\xf0\x9f\x98\x80ab|tab'      # the extension cut after a 4-byte letter
  '\xc1\x81exttab|\xc1|\x81ex|ttab'                      # overlong, two bytes
  '\xe0\x9f\x80exttab|\xe0|\x9f\x80e|xttab'              # overlong, three bytes
  '\xed\xa0\x80exttab|\xed|\xa0\x80e|xttab'              # a surrogate
  '\xf0\x8f\x80\x80exttab|\xf0|\x8f\x80\x80|exttab'      # overlong, four bytes
  '\xf4\x90\x80\x80exttab|\xf4|\x90\x80\x80|exttab'      # beyond U+10FFFF
  '\xf5\x80\x80\x80exttab|\xf5|\x80\x80\x80|exttab'      # no lead byte at all
  '\x80exttab|\x80|ext|tab'                              # a lone continuation byte
  '\xc5exttab|\xc5|ext|tab'                              # a letter broken after its lead byte
  '\xe1\x80exttab|\xe1|\x80ex|ttab'                      # broken after two of three bytes
  '\xc5\xbeexttab|\xc5\xbe|ext|tab|1'                    # ž across two reads
  '\xdf\xbfexttab|\xdf\xbf|ext|tab'                      # U+07FF, the last of two bytes
  '\xef\xbf\xbdexttab|\xef\xbf\xbd|ext|tab'              # U+FFFD
  '\xf1\x80\x80\x80exttab|\xf1\x80\x80\x80|ext|tab'      # U+40000, lead byte F1
  '\xf3\xbf\xbf\xbfexttab|\xf3\xbf\xbf\xbf|ext|tab'      # U+FFFFF, lead byte F3
  '\xc5\x7fexttab|\xc5|\x7fex|ttab'                      # a second byte just below 80
  '\xc5\xc0exttab|\xc5|\xc0ex|ttab'                      # a second byte just above BF
  '\xe1\x7f\x80exttab|\xe1|\x7f\x80e|xttab'              # a second byte of three out of range
  '\xe1\xc0\x80exttab|\xe1|\xc0\x80e|xttab'
  '\xf1\x7f\x80\x80exttab|\xf1|\x7f\x80\x80|exttab'      # a second byte of four out of range
  '\xf1\xc0\x80\x80exttab|\xf1|\xc0\x80\x80|exttab'
  '\xe1\x80\x7fexttab|\xe1|\x80\x7fe|xttab'              # a third byte out of range
  '\xe1\x80\xc0exttab|\xe1|\x80\xc0e|xttab'
  '\xf1\x80\x80\x7fexttab|\xf1|\x80\x80\x7f|exttab'      # a fourth byte out of range
  '\xf1\x80\x80\xc0exttab|\xf1|\x80\x80\xc0|exttab'
  '\xe9\next\ntab|\xe9|ext|tab'                          # a lead byte right before Enter
  '\xf0\x9f\x98\x80exttab|\xf0\x9f\x98\x80|ext|tab|1'    # a 4-byte letter across two reads,
  '\xf0\x9f\x98\x80exttab|\xf0\x9f\x98\x80|ext|tab|2'    # after each of its first three bytes
  '\xf0\x9f\x98\x80exttab|\xf0\x9f\x98\x80|ext|tab|3'
)

# Prints a name as the messages show it: a character of several bytes that iconv
# takes whole as it is, but for U+0080..U+009F; every control character and every
# other byte beyond ASCII as ?.
shown() {
  local LC_ALL=C
  local name=$1 out='' i=0 n part taken
  while ((i < ${#name})); do
    taken=1 part=${name:i:1}
    if [[ $part > $'\x7f' ]]; then
      part='?'
      for n in 4 3 2; do
        if ((i + n <= ${#name})) && [[ ${name:i:1} != $'\xc2' || ${name:i+1:1} > $'\x9f' ]] &&
          [[ $(printf '%s' "${name:i:n}" | iconv -f UTF-8 -t UTF-32LE 2>/dev/null | wc -c) == 4 ]]; then
          part=${name:i:n} taken=$n
          break
        fi
      done
    elif [[ $part < ' ' || $part == $'\x7f' ]]; then
      part='?'
    fi
    out+=$part
    i=$((i + taken))
  done
  printf '%s' "$out"
}

failures=0
for i in "${!rows[@]}"; do
  IFS='|' read -r rest cut ext table before_cut <<<"${rows[$i]}"
  blanks=0
  [[ -z $before_cut ]] || blanks=$((read_size - ${#first} - before_cut))
  dir="$work/$i"
  rm -rf "$dir"
  mkdir -p "$dir"
  step_name=$(printf "$first$cut.$ext")
  table_name=$(printf "$table")
  printf '%s\n' "$one_row_step" >"$dir/$step_name"
  { printf "%${blanks:-0}s" '' && printf "$first$rest\\n"; } >"$dir.input"
  want_status=0 want_table=$table_name.csv
  shown_step=$(shown "$step_name")
  if [[ $step_name == *$'\x7f'* ]]; then
    want_status=255 want_table=''
    printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n' >"$dir.expected"
    printf 'Nazev souboru s priponou je: %s\n%s\n' "$shown_step" \
      "$(message nelzeOtevrit "$shown_step")" >>"$dir.expected"
  else
    {
      printf 'Zadej jmeno souboru bez pripony: Zadej priponu: \n'
      printf 'Nazev souboru s priponou je: %s\n\nKrok je %s\n' "$shown_step" "$one_row_step"
      printf 'Zadej jmeno souboru bez pripony: \nUklada se do souboru %s.csv\n' \
        "$(shown "$table_name")"
      LC_ALL=C awk -v step="$one_row_step" -f "$table_awk"
    } >"$dir.expected"
  fi
  status=0
  (cd "$dir" && "$program" <"$dir.input" >"$dir.stdout" 2>"$dir.stderr") || status=$?
  if [[ $status != "$want_status" ]] || ! cmp -s "$dir.expected" "$dir.stdout" ||
    [[ -s $dir.stderr ]] || { [[ $want_table ]] && ! [[ -f $dir/$want_table ]]; }; then
    failures=$((failures + 1))
    # The first three rows that fail are shown, the others counted.
    ((failures <= 3)) || continue
    # The first six lines name the files; the table follows them.
    if [[ $status == 0 && -f $dir/$table_name.csv ]] &&
      cmp -s <(head -n 6 "$dir.expected") <(head -n 6 "$dir.stdout"); then
      echo "row $i: the words were cut right, but the table differs from tests/table.awk"
    else
      echo "row $i (${rows[$i]}): status $status, standard output against the expected:"
      diff -a -u "$dir.expected" "$dir.stdout" | sed -n '3,$p' | head -12 | cat -v || true
    fi
    cat -v "$dir.stderr"
  fi
done
echo "word cuts: ${#rows[@]} rows, $failures failed"
((failures == 0))
