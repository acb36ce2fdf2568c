# Included by the test scripts: sets a variable for each number of facts.txt.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/facts.txt" numbers REGEX "^[a-z_]+=")
foreach(number IN LISTS numbers)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" number "${number}")
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
