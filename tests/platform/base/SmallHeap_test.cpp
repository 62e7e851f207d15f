/*
 * Checks the small-object heap: alignment, separation of live objects, reuse of freed ones within
 * a size class and across threads, and service as a container allocator. Freeing takes the size as
 * well as the pointer, so the tests keep both for each object.
 */
#include "SmallHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Piece {
    unsigned char* p;
    size_t cb;
};

// Live objects never overlap and keep what was written into them.
TEST(SmallHeap, ObjectsOfEverySizeAreDistinctAndKeepTheirBytes)
{
    std::vector<Piece> live;
    for (int round = 0; round < 40; ++round)
        for (size_t cb = 1; cb <= kSmallHeapMax + 40; cb += 7) {
            auto* p = static_cast<unsigned char*>(SmallHeapAlloc(cb));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << cb;
            // The fill byte is derived from the size, so a write that strays into a neighbour of
            // another size shows up later.
            std::memset(p, static_cast<int>(cb & 0xFF), cb);
            live.push_back({p, cb});
        }
    std::set<std::pair<uintptr_t, uintptr_t>> spans;
    for (const Piece& x : live) {
        for (size_t i = 0; i < x.cb; ++i)
            ASSERT_EQ(x.p[i], static_cast<unsigned char>(x.cb & 0xFF));
        const auto b = reinterpret_cast<uintptr_t>(x.p);
        auto it = spans.lower_bound({b, 0});
        // The stored spans are already disjoint, so comparing with the two neighbours is enough:
        // the next must start at or after this end, the previous must end at or before this start.
        if (it != spans.end()) {
            ASSERT_GE(it->first, b + x.cb);
        }
        if (it != spans.begin()) {
            ASSERT_LE(std::prev(it)->second, b);
        }
        spans.insert({b, b + x.cb});
    }
    for (const Piece& x : live)
        SmallHeapFree(x.p, x.cb);
    SmallHeapFree(nullptr, 16);
}

TEST(SmallHeap, FreedObjectsAreReusedBySizeAcrossThreads)
{
    if (!SmallHeapReusesObjects())
        GTEST_SKIP() << "this build hands every object to malloc";
    void* p = SmallHeapAlloc(100);
    SmallHeapFree(p, 100);
    // 100 and 104 share a size class.
    EXPECT_EQ(SmallHeapAlloc(104), p);

    // Made on one thread, freed on another, reused there.
    void* q = nullptr;
    std::thread([&] {
        q = SmallHeapAlloc(48);
        std::thread([&] {
            SmallHeapFree(q, 48);
            // The outer thread is still waiting in join, so the object is reused by the thread
            // that freed it, not by its maker.
            EXPECT_EQ(SmallHeapAlloc(48), q);
            SmallHeapFree(q, 48);
        }).join();
    }).join();
    // Freed as 104 bytes, the size of its second allocation.
    SmallHeapFree(p, 104);
}

TEST(SmallHeap, GrowingIntoHugePagesKeepsTheElements)
{
    std::vector<int> v;
    for (int i = 0; i < 3000000; ++i) {
        GrowIntoHugePages(v);
        v.push_back(i);
    }
    for (int i = 0; i < 3000000; i += 99991)
        ASSERT_EQ(v[static_cast<size_t>(i)], i);
    EXPECT_EQ(v.back(), 2999999);
}

TEST(SmallHeap, AllocatorServesContainers)
{
    std::vector<long, SmallHeapAllocator<long>> v;
    for (long i = 0; i < 1000; ++i)
        v.push_back(i * 3);
    long sum = 0;
    for (long x : v)
        sum += x;
    // Three times the sum of 0 to 999, which is 1498500.
    EXPECT_EQ(sum, 3 * 999 * 1000 / 2);
}

} // namespace
