lumbr_add_fuzz_target(archive ENTRY ArchiveFuzzEntry.cpp LIBS platform_afx)
