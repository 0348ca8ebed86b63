# velmora_symbol_names(<out> <nm> <nm arguments...>): the symbol names `nm -P` lists for the given arguments (files
# and options), without their version (`name@VERSION`), in the order listed. For scripts run with cmake -P.
function(velmora_symbol_names out nm)
  execute_process(COMMAND ${nm} -P ${ARGN} OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${nm} ${ARGN} failed: ${errors}")
  endif()
  # One symbol per line, "name type value size"; the archives' member headers end with ':'.
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ :]+) [A-Za-z] ")
      string(REGEX REPLACE "@.*" "" name "${CMAKE_MATCH_1}")
      list(APPEND names "${name}")
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
