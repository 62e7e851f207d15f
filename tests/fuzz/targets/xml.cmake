lumbr_add_fuzz_target(xml ENTRY XmlFuzzEntry.cpp LIBS toolkit_foundation)
