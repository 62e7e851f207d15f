/*
 * Checks the global and process heap calls by allocating blocks, writing or resizing them and
 * freeing them. A moveable block is reached through a lock that turns its handle into a data
 * pointer, while a fixed block's handle already is that pointer. The steps of a test build on each
 * other, so their order matters.
 */
#include "GlobalMemory.h"
#include "Kernel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, MoveableBlocksLockToTheirData)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 16u);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_NE(static_cast<void*>(p), h);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0);
    std::memcpy(p, "0123456789abcdef", 16);
    // FALSE here means the lock count came down to zero, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(h));
    // Growing keeps the contents and clears the new part when asked.
    HGLOBAL grown = GlobalReAlloc(h, 32, GMEM_ZEROINIT);
    ASSERT_EQ(grown, h);
    p = static_cast<BYTE*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
    EXPECT_EQ(p[31], 0);
    EXPECT_EQ(GlobalHandle(p), h);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
    // A freed or foreign handle is refused, not used.
    EXPECT_EQ(GlobalLock(h), nullptr);
    // GlobalFree answers null on success and hands the handle back on failure.
    EXPECT_EQ(GlobalFree(h), h);
    int local = 0;
    EXPECT_EQ(GlobalSize(&local), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, FixedBlocksAreTheirOwnAddress)
{
    HGLOBAL h = GlobalAlloc(GPTR, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    EXPECT_EQ(static_cast<BYTE*>(h)[7], 0);
    EXPECT_EQ(GlobalFree(h), nullptr);
    LPVOID heap = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 4);
    ASSERT_NE(heap, nullptr);
    // Growing from 4 to 4096 bytes may move the block, so the returned pointer replaces the old
    // one.
    heap = HeapReAlloc(GetProcessHeap(), 0, heap, 4096);
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(HeapSize(GetProcessHeap(), 0, heap), 4096u);
    EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, heap));
}

} // namespace
