# The program's messages for the shell scripts, as its own table gives them
# (namespace zpravy of main.cpp and of konzole.cpp): a message is written once,
# there, and %s stands where a name, the step or an argument goes. Sourced.
#
#   message nelzeZapsat vysledky.csv     prints it with vysledky.csv in place of %s

messages_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the message NAME with each %s replaced, in turn, by the next argument.
message() {
  local name=$1 text fill
  shift
  text=$(sed -n "s/^constexpr std::string_view $name = \"\(.*\)\";\$/\1/p" \
    "$messages_folder/main.cpp" "$messages_folder/konzole.cpp")
  if [[ -z $text ]]; then
    echo "tests/messages.sh: the program has no message $name" >&2
    return 1
  fi
  for fill in "$@"; do
    text=${text/\%s/"$fill"}
  done
  printf '%s' "$text"
}
