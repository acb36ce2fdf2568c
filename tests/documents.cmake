# The facts that the documents repeat (the messages, the options, the limits) must
# stand in the program's own strings and in every document that names them, so
# that a change in one place cannot leave the others behind. The guide and
# --version keep to 79 columns, and the guide quotes Windows' words as they stand.
#
#   cmake -DSOURCE=<source tree> -P documents.cmake

cmake_minimum_required(VERSION 3.21)

# Reads a file as plain text: a man page's \- is a -.
function(text_of file out)
  file(READ "${SOURCE}/${file}" text)
  string(REPLACE "\\-" "-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

text_of(main.cpp program)
text_of(konzole.cpp windows)
set(all README.md navod.txt.in man/tabulka.1.in man/tabulka.cs.1.in)

# Appends to the list out the texts of the messages in the source's namespace zpravy.
function(messages_of source out)
  string(REGEX MATCH "namespace zpravy {.*} // namespace zpravy" block "${source}")
  if(NOT block)
    message(FATAL_ERROR "documents.cmake: a source has no namespace zpravy")
  endif()
  string(REGEX MATCHALL "= \"[^\"]+\"" found "${block}")
  set(texts ${${out}})
  foreach(item IN LISTS found)
    string(REGEX REPLACE "^= \"(.*)\"$" "\\1" item "${item}")
    list(APPEND texts "${item}")
  endforeach()
  set(${out} "${texts}" PARENT_SCOPE)
endfunction()

# A fact as the program says it | the documents that must say it too: every
# message of main.cpp, every option it takes, the width limit of a name; the
# messages of the Windows layer in the documents for Windows users.
set(facts "")
set(messages "")
messages_of("${program}" messages)
foreach(text IN LISTS messages)
  list(APPEND facts "${text}|all")
endforeach()
set(messages "")
messages_of("${windows}" messages)
foreach(text IN LISTS messages)
  list(APPEND facts "${text}|navod.txt.in,README.md")
endforeach()
string(REGEX MATCHALL "volba == \"[^\"]+\"" options "${program}")
foreach(option IN LISTS options)
  string(REGEX REPLACE "^volba == \"(.*)\"$" "\\1" option "${option}")
  list(APPEND facts "${option}|all")
endforeach()
string(REGEX MATCH "constexpr int sirkaJmena = ([0-9]+);" limit "${program}")
list(APPEND facts "${CMAKE_MATCH_1}|all")
string(APPEND program "${windows}")

set(missing "")
foreach(row IN LISTS facts)
  string(REGEX REPLACE "\\|[^|]*$" "" fact "${row}")
  string(REGEX REPLACE "^.*\\|" "" row "${row}")
  if(row STREQUAL "all")
    set(row ${all})
  endif()
  string(REPLACE "," ";" row "${row}")
  string(FIND "${program}" "${fact}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  the program does not say \"${fact}\"")
  endif()
  foreach(document IN LISTS row)
    text_of("${document}" text)
    string(FIND "${text}" "${fact}" at)
    if(at EQUAL -1)
      string(APPEND missing "\n  ${document} does not say \"${fact}\"")
    endif()
  endforeach()
endforeach()

# The guide and the text of --version fit a console of 80 columns: no line is
# longer than 79 characters (letters, not bytes). The guide quotes the words that
# Windows shows on one line each, so that they can be found as they stand.
foreach(document navod.txt.in tests/cases/option_version/stdout)
  file(READ "${SOURCE}/${document}" text)
  string(REGEX REPLACE "@(PROJECT_)?VERSION@" "1.2.3" text "${text}")
  # As hex bytes, so that no semicolon splits a line; the bytes that continue a
  # UTF-8 letter do not count.
  string(HEX "${text}" bytes)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX REPLACE "[89ab]. " "" bytes "${bytes}")
  string(REPLACE "0a " ";" lines "${bytes}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(LENGTH "${line}" length)
    math(EXPR length "${length} / 3")
    if(length GREATER 79)
      string(APPEND missing "\n  ${document}:${number} is ${length} characters long")
    endif()
  endforeach()
endforeach()
file(READ "${SOURCE}/navod.txt.in" guide)
foreach(words "Systém Windows ochránil váš počítač" "Další informace" "Přesto spustit"
              "certutil -hashfile" "Get-FileHash" "cmd /c \"tabulka.exe < odpovedi.txt\"")
  string(FIND "${guide}" "${words}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  navod.txt.in does not say \"${words}\" on one line")
  endif()
endforeach()

if(missing)
  message(FATAL_ERROR "the documents and the program disagree:${missing}")
endif()
list(LENGTH facts count)
message("documents: ${count} facts, each in the program and in its documents")
