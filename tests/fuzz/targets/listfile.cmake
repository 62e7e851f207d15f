# clang 14 with GCC 12's standard library cannot constant-initialise the
# product identity (it holds a std::string); the clang fuzz build lets it be
# initialised at start-up instead.
if(LUMBR_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/engine/ProductIdentity.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/app/engine PROPERTIES COMPILE_DEFINITIONS constinit=)
  # The text reader's pieces at their least: inputs past 4 KiB reach the
  # second piece, which 1 MiB inputs made too slow to reach.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/engine/TextUtils.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}/app/engine PROPERTIES COMPILE_DEFINITIONS LUMBR_TEXT_READ_PIECE=4096)
endif()
# The entry compares the scanner with a search of the address pattern by a
# general engine, kept out of the fuzzer's coverage: it was three quarters
# of each run, and its branches are not the product's.
find_package(Boost REQUIRED COMPONENTS regex)
add_library(fuzz_address_reference STATIC ${CMAKE_CURRENT_SOURCE_DIR}/entries/AddressPatternReference.cpp)
target_link_libraries(fuzz_address_reference PUBLIC engine Boost::regex)
if(LUMBR_FUZZ)
  target_compile_options(fuzz_address_reference PRIVATE -fno-sanitize=fuzzer-no-link)
  # The shared precompiled header carries the coverage flag.
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/entries/AddressPatternReference.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()
if(NOT TARGET fuzz_list_import)
  # The import alone, without the windows of the rest of app/ui.
  add_library(fuzz_list_import STATIC ${CMAKE_SOURCE_DIR}/app/ui/ListImport.cpp)
  target_include_directories(fuzz_list_import PUBLIC ${CMAKE_SOURCE_DIR}/app/ui)
  target_link_libraries(fuzz_list_import PUBLIC engine app_readers)
endif()
lumbr_add_fuzz_target(listfile ENTRY ListFileFuzzEntry.cpp LIBS fuzz_list_import fuzz_address_reference)
