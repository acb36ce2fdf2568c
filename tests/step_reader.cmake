# Reads the step from step files at the edges of what makes an integer: the first
# digit, the bytes right after the digits, white space and the bytes just outside
# it, and magnitudes at the limits of 32 bits.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> [-DEMULATOR=<cmd|arg|...>]
#         -P step_reader.cmake
#
# Each run answers krok, txt and vysledky; krok.txt holds the row's bytes. A step
# that is taken must give one row for each of its multiples below the full circle.

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# The step file's bytes in hex | the step read, or "none" when the file does not
# begin with an integer that fits 32 bits.
set(rows
    "39 0a|9"                                # the digit 9 alone
    "39 30|90"
    "30 39|9"                                # a leading zero
    "31 32 2f|12"                            # '/' and ':', right below and above the digits
    "31 32 3a|12"
    "2f|none"
    "3a|none"
    "2b 2f|none"                             # a sign and no digit
    "09 0a 0b 0c 0d 20 37|7"                 # every byte of white space
    "08 37|none"                             # the bytes just outside 9 to 13
    "0e 37|none"
    "1f 37|none"
    "32 31 34 37 34 38 33 36 34 37|2147483647"     # adding it to an angle must not overflow
    "32 31 34 37 34 38 33 36 34 38|none"     # 2^31
    "2d 32 31 34 37 34 38 33 36 34 38|-2147483648"
    "2d 32 31 34 37 34 38 33 36 34 39|none"
    "2d 32 31 34 37 34 38 33 36 34 38 30|none")   # ten times 2^31
# Leading zeros beyond the ten digits of 2^31 do not count.
string(HEX "${one_row_step}" digits)
string(REGEX REPLACE "(..)" " \\1" digits "${digits}")
list(APPEND rows "30 30 30 30 30 30 30 30 30 30 30 30${digits}|${one_row_step}")
# A step that the first read of the file does not reach, and one whose digits the
# first read cuts.
string(REPEAT "20 " 5000 blanks)
list(APPEND rows "${blanks}33 30|30")
math(EXPR before_cut "${read_size} - 1")
string(REPEAT "20 " ${before_cut} blanks)
list(APPEND rows "${blanks}33 30|30")

function(prepare dir)
  list(GET row 0 hex)
  set(content "")
  string(REPLACE " " ";" bytes "${hex}")
  foreach(byte IN LISTS bytes)
    math(EXPR code "0x${byte}")
    string(ASCII ${code} character)
    string(APPEND content "${character}")
  endforeach()
  file(WRITE "${dir}/krok.txt" "${content}")
  file(WRITE "${dir}.out/input" "krok txt vysledky\n")
endfunction()

function(check dir status)
  list(GET row 0 hex)
  list(GET row 1 step)
  if(step STREQUAL "none")
    set(want_status -1)
    program_message(neniCislo want_text krok.txt)
  elseif(step LESS 1)
    set(want_status -1)
    program_message(malyKrok want_text ${step})
  else()
    set(want_status 0)
    set(want_text "Krok je ${step}")
  endif()
  string(FIND "${stdout}" "${want_text}" at)
  set(rows_problem "")
  if(want_status EQUAL 0)
    math(EXPR want_rows "(${full_circle} - 1) / ${step} + 1")
    # Without the semicolons, which would split the list.
    string(REPLACE ";" "," lines "${stdout}")
    string(REGEX MATCHALL "\n *[0-9]+," lines "${lines}")
    list(LENGTH lines got_rows)
    if(NOT got_rows EQUAL want_rows)
      set(rows_problem ", ${want_rows} rows (got ${got_rows})")
    endif()
  endif()
  if(NOT status STREQUAL want_status OR at LESS 0 OR rows_problem)
    ending("${stdout}" tail)
    string(CONCAT problem "step file \"${hex}\": expected \"${want_text}\"${rows_problem} and "
           "status ${want_status}, got status ${status}, standard output ending ${tail}")
    set(problem "${problem}" PARENT_SCOPE)
  endif()
endfunction()

run_rows("step reader" "${rows}" prepare check)
