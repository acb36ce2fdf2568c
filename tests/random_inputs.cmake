# Runs tabulka many times on random answers and random step files and checks what
# must hold for every input:
#   - the exit status is 0 or -1, never a crash, and nothing goes to standard error
#     (where sanitizer reports would go);
#   - after 0 the step file really began with an integer from 1 up, and exactly one
#     table file was written: one line per multiple of that step below 360, each
#     28 characters and the line end, equal to the console's table with commas;
#   - after -1 no file was created.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> [-DEMULATOR=<cmd|arg|...>]
#         [-DPLATFORM=linux|windows] [-DSEED=<n>] [-DRUNS=<n>] -P random_inputs.cmake
#
# A failure names the seed and the run, and shows the input, so it can be replayed.

cmake_minimum_required(VERSION 3.21)

if(NOT DEFINED SEED)
  set(SEED 20261222)
endif()
if(NOT DEFINED RUNS)
  set(RUNS 300)
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(eol "0a ")
if(PLATFORM STREQUAL "windows")
  set(eol "0d 0a ")
endif()
# One table line in hex pairs: 28 printable characters and the line end.
string(REPEAT "[2-7][0-9a-f] " 28 table_line)
string(APPEND table_line "${eol}")
string(RANDOM LENGTH 1 RANDOM_SEED ${SEED} unused)

# A random number from 0 to n - 1.
function(below n out)
  string(RANDOM LENGTH 6 ALPHABET 0123456789 digits)
  math(EXPR value "1${digits} % ${n}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# A random string of 0 to max - 1 characters from an alphabet.
function(random_text alphabet max out)
  below(${max} length)
  set(text "")
  if(length GREATER 0)
    string(RANDOM LENGTH ${length} ALPHABET "${alphabet}" text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A file's bytes as hex pairs, each followed by a blank.
function(read_bytes file out)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# The step that the content of a step file stands for: the integer it begins with,
# or "none" when it does not begin with one that fits 32 bits.
function(step_of content out)
  set(step none)
  if(content MATCHES "^[ \t\r\n]*([+-]?)0*([0-9]+)")
    set(sign "${CMAKE_MATCH_1}")
    set(digits "${CMAKE_MATCH_2}")
    string(LENGTH "${digits}" length)
    if(length LESS_EQUAL 10)
      math(EXPR magnitude "${digits}")
      if(sign STREQUAL "-" AND magnitude LESS_EQUAL 2147483648)
        math(EXPR step "0 - ${magnitude}")
      elseif(NOT sign STREQUAL "-" AND magnitude LESS_EQUAL 2147483647)
        set(step ${magnitude})
      endif()
    endif()
  endif()
  set(${out} ${step} PARENT_SCOPE)
endfunction()

set(letters "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
set(blanks " \t\n")
set(failures 0)
set(complete 0)
foreach(run RANGE 1 ${RUNS})
  # The three answers: mostly short words, sometimes words past the width limits,
  # separated by blanks, tabs and line ends, and sometimes cut short.
  set(words "")
  foreach(limit 29 3 29)
    below(4 kind)
    if(kind EQUAL 0)
      random_text("${letters}" 45 word)
    else()
      math(EXPR short "${limit} + 1")
      random_text("${letters}" ${short} word)
    endif()
    if(word STREQUAL "")
      set(word x)
    endif()
    list(APPEND words "${word}")
  endforeach()
  below(8 answered)
  if(answered GREATER 3)
    set(answered 3)
  endif()
  set(input "")
  set(index 0)
  while(index LESS answered)
    list(GET words ${index} word)
    random_text("${blanks}" 4 before)
    string(APPEND input "${before}${word}")
    math(EXPR index "${index} + 1")
  endwhile()
  random_text("${blanks}" 3 after)
  string(APPEND input "${after}")

  # The step file: random signs, digits, letters and blanks, a step with text after
  # it, a number far too large, or nothing at all.
  below(5 kind)
  if(kind EQUAL 0)
    random_text(" \t\n+-0123456789abcXYZ.," 12 content)
  elseif(kind EQUAL 1)
    below(400 step)
    random_text(" \tabc;.\n" 5 tail)
    set(content "${step}${tail}")
  elseif(kind EQUAL 2)
    random_text("0123456789" 25 digits)
    random_text("+-" 2 sign)
    set(content "${sign}9${digits}")
  elseif(kind EQUAL 3)
    set(content "")
  else()
    below(720 step)
    math(EXPR step "${step} - 360")
    set(content " ${step}\n")
  endif()

  set(dir "${WORK}/${run}")
  file(REMOVE_RECURSE "${dir}" "${dir}.out")
  file(MAKE_DIRECTORY "${dir}" "${dir}.out")
  list(GET words 0 base)
  list(GET words 1 extension)
  set(step_file "${base}.${extension}")
  file(WRITE "${dir}/${step_file}" "${content}")
  file(WRITE "${dir}.out/input" "${input}")
  execute_process(
    COMMAND ${emulator} "${PROGRAM}"
    WORKING_DIRECTORY "${dir}"
    INPUT_FILE "${dir}.out/input"
    OUTPUT_FILE "${dir}.out/stdout"
    ERROR_FILE "${dir}.out/stderr"
    RESULT_VARIABLE status)

  set(problems "")
  file(READ "${dir}.out/stderr" stderr)
  if(NOT stderr STREQUAL "")
    string(APPEND problems "\n  standard error: ${stderr}")
  endif()
  file(GLOB created LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  list(REMOVE_ITEM created "${step_file}")
  step_of("${content}" step)

  if(status STREQUAL "0")
    math(EXPR complete "${complete} + 1")
    list(LENGTH created count)
    if(NOT step MATCHES "^[1-9][0-9]*$")
      string(APPEND problems "\n  status 0, but the step file holds no step from 1 up")
    elseif(NOT count EQUAL 1 OR NOT created MATCHES "\\.csv$")
      string(APPEND problems "\n  status 0, but the files created are: ${created}")
    else()
      read_bytes("${dir}/${created}" table)
      math(EXPR rows "(360 + ${step} - 1) / ${step}")
      string(REGEX MATCHALL "${eol}" ends "${table}")
      list(LENGTH ends lines)
      if(NOT lines EQUAL rows)
        string(APPEND problems "\n  ${created} has ${lines} lines, not ${rows}")
      endif()
      if(NOT table MATCHES "^(${table_line})+$")
        string(APPEND problems "\n  ${created} has a line that is not 28 characters and the line end")
      endif()
      # The console's table is what follows the message naming the table file.
      file(WRITE "${dir}.out/saving" "Uklada se do souboru ${created}\n")
      if(PLATFORM STREQUAL "windows")
        file(WRITE "${dir}.out/saving" "Uklada se do souboru ${created}\r\n")
      endif()
      read_bytes("${dir}.out/saving" saving)
      read_bytes("${dir}.out/stdout" console)
      string(FIND "${console}" "${saving}" at)
      if(at LESS 0)
        string(APPEND problems "\n  the console does not name ${created}")
      else()
        string(LENGTH "${saving}" length)
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${console}" ${at} -1 echoed)
        string(REPLACE "2e " "2c " echoed "${echoed}")
        if(NOT echoed STREQUAL table)
          string(APPEND problems "\n  ${created} is not the console's table with commas")
        endif()
      endif()
    endif()
  elseif(status STREQUAL "255" OR status STREQUAL "-1" OR status STREQUAL "4294967295")
    if(created)
      string(APPEND problems "\n  status -1, but files were created: ${created}")
    endif()
  else()
    string(APPEND problems "\n  exit status ${status}")
  endif()

  if(problems)
    math(EXPR failures "${failures} + 1")
    string(REPLACE "\n" "\\n" shown_input "${input}")
    string(REPLACE "\t" "\\t" shown_input "${shown_input}")
    string(REPLACE "\n" "\\n" shown_content "${content}")
    string(REPLACE "\t" "\\t" shown_content "${shown_content}")
    message("seed ${SEED}, run ${run}: answers \"${shown_input}\", step file ${step_file} "
            "holding \"${shown_content}\"${problems}")
  else()
    file(REMOVE_RECURSE "${dir}" "${dir}.out")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${RUNS} random runs broke a rule (seed ${SEED})")
endif()
message("${RUNS} random runs with seed ${SEED}, ${complete} of them complete: all kept the rules")
