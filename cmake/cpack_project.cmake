# Read by CPack for every package it makes.

# The time that the .deb gives its files and its members, the release's.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TABULKA_EPOCH}")

# The zip holds its files at the top: Explorer's "Extract all" already proposes a
# folder named after the zip, which would otherwise hold that folder again.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()

# For the source package of a git checkout it packs the files that git tracks, as
# they stand in the work tree: nothing of build/, .git/ or whatever else lies about
# untracked.
if(NOT CPACK_INSTALLED_DIRECTORIES OR NOT CPACK_TABULKA_GIT)
  return()
endif()
list(GET CPACK_INSTALLED_DIRECTORIES 0 source_dir)
if(NOT EXISTS "${source_dir}/.git")
  return()
endif()
execute_process(COMMAND "${CPACK_TABULKA_GIT}" -c core.quotePath=false ls-files
                WORKING_DIRECTORY "${source_dir}" OUTPUT_VARIABLE tracked
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files ended with ${status}")
endif()
string(REGEX REPLACE "\n$" "" tracked "${tracked}")
string(REPLACE "\n" ";" tracked "${tracked}")
file(REMOVE_RECURSE "${CPACK_TABULKA_STAGE}")
foreach(file IN LISTS tracked)
  if(EXISTS "${source_dir}/${file}")
    get_filename_component(dir "${CPACK_TABULKA_STAGE}/${file}" DIRECTORY)
    file(COPY "${source_dir}/${file}" DESTINATION "${dir}")
  endif()
endforeach()
set(CPACK_INSTALLED_DIRECTORIES "${CPACK_TABULKA_STAGE};/")
# The stage lies in the build folder, which the ignore rules would leave out whole.
set(CPACK_IGNORE_FILES "/\\.git/")
