# The floors of src/, bottom to top: storage, the workgroup protocol (its core, then its agent
# tools), the hub, the widget basics, the composer, the four panes (chat, visitor, collab,
# quality; none sees another) and the shell. A library of src/ sees its own folder and the floors
# below it, and nothing else; the build holds this in two ways:
#
# - Include roots. A library of src/ does not export src/ as its include path: velmora_include_root()
#   gives it a folder of the build holding one link, named as its folder of src/ and pointing at it
#   (<build>/floors/chat/chat -> src/chat). "chat/ChatIntake.h" is then found by the libraries and
#   programs that link a library of src/chat, and by nothing else: what a target sees beyond its own
#   folder is what it links.
# - Link lines. velmora_check_floors(), run once every target is known, stops the configuration
#   when a library of src/ links (PUBLIC, PRIVATE or INTERFACE) a library of a higher floor or of
#   another pane (a target named anywhere in a link item counts, generator expressions included),
#   when any target of the project takes src/ (or any folder of src/ but its own), another floor's
#   include root or another target's include path as an include path, and when a library of src/
#   compiles a file of another floor's folder.
#
# An include by a relative path ("../visitor/Header.h") is found from the including file's folder,
# which no compiler option forbids: tests/layout/IncludeFloorsTest reads the same floors out of the
# sources, the includes in both forms and with relative paths, and the link lines of every
# CMakeLists.txt of src/.

# Each floor's rank; the four panes share theirs and may not see one another.
set(VELMORA_FLOOR_RANKS storage=0 workgroup/core=1 workgroup/tools=2 hub=3 basics=4 composer=5 chat=6 visitor=6
                        collab=6 quality=6 shell=7)

# The floor folder of a folder of src/ ("hub/tls" -> "hub", "workgroup/core" -> "workgroup/core"):
# empty for src/ itself, where the program and its session module put the floors together.
function(velmora_floor_of dir out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${dir})
  if(relative MATCHES "^(workgroup/[^/]+)")
    set(floor ${CMAKE_MATCH_1})
  elseif(relative MATCHES "^([^/.][^/]*)")
    set(floor ${CMAKE_MATCH_1})
  else()
    set(floor "")
  endif()
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

function(_velmora_floor_rank floor out)
  set(rank "")
  foreach(pair ${VELMORA_FLOOR_RANKS})
    if(pair MATCHES "^${floor}=([0-9]+)$")
      set(rank ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

# velmora_include_root(<target>): the library's include root, PUBLIC: its own folder of src/ (the
# folder of the CMakeLists.txt that calls it, up to its floor folder) and nothing beside it.
function(velmora_include_root target)
  velmora_floor_of(${CMAKE_CURRENT_SOURCE_DIR} floor)
  _velmora_floor_rank("${floor}" rank)
  if(rank STREQUAL "")
    message(FATAL_ERROR "${target}: src/${floor} has no floor (cmake/VelmoraFloors.cmake)")
  endif()
  string(REPLACE "/" "-" name ${floor})
  set(root ${CMAKE_BINARY_DIR}/floors/${name})
  get_filename_component(parent ${root}/${floor} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${floor} ${root}/${floor} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The targets a target links directly, whatever the scope and however the item is written: a
# target named anywhere in it counts ($<LINK_ONLY:x>, $<TARGET_FILE:x>, $<$<BOOL:..>:x> all name x).
function(_velmora_direct_links target out)
  set(links)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(items)
      foreach(item ${items})
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
        foreach(name ${item} ${names})
          if(TARGET "${name}")
            list(APPEND links ${name})
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} "${links}" PARENT_SCOPE)
endfunction()

function(velmora_check_floors)
  _velmora_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(breaches)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    set(floor "-")
    if(dir STREQUAL src OR dir MATCHES "^${src}/")
      velmora_floor_of(${dir} floor)
    endif()
    # The include paths it sets itself: inside src/, only its own folder; of the include roots,
    # only its own (another floor's folder is seen by linking its library); no other target's
    # include path taken over by a generator expression.
    set(own_root "")
    if(NOT floor STREQUAL "-" AND NOT floor STREQUAL "")
      string(REPLACE "/" "-" own_root ${floor})
      set(own_root ${CMAKE_BINARY_DIR}/floors/${own_root})
    endif()
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(paths ${target} ${property})
      if(NOT paths)
        continue()
      endif()
      foreach(path ${paths})
        string(REGEX MATCHALL "${src}(/[^;$<>]*)?" named "${path}")
        foreach(inside ${named})
          string(REGEX REPLACE "/+$" "" inside ${inside})
          if(own_root STREQUAL "" OR NOT (inside STREQUAL "${src}/${floor}" OR inside MATCHES "^${src}/${floor}/"))
            list(APPEND breaches "${target} (src/${floor}) takes ${inside} as an include path")
          endif()
        endforeach()
        string(REGEX MATCHALL "${CMAKE_BINARY_DIR}/floors(/[^/;$<>]*)?" roots "${path}")
        foreach(root ${roots})
          if(NOT root STREQUAL own_root)
            list(APPEND breaches "${target} (src/${floor}) takes ${root} as an include path")
          endif()
        endforeach()
        if(NOT own_root STREQUAL "" AND path MATCHES "\\$<TARGET_PROPERTY:")
          list(APPEND breaches "${target} (src/${floor}) takes another target's include path: ${path}")
        endif()
      endforeach()
    endforeach()
    # Its sources: none from another floor's folder.
    if(NOT own_root STREQUAL "")
      get_target_property(sources ${target} SOURCES)
      foreach(source ${sources})
        if(source MATCHES "^\\$<")
          continue()
        endif()
        get_filename_component(source ${source} REALPATH BASE_DIR ${dir})
        if(source MATCHES "^${src}/" AND NOT source MATCHES "^${src}/${floor}/")
          list(APPEND breaches "${target} (src/${floor}) compiles ${source}")
        endif()
      endforeach()
    endif()
    # Its link lines: down the floors, or its own folder.
    if(floor STREQUAL "-" OR floor STREQUAL "")
      continue()
    endif()
    _velmora_floor_rank(${floor} rank)
    _velmora_direct_links(${target} links)
    foreach(link ${links})
      get_target_property(link_dir ${link} SOURCE_DIR)
      if(NOT link_dir MATCHES "^${src}/")
        continue()
      endif()
      velmora_floor_of(${link_dir} link_floor)
      _velmora_floor_rank("${link_floor}" link_rank)
      if(NOT link_floor STREQUAL floor AND NOT link_rank LESS rank)
        list(APPEND breaches "${target} (src/${floor}) links ${link} (src/${link_floor})")
      endif()
    endforeach()
  endforeach()
  if(breaches)
    list(JOIN breaches "\n  " text)
    message(FATAL_ERROR "The floors of src/ (cmake/VelmoraFloors.cmake) do not hold:\n  ${text}")
  endif()
endfunction()
