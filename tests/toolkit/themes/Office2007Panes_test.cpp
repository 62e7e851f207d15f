// The Office 2007 look's caption bar, Outlook bar, tasks pane, property sheet
// header, popup windows and pane borders, read back from memory DCs.
#include "Office2007Fixture.h"
#include "VizoVmCanvas.h"

#include "VizoCaptionBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoPopupWindow.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoTasksPane.h"
#include "VizoVisualManager2007.h"

#include <functional>

namespace {

class Office2007PanesTest : public Office2007ThemeTest {};

// The largest difference over the three channels, so 250, 250, 250 against 244, 248, 250 gives 6.
// Used for pixels in a gradient, which lie close to an end colour without having to equal it. The
// channel values are promoted to int before the subtraction, so a negative difference reaches abs
// intact.
int Diff(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

} // namespace

TEST_F(Office2007PanesTest, CaptionBarMessageAreaFadesToWhiteOrItsOwnColour)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoCaptionBar bar;
    // No colour of its own: bar face at the bottom, white at the top, framed in the dark shadow.
    CVmCanvas plain(60, 30);
    p->OnDrawCaptionBarInfoArea(plain.DC(), &bar, CRect(0, 0, 60, 30));
    // The pixel is read on the left edge halfway down, where only the frame can be. The mask keeps
    // just the three colour bytes of the global colour for the comparison.
    EXPECT_EQ(plain.At(0, 15), gd.m_clrBarDkShadow & 0xFFFFFF);
    // Rows 28 and 1 lie just inside the frame, which takes rows 29 and 0. They are already a step
    // into the gradient, hence the tolerance.
    EXPECT_LE(Diff(plain.At(30, 28), gd.m_clrBarFace), 12);
    EXPECT_LE(Diff(plain.At(30, 1), RGB(255, 255, 255)), 12);
    // Its own colour: that colour to 150 %, framed at 80 %.
    bar.m_clrBarBackground = RGB(100, 80, 60);
    CVmCanvas own(60, 30);
    p->OnDrawCaptionBarInfoArea(own.DC(), &bar, CRect(0, 0, 60, 30));
    EXPECT_EQ(own.At(0, 15), CVizoDrawManager::ScaleColorPercent(RGB(100, 80, 60), 80));
    EXPECT_LE(Diff(own.At(30, 28), RGB(100, 80, 60)), 8);
    EXPECT_LE(Diff(own.At(30, 1), CVizoDrawManager::ScaleColorPercent(RGB(100, 80, 60), 150)), 8);
}

TEST_F(Office2007PanesTest, CaptionBarButtonTextInMessageMode)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // Two colours that cannot be mistaken for each other, so the returned value tells which of
    // them was chosen.
    p->m_clrMenuBarBtnText = RGB(1, 2, 3);
    p->m_clrMenuText = RGB(4, 5, 6);
    CVizoCaptionBar bar;
    bar.m_bIsMessageBarMode = TRUE;
    bar.m_rectClose = CRect(50, 2, 60, 12);
    CVmCanvas canvas(80, 20);
    // The close button is recognised by its rectangle: the same call with any other rectangle, as
    // in the next line, gets the menu text and not the menu bar's.
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, bar.m_rectClose, FALSE, FALSE, FALSE), RGB(1, 2, 3));
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, CRect(5, 2, 40, 12), FALSE, FALSE, FALSE), RGB(4, 5, 6));
    // Hot buttons and bars outside message mode keep the Office XP colour.
    const COLORREF xp = p->CVizoVisualManagerXP::OnFillCaptionBarButton(canvas.DC(), &bar, CRect(5, 2, 40, 12),
                                                                        FALSE, TRUE, FALSE);
    EXPECT_EQ(p->OnFillCaptionBarButton(canvas.DC(), &bar, CRect(5, 2, 40, 12), FALSE, TRUE, FALSE), xp);
}

TEST_F(Office2007PanesTest, OutlookButtonGradientsWithoutTheirImage)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // Without its image the button falls back to the gradients, which is the path tested here. A
    // loaded style could otherwise cover them with a picture.
    p->m_ctrlOutlookWndPageBtn.CleanUp();
    // The light and dark ends are set far apart, so a gradient drawn upside down misses the
    // tolerance of 12 by a wide margin.
    p->m_clrCheckedStart = RGB(250, 250, 250);  // "HighlightCheckedGradientLight"
    p->m_clrCheckedFinish = RGB(20, 20, 20);    // "HighlightCheckedGradientDark"
    p->m_clrHotStart = RGB(30, 30, 30);         // "HighlightGradientDark"
    p->m_clrHotFinish = RGB(240, 240, 240);     // "HighlightGradientLight"
    p->m_clrOutlookPageTextPressed = RGB(1, 1, 1);
    p->m_clrOutlookPageTextHighlighted = RGB(2, 2, 2);
    // Pressed, not hot: light at the bottom, dark at the top; hot: the other way round.
    const struct {
        BOOL hot, pressed;
        COLORREF bottom, top, text;
    } cases[] = {{FALSE, TRUE, RGB(250, 250, 250), RGB(20, 20, 20), RGB(1, 1, 1)},
                 {TRUE, FALSE, RGB(30, 30, 30), RGB(240, 240, 240), RGB(2, 2, 2)}};
    for (const auto& c : cases) {
        CVmCanvas canvas(40, 40);
        // The colour comes back through this argument. It starts at 0, which is neither expected
        // value, so a call that left it alone would fail.
        COLORREF text = 0;
        p->OnFillOutlookButton(canvas.DC(), CRect(0, 0, 40, 40), c.hot, c.pressed, text);
        EXPECT_LE(Diff(canvas.At(20, 39), c.bottom), 12) << c.hot;
        EXPECT_LE(Diff(canvas.At(20, 0), c.top), 12) << c.hot;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(Office2007PanesTest, PropertySheetHeaderBlueFromTheCaptionColours)
{
    for (const int style : {0, 1}) {
        CVizoVisualManager2007* p = Use(style);
        ASSERT_NE(p, nullptr);
        // Start and finish are the same, which turns the gradient into a flat fill. The pixel in
        // the middle can then be compared exactly.
        p->m_clrAppCaptionActiveStart = RGB(10, 60, 200);
        p->m_clrAppCaptionActiveFinish = RGB(10, 60, 200);
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        CVmCanvas canvas(40, 20);
        p->OnFillPropSheetHeaderArea(canvas.DC(), nullptr, CRect(0, 0, 40, 20));
        if (style == 0) {
            EXPECT_EQ(canvas.At(20, 10), RGB(10, 60, 200));
        } else {
            // The caption colours belong to the blue style only, so in the other style not one
            // pixel may have them.
            EXPECT_EQ(canvas.Count(RGB(10, 60, 200)), 0);
            // Either end may be the lighter one. Each end row only has to be near one of the two
            // bar colours, so the check does not depend on the direction of the gradient.
            for (const CPoint pt : {CPoint(20, 0), CPoint(20, 19)})
                EXPECT_LE(std::min(Diff(canvas.At(pt.x, pt.y), gd.m_clrBarHilite),
                                   Diff(canvas.At(pt.x, pt.y), gd.m_clrBarLight)),
                          12);
        }
    }
}

TEST_F(Office2007PanesTest, ToolBoxGroupFocusedAndPressedHasNoBottomLine)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrFaceFinish = RGB(200, 100, 50);
    // Equal ends again give a flat fill, so the focused caption can be checked for one exact
    // colour.
    p->m_clrCheckedStart = p->m_clrCheckedFinish = RGB(90, 90, 90);
    // The type of the pane decides: a group that belongs to a toolbox takes the path with the
    // bottom line and the focus state. The pane is declared before the group, so the group's
    // pointer to it stays valid to the end.
    CVizoToolBoxEx box;
    CVizoTasksPaneGroup group;
    group.m_pPane = &box;
    group.m_rect = CRect(0, 0, 80, 20);
    const COLORREF line = CVizoDrawManager::ScaleColorPercent(RGB(200, 100, 50), 120);
    for (const BOOL focused : {FALSE, TRUE}) {
        box.m_bFocused = focused;
        CVmCanvas canvas(80, 20);
        p->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, TRUE, FALSE);
        // The line runs along the row under the fill, one pixel in from each side.
        EXPECT_EQ(canvas.At(40, 18) == line, !focused) << focused;
        EXPECT_EQ(canvas.At(1, 18), kBack);
        if (focused)
            EXPECT_EQ(canvas.At(40, 5), RGB(90, 90, 90));
    }
}

TEST_F(Office2007PanesTest, TaskPaneFrameBorderInnerStripsInTheBarFace)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoTaskPaneMiniFrameWnd taskFrame;
    CVizoMiniFrameWnd plainFrame;
    // Two pairs: for each kind of frame one canvas takes the 2007 drawing and the other the Office
    // XP drawing it is compared with.
    CVmCanvas task(60, 60), xp(60, 60), plain(60, 60), base(60, 60);
    p->OnDrawMiniFrameBorder(task.DC(), &taskFrame, CRect(0, 0, 60, 60), 4, 4);
    p->CVizoVisualManagerXP::OnDrawMiniFrameBorder(xp.DC(), &taskFrame, CRect(0, 0, 60, 60), 4, 4);
    // The outer strips in the style's floating border brush, as the Office XP frame has them.
    EXPECT_EQ(task.At(0, 30), xp.At(0, 30));
    // Equal canvases could also mean that neither was painted, so the strip must differ from the
    // background too.
    EXPECT_NE(task.At(0, 30), kBack);
    // With a border of 4 pixels, column 2 is in its inner half, the part that takes the bar face.
    // The pixel in the middle of the frame, checked next, must stay untouched.
    EXPECT_EQ(task.At(2, 30), gd.m_clrBarFace & 0xFFFFFF);
    EXPECT_EQ(task.At(30, 30), kBack);
    // Other mini frames: the Office XP border.
    p->OnDrawMiniFrameBorder(plain.DC(), &plainFrame, CRect(0, 0, 60, 60), 4, 4);
    p->CVizoVisualManagerXP::OnDrawMiniFrameBorder(base.DC(), &plainFrame, CRect(0, 0, 60, 60), 4, 4);
    EXPECT_TRUE(plain.SameAs(base));
}

TEST_F(Office2007PanesTest, PopupCaptionReachesOverTheCallout)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrPopupGradientLight = RGB(240, 230, 200);
    p->m_clrOutlookCaptionTextNormal = RGB(7, 7, 7);
    CVizoPopupWindow popup;
    popup.m_bSmallCaption = TRUE;
    // The caption rectangle starts at 10, 10. For anchor 1 the point 6, 15 lies outside its left
    // edge but within the arrow's 5 pixels, so it must be filled; for anchor 3 the same holds for
    // 20, 6 above the top edge. Anchor 0 adds nothing and only the rectangle itself is painted.
    popup.m_nArrowSize = 5;
    const struct {
        int kind;
        CPoint reached, untouched;
    } cases[] = {{1, CPoint(6, 15), CPoint(20, 8)}, {3, CPoint(20, 6), CPoint(6, 15)}, {0, CPoint(12, 12), CPoint(6, 15)}};
    for (const auto& c : cases) {
        popup.m_nCalloutAnchor = c.kind;
        CVmCanvas canvas(40, 30);
        EXPECT_EQ(p->OnFillPopupWindowCaption(canvas.DC(), CRect(10, 10, 40, 30), &popup), RGB(7, 7, 7));
        EXPECT_EQ(canvas.At(c.reached.x, c.reached.y), RGB(240, 230, 200)) << c.kind;
        // The other side of each case: the caption may grow only towards the callout, not on all
        // sides.
        EXPECT_EQ(canvas.At(c.untouched.x, c.untouched.y), kBack) << c.kind;
    }
}

TEST_F(Office2007PanesTest, TabControlTabsAndSeparatorsAndNavigationStates)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The expected pictures below are drawn with this image, so without it the comparison would
    // say nothing.
    ASSERT_TRUE(p->m_ctrlRibbonBtnPush.IsValid());
    const CRect rect(0, 0, 60, 22);
    // A selected and a pressed tab share frame 2, a hot one takes 1 and a plain one 0.
    const struct {
        BOOL selected, hot, pressed;
        int index;
    } cases[] = {{TRUE, FALSE, FALSE, 2}, {FALSE, TRUE, FALSE, 1}, {FALSE, FALSE, TRUE, 2}, {FALSE, FALSE, FALSE, 0}};
    for (const auto& c : cases) {
        CVmCanvas drawn(60, 22), expected(60, 22);
        p->OnDrawTabCtrlTab(drawn.DC(), nullptr, rect, 0, c.selected, c.hot, c.pressed, FALSE);
        p->m_ctrlRibbonBtnPush.Draw(expected.DC(), rect, c.index);
        EXPECT_TRUE(drawn.SameAs(expected)) << c.index;
    }
    // A separator: a 2-pixel strip at the right edge, nothing else.
    CVmCanvas sep(60, 22);
    p->OnDrawTabCtrlTab(sep.DC(), nullptr, rect, 0, FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(sep.At(59, 11), RGB(255, 255, 255));
    EXPECT_NE(sep.At(58, 11), kBack);
    EXPECT_EQ(sep.At(59, 0), kBack);
    // The canvas has 60 * 22 = 1320 pixels and 40 of them may change: 2 columns of 20 rows. Two of
    // the 22 rows therefore stay clear, the top one among them.
    EXPECT_EQ(sep.Count(kBack), 60 * 22 - 2 * 20);

    EXPECT_EQ(p->GetExplorerNavHistoryButtonImageState(FALSE, FALSE), 0);
    EXPECT_EQ(p->GetExplorerNavHistoryButtonImageState(TRUE, FALSE), 1);
    EXPECT_EQ(p->GetExplorerNavHistoryButtonImageState(TRUE, TRUE), 5);
}

TEST_F(Office2007PanesTest, MenuSplitLineImageWhenHotElseAShortLine)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // Without "MENU_BTN_V_SEPARATOR" (the shipped styles have none): the base line.
    CVmCanvas none(40, 24), noneBase(40, 24);
    // Makes sure there is no image whatever the loaded style brings, so the first half of the test
    // always takes the base path.
    p->m_ctrlMenuButtonBorder.CleanUp();
    p->OnDrawMenuItemSplitLine(none.DC(), nullptr, CRect(20, 0, 40, 24), TRUE);
    p->CVizoVisualManager::OnDrawMenuItemSplitLine(noneBase.DC(), nullptr, CRect(20, 0, 40, 24), TRUE);
    EXPECT_TRUE(none.SameAs(noneBase));
    // The path with an image needs one that is valid, and which picture it shows does not matter.
    // A copy of the menu highlight is used, and the expected canvas draws the same copy.
    ASSERT_TRUE(p->m_ctrlMenuHighlighted[0].CopyTo(p->m_ctrlMenuButtonBorder));
    CVmCanvas hot(40, 24), expected(40, 24), rest(40, 24);
    p->OnDrawMenuItemSplitLine(hot.DC(), nullptr, CRect(20, 0, 40, 24), TRUE);
    // The split line sits on the left edge of the rectangle, at 20. The image covers one pixel on
    // either side of it, 19 to 21, and stays one pixel away from top and bottom, 1 to 23.
    p->m_ctrlMenuButtonBorder.Draw(expected.DC(), CRect(19, 1, 21, 23), 0);
    EXPECT_TRUE(hot.SameAs(expected));
    p->OnDrawMenuItemSplitLine(rest.DC(), nullptr, CRect(20, 0, 40, 24), FALSE);
    const COLORREF shadow = VIZOGetGlobalData().m_clrBtnShadow & 0xFFFFFF;
    // Not hot, so the image is left out although it is there. What remains is a single column at
    // 19 that starts in row 4: row 3 above it and column 20 beside it stay empty.
    EXPECT_EQ(rest.At(19, 12), shadow);
    EXPECT_EQ(rest.At(19, 3), kBack);
    EXPECT_EQ(rest.At(19, 4), shadow);
    EXPECT_EQ(rest.At(20, 12), kBack);
}

TEST_F(Office2007PanesTest, HotTaskGroupWithoutAHotPairKeepsTheNormalCaption)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoTasksPane pane;
    CVizoTasksPaneGroup group;
    group.m_pPane = &pane;
    group.m_rect = CRect(0, 0, 100, 20);
    group.m_bIsSpecial = TRUE;
    // Both hot colours and both special text colours are set to -1, meaning not set. The hot state
    // then has nothing of its own to draw with and must give the same picture as the normal one.
    p->m_clrTaskPaneGroupCaptionHighSpecDark = p->m_clrTaskPaneGroupCaptionHighSpecLight = static_cast<COLORREF>(-1);
    p->m_clrTaskPaneGroupCaptionTextHighSpec = p->m_clrTaskPaneGroupCaptionTextSpec = static_cast<COLORREF>(-1);
    CVmCanvas hot(100, 22), normal(100, 22);
    p->OnDrawTasksGroupCaption(hot.DC(), &group, TRUE, FALSE, FALSE);
    p->OnDrawTasksGroupCaption(normal.DC(), &group, FALSE, FALSE, FALSE);
    EXPECT_TRUE(hot.SameAs(normal));
    // Equal pictures could both be wrong, so black is limited as well: fewer than 500 of the 2200
    // pixels, which leaves room for thin details but not for a filled caption.
    EXPECT_EQ(hot.Count(RGB(0, 0, 0)) < 100 * 5, true) << "a caption gone black";
}

TEST_F(Office2007PanesTest, OnAnEightBitDisplayTheBaseDrawing)
{
    // Set before the manager is made, so its first load already sees the reduced display. The
    // assertion below confirms that the images are off, without which the comparisons would test
    // the wrong path.
    UseBitsPerPixel(8);
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->CanDrawImage());
    CVizoCaptionBar bar;
    CVizoTaskPaneMiniFrameWnd frame;
    const CRect r(0, 0, 60, 24);
    using Paint = std::function<void(CDC*)>;
    // Each pair holds the virtual call and the same call qualified with a class name, which skips
    // virtual dispatch and runs that class's drawing directly. The class differs from case to
    // case, since each drawing falls back to its own base. The lambdas capture by reference and
    // run within this test, while the locals still exist.
    const std::pair<Paint, Paint> cases[] = {
        {[&](CDC* dc) { p->OnDrawCaptionBarInfoArea(dc, &bar, r); },
         [&](CDC* dc) { p->CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(dc, &bar, r); }},
        {[&](CDC* dc) { COLORREF c = 0; p->OnFillOutlookButton(dc, r, TRUE, TRUE, c); },
         [&](CDC* dc) { COLORREF c = 0; p->CVizoVisualManager2003::OnFillOutlookButton(dc, r, TRUE, TRUE, c); }},
        {[&](CDC* dc) { p->OnDrawTabCtrlTab(dc, nullptr, r, 0, TRUE, FALSE, FALSE, FALSE); },
         [&](CDC* dc) { p->CVizoVisualManagerXP::OnDrawTabCtrlTab(dc, nullptr, r, 0, TRUE, FALSE, FALSE, FALSE); }},
        {[&](CDC* dc) { p->OnDrawMiniFrameBorder(dc, &frame, r, 4, 4); },
         [&](CDC* dc) { p->CVizoVisualManagerXP::OnDrawMiniFrameBorder(dc, &frame, r, 4, 4); }},
        {[&](CDC* dc) { p->OnDrawPushButton(dc, r, nullptr, TRUE, FALSE, FALSE, FALSE); },
         [&](CDC* dc) { p->CVizoVisualManager::OnDrawPushButton(dc, r, nullptr, TRUE, FALSE, FALSE, FALSE); }},
        {[&](CDC* dc) { p->OnDrawComboBorder(dc, r, FALSE, TRUE, FALSE, nullptr); },
         [&](CDC* dc) { p->CVizoVisualManager2003::OnDrawComboBorder(dc, r, FALSE, TRUE, FALSE, nullptr); }},
    };
    int i = 0;
    for (const auto& [ours, base] : cases) {
        // New canvases for each pair, so that nothing painted by an earlier case can hide a
        // difference or cause one.
        CVmCanvas a(60, 24), b(60, 24);
        ours(a.DC());
        base(b.DC());
        EXPECT_TRUE(a.SameAs(b)) << "case " << i;
        ++i;
    }
}
