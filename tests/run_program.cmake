# Included by the test scripts: runs tabulka once, the way every test does.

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
