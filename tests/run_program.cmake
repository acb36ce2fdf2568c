# Included by the test scripts: runs tabulka once, the way every test does, gives
# the table that table.awk computes for a step, and tells in a few lines how a text
# or a table differs from the expected one.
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
# Where the caller sets RUN_STDOUT, standard output goes to that file instead. A run
# that has not ended after a minute is stopped, and its status tells so; one that
# writes on and on stops at 256 MiB of a file (util-linux prlimit, where the machine
# has it), so that a fault that writes for ever fails the test and fills no disk.
find_program(PRLIMIT prlimit)
function(run_program dir input out status_var args)
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(limit "")
  if(PRLIMIT)
    set(limit "${PRLIMIT}" --fsize=268435456 --)
  endif()
  set(stdout_file "${out}/stdout")
  if(RUN_STDOUT)
    set(stdout_file "${RUN_STDOUT}")
    file(WRITE "${out}/stdout" "")
  endif()
  foreach(attempt 1 2)
    execute_process(
      COMMAND ${limit} ${ARGN} ${emulator} "${PROGRAM}" ${args}
      WORKING_DIRECTORY "${dir}"
      INPUT_FILE "${input}"
      OUTPUT_FILE "${stdout_file}"
      ERROR_FILE "${out}/stderr"
      RESULT_VARIABLE status
      TIMEOUT 60)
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

# Sets out_var to a name (of a case's files/ or expect/, an argument, a program
# folder, a row's answer) as the run sees it: each %XX the byte of hex XX.
function(decoded name out_var)
  while(name MATCHES "%([0-9A-F][0-9A-F])")
    math(EXPR byte "0x${CMAKE_MATCH_1}")
    string(ASCII ${byte} char)
    string(REPLACE "%${CMAKE_MATCH_1}" "${char}" name "${name}")
  endwhile()
  set(${out_var} "${name}" PARENT_SCOPE)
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
# list "row", and the run's standard output and error as "stdout" and "stderr". The
# first three rows that fail are shown, the others counted.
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
    # The first three rows that fail are shown, the others counted.
    if(problem)
      math(EXPR failures "${failures} + 1")
      if(failures LESS_EQUAL 3)
        message("${problem}")
      endif()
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

# Sets out_var to the first count lines of the text, each cut after 160 characters,
# and a note of how many follow.
function(first_lines text count out_var)
  set(rest "${text}")
  set(kept "")
  foreach(line RANGE 1 ${count})
    string(FIND "${rest}" "\n" at)
    if(at EQUAL -1)
      break()
    endif()
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${rest}" 0 ${at} line_text)
    if(at GREATER 161)
      string(SUBSTRING "${line_text}" 0 160 line_text)
      math(EXPR more "${at} - 161")
      string(APPEND line_text "... (${more} more characters)\n")
    endif()
    string(APPEND kept "${line_text}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
  if(NOT rest STREQUAL "")
    string(REGEX MATCHALL "\n" more "${rest}\n")
    list(LENGTH more more)
    string(APPEND kept "(${more} more lines)\n")
  endif()
  set(${out_var} "${kept}" PARENT_SCOPE)
endfunction()

# Sets out_var to the number of leading characters that the strings a and b share.
function(common_prefix a b out_var)
  string(LENGTH "${a}" low)
  string(LENGTH "${b}" high)
  if(low LESS high)
    set(high ${low})
  endif()
  set(low 0)
  while(low LESS high)
    math(EXPR middle "(${low} + ${high} + 1) / 2")
    string(SUBSTRING "${a}" 0 ${middle} a_part)
    string(SUBSTRING "${b}" 0 ${middle} b_part)
    if(a_part STREQUAL b_part)
      set(low ${middle})
    else()
      math(EXPR high "${middle} - 1")
    endif()
  endwhile()
  set(${out_var} ${low} PARENT_SCOPE)
endfunction()

# Sets out_var to the last 80 characters of the text, a line end shown as \n: where
# a run stopped.
function(ending text out_var)
  string(LENGTH "${text}" length)
  set(from 0)
  if(length GREATER 80)
    math(EXPR from "${length} - 80")
  endif()
  string(SUBSTRING "${text}" ${from} -1 text)
  string(REPLACE "\n" "\\n" text "${text}")
  set(${out_var} "'${text}'" PARENT_SCOPE)
endfunction()

# Sets out_var to where the text got first parts from the text want: the line, and
# up to 40 characters before the first that differs, a | there and up to 40 after
# it, in each, a line end shown as \n (as parting of tests/report.sh tells it).
function(parting want got out_var)
  common_prefix("${want}" "${got}" same)
  set(from 0)
  if(same GREATER 40)
    math(EXPR from "${same} - 40")
  endif()
  math(EXPR before "${same} - ${from}")
  string(SUBSTRING "${want}" 0 ${same} lines)
  string(REGEX REPLACE "[^\n]" "" lines "${lines}")
  string(LENGTH "${lines}" line)
  math(EXPR line "${line} + 1")
  set(text "line ${line}:")
  foreach(which want got)
    string(SUBSTRING "${${which}}" ${from} ${before} head)
    string(SUBSTRING "${${which}}" ${same} 40 tail)
    string(REPLACE "\n" "\\n" shown "${head}|${tail}")
    if(which STREQUAL "want")
      string(APPEND text " expected '${shown}',")
    else()
      string(APPEND text " got '${shown}'")
    endif()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets out_var to how the file got differs from the file want: a unified diff of
# their texts cut after 40 lines (on Windows CR LF read as LF), or both texts whole
# where there is no diff program.
find_program(DIFF diff)
function(text_difference want got out_var)
  if(DIFF)
    set(diff_options -u -a)
    if(PLATFORM STREQUAL "windows")
      list(APPEND diff_options --strip-trailing-cr)
    endif()
    execute_process(COMMAND "${DIFF}" ${diff_options} "${want}" "${got}"
                    OUTPUT_VARIABLE difference)
    # The file names and times of the first two lines say nothing here.
    string(FIND "${difference}" "\n@@" hunk)
    math(EXPR hunk "${hunk} + 1")
    string(SUBSTRING "${difference}" ${hunk} -1 difference)
    string(PREPEND difference "--- expected\n+++ got\n")
    first_lines("${difference}" 40 difference)
  else()
    file(READ "${want}" want_text)
    file(READ "${got}" got_text)
    set(difference "--- expected:\n${want_text}\n+++ got:\n${got_text}")
  endif()
  set(${out_var} "${difference}" PARENT_SCOPE)
endfunction()

# Splits an expected text at its first line @TABLE N@, which stands for the table
# that table.awk computes for the step N (with decimal commas where comma is 1), as
# each later such line does for its own step: sets
# <prefix>_before and <prefix>_after to the text around it, <prefix>_table to the
# table and <prefix>_step to N, and <prefix>_text to the text with the table in
# place. Without such a line, <prefix>_step is empty and <prefix>_text the text.
function(split_at_table text comma prefix)
  set(${prefix}_step "" PARENT_SCOPE)
  set(${prefix}_text "${text}" PARENT_SCOPE)
  if(NOT text MATCHES "@TABLE ([0-9]+)@\n")
    return()
  endif()
  set(token "${CMAKE_MATCH_0}")
  set(step "${CMAKE_MATCH_1}")
  table_of(${step} ${comma} table)
  string(FIND "${text}" "${token}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(LENGTH "${token}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${text}" ${at} -1 after)
  # The tables of later runs, where one text holds several.
  while(after MATCHES "@TABLE ([0-9]+)@\n")
    set(later "${CMAKE_MATCH_0}")
    table_of(${CMAKE_MATCH_1} ${comma} later_table)
    string(REPLACE "${later}" "${later_table}" after "${after}")
  endwhile()
  set(${prefix}_step "${step}" PARENT_SCOPE)
  set(${prefix}_before "${before}" PARENT_SCOPE)
  set(${prefix}_table "${table}" PARENT_SCOPE)
  set(${prefix}_after "${after}" PARENT_SCOPE)
  set(${prefix}_text "${before}${table}${after}" PARENT_SCOPE)
endfunction()

# Sets out_var to a report of how the table in the file got_file differs from the
# one that table.awk computes, or to nothing when the texts before and after the
# table differ too. want_before, table and want_after make the expected text; the
# file's CR LF line ends are read as LF.
function(table_difference want_before table want_after got_file step out_var)
  set(${out_var} "" PARENT_SCOPE)
  file(READ "${got_file}" got)
  string(REPLACE "\r\n" "\n" got "${got}")
  string(LENGTH "${want_before}" before_length)
  string(LENGTH "${want_after}" after_length)
  string(LENGTH "${got}" got_length)
  math(EXPR middle_length "${got_length} - ${before_length} - ${after_length}")
  if(middle_length LESS 0)
    return()
  endif()
  string(SUBSTRING "${got}" 0 ${before_length} got_before)
  math(EXPR after_at "${got_length} - ${after_length}")
  string(SUBSTRING "${got}" ${after_at} -1 got_after)
  if(NOT got_before STREQUAL want_before OR NOT got_after STREQUAL want_after)
    return()
  endif()
  string(SUBSTRING "${got}" ${before_length} ${middle_length} got_table)
  string(REGEX REPLACE "\n$" "" want_rows "${table}")
  string(REGEX REPLACE "\n$" "" got_rows "${got_table}")
  string(REPLACE ";" "|" want_rows "${want_rows}")
  string(REPLACE ";" "|" got_rows "${got_rows}")
  string(REPLACE "\n" ";" want_rows "${want_rows}")
  string(REPLACE "\n" ";" got_rows "${got_rows}")
  list(LENGTH want_rows want_count)
  list(LENGTH got_rows got_count)
  set(row 0)
  while(row LESS want_count AND row LESS got_count)
    list(GET want_rows ${row} want_row)
    list(GET got_rows ${row} got_row)
    if(NOT want_row STREQUAL got_row)
      break()
    endif()
    math(EXPR row "${row} + 1")
  endwhile()
  set(want_row "(none)")
  set(got_row "(none)")
  if(row LESS want_count)
    list(GET want_rows ${row} want_row)
  endif()
  if(row LESS got_count)
    list(GET got_rows ${row} got_row)
  endif()
  string(REPLACE "|" ";" want_row "${want_row}")
  string(REPLACE "|" ";" got_row "${got_row}")
  math(EXPR row "${row} + 1")
  string(CONCAT text "only the table differs from the one that tests/table.awk computes "
         "for the step ${step} (${want_count} rows expected, ${got_count} got), first in row ${row}:\n"
         "--- expected: ${want_row}\n+++ got:      ${got_row}\n"
         "(where the table is meant to change, tests/table.awk changes with it, and the test "
         "documents names the other places that state it)")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets out_var to how the file got differs from the file want, whose text
# split_at_table split with the prefix: as table_difference tells it where only the
# table differs, else as text_difference does.
function(output_difference want got prefix out_var)
  set(difference "")
  if(${prefix}_step)
    table_difference("${${prefix}_before}" "${${prefix}_table}" "${${prefix}_after}" "${got}"
                     ${${prefix}_step} difference)
  endif()
  if(NOT difference)
    text_difference("${want}" "${got}" difference)
  endif()
  set(${out_var} "${difference}" PARENT_SCOPE)
endfunction()
