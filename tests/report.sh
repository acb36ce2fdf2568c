# How the test scripts report a failure, as the case folders do: briefly, naming
# the test, the scenario and what differs. Sourced.
failed=0
test_name=$(basename "$0" .sh)

# Fails the test with a message (the scenario first), and lets it go on, so that
# one run reports every problem.
problem() {
  echo "$test_name: $*"
  failed=1
}

# Prints where a text (a file; its CRs left out) first parts from the expected one
# (a file): the line, and up to 40 characters before the first that differs, a |
# there and up to 40 after it, in each; a line end shows as \n.
parting() {
  local LC_ALL=C want got i=0 from line
  want=$(tr -d '\r' <"$1" && printf x) got=$(tr -d '\r' <"$2" && printf x)
  want=${want%x} got=${got%x}
  while ((i < ${#want})) && [[ ${want:i:256} == "${got:i:256}" ]]; do
    i=$((i + 256))
  done
  while ((i < ${#want})) && [[ ${want:i:1} == "${got:i:1}" ]]; do
    i=$((i + 1))
  done
  from=$((i < 40 ? 0 : i - 40))
  line=${want:0:i}
  line=${line//[^$'\n']/}
  want="${want:from:i-from}|${want:i:40}" got="${got:from:i-from}|${got:i:40}"
  printf "line %d: expected '%s', got '%s'" $((${#line} + 1)) "${want//$'\n'/\\n}" "${got//$'\n'/\\n}"
}

# Prints the last 80 characters of a file (its CRs left out), quoted, a line end
# shown as \n: where a run stopped.
ending() {
  local LC_ALL=C text
  text=$(tail -c 80 "$1" | tr -d '\r' && printf x)
  text=${text%x}
  printf "'%s'" "${text//$'\n'/\\n}"
}
