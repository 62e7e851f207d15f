lumbr_add_fuzz_target(tearoff ENTRY TearOffFuzzEntry.cpp LIBS toolkit_frames)
