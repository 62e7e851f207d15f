lumbr_add_fuzz_target(wicimage ENTRY WicImageFuzzEntry.cpp LIBS platform_d2d)
