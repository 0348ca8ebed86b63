# velmora_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>]
#                  [NEEDS xvfb|tray|wm|pulse|keyring...] [TIMEOUT <seconds>] [LABELS <labels...>])
# Builds one QtTest program and registers it with CTest under the program's name
# (<Thing>Test). Every test carries the label of its folder under tests/ ("storage",
# "hub", "shell"...), so `ctest -L hub` runs one subsystem's tests. The program runs through
# tools/rig/with-env.sh in a private HOME, with only the services named in NEEDS;
# test artifacts (screenshots and the like) go to VELMORA_TEST_ARTIFACTS.
set(VELMORA_TEST_ARTIFACTS ${CMAKE_BINARY_DIR}/test-artifacts)
set(VELMORA_WITH_ENV ${CMAKE_SOURCE_DIR}/tools/rig/with-env.sh)

function(velmora_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;NEEDS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
  velmora_register_test(NAME ${T_NAME} COMMAND $<TARGET_FILE:${T_NAME}> NEEDS ${T_NEEDS}
                        TIMEOUT ${T_TIMEOUT} LABELS ${T_LABELS})
endfunction()

# velmora_register_test(NAME <name> COMMAND <command...> [NEEDS ...] [TIMEOUT s] [LABELS ...])
# Registers any command (a script, say) the same way. Tests draw without GL, as the program does.
function(velmora_register_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "COMMAND;NEEDS;LABELS" ${ARGN})
  if(NOT T_NAME MATCHES "^[A-Z][A-Za-z0-9]*Test$")
    message(FATAL_ERROR "test ${T_NAME}: test names are the program's <Thing>Test name")
  endif()
  set(flags)
  foreach(need ${T_NEEDS})
    list(APPEND flags --${need})
  endforeach()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  list(APPEND T_LABELS ${folder})
  add_test(NAME ${T_NAME} COMMAND ${VELMORA_WITH_ENV} ${flags} -- ${T_COMMAND})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    FIXTURES_REQUIRED velmora_rig
    ENVIRONMENT "QT_XCB_GL_INTEGRATION=none;VELMORA_RIG_RUN=${CMAKE_BINARY_DIR};VELMORA_TEST_ARTIFACTS=${VELMORA_TEST_ARTIFACTS};VELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELMORA_BINARY_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/rig/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
