# The list readers: Office Open XML packages, BIFF workbooks, Word 97
# documents, through the import (ReadListFile). Seeds are written by the
# readers' own fixtures (LUMBR_WRITE_READER_SEEDS=<dir> app_readers_tests),
# with a first byte of 0 (a workbook's name) or 1 (a document's).
if(NOT TARGET fuzz_list_import)
  # The import alone, without the windows of the rest of app/ui.
  add_library(fuzz_list_import STATIC ${CMAKE_SOURCE_DIR}/app/ui/ListImport.cpp)
  target_include_directories(fuzz_list_import PUBLIC ${CMAKE_SOURCE_DIR}/app/ui)
  target_link_libraries(fuzz_list_import PUBLIC engine app_readers)
endif()
lumbr_add_fuzz_target(readers ENTRY ListReadersFuzzEntry.cpp LIBS fuzz_list_import)
