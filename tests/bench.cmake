# The speed benchmark: counts with callgrind the instructions that tabulka spends
# and compares them with the plain C stdio reference, which does the same work the
# plain way, and prints the figures of the README's Speed table:
#   a table row      a step-1 run minus a run of the one-row step (facts.txt), over
#                    the rows between them; at most 0.5 times a row of the reference;
#   a step-1 run     start-up included, at most 0.8 times the reference's run.
# It fails when a ratio passes its limit. The limits are for a release build linked
# statically, as the default preset builds it: a Debug build, or one with the shared
# libraries (which spends most of a run loading libstdc++), is slower by design.
#
#   cmake -DPROGRAM=<tabulka> -DREFERENCE=<row_cost_reference> -DVALGRIND=<valgrind>
#         -DWORK=<scratch folder> -P bench.cmake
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

# Prints what tabulka and the reference spend on what, and their ratio; notes in
# over (of the caller) a ratio above limit hundredths.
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
endfunction()

instructions(program_1 "${PROGRAM}" "k1 txt t1\n")
instructions(reference_1 "${REFERENCE};1" "")
instructions(program_one "${PROGRAM}" "k${one_row_step} txt t${one_row_step}\n")
instructions(reference_one "${REFERENCE};${one_row_step}" "")
math(EXPR rows "${full_circle} - 1")
math(EXPR program_row "(${program_1} - ${program_one}) / ${rows}")
math(EXPR reference_row "(${reference_1} - ${reference_one}) / ${rows}")
set(over "")
compare("a table row" ${program_row} ${reference_row} 50)
compare("a step-1 run" ${program_1} ${reference_1} 80)
if(over)
  message(FATAL_ERROR "tabulka is slower than it should be:${over}")
endif()
