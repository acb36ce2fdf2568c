# Starts (-DACTION=start) or stops (-DACTION=stop) the wineserver that the Windows
# tests share, in the prefix that WINEPREFIX names:
#
#   cmake -DACTION=start|stop -DWINE=<wine64> -DWINESERVER=<wineserver> -P wine.cmake
#
# Starting makes the prefix on the first run, keeps a wineserver running so that
# each case does not pay for wine's start-up, and warms it up with one command.

cmake_minimum_required(VERSION 3.21)

if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  # The server and wine's own services stay behind with whatever they were given as
  # output: a file, not a pipe that would keep these calls waiting.
  set(log "$ENV{WINEPREFIX}/start.log")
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
