# Redirected answers whose table name has a letter that the first read of standard
# input (read_size of facts.txt) cuts: the letter must stay one letter, neither
# dropped nor read in the code page, so the table file gets exactly the name typed.
#
#   cmake -DPROGRAM=<tabulka> -DWORK=<scratch folder> [-DEMULATOR=<cmd|arg|...>]
#         [-DPLATFORM=linux|windows] -DAWK=<awk> -DTABLE_AWK=<table.awk>
#         -P answers_across_reads.cmake
#
# Each answers file is krok, txt, blanks up to the cut and then the table's name:
# in UTF-8 (no byte order mark), or in UTF-16 with its byte order mark.

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")
# CMake cannot write a NUL byte, which UTF-16 needs: printf writes the answers.
find_program(PRINTF printf)
if(NOT PRINTF)
  message("skipped: printf, which writes the answers files, is not found")
  return()
endif()

# The encoding | the table name's bytes | how many of them come before the cut | the
# name as the file is named. UTF-16 is read so on Windows alone.
set(rows
    "utf-8|c3 ba 68 6c 79|1|úhly"                     # a 2-byte letter
    "utf-8|e2 82 ac 75 72 6f|2|€uro"                  # a 3-byte one, after its second byte
    "utf-8|e2 82 ac 75 72 6f|1|€uro"                  # and after its first
    "utf-16le|3d d8 00 de 68 00 6c 00 79 00|2|😀hly")  # between the halves of a pair
set(cut ${read_size})
if(NOT PLATFORM STREQUAL "windows")
  list(FILTER rows EXCLUDE REGEX "^utf-16")
endif()

# The expected table file: table.awk's step-30 table, with the platform's line ends,
# in hex (a text read would drop CR).
table_of(30 1 table)
string(HEX "${table}" table)
string(REGEX REPLACE "(..)" "\\1 " table "${table}")
if(PLATFORM STREQUAL "windows")
  string(REPLACE "0a " "0d 0a " table "${table}")
endif()

# The bytes of an ASCII text in the encoding, as hex pairs each followed by a blank.
function(encode text encoding out_var)
  string(HEX "${text}" hex)
  set(units " 00 ")
  if(encoding STREQUAL "utf-8")
    set(units " ")
  endif()
  string(REGEX REPLACE "(..)" "\\1${units}" hex "${hex}")
  set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()

program_message(vystupNelzeZapsat output_fails)

function(prepare dir)
  list(GET row 0 encoding)
  list(GET row 1 name)
  list(GET row 2 before)
  file(WRITE "${dir}/krok.txt" "30\n")
  set(bytes "")
  if(encoding STREQUAL "utf-16le")
    set(bytes "ff fe ")
  endif()
  encode("krok\r\ntxt\r\n" ${encoding} head)
  string(APPEND bytes "${head}")
  encode(" " ${encoding} blank)
  string(LENGTH "${bytes}" length)
  string(LENGTH "${blank}" blank_length)
  math(EXPR blanks "(${cut} - ${before} - ${length} / 3) / (${blank_length} / 3)")
  string(REPEAT "${blank}" ${blanks} padding)
  encode("\r\n" ${encoding} end)
  string(APPEND bytes "${padding}${name} ${end}")
  # printf's octal escapes for the bytes.
  string(REGEX MATCHALL "[0-9a-f][0-9a-f]" pairs "${bytes}")
  set(format "")
  foreach(pair IN LISTS pairs)
    math(EXPR code "0x${pair}" OUTPUT_FORMAT DECIMAL)
    math(EXPR high "${code} / 64")
    math(EXPR middle "${code} / 8 % 8")
    math(EXPR low "${code} % 8")
    string(APPEND format "\\${high}${middle}${low}")
  endforeach()
  execute_process(COMMAND "${PRINTF}" "${format}" OUTPUT_FILE "${dir}.out/input"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "printf could not write the answers")
  endif()
endfunction()

function(check dir status)
  list(GET row 0 encoding)
  list(GET row 2 before)
  list(GET row 3 file_name)
  file(GLOB files RELATIVE "${dir}" "${dir}/*")
  list(SORT files)
  set(want "${file_name}.csv;krok.txt")
  list(SORT want)
  set(got_table "")
  if(EXISTS "${dir}/${file_name}.csv")
    file(READ "${dir}/${file_name}.csv" got_table HEX)
    string(REGEX REPLACE "(..)" "\\1 " got_table "${got_table}")
  endif()
  # The echo of a name that the code page lacks may fail; the table does not.
  if(files STREQUAL want AND NOT got_table STREQUAL table AND status STREQUAL "0")
    string(CONCAT problem "${encoding} ${file_name} cut after ${before} bytes: the name is right, "
           "but the table differs from the one that tests/table.awk computes for the step 30")
    set(problem "${problem}" PARENT_SCOPE)
  elseif(NOT files STREQUAL want OR NOT got_table STREQUAL table OR
     NOT (status STREQUAL "0" OR stderr MATCHES "^${output_fails}"))
    ending("${stdout}" tail)
    ending("${stderr}" error)
    string(CONCAT problem "${encoding} ${file_name} cut after ${before} bytes: expected the files "
           "${want} and the step-30 table; status ${status}, files ${files}, standard output "
           "ends ${tail}, standard error ${error}")
    set(problem "${problem}" PARENT_SCOPE)
  endif()
endfunction()

run_rows("answers across reads" "${rows}" prepare check)
