// Large memory blocks (clipboard data, exports of many rows): asks the
// kernel to back them with 2 MB pages where it can. Touching fresh memory
// page by page costs a fault per 4 KB, which dominates copying tens of
// megabytes; with large pages it is a fault per 2 MB. Only a hint: the
// contents and the way the block is freed do not change.
#pragma once

#include <cstddef>

// Blocks below this are left alone.
constexpr size_t kLargeBlockMinBytes = 4u << 20;

// Advises the whole 2 MB pages inside [p, p + nBytes); call before first use.
void PlatformAdviseLargeBlock(void* p, size_t nBytes);

// A block of nBytes (one at least), left unset and freed with std::free:
// from kLargeBlockMinBytes on it starts on a 2 MB page and is advised as
// above. Null when there is no memory.
void* PlatformAllocLargeBlock(size_t nBytes);
