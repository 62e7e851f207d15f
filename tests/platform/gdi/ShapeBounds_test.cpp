// Shapes whose coordinates reach the ends of the int range (they come from
// outside data through the drawing layers) draw nothing rather than asking
// for a mask of a wrapped-around size.
#include "GdiTestSupport.h"
#include "ShapeMask.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ShapeBounds, MasksWhoseSizeOverflowsAnIntAreEmpty)
{
    const RECT boxes[] = {
        {-INT_MAX, -INT_MAX, -2, INT_MAX},  // a height beyond INT_MAX
        {INT_MIN, 0, INT_MAX, 4},
        {0, 0, 100000, 100000},  // too many pixels
    };
    for (const RECT& box : boxes) {
        EXPECT_NO_THROW({
            CShapeMask mask(box);
            EXPECT_TRUE(mask.IsEmpty());
        });
    }
    EXPECT_FALSE(CShapeMask(RECT{-3, -3, 3, 3}).IsEmpty());
}

TEST(ShapeBounds, ShapesAtTheIntLimitsDrawNothing)
{
    CTestCanvas c(6, 5);
    const std::string before = c.Picture(0x000000);
    EXPECT_NO_THROW(RoundRect(c.Dc(), -INT_MAX, -INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    EXPECT_NO_THROW(Ellipse(c.Dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(before, c.Picture(0x000000));
}
