# Run after a test program links: lists its suites and writes one ctest
# entry per suite (see lumbr_discover_tests in LumbrHelpers.cmake), each
# with a settings store of its own.
# In: TEST_EXECUTABLE, TEST_WORKING_DIR, CTEST_FILE, TEST_PREFIX, TEST_LABELS,
# TEST_ENV.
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
set(body "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    string(APPEND body
      "add_test([==[${TEST_PREFIX}${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${TEST_PREFIX}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]")
    if(TEST_LABELS)
      string(APPEND body " LABELS [==[${TEST_LABELS}]==]")
    endif()
    # Each suite keeps its settings store to itself: suites run side by
    # side, and one that writes a desktop setting must not change another's
    # (nor the user's own store).
    set(env "LUMBR_REGISTRY_DIR=${TEST_WORKING_DIR}/settings/${TEST_PREFIX}${suite}")
    if(TEST_ENV)
      set(env "${TEST_ENV};${env}")
    endif()
    string(APPEND body " ENVIRONMENT [==[${env}]==]")
    string(APPEND body ")\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${body}")
