# clang 14 with GCC 12's standard library cannot constant-initialise the
# product identity (it holds a std::string); the clang fuzz build lets it be
# initialised at start-up instead.
if(LUMBR_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/engine/ProductIdentity.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/app/engine PROPERTIES COMPILE_DEFINITIONS constinit=)
endif()
# The entry compares the scanner with a search of the address pattern.
find_package(Boost REQUIRED COMPONENTS regex)
if(NOT TARGET fuzz_list_import)
  # The import alone, without the windows of the rest of app/ui.
  add_library(fuzz_list_import STATIC ${CMAKE_SOURCE_DIR}/app/ui/ListImport.cpp)
  target_include_directories(fuzz_list_import PUBLIC ${CMAKE_SOURCE_DIR}/app/ui)
  target_link_libraries(fuzz_list_import PUBLIC engine app_readers)
endif()
lumbr_add_fuzz_target(listfile ENTRY ListFileFuzzEntry.cpp LIBS fuzz_list_import Boost::regex)
