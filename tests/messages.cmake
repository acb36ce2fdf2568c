# The program's messages, as its own table gives them (namespace zpravy of main.cpp
# and of konzole.cpp), for the tests and the documents' check: a message is written
# once, there, and %s stands where a name, the step or an argument goes.
#
#   include(messages.cmake)
#   program_message(nelzeZapsat text vysledky.csv)   vysledky.csv in place of %s
#   program_message(nelzeZapsat text)                the message with its %s
#   message_pattern("${text}" "[^ ]+" pattern)        a regular expression of it

set(messages_sources "${CMAKE_CURRENT_LIST_DIR}/../main.cpp" "${CMAKE_CURRENT_LIST_DIR}/../konzole.cpp")

# Sets out to the list of NAME=TEXT of the table namespace zpravy in a source's text.
function(messages_of source out)
  string(REGEX MATCH "namespace zpravy {.*} // namespace zpravy" block "${source}")
  if(NOT block)
    message(FATAL_ERROR "messages.cmake: a source has no namespace zpravy")
  endif()
  string(REGEX MATCHALL "[A-Za-z]+ = \"[^\"]+\"" found "${block}")
  list(TRANSFORM found REPLACE "^([A-Za-z]+) = \"(.*)\"$" "\\1=\\2")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets out to the message NAME with each %s replaced, in turn, by the next argument.
function(program_message name out)
  foreach(source IN LISTS messages_sources)
    file(READ "${source}" text)
    messages_of("${text}" messages)
    list(FILTER messages INCLUDE REGEX "^${name}=")
    if(messages)
      string(REGEX REPLACE "^[^=]*=" "" text "${messages}")
      foreach(fill IN LISTS ARGN)
        string(FIND "${text}" "%s" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        math(EXPR at "${at} + 2")
        string(SUBSTRING "${text}" ${at} -1 after)
        set(text "${before}${fill}${after}")
      endforeach()
      set(${out} "${text}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "messages.cmake: the program has no message ${name}")
endfunction()

# Sets out to a regular expression that matches the text of a message, the
# expression hole in place of each %s.
function(message_pattern text hole out)
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" pattern "${text}")
  string(REPLACE "%s" "${hole}" pattern "${pattern}")
  set(${out} "${pattern}" PARENT_SCOPE)
endfunction()
