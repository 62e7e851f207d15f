// libFuzzer's hook, forwarding to the target's entry function.
#include "FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return LumbrFuzzEntry(data, size); }
