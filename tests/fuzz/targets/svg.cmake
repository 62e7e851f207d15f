lumbr_add_fuzz_target(svg ENTRY SvgFuzzEntry.cpp LIBS toolkit_graphics)
