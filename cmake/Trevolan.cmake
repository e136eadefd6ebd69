# Helpers shared by the project's CMake files.

# The instrumented build runs the same tests several times slower.
if(TREVOLAN_SANITIZE)
  set(TREVOLAN_TEST_TIMEOUT 1500)
else()
  set(TREVOLAN_TEST_TIMEOUT 300)
endif()

# trevolan_test(NAME src... [LIBS lib...]): a QtTest program run by ctest from the staged bin folder,
# with the offscreen platform and a private user data folder.
function(trevolan_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE TREVOLAN_STAGE_DIR="${TREVOLAN_STAGE}"
                                             TREVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} trevolan_data)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${TREVOLAN_STAGE}/bin)
  # Each test program keeps the program's settings file (AppSettings) in a folder of its own,
  # never in the user's.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/config/${name}"
    TIMEOUT ${TREVOLAN_TEST_TIMEOUT})
endfunction()
