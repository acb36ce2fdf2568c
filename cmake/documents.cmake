# The documents made from the sources at configure time: the version resource of
# tabulka.exe, the user guide, the manual pages, the Debian copyright file, and on
# Windows the text files of the zip as Notepad reads them.

# The licence's copyright holder, for the version resource and the copyright file.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence_file)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/navod.txt.in"
             "${PROJECT_SOURCE_DIR}/changelog")
string(REGEX REPLACE "\n+$" "" licence "${licence_file}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" copyright_line "${licence}")
string(REPLACE "Copyright (c) " "" holder "${copyright_line}")
string(REGEX REPLACE " <.*" "" maintainer_name "${TABULKA_MAINTAINER}")
# The company of the version resource, in Czech as the rest of it: the default
# maintainers as Czech names them, any other maintainer by the name given.
set(company "${maintainer_name}")
if(maintainer_name STREQUAL default_maintainers)
  set(company "Správci programu tabulka")
endif()
# Where --help says to report problems: the maintainer's address.
string(REGEX REPLACE "^[^<]*<([^>]*)>.*" "\\1" maintainer_address "${TABULKA_MAINTAINER}")

# The resources of tabulka.exe: the manifest, and the version that Explorer shows,
# in Czech, with the licence and the maintainer; the icon is icon/tabulka.ico. The
# Visual Studio linker makes the manifest itself from the .manifest among the
# sources; with mingw-w64 it is a resource.
if(WIN32)
  set(file_description "Tabulka sinu a přirozeného logaritmu úhlů")
  string(REPLACE "Copyright (c)" "Copyright ©" legal_copyright "${copyright_line}")
  string(APPEND legal_copyright ", licence MIT")
  configure_file("${PROJECT_SOURCE_DIR}/tabulka.manifest.in" tabulka.manifest @ONLY)
  set(manifest_resource "")
  if(NOT MSVC)
    set(manifest_resource "1 24 \"${PROJECT_BINARY_DIR}/tabulka.manifest\"")
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/tabulka.rc.in" tabulka.rc @ONLY)
  set_source_files_properties("${PROJECT_BINARY_DIR}/tabulka.rc" PROPERTIES OBJECT_DEPENDS
                              "${PROJECT_SOURCE_DIR}/icon/tabulka.ico;${PROJECT_BINARY_DIR}/tabulka.manifest")
endif()

# Writes text as the file destination in the build folder, as the platform's text
# files are: on Windows with CR LF line ends and, where it holds a letter beyond
# ASCII, a byte order mark, so that every Notepad shows it as UTF-8. The file is only
# rewritten when it changes.
function(write_text text destination)
  if(WIN32)
    string(HEX "${text}" hex)
    if(hex MATCHES "^(..)*[89a-f]")
      string(ASCII 239 187 191 bom)
      string(PREPEND text "${bom}")
    endif()
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${PROJECT_BINARY_DIR}/${destination}.new" "${text}")
  file(COPY_FILE "${PROJECT_BINARY_DIR}/${destination}.new" "${PROJECT_BINARY_DIR}/${destination}"
       ONLY_IF_DIFFERENT)
  file(REMOVE "${PROJECT_BINARY_DIR}/${destination}.new")
endfunction()

# Takes the section of the guide with the title out of the text in the variable
# text_var, and sets section_var to it, from its title on. Two empty lines part the
# sections.
function(take_section text_var title section_var)
  set(text "${${text_var}}")
  string(FIND "${text}" "\n\n\n${title}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "navod.txt.in has no section \"${title}\"")
  endif()
  math(EXPR start "${at} + 3")
  string(SUBSTRING "${text}" 0 ${at} before)
  string(SUBSTRING "${text}" ${start} -1 section)
  string(FIND "${section}" "\n\n\n" length)
  if(length EQUAL -1)
    string(REGEX REPLACE "\n+$" "" section "${section}")
    set(after "\n")
  else()
    string(SUBSTRING "${section}" ${length} -1 after)
    string(SUBSTRING "${section}" 0 ${length} section)
  endif()
  set(${text_var} "${before}${after}" PARENT_SCOPE)
  set(${section_var} "${section}" PARENT_SCOPE)
endfunction()

# The user guide, with the version filled in; on Windows also the licence, the
# changelog and the step file of the guide's example for the zip. The zip's guide
# starts with the Windows steps and ends with Linux; a Linux user's guide opens with
# its Linux section, right after what the program does, and leaves out the
# sections that only concern Windows: checking the downloaded zip and starting
# tabulka.exe.
file(READ "${PROJECT_SOURCE_DIR}/navod.txt.in" navod)
string(CONFIGURE "${navod}" navod @ONLY)
if(NOT WIN32)
  take_section(navod "Linux" linux)
  take_section(navod "Kontrola staženého souboru" unused)
  take_section(navod "Spuštění" unused)
  string(FIND "${navod}" "\n\n\n" first_end)
  string(SUBSTRING "${navod}" 0 ${first_end} first)
  string(SUBSTRING "${navod}" ${first_end} -1 rest)
  set(navod "${first}\n\n\n${linux}${rest}")
endif()
write_text("${navod}" navod.txt)
# In the build folder, also where --help of the program there looks for it (a
# compressed guide is put there by install_doc).
if(NOT WIN32 AND NOT TABULKA_COMPRESS_DOCS)
  write_text("${navod}" "${CMAKE_INSTALL_DOCDIR}/navod.txt")
endif()
# The zip's changelog.txt tells the changes as a Windows reader reads them: each
# release under a title of its version and day, underlined, then its items as the
# changelog wraps them (at 76 columns); Debian's lines of the distribution, the
# urgency and the maintainer's address, which run past 79 columns, are left out.
function(windows_changelog changelog out_var)
  set(rest "${changelog}")
  set(text "")
  while(rest MATCHES "^([^ \n]+) \\(([^)\n]+)\\)[^\n]*\n\n")
    set(release "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    string(LENGTH "${CMAKE_MATCH_0}" length)
    string(SUBSTRING "${rest}" ${length} -1 rest)
    # The line feed before the text finds the trailer of an entry with no item yet.
    string(FIND "\n${rest}" "\n -- " end)
    if(end EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${end} changes)
    string(REGEX REPLACE "\n+$" "\n" changes "${changes}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    if(NOT rest MATCHES "^ -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+ [A-Z][a-z][a-z] [0-9]+) [^\n]*\n+")
      break()
    endif()
    set(title "${release}, ${CMAKE_MATCH_1}")
    string(LENGTH "${CMAKE_MATCH_0}" length)
    string(SUBSTRING "${rest}" ${length} -1 rest)
    string(REGEX REPLACE "." "-" underline "${title}")
    if(NOT text STREQUAL "")
      string(APPEND text "\n")
    endif()
    string(APPEND text "${title}\n${underline}\n${changes}")
  endwhile()
  if(NOT rest STREQUAL "")
    string(REGEX MATCH "^[^\n]*" line "${rest}")
    message(FATAL_ERROR "changelog: not an entry in Debian's format here:\n${line}")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

if(WIN32)
  write_text("${licence_file}" LICENSE.txt)
  file(READ "${PROJECT_SOURCE_DIR}/changelog" changelog)
  windows_changelog("${changelog}" changelog)
  write_text("${changelog}" changelog.txt)
  write_text("30\n" krok.txt)
endif()

# The manual pages, in English and in Czech, with the version filled in and the
# guide where this build's package installs it.
if(NOT WIN32)
  set(guide_path "${CMAKE_INSTALL_FULL_DOCDIR}/${guide_name}")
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
