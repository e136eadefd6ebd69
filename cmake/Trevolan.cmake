# Helpers shared by the project's CMake files.

# The instrumented build runs the same tests several times slower.
if(TREVOLAN_SANITIZE)
  set(TREVOLAN_TEST_TIMEOUT 1500)
else()
  set(TREVOLAN_TEST_TIMEOUT 300)
endif()

# trevolan_test(NAME src... [LIBS lib...] [WAITS] [LONG]): a QtTest program run by ctest from the
# staged bin folder, with the offscreen platform and a private user data folder.
# LONG: ctest starts the suite among the first (on a fresh build it has no timings of its own yet),
# so no long suite is left to run alone at the end.
# A suite keeps one processor busy: it asks ctest for one of the "cpus" the resource file of
# run-tests.sh lists (one per processor), so no more of them run at once than the machine has. A
# suite marked WAITS spends its time waiting on timers and peers (answer deadlines, silent panels,
# a server starting) and asks for none, so it runs beside the others.
function(trevolan_test name)
  cmake_parse_arguments(T "WAITS;LONG" "" "LIBS" ${ARGN})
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
  if(NOT T_WAITS)
    set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "cpus:1")
  endif()
  if(T_LONG)
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
endfunction()
