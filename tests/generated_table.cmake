# Makes a generated table anew with its script (SCRIPT, given INPUT) and fails where
# it differs from the one in the sources (TABLE): run the script again (see its
# first lines) after an update of what it reads. Skipped where a file of NEEDS or a
# program of PROGRAMS is missing. With OPTION and SECOND, the script also writes a
# second table to the file after OPTION, which must be SECOND.
#
#   cmake -DPYTHON=<python3> -DSCRIPT=<tools/x.py> -DINPUT=<folder> -DNEEDS=<files>
#         -DPROGRAMS=<programs> -DTABLE=<x.h> [-DOPTION=<--option> -DSECOND=<y.h>]
#         -DWORK=<scratch folder> -P generated_table.cmake
foreach(file IN LISTS NEEDS)
  if(NOT EXISTS "${INPUT}/${file}")
    message("skipped: no ${INPUT}/${file}")
    return()
  endif()
endforeach()
foreach(program IN LISTS PROGRAMS)
  find_program(found_${program} "${program}")
  if(NOT found_${program})
    message("skipped: no ${program}")
    return()
  endif()
endforeach()
get_filename_component(name "${TABLE}" NAME)
file(MAKE_DIRECTORY "${WORK}")
set(second_arguments)
if(SECOND)
  get_filename_component(second_name "${SECOND}" NAME)
  set(second_arguments "${OPTION}" "${WORK}/${second_name}")
endif()
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${INPUT}" ${second_arguments}
                OUTPUT_FILE "${WORK}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${status}")
endif()
foreach(table IN ITEMS "${TABLE}" "${SECOND}")
  if(NOT table)
    continue()
  endif()
  get_filename_component(made "${table}" NAME)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${table}" "${WORK}/${made}"
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u "${table}" "${WORK}/${made}" OUTPUT_VARIABLE diff)
    string(SUBSTRING "${diff}" 0 3000 diff)
    message(FATAL_ERROR "${table} is not what ${SCRIPT} makes from ${INPUT}; run it again:\n"
                        "  ${SCRIPT} ${OPTION} ${SECOND} > ${name}\n${diff}")
  endif()
endforeach()
