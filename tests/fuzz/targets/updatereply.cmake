# clang 14 with GCC 12's standard library cannot constant-initialise the
# product identity (it holds a std::string); the clang fuzz build lets it be
# initialised at start-up instead.
if(LUMBR_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/engine/ProductIdentity.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/app/engine PROPERTIES COMPILE_DEFINITIONS constinit=)
endif()
# The reply is JSON: the entry reads it with the same library as the engine.
lumbr_pkg_check(FUZZ_JSONCPP jsoncpp)
lumbr_add_fuzz_target(updatereply ENTRY UpdateReplyFuzzEntry.cpp LIBS engine PkgConfig::FUZZ_JSONCPP)
