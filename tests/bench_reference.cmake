# The benchmark's reference is a yardstick only while it does the program's work:
# tests/row_cost_reference.c, run at the step 1, prints and saves the table that
# tests/table.awk computes, with a decimal point and a decimal comma.
#
#   cmake -DREFERENCE=<row_cost_reference> -DWORK=<scratch folder> -DAWK=<awk>
#         -DTABLE_AWK=<table.awk> -P bench_reference.cmake

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${REFERENCE}" 1 WORKING_DIRECTORY "${WORK}" OUTPUT_FILE "${WORK}/stdout"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tests/row_cost_reference.c ended with status ${status} at the step 1")
endif()
set(problems "")
foreach(output stdout|0 reference.csv|1)
  string(REGEX REPLACE "\\|.*" "" file "${output}")
  string(REGEX REPLACE ".*\\|" "" comma "${output}")
  table_of(1 ${comma} table)
  file(READ "${WORK}/${file}" got)
  if(NOT got STREQUAL table)
    table_difference("" "${table}" "" "${WORK}/${file}" 1 difference)
    string(REGEX MATCH "first in row ([0-9]+):\n--- expected: *([^\n]*)\n\\+\\+\\+ got: *([^\n]*)"
           row "${difference}")
    string(CONCAT problem "\n  tests/row_cost_reference.c's ${file} at the step 1 is not table.awk's "
           "table: row ${CMAKE_MATCH_1} is \"${CMAKE_MATCH_3}\", not \"${CMAKE_MATCH_2}\"")
    string(APPEND problems "${problem}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(problems)
  message(FATAL_ERROR "the benchmark's reference does other work than the program:${problems}")
endif()
