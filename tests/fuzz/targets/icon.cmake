lumbr_add_fuzz_target(icon ENTRY IconFuzzEntry.cpp LIBS platform_gdi)
