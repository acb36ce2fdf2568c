# Prints the project's version as a configured build folder knows it:
#
#   cmake -DBUILD=<build folder> -P cmake/print_version.cmake

include("${BUILD}/CPackConfig.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${CPACK_PACKAGE_VERSION}")
