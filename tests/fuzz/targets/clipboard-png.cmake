lumbr_add_fuzz_target(clipboard-png ENTRY ClipboardPngFuzzEntry.cpp LIBS platform_gdi)
