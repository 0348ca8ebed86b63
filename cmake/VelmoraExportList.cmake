# Writes a list of symbols for the linker, run as a script (cmake -P) at build time:
#   -DNM=<nm> -DKIND=version-script|dynamic-list -DOUTPUT=<file> -DINPUTS=<file;file...> [-DKEEP=<name,name...>]
# version-script: the symbols the INPUTS (archives) define; every other symbol of the library
#   being linked is local to it. KEEP names more symbols to keep global.
# dynamic-list: every dynamic symbol of the INPUTS (shared objects), defined or not: the ones a
#   program defines among them are the ones it exports.
cmake_minimum_required(VERSION 3.18)

foreach(var NM KIND OUTPUT INPUTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "VelmoraExportList: ${var} is not set")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/VelmoraSymbolNames.cmake)
if(KIND STREQUAL "version-script")
  velmora_symbol_names(listed ${NM} --defined-only --extern-only ${INPUTS})
elseif(KIND STREQUAL "dynamic-list")
  velmora_symbol_names(listed ${NM} -D ${INPUTS})
else()
  message(FATAL_ERROR "VelmoraExportList: unknown KIND ${KIND}")
endif()
string(REPLACE "," ";" names "${KEEP}")
list(APPEND names ${listed})
list(REMOVE_DUPLICATES names)
list(SORT names)

# Quoted names are taken literally, not as patterns.
set(body "")
foreach(name IN LISTS names)
  string(APPEND body "  \"${name}\";\n")
endforeach()
if(KIND STREQUAL "version-script")
  set(text "{\nglobal:\n${body}local: *;\n};\n")
else()
  set(text "{\n${body}};\n")
endif()
file(WRITE "${OUTPUT}" "${text}")
