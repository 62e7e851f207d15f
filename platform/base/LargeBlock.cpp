/*
 * Gets big blocks from the C allocator and asks for large pages on the whole 2 MB pages inside
 * them, a step that can also be used alone.
 */
#include "LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

void PlatformAdviseLargeBlock(void* p, size_t nBytes)
{
#ifdef MADV_HUGEPAGE
    if (!p || nBytes < kLargeBlockMinBytes)
        return;
    constexpr uintptr_t kPage = 2u << 20;
    // The start rounds up and the end down, so neighbouring memory gets no advice: 1 MB to 7 MB
    // becomes 2 MB to 6 MB.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + nBytes) & ~(kPage - 1);
    // Refused where large pages are off: the block works as before.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)nBytes;
#endif
}

void* PlatformAllocLargeBlock(size_t nBytes)
{
    constexpr size_t kPage = 2u << 20;
    // Near SIZE_MAX the rounding below would wrap to a small size, so malloc gets the true size.
    if (nBytes < kLargeBlockMinBytes || nBytes > SIZE_MAX - kPage)
        return std::malloc(std::max<size_t>(nBytes, 1));
    void* p = std::aligned_alloc(kPage, (nBytes + kPage - 1) & ~(kPage - 1));
    PlatformAdviseLargeBlock(p, nBytes);
    return p;
}
