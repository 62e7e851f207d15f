#include "Region.h"

#include <gtest/gtest.h>

TEST(Region, SubtractUnionIntersectKeepCoveredPixels)
{
    CRegion r(RECT{0, 0, 100, 100});
    r.Subtract(RECT{25, 25, 75, 75}); // a frame with a hole
    EXPECT_EQ(r.Area(), 10000 - 2500);
    EXPECT_FALSE(r.Contains(50, 50));
    EXPECT_TRUE(r.Contains(10, 50));
    EXPECT_TRUE(r.Contains(99, 99));
    EXPECT_FALSE(r.Contains(100, 99)); // right and bottom are exclusive

    CRegion hole(RECT{25, 25, 75, 75});
    CRegion whole = r;
    whole.Union(hole);
    EXPECT_EQ(whole, CRegion(RECT{0, 0, 100, 100}));
    EXPECT_EQ(whole.Rects().size(), 1u); // coalesced back to one rectangle

    CRegion overlap = r;
    overlap.Intersect(CRegion(RECT{50, 0, 150, 10}));
    EXPECT_EQ(overlap, CRegion(RECT{50, 0, 100, 10}));

    CRegion a(RECT{0, 0, 10, 10});
    a.Union(RECT{5, 5, 15, 15}); // overlapping union counts shared pixels once
    EXPECT_EQ(a.Area(), 100 + 100 - 25);
    EXPECT_EQ(a.GetBox().right, 15);
    a.Offset(10, 20);
    EXPECT_TRUE(a.Contains(10, 20));
    EXPECT_FALSE(a.Contains(9, 20));
    a.Intersect(RECT{0, 0, 0, 0});
    EXPECT_TRUE(a.IsEmpty());
}
