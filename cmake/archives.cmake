# Run by CPack after it has made a tarball or a zip (CPACK_POST_BUILD_SCRIPTS): makes
# the archive anew from the same staged files, so that the same sources give the
# same bytes wherever, whenever and by whomever they are packed. CPack's own
# archives take each file's owner, time and the order of the folders from the
# machine (and a zip's times in its time zone). Here every entry has the release's
# time, the owner root, the permissions rw-r--r-- or rwxr-xr-x, and the entries
# come in the order of their names. A .deb is left as CPack made it, which does all
# that itself once SOURCE_DATE_EPOCH is set (cmake/cpack_project.cmake).

# The folder whose contents the archive holds, and the names it holds them under.
if(CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
  get_filename_component(root "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
  get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
  set(pattern "${top}/*")
else()
  set(root "${CPACK_TEMPORARY_DIRECTORY}")
  set(top .)
  set(pattern "*")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$" AND CPACK_TABULKA_TAR AND CPACK_TABULKA_GZIP)
    execute_process(COMMAND "${CPACK_TABULKA_TAR}" --sort=name --format=gnu --owner=0 --group=0
                            --numeric-owner --mode=u+w,go-w,a+rX "--mtime=@${CPACK_TABULKA_EPOCH}"
                            -cf - "${top}"
                    COMMAND "${CPACK_TABULKA_GZIP}" -9n
                    WORKING_DIRECTORY "${root}" OUTPUT_FILE "${package}"
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.zip$" AND CPACK_TABULKA_ZIP)
    # zip takes the times from the files, in local time: they get the release's, and
    # zip the time zone UTC. -X leaves out the owner and the other Unix times.
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/${pattern}")
    list(SORT files)
    file(REMOVE "${package}")
    execute_process(COMMAND touch -d "@${CPACK_TABULKA_EPOCH}" ${files}
                    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                            "${CPACK_TABULKA_ZIP}" -X -D -9 -q "${package}" ${files}
                    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
