# Runs a step-1 run (the longest table, whose rows fill the console's buffer many
# times) with standard input, output or error closed, in every combination: the
# table file must be whole and exact whatever is closed (no console text may reach
# it), the status and the messages that can still be seen those of any run whose
# output fails or whose input cannot be read. On POSIX the descriptors are closed by
# the shell, and where the test may make a mount namespace (as root) once more in
# one whose /dev is empty, as in a bare chroot, where no /dev/null can fill them; on
# Windows a helper starts the program without the handles, once with NULL and once
# with INVALID_HANDLE_VALUE in their place.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> -DAWK=<awk> -DTABLE_AWK=<table.awk>
#         [-DEMULATOR=<cmd|arg|...>] [-DPLATFORM=linux|windows] [-DHELPER=<bez_proudu.exe>]
#         -P closed_streams.cmake

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# What is closed | the status | what standard output shows (the whole run, the
# failed read, or nothing when it is closed) | what standard error shows | whether
# the table file is written.
set(rows
    "output|-1|closed|output fails|table"
    "error|0|run|closed|table"
    "output,error|-1|closed|closed|table"
    "input|-1|no input||no table"
    "input,output|-1|closed|output fails|no table"
    "input,error|-1|no input|closed|no table"
    "input,output,error|-1|closed|closed|no table")
set(kinds "")
if(PLATFORM STREQUAL "windows")
  set(kinds null invalid)
  set(newline "\r\n")
else()
  set(newline "\n")
endif()

# The table file's table and the whole run's text with the console's table, as
# table.awk computes them for step 1.
table_of(1 1 table_commas)
string(CONCAT run "Zadej jmeno souboru bez pripony: Zadej priponu: \n"
       "Nazev souboru s priponou je: krok.txt\n\nKrok je 1\n"
       "Zadej jmeno souboru bez pripony: \nUklada se do souboru vysledky.csv\n@TABLE 1@\n")
split_at_table("${run}" 0 run)
program_message(vstupNelzePrecist no_input)
program_message(vystupNelzeZapsat output_fails)
set(no_input_text "Zadej jmeno souboru bez pripony: \n${no_input}\n")
set(output_fails_text "${output_fails}\n")

# Fails the row with a message.
macro(problem)
  string(APPEND problems "\n  " "${ARGN}")
endmacro()

# Tells in same_var whether a file holds exactly the text (LF line ends, CR LF on
# Windows), compared as hex bytes, since CMake's text read drops carriage returns.
function(holds file text same_var)
  string(REPLACE "\n" "${newline}" text "${text}")
  string(HEX "${text}" want)
  file(READ "${file}" got HEX)
  if(got STREQUAL want)
    set(${same_var} TRUE PARENT_SCOPE)
  else()
    set(${same_var} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Runs the program once with the streams of the list closed, in the scratch folder
# dir: closed by the shell (kind posix, or bare: with an empty /dev), or (kind null
# or invalid) left out by the helper.
function(run_closed dir closed kind status_var)
  set(args "")
  set(wrapper "")
  if(kind MATCHES "^(posix|bare)$")
    set(closing "")
    set(descriptor 0)
    foreach(stream input output error)
      if(stream IN_LIST closed)
        string(APPEND closing " ${descriptor}>&-")
      endif()
      math(EXPR descriptor "${descriptor} + 1")
    endforeach()
    set(wrapper sh -c "exec \"\$@\"${closing}" sh)
    if(kind STREQUAL "bare")
      set(wrapper ${bare} ${wrapper})
    endif()
  else()
    # The helper starts the program by its Windows path.
    set(windows_path "${PROGRAM}")
    if(EMULATOR MATCHES "wine")
      set(windows_path "Z:${PROGRAM}")
    endif()
    string(REPLACE "/" "\\" windows_path "${windows_path}")
    string(REPLACE ";" "," closed "${closed}")
    set(args ${kind} ${closed} "${windows_path}")
    set(PROGRAM "${HELPER}")
  endif()
  run_program("${dir}" "${dir}.out/input" "${dir}.out" status "${args}" ${wrapper})
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

if(NOT kinds)
  set(kinds posix)
  set(bare unshare --mount sh -c "mount -t tmpfs tabulka /dev && exec \"\$@\"" sh)
  execute_process(COMMAND ${bare} sh -c "! test -e /dev/null" RESULT_VARIABLE no_null
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_null EQUAL 0)
    list(APPEND kinds bare)
  else()
    message("no mount namespace with an empty /dev can be made here: only the shell closes")
  endif()
endif()
set(failures 0)
set(index 0)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 closed)
  list(GET row 1 want_status)
  list(GET row 2 want_stdout)
  list(GET row 3 want_stderr)
  list(GET row 4 want_table)
  string(REPLACE "," ";" closed "${closed}")
  foreach(kind IN LISTS kinds)
    set(dir "${WORK}/${index}")
    file(REMOVE_RECURSE "${dir}" "${dir}.out")
    file(MAKE_DIRECTORY "${dir}" "${dir}.out")
    file(WRITE "${dir}/krok.txt" "1\n")
    file(WRITE "${dir}.out/input" "krok txt vysledky\n")
    run_closed("${dir}" "${closed}" ${kind} status)

    set(problems "")
    if(NOT status STREQUAL want_status)
      problem("exit status ${status}, expected ${want_status}")
    endif()
    # A closed stream shows nothing where the test reads it.
    foreach(stream stdout stderr)
      set(want "${want_${stream}}")
      set(text "")
      if(want STREQUAL "run")
        set(text "${run_text}")
      elseif(want STREQUAL "no input")
        set(text "${no_input_text}")
      elseif(want STREQUAL "output fails")
        set(text "${output_fails_text}")
      endif()
      holds("${dir}.out/${stream}" "${text}" same)
      if(NOT same)
        set(expected "${dir}.out/${stream}.expected")
        file(WRITE "${expected}" "${text}")
        # Only the whole run's text has a table to tell of.
        if(want STREQUAL "run")
          output_difference("${expected}" "${dir}.out/${stream}" run difference)
        else()
          text_difference("${expected}" "${dir}.out/${stream}" difference)
        endif()
        problem("${stream} differs:\n${difference}")
      endif()
    endforeach()
    file(GLOB created RELATIVE "${dir}" "${dir}/*")
    list(REMOVE_ITEM created krok.txt)
    if(want_table STREQUAL "table")
      if(NOT created STREQUAL "vysledky.csv")
        problem("the files made are \"${created}\", not vysledky.csv")
      else()
        holds("${dir}/vysledky.csv" "${table_commas}" same)
        if(NOT same)
          file(SIZE "${dir}/vysledky.csv" size)
          problem("vysledky.csv (${size} bytes) is not the table that table.awk computes")
        endif()
      endif()
    elseif(created)
      problem("files were made: ${created}")
    endif()
    if(problems)
      message("closed ${closed} (${kind}):${problems}")
      math(EXPR failures "${failures} + 1")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
message("closed streams: ${index} runs, ${failures} failed")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the runs with closed streams failed")
endif()
