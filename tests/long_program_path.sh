#!/usr/bin/env bash
# Runs tabulka --help from a folder whose path is longer than Linux gives (4096
# bytes), as a program started by a relative name from deep folders is: with
# pages of 4 KiB, reading /proc/self/exe fails (ENAMETOOLONG); with larger pages
# it gives the path cut, and the folder of a cut path is not the program's. Either
# way --help must end well and name no guide by that folder: where a cut path would
# lead, a guide of another program lies in wait. Where the scratch folder's file
# system cannot hold such a path (a FUSE mount refuses paths over 4096 bytes), the
# test says so and is skipped (status 77): the program is not to blame.
#
#   long_program_path.sh <tabulka> <scratch folder>
set -euo pipefail

program=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

# Runs a step of the set-up; when it fails, skips the test with what it said.
setup() {
  "$@" 2>"$work.setup" && return
  echo "skipped: the set-up failed in a folder of ${#PWD} bytes: $*: $(cat "$work.setup")"
  exit 77
}

# Folders of 196-byte names down to a path P of 3846 to 4041 bytes, and in it the
# program's folder F, of 250 bytes, in whose name the cut at 4096 falls: the cut
# path's folder is P, and P/.. holds the guide that is not the program's.
cd "$work"
name=$(printf 'slozka_%.0s' {1..28})
path=$work
while ((${#path} < 3846)); do
  setup mkdir "$name"
  setup cd "$name"
  path+=/$name
done
name=$(printf 'programy_%.0s' {1..25})
setup mkdir -p ../share/doc/tabulka
setup cp /dev/stdin ../share/doc/tabulka/navod.txt <<<'the guide of another program'
setup mkdir "$name"
setup cd "$name"
setup cp "$program" ./tabulka

status=0
./tabulka --help >"$work.stdout" 2>"$work.stderr" || status=$?
line=$(grep '^Navod k pouziti' "$work.stdout" || true)
failed=0
if ((status != 0)) || [[ -s $work.stderr ]]; then
  echo "--help ended with status $status, standard error: $(cat "$work.stderr")"
  failed=1
fi
if [[ -z $line || $line == *"$work"* ]]; then
  echo "--help names a guide that is not the program's: ${line:-no guide line}"
  failed=1
fi
cd "$work/.." && rm -rf "$work"
((failed == 0)) && echo "a path longer than Linux gives: $line"
exit $failed
