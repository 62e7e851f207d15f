# clang 14 with GCC 12's standard library cannot constant-initialise the
# product identity (it holds a std::string); the clang fuzz build lets it be
# initialised at start-up instead.
if(LUMBR_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/engine/ProductIdentity.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/app/engine PROPERTIES COMPILE_DEFINITIONS constinit=)
endif()
# The entry builds old files with its own SQLite connection.
find_package(SQLite3 REQUIRED)
lumbr_add_fuzz_target(emailstore ENTRY EmailStoreFuzzEntry.cpp LIBS engine SQLite::SQLite3)
