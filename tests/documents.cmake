# The facts that the documents repeat (the messages, the options, the limits) must
# stand in the program's own strings and in every document that names them, so
# that a change in one place cannot leave the others behind.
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
text_of(platforma-win32.cpp windows)
string(APPEND program "${windows}")
set(all README.md navod.txt.in man/tabulka.1.in man/tabulka.cs.1.in)

# A fact as the program says it | the documents that must say it too.
set(facts
    "nelze otevrit|all"
    "nelze uzavrit|all"
    "nelze zapsat|all"
    "neobsahuje cele cislo|all"
    "nelze pouzit, musi byt alespon 1|all"
    "Vstup skoncil bez odpovedi|all"
    "Nedostatek pameti|all"
    "Vnitrni chyba programu|all"
    "tabulka: standardni vystup nelze zapsat|all"
    "neznamy argument|navod.txt.in"
    "Stiskni Enter pro ukonceni...|navod.txt.in"
    "--help|all"
    "--version|all"
    "/?|all"
    "29|all")

set(missing "")
foreach(row IN LISTS facts)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row fact)
  if(row STREQUAL "all")
    set(row ${all})
  endif()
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
if(missing)
  message(FATAL_ERROR "the documents and the program disagree:${missing}")
endif()
list(LENGTH facts count)
message("documents: ${count} facts, each in the program and in its documents")
