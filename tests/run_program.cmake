# Included by the test scripts: runs tabulka once, the way every test does.

# Runs PROGRAM with the list args as its arguments (behind the words of EMULATOR,
# given as a|b|c, and behind any further arguments, which come first) in the folder
# dir with the file input on standard input, keeps its standard output and error in out/stdout
# and out/stderr, and sets status_var to its exit status: 0, -1 (which POSIX and wine
# hand on as 255, Windows as 4294967295), or whatever else it ended with.
function(run_program dir input out status_var args)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  execute_process(
    COMMAND ${ARGN} ${emulator} "${PROGRAM}" ${args}
    WORKING_DIRECTORY "${dir}"
    INPUT_FILE "${input}"
    OUTPUT_FILE "${out}/stdout"
    ERROR_FILE "${out}/stderr"
    RESULT_VARIABLE status)
  if(status STREQUAL "255" OR status STREQUAL "4294967295")
    set(status -1)
  endif()
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()
