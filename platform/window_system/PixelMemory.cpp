#include "PixelMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <malloc.h>
#include <mutex>
#include <vector>

namespace {

// Smaller blocks come from the heap, which reuses them by itself. Above
// this the heap maps fresh pages for each block or trims them off its top
// when it goes: a popup and its shadow (some 200 KB each) would fault every
// page in again at every opening, and so would the paint buffer of a
// control (a button's some 9 KB, a wide progress bar's 45 KB) at every
// paint that follows a burst of freeing, such as a dialog's resize.
constexpr size_t kKeepFrom = 8u << 10;
// Recent blocks, bounded in bytes: a few windows' worth, and the paint
// buffers of a dialog's controls (of many sizes) beside them.
constexpr size_t kKeepBlocks = 64;
constexpr size_t kKeepBytes = 64u << 20;
// Blocks nobody asked for in this long go back to the system: the pool
// serves bursts (a resize, a run of paints), and an idle program should
// not hold megabytes of pixels that no window shows.
constexpr std::chrono::milliseconds kKeepFor{1000};

using Clock = std::chrono::steady_clock;

struct KEPT {
    void* p;
    size_t capacity;
    Clock::time_point since;
};

struct POOL {
    std::mutex lock;
    std::vector<KEPT> blocks; // oldest first
    size_t bytes = 0;
};

POOL& Pool()
{
    static POOL* pool = new POOL; // lives past every static window
    return *pool;
}

} // namespace

void* PlatformAllocPixels(size_t bytes, size_t* pCapacity)
{
    if (bytes >= kKeepFrom) {
        POOL& pool = Pool();
        std::lock_guard<std::mutex> g(pool.lock);
        // The smallest kept block that fits without wasting more than the request.
        size_t best = pool.blocks.size();
        for (size_t i = 0; i < pool.blocks.size(); ++i) {
            const size_t c = pool.blocks[i].capacity;
            if (c >= bytes && c / 2 <= bytes && (best == pool.blocks.size() || c < pool.blocks[best].capacity))
                best = i;
        }
        if (best < pool.blocks.size()) {
            const KEPT k = pool.blocks[best];
            pool.blocks.erase(pool.blocks.begin() + static_cast<std::ptrdiff_t>(best));
            pool.bytes -= k.capacity;
            *pCapacity = k.capacity;
            return k.p;
        }
    }
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    *pCapacity = p ? bytes : 0;
    return p;
}

void PlatformFreePixels(void* p, size_t capacity)
{
    if (!p)
        return;
    if (capacity < kKeepFrom || capacity > kKeepBytes) {
        std::free(p);
        return;
    }
    std::vector<void*> gone;
    {
        POOL& pool = Pool();
        std::lock_guard<std::mutex> g(pool.lock);
        pool.blocks.push_back(KEPT{p, capacity, Clock::now()});
        pool.bytes += capacity;
        while (pool.blocks.size() > kKeepBlocks || pool.bytes > kKeepBytes) {
            gone.push_back(pool.blocks.front().p);
            pool.bytes -= pool.blocks.front().capacity;
            pool.blocks.erase(pool.blocks.begin());
        }
    }
    for (void* q : gone)
        std::free(q);
}

namespace {

thread_local PIXEL_TRIM t_threadTrim = nullptr;

} // namespace

void PlatformSetThreadPixelTrim(PIXEL_TRIM trim)
{
    t_threadTrim = trim;
}

unsigned PlatformTrimPixels()
{
    return PlatformTrimPixels(Clock::now());
}

unsigned PlatformTrimPixels(Clock::time_point now)
{
    std::vector<void*> gone;
    unsigned nextMs = kNoPixelsKept;
    {
        POOL& pool = Pool();
        std::lock_guard<std::mutex> g(pool.lock);
        for (size_t i = 0; i < pool.blocks.size();) {
            const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(now - pool.blocks[i].since);
            if (age >= kKeepFor) {
                gone.push_back(pool.blocks[i].p);
                pool.bytes -= pool.blocks[i].capacity;
                pool.blocks.erase(pool.blocks.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                nextMs = std::min<unsigned>(nextMs, static_cast<unsigned>((kKeepFor - age).count()) + 1);
                ++i;
            }
        }
    }
    for (void* q : gone)
        std::free(q);
    // The rest of a burst's garbage goes with them: the free pages inside
    // the heaps (glibc keeps them otherwise).
    if (!gone.empty())
        malloc_trim(0);
    // The thread's own go after the shared blocks: what it gives back rests
    // in the pool a second more, for a paint that comes right after.
    if (t_threadTrim != nullptr)
        nextMs = std::min(nextMs, t_threadTrim(now));
    return nextMs;
}

size_t PlatformKeptPixelBytes()
{
    POOL& pool = Pool();
    std::lock_guard<std::mutex> g(pool.lock);
    return pool.bytes;
}
