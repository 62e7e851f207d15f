lumbr_add_fuzz_target(dns-client ENTRY DnsClientFuzzEntry.cpp LIBS engine)
