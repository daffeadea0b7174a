# hv_module(NAME <name> DIR <dir> [DEPS targets...])
# One static library per folder: every .cpp below DIR (back-end sub-folders included).
function(hv_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX ${ex})
  endforeach()
  # Modules are added bottom up, so every module named here must exist already: a misspelt or
  # missing one stops the configure step instead of being left out of the link.
  foreach(d ${M_DEPS})
    if(d MATCHES "^hv_" AND NOT TARGET ${d})
      message(FATAL_ERROR "hv_module(${M_NAME}): unknown dependency '${d}' (no such module, or it is added after ${M_NAME})")
    endif()
  endforeach()
  set(deps ${M_DEPS})
  if(NOT sources)
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${deps})
    return()
  endif()
  add_library(${M_NAME} STATIC ${sources})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${deps})
  # HvPaths.h: where the assets are (see cmake/HvPaths.h.in).
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# hv_test(NAME <name> DIR <dir> LIBS targets... [TIMEOUT seconds] [SHARDS n] [COST weight])
# One GoogleTest executable per test folder. Registered with CTest as SHARDS entries, each running
# its share of the cases in one process (GoogleTest's own sharding, so a new case is picked up
# without a configure): the cases of a share then start the program, its engine and its window
# once instead of once each. TIMEOUT bounds one share. A failing case is named in its share's
# output. -DHV_TEST_EACH_CASE=ON registers every case on its own instead, as one process each;
# EACH_CASE does so for one binary whose cases do not yet pass side by side in one process.
# COST: how heavy a test file of this binary is against the others' (1 unless given); the shares
# with the most weight start first in a parallel run, where the longest would otherwise start last
# and bound its end. CTest's own timings take over once it has run the suite in a build folder.
# What every test program compiles with, and so what the shared test header is built with too.
# The test bodies are built lighter than the game they drive (-O1): the game's libraries keep their
# own optimisation, and the bodies' took a third of their compile for no speed a test needs.
function(hv_test_compile_settings target)
  target_compile_definitions(${target} PRIVATE HV_TEST_TMP_DIR="${CMAKE_BINARY_DIR}/test-tmp")
  target_compile_options(${target} PRIVATE -O1)
endfunction()

option(HV_TEST_EACH_CASE "Register every test case as its own CTest entry (one process per case)" OFF)
function(hv_test)
  # ALONE: cases (suite.name) that take minutes alone: each an entry of its own, left out of the shares.
  cmake_parse_arguments(T "EACH_CASE" "NAME;DIR;TIMEOUT;SHARDS;COST" "LIBS;ALONE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  # A subfolder with a test list of its own is its own executable: its cases must not run twice
  # side by side, sharing their temporary folders.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${T_DIR}/*/CMakeLists.txt)
  foreach(nested ${nested_lists})
    get_filename_component(nested_dir ${nested} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${nested_dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources} ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  # hv_app: the test environment registers the engine's modules.
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} hv_app GTest::gtest GTest::gtest_main GTest::gmock)
  hv_test_compile_settings(${T_NAME})
  set_property(GLOBAL APPEND PROPERTY HV_TEST_TARGETS ${T_NAME})
  if(HV_TEST_EACH_CASE OR T_EACH_CASE)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 300)
    endif()
    gtest_discover_tests(${T_NAME}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${T_TIMEOUT})
    return()
  endif()
  # About three test files a share: a binary that grows gets more shares without anyone counting.
  list(LENGTH sources files)
  if(NOT T_SHARDS)
    math(EXPR T_SHARDS "(${files} + 2) / 3")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  if(NOT T_COST)
    set(T_COST 1)
  endif()
  math(EXPR T_COST "${T_COST} * ${files} / ${T_SHARDS} + 1")
  math(EXPR last "${T_SHARDS} - 1")
  set(shard_env "")
  if(T_ALONE)
    string(JOIN ":" alone ${T_ALONE})
    set(shard_env ";GTEST_FILTER=-${alone}")
    foreach(case ${T_ALONE})
      add_test(NAME ${T_NAME}/${case} COMMAND ${T_NAME} --gtest_filter=${case} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      # The costliest: started first.
      math(EXPR alone_cost "${T_COST} * 4")
      set_tests_properties(${T_NAME}/${case} PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${alone_cost})
    endforeach()
  endif()
  foreach(i RANGE ${last})
    add_test(NAME ${T_NAME}/${i} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${T_NAME}/${i} PROPERTIES
      TIMEOUT ${T_TIMEOUT} COST ${T_COST}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i}${shard_env}")
  endforeach()
endfunction()

# hv_bench(NAME <name> SOURCES files... LIBS targets...)
function(hv_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  # hv_app: benchmarks that run frames register the engine's modules first.
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} hv_app benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY HV_BENCHMARKS ${B_NAME})
endfunction()
