# How the test scripts report a failure, as the case folders do: briefly, naming
# what differs. Sourced.
failed=0

# Fails the test with a message, and lets it go on, so that one run reports every
# problem.
problem() {
  echo "$*"
  failed=1
}

# Prints where a text (a file; its CRs left out) first parts from the expected one:
# the number of the line, and that line in each, at most 120 characters of it; or,
# where one of them is the start of the other, which one ends first.
parting() {
  local expected=$1 actual said line
  actual=$(mktemp)
  tr -d '\r' <"$2" >"$actual"
  said=$(LC_ALL=C cmp "$expected" "$actual" 2>&1 || true)
  line=$(sed -n 's/.*line \([0-9]*\).*/\1/p' <<<"$said")
  if [[ $said == *"EOF on $actual"* ]]; then
    printf "it ends after line %s, where the expected text goes on: '%s'" "${line:-0}" \
      "$(sed -n "$((${line:-0} + 1))p" "$expected" | cut -c1-120)"
  elif [[ $said == *"EOF on $expected"* ]]; then
    printf "it goes on after the expected text's line %s: '%s'" "${line:-0}" \
      "$(sed -n "$((${line:-0} + 1))p" "$actual" | cut -c1-120)"
  elif [[ -n $line ]]; then
    printf "line %s: expected '%s', got '%s'" "$line" \
      "$(sed -n "${line}p" "$expected" | cut -c1-120)" "$(sed -n "${line}p" "$actual" | cut -c1-120)"
  fi
  rm -f "$actual"
}
