# The program and its session module share one copy of everything both define: every symbol
# the module exports, besides its plug-in entry, is exported by the program too, so that the
# module's references to it bind to the program's copy when the module is loaded. An inline
# function's static (a meta-type's id, a singleton) compiled into both would otherwise exist
# twice. Also checks that the module exports some such symbols at all.
#   cmake -DNM=<nm> -DPROGRAM=<velmora> -DMODULE=<velmora_session.so> -P SharedSymbolsTest.cmake
cmake_minimum_required(VERSION 3.18)

function(dynamic_symbols file option out)
  execute_process(COMMAND ${NM} -D -P ${option} ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) [A-Za-z] ")
      string(REGEX REPLACE "@.*" "" name "${CMAKE_MATCH_1}")
      list(APPEND names "${name}")
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

dynamic_symbols(${MODULE} --defined-only module_defines)
dynamic_symbols(${PROGRAM} --defined-only program_exports)

set(shared ${module_defines})
list(REMOVE_ITEM shared qt_plugin_instance qt_plugin_query_metadata)
list(LENGTH shared shared_count)
if(shared_count EQUAL 0)
  message(FATAL_ERROR "the module exports nothing it shares with the program: the check reads nothing")
endif()

set(split)
foreach(name IN LISTS shared)
  if(NOT name IN_LIST program_exports)
    list(APPEND split ${name})
  endif()
endforeach()
if(split)
  list(JOIN split "\n  " names)
  message(FATAL_ERROR "defined in the module and not exported by the program (two copies at run time):\n  ${names}")
endif()

message(STATUS "${shared_count} symbols defined by both resolve to the program's copy")
