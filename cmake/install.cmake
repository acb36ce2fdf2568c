# Where an installation puts the program and its documents, for cmake --install and
# for the packages.

# Installs a document into the folder; with TABULKA_COMPRESS_DOCS compressed by
# gzip -9n, as Debian compresses: the best compression, no time stamp or name. The
# compressed copy lies in the same folder of the build folder as of the
# installation.
function(install_doc source destination)
  if(NOT TABULKA_COMPRESS_DOCS)
    install(FILES "${source}" DESTINATION "${destination}")
    return()
  endif()
  find_program(GZIP gzip REQUIRED)
  get_filename_component(source "${source}" ABSOLUTE)
  get_filename_component(name "${source}" NAME)
  set(copy "${PROJECT_BINARY_DIR}/${destination}/${name}")
  add_custom_command(OUTPUT "${copy}.gz"
                     COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${copy}"
                     COMMAND "${GZIP}" -9nf "${copy}"
                     DEPENDS "${source}" VERBATIM)
  string(MAKE_C_IDENTIFIER "${destination}/${name}" target)
  add_custom_target(gzip_${target} ALL DEPENDS "${copy}.gz")
  install(FILES "${copy}.gz" DESTINATION "${destination}")
endfunction()

# The folders that an installation makes are rwxr-xr-x, less what the umask takes
# away (mkdir applies it); the packages set these modes whatever the umask
# (cmake/stage_modes.cmake).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Installed, the program goes to bin/, the documents to share/doc/tabulka and the
# manual pages to share/man; on Windows the program and the documents stand side by
# side, ready to be double-clicked.
if(WIN32)
  install(TARGETS tabulka RUNTIME DESTINATION .)
  install(FILES "${PROJECT_BINARY_DIR}/navod.txt" "${PROJECT_BINARY_DIR}/LICENSE.txt"
                "${PROJECT_BINARY_DIR}/changelog.txt" "${PROJECT_BINARY_DIR}/krok.txt"
          DESTINATION .)
else()
  install(TARGETS tabulka RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  # Stripping leaves the compiler's .comment and the .note section, which Debian's
  # own tools take out too.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tabulka\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  install_doc("${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_INSTALL_DOCDIR}")
  install_doc("${PROJECT_BINARY_DIR}/navod.txt" "${CMAKE_INSTALL_DOCDIR}")
  install_doc("${PROJECT_SOURCE_DIR}/changelog" "${CMAKE_INSTALL_DOCDIR}")
  install(FILES "${PROJECT_BINARY_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  install_doc("${PROJECT_BINARY_DIR}/man/man1/tabulka.1" "${CMAKE_INSTALL_MANDIR}/man1")
  install_doc("${PROJECT_BINARY_DIR}/man/cs/man1/tabulka.1" "${CMAKE_INSTALL_MANDIR}/cs/man1")
endif()
