# Packages (cmake --build --preset <name> --target package): a zip for Windows; on
# Linux a tarball of the static program for any distribution, or, built with the
# shared libraries as the deb preset does, a .deb. Each comes with a .sha256 file.
# The source package (--target package_source) holds the files that git tracks.

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${TABULKA_MAINTAINER}")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

# Reproducible packages: every file and entry has the release's time and a mode
# that no umask changes (cmake/stage_modes.cmake), and the archives are made anew
# by cmake/archives.cmake with fixed owners, modes and order.
set(CPACK_TABULKA_EPOCH "${release_epoch}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/stage_modes.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/archives.cmake")
if(CMAKE_HOST_UNIX)
  find_program(CPACK_TABULKA_TAR tar)
  find_program(CPACK_TABULKA_GZIP gzip)
  find_program(CPACK_TABULKA_ZIP zip)
endif()
if(WIN32 AND NOT CPACK_TABULKA_ZIP)
  message(STATUS "zip not found: the zip package will be CPack's own, not reproducible")
endif()

# The tarball is named for the processor that the compiler builds for, the first
# word of its target (x86_64-linux-gnu), not for the machine that runs the build:
# under a 32-bit personality (linux32) uname -m, and CMAKE_SYSTEM_PROCESSOR with it,
# says i686 to an x86-64 compiler.
set(package_target "${CMAKE_CXX_COMPILER_TARGET}")
if(NOT package_target AND NOT MSVC)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine OUTPUT_VARIABLE package_target
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
string(REGEX REPLACE "-.*" "" package_processor "${package_target}")
if(NOT package_processor)
  set(package_processor "${CMAKE_SYSTEM_PROCESSOR}")
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(TABULKA_STATIC)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME "tabulka-${PROJECT_VERSION}-Linux-${package_processor}")
else()
  # The .deb's dependencies come from dpkg-shlibdeps (Debian's dpkg-dev), which
  # needs file.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(FILE_COMMAND file)
  if(DPKG_SHLIBDEPS AND FILE_COMMAND)
    set(CPACK_GENERATOR DEB)
    # A Debian package installs under /usr, whatever prefix the build was made for
    # (CPack would otherwise stage it under CMAKE_INSTALL_PREFIX, by default
    # /usr/local).
    set(CPACK_INSTALL_PREFIX /usr)
  else()
    message(STATUS "dpkg-shlibdeps or file not found: no .deb, only the tarball")
    set(CPACK_GENERATOR TGZ)
  endif()
endif()

if(CPACK_GENERATOR STREQUAL "DEB")
  # lintian cannot tell a program with no call left to fortify from one built
  # without fortification; the override says which it is.
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/tabulka.lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME tabulka)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "tabulka is an interactive console program. It asks for the name of a
text file that holds a step in whole degrees, reads the step from it and
tabulates the sine and the natural logarithm of the angles 0, step,
2*step and so on below 360: on the console, and as a CSV file with
semicolons and decimal commas, as Czech spreadsheets read it. Its texts
are Czech.

The Czech user guide is /usr/share/doc/tabulka/${guide_name}; the manual
page tabulka(1) is in English and in Czech.")

# Kept for the tests: including CPack leaves CPACK_GENERATOR at the source one.
set(package_generators ${CPACK_GENERATOR})

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "tabulka-${PROJECT_VERSION}-Source")
set(CPACK_SOURCE_IGNORE_FILES "^${PROJECT_SOURCE_DIR}/build/" "/\\\\.git/")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake")
find_package(Git QUIET)
set(CPACK_TABULKA_GIT "${GIT_EXECUTABLE}")
set(CPACK_TABULKA_STAGE "${PROJECT_BINARY_DIR}/source_package")

include(CPack)
