# The speed benchmark: counts with callgrind the instructions that tabulka spends
# and compares them with the plain C stdio reference, which does the same work the
# plain way, and prints the figures of the README's Speed table:
#   a table row      a step-1 run minus a run of the one-row step (facts.txt), over
#                    the rows between them; at most 0.5 times a row of the reference;
#   a step-1 run     start-up included, at most 0.8 times the reference's run.
# It fails when the reference's step-1 table is not the program's, when a ratio
# passes its limit, and when the README's Speed table states other limits, or
# figures more than 5% off or a ratio more than 0.02 off what it counts: a change
# of the format or of the code must not leave them behind. The
# limits and the README's figures are for a release build linked statically, as
# the default preset builds it with Debian 12's g++: a Debug build, or one with the
# shared libraries (which spends most of a run loading libstdc++), is slower by
# design.
#
#   cmake -DPROGRAM=<tabulka> -DREFERENCE=<row_cost_reference> -DVALGRIND=<valgrind>
#         -DWORK=<scratch folder> [-DREADME=<README.md>] -P bench.cmake
#
# or, in a build folder: cmake --build <folder> --target bench

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/facts.cmake")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/k1.txt" "1\n")
file(WRITE "${WORK}/k${one_row_step}.txt" "${one_row_step}\n")

# Instructions that one run of tabulka with the answers, or of the reference with
# the step, takes.
function(instructions out program answers)
  file(WRITE "${WORK}/answers" "${answers}")
  execute_process(
    COMMAND "${VALGRIND}" --tool=callgrind --callgrind-out-file=callgrind.out ${program}
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE "${WORK}/answers"
    OUTPUT_FILE "${WORK}/stdout"
    ERROR_VARIABLE log
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT log MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "${program} under callgrind ended with ${status}:\n${log}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Sets out_var to the number as the README writes it: "1.01 M" for a million and
# more, else with thousands separated by commas ("2,538").
function(readme_number number out_var)
  if(number GREATER_EQUAL 1000000)
    math(EXPR hundredths "(${number} + 5000) / 10000")
    math(EXPR whole "${hundredths} / 100")
    math(EXPR cents "${hundredths} % 100 + 100")
    string(SUBSTRING "${cents}" 1 2 cents)
    set(text "${whole}.${cents} M")
  else()
    set(text "${number}")
    if(number GREATER_EQUAL 1000)
      math(EXPR thousands "${number} / 1000")
      math(EXPR rest "${number} % 1000 + 1000")
      string(SUBSTRING "${rest}" 1 3 rest)
      set(text "${thousands},${rest}")
    endif()
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets out_var to the number that the README's text of it stands for.
function(number_of text out_var)
  if(text MATCHES "^([0-9]+)\\.([0-9][0-9]) M$")
    math(EXPR number "${CMAKE_MATCH_1} * 1000000 + ${CMAKE_MATCH_2} * 10000")
  else()
    string(REGEX REPLACE "[^0-9]" "" number "${text}")
  endif()
  set(${out_var} "${number}" PARENT_SCOPE)
endfunction()

# Tells in out_var whether the README's figure lies within 5% of the count.
function(near readme count out_var)
  number_of("${readme}" stated)
  math(EXPR off "(${stated} - ${count}) * 100")
  string(REGEX REPLACE "^-" "" off "${off}")
  math(EXPR allowed "5 * ${count}")
  set(${out_var} FALSE PARENT_SCOPE)
  if(stated AND off LESS_EQUAL allowed)
    set(${out_var} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Prints what tabulka and the reference spend on what, their ratio, and the row of
# the README's Speed table; notes in over (of the caller) a ratio above limit
# hundredths, and in stale a README row that states something else.
function(compare what program reference limit)
  math(EXPR hundredths "${program} * 100 / ${reference}")
  math(EXPR whole "${hundredths} / 100")
  # 100 more, so that the two digits keep a leading zero.
  math(EXPR cents "${hundredths} % 100 + 100")
  string(SUBSTRING "${cents}" 1 2 cents)
  set(ratio "${whole}.${cents}")
  message("${what}: tabulka ${program} instructions, plain C stdio ${reference}, "
          "ratio ${ratio} (limit 0.${limit})")
  if(hundredths GREATER limit)
    set(over "${over}\n  ${what}: ratio ${ratio}, above 0.${limit}" PARENT_SCOPE)
  endif()
  string(REGEX REPLACE "0$" "" limit_text "0.${limit}")
  readme_number(${program} program_text)
  readme_number(${reference} reference_text)
  if(what STREQUAL "a table row")
    string(APPEND program_text " instructions")
  endif()
  set(row "| ${what} | ${program_text} | ${reference_text} | ${ratio} | ${limit_text} |")
  message("  README.md's row: ${row}")
  if(README)
    file(STRINGS "${README}" lines REGEX "^\\| ${what} \\|")
    set(ok FALSE)
    if(lines MATCHES "^\\| [^|]+ \\| ([^|]+) \\| ([^|]+) \\| ([0-9.]+) \\| ([0-9.]+) \\|$")
      set(stated_limit "${CMAKE_MATCH_4}")
      string(REPLACE "." "" stated_ratio "${CMAKE_MATCH_3}")
      near("${CMAKE_MATCH_1}" ${program} program_near)
      near("${CMAKE_MATCH_2}" ${reference} reference_near)
      math(EXPR ratio_off "${stated_ratio} - ${hundredths}")
      if(program_near AND reference_near AND ratio_off LESS_EQUAL 2 AND ratio_off GREATER_EQUAL -2
         AND stated_limit STREQUAL limit_text)
        set(ok TRUE)
      endif()
    endif()
    if(NOT ok)
      set(stale "${stale}\n  ${what}: \"${lines}\", counted: \"${row}\"" PARENT_SCOPE)
    endif()
  endif()
endfunction()

instructions(program_1 "${PROGRAM}" "k1 txt t1\n")
instructions(reference_1 "${REFERENCE};1" "")
# The reference is a yardstick only while it does the same work: its table is the
# program's, row for row.
file(STRINGS "${WORK}/t1.csv" program_table)
file(STRINGS "${WORK}/reference.csv" reference_table)
if(NOT program_table STREQUAL reference_table)
  foreach(program_row reference_row IN ZIP_LISTS program_table reference_table)
    if(NOT program_row STREQUAL reference_row)
      break()
    endif()
  endforeach()
  string(CONCAT text "tests/row_cost_reference.c does not compute what tabulka computes: "
         "its row \"${reference_row}\" is \"${program_row}\" in tabulka's step-1 table")
  message(FATAL_ERROR "${text}")
endif()
instructions(program_one "${PROGRAM}" "k${one_row_step} txt t${one_row_step}\n")
instructions(reference_one "${REFERENCE};${one_row_step}" "")
math(EXPR rows "${full_circle} - 1")
math(EXPR program_row "(${program_1} - ${program_one}) / ${rows}")
math(EXPR reference_row "(${reference_1} - ${reference_one}) / ${rows}")
set(over "")
set(stale "")
compare("a table row" ${program_row} ${reference_row} 50)
compare("a whole step-1 run" ${program_1} ${reference_1} 80)
if(over)
  message(FATAL_ERROR "tabulka is slower than it should be:${over}")
endif()
if(stale)
  message(FATAL_ERROR "README.md's Speed table is not what bench counts:${stale}")
endif()
