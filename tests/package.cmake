# Makes the packages with CPack, with the umask 077, and checks what each of them
# holds, with which modes, and the checksum beside it; the program unpacked from each one must then pass the step-30 case (the
# static one from the tarball in an empty environment), and its --help must name
# the guide that lies beside it in the package, also once an uncompressed guide is
# compressed as Debian's tools compress it:
#
#   cmake -DCPACK=<cpack> -DCPACK_CONFIG=<CPackConfig.cmake> -DGENERATORS=<DEB|TGZ|ZIP ...>
#         -DINSTALL_SCRIPT=<the build's cmake_install.cmake> -DPROGRAM=<the built program>
#         -DSOURCES=<its sources> -DVERSION=<version> -DSTATIC=ON|OFF
#         [-DPROCESSOR=<the processor in the tarball's name>] -DGUIDE=<the guide,
#         relative to the program's folder> -DREPORT=<where --help says to report
#         problems> -DCASES=<the case folders> -DWORK=<scratch folder>
#         [-DBUILD_CONFIG=<Release ...>] [-DEMULATOR=<cmd|arg|...>]
#         [-DPLATFORM=linux|windows] [-DREADME=<README.md, whose commands install the
#         tarball and remove it>] -P package.cmake
#
# GENERATORS and SOURCES come as a|b, like EMULATOR.
#
# The test packages what was built and never builds: CPack, left to itself, first
# builds the project's preinstall target, which would give the tests after this one
# another program than the ones before it. So CPack runs the build's install script
# as an install script of its own, which installs without building, and a program
# older than one of its sources fails the test.

cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" GENERATORS "${GENERATORS}")
set(config_args "")
if(BUILD_CONFIG)
  set(config_args -C "${BUILD_CONFIG}" -D "BUILD_TYPE=${BUILD_CONFIG}")
endif()

string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(stale "")
foreach(source IN LISTS SOURCES)
  if(NOT "${PROGRAM}" IS_NEWER_THAN "${source}")
    list(APPEND stale "${source}")
  endif()
endforeach()
if(stale)
  string(REPLACE ";" ", " stale "${stale}")
  message(FATAL_ERROR "the build is stale: ${stale} changed after ${PROGRAM} was built; "
                      "build it again before ctest")
endif()

# Runs a command and sets out_var to what it printed; any failure ends the test.
function(run out_var)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} ended with ${status}:\n${output}${errors}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the listing names every one of the paths.
function(holds package listing)
  foreach(path IN LISTS ARGN)
    string(FIND "${listing}" "${path}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${package} does not hold ${path}; it holds:\n${listing}")
    endif()
  endforeach()
endfunction()

# Fails unless the checksum file beside the package is right.
function(check_checksum package)
  file(SHA256 "${package}" sum)
  file(READ "${package}.sha256" line)
  get_filename_component(name "${package}" NAME)
  if(NOT line MATCHES "^${sum}  ${name}\n?$")
    message(FATAL_ERROR "${package}.sha256 does not hold ${sum}  ${name}:\n${line}")
  endif()
endfunction()

# Fails unless a text file of the package has the line ends of its platform: on
# windows CR LF, and a byte order mark exactly where it holds a letter beyond
# ASCII; elsewhere plain UTF-8 with LF. A file.gz is unpacked first, as
# file.gz.unpacked: a navod.txt beside navod.txt.gz is what --help would name.
function(check_text file)
  if(file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -dc "${file}" OUTPUT_FILE "${file}.unpacked"
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND file .unpacked)
  endif()
  file(READ "${file}" bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX MATCHALL "0a " lf "${bytes}")
  string(REGEX MATCHALL "0d 0a " crlf "${bytes}")
  list(LENGTH lf lines)
  list(LENGTH crlf windows_lines)
  string(FIND "${bytes}" "ef bb bf " bom)
  string(REGEX REPLACE "^ef bb bf " "" text_bytes "${bytes}")
  set(beyond_ascii FALSE)
  if(text_bytes MATCHES "[89a-f]. ")
    set(beyond_ascii TRUE)
  endif()
  if(PLATFORM STREQUAL "windows")
    if(lines EQUAL 0 OR NOT windows_lines EQUAL lines)
      message(FATAL_ERROR "${file} should end its lines with CR LF")
    endif()
    if(beyond_ascii AND NOT bom EQUAL 0)
      message(FATAL_ERROR "${file} holds letters beyond ASCII and should start with a byte order mark")
    elseif(NOT beyond_ascii AND bom EQUAL 0)
      message(FATAL_ERROR "${file} is plain ASCII and should have no byte order mark")
    endif()
  elseif(bom EQUAL 0 OR windows_lines GREATER 0)
    message(FATAL_ERROR "${file} should be plain UTF-8 with LF line ends")
  endif()
endfunction()

# Fails unless every line of the text file fits a window of 80 columns, as
# Notepad shows it.
include("${CMAKE_CURRENT_LIST_DIR}/long_lines.cmake")
function(check_width file)
  file(READ "${file}" bytes HEX)
  long_lines("${bytes}" long)
  if(long)
    string(REPLACE ";" ", " long "${long}")
    message(FATAL_ERROR "${file} has lines longer than 79 characters (line:length): ${long}")
  endif()
endfunction()

# Fails unless the unpacked guide names the version, as check_text wants it.
function(check_guide guide)
  check_text("${guide}")
  if(guide MATCHES "\\.gz$")
    string(APPEND guide .unpacked)
  endif()
  file(READ "${guide}" text)
  if(NOT text MATCHES "Verze ${VERSION}" OR text MATCHES "@PROJECT_VERSION@")
    message(FATAL_ERROR "${guide} does not name the version ${VERSION}")
  endif()
  # After what the program does, the zip's guide goes on with the Windows steps and
  # ends with Linux; a Linux user's guide goes on with Linux, and holds nothing of
  # the zip's download or of starting tabulka.exe.
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX MATCHALL "\n[^\n]+\n-+\n" titles "${text}")
  list(TRANSFORM titles REPLACE "^\n([^\n]+)\n-+\n$" "\\1")
  list(GET titles 1 second)
  list(GET titles -1 last)
  string(REPLACE ";" ", " order "${titles}")
  if(PLATFORM STREQUAL "windows")
    if(NOT second STREQUAL "Kontrola staženého souboru" OR NOT last STREQUAL "Linux")
      message(FATAL_ERROR "${guide} should start with the Windows steps, end with Linux: ${order}")
    endif()
  elseif(NOT second STREQUAL "Linux" OR text MATCHES "certutil|Přesto spustit|Spuštění\n")
    message(FATAL_ERROR "${guide} should open with Linux, without the Windows steps: ${order}")
  endif()
endfunction()

# Runs the step-30 case and the --help case with the program found at the path,
# behind the emulator, and checks that the guide lies where --help says.
function(run_case program name emulator)
  foreach(case typical option_help)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${program}" "-DCASE=${CASES}/${case}"
              "-DWORK=${WORK}/${case}_${name}" "-DEMULATOR=${emulator}" "-DPLATFORM=${PLATFORM}"
              "-DVERSION=${VERSION}" "-DGUIDE=${GUIDE}" "-DREPORT=${REPORT}"
              -P "${CMAKE_CURRENT_LIST_DIR}/run_case.cmake"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the program from the ${name} package fails the case ${case}")
    endif()
  endforeach()
  get_filename_component(program_dir "${program}" DIRECTORY)
  if(NOT EXISTS "${program_dir}/${GUIDE}")
    message(FATAL_ERROR "--help of the ${name} package names ${GUIDE}, which is not there")
  endif()
  message("${name}: the unpacked program passes the step-30 and --help cases")
endfunction()

# Compresses the guide of an unpacked package as debhelper's dh_compress would, and
# runs the cases again: --help must now name navod.txt.gz.
function(run_with_compressed_guide program name emulator guide_file)
  run(unused gzip -9n "${guide_file}")
  set(GUIDE "${GUIDE}.gz")
  run_case("${program}" "${name}_compressed" "${emulator}")
endfunction()

# Runs README's commands that install the tarball into /usr/local and remove it
# again, on a scratch folder in the place of /usr/local that holds files of other
# programs: the install must put the program there, the removal take away every
# file it put there and the program's folder of documents, and leave every file
# and folder that was there before. (A shared folder such as share/man/cs/man1
# that the install made stays.)
function(check_readme_install archive)
  file(STRINGS "${README}" commands REGEX "^      (sudo )?tar -[tx]zf tabulka-VERSION-Linux-")
  list(LENGTH commands count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "README.md should give one command that installs the tarball into "
                        "/usr/local and one that removes it, not ${count}")
  endif()
  set(root "${WORK}/usr_local")
  file(MAKE_DIRECTORY "${root}/bin" "${root}/share/doc/other" "${root}/share/man/man1")
  file(WRITE "${root}/bin/other" "")
  file(WRITE "${root}/share/doc/other/README" "")
  file(WRITE "${root}/share/man/man1/other.1" "")
  file(GLOB_RECURSE before LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
  get_filename_component(name "${archive}" NAME)
  get_filename_component(folder "${archive}" DIRECTORY)
  foreach(command IN LISTS commands)
    string(STRIP "${command}" command)
    string(REPLACE "sudo " "" command "${command}")
    string(REPLACE "tabulka-VERSION-Linux-x86_64.tar.gz" "${name}" command "${command}")
    string(REPLACE "/usr/local" "${root}" command "${command}")
    execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY "${folder}"
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "README.md's command ended with ${status}:\n${command}\n${errors}")
    endif()
    if(command MATCHES "^tar -x" AND NOT EXISTS "${root}/bin/tabulka")
      message(FATAL_ERROR "README.md's command does not install bin/tabulka:\n${command}")
    endif()
  endforeach()
  file(GLOB_RECURSE after LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  if(NOT after STREQUAL before OR EXISTS "${root}/share/doc/tabulka")
    message(FATAL_ERROR "README.md's commands, installing and removing the tarball, leave "
                        "the files ${after} where there were ${before}")
  endif()
  foreach(entry IN LISTS entries)
    if(NOT EXISTS "${root}/${entry}")
      message(FATAL_ERROR "README.md's commands remove ${entry}, which was there before")
    endif()
  endforeach()
endfunction()

# Documents are installed compressed where the build says so.
set(gz "")
if(COMPRESSED)
  set(gz .gz)
endif()

# Fails unless every entry of the verbose listing (as tar tv or dpkg-deb -c give it)
# has the mode rw-r--r--, a folder rwxr-xr-x, the program rwxr-xr-x.
function(check_modes package listing program)
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" entries "${listing}")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^(drwxr-xr-x|-rw-r--r--) ")
      continue()
    endif()
    if(NOT entry MATCHES "^-rwxr-xr-x .*${program}$")
      message(FATAL_ERROR "${package} holds an entry of a mode that the builder's umask gave "
                          "it (built with umask 077):\n${entry}")
    endif()
  endforeach()
endfunction()

# Every package is made with the umask 077, as a builder who keeps his files to
# himself makes it: no package may show it.
foreach(generator IN LISTS GENERATORS)
  run(log sh -c "umask 077 && exec \"$0\" \"$@\"" "${CPACK}" -G ${generator} --config "${CPACK_CONFIG}"
      -B "${WORK}/packages"
      ${config_args} -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALL_SCRIPTS=${INSTALL_SCRIPT}"
      -D CMAKE_INSTALL_DO_STRIP=1)
  if(log MATCHES "preinstall")
    message(FATAL_ERROR "cpack ran the build's preinstall target:\n${log}")
  endif()
  if(generator STREQUAL "DEB")
    run(architecture dpkg --print-architecture)
    string(STRIP "${architecture}" architecture)
    set(deb "${WORK}/packages/tabulka_${VERSION}_${architecture}.deb")
    check_checksum("${deb}")
    run(listing dpkg-deb -c "${deb}")
    check_modes("${deb}" "${listing}" ./usr/bin/tabulka)
    run(members ar tv "${deb}")
    if(NOT members MATCHES "^(rw-r--r-- 0/0 [^\n]*\n)+$")
      message(FATAL_ERROR "${deb}: the members of its ar archive are not all rw-r--r-- and "
                          "root's:\n${members}")
    endif()
    set(doc ./usr/share/doc/tabulka)
    holds("${deb}" "${listing}" ./usr/bin/tabulka ${doc}/README.md${gz} ${doc}/navod.txt${gz}
          ${doc}/changelog${gz} ${doc}/copyright ./usr/share/man/man1/tabulka.1${gz}
          ./usr/share/man/cs/man1/tabulka.1${gz} ./usr/share/lintian/overrides/tabulka)
    foreach(field Package Version Section Architecture Maintainer Description Depends)
      run(value dpkg-deb -f "${deb}" ${field})
      string(STRIP "${value}" ${field})
      message("${field}: ${${field}}")
    endforeach()
    if(NOT Package STREQUAL "tabulka" OR NOT Version STREQUAL VERSION
       OR NOT Section STREQUAL "math" OR NOT Architecture STREQUAL architecture
       OR NOT Maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$"
       OR NOT Description MATCHES "^[A-Z][^\n]+\n [^\n]*interactive"
       OR NOT Depends MATCHES "libc6" OR NOT Depends MATCHES "libstdc\\+\\+6")
      message(FATAL_ERROR "${deb} has an unexpected control file")
    endif()
    run(unused dpkg-deb -x "${deb}" "${WORK}/deb")
    check_guide("${WORK}/deb/usr/share/doc/tabulka/navod.txt${gz}")
    # Both manual pages name the guide as the package installs it.
    foreach(page man1 cs/man1)
      run(text gzip -dcf "${WORK}/deb/usr/share/man/${page}/tabulka.1${gz}")
      string(FIND "${text}" "/usr/share/doc/tabulka/navod.txt${gz} " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${deb}: its man/${page}/tabulka.1 does not name the guide "
                            "/usr/share/doc/tabulka/navod.txt${gz}")
      endif()
    endforeach()
    run_case("${WORK}/deb/usr/bin/tabulka" deb "${EMULATOR}")
    if(NOT COMPRESSED)
      run_with_compressed_guide("${WORK}/deb/usr/bin/tabulka" deb "${EMULATOR}"
                                "${WORK}/deb/usr/share/doc/tabulka/navod.txt")
    endif()
  elseif(generator STREQUAL "TGZ" OR generator STREQUAL "ZIP")
    set(emulator "${EMULATOR}")
    if(generator STREQUAL "TGZ")
      set(top "tabulka-${VERSION}-Linux-${PROCESSOR}")
      set(archive "${WORK}/packages/${top}.tar.gz")
      set(program "${top}/bin/tabulka")
      set(doc "${top}/share/doc/tabulka")
      set(guide "${doc}/navod.txt${gz}")
      set(documents "${doc}/README.md${gz}" "${doc}/changelog${gz}" "${doc}/copyright"
                    "${top}/share/man/man1/tabulka.1${gz}" "${top}/share/man/cs/man1/tabulka.1${gz}")
      set(texts "")
      # The static program needs nothing of its environment.
      if(STATIC)
        set(emulator "env|-i")
      endif()
    else()
      # The files stand at the top of the zip, as Explorer's "Extract all" wants
      # them, with the step file of the guide's example.
      set(archive "${WORK}/packages/tabulka-${VERSION}-win64.zip")
      set(program "tabulka.exe")
      set(guide "navod.txt")
      # The zip is for Windows users: no developer README in it.
      set(documents "changelog.txt" "LICENSE.txt" "krok.txt")
      set(texts ${documents})
    endif()
    check_checksum("${archive}")
    run(listing "${CMAKE_COMMAND}" -E tar tvf "${archive}")
    check_modes("${archive}" "${listing}" "${program}")
    run(listing "${CMAKE_COMMAND}" -E tar tf "${archive}")
    if(generator STREQUAL "ZIP" AND listing MATCHES "README")
      message(FATAL_ERROR "${archive} should not hold the developer README")
    endif()
    if(generator STREQUAL "ZIP" AND listing MATCHES "/")
      message(FATAL_ERROR "${archive} should hold its files at the top, not in a folder:\n${listing}")
    endif()
    holds("${archive}" "${listing}" "${program}" "${guide}" ${documents})
    file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${WORK}/${generator}")
    check_guide("${WORK}/${generator}/${guide}")
    foreach(text IN LISTS texts)
      check_text("${WORK}/${generator}/${text}")
    endforeach()
    if(generator STREQUAL "ZIP")
      file(READ "${WORK}/${generator}/krok.txt" step HEX)
      if(NOT step STREQUAL "33300d0a")
        message(FATAL_ERROR "the zip's krok.txt should hold the step 30 of the guide's example")
      endif()
      foreach(text IN LISTS texts guide)
        check_width("${WORK}/${generator}/${text}")
      endforeach()
      # Each release under its version and day, without Debian's trailer lines; the
      # entry of the next version may have no item yet. The first three bytes are
      # its byte order mark (check_text).
      file(READ "${WORK}/${generator}/changelog.txt" changes)
      string(SUBSTRING "${changes}" 3 -1 changes)
      set(title "^tabulka ${VERSION}, [0-9]+ [A-Z][a-z][a-z] [0-9]+\r?\n-+\r?\n")
      if(NOT changes MATCHES "${title}(  \\* |\r?\n)"
         OR changes MATCHES "\n -- |urgency=")
        message(FATAL_ERROR "the zip's changelog.txt should tell each release under its version "
                            "and day, without Debian's lines:\n${changes}")
      endif()
    endif()
    run_case("${WORK}/${generator}/${program}" ${generator} "${emulator}")
    if(generator STREQUAL "TGZ" AND README)
      check_readme_install("${archive}")
    endif()
    if(generator STREQUAL "TGZ" AND NOT COMPRESSED)
      run_with_compressed_guide("${WORK}/${generator}/${program}" ${generator} "${emulator}"
                                "${WORK}/${generator}/${guide}")
    endif()
  else()
    message(FATAL_ERROR "no check for the generator ${generator}")
  endif()
  message("${generator}: ${listing}")
endforeach()
