// A planner window test on a fixed clock (Wednesday 10 March 2021, noon)
// and en_US, so dates, marker and texts come out the same on every run.
#pragma once

#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"

#include "SystemInfo.h"

class PlannerPinnedTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        PinWallClockAt(2021, 3, 10, 12);
        PlatformSetUserLocaleName("en_US.UTF-8");
    }
    // Fixtures destroy their control before calling this: it may still read
    // the clock and the locale while it goes.
    void TearDown() override
    {
        PlatformPinWallClock(nullptr);
        PlatformSetUserLocaleName("");
        RangeControlsTest::TearDown();
    }
};
