lumbr_add_fuzz_target(dns ENTRY DnsFuzzEntry.cpp LIBS engine)
