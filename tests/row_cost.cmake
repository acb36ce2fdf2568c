# Counts with callgrind the instructions that one table row costs tabulka (a step-1
# run minus a step-360 run, over 359 rows) and fails when that is more than 1.2 times
# what the plain C stdio reference spends on a row.
#
#   cmake -DPROGRAM=<tabulka> -DREFERENCE=<row_cost_reference> -DVALGRIND=<valgrind>
#         -DWORK=<scratch folder> -P row_cost.cmake

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/k1.txt" "1\n")
file(WRITE "${WORK}/k360.txt" "360\n")

# Instructions that one run of a command takes.
function(instructions out)
  execute_process(
    COMMAND "${VALGRIND}" --tool=callgrind --callgrind-out-file=callgrind.out ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    INPUT_FILE "${WORK}/answers"
    OUTPUT_FILE "${WORK}/stdout"
    ERROR_VARIABLE log
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT log MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "${ARGN} under callgrind ended with ${status}:\n${log}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

file(WRITE "${WORK}/answers" "k1 txt t1\n")
instructions(program_1 "${PROGRAM}")
file(WRITE "${WORK}/answers" "k360 txt t360\n")
instructions(program_360 "${PROGRAM}")
instructions(reference_1 "${REFERENCE}" 1)
instructions(reference_360 "${REFERENCE}" 360)

math(EXPR program_row "(${program_1} - ${program_360}) / 359")
math(EXPR reference_row "(${reference_1} - ${reference_360}) / 359")
math(EXPR limit "${reference_row} * 12 / 10")
message("instructions per row: tabulka ${program_row}, plain C stdio ${reference_row}, limit ${limit}")
if(program_row GREATER limit)
  message(FATAL_ERROR "a table row costs tabulka ${program_row} instructions, more than ${limit}")
endif()
