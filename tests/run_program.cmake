# Included by the test scripts: runs tabulka once, the way every test does, and
# gives the table that table.awk computes for a step.
include("${CMAKE_CURRENT_LIST_DIR}/facts.cmake")

# The platform the program runs on, linux unless -DPLATFORM=windows says otherwise.
if(NOT DEFINED PLATFORM)
  set(PLATFORM linux)
endif()

# Runs PROGRAM with the list args as its arguments (behind the words of EMULATOR,
# given as a|b|c, and behind any further arguments, which come first) in the folder
# dir with the file input on standard input, keeps its standard output and error in out/stdout
# and out/stderr, and sets status_var to its exit status: 0, -1 (which POSIX and wine
# hand on as 255, Windows as 4294967295), or whatever else it ended with.
#
# Now and then wine ends a process with status 1 before the program has run at all:
# nothing on either output, although tabulka writes to one of them before anything
# else. Under an emulator such a run is made once more, and it is the second run
# that counts, so a program that really fails that way still fails the test.
#
# Where the caller sets RUN_STDOUT, standard output goes to that file instead.
function(run_program dir input out status_var args)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(stdout_file "${out}/stdout")
  if(RUN_STDOUT)
    set(stdout_file "${RUN_STDOUT}")
    file(WRITE "${out}/stdout" "")
  endif()
  foreach(attempt 1 2)
    execute_process(
      COMMAND ${ARGN} ${emulator} "${PROGRAM}" ${args}
      WORKING_DIRECTORY "${dir}"
      INPUT_FILE "${input}"
      OUTPUT_FILE "${stdout_file}"
      ERROR_FILE "${out}/stderr"
      RESULT_VARIABLE status)
    file(SIZE "${out}/stdout" stdout_size)
    file(SIZE "${out}/stderr" stderr_size)
    if(NOT emulator OR NOT status STREQUAL "1" OR stdout_size GREATER 0 OR stderr_size GREATER 0)
      break()
    endif()
    message("${emulator} ended ${PROGRAM} with status 1 before any output, in ${dir}; once more")
  endforeach()
  if(status STREQUAL "255" OR status STREQUAL "4294967295")
    set(status -1)
  endif()
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

# Runs PROGRAM once for each row of a table of cases and fails the script when any
# row fails:
#
#   run_rows(<what> <list of rows> <prepare> <check>)
#
# A row is its fields separated by |. For each row, in a fresh scratch folder
# WORK/<index> (and WORK/<index>.out beside it for what the run prints), the function
# <prepare> is called with the folder: it writes the files of the run and the
# answers into <folder>.out/input. Then the program runs there, and the function
# <check> is called with the folder and the exit status; it sets "problem" in its
# caller's scope to what went wrong, or to nothing. Both see the row's fields as the
# list "row", and the run's standard output and error as "stdout" and "stderr".
function(run_rows what rows prepare check)
  set(failures 0)
  set(index 0)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    set(dir "${WORK}/${index}")
    file(REMOVE_RECURSE "${dir}" "${dir}.out")
    file(MAKE_DIRECTORY "${dir}" "${dir}.out")
    cmake_language(CALL ${prepare} "${dir}")
    run_program("${dir}" "${dir}.out/input" "${dir}.out" status "")
    file(READ "${dir}.out/stdout" stdout)
    file(READ "${dir}.out/stderr" stderr)
    set(problem "")
    cmake_language(CALL ${check} "${dir}" "${status}")
    if(problem)
      message("${problem}")
      math(EXPR failures "${failures} + 1")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  message("${what}: ${index} rows, ${failures} failed")
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the ${what} rows failed")
  endif()
endfunction()

# Sets out_var to the table that table.awk computes for the step, with LF line ends:
# the console's lines, or with comma 1 the table file's (decimal commas). Needs
# -DAWK=<awk> and -DTABLE_AWK=<table.awk>, or finds them; without an awk the test is
# skipped (its SKIP_REGULAR_EXPRESSION is "skipped: ").
if(NOT TABLE_AWK)
  set(TABLE_AWK "${CMAKE_CURRENT_LIST_DIR}/table.awk")
endif()
if(NOT AWK)
  find_program(AWK NAMES awk mawk gawk)
endif()
function(table_of step comma out_var)
  if(NOT AWK)
    message("skipped: no awk to compute the table with tests/table.awk")
    message(FATAL_ERROR "the expected table cannot be computed")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${AWK}" -v step=${step} -v comma=${comma}
                          -f "${TABLE_AWK}"
                  OUTPUT_VARIABLE table RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tests/table.awk ended with ${status} for the step ${step}")
  endif()
  set(${out_var} "${table}" PARENT_SCOPE)
endfunction()
