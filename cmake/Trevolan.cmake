# Helpers shared by the project's CMake files.

# The instrumented build runs the same tests several times slower.
if(TREVOLAN_SANITIZE)
  set(TREVOLAN_TEST_TIMEOUT 1500)
else()
  set(TREVOLAN_TEST_TIMEOUT 300)
endif()

# trevolan_test(NAME src... [LIBS lib...] [WAITS] [LONG]): one QtTest suite, its first source ending
# with TREVOLAN_TEST_MAIN (tests/common/SuiteMain.h), run by ctest as NAME from the staged bin folder
# with the offscreen platform and a private user data folder.
# The suites of one folder are built into one program, suites_<folder> in tests/bin, whose first
# argument names the suite (its first source's name): one link step per folder, and with
# TREVOLAN_UNITY_BUILD the suites compiled in batches, which shares the Qt and project headers they
# all parse.
# LONG: ctest starts the suite among the first (on a fresh build it has no timings of its own yet),
# so no long suite is left to run alone at the end.
# A suite keeps one processor busy: it asks ctest for one of the "cpus" the resource file of
# run-tests.sh lists (one per processor), so no more of them run at once than the machine has. A
# suite marked WAITS spends its time waiting on timers and peers (answer deadlines, silent panels,
# a server starting) and asks for none, so it runs beside the others.
function(trevolan_test name)
  cmake_parse_arguments(T "WAITS;LONG" "" "LIBS" ${ARGN})
  trevolan_suite_program(program)
  target_sources(${program} PRIVATE ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${program} PRIVATE ${T_LIBS})
  list(GET T_UNPARSED_ARGUMENTS 0 first)
  get_filename_component(suite ${first} NAME_WE)
  add_test(NAME ${name} COMMAND ${program} ${suite} WORKING_DIRECTORY ${TREVOLAN_STAGE}/bin)
  # Each suite keeps the program's settings file (AppSettings) in a folder of its own, never in
  # the user's.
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

# trevolan_suite_program(VAR): sets VAR to the current folder's suite program, made on first use.
function(trevolan_suite_program var)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(program suites_${folder})
  if(NOT TARGET ${program})
    add_executable(${program} ${CMAKE_SOURCE_DIR}/tests/common/SuiteMain.h ${CMAKE_SOURCE_DIR}/tests/common/SuiteMain.cpp)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
                                                UNITY_BUILD ${TREVOLAN_UNITY_BUILD})
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
    target_link_libraries(${program} PRIVATE Qt6::Test)
    # In a batch a suite's source is included into another file, where GCC warns of every test
    # class holding a lambda that captures one of the suite's own (file-local) helpers.
    target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_compile_definitions(${program} PRIVATE TREVOLAN_STAGE_DIR="${TREVOLAN_STAGE}"
                                                  TREVOLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(${program} trevolan_data)
  endif()
  set(${var} ${program} PARENT_SCOPE)
endfunction()
