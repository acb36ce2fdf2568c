# Runs tabulka on one case folder and compares what it did with what the case expects.
#
#   cmake -DPROGRAM=<tabulka> -DCASE=<case folder> -DWORK=<scratch folder>
#         [-DEMULATOR=<cmd|arg|...>] [-DPLATFORM=linux|windows]
#         [-DAWK=<awk> -DTABLE_AWK=<table.awk>] -P run_case.cmake
#
# A case folder holds:
#   args       the command-line arguments, one a line (no file: none), %XX the
#              byte of hex XX as in the names of files/
#   input      what is typed at the prompts (no file: standard input is empty)
#   files/     files placed in the scratch folder before the run (step files, links)
#              (in the names of files/ and expect/, %XX stands for the byte of hex
#              XX: the names in the tree are ASCII, so that any locale can pack it)
#   stdout     the exact console transcript, with LF line ends; a line @TABLE N@
#              stands for the table that table.awk computes for the step N (in
#              expect/*.csv too, with decimal commas there); @VERSION@ and @GUIDE@
#              stand for -DVERSION=<the program's version> and for the path of its
#              guide, which -DGUIDE=<path> gives relative to the program's folder
#              (under wine the Windows path that wine gives it, on drive Z:), and
#              @REPORT@ for -DREPORT=<the address that --help gives for problems>
#   stderr     the exact standard error (no file: it must stay empty)
#   status     the exit status, 0 or -1 (no file: 0)
#   expect/    files that must exist after the run, byte for byte, with LF line ends
#   program-folder  if present, the run is made by a copy of the program in the
#              folder that it names (under WORK.program, %XX the byte of hex XX),
#              with the guide beside it
#   guide      with a program-folder: "compressed", the copy's guide lies there
#              only as navod.txt.gz (as dh_compress leaves it); "none", the copy
#              has no guide (a program copied on its own)
#   platform   if present, the only platform the case makes sense on
#   why        one line saying what fault the case catches, shown first when it
#              fails
#   memory-runs-out  if present, the run is made with an allocation failing: the
#              Nth of the run where it holds a number N, the first after closing the
#              file where it holds a name, and the Nth failing with an exception that
#              is no lack of memory where it holds "unforeseen N"
#   close-fails  if present, closing the file that it names fails ("-": standard
#              output, on POSIX)
#   read-fails   if present, every read of the file that it names fails ("-":
#              standard input)
#   fault      if present, the fault that it names, in the words of TABULKA_PORUCHA
#              (tests/poruchy.cpp)
#              (these need -DFAULT_PROGRAM=<tabulka_poruchy>, the fault build)
#   output     "full": standard output is /dev/full, where every write fails;
#              "closed": the program starts with standard output closed;
#              "gone": standard output is a pipe whose reader has gone away, with
#              SIGPIPE at its default action; ">NAME" or ">>NAME": standard output
#              goes into the file NAME of the scratch folder, made empty first or
#              appended to, as the shell's > and >> do (expect/NAME holds what it
#              must hold). The case then has no stdout file. "pipe": standard
#              output is a pipe, and stdout holds what came through it.
#   error      ">>NAME": standard error is appended to the file NAME of the scratch
#              folder, as the shell's 2>> does. The case then has no stderr file.
#   limit      the option and the number of sh's ulimit that the run starts under
#              ("-f 8": no file may grow past 8 blocks of 512 bytes, as POSIX counts)
#   umask      the umask (octal) that the run starts under; each file of expect/ that
#              files/ does not hold must then have the mode 666 less what it masks
#              (POSIX only)
#   runs       a number N: N runs one after the other on the one standard input, as
#              { tabulka; tabulka; } < input, each taking it on from where the one
#              before left it; stdout and stderr hold what they wrote, in turn, and
#              status the status of each, one a line (no file: 0 each)
#   rest       what is left of standard input after the runs: what the shell's read
#              or cat would get next (no file: not looked at)
#   stderr.windows, stdout.windows  if present, what the run on windows gives in
#              place of stderr or stdout
#
# On windows every expected LF is CR LF (but in rest). After the run the scratch
# folder must hold exactly the files of files/ and expect/: nothing else may have
# been created.
# -DSTEP_FILE=<file> puts that file in place of the case's krok.txt,
# -DANSWERS=<file> gives that file in place of the case's input, and
# -DARGS=<a|b|c> gives the arguments in place of the case's args, and -DFAULT=<word>
# runs the fault build with that fault, in place of the case's fault file.

cmake_minimum_required(VERSION 3.21)

foreach(var PROGRAM CASE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_case.cmake needs -D${var}=...")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
set(wrapper "")

if(NOT EXISTS "${CASE}/why")
  message(FATAL_ERROR "case ${CASE} has no why: one line saying what fault the case catches")
endif()

if(EXISTS "${CASE}/platform")
  file(STRINGS "${CASE}/platform" only LIMIT_COUNT 1)
  if(NOT only STREQUAL PLATFORM)
    message("skipped: this case only makes sense on ${only}")
    return()
  endif()
endif()

# A fault case runs the fault build, told by TABULKA_PORUCHA what is to fail.
set(fault "${FAULT}")
if(EXISTS "${CASE}/memory-runs-out")
  file(STRINGS "${CASE}/memory-runs-out" what LIMIT_COUNT 1)
  set(fault "pamet=${what}")
  if(what MATCHES "^unforeseen (.*)$")
    set(fault "chyba=${CMAKE_MATCH_1}")
  endif()
elseif(EXISTS "${CASE}/close-fails")
  file(STRINGS "${CASE}/close-fails" name LIMIT_COUNT 1 ENCODING UTF-8)
  set(fault "zavreni=${name}")
  if(name STREQUAL "-")
    set(fault "zavreni=vystup")
  endif()
elseif(EXISTS "${CASE}/read-fails")
  file(STRINGS "${CASE}/read-fails" name LIMIT_COUNT 1 ENCODING UTF-8)
  set(fault "cteni=${name}")
  if(name STREQUAL "-")
    set(fault "cteni=vstup")
  endif()
elseif(NOT fault AND EXISTS "${CASE}/fault")
  file(STRINGS "${CASE}/fault" fault LIMIT_COUNT 1)
endif()
if(fault)
  if(NOT FAULT_PROGRAM)
    message("skipped: this build cannot make such a failure happen")
    return()
  endif()
  set(wrapper "${CMAKE_COMMAND}" -E env "TABULKA_PORUCHA=${fault}")
  set(PROGRAM "${FAULT_PROGRAM}")
endif()

# A case with a program-folder runs a copy of the program from that folder (under
# WORK.program), with the guide where --help looks for it.
if(EXISTS "${CASE}/program-folder")
  file(STRINGS "${CASE}/program-folder" folder LIMIT_COUNT 1)
  decoded("${folder}" folder)
  get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
  get_filename_component(program_name "${PROGRAM}" NAME)
  get_filename_component(program_dir_name "${program_dir}" NAME)
  set(copy_dir "${WORK}.program/${folder}/${program_dir_name}")
  file(REMOVE_RECURSE "${WORK}.program")
  file(MAKE_DIRECTORY "${copy_dir}")
  file(COPY_FILE "${PROGRAM}" "${copy_dir}/${program_name}")
  set(guide_as "")
  if(EXISTS "${CASE}/guide")
    file(STRINGS "${CASE}/guide" guide_as LIMIT_COUNT 1)
    if(NOT guide_as MATCHES "^(compressed|none)$")
      message(FATAL_ERROR "case ${CASE}: guide is \"compressed\" or \"none\", not \"${guide_as}\"")
    endif()
  endif()
  if(DEFINED GUIDE AND NOT guide_as STREQUAL "none")
    set(guide_source "${program_dir}/${GUIDE}")
    if(guide_as STREQUAL "compressed")
      string(REGEX REPLACE "\\.txt(\\.gz)?$" ".txt.gz" GUIDE "${GUIDE}")
    endif()
    cmake_path(APPEND copy_dir "${GUIDE}" OUTPUT_VARIABLE guide_copy)
    cmake_path(NORMAL_PATH guide_copy)
    get_filename_component(guide_copy_dir "${guide_copy}" DIRECTORY)
    file(MAKE_DIRECTORY "${guide_copy_dir}")
    file(COPY_FILE "${guide_source}" "${guide_copy}")
  endif()
  if(guide_as STREQUAL "none")
    unset(GUIDE)
  endif()
  set(PROGRAM "${copy_dir}/${program_name}")
endif()

# Where --help says the guide is: from the program's own folder, links resolved.
# A case that names it fails when it is not there.
set(guide "")
set(guide_file "")
if(DEFINED GUIDE)
  get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
  file(REAL_PATH "${program_dir}" program_dir)
  cmake_path(APPEND program_dir "${GUIDE}" OUTPUT_VARIABLE guide)
  cmake_path(NORMAL_PATH guide)
  set(guide_file "${guide}")
  # The path is shown with each control character below the blank as ?.
  foreach(code RANGE 1 31)
    string(ASCII ${code} control)
    string(REPLACE "${control}" "?" guide "${guide}")
  endforeach()
  if(PLATFORM STREQUAL "windows")
    if(EMULATOR MATCHES "wine")
      set(guide "Z:${guide}")
    endif()
    string(REPLACE "/" "\\" guide "${guide}")
  endif()
endif()

set(failures "")
macro(fail what)
  string(APPEND failures "\n${what}")
endmacro()

# Sets out_var to the bytes of the two files (as hex pairs) around the first one in
# which they differ.
function(hex_around want got out_var)
  common_prefix("${want}" "${got}" same)
  math(EXPR at "${same} / 3")
  set(from 0)
  if(at GREATER 8)
    math(EXPR from "${at} - 8")
  endif()
  math(EXPR start "${from} * 3")
  string(SUBSTRING "${want}" ${start} 72 want_part)
  string(SUBSTRING "${got}" ${start} 72 got_part)
  string(CONCAT text "the texts differ only in CR, byte order marks or NUL bytes; "
         "the first difference is at byte ${at}, bytes from ${from}:\n"
         "--- expected: ${want_part}\n+++ got:      ${got_part}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Compares a file that the run wrote with the case's expectation, byte for byte: as
# hex pairs, since CMake's text read would drop carriage returns and stop at a NUL.
# A line @TABLE N@ of the expectation stands for the table that table.awk computes
# for the step N, with decimal commas where comma is 1 (a table file). A difference
# in that table alone is reported as such; any other is shown as a unified diff of
# the texts (CR LF read as LF), or, where the texts look alike but for CR, byte
# order marks and NUL bytes, as the bytes around the first difference.
macro(compare expected actual label comma)
  set(want_file "${expected}")
  file(READ "${expected}" want_text)
  if(want_text MATCHES "@GUIDE@" AND NOT EXISTS "${guide_file}")
    fail("the program names the guide ${guide_file}, which is not there")
  endif()
  split_at_table("${want_text}" ${comma} want)
  if(want_text MATCHES "@VERSION@|@GUIDE@|@REPORT@" OR want_step)
    string(REPLACE "@VERSION@" "${VERSION}" want_text "${want_text}")
    string(REPLACE "@REPORT@" "${REPORT}" want_text "${want_text}")
    string(REPLACE "@GUIDE@" "${guide}" want_text "${want_text}")
    set(want_file "${out}/expected")
    file(WRITE "${want_file}" "${want_text}")
  endif()
  file(READ "${want_file}" want HEX)
  string(REGEX REPLACE "(..)" "\\1 " want "${want}")
  if(PLATFORM STREQUAL "windows" AND NOT "${label}" STREQUAL "the rest of standard input")
    string(REPLACE "0a " "0d 0a " want "${want}")
  endif()
  file(READ "${actual}" got HEX)
  string(REGEX REPLACE "(..)" "\\1 " got "${got}")
  if(NOT got STREQUAL want)
    string(REGEX REPLACE "0d |ef bb bf |00 " "" want_alike "${want}")
    string(REGEX REPLACE "0d |ef bb bf |00 " "" got_alike "${got}")
    set(difference "")
    if(want_step)
      table_difference("${want_before}" "${want_table}" "${want_after}" "${actual}" ${want_step}
                       difference)
    endif()
    if(difference)
    elseif(want_alike STREQUAL got_alike)
      hex_around("${want}" "${got}" difference)
    else()
      text_difference("${want_file}" "${actual}" difference)
    endif()
    string(REGEX REPLACE "\n$" "" difference "${difference}")
    fail("${label} differs:\n${difference}")
  endif()
endmacro()

# Fresh scratch folder; the run's own output is kept beside it, not in it.
set(out "${WORK}.out")
file(REMOVE_RECURSE "${WORK}" "${out}")
file(MAKE_DIRECTORY "${WORK}" "${out}")
if(IS_DIRECTORY "${CASE}/files")
  file(COPY "${CASE}/files/" DESTINATION "${WORK}")
  file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${WORK}" "${WORK}/*%*")
  foreach(name IN LISTS names)
    decoded("${name}" run_name)
    file(RENAME "${WORK}/${name}" "${WORK}/${run_name}")
  endforeach()
endif()
if(STEP_FILE)
  file(COPY_FILE "${STEP_FILE}" "${WORK}/krok.txt")
endif()
set(args "")
if(DEFINED ARGS)
  string(REPLACE "|" ";" args "${ARGS}")
elseif(EXISTS "${CASE}/args")
  file(STRINGS "${CASE}/args" coded)
  foreach(arg IN LISTS coded)
    decoded("${arg}" arg)
    list(APPEND args "${arg}")
  endforeach()
endif()
set(input "${CASE}/input")
if(ANSWERS)
  set(input "${ANSWERS}")
elseif(NOT EXISTS "${input}")
  set(input "${out}/empty")
  file(WRITE "${input}" "")
endif()

# What only a shell can give the run (a closed stream, a redirection of its own, a
# limit or a umask, several runs on one input) comes from sh: its commands before
# the program, the words before it and the redirections of each run.
macro(case_word key out_var)
  set(${out_var} "")
  if(EXISTS "${CASE}/${key}")
    file(STRINGS "${CASE}/${key}" ${out_var} LIMIT_COUNT 1)
  endif()
endmacro()
case_word(output output)
case_word(error error)
case_word(limit limit)
case_word(runs runs)
case_word(umask umask)
set(setup "")
set(before "")
set(streams "")
set(pipe "")
if(output STREQUAL "full")
  set(RUN_STDOUT /dev/full)
elseif(output STREQUAL "closed")
  set(streams " >&-")
elseif(output STREQUAL "gone")
  # The fifo is opened for reading and writing, so that opening its write end does
  # not wait; closing the read end then leaves a pipe that nobody reads.
  set(setup "mkfifo \"$0/gone\" && exec 3<>\"$0/gone\" 4>\"$0/gone\" && exec 3<&- && \
rm \"$0/gone\" && ")
  set(before "env --default-signal=PIPE ")
  set(streams " >&4 4>&-")
elseif(output STREQUAL "pipe")
  set(pipe " | cat")
elseif(output MATCHES "^>([^/>][^/]*)$")
  decoded("${CMAKE_MATCH_1}" name)
  set(RUN_STDOUT "${WORK}/${name}")
elseif(output MATCHES "^>>([A-Za-z0-9._-]+)$")
  set(streams " >>${CMAKE_MATCH_1}")
elseif(output)
  message(FATAL_ERROR "case ${CASE}: output is \"full\", \"closed\", \"gone\", \"pipe\", \">NAME\" \
or \">>NAME\", not \"${output}\"")
endif()
if(error MATCHES "^>>([A-Za-z0-9._-]+)$")
  string(APPEND streams " 2>>${CMAKE_MATCH_1}")
elseif(error)
  message(FATAL_ERROR "case ${CASE}: error is \">>NAME\", not \"${error}\"")
endif()
if(limit MATCHES "^-[a-z] [0-9]+$")
  string(APPEND setup "ulimit ${limit} && ")
elseif(limit)
  message(FATAL_ERROR "case ${CASE}: limit is an option of ulimit and a number, not \"${limit}\"")
endif()
if(umask MATCHES "^[0-7]+$")
  string(APPEND setup "umask ${umask} && ")
elseif(umask)
  message(FATAL_ERROR "case ${CASE}: umask is an octal number, not \"${umask}\"")
endif()
if(NOT runs)
  set(runs 1)
elseif(NOT runs MATCHES "^[1-9]$")
  message(FATAL_ERROR "case ${CASE}: runs is a number from 1 to 9, not \"${runs}\"")
endif()
set(command "${setup}exec ${before}\"$@\"${streams}")
if(runs GREATER 1 OR pipe OR EXISTS "${CASE}/rest")
  # The runs' statuses go to a file, since the shell's own is the last command's.
  # (Lines, not semicolons, part the commands: a semicolon would split the list.)
  # Under an emulator a run that ends with status 1, which the program never
  # gives, is one that wine did not start (see run_program.cmake): it is made once
  # more.
  set(again "")
  if(EMULATOR)
    set(again "[ $s != 1 ] || { (${command})\ns=$?\n}\n")
  endif()
  set(rest "")
  if(EXISTS "${CASE}/rest")
    set(rest "cat >\"$0/rest\"\n")
  endif()
  list(PREPEND wrapper sh -c "{\nn=0\nwhile [ $n -lt ${runs} ]\ndo\n(${command})\ns=$?\n\
${again}echo $s >>\"$0/statuses\"\nn=$((n + 1))\ndone\n${rest}}${pipe}" "${out}")
elseif(setup OR streams)
  list(PREPEND wrapper sh -c "${command}" "${out}")
endif()

run_program("${WORK}" "${input}" "${out}" status "${args}" ${wrapper})

set(want_status "")
foreach(run RANGE 1 ${runs})
  list(APPEND want_status 0)
endforeach()
if(EXISTS "${CASE}/status")
  file(STRINGS "${CASE}/status" want_status)
endif()
if(EXISTS "${out}/statuses")
  file(STRINGS "${out}/statuses" status)
  list(TRANSFORM status REPLACE "^(255|4294967295)$" "-1")
endif()
if(NOT status STREQUAL want_status)
  string(REPLACE ";" ", " want_status "${want_status}")
  string(REPLACE ";" ", " status "${status}")
  fail("exit status: expected ${want_status}, got ${status}")
endif()
if(EXISTS "${CASE}/rest")
  compare("${CASE}/rest" "${out}/rest" "the rest of standard input" 0)
endif()

# The expectation of this platform where the case has one of its own.
macro(expectation name)
  set(${name}_file "${CASE}/${name}")
  if(EXISTS "${CASE}/${name}.${PLATFORM}")
    set(${name}_file "${CASE}/${name}.${PLATFORM}")
  endif()
endmacro()
expectation(stderr)
expectation(stdout)

if(EXISTS "${stderr_file}")
  compare("${stderr_file}" "${out}/stderr" "standard error" 0)
else()
  file(READ "${out}/stderr" stderr)
  if(NOT stderr STREQUAL "")
    fail("standard error should stay empty, got:\n${stderr}")
  endif()
endif()

if(NOT output OR output STREQUAL "pipe")
  compare("${stdout_file}" "${out}/stdout" "standard output" 0)
endif()

set(allowed "")
foreach(dir files expect)
  if(IS_DIRECTORY "${CASE}/${dir}")
    file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${CASE}/${dir}" "${CASE}/${dir}/*")
    foreach(name IN LISTS names)
      decoded("${name}" run_name)
      list(APPEND allowed "${run_name}")
    endforeach()
  endif()
endforeach()
file(GLOB_RECURSE expected_files LIST_DIRECTORIES false RELATIVE "${CASE}/expect" "${CASE}/expect/*")
foreach(name IN LISTS expected_files)
  decoded("${name}" run_name)
  if(NOT EXISTS "${WORK}/${run_name}")
    fail("${run_name} was not written")
    continue()
  endif()
  compare("${CASE}/expect/${name}" "${WORK}/${run_name}" "${run_name}" 1)
  if(NOT umask STREQUAL "" AND NOT EXISTS "${CASE}/files/${name}")
    execute_process(COMMAND stat -c %a "${WORK}/${run_name}" OUTPUT_VARIABLE mode
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    # Digit by digit, since CMake's numbers are decimal.
    set(mask "000${umask}")
    string(LENGTH "${mask}" length)
    set(want_mode "")
    foreach(digit RANGE 3 1 -1)
      math(EXPR at "${length} - ${digit}")
      string(SUBSTRING "${mask}" ${at} 1 masked)
      math(EXPR kept "6 & ~${masked}")
      string(APPEND want_mode "${kept}")
    endforeach()
    if(NOT mode EQUAL want_mode)
      fail("${run_name} has the mode ${mode}, not ${want_mode}: 666 less the umask ${umask}")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${WORK}" "${WORK}/*")
if(allowed)
  list(REMOVE_ITEM present ${allowed})
endif()
if(present)
  fail("files that should not have been created: ${present}")
endif()

if(failures)
  file(STRINGS "${CASE}/why" why LIMIT_COUNT 1)
  string(PREPEND failures "\n(${why})")
  set(variant "")
  if(STEP_FILE)
    set(variant " with the step file ${STEP_FILE}")
  elseif(ANSWERS)
    set(variant " with the answers ${ANSWERS}")
  elseif(DEFINED ARGS)
    set(variant " with the arguments ${ARGS}")
  elseif(FAULT)
    set(variant " with the fault ${FAULT}")
  endif()
  # Printed as it is: a FATAL_ERROR message would be reflowed.
  message("case ${CASE}${variant}:${failures}")
  message(FATAL_ERROR "the case failed")
endif()
