# Run by CPack after it has made a tarball, a zip or a .deb (CPACK_POST_BUILD_SCRIPTS),
# so that the same sources give the same bytes wherever, whenever and by whomever
# they are packed. CPack's own archives take each file's owner, time and the order
# of the folders from the machine (and a zip's times in its time zone): a tarball or
# a zip is made anew from the same staged files, every entry with the release's
# time, the owner root, the permissions rw-r--r-- (rwxr-xr-x for a folder or a
# program), in the order of their names. A .deb's files CPack packs so itself once
# SOURCE_DATE_EPOCH is set (cmake/cpack_project.cmake), but it gives the three
# members of the .deb's ar archive the modes that the umask leaves: they get
# rw-r--r--, as dpkg-deb gives them.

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
                            --numeric-owner --mode=u=rwX,go=rX "--mtime=@${CPACK_TABULKA_EPOCH}"
                            -cf - "${top}"
                    COMMAND "${CPACK_TABULKA_GZIP}" -9n
                    WORKING_DIRECTORY "${root}" OUTPUT_FILE "${package}"
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.zip$" AND CPACK_TABULKA_ZIP)
    # zip takes the times from the files, in local time: they get the release's, and
    # zip the time zone UTC. -X leaves out the owner and the other Unix times; the
    # mode it keeps.
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/${pattern}")
    list(SORT files)
    file(REMOVE "${package}")
    execute_process(COMMAND touch -d "@${CPACK_TABULKA_EPOCH}" ${files}
                    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND chmod u=rwX,go=rX ${files}
                    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                            "${CPACK_TABULKA_ZIP}" -X -D -9 -q "${package}" ${files}
                    WORKING_DIRECTORY "${root}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.deb$")
    # After the 8 bytes of "!<arch>\n", each member has a header of 60 bytes: the
    # name (16), the time (12), the owner (6), the group (6), the mode in octal (8)
    # and the size (10), then its bytes, padded to an even number.
    file(WRITE "${package}.mode" "100644  ")
    file(SIZE "${package}" size)
    set(at 8)
    while(at LESS size)
      file(READ "${package}" header OFFSET ${at} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 member_size)
      string(STRIP "${member_size}" member_size)
      if(NOT header MATCHES "`\n$" OR NOT member_size MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${package}: no ar member header at byte ${at}")
      endif()
      math(EXPR mode_at "${at} + 40")
      execute_process(COMMAND dd "of=${package}" bs=1 seek=${mode_at} count=8 conv=notrunc
                              status=none
                      INPUT_FILE "${package}.mode" COMMAND_ERROR_IS_FATAL ANY)
      math(EXPR at "${at} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
    file(REMOVE "${package}.mode")
  endif()
endforeach()
