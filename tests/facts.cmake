# Included by the test scripts: sets a variable for each number of facts.txt.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/facts.txt" facts REGEX "^[a-z_]+=")
foreach(fact IN LISTS facts)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" fact "${fact}")
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
