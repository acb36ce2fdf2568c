# The documents made from the sources at configure time: the version resource of
# tabulka.exe, the user guide, the manual pages, the Debian copyright file, and on
# Windows the text files of the zip as Notepad reads them.

# The licence's copyright holder, for the version resource and the copyright file.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/navod.txt.in"
             "${PROJECT_SOURCE_DIR}/changelog")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" copyright_line "${licence}")
string(REPLACE "Copyright (c) " "" holder "${copyright_line}")
string(REGEX REPLACE " <.*" "" maintainer_name "${TABULKA_MAINTAINER}")

# The version that Explorer shows, with the licence and the maintainer.
if(WIN32)
  configure_file("${PROJECT_SOURCE_DIR}/tabulka.rc.in" tabulka.rc @ONLY)
endif()

string(ASCII 239 187 191 bom)

# Writes the text file source as destination for Windows: CR LF line ends, and a
# byte order mark when it holds a letter beyond ASCII, so that every Notepad shows
# it as UTF-8.
function(windows_text source destination)
  file(READ "${source}" text)
  file(READ "${source}" hex HEX)
  if(hex MATCHES "^(..)*[89a-f]")
    string(PREPEND text "${bom}")
  endif()
  file(CONFIGURE OUTPUT "${destination}" CONTENT "${text}" NEWLINE_STYLE WIN32)
endfunction()

# The user guide, with the version filled in; for Windows as windows_text writes it.
file(READ "${PROJECT_SOURCE_DIR}/navod.txt.in" navod)
if(WIN32)
  file(CONFIGURE OUTPUT navod.txt CONTENT "${bom}${navod}" @ONLY NEWLINE_STYLE WIN32)
  windows_text("${PROJECT_SOURCE_DIR}/LICENSE" LICENSE.txt)
  windows_text("${PROJECT_SOURCE_DIR}/changelog" changelog.txt)
else()
  file(CONFIGURE OUTPUT navod.txt CONTENT "${navod}" @ONLY NEWLINE_STYLE UNIX)
endif()

# The manual pages, in English and in Czech, with the version filled in.
if(NOT WIN32)
  configure_file("${PROJECT_SOURCE_DIR}/man/tabulka.1.in" man/man1/tabulka.1 @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/man/tabulka.cs.1.in" man/cs/man1/tabulka.1 @ONLY)
endif()

# The licence in the machine-readable form of a Debian copyright file.
string(REGEX REPLACE "^MIT License\n\n(Copyright[^\n]*\n\n)?" "" licence_text "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n" "\n " licence_text " ${licence_text}")
file(CONFIGURE OUTPUT copyright @ONLY NEWLINE_STYLE UNIX CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tabulka

Files: *
Copyright: @holder@
License: Expat

License: Expat
@licence_text@
")
