# The program and a module it loads (the session module, the sound module) share one copy of
# everything both define: every symbol
# the module exports, besides its plug-in entry, is exported by the program too, so that the
# module's references to it bind to the program's copy when the module is loaded. An inline
# function's static (a meta-type's id, a singleton) compiled into both would otherwise exist
# twice. Also checks that the module exports some such symbols at all.
#   cmake -DNM=<nm> -DPROGRAM=<velmora> -DMODULE=<velmora_session.so> -DVELMORA_SOURCE=<source folder> -P SharedSymbolsTest.cmake
cmake_minimum_required(VERSION 3.18)

include(${VELMORA_SOURCE}/cmake/VelmoraSymbolNames.cmake)

velmora_symbol_names(module_defines ${NM} -D --defined-only ${MODULE})
velmora_symbol_names(program_exports ${NM} -D --defined-only ${PROGRAM})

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
