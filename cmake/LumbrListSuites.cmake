# Run after a test program links: lists its suites and writes its ctest
# entries (see lumbr_discover_tests in LumbrHelpers.cmake), each with a
# settings store of its own. A suite that COST_FILE lists as slow has an entry
# to itself, named after it; the others share a process SUITES_PER_ENTRY at a
# time, in listing order, as `<first suite>+<how many more>`: under the
# sanitizers starting a test process and checking it for leaks at its exit
# took about 0.4 s of CPU, more than most suites.
# In: TEST_EXECUTABLE, TEST_WORKING_DIR, CTEST_FILE, TEST_PREFIX, TEST_LABELS,
# TEST_ENV, COST_FILE, SUITES_PER_ENTRY.
cmake_policy(VERSION 3.20)
# Listing needs no leak check at exit (under the sanitizers half of the
# listing's time).
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column and end in '.', perhaps followed by
# a type-parameter comment; test lines are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(slow "")
if(COST_FILE AND EXISTS "${COST_FILE}")
  file(STRINGS "${COST_FILE}" cost_lines REGEX "^[^# ]+ ")
  foreach(line IN LISTS cost_lines)
    string(REGEX REPLACE " .*" "" name "${line}")
    list(APPEND slow "${name}")
  endforeach()
endif()
if(NOT SUITES_PER_ENTRY OR SUITES_PER_ENTRY LESS 1)
  set(SUITES_PER_ENTRY 1)
endif()

set(body "")
function(add_entry suites)
  list(GET suites 0 first)
  list(LENGTH suites count)
  set(name "${TEST_PREFIX}${first}")
  if(count GREATER 1)
    math(EXPR more "${count} - 1")
    string(APPEND name "+${more}")
  endif()
  list(TRANSFORM suites APPEND ".*")
  string(REPLACE ";" ":" filter "${suites}")
  string(APPEND body
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]")
  if(TEST_LABELS)
    string(APPEND body " LABELS [==[${TEST_LABELS}]==]")
  endif()
  # Each entry keeps its settings store to itself: entries run side by side,
  # and one that writes a desktop setting must not change another's (nor the
  # user's own store).
  set(env "LUMBR_REGISTRY_DIR=${TEST_WORKING_DIR}/settings/${name}")
  if(TEST_ENV)
    set(env "${TEST_ENV};${env}")
  endif()
  string(APPEND body " ENVIRONMENT [==[${env}]==]")
  string(APPEND body ")\n")
  set(body "${body}" PARENT_SCOPE)
endfunction()

set(batch "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    if("${TEST_PREFIX}${suite}" IN_LIST slow)
      add_entry("${suite}")
      continue()
    endif()
    list(APPEND batch "${suite}")
    list(LENGTH batch count)
    if(count EQUAL SUITES_PER_ENTRY)
      add_entry("${batch}")
      set(batch "")
    endif()
  endif()
endforeach()
if(batch)
  add_entry("${batch}")
endif()
file(WRITE "${CTEST_FILE}" "${body}")
