# The start that the scripts of one scenario share: their arguments, a new scratch
# folder as the working folder, and problem(), which fails the test with a message
# and lets it go on, so that one run reports every problem. Sourced with the
# script's arguments:
#
#   SCRIPT <emulator words as a|b|c, or ""> <tabulka> <table.awk> <scratch folder>

IFS='|' read -r -a emulator <<<"$1"
program=$(realpath "$2") table_awk=$(realpath "$3") work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failed=0

# Fails the test with a message.
problem() {
  echo "$*"
  failed=1
}
