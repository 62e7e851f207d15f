// The desktop alert's geometry and animation without a window: arrow
// limits, sizes in the work area, positions for corners, points and
// anchors, caption buttons, and the animation on a fake clock.
#include "VizoPopupAnimation.h"
#include "VizoPopupWindowLayout.h"

#include <gtest/gtest.h>

namespace popup_layout_test {

using Layout = CVizoPopupWindowLayout;
using Anim = CVizoPopupAnimation;

const CRect kWork(0, 0, 1920, 1040);

TEST(PopupWindowLayout, ArrowSizeIsLimitedToSevenAndTheCaptionHeight)
{
    EXPECT_EQ(Layout::LimitArrowSize(3, 23), 7);
    EXPECT_EQ(Layout::LimitArrowSize(15, 23), 15);
    EXPECT_EQ(Layout::LimitArrowSize(40, 23), 23);
}

TEST(PopupWindowLayout, PinOnlyWithAutoClose)
{
    struct Case {
        BOOL close, pin;
        int autoClose;
        BOOL menu;
        bool expClose, expPin, expOptions;
    };
    for (const Case& c : {Case{TRUE, TRUE, 3000, FALSE, true, true, false}, Case{TRUE, TRUE, 0, FALSE, true, false, false},
                          Case{TRUE, TRUE, -5, TRUE, true, false, true}, Case{FALSE, FALSE, 3000, TRUE, false, false, true}}) {
        const Layout::Buttons b = Layout::GetButtons(c.close, c.pin, c.autoClose, c.menu);
        EXPECT_EQ(b.bClose, c.expClose);
        EXPECT_EQ(b.bPin, c.expPin) << c.autoClose;
        EXPECT_EQ(b.bOptions, c.expOptions);
    }
    // Buttons in the caption need room for all three times their width.
    const Layout::Buttons two = Layout::GetButtons(TRUE, TRUE, 3000, FALSE);
    EXPECT_EQ(Layout::GetContentWidth(100, two, 22, 2, true), 2 + 3 * 44);
    EXPECT_EQ(Layout::GetContentWidth(300, two, 22, 2, true), 300);
    EXPECT_EQ(Layout::GetContentWidth(100, two, 22, 2, false), 100 + 44 + 2);
}

TEST(PopupWindowLayout, FinalSizeFitsTheWorkAreaAndAddsTheArrow)
{
    // Content wider than the work area: the work area's width (plus 2).
    EXPECT_EQ(Layout::GetFinalSize(CSize(5000, 100), 7, kWork, 0, 15), CSize(1920, 100 + 7 + 2));
    EXPECT_EQ(Layout::GetFinalSize(CSize(300, 5000), 7, kWork, 0, 15), CSize(302, 1040));
    EXPECT_EQ(Layout::GetFinalSize(CSize(300, 100), 7, kWork, Layout::LeftMiddle, 15), CSize(317, 109));
    EXPECT_EQ(Layout::GetFinalSize(CSize(300, 100), 7, kWork, Layout::BottomRight, 15), CSize(302, 124));
    // A top arrow is in the content top already.
    const int top = Layout::GetContentTop(7, Layout::TopCenter, 15);
    EXPECT_EQ(top, 22);
    EXPECT_EQ(Layout::GetFinalSize(CSize(300, 100), top, kWork, Layout::TopCenter, 15), CSize(302, 124));
}

TEST(PopupWindowLayout, PositionForCornerCentreAndAnchors)
{
    const CSize size(200, 100);
    // (-1, -1): the bottom-right corner touches the work area's.
    const CPoint corner = Layout::GetPosition(-1, -1, size, kWork, 0, 15, 0, kWork);
    EXPECT_EQ(corner + size, kWork.BottomRight());
    // (-2, -2): centred on the owner, kept inside the work area.
    EXPECT_EQ(Layout::GetPosition(-2, -2, size, kWork, 0, 15, 0, CRect(100, 100, 500, 300)), CPoint(200, 150));
    EXPECT_EQ(Layout::GetPosition(-2, -2, size, kWork, 0, 15, 0, CRect(1800, 1000, 1900, 1040)), CPoint(1720, 940));

    struct Case {
        int anchor;
        CPoint expected;
    };
    // Tip at (800, 500), arrow 15, offset 4.
    for (const Case& c : {Case{0, {800, 500}}, Case{1, {804, 450}}, Case{2, {596, 450}}, Case{3, {785, 504}},
                          Case{4, {700, 504}}, Case{5, {615, 504}}, Case{6, {785, 396}}, Case{7, {700, 396}},
                          Case{8, {615, 396}}})
        EXPECT_EQ(Layout::GetPosition(800, 500, size, kWork, c.anchor, 15, 4, kWork), c.expected) << c.anchor;
    // Past an edge: moved back inside, left and top first.
    EXPECT_EQ(Layout::GetPosition(-50, 1000, size, kWork, 0, 15, 0, kWork), CPoint(0, 940));
    EXPECT_EQ(Layout::GetPosition(1900, -20, size, kWork, 0, 15, 0, kWork), CPoint(1720, 0));
}

TEST(PopupWindowLayout, ArrowShapes)
{
    POINT pts[3];
    EXPECT_FALSE(Layout::GetArrowPoints(0, CSize(200, 100), 15, pts));
    ASSERT_TRUE(Layout::GetArrowPoints(Layout::TopCenter, CSize(200, 100), 15, pts));
    EXPECT_EQ(CPoint(pts[1]), CPoint(100, 0)); // the tip on the top edge, centred
    EXPECT_EQ(CPoint(pts[0]), CPoint(85, 15));
    ASSERT_TRUE(Layout::GetArrowPoints(Layout::BottomRight, CSize(200, 100), 15, pts));
    EXPECT_EQ(CPoint(pts[1]), CPoint(185, 100)); // right-angled, a from the side
    EXPECT_EQ(CPoint(pts[2]), CPoint(170, 85));
    EXPECT_EQ(Layout::GetBodyRect(Layout::BottomRight, CSize(200, 100), 15), CRect(0, 0, 200, 85));
    EXPECT_EQ(Layout::GetCaptionRect(CRect(0, 0, 200, 100), Layout::TopLeft, 15, 7), CRect(1, 16, 199, 23));
}

TEST(PopupAnimation, EffectiveTypeFollowsTheSystem)
{
    Anim::System menusOff;
    Anim::System slide;
    slide.bMenuAnimation = TRUE;
    Anim::System fade = slide;
    fade.bMenuFade = TRUE;
    Anim::System remote = fade;
    remote.bRemoteSession = TRUE;
    Anim::System palette = fade;
    palette.nBitsPerPixel = 8;
    struct Case {
        int type;
        const Anim::System* sys;
        int expected;
    };
    for (const Case& c : {Case{999, &menusOff, Anim::None}, Case{999, &slide, Anim::Slide}, Case{999, &fade, Anim::Fade},
                          Case{Anim::Unfold, &remote, Anim::None}, Case{Anim::Fade, &palette, Anim::None},
                          Case{Anim::Unfold, &palette, Anim::Unfold}, Case{7, &fade, Anim::None}})
        EXPECT_EQ(Anim::GetEffectiveType(c.type, *c.sys), c.expected) << c.type;
}

TEST(PopupAnimation, UnfoldStepsFollowTheElapsedTime)
{
    // Bottom-right alert, 300 x 100: steps 10 down, 30 across.
    Anim anim;
    const CRect rectWindow(1620, 940, 1920, 1040);
    anim.Start(TRUE, Anim::Unfold, CSize(300, 100), rectWindow, kWork, 10, 1000);
    EXPECT_EQ(anim.GetGrowthStep(), CSize(30, 10));
    EXPECT_EQ(anim.GetSize(), CSize(30, 10));
    EXPECT_FALSE(anim.IsAnchoredLeft());
    EXPECT_FALSE(anim.IsAnchoredTop());
    EXPECT_EQ(anim.DoStep(1030, 30, FALSE), Anim::Continue);
    EXPECT_EQ(anim.GetSize(), CSize(60, 20));
    // A late timer makes up for the lost steps.
    EXPECT_EQ(anim.DoStep(1120, 30, FALSE), Anim::Continue);
    EXPECT_EQ(anim.GetSize(), CSize(150, 50));
    EXPECT_EQ(anim.DoStep(1900, 30, FALSE), Anim::Finish);
    EXPECT_EQ(anim.GetSize(), CSize(300, 100));
    EXPECT_TRUE(anim.IsFinished());
}

TEST(PopupAnimation, TwoAlertsKeepTheirOwnClock)
{
    // A steps at 30, then B starts at 3000. A's next tick at 3030 owes it
    // 100 steps; a clock shared with B would give it one.
    Anim a, b;
    const CRect rectA(1620, 940, 1920, 1040), rectB(0, 0, 300, 100);
    a.Start(TRUE, Anim::Unfold, CSize(30000, 10000), rectA, kWork, 10, 0);
    EXPECT_EQ(a.DoStep(30, 30, FALSE), Anim::Continue);
    EXPECT_EQ(a.GetSize(), CSize(60, 20));
    b.Start(TRUE, Anim::Unfold, CSize(30000, 10000), rectB, kWork, 10, 3000);
    EXPECT_EQ(a.DoStep(3030, 30, FALSE), Anim::Continue);
    EXPECT_EQ(a.GetSize(), CSize(60 + 100 * 30, 20 + 100 * 10));
    EXPECT_EQ(b.DoStep(3030, 30, FALSE), Anim::Continue);
    EXPECT_EQ(b.GetSize(), CSize(60, 20));
}

TEST(PopupAnimation, SlideDirectionAndClosingFade)
{
    // Bottom-right: nearer its side than the centre: a horizontal slide.
    Anim slide;
    slide.Start(TRUE, Anim::Slide, CSize(300, 100), CRect(1620, 940, 1920, 1040), kWork, 10, 0);
    EXPECT_FALSE(slide.IsVerticalSlide());
    EXPECT_EQ(slide.GetSize(), CSize(30, 100));
    // Bottom-centre: a vertical one.
    Anim up;
    up.Start(TRUE, Anim::Slide, CSize(300, 100), CRect(810, 940, 1110, 1040), kWork, 10, 0);
    EXPECT_TRUE(up.IsVerticalSlide());
    EXPECT_EQ(up.GetSize(), CSize(300, 10));

    // Closing by fade: 5 per tick, closed at 50.
    Anim fade;
    fade.Start(FALSE, Anim::Fade, CSize(300, 100), CRect(1620, 940, 1920, 1040), kWork, 10, 0);
    Anim::Step step = Anim::Continue;
    int ticks = 0;
    for (; step == Anim::Continue && ticks < 50; ++ticks)
        step = fade.DoStep(30 * (ticks + 1), 30, FALSE);
    EXPECT_EQ(step, Anim::Close);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(fade.GetFadePercent(), 50);

    // Hovered while closing: finished as opened, whole again.
    Anim shrink;
    shrink.Start(FALSE, Anim::Unfold, CSize(300, 100), CRect(1620, 940, 1920, 1040), kWork, 10, 0);
    EXPECT_EQ(shrink.DoStep(30, 30, FALSE), Anim::Continue);
    EXPECT_EQ(shrink.GetSize(), CSize(270, 90));
    EXPECT_EQ(shrink.DoStep(60, 30, TRUE), Anim::Finish);
    EXPECT_EQ(shrink.GetSize(), CSize(300, 100));
    EXPECT_FALSE(shrink.IsClosing());
}

} // namespace popup_layout_test
