# Table names that Windows takes for devices or for a stream of another file (a
# colon that names no drive) must be refused there, with no file created, and
# names that only look so must be written; on Linux every one of them is an
# ordinary name and is written.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> [-DEMULATOR=<cmd|arg|...>]
#         [-DPLATFORM=linux|windows] -P file_names.cmake
#
# Each run has the step file krok.txt (holding the one-row step of facts.txt) and a
# folder d beside it.

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# The table's name as answered | on Windows refused, or written as which file.
set(rows
    "nul|refused"
    "aux|refused"
    "con|refused"
    "prn|refused"
    "lpt1|refused"
    "Com1.old|refused"
    "com0|refused"
    "com¹|refused"
    "com²|refused"
    "d\\nul|refused"
    "c:nul|refused"
    "nul:x|refused"
    "vysledky:x|refused"
    "comx|comx.csv"
    "com10|com10.csv"
    "conout|conout.csv"
    "nulx|nulx.csv"
    "z:vysl|vysl.csv"
    "Z:tab|tab.csv")

# A refused name ends the run with the message that the table file cannot be opened.
program_message(nelzeOtevrit refused)
message_pattern("${refused}" "[^\n]*\\.csv" refused_pattern)

function(prepare dir)
  list(GET row 0 name)
  file(MAKE_DIRECTORY "${dir}/d")
  file(WRITE "${dir}/krok.txt" "${one_row_step}\n")
  file(WRITE "${dir}.out/input" "krok txt ${name}\n")
endfunction()

function(check dir status)
  list(GET row 0 name)
  list(GET row 1 outcome)
  if(NOT PLATFORM STREQUAL "windows")
    set(outcome "${name}.csv")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  list(SORT files)
  set(ok FALSE)
  if(outcome STREQUAL "refused")
    # The echo of a name is in the code page, which may lack its letters.
    if(status STREQUAL "-1" AND stdout MATCHES "${refused_pattern}$" AND
       files STREQUAL "d;krok.txt")
      set(ok TRUE)
    endif()
  elseif(status STREQUAL "0" AND EXISTS "${dir}/${outcome}")
    set(ok TRUE)
  endif()
  if(NOT ok OR NOT stderr STREQUAL "")
    ending("${stdout}" tail)
    ending("${stderr}" error)
    string(CONCAT problem "${name}: expected ${outcome}; status ${status}, files: ${files}, "
           "output ends ${tail}, standard error ${error}")
    set(problem "${problem}" PARENT_SCOPE)
  endif()
endfunction()

run_rows("file names" "${rows}" prepare check)
