#!/usr/bin/env bash
# Answers files and pipes as a Czech Windows writes them, read by tabulka.exe under
# wine in consoles of every code page a user meets (a pseudo-terminal made by
# util-linux script) and without a console:
#
#   encodings.sh <wine> <tabulka.exe> <table.awk> <scratch folder>
#
# Each answers file names the step file krok.txt and a table named by one word;
# the word must come out as the name of the table, whatever bytes it was given in,
# and the redirected output must name that table in the console's code page (the
# ANSI one without a console), where the page has its letters:
#   - files in the ANSI code page 1250 (Notepad's "ANSI"), redirected with <, in a
#     console at 852 (an ordinary cmd window), 1250 and 65001, and without one;
#   - pipes in the console's code page (what cmd's echo sends): 852 at 852, 1250 at
#     1250, UTF-8 at 65001; without a console a pipe is in the ANSI code page;
#   - UTF-8 without a byte order mark (Notepad's default) in several scripts, as
#     files in a console at 852 and without one, and as a pipe at 852; Czech words
#     in it as a pipe at 65000 (UTF-7);
#   - files that cmd's echo writes in a console at 852 (echo krok txt úhly> a.txt),
#     in that page though a file is read as ANSI first, and with cmd /u in UTF-16
#     without a mark; ANSI files piped at 852 and at 437;
#   - names with the signs that people type in them, in ANSI and in 852;
#   - ANSI files without a line end after the last answer, a name of one letter.
# The Czech words hold every letter with a háček or a čárka, upper and lower case,
# and words whose code page bytes happen to be well-formed UTF-8 too (Úžice and
# píšťala in 1250; ďábel, věž, Íčko, Šťáva and Ďáblice in 852), capitals whose
# 1250 bytes are UTF-8 of combining marks (SOUTĚŽ_2025, PAMĚŤ), and výsledky,
# which 1250 and 852 both read as Czech (věsledky, vřsledky): of such a tie a pipe
# goes to the console's page, a file to the ANSI one. The other scripts join Latin
# letters to Greek ones, and to Chinese, Japanese and Korean as real words do. The
# bytes come from iconv, or from wine's own cmd. Wine's cmd feeds its own pipes
# from a file, so a pipe here is made by the shell. A run that fails is made once
# more, since wine now and then ends a process before it has run; one that fails
# twice fails the test.
set -euo pipefail

wine=$1 program=$2 table_awk=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# A run that writes on and on stops at 256 MiB of a file instead of filling the disk.
ulimit -S -f $((256 * 1024))

czech=(Úžice píšťala ďábel věž Íčko Šťáva Ďáblice žluťoučký kůň úpěl ódy měření éčko
  ÁČĎÉĚ ÍŇÓŘŠ ŤÚŮÝŽ SOUTĚŽ_2025 PAMĚŤ výsledky)
scripts=(řecké αβγ жёлтый שלום سلام 中文 한글 řecké_αβγ€ ελληνικά_日本 úhel_γ tabulka_μ
  Σ_součet բարև t恤 卡拉ok Tシャツ usb接口 K팝)
# Names of one letter each.
letters=(ž Ú é ř Ť)
# Words that cmd's echo writes at 852, read from a file whose ANSI page also gives
# Czech letters for some (výsledky as věsledky, který as kterě, při as pýi).
echoed=(úhly žák ďábel věž Šťáva Ďáblice kůň úpěl ÁČĎÉĚ SOUTĚŽ_2025 výsledky který při
  před třeba dobře ďas)
# ANSI files piped in a console at 852 (type odpovedi.txt | tabulka.exe), whose
# words 852 reads as Czech letters too (člověk as Ŕlovýk, ŽE as ÄE).
typed=(člověk často ŽE KDYŽ PROTOŽE ktorých čo človek výsledky_€ „výsledky“ výsledky–2025)
# Signs where names have them, in files of the page that has them.
signs_ansi=(výsledky_€ „výsledky“ výsledky–2025 úhel_20° odstavec_§5 krok_5µm)
signs_oem=(úhel_20° odstavec_§5 rozměr_3×4)
# UTF-8 that 1250 would read as Czech-looking letters.
utf8_more=(Ściborami Şilin Uż ABSTOß Օր դոլ WebKitGtk에서 £_2025 slovo…)

# The table for step 30 as a file on Windows holds it: decimal commas, CR LF.
LC_ALL=C awk -v step=30 -v comma=1 -f "$table_awk" | sed 's/$/\r/' >table.csv

# Makes the folder of a trial with tabulka.exe and krok.txt.
make_folder() {
  mkdir "$1"
  cp "$program" "$1/tabulka.exe"
  printf '30\n' >"$1/krok.txt"
}

# Makes the folder of a trial: tabulka.exe, krok.txt and one answers file a<N>.txt
# a word, in the encoding (as iconv names it); the words follow. The last line ends
# with line_end, a line feed unless the caller sets it.
prepare() {
  local dir=$1 encoding=$2 n=0
  shift 2
  make_folder "$dir"
  for word in "$@"; do
    n=$((n + 1))
    printf 'krok\ntxt\n%s%s' "$word" "${line_end-$'\n'}" | iconv -f UTF-8 -t "$encoding" \
      >"$dir/a$n.txt"
  done
}

# Makes the folder of a trial whose answers files a<N>.txt cmd's echo writes, one
# line each, in a console at 852: cmd is "cmd" or "cmd /u"; the words follow. Wine
# now and then fails to start, so a file that is missing is made once more.
prepare_echo() {
  local dir=$1 cmd=$2 n=0 line=''
  shift 2
  make_folder "$dir"
  for word in "$@"; do
    n=$((n + 1))
    line+=" & if not exist a$n.txt echo krok txt $word> a$n.txt"
  done
  for _ in 1 2; do
    (cd "$dir" && in_console 852 "$wine $cmd /c 'chcp 852 >nul$line'")
  done
}

# Runs the commands in a console at the code page, or with "none" without one.
in_console() {
  local page=$1 commands=$2
  if [[ $page == none ]]; then
    sh -c "$commands" </dev/null >/dev/null 2>&1
  else
    script -qec "$commands" /dev/null </dev/null >/dev/null 2>&1
  fi
}

# Runs tabulka.exe in the folder once for each answers file, redirected from it;
# the output of a<N>.txt goes to a<N>.txt.out.
files_trial() {
  local dir=$1 page=$2 line='' chcp=''
  [[ $page == none ]] || chcp="chcp $page >nul & "
  for answers in "$dir"/a*.txt; do
    answers=${answers##*/}
    line+=" & tabulka.exe <$answers >$answers.out"
    line+=" & (if errorlevel 1 tabulka.exe <$answers >$answers.out)"
    line+=" & (if errorlevel 1 echo $answers>>failed.txt)"
  done
  (cd "$dir" && in_console "$page" "$wine cmd /c '$chcp${line# & }'")
}

# Runs tabulka.exe in the folder once for each answers file, piped into it; the
# output of a<N>.txt goes to a<N>.txt.out.
pipes_trial() {
  local dir=$1 page=$2 run
  if [[ $page == none ]]; then
    run="$wine tabulka.exe >\$a.out"
  else
    run="$wine cmd /c 'chcp $page >nul & tabulka.exe >'\$a.out"
  fi
  (cd "$dir" && in_console "$page" \
    "for a in a*.txt; do cat \$a | $run || cat \$a | $run || echo \$a >>failed.txt; done")
}

# Says what is wrong unless the folder holds exactly a table for step 30 named by
# each word, each run's output names its table in the console's code page (without
# a console the ANSI one), where the page has its letters, and no run failed.
check() {
  local what=$1 dir=$2 page=$3 got want n=0 shown
  shift 3
  got=$(cd "$dir" && { ls -1 -- *.csv 2>/dev/null || true; } | LC_ALL=C sort)
  want=$(printf '%s.csv\n' "$@" | LC_ALL=C sort)
  if [[ $got != "$want" ]]; then
    echo "$what: tables made:"$'\n'"$got"$'\n'"expected:"$'\n'"$want"
  fi
  local differ=()
  for table in "$dir"/*.csv; do
    [[ ! -e $table ]] || cmp -s table.csv "$table" || differ+=("${table##*/}")
  done
  if ((${#differ[@]})); then
    echo "$what: ${#differ[@]} tables differ from tests/table.awk's, ${differ[0]} the first"
  fi
  local encoding=CP$page misshown=()
  [[ $page == none ]] && encoding=CP1250
  [[ $page == 65001 ]] && encoding=UTF-8
  [[ $page == 65000 ]] && encoding=UTF-7
  for word in "$@"; do
    n=$((n + 1))
    if [[ $page == 65000 ]]; then
      # UTF-7 spells a text in more ways than one: the output is read back instead.
      iconv -f UTF-7 "$dir/a$n.txt.out" 2>/dev/null | grep -qF -- "Uklada se do souboru $word.csv" ||
        misshown+=("$word")
      continue
    fi
    shown=$(printf 'Uklada se do souboru %s.csv' "$word" | iconv -t "$encoding" 2>/dev/null) ||
      continue
    grep -qF -- "$shown" "$dir/a$n.txt.out" 2>/dev/null || misshown+=("$word")
  done
  if ((${#misshown[@]})); then
    echo "$what: ${#misshown[@]} outputs do not name their table in $encoding, ${misshown[0]} the first"
  fi
  if [[ -e $dir/failed.txt ]]; then
    echo "$what: runs that failed: $(tr -s '\r\n ' ' ' <"$dir/failed.txt")"
  fi
}

# Starts a trial, whose report of what went wrong goes to <name>.report:
#   trial <name> <file|pipe> <console page> <encoding, or cmd or cmd /u to echo> words...
trial() {
  local name=$1 kind=$2 page=$3 encoding=$4
  shift 4
  # The status of the runs is in failed.txt and the tables: check reads them, so
  # a run that fails may not end the trial before it.
  {
    if [[ $encoding == cmd* ]]; then
      prepare_echo "$name" "$encoding" "$@" || true
    else
      prepare "$name" "$encoding" "$@"
    fi
    "${kind}s_trial" "$name" "$page" || true
    check "$name ($kind in $encoding, console $page)" "$name" "$page" "$@"
  } >"$name.report" 2>&1 &
}

trial ansi_file_at_852 file 852 CP1250 "${czech[@]}"
trial ansi_file_at_1250 file 1250 CP1250 "${czech[@]}"
trial ansi_file_at_65001 file 65001 CP1250 "${czech[@]}"
trial ansi_file_without_console file none CP1250 "${czech[@]}"
trial oem_pipe_at_852 pipe 852 CP852 "${czech[@]}"
trial ansi_pipe_at_1250 pipe 1250 CP1250 "${czech[@]}"
trial ansi_pipe_without_console pipe none CP1250 "${czech[@]}"
trial utf8_pipe_at_65001 pipe 65001 UTF-8 "${czech[@]}" "${scripts[@]}"
trial utf8_file_at_852 file 852 UTF-8 "${czech[@]}" "${scripts[@]}"
trial utf8_file_without_console file none UTF-8 "${czech[@]}" "${scripts[@]}"
trial utf8_pipe_at_852 pipe 852 UTF-8 "${czech[@]}" "${scripts[@]}"
# A console at UTF-7, whose conversion takes no flags: a pipe is read in it first.
trial utf8_pipe_at_65000 pipe 65000 UTF-8 "${czech[@]}"
trial echo_file_at_852 file 852 cmd "${echoed[@]}"
trial ansi_pipe_at_852 pipe 852 CP1250 "${typed[@]}"
trial ansi_signs_file_at_852 file 852 CP1250 "${signs_ansi[@]}"
trial oem_signs_pipe_at_852 pipe 852 CP852 "${signs_oem[@]}"
trial ansi_pipe_at_437 pipe 437 CP1250 výsledky ľúbostný
trial utf8_more_file_at_852 file 852 UTF-8 "${utf8_more[@]}"
trial echo_unicode_file_at_852 file 852 'cmd /u' "${czech[@]}" "${scripts[@]}"
# Notepad ends a file without a line end unless Enter was pressed last: a name of one
# letter is then one byte of the page at the end of the input.
line_end='' trial ansi_file_without_line_end file 852 CP1250 "${letters[@]}"

wait
cat ./*.report >&2
! grep -q . ./*.report
