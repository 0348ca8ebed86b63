# Compiler set-up shared by every target: warnings, ccache, linker, debug info, sanitizers.
# ccache caches the precompiled headers and the compilations that use them only with these
# sloppiness settings; they are set here for the build alone, not in the user's configuration.
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${VELMORA_CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Winvalid-pch)

# The debug information stays beside each object (.dwo) instead of being copied into every
# archive and program: each test program links the whole tree, and the linker no longer reads
# and writes a hundred megabytes of it per program. Debuggers find it through the program.
option(VELMORA_SPLIT_DWARF "Keep the debug information in .dwo files beside the objects" ON)
if(VELMORA_SPLIT_DWARF)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
endif()

# lld links the programs in a fraction of the time of the default linker.
find_program(VELMORA_LLD ld.lld)
if(VELMORA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_definitions(QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_DEPRECATED_WARNINGS)

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds the sub-folders of a folder that carry a CMakeLists.txt, in the given order.
function(velmora_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
