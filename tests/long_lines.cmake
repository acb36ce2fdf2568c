# Sets out_var to the lines of a text, given as the hex digits of its bytes, that do
# not fit a window of 80 columns: longer than 79 characters (letters, not bytes; a
# CR before the line feed does not count), each as NUMBER:LENGTH.
function(long_lines hex out_var)
  # As hex bytes, so that no semicolon splits a line; the bytes that continue a
  # UTF-8 letter do not count.
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REGEX REPLACE "[89ab]. " "" bytes "${bytes}")
  string(REPLACE "0d 0a " "0a " bytes "${bytes}")
  string(REPLACE "0a " ";" lines "${bytes}")
  set(long "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(LENGTH "${line}" length)
    math(EXPR length "${length} / 3")
    if(length GREATER 79)
      list(APPEND long "${number}:${length}")
    endif()
  endforeach()
  set(${out_var} "${long}" PARENT_SCOPE)
endfunction()
