// The slide of an auto-hidden pane, without windows: step sizes, how many
// steps a slide takes on each edge and in each style, and where it ends.
#include "VizoSlideSteps.h"

#include <gtest/gtest.h>

namespace {

// The auto-hide dock bars of a 1000 x 800 dock site, 20 px thick.
CRect SlideDockBar(DWORD dwAlign)
{
    switch (dwAlign) {
    case VIZO_SLIDE_ALIGN_LEFT:
        return CRect(0, 0, 20, 800);
    case VIZO_SLIDE_ALIGN_RIGHT:
        return CRect(980, 0, 1000, 800);
    case VIZO_SLIDE_ALIGN_TOP:
        return CRect(0, 0, 1000, 20);
    default:
        return CRect(0, 780, 1000, 800);
    }
}

// The pane hidden behind its dock bar (style 1: leading edge at the bar's
// far edge) or collapsed against it (style 2).
CRect SlideHiddenPane(DWORD dwAlign, int nExtent, int nStyle)
{
    const CRect bar = SlideDockBar(dwAlign);
    const int n = nStyle == VIZO_SLIDE_STYLE_GROW ? 0 : nExtent;
    switch (dwAlign) {
    case VIZO_SLIDE_ALIGN_LEFT:
        return CRect(bar.right - n, 0, bar.right, 800);
    case VIZO_SLIDE_ALIGN_RIGHT:
        return CRect(bar.left, 0, bar.left + n, 800);
    case VIZO_SLIDE_ALIGN_TOP:
        return CRect(0, bar.bottom - n, 1000, bar.bottom);
    default:
        return CRect(0, bar.top, 1000, bar.top + n);
    }
}

// The slider against the pane's far edge, 6 px.
CRect SlideSliderFor(const CRect& pane, DWORD dwAlign)
{
    switch (dwAlign) {
    case VIZO_SLIDE_ALIGN_LEFT:
        return CRect(pane.right, pane.top, pane.right + 6, pane.bottom);
    case VIZO_SLIDE_ALIGN_RIGHT:
        return CRect(pane.left - 6, pane.top, pane.left, pane.bottom);
    case VIZO_SLIDE_ALIGN_TOP:
        return CRect(pane.left, pane.bottom, pane.right, pane.bottom + 6);
    default:
        return CRect(pane.left, pane.top - 6, pane.right, pane.top);
    }
}

struct SlideRun {
    int nSteps = 0;
    CRect pane;
    CRect slider;
};

// Runs a slide the way the pane's timer does: a step, then the end check.
SlideRun RunSlide(CRect pane, CRect slider, const CRect& full, DWORD dwAlign, int nStyle, int nStep, BOOL bOut,
                  BOOL bRTL = FALSE)
{
    SlideRun run;
    const CRect bar = SlideDockBar(VizoSlideMirrorAlignment(dwAlign, bRTL));
    while (run.nSteps < 1000) {
        VizoSlideOneStep(pane, slider, bar, full, dwAlign, nStyle, nStep, bOut, bRTL);
        ++run.nSteps;
        if (VizoSlideFinished(pane, bar, full, dwAlign, nStyle, bOut, bRTL))
            break;
    }
    run.pane = pane;
    run.slider = slider;
    return run;
}

} // namespace

TEST(VizoSlideSteps, StepIsATwelfthAtLeastOnePixelOrAllAtOnce)
{
    struct {
        int nExtent;
        BOOL bOneStep;
        int nStep;
    } cases[] = {
        {300, FALSE, 25}, {250, FALSE, 20}, {12, FALSE, 1}, {11, FALSE, 1}, {0, FALSE, 1},
        {300, TRUE, 300}, {0, TRUE, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VizoSlideStep(c.nExtent, c.bOneStep), c.nStep) << c.nExtent << " one step " << c.bOneStep;
}

// Style 1 on each edge: out in 12 steps of 25 to just beside the dock bar,
// the slider moving with the pane; back in 12 steps to behind the bar.
TEST(VizoSlideSteps, MoveStyleTakesTwelveStepsOutAndInOnEveryEdge)
{
    for (DWORD dwAlign : {VIZO_SLIDE_ALIGN_LEFT, VIZO_SLIDE_ALIGN_RIGHT, VIZO_SLIDE_ALIGN_TOP,
                          VIZO_SLIDE_ALIGN_BOTTOM}) {
        SCOPED_TRACE(dwAlign);
        const CRect hidden = SlideHiddenPane(dwAlign, 300, VIZO_SLIDE_STYLE_MOVE);
        const int nStep = VizoSlideStep(VizoSlideExtent(hidden, dwAlign));
        ASSERT_EQ(nStep, 25);
        const SlideRun out = RunSlide(hidden, SlideSliderFor(hidden, dwAlign), hidden, dwAlign,
                                      VIZO_SLIDE_STYLE_MOVE, nStep, TRUE);
        EXPECT_EQ(out.nSteps, 12);
        const CRect bar = SlideDockBar(dwAlign);
        CRect shown = hidden;
        switch (dwAlign) {
        case VIZO_SLIDE_ALIGN_LEFT:
            shown.OffsetRect(300, 0);
            EXPECT_EQ(out.pane.left, bar.right);
            break;
        case VIZO_SLIDE_ALIGN_RIGHT:
            shown.OffsetRect(-300, 0);
            EXPECT_EQ(out.pane.right, bar.left);
            break;
        case VIZO_SLIDE_ALIGN_TOP:
            shown.OffsetRect(0, 300);
            EXPECT_EQ(out.pane.top, bar.bottom);
            break;
        default:
            shown.OffsetRect(0, -300);
            EXPECT_EQ(out.pane.bottom, bar.top);
            break;
        }
        EXPECT_EQ(out.pane, shown);
        EXPECT_EQ(out.slider, SlideSliderFor(shown, dwAlign));

        const SlideRun in = RunSlide(out.pane, out.slider, hidden, dwAlign, VIZO_SLIDE_STYLE_MOVE, nStep, FALSE);
        EXPECT_EQ(in.nSteps, 12);
        EXPECT_EQ(in.pane, hidden);
    }
}

// A step that does not divide the extent overshoots on the last step out;
// the correction pulls the pane back flush with the dock bar.
TEST(VizoSlideSteps, LastStepOutIsCorrectedToTheDockBar)
{
    const CRect hidden = SlideHiddenPane(VIZO_SLIDE_ALIGN_LEFT, 250, VIZO_SLIDE_STYLE_MOVE);
    const SlideRun out = RunSlide(hidden, SlideSliderFor(hidden, VIZO_SLIDE_ALIGN_LEFT), hidden,
                                  VIZO_SLIDE_ALIGN_LEFT, VIZO_SLIDE_STYLE_MOVE, 23, TRUE);
    EXPECT_EQ(out.nSteps, 11);
    EXPECT_EQ(out.pane, CRect(20, 0, 270, 800));
    EXPECT_EQ(out.slider, CRect(270, 0, 276, 800));
    EXPECT_EQ(VizoCalcSlideCorrection(CRect(25, 0, 275, 800), SlideDockBar(VIZO_SLIDE_ALIGN_LEFT),
                                      VIZO_SLIDE_ALIGN_LEFT, FALSE),
              CPoint(-5, 0));
    EXPECT_EQ(VizoCalcSlideCorrection(CRect(20, 0, 270, 800), SlideDockBar(VIZO_SLIDE_ALIGN_LEFT),
                                      VIZO_SLIDE_ALIGN_LEFT, FALSE),
              CPoint(0, 0));
}

TEST(VizoSlideSteps, NarrowPaneSlidesByOnePixelAndRemoteSessionInOneStep)
{
    const CRect narrow = SlideHiddenPane(VIZO_SLIDE_ALIGN_TOP, 11, VIZO_SLIDE_STYLE_MOVE);
    const int nStep = VizoSlideStep(VizoSlideExtent(narrow, VIZO_SLIDE_ALIGN_TOP));
    EXPECT_EQ(nStep, 1);
    EXPECT_EQ(RunSlide(narrow, SlideSliderFor(narrow, VIZO_SLIDE_ALIGN_TOP), narrow, VIZO_SLIDE_ALIGN_TOP,
                       VIZO_SLIDE_STYLE_MOVE, nStep, TRUE)
                  .nSteps,
              11);

    const CRect wide = SlideHiddenPane(VIZO_SLIDE_ALIGN_RIGHT, 300, VIZO_SLIDE_STYLE_MOVE);
    const int nOne = VizoSlideStep(VizoSlideExtent(wide, VIZO_SLIDE_ALIGN_RIGHT), TRUE);
    const SlideRun out = RunSlide(wide, SlideSliderFor(wide, VIZO_SLIDE_ALIGN_RIGHT), wide, VIZO_SLIDE_ALIGN_RIGHT,
                                  VIZO_SLIDE_STYLE_MOVE, nOne, TRUE);
    EXPECT_EQ(out.nSteps, 1);
    EXPECT_EQ(out.pane.right, 980);
}

// Style 2: the pane grows from nothing to its full extent and shrinks back;
// the slider keeps against the far edge and the pane never passes the full
// extent or turns inside out.
TEST(VizoSlideSteps, GrowStyleReachesTheFullExtentAndShrinksToNothing)
{
    for (DWORD dwAlign : {VIZO_SLIDE_ALIGN_LEFT, VIZO_SLIDE_ALIGN_RIGHT, VIZO_SLIDE_ALIGN_TOP,
                          VIZO_SLIDE_ALIGN_BOTTOM}) {
        SCOPED_TRACE(dwAlign);
        const CRect full = SlideHiddenPane(dwAlign, 300, VIZO_SLIDE_STYLE_MOVE);
        const CRect collapsed = SlideHiddenPane(dwAlign, 300, VIZO_SLIDE_STYLE_GROW);
        const int nStep = VizoSlideStep(VizoSlideExtent(full, dwAlign));
        const SlideRun out = RunSlide(collapsed, SlideSliderFor(collapsed, dwAlign), full, dwAlign,
                                      VIZO_SLIDE_STYLE_GROW, 40, TRUE);
        EXPECT_EQ(out.nSteps, 8) << "300 / 40 rounded up; the last step stops at the full extent";
        EXPECT_EQ(VizoSlideExtent(out.pane, dwAlign), 300);
        EXPECT_EQ(out.slider, SlideSliderFor(out.pane, dwAlign));
        const SlideRun in = RunSlide(out.pane, out.slider, full, dwAlign, VIZO_SLIDE_STYLE_GROW, nStep, FALSE);
        EXPECT_EQ(in.nSteps, 12);
        EXPECT_EQ(in.pane, collapsed);
        EXPECT_EQ(in.slider, SlideSliderFor(collapsed, dwAlign));
    }
}

// In a right-to-left dock site left and right swap.
TEST(VizoSlideSteps, RightToLeftSiteSwapsLeftAndRight)
{
    CRect r(100, 0, 200, 10);
    VizoOffsetForSlide(r, VIZO_SLIDE_ALIGN_LEFT, 10, TRUE, TRUE);
    EXPECT_EQ(r.left, 90);
    VizoOffsetForSlide(r, VIZO_SLIDE_ALIGN_RIGHT, 10, TRUE, TRUE);
    EXPECT_EQ(r.left, 100);
    const CRect hidden = SlideHiddenPane(VIZO_SLIDE_ALIGN_RIGHT, 300, VIZO_SLIDE_STYLE_MOVE);
    const SlideRun out = RunSlide(hidden, SlideSliderFor(hidden, VIZO_SLIDE_ALIGN_RIGHT), hidden,
                                  VIZO_SLIDE_ALIGN_LEFT, VIZO_SLIDE_STYLE_MOVE, 25, TRUE, TRUE);
    EXPECT_EQ(out.nSteps, 12);
    EXPECT_EQ(out.pane.right, 980);
}

TEST(VizoSlideSteps, UnknownAlignmentNeverFinishesNorMoves)
{
    CRect pane(0, 0, 10, 10), slider(10, 0, 16, 10);
    VizoSlideOneStep(pane, slider, CRect(), CRect(0, 0, 10, 10), 0, VIZO_SLIDE_STYLE_MOVE, 5, TRUE, FALSE);
    EXPECT_EQ(pane, CRect(0, 0, 10, 10));
    EXPECT_FALSE(VizoSlideFinished(pane, CRect(), pane, 0x3000, VIZO_SLIDE_STYLE_MOVE, TRUE, FALSE));
}
