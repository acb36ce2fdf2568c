# Counts with callgrind the instructions that tabulka spends and compares them with
# the plain C stdio reference, which does the same work the plain way:
#   -DCHECK=row  one table row (a step-1 run minus a step-360 run, over 359 rows) may
#                cost at most 0.5 times a row of the reference;
#   -DCHECK=run  a whole step-1 run, start-up included, at most 0.8 times the
#                reference's step-1 run.
#
#   cmake -DCHECK=row|run -DPROGRAM=<tabulka> -DREFERENCE=<row_cost_reference>
#         -DVALGRIND=<valgrind> -DWORK=<scratch folder> -P cost.cmake

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/k1.txt" "1\n")
file(WRITE "${WORK}/k360.txt" "360\n")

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

# Fails unless what tabulka spends is at most tenths/10 of what the reference does.
function(check what program reference tenths)
  math(EXPR limit "${reference} * ${tenths} / 10")
  math(EXPR percent "${program} * 100 / ${reference}")
  message("instructions for ${what}: tabulka ${program} (${percent} %), "
          "plain C stdio ${reference}, limit ${limit}")
  if(program GREATER limit)
    message(FATAL_ERROR "${what} costs tabulka ${program} instructions, more than ${limit}")
  endif()
endfunction()

instructions(program_1 "${PROGRAM}" "k1 txt t1\n")
instructions(reference_1 "${REFERENCE};1" "")
if(CHECK STREQUAL "row")
  instructions(program_360 "${PROGRAM}" "k360 txt t360\n")
  instructions(reference_360 "${REFERENCE};360" "")
  math(EXPR program_row "(${program_1} - ${program_360}) / 359")
  math(EXPR reference_row "(${reference_1} - ${reference_360}) / 359")
  check("a table row" ${program_row} ${reference_row} 5)
elseif(CHECK STREQUAL "run")
  check("a step-1 run" ${program_1} ${reference_1} 8)
else()
  message(FATAL_ERROR "cost.cmake needs -DCHECK=row or -DCHECK=run")
endif()
