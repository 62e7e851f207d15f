lumbr_add_fuzz_target(png ENTRY PngFuzzEntry.cpp LIBS toolkit_foundation)
