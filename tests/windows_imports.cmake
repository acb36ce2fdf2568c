# Fails when tabulka.exe imports a DLL that a bare Windows does not have:
#
#   cmake -DPROGRAM=<tabulka.exe> -DOBJDUMP=<objdump> -P windows_imports.cmake

cmake_minimum_required(VERSION 3.21)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} ended with ${status}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
set(foreign "")
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" name)
  message("imports ${dll}")
  if(NOT name MATCHES "^(kernel32|msvcrt|ucrtbase|advapi32|user32|shell32|ntdll|api-ms-win-[a-z0-9-]+)\\.dll$")
    list(APPEND foreign "${dll}")
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "tabulka.exe needs DLLs that do not come with Windows: ${foreign}")
endif()
