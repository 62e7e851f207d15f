#include "WindowTestFixture.h"

#include "PixelMemory.h"

#include <chrono>

using PixelMemoryTest = WindowTest;

// A released window-sized block is kept for the next paint, and the message
// loop gives it back once the program has rested for a second.
TEST_F(PixelMemoryTest, KeptBlocksGoWhileTheLoopSleeps)
{
    PlatformTrimPixels();
    const size_t base = PlatformKeptPixelBytes();
    size_t capacity = 0;
    void* p = PlatformAllocPixels(3u << 20, &capacity);
    ASSERT_NE(p, nullptr);
    PlatformFreePixels(p, capacity);
    EXPECT_EQ(PlatformKeptPixelBytes(), base + capacity);
    // Reused while fresh.
    const unsigned dueMs = PlatformTrimPixels();
    EXPECT_LE(dueMs, 1001u);
    EXPECT_EQ(PlatformKeptPixelBytes(), base + capacity);

    PlatformSetManualClock(false);
    SetTimer(nullptr, 0, 1300, nullptr);
    const auto start = std::chrono::steady_clock::now();
    MSG m{};
    while (GetMessageW(&m, nullptr, 0, 0) && m.message != WM_TIMER)
        DispatchMessageW(&m);
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    KillTimer(nullptr, m.wParam);
    PlatformSetManualClock(true);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
    EXPECT_EQ(PlatformKeptPixelBytes(), 0u);
    EXPECT_EQ(PlatformTrimPixels(), kNoPixelsKept);
}

// A popup's buffer (some 200 KB) is kept too and handed to the next popup,
// and so is a control's paint buffer (a 92 x 24 button, a 730 x 16 progress
// bar): the heap would otherwise map or trim those pages at every opening,
// or after a burst of freeing at every paint.
TEST_F(PixelMemoryTest, PopupAndControlSizedBlocksAreReused)
{
    for (const size_t bytes : {size_t{230} * 220 * 4, size_t{92} * 24 * 4, size_t{730} * 16 * 4}) {
        PlatformTrimPixels();
        size_t capacity = 0;
        void* p = PlatformAllocPixels(bytes, &capacity);
        ASSERT_NE(p, nullptr);
        const size_t base = PlatformKeptPixelBytes();
        PlatformFreePixels(p, capacity);
        EXPECT_EQ(PlatformKeptPixelBytes(), base + capacity) << bytes;
        size_t again = 0;
        void* q = PlatformAllocPixels(bytes, &again);
        EXPECT_EQ(q, p) << bytes;
        EXPECT_EQ(again, capacity);
        EXPECT_EQ(PlatformKeptPixelBytes(), base);
        PlatformFreePixels(q, again);
    }
    // An icon's few bytes stay with the heap.
    size_t capacity = 0;
    void* p = PlatformAllocPixels(16 * 16 * 4, &capacity);
    const size_t base = PlatformKeptPixelBytes();
    PlatformFreePixels(p, capacity);
    EXPECT_EQ(PlatformKeptPixelBytes(), base);
}
