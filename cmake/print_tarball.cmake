# Prints the name of the tarball that a configured build folder makes:
#
#   cmake -DBUILD=<build folder> -P cmake/print_tarball.cmake

include("${BUILD}/CPackConfig.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${CPACK_PACKAGE_FILE_NAME}.tar.gz")
