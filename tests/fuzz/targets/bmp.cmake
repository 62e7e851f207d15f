lumbr_add_fuzz_target(bmp ENTRY BmpFuzzEntry.cpp LIBS toolkit_foundation)
