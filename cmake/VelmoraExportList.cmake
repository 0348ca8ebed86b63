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

if(KIND STREQUAL "version-script")
  set(nm_args -P --defined-only --extern-only)
elseif(KIND STREQUAL "dynamic-list")
  set(nm_args -P -D)
else()
  message(FATAL_ERROR "VelmoraExportList: unknown KIND ${KIND}")
endif()

execute_process(COMMAND ${NM} ${nm_args} ${INPUTS}
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "VelmoraExportList: ${NM} failed: ${errors}")
endif()

# One symbol per line, "name type value size"; the archives' member headers end with ':'.
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
string(REPLACE "," ";" names "${KEEP}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ :]+) [A-Za-z] ")
    string(REGEX REPLACE "@.*" "" name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
  endif()
endforeach()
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
