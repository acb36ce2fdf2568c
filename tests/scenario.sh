# The start that the scripts of one scenario share: their arguments, a new scratch
# folder as the working folder, and the reports of report.sh. Sourced with the
# script's arguments:
#
#   SCRIPT <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>

# A run that writes on and on stops at 256 MiB of a file instead of filling the disk.
ulimit -S -f $((256 * 1024))
IFS='|' read -r -a emulator <<<"$1"
program=$(realpath "$2") table_awk=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
source "$(dirname "${BASH_SOURCE[0]}")/report.sh"
