# The list readers: Office Open XML packages, BIFF workbooks, Word 97
# documents. Seeds are written by the readers' own fixtures
# (LUMBR_WRITE_READER_SEEDS=<dir> app_readers_tests).
lumbr_add_fuzz_target(readers ENTRY ListReadersFuzzEntry.cpp LIBS app_readers)
