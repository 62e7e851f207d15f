# lumbr_add_tests(<prefix> LIBS <libs...> [OWN_PROGRAM <files...>])
# One test program, <prefix>_tests, from every *_test.cpp file in the calling
# folder. (A program per file made the sanitizer tree grow with the toolkit's
# size times the number of files.) Each suite runs in a process of its own,
# one ctest entry per suite (see lumbr_discover_tests), so the files only
# share a link. A file named under OWN_PROGRAM changes process-wide state for
# every test in its program (a global environment installing a display back
# end, say); it gets a program of its own, <prefix>_<file name>.
function(lumbr_add_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;OWN_PROGRAM" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(shared "")
  foreach(src ${tests})
    get_filename_component(file ${src} NAME)
    if(file IN_LIST ARG_OWN_PROGRAM)
      get_filename_component(name ${src} NAME_WE)
      _lumbr_test_program(${prefix}_${name} "${src}")
    else()
      list(APPEND shared ${src})
    endif()
  endforeach()
  if(shared)
    _lumbr_test_program(${prefix}_tests "${shared}")
  endif()
endfunction()

function(_lumbr_test_program target sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} lumbr_test_watchdog GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${target} PRIVATE LUMBR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LUMBR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  lumbr_discover_tests(${target})
endfunction()

# lumbr_discover_tests(<target> [PREFIX <text>] [ENVIRONMENT <var=value>])
# Registers a test program's tests with ctest, run as `<program>
# --gtest_filter=<suite>.*[:<suite>.*...]`: a suite listed as slow in
# scripts/test-costs.txt alone, the others LUMBR_SUITES_PER_ENTRY to a process.
# Starting a test process costs more than most tests (loading some fifty
# shared libraries, fontconfig's set-up; under the sanitizers also the leak
# check at exit): a process per test spent most of the sanitizer run starting
# processes, and a process per suite still a third of it.
# LUMBR_SUITES_PER_ENTRY=1 gives one entry per suite, LUMBR_TESTS_PER_CASE=ON
# one per test, for running a single one by name. PREFIX keeps apart programs
# in one folder that share a suite name.
option(LUMBR_TESTS_PER_CASE "One ctest entry per test rather than per suite" OFF)
set(LUMBR_SUITES_PER_ENTRY 8 CACHE STRING "Suites that are not listed as slow run this many to a test process")
function(lumbr_discover_tests target)
  cmake_parse_arguments(ARG "" "PREFIX;ENVIRONMENT" "" ${ARGN})
  if(LUMBR_TESTS_PER_CASE)
    set(env "LUMBR_REGISTRY_DIR=${CMAKE_CURRENT_BINARY_DIR}/settings/${target}")
    if(ARG_ENVIRONMENT)
      set(env "${ARG_ENVIRONMENT};${env}")
    endif()
    set(properties PROPERTIES ENVIRONMENT "${env}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${ARG_PREFIX}" ${properties})
    return()
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
      -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
      -D CTEST_FILE=${ctest_file}
      -D "TEST_PREFIX=${ARG_PREFIX}"
      -D "TEST_ENV=${ARG_ENVIRONMENT}"
      -D COST_FILE=${PROJECT_SOURCE_DIR}/scripts/test-costs.txt
      -D SUITES_PER_ENTRY=${LUMBR_SUITES_PER_ENTRY}
      -P ${PROJECT_SOURCE_DIR}/cmake/LumbrListSuites.cmake
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${ctest_file}]==])\n"
    "  include([==[${ctest_file}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Subdirectories that exist get added; lets each area own its own CMakeLists.
function(lumbr_add_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
include(LumbrResources)

# lumbr_pkg_check(<name> <modules...>): PkgConfig::<name> for the given
# pkg-config modules, which must exist. Each list of modules is asked of
# pkg-config once per configuration, however many folders want it.
function(lumbr_pkg_check name)
  string(MAKE_C_IDENTIFIER "LUMBR_PKG_${ARGN}" shared)
  if(NOT TARGET PkgConfig::${shared})
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(${shared} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
  endif()
  add_library(PkgConfig::${name} ALIAS PkgConfig::${shared})
endfunction()

# lumbr_add_bench_smoke(<program> TIMEOUT <seconds>)
# A benchmark is built, never timed in CI; this test runs it once in its tiny
# `--smoke` mode so that it keeps working, as `bench_<program>_smoke`.
function(lumbr_add_bench_smoke target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(NOT LUMBR_TESTS)
    return()
  endif()
  add_test(NAME bench_${target}_smoke COMMAND ${target} --smoke)
  set_tests_properties(bench_${target}_smoke PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  lumbr_run_by_tests(${target})
endfunction()
