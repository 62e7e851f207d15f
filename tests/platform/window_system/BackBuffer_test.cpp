// A window's pixels across size changes: what was there stays at its place,
// what is new is the fill colour, whichever way each side moves.
#include "BackBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

std::uint32_t Mark(int x, int y) { return 0x01000000u | static_cast<std::uint32_t>(y << 12 | x); }

void Paint(CBackBuffer& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.Row(y)[x] = Mark(x, y);
}

void ExpectKeptAndFilled(const CBackBuffer& b, int oldCx, int oldCy, std::uint32_t fill)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const std::uint32_t want = (x < oldCx && y < oldCy) ? Mark(x, y) : fill;
            ASSERT_EQ(b.GetPixel(x, y), want) << "at " << x << "," << y << " after " << oldCx << "x" << oldCy
                                              << " -> " << b.Width() << "x" << b.Height();
        }
}

TEST(BackBuffer, ResizeKeepsTheTopLeftPixelsInEveryDirection)
{
    // Each step starts from a painted buffer of the first size.
    const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> steps = {
        {{40, 30}, {50, 30}}, {{40, 30}, {30, 30}}, {{40, 30}, {40, 45}}, {{40, 30}, {40, 10}},
        {{40, 30}, {60, 50}}, {{40, 30}, {20, 10}}, {{40, 30}, {60, 10}}, {{40, 30}, {20, 50}},
        {{40, 30}, {0, 0}},   {{0, 0}, {10, 10}},   {{1, 200}, {200, 1}}, {{200, 1}, {1, 200}},
    };
    for (const auto& [from, to] : steps) {
        CBackBuffer b(from.first, from.second);
        Paint(b);
        b.Resize(to.first, to.second, 0xFF102030u);
        ASSERT_EQ(b.Width(), to.first);
        ASSERT_EQ(b.Height(), to.second);
        ExpectKeptAndFilled(b, from.first, from.second, 0xFF102030u);
    }
}

TEST(BackBuffer, AShrinkThenGrowShowsFillNotOldPixels)
{
    // Memory kept from the larger size must not show through when it grows back.
    CBackBuffer b(64, 48);
    Paint(b);
    b.Resize(32, 24);
    b.Resize(64, 48, 0xFF00FF00u);
    ExpectKeptAndFilled(b, 32, 24, 0xFF00FF00u);

    // A long series of small steps, as a drag or a width search makes.
    CBackBuffer c(300, 200);
    Paint(c);
    int cx = 300, cy = 200, minCx = 300, minCy = 200;
    for (int i = 0; i < 40; ++i) {
        cx += (i % 3 == 0) ? 7 : -5;
        cy += (i % 2 == 0) ? -4 : 3;
        minCx = std::min(minCx, cx);
        minCy = std::min(minCy, cy);
        c.Resize(cx, cy, 0xFF000000u);
    }
    // Only what stayed inside every size survives; anything once cut off is new.
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const std::uint32_t want = (x < minCx && y < minCy) ? Mark(x, y) : 0xFF000000u;
            ASSERT_EQ(c.GetPixel(x, y), want) << x << "," << y;
        }
    }
}

} // namespace
