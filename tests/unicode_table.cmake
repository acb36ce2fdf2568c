# Makes the table of scripts anew with tools/pisma.py from the Unicode Character
# Database in UCD and fails where it differs from the one in the sources (TABLE):
# run the script again (see its first lines) after an update of the database.
#
#   cmake -DPYTHON=<python3> -DSCRIPT=<tools/pisma.py> -DUCD=<folder> -DTABLE=<pisma.h>
#         -DWORK=<scratch folder> -P unicode_table.cmake
foreach(file Scripts.txt ScriptExtensions.txt UnicodeData.txt PropertyValueAliases.txt)
  if(NOT EXISTS "${UCD}/${file}")
    message("skipped: no ${UCD}/${file} (Debian's unicode-data)")
    return()
  endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${UCD}" OUTPUT_FILE "${WORK}/pisma.h"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${TABLE}" "${WORK}/pisma.h"
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u "${TABLE}" "${WORK}/pisma.h" OUTPUT_VARIABLE diff)
  string(SUBSTRING "${diff}" 0 3000 diff)
  message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} makes from ${UCD}; run it again:\n"
                      "  ${SCRIPT} > pisma.h\n${diff}")
endif()
