// The slider's point-to-value arithmetic without windows.
#include "RibbonSliderMath.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

namespace SM = VizoRibbonSliderMath;

TEST(RibbonSliderMath, ValueUnderAPointOfTheChannel)
{
    struct Case {
        int coord, start, extent, min, max;
        bool reversed;
        int expected;
    };
    const Case cases[] = {
        {10, 10, 100, 0, 100, false, 0},    // the channel's start
        {60, 10, 100, 0, 100, false, 50},   // its middle
        {110, 10, 100, 0, 100, false, 100}, // its end
        {160, 10, 100, 0, 100, false, 150}, // past it: not clamped here
        {0, 10, 100, 0, 100, false, -10},   // before it
        {35, 10, 100, 0, 10, false, 2},     // truncated toward zero
        {80, 100, 50, 20, 30, true, 24},    // vertical: counted up from the bottom
        {50, 50, 100, -50, 50, false, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coord);
        EXPECT_EQ(SM::PosFromPoint(c.coord, c.start, c.extent, c.min, c.max, c.reversed), c.expected);
    }
}

TEST(RibbonSliderMath, AChannelOfNoLengthOrAnEmptyRangeAnswersMin)
{
    // A slider squeezed by its zoom buttons has a channel of 0 or less.
    EXPECT_EQ(SM::PosFromPoint(40, 40, 0, 5, 100, false), 5);
    EXPECT_EQ(SM::PosFromPoint(40, 60, -12, 5, 100, false), 5);
    EXPECT_EQ(SM::PosFromPoint(40, 0, 100, 7, 7, false), 7);
    EXPECT_EQ(SM::PosFromPoint(40, 0, 100, 9, 3, false), 9);
}

TEST(RibbonSliderMath, AHugeRangeStaysInTheIntRange)
{
    EXPECT_EQ(SM::PosFromPoint(INT_MAX, 0, 1, 0, INT_MAX, false), INT_MAX);
    EXPECT_EQ(SM::PosFromPoint(INT_MIN, 0, 1, -1, INT_MAX, false), INT_MIN);
    EXPECT_EQ(SM::PosFromPoint(1000, 0, 1, INT_MIN, INT_MAX, false), INT_MAX);
}

TEST(RibbonSliderMath, ThumbOffsetAndClamp)
{
    EXPECT_EQ(SM::ThumbOffset(100, 0, 100, 50), 50);
    EXPECT_EQ(SM::ThumbOffset(100, 0, 3, 1), 33);
    EXPECT_EQ(SM::ThumbOffset(100, 0, 3, 2), 67); // rounded
    EXPECT_EQ(SM::ThumbOffset(100, 5, 5, 5), 0);
    EXPECT_EQ(SM::Clamp(-5, 0, 100), 0);
    EXPECT_EQ(SM::Clamp(500, 0, 100), 100);
    EXPECT_EQ(SM::Clamp(100, 0, 100), 100);
    EXPECT_EQ(SM::Clamp(3, 10, 5), 10); // min wins over a lower max
}

} // namespace
