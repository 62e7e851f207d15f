// The themed progress bar: the smooth increase on timer 1002, the shine and
// its bitmap, the gradient-band marquee, and what reaches the screen.
#include "gallery/ProgressGallery.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoProgressCtrl.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManagerXP.h"
#include "WinControls.h"

namespace {

class VizoProgressTest : public RangeControlsTest {
protected:
    // A themed bar whose client area is 200 x 16.
    void Create(CVizoProgressCtrl& bar, DWORD style = 0)
    {
        bar.m_bVisualManagerStyle = TRUE;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 26), Parent(), 100));
        PlatformPumpMessages();
    }
};

TEST_F(VizoProgressTest, MarqueeBandCrossesTheBarOnce)
{
    const CRect client(0, 0, 200, 16);
    struct Case {
        int pos, left, right;
    } cases[] = {{0, -200, 0}, {25, -100, 100}, {50, 0, 200}, {100, 200, 400}};
    for (const Case& c : cases) {
        const CRect r = CVizoProgressCtrl::GetMarqueeBandRect(client, c.pos, FALSE);
        EXPECT_EQ(r.left, c.left) << c.pos;
        EXPECT_EQ(r.right, c.right) << c.pos;
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.bottom, 16);
    }
    // Vertical: the mirror image, measured up from the bottom.
    const CRect v = CVizoProgressCtrl::GetMarqueeBandRect(CRect(0, 0, 16, 200), 25, TRUE);
    EXPECT_EQ(v.bottom, 300);
    EXPECT_EQ(v.top, 100);
}

TEST_F(VizoProgressTest, ShineIsASymmetricBumpPeakingAtThreeTenths)
{
    EXPECT_EQ(CVizoProgressCtrl::GetShineAlpha(0, 100), 0);
    EXPECT_EQ(CVizoProgressCtrl::GetShineAlpha(50, 100), static_cast<BYTE>(0.3 * 255));
    for (int k = 1; k < 50; ++k) {
        EXPECT_EQ(CVizoProgressCtrl::GetShineAlpha(k, 100), CVizoProgressCtrl::GetShineAlpha(100 - k, 100)) << k;
        EXPECT_LE(CVizoProgressCtrl::GetShineAlpha(k - 1, 100), CVizoProgressCtrl::GetShineAlpha(k, 100)) << k;
    }
    EXPECT_EQ(CVizoProgressCtrl::GetShineAlpha(5, 0), 0);
}

TEST_F(VizoProgressTest, HigherPositionAnimatesOverTenTicksLowerJumps)
{
    CVizoProgressCtrl bar;
    Create(bar);
    bar.SetPos(50);
    EXPECT_EQ(bar.GetPos(), 50); // the platform control holds the new position at once
    EXPECT_EQ(bar.GetAnimatedEdge(), 0);
    const COLORREF fill = VIZOGetGlobalData().m_clrHilite;
    EXPECT_NE(Pixel(bar.m_hWnd, 5, 8), fill); // not drawn yet
    Wait(CVizoProgressCtrl::kEdgeTickMs - 1);
    EXPECT_EQ(bar.GetAnimatedEdge(), 0);
    for (int tick = 1; tick <= 10; ++tick) {
        Wait(tick == 1 ? 1 : CVizoProgressCtrl::kEdgeTickMs);
        EXPECT_EQ(bar.GetAnimatedEdge(), tick < 10 ? 10 * tick : -1) << tick;
        if (tick == 5) {
            EXPECT_EQ(Pixel(bar.m_hWnd, 45, 8), fill);
            EXPECT_NE(Pixel(bar.m_hWnd, 60, 8), fill);
        }
    }
    EXPECT_EQ(Pixel(bar.m_hWnd, 95, 8), fill);

    // Lower: no animation, the fill is there at once.
    bar.SetPos(20);
    EXPECT_EQ(bar.GetAnimatedEdge(), -1);
    EXPECT_EQ(Pixel(bar.m_hWnd, 35, 8), fill);
    EXPECT_NE(Pixel(bar.m_hWnd, 45, 8), fill);

    // Without the animate flag, higher jumps too.
    bar.m_bAnimate = FALSE;
    bar.SetPos(90);
    EXPECT_EQ(bar.GetAnimatedEdge(), -1);
    bar.DestroyWindow();
}

TEST_F(VizoProgressTest, ShineRunsInsideTheRangeOnlyAndShowsOnEveryThirdSweep)
{
    CVizoProgressCtrl bar;
    Create(bar);
    bar.m_bAnimate = FALSE;
    struct Case {
        int pos;
        bool shine;
    } cases[] = {{30, true}, {100, false}, {60, true}, {0, false}};
    for (const Case& c : cases) {
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.m_nShineStep != 0, c.shine) << c.pos;
    }
    // Inside the range: the first sweep (counter 2) is a pause, the second shows.
    bar.SetPos(50);
    EXPECT_EQ(bar.m_nShineCounter, 2);
    EXPECT_FALSE(bar.IsShineVisible());
    const COLORREF plain = Pixel(bar.m_hWnd, 50, 8);
    for (int i = 0; i < 10; ++i)
        Wait(CVizoProgressCtrl::kShineTickMs);
    EXPECT_EQ(bar.m_nShineCounter, 3);
    EXPECT_TRUE(bar.IsShineVisible());
    // Half-way through the visible sweep the highlight brightens the fill.
    for (int i = 0; i < 5; ++i)
        Wait(CVizoProgressCtrl::kShineTickMs);
    const COLORREF lit = Pixel(bar.m_hWnd, bar.m_nShinePos, 8);
    EXPECT_GT(GetRValue(lit) + GetGValue(lit) + GetBValue(lit), GetRValue(plain) + GetGValue(plain) + GetBValue(plain));
    // A position at the end stops it.
    bar.SetPos(100);
    EXPECT_FALSE(bar.IsShineVisible());
    bar.DestroyWindow();
}

TEST_F(VizoProgressTest, GradientBandMarqueeRunsOnItsTimer)
{
    CVizoProgressCtrl bar;
    bar.m_nMarqueeStyle = CVizoProgressCtrl::MarqueeBand;
    bar.m_clrBar = RGB(0, 128, 0);
    Create(bar, PBS_MARQUEE);
    const COLORREF back = Pixel(bar.m_hWnd, 100, 8);
    bar.SetMarquee(TRUE, 0);
    EXPECT_TRUE(bar.m_bMarqueeRunning);
    for (int i = 0; i < 50; ++i)
        Wait(30);
    EXPECT_EQ(bar.m_nMarqueePos, 50); // one step per 30 ms by default
    // At 50 the band covers the bar: bar colour at its ends, lighter in the middle.
    EXPECT_EQ(Pixel(bar.m_hWnd, 0, 8), RGB(0, 128, 0));
    const COLORREF mid = Pixel(bar.m_hWnd, 100, 8);
    EXPECT_GT(GetRValue(mid), 100);
    for (int i = 0; i < 51; ++i)
        Wait(30);
    EXPECT_EQ(bar.m_nMarqueePos, 0); // wraps after 100
    // Stopped, it shows nothing but the background.
    bar.SetMarquee(FALSE, 0);
    EXPECT_FALSE(bar.m_bMarqueeRunning);
    EXPECT_EQ(Pixel(bar.m_hWnd, 100, 8), back);
    bar.DestroyWindow();
}

TEST_F(VizoProgressTest, MovingDotsStartStaggered)
{
    CVizoProgressCtrl bar;
    bar.m_nMarqueeStyle = CVizoProgressCtrl::MarqueeDots;
    Create(bar, PBS_MARQUEE);
    bar.SetMarquee(TRUE, 0);
    // The time each dot first shows, in steps of 25 ms.
    int shown[5] = {-1, -1, -1, -1, -1};
    for (int t = 0; t <= 3000; t += 25) {
        for (int i = 0; i < 5; ++i)
            if (shown[i] < 0 && bar.m_arDots[i].m_nPos > 0)
                shown[i] = t;
        Wait(25);
    }
    for (int i = 1; i < 5; ++i) {
        ASSERT_GE(shown[i], 0) << i;
        EXPECT_GE(shown[i] - shown[i - 1], 300) << i; // 0.4 s apart, give or take a timer period
        EXPECT_LE(shown[i] - shown[i - 1], 500) << i;
    }
    bar.SetMarquee(FALSE, 0);
    for (const CVizoProgressMarqueeObject& dot : bar.m_arDots)
        EXPECT_EQ(dot.m_nPos, -1);
    bar.DestroyWindow();
}

TEST_F(VizoProgressTest, StyleMessagesAndPlainPainting)
{
    CVizoProgressCtrl bar;
    Create(bar);
    EXPECT_EQ(bar.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, TRUE), 0);
    EXPECT_TRUE(bar.m_bOnGlass);
    bar.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, FALSE);
    EXPECT_EQ(bar.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE), 0);
    bar.m_bAnimate = FALSE;
    bar.SetPos(50);
    // Plain: the platform's blocks in the system highlight colour.
    EXPECT_EQ(Pixel(bar.m_hWnd, 3, 8), GetSysColor(COLOR_HIGHLIGHT));
    bar.DestroyWindow();
}

TEST_F(VizoProgressTest, GalleryUnderBothLooks)
{
    for (CRuntimeClass* look : {RUNTIME_CLASS(CVizoVisualManager), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        auto controls = CreateProgressGallery(Parent(), 10, 10);
        EXPECT_EQ(controls.size(), 6u);
        UpdateWindow(m_parent);
        // Empty and full bars differ inside.
        EXPECT_NE(Pixel(controls[0]->m_hWnd, 100, 8), Pixel(controls[2]->m_hWnd, 100, 8)) << look->m_lpszClassName;
        WriteGalleryPicture(std::string("progress_") + look->m_lpszClassName + ".png");
        for (auto& c : controls)
            c->DestroyWindow();
    }
}

} // namespace
