# Runs the fault build on a case folder with the Nth allocation of the run failing,
# for N = 1, 2, ... until the run is the case's own (the Nth allocation comes after
# its end), as SQLite's malloc tests do. Every run before must end with the message
# of memory that ran out (bezPameti) and status -1, having shown what the case shows up to there, with nothing
# on standard error, and leave no file but the case's own: no table file.
#
#   cmake -DPROGRAM=<tabulka_poruchy> -DCASE=<case folder> -DWORK=<scratch folder>
#         [-DEMULATOR=<cmd|arg|...>] [-DPLATFORM=linux|windows] -P allocations.cmake

cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/messages.cmake")

# Reads a file as hex pairs, each followed by a blank: CMake's text read would drop
# carriage returns.
function(read_bytes file out_var)
  file(READ "${file}" bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()

# What the case shows, and the end of a run whose memory ran out, with the line ends
# of the platform.
# A line @TABLE N@ stands for the table of the step N, as in every case.
file(READ "${CASE}/stdout" shown)
split_at_table("${shown}" 0 case)
file(WRITE "${WORK}.complete" "${case_text}")
read_bytes("${WORK}.complete" complete)
program_message(bezPameti out_of_memory)
file(WRITE "${WORK}.end" "\n${out_of_memory}\n")
read_bytes("${WORK}.end" end)
if(PLATFORM STREQUAL "windows")
  string(REPLACE "0a " "0d 0a " complete "${complete}")
  string(REPLACE "0a " "0d 0a " end "${end}")
endif()
set(want_status 0)
if(EXISTS "${CASE}/status")
  file(STRINGS "${CASE}/status" want_status LIMIT_COUNT 1)
endif()
set(own "")
if(IS_DIRECTORY "${CASE}/files")
  file(GLOB_RECURSE own LIST_DIRECTORIES false RELATIVE "${CASE}/files" "${CASE}/files/*")
endif()
string(LENGTH "${end}" end_length)

# The first run that does not end as it must fails the test, and the report tells of
# that run alone: the runs after it mostly fail the same way.
set(failure "")
foreach(n RANGE 1 1000)
  set(dir "${WORK}/${n}")
  file(REMOVE_RECURSE "${dir}" "${dir}.out")
  file(MAKE_DIRECTORY "${dir}" "${dir}.out")
  if(own)
    file(COPY "${CASE}/files/" DESTINATION "${dir}")
  endif()
  run_program("${dir}" "${CASE}/input" "${dir}.out" status "" "${CMAKE_COMMAND}" -E env
              "TABULKA_PORUCHA=pamet=${n}")
  read_bytes("${dir}.out/stdout" stdout)
  file(READ "${dir}.out/stderr" stderr)
  if(status STREQUAL want_status AND stdout STREQUAL complete)
    message("${CASE}: ${n} runs, the last one past the run's allocations")
    break()
  endif()
  # What came before the message must be what the case shows up to there.
  string(LENGTH "${stdout}" length)
  set(before "")
  set(tail "")
  if(length GREATER_EQUAL end_length)
    math(EXPR at "${length} - ${end_length}")
    string(SUBSTRING "${stdout}" 0 ${at} before)
    string(SUBSTRING "${stdout}" ${at} -1 tail)
  endif()
  string(LENGTH "${before}" before_length)
  string(SUBSTRING "${complete}" 0 ${before_length} shown)
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  if(own)
    list(REMOVE_ITEM present ${own})
  endif()
  if(status STREQUAL want_status AND NOT tail STREQUAL end)
    # Past the run's allocations, a run whose text is not the case's.
    output_difference("${WORK}.complete" "${dir}.out/stdout" case difference)
    string(CONCAT failure "allocation ${n} failing: the run came past its allocations, and "
           "its standard output is not the case's:\n${difference}")
  elseif(NOT status STREQUAL "-1" OR NOT tail STREQUAL end OR NOT before STREQUAL shown OR
         NOT stderr STREQUAL "" OR present)
    text_difference("${WORK}.complete" "${dir}.out/stdout" difference)
    string(CONCAT failure "allocation ${n} failing: status ${status}, files made: ${present}\n"
           "--- standard error:\n${stderr}--- standard output, against the case's whole "
           "text:\n${difference}")
  endif()
  if(failure)
    break()
  endif()
  file(REMOVE_RECURSE "${dir}" "${dir}.out")
endforeach()
if(NOT failure AND (NOT status STREQUAL want_status OR NOT stdout STREQUAL complete))
  set(failure "the run never came to its end")
endif()
if(failure)
  message("${CASE}:\n${failure}")
  message(FATAL_ERROR "runs with an allocation failing did not end as they must")
endif()
