# Starts (-DACTION=start) or stops (-DACTION=stop) the wineserver that the Windows
# tests share, in the prefix that WINEPREFIX names:
#
#   cmake -DACTION=start|stop -DWINE=<wine64> -DWINESERVER=<wineserver> -P wine.cmake
#
# The tests run wine in the Czech locale, which gives it the code pages of a Czech
# Windows (ANSI 1250, console 852); LOCPATH names the folder that holds that locale.
# Starting generates the locale there, makes the prefix on the first run, keeps a
# wineserver running so that each case does not pay for wine's start-up, and warms
# it up with one command.

cmake_minimum_required(VERSION 3.21)

if(ACTION STREQUAL "start")
  set(locale "$ENV{LOCPATH}/cs_CZ.UTF-8")
  if(NOT EXISTS "${locale}/LC_CTYPE")
    file(MAKE_DIRECTORY "$ENV{LOCPATH}")
    execute_process(COMMAND localedef -i cs_CZ -f UTF-8 "${locale}" RESULT_VARIABLE status
                    ERROR_VARIABLE log)
    if(NOT EXISTS "${locale}/LC_CTYPE")
      message(FATAL_ERROR "localedef could not make the Czech locale (${status}); it needs "
                          "Debian's package locales:\n${log}")
    endif()
  endif()
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  # The server and wine's own services stay behind with whatever they were given as
  # output: a file, not a pipe that would keep these calls waiting.
  set(log "$ENV{WINEPREFIX}/start.log")
  # A server left behind in this prefix by a run that was cut short goes first.
  execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND "${WINESERVER}" -w OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND "${WINESERVER}" -p RESULT_VARIABLE status
                  OUTPUT_FILE "${log}" ERROR_FILE "${log}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${WINESERVER} -p ended with ${status}")
  endif()
  execute_process(COMMAND "${WINE}" cmd /c exit RESULT_VARIABLE status
                  OUTPUT_FILE "${log}" ERROR_FILE "${log}")
  if(NOT status EQUAL 0)
    file(READ "${log}" text)
    message(FATAL_ERROR "wine's warm-up ended with ${status}:\n${text}")
  endif()
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND "${WINESERVER}" -k)
else()
  message(FATAL_ERROR "wine.cmake needs -DACTION=start or -DACTION=stop")
endif()
