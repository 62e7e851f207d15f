// The mini toolbar's fading by the mouse distance, and one mini toolbar at a
// time.
#include "VizoRibbonFloaty.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonFloatyFade, AlphaFollowsTheDistanceBeforeAndAfterTheMouseEntered)
{
    const CRect rect(100, 100, 200, 140);
    struct Case {
        int dx;       // cursor right of the last column by this many pixels
        BOOL entered;
        int alpha;    // -1: closes
    } cases[] = {
        {1, FALSE, 200},  {10, FALSE, 200}, {11, FALSE, 100}, {21, FALSE, 100}, {22, FALSE, 50},
        {32, FALSE, 50},  {33, FALSE, 0},   {44, FALSE, 0},   {45, FALSE, -1},  {21, TRUE, 200},
        {22, TRUE, 100},  {65, TRUE, 50},   {66, TRUE, 0},    {176, TRUE, 0},   {177, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << (c.entered ? " entered" : ""));
        CVizoRibbonFloaty::FadeState state;
        state.nAlpha = 255;
        state.bEntered = c.entered;
        BOOL bClose = FALSE;
        CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(rect.right - 1 + c.dx, 120), FALSE, TRUE, bClose);
        if (c.alpha < 0) {
            EXPECT_TRUE(bClose);
            EXPECT_EQ(state.nAlpha, 255); // closing changes nothing
        } else {
            EXPECT_FALSE(bClose);
            EXPECT_EQ(state.nAlpha, c.alpha);
        }
    }
}

TEST(RibbonFloatyFade, InsideBusyOrSuspendedStaysOpaque)
{
    const CRect rect(0, 0, 100, 40);
    CVizoRibbonFloaty::FadeState state;
    BOOL bClose = FALSE;
    // Entering makes it opaque and remembers the entry.
    EXPECT_TRUE(CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, TRUE, bClose));
    EXPECT_EQ(state.nAlpha, 255);
    EXPECT_TRUE(state.bEntered);
    // A sub-popup open: opaque however far away, and nothing closes.
    state.bSuspended = TRUE;
    EXPECT_FALSE(CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(900, 900), TRUE, TRUE, bClose));
    EXPECT_FALSE(bClose);
    // The popup closed: still opaque outside until the mouse comes back.
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(150, 20), FALSE, TRUE, bClose);
    EXPECT_EQ(state.nAlpha, 255);
    EXPECT_FALSE(bClose);
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, TRUE, bClose);
    EXPECT_FALSE(state.bSuspended);
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(110, 20), FALSE, TRUE, bClose);
    EXPECT_EQ(state.nAlpha, 200);
    // Another popup became the active one: the toolbar closes.
    CVizoRibbonFloaty::CalcAlpha(state, rect, CPoint(50, 20), FALSE, FALSE, bClose);
    EXPECT_TRUE(bClose);
}

TEST(RibbonFloaty, ANewMiniToolbarReplacesTheRegisteredOne)
{
    auto* pFirst = new CVizoRibbonFloaty;
    CVizoRibbonFloaty::SetActive(pFirst);
    {
        CVizoRibbonFloaty second;
        EXPECT_EQ(CVizoRibbonFloaty::GetActive(), nullptr);
        EXPECT_TRUE(second.GetRibbonMenuBar().IsMiniToolbar());
        EXPECT_TRUE(second.IsRibbonMiniToolbar());
        // A click that closes it still reaches the view.
        EXPECT_TRUE(second.PassesClickOnClose());
    }
    delete pFirst;
    EXPECT_EQ(CVizoRibbonFloaty::GetActive(), nullptr);
}

} // namespace
