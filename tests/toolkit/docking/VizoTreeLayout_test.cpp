// The layout tree's arithmetic without windows: distribution of a node's
// extent, percentages, where panes and groups land beside a pane, stretch
// bounds, slider drag limits and tracking, and the docked-size clamp.
#include "VizoDockClamp.h"
#include "VizoTreeLayout.h"

#include <gtest/gtest.h>

namespace {

using L = CVizoTreeLayout;

// A node split side by side: the first part nFirst wide, a 6-pixel slider,
// the rest the second part.
L::SPLIT Beside(int nExtent, int nFirst, int nFirstShare = -1, int nSecondShare = -1)
{
    L::SPLIT s;
    s.nExtent = nExtent;
    s.nFirst = nFirst;
    // An extent of 300 with 100 for the first part leaves 300 - 100 - 6 = 194 here. With a first
    // part as wide as the node the result is -6, so callers building a node with a hidden part
    // overwrite nSecond afterwards.
    s.nSecond = nExtent - nFirst - 6;
    s.nFirstShare = nFirstShare;
    s.nSecondShare = nSecondShare;
    return s;
}

// The share is measured from the old extents, 100 of 300 being 33.3 percent. Growing by 100 adds
// the other 66.7 percent, cut to 66, which gives 166; shrinking by 100 takes off 33, which gives
// 67. The reported share stays 33 in both cases because it describes the node before the change.
TEST(VizoTreeLayoutTest, DistributesGrowthByTheOtherShareAndShrinkByTheOwn)
{
    struct Case {
        const char* name;
        L::SPLIT split;
        int nNewExtent;
        int nFirst;
        int nShare;
    };
    L::SPLIT firstWhole = Beside(300, 300, 100, 100);
    firstWhole.nSecond = 0;
    firstWhole.bSecondEmpty = TRUE;
    // With the first part empty its size cannot be measured, so the stored 20 decides: 20 percent
    // of 300 is 60.
    L::SPLIT secondWhole = Beside(300, 0, 20, 80);
    secondWhole.nSecond = 300;
    secondWhole.bFirstEmpty = TRUE;
    L::SPLIT empty = Beside(0, 0);
    empty.nSecond = 0;
    // The first part's stored 100 does not win here. The neighbour's stored 30 leaves 70 percent
    // for the first part, so 210 of 300.
    L::SPLIT stackedShown = Beside(300, 300, 100, 30);
    stackedShown.nSecond = 0;
    stackedShown.bSecondEmpty = TRUE;
    stackedShown.bStacked = TRUE;
    const Case cases[] = {
        {"grown to 400", Beside(300, 100), 400, 166, 33},
        {"shrunk to 200", Beside(300, 100), 200, 67, 33},
        {"same extent", Beside(300, 100), 300, 100, 33},
        // The second part was just shown with a stored 100: half each.
        {"neighbour shown with 100", firstWhole, 300, 150, 50},
        // The first part measured as nothing claims its stored 20.
        {"first part back at its share", secondWhole, 300, 60, 20},
        // An empty node has no share to measure: half, no division by zero.
        {"empty node", empty, 100, 50, 50},
        {"stacked, neighbour shown", stackedShown, 300, 210, 70},
    };
    for (const Case& c : cases) {
        // The trace adds the case name to a failure, since both expectations below are shared by
        // the whole table.
        SCOPED_TRACE(c.name);
        const L::RESULT r = L::Distribute(c.split, c.nNewExtent);
        EXPECT_EQ(c.nFirst, r.nFirst);
        EXPECT_EQ(c.nShare, r.nFirstShare);
    }
}

// Half is the fallback where a measured share would be 0 or 100 percent, which would leave one
// part with nothing when the node is next resized.
TEST(VizoTreeLayoutTest, PartsMeasuredAtNothingOrEverythingCountAsHalf)
{
    // A first part measured at 0 or at the whole extent gives p = 50.
    L::SPLIT zero = Beside(300, 0);
    zero.nSecond = 294;
    EXPECT_DOUBLE_EQ(50.0, L::CalcBase(zero, TRUE).dShare);
    L::SPLIT whole = Beside(300, 300);
    whole.nSecond = 0;
    EXPECT_DOUBLE_EQ(50.0, L::CalcBase(whole, TRUE).dShare);
    // Relies on a default-constructed SPLIT describing a node without extent, so this also covers
    // the division by zero, for the exact share as well as for the whole-number one from
    // RecalcShare.
    L::SPLIT nothing;
    EXPECT_DOUBLE_EQ(50.0, L::CalcBase(nothing, TRUE).dShare);
    EXPECT_EQ(50, L::RecalcShare(nothing));
}

TEST(VizoTreeLayoutTest, RecalcKeepsStoredSharesAsTheyAre)
{
    // 100 of 300 is 33.3, reported as the whole number 33.
    EXPECT_EQ(33, L::RecalcShare(Beside(300, 100)));
    // Layout reads a stored 100 as 50, bookkeeping keeps it.
    L::SPLIT firstWhole = Beside(300, 300, 100, 100);
    firstWhole.nSecond = 0;
    firstWhole.bSecondEmpty = TRUE;
    // The second part's stored 100 leaves 0 for the first. Distribute turns the same split into
    // 50, so the two results must not be used in place of each other.
    EXPECT_EQ(0, L::RecalcShare(firstWhole));
    EXPECT_EQ(50, L::Distribute(firstWhole, 300).nFirstShare);
}

TEST(VizoTreeLayoutTest, PlacesPartsAndSliderAlongTheAxis)
{
    CRect first, slider, second;
    // The first part's extent is relative to the node's own origin: 10 + 166 = 176 ends the first
    // part, and 6 more starts the second at 182. The second part takes what remains up to 410.
    L::PlaceParts(CRect(10, 20, 410, 320), FALSE, 166, 6, first, slider, second);
    EXPECT_EQ(CRect(10, 20, 176, 320), first);
    EXPECT_EQ(CRect(176, 20, 182, 320), slider);
    EXPECT_EQ(CRect(182, 20, 410, 320), second);
    // TRUE runs the axis from top to bottom, so the slider fills 40 to 46 and the full width stays
    // with both parts.
    L::PlaceParts(CRect(0, 0, 100, 100), TRUE, 40, 6, first, slider, second);
    EXPECT_EQ(CRect(0, 0, 100, 40), first);
    EXPECT_EQ(CRect(0, 46, 100, 100), second);
    // Too small a node never turns the second part inside out.
    L::PlaceParts(CRect(0, 0, 100, 100), FALSE, 98, 6, first, slider, second);
    // 98 + 6 = 104 would lie past the right edge at 100, so the left edge stops there and the
    // second part has zero width.
    EXPECT_EQ(100, second.left);
}

TEST(VizoTreeLayoutTest, PaneBesidePaneTakesAtMostHalfTheTarget)
{
    struct Case {
        const char* name;
        DWORD align;
        CRect rectNew;
        CSize sizeMin;
        BOOL bRTL;
        CRect target, fresh, slider;
        DWORD style;
        BOOL bNewFirst;
    };
    const CRect t(0, 0, 400, 300);
    // Along the docking axis the new pane's size is raised to its minimum and capped at half the
    // target. A width of 10 with minimum 80 becomes 80, 300 beside 400 becomes 200, and a height
    // of 500 below 300 becomes 150. The slider's 6 pixels come out of the target's part: 400 - 200
    // - 6 leaves it 194. Across the axis the pane takes the target's full size.
    const Case cases[] = {
        {"100 right of 400", 0x4000, CRect(0, 0, 100, 50), CSize(0, 0), FALSE, CRect(0, 0, 294, 300),
         CRect(300, 0, 400, 300), CRect(294, 0, 300, 300), L::kSliderVertical, FALSE},
        {"300 left of 400", 0x1000, CRect(0, 0, 300, 50), CSize(0, 0), FALSE, CRect(206, 0, 400, 300),
         CRect(0, 0, 200, 300), CRect(200, 0, 206, 300), L::kSliderVertical, TRUE},
        {"narrow pane widened to its minimum", 0x4000, CRect(0, 0, 10, 50), CSize(80, 0), FALSE,
         CRect(0, 0, 314, 300), CRect(320, 0, 400, 300), CRect(314, 0, 320, 300), L::kSliderVertical, FALSE},
        {"top", 0x2000, CRect(0, 0, 10, 100), CSize(0, 0), FALSE, CRect(0, 106, 400, 300), CRect(0, 0, 400, 100),
         CRect(0, 100, 400, 106), L::kSliderHorizontal, TRUE},
        {"bottom", 0x8000, CRect(0, 0, 10, 500), CSize(0, 0), FALSE, CRect(0, 0, 400, 144),
         CRect(0, 150, 400, 300), CRect(0, 144, 400, 150), L::kSliderHorizontal, FALSE},
        {"right-to-left left is right", 0x1000, CRect(0, 0, 100, 50), CSize(0, 0), TRUE, CRect(0, 0, 294, 300),
         CRect(300, 0, 400, 300), CRect(294, 0, 300, 300), L::kSliderVertical, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target and the new pane are passed in and overwritten with the result, so each case
        // starts from fresh copies.
        CRect target = t, fresh = c.rectNew, slider;
        DWORD style = 0;
        // -1 is neither TRUE nor FALSE, so a call that leaves the flag unset fails the comparison
        // below.
        BOOL bNewFirst = -1;
        ASSERT_TRUE(L::CalcBesideRects(target, fresh, slider, style, c.align, c.sizeMin, c.bRTL, bNewFirst));
        EXPECT_EQ(c.target, target);
        EXPECT_EQ(c.fresh, fresh);
        EXPECT_EQ(c.slider, slider);
        EXPECT_EQ(c.style, style);
        EXPECT_EQ(c.bNewFirst, bNewFirst);
    }
    CRect target = t, fresh(0, 0, 10, 10), slider;
    DWORD style = 0;
    BOOL bNewFirst = FALSE;
    // An alignment without a side is refused, and the target keeps its rectangle.
    EXPECT_FALSE(L::CalcBesideRects(target, fresh, slider, style, 0, CSize(), FALSE, bNewFirst));
    EXPECT_EQ(t, target);
}

TEST(VizoTreeLayoutTest, GroupBesidePaneIsRaisedToItsMinimumFirst)
{
    struct Case {
        DWORD align;
        CRect group;
        CSize sizeMin;
        CRect target, placed, slider;
    };
    const CRect t(0, 0, 400, 300);
    // The second row raises a group of 20 to its minimum of 120, which is still under half of 400.
    // The third cuts a height of 400 to 150, half of 300.
    const Case cases[] = {
        {0x4000, CRect(0, 0, 100, 10), CSize(0, 0), CRect(0, 0, 294, 300), CRect(300, 0, 400, 300),
         CRect(294, 0, 300, 300)},
        {0x1000, CRect(0, 0, 20, 10), CSize(120, 0), CRect(126, 0, 400, 300), CRect(0, 0, 120, 300),
         CRect(120, 0, 126, 300)},
        {0x2000, CRect(0, 0, 20, 400), CSize(0, 0), CRect(0, 156, 400, 300), CRect(0, 0, 400, 150),
         CRect(0, 150, 400, 156)},
        {0x8000, CRect(0, 0, 20, 50), CSize(0, 0), CRect(0, 0, 400, 244), CRect(0, 250, 400, 300),
         CRect(0, 244, 400, 250)},
    };
    for (const Case& c : cases) {
        // The alignment is traced as a decimal number, so 0x4000 shows up as 16384 in a failure.
        SCOPED_TRACE(c.align);
        CRect target = t, group = c.group, slider;
        DWORD style = 0;
        L::CalcInsertRects(target, group, slider, style, c.align, CSize(), c.sizeMin);
        EXPECT_EQ(c.target, target);
        EXPECT_EQ(c.placed, group);
        EXPECT_EQ(c.slider, slider);
        // 0xA000 combines 0x2000 and 0x8000, the top and bottom sides, whose slider lies
        // horizontally.
        EXPECT_EQ((c.align & 0xA000) ? L::kSliderHorizontal : L::kSliderVertical, style);
    }
    // 0x3000 mixes two sides and matches neither. The odd starting values make a write to the
    // group or the style visible.
    CRect target = t, group(1, 2, 3, 4), slider(5, 6, 7, 8);
    DWORD style = 9;
    L::CalcInsertRects(target, group, slider, style, 0x3000, CSize(), CSize());
    EXPECT_EQ(CRect(1, 2, 3, 4), group);
    EXPECT_EQ(9u, style);
}

// The last argument says which edge moves: with TRUE a negative amount shrinks the node, with
// FALSE a positive one does. The limit has the same sign as the request.
TEST(VizoTreeLayoutTest, StretchIsBoundedByTheMinimumBothWays)
{
    const CRect r(0, 0, 200, 100);
    const CSize min(50, 40);
    // A shrink larger than the node allows: current size minus minimum.
    EXPECT_EQ(CSize(-150, 0), L::CalcAvailableStretch(r, min, -500, 0, TRUE));
    // 200 - 50 = 150 is all the width that can be given up, so 500 is cut to 150.
    EXPECT_EQ(CSize(150, 0), L::CalcAvailableStretch(r, min, 500, 0, FALSE));
    EXPECT_EQ(CSize(0, -60), L::CalcAvailableStretch(r, min, 0, -70, TRUE));
    // Growing is free.
    EXPECT_EQ(CSize(30, 0), L::CalcAvailableStretch(r, min, 30, 0, TRUE));
    EXPECT_EQ(CSize(-30, 0), L::CalcAvailableStretch(r, min, -30, 0, FALSE));
    // Already below its minimum: nothing.
    EXPECT_EQ(CSize(0, 0), L::CalcAvailableStretch(CRect(0, 0, 20, 100), min, -5, 0, TRUE));
}

TEST(VizoTreeLayoutTest, SliderLimitsAndTrackingStopShortOfThem)
{
    int nMin = 0, nMax = 0;
    // Node 0..400, slider at 194..200, minima 50 and 60.
    L::CalcInnerSliderLimits(CRect(0, 0, 400, 300), CSize(50, 0), CSize(60, 0), CRect(194, 0, 200, 300), FALSE,
                             nMin, nMax);
    // Limits are offsets from the slider's present place, not positions. The low one is 50 - 194 =
    // -144, the high one 400 - 60 - 200 - 1 = 139. Stacked, the low limit is one pixel tighter,
    // -143, so the two orientations need separate expectations.
    EXPECT_EQ(-144, nMin);
    EXPECT_EQ(139, nMax);
    L::CalcInnerSliderLimits(CRect(0, 0, 300, 400), CSize(0, 50), CSize(0, 60), CRect(0, 194, 300, 200), TRUE,
                             nMin, nMax);
    EXPECT_EQ(-143, nMin);
    EXPECT_EQ(139, nMax);

    // A right-docked group 250 wide, minimum 40; the frame's inner area.
    const CRect root(1030, 0, 1280, 800), inner(4, 4, 1276, 796), slider(1024, 0, 1030, 800);
    // The group may shrink until its left edge reaches 1280 - 40 = 1240, which bounds the drag to
    // the right. To the left it may grow up to the frame's inner edge at 4. Both limits stop one
    // pixel short.
    L::CalcDefaultSliderLimits(root, CSize(40, 0), inner, slider, 0x4000, nMin, nMax);
    EXPECT_EQ(4 - 1024 + 1, nMin);
    EXPECT_EQ(1240 - 1030 - 1, nMax);
    const CRect leftSlider(250, 0, 256, 800);
    // Docked left, the roles swap: the minimum of 40 bounds the negative direction and the inner
    // area's right edge the positive one.
    L::CalcDefaultSliderLimits(CRect(0, 0, 250, 800), CSize(40, 0), inner, leftSlider, 0x1000, nMin, nMax);
    EXPECT_EQ(40 - 250 + 1, nMin);
    EXPECT_EQ(1276 - 256 - 1, nMax);

    // Tracking: 25 short of the bounds and no jump back past them.
    const CRect drag(100, 0, 106, 300), bounds(20, 0, 400, 300);
    // The 6-pixel slider is centred on the pointer, so 200 gives 197 to 203. Out of range, its
    // near edge stops at 20 + 25 = 45, or its far edge at 400 - 25 = 375.
    EXPECT_EQ(CRect(197, 0, 203, 300), L::TrackRect(drag, bounds, CPoint(200, 10), TRUE, 6, 25));
    EXPECT_EQ(CRect(45, 0, 51, 300), L::TrackRect(drag, bounds, CPoint(-900, 10), TRUE, 6, 25));
    EXPECT_EQ(CRect(369, 0, 375, 300), L::TrackRect(drag, bounds, CPoint(900, 10), TRUE, 6, 25));
    EXPECT_EQ(CRect(0, 25, 300, 31), L::TrackRect(CRect(0, 100, 300, 106), CRect(0, 0, 300, 300), CPoint(5, 0),
                                                  FALSE, 6, 25));
    // A negative margin counts as none.
    EXPECT_EQ(CRect(20, 0, 26, 300), L::TrackRect(drag, bounds, CPoint(0, 0), TRUE, 6, -3));
}

// The edge on the frame side stays put and the opposite one moves by the offset. An offset that
// would go below the minimum is cut: 1000 + 500 stops at 1250 - 40 = 1210, and 600 + 150 stops at
// 700 - 20 = 680.
TEST(VizoTreeLayoutTest, DefaultSliderMovesTheEdgeFacingTheClientArea)
{
    const CRect root(1000, 0, 1250, 800);
    EXPECT_EQ(CRect(950, 0, 1250, 800), L::MoveDefaultSliderEdge(root, CSize(40, 0), 0x4000, -50, FALSE));
    EXPECT_EQ(CRect(1210, 0, 1250, 800), L::MoveDefaultSliderEdge(root, CSize(40, 0), 0x4000, 500, FALSE));
    EXPECT_EQ(CRect(0, 0, 300, 800), L::MoveDefaultSliderEdge(CRect(0, 0, 250, 800), CSize(), 0x1000, 50, FALSE));
    EXPECT_EQ(CRect(0, 0, 800, 130), L::MoveDefaultSliderEdge(CRect(0, 0, 800, 100), CSize(), 0x2000, 30, FALSE));
    EXPECT_EQ(CRect(0, 500, 800, 700), L::MoveDefaultSliderEdge(CRect(0, 600, 800, 700), CSize(0, 20), 0x8000,
                                                                 -100, FALSE));
    EXPECT_EQ(CRect(0, 680, 800, 700), L::MoveDefaultSliderEdge(CRect(0, 600, 800, 700), CSize(0, 20), 0x8000,
                                                                 150, FALSE));
    // Right-to-left mirrors the side, so 0x4000 now moves the right edge, from 1250 to 1300.
    EXPECT_EQ(CRect(1000, 0, 1300, 800), L::MoveDefaultSliderEdge(root, CSize(), 0x4000, 50, TRUE));
}

TEST(VizoTreeLayoutTest, SavedSliderStylesNeedOneOrientationAndASaneThickness)
{
    struct Case {
        DWORD style;
        int thickness;
        BOOL ok;
    };
    // Exactly one of the bits 0x1 and 0x2 must be set; both or neither fail, while the extra high
    // bit does no harm. A thickness of 100 still passes, 0 and 101 do not.
    const Case cases[] = {
        {0x10000002, 6, TRUE}, {0x1, 100, TRUE}, {0x3, 6, FALSE}, {0x10000000, 6, FALSE},
        {0x2, 0, FALSE},       {0x2, -4, FALSE}, {0x2, 101, FALSE},
    };
    // std::hex stays in force for the rest of the message, so the thickness is printed in
    // hexadecimal too: 100 reads as 64.
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, L::IsValidSliderStyle(c.style, c.thickness)) << std::hex << c.style << " " << c.thickness;
}

TEST(VizoDockClampTest, DockedGroupsTakeAtMostHalfTheClientArea)
{
    struct Case {
        CRect rect;
        DWORD side;
        BOOL bRTL;
        BOOL changed;
        CRect out;
    };
    const CRect bounds(0, 0, 1000, 600);
    // The cut keeps the edge the group is docked to: 700 wide on the left becomes 0 to 500, on the
    // right 500 to 1000. Right-to-left keeps the opposite edge, so the same left group becomes 200
    // to 700. A group of 250 is under the limit of 500, and side 0 is left alone even at 700.
    const Case cases[] = {
        {CRect(0, 0, 1000, 400), 0x2000, FALSE, TRUE, CRect(0, 0, 1000, 300)},
        {CRect(0, 100, 1000, 600), 0x8000, FALSE, TRUE, CRect(0, 300, 1000, 600)},
        {CRect(0, 0, 700, 600), 0x1000, FALSE, TRUE, CRect(0, 0, 500, 600)},
        {CRect(300, 0, 1000, 600), 0x4000, FALSE, TRUE, CRect(500, 0, 1000, 600)},
        {CRect(0, 0, 700, 600), 0x1000, TRUE, TRUE, CRect(200, 0, 700, 600)},
        {CRect(300, 0, 1000, 600), 0x4000, TRUE, TRUE, CRect(300, 0, 800, 600)},
        {CRect(0, 0, 250, 600), 0x4000, FALSE, FALSE, CRect(0, 0, 250, 600)},
        {CRect(0, 0, 700, 600), 0, FALSE, FALSE, CRect(0, 0, 700, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CRect r = c.rect;
        // 50 is the percentage of the bounds a group may take. The rectangle is changed in place,
        // and the result tells whether it was, so both are compared.
        EXPECT_EQ(c.changed, CVizoDockClamp::ClampDockedRect(r, c.side, bounds, 50, c.bRTL));
        EXPECT_EQ(c.out, r);
    }
}

} // namespace
