// The Office 2007 look's smaller answers per style and with the image
// fallback, the check box and radio image indexes, and the endless progress
// bar's frame over any range.
#include "Office2007Fixture.h"

#include "VizoSliderCtrl.h"
#include "VizoVmCanvas.h"

#include "VizoCaptionBar.h"
#include "VizoColorSets.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoItemColorSet.h"
#include "VizoMenuBar.h"
#include "VizoPlannerView.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoProgressMath.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoStatusBar.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager2007.h"

#include <algorithm>
#include <climits>

namespace {

// Tabs of a given style with two tabs, in the toolkit's look or a dialog's.
class C2007Tabs : public CVizoTabWnd {
public:
    // The one argument sets two opposite flags: TRUE makes a dialog's control that does not ask
    // for the theme's look, FALSE a tab window that does. The tabs go straight into m_tabs and tab
    // 0 is marked active by hand, so no window has to be created before a colour is asked for.
    C2007Tabs(BOOL bDialog) : CVizoTabWnd(0)
    {
        for (int i = 0; i < 2; i++)
            m_tabs.emplace_back(CString(L"Tab"), -1, nullptr, i + 1, FALSE);
        m_iActiveTab = 0;
        m_bIsDlgControl = bDialog;
        m_bVisualManagerStyle = !bDialog;
    }
};

// Adds nothing to the shared fixture. It gives these tests a suite name of their own, so a filter
// such as Office2007GettersTest.* runs them apart from the other theme tests.
class Office2007GettersTest : public Office2007ThemeTest {};

} // namespace

// The expected index is four times the state plus an offset: 0 normal, 1 highlighted, 2
// highlighted and pressed, 3 disabled. State 1, highlighted and pressed, gives 4 + 2 = 6; the same
// box disabled gives 4 + 3 = 7, so disabled wins over the other two flags. Pressed without
// highlighted counts as normal, which is why state 0 with only the pressed flag stays at 0.
TEST_F(Office2007GettersTest, CheckBoxAndRadioImageIndexes)
{
    const struct {
        int state;
        BOOL highlighted, enabled, pressed;
        int index;
    } cases[] = {{0, FALSE, TRUE, FALSE, 0},  {1, FALSE, TRUE, FALSE, 4},  {1, TRUE, TRUE, FALSE, 5},
                 {1, TRUE, TRUE, TRUE, 6},    {1, TRUE, FALSE, TRUE, 7},   {2, FALSE, FALSE, FALSE, 11},
                 {0, FALSE, TRUE, TRUE, 0},   {2, TRUE, TRUE, TRUE, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(CVizoVisualManager2007::CheckBoxImageIndex(c.state, c.highlighted, c.enabled, c.pressed), c.index)
            << c.state << c.highlighted << c.enabled << c.pressed;
}

// The range counts both of its ends, so 0..99 has 100 positions and ten frames cover ten positions
// each: 50 falls in frame 5 and 99 in frame 9. A position outside the range is held at the nearer
// end, -5 at frame 0 and 500 at frame 9. The answer -1 means that there is no frame to draw,
// either because the range is empty or inverted or because the frame count is 0.
TEST_F(Office2007GettersTest, EndlessProgressFrameOverAnyRange)
{
    const struct {
        long long pos, min, max;
        int count, frame;
    } cases[] = {
        {99, 0, 99, 10, 9},   {50, 0, 99, 10, 5},  {0, 0, 99, 10, 0},   {-5, 0, 99, 10, 0}, {500, 0, 99, 10, 9},
        {7, 7, 7, 10, -1},    // maximum = minimum: the track only
        {0, 1, 0, 10, -1},    // maximum = minimum - 1 once divided by zero
        {5, 9, 3, 10, -1},    // inverted
        {LLONG_MAX, LLONG_MIN, LLONG_MAX, 10, 9},  // wider than 64 bits
        {0, LLONG_MIN, LLONG_MAX, 10, 5},
        {INT_MAX, 0, INT_MAX, 10, 9},               // overflowed 32 bits
        {50, 0, 99, 0, -1},                          // no frames
    };
    // The values are streamed into the message because the table has no names; a failing row is
    // found by its position and range.
    for (const auto& c : cases)
        EXPECT_EQ(VizoProgress::InfiniteFrame(c.pos, c.min, c.max, c.count), c.frame)
            << c.pos << " in " << c.min << ".." << c.max;
}

// Carries the -1 of the frame arithmetic through to pixels: painting with an empty or inverted
// range must leave the same middle pixel as the bare track, while a real range must change it.
TEST_F(Office2007GettersTest, AnEmptySpanDrawsTheTrackOnly)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The strip and the track come from images, so without image drawing the comparisons below
    // would tell nothing about them.
    ASSERT_TRUE(p->CanDrawImage());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    // A new memory DC holds a 1 by 1 monochrome bitmap, so a 32-bit one is made and selected
    // before any colour can be read back.
    ASSERT_TRUE(bmp.CreateBitmap(60, 14, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    const auto paint = [&](long pos, long min, long max) {
        // Wiping the bitmap before each paint keeps the pixels of the previous range from showing
        // through, which could make two results look equal when nothing was drawn.
        dc.FillSolidRect(0, 0, 60, 14, RGB(1, 2, 3));
        EXPECT_TRUE(p->DrawProgressBar(&dc, CRect(0, 0, 60, 14), CRect(), TRUE, FALSE, pos, min, max));
        return dc.GetPixel(30, 7);
    };
    // The empty range 5..5 gives the reference pixel. The next two calls use inverted ranges, the
    // second with the lowest long as its maximum, and have to match it.
    const COLORREF track = paint(0, 5, 5);
    EXPECT_EQ(paint(0, 1, 0), track);
    EXPECT_EQ(paint(LONG_MIN, 0, LONG_MIN), track);
    EXPECT_NE(paint(50, 0, 99), track);  // the strip over the track
    // bmp was declared after dc and is therefore destroyed first. Putting the old bitmap back
    // makes sure it is no longer selected when that happens.
    dc.SelectObject(pOld);
}

// Asks every style the same questions, then repeats some of them with the type set to 10 and on an
// 8-bit display. Expected colours are read from the global data and the manager after Use, so that
// they belong to the style under test.
TEST_F(Office2007GettersTest, StyleAnswersAndTheirFallback)
{
    for (int style = 0; style < 4; ++style) {
        // Adds the style number to each failure message inside the loop, as the checks themselves
        // do not print it.
        SCOPED_TRACE(style);
        CVizoVisualManager2007* p = Use(style);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->CanDrawImage());
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        // Indexed by the style number: styles 1 and 3 share the bar highlight, style 0 takes the
        // light bar colour, and only style 2 takes its colour from the manager itself.
        const COLORREF active[] = {gd.m_clrBarLight, gd.m_clrBarHilite, p->m_clrComboBtnStart, gd.m_clrBarHilite};
        EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), active[style]);
        EXPECT_EQ(p->GetRibbonQATCaptionMargin(), 13);
        EXPECT_EQ(p->GetPlannerDrawFlags(), 0x6F1Fu);
        EXPECT_EQ(p->GetPlannerRowExtraHeight(), 3);
        EXPECT_EQ(p->GetListBoxItemExtraHeight(nullptr), CVizoGlobalUtils::ScaleByDPI(4));
        COLORREF normal = 0, hot = 0;
        p->GetEditDropDownListColors(normal, hot, nullptr);
        EXPECT_EQ(normal, RGB(255, 165, 0));
        EXPECT_EQ(hot, RGB(213, 138, 0));
        // The white glyph belongs to style 1 alone; the other three must answer FALSE.
        EXPECT_EQ(p->IsRibbonMinimizeGlyphWhite(), style == 1);
        // The box is the size of one image of the check strip with two pixels added in each
        // direction, so a different strip changes the expected size along with the answer.
        EXPECT_EQ(p->GetCheckBoxSize(), p->m_ctrlRibbonBtnCheck.GetParams().m_rectImage.Size() + CSize(2, 2));
        EXPECT_EQ(p->GetRibbonCaptionOffset(nullptr), CSize(0, 0));  // no composition here
        EXPECT_EQ(p->GetPopupWindowCaptionTextColor(nullptr, FALSE), p->m_clrOutlookCaptionTextNormal);
    }
    // TYPE 1 counts as 10: no caption margin for the quick-access bar.
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The field is set by hand, so this checks the getter's own test of the type and not the
    // reading of a style document.
    p->m_nType = 10;
    EXPECT_EQ(p->GetRibbonQATCaptionMargin(), 0);

    // An 8-bit display: the Office 2003 answers, except those that need no image.
    UseBitsPerPixel(8);
    // The bit depth is changed first and the style chosen again after it, and p is fetched anew;
    // the checks below are about the manager that this second call returns.
    p = Use(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->CanDrawImage());
    // These two drop to nothing without images: the flags from 0x6F1F to 0 and the list box's
    // extra height from a scaled 4 to 0.
    EXPECT_EQ(p->GetPlannerDrawFlags(), 0u);
    EXPECT_EQ(p->GetListBoxItemExtraHeight(nullptr), 0);
    EXPECT_EQ(p->GetPlannerRowExtraHeight(), 3);
    // Back at 13, which also shows that the type of 10 set above did not outlive the second Use.
    EXPECT_EQ(p->GetRibbonQATCaptionMargin(), 13);
    // The qualified name calls the Office 2003 version on the same object, so the expected colour
    // needs no fixed value here.
    EXPECT_EQ(p->GetTabCtrlActiveTabColor(nullptr), p->CVizoVisualManager2003::GetTabCtrlActiveTabColor(nullptr));
}

// Compares a colour set built with no base colour against one built from a given colour. The
// entries tied to global colours must change with the base, the fixed ones must not.
TEST_F(Office2007GettersTest, ItemColorSetFromTheWorkColourWhenNoneIsGiven)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoItemColorSet set;
    // 0xFF000000 stands for "no colour given". RGB leaves the top byte at zero, so no colour made
    // with it can be mistaken for this value; it also differs from the -1 that other getters use.
    p->GetItemColorSet(nullptr, set, 0xFF000000u);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    EXPECT_EQ(set[7], gd.m_clrBarFace);
    EXPECT_EQ(set[0], gd.m_clrBarWindow);
    EXPECT_EQ(set[1], RGB(255, 255, 255));
    // Entries 8 and 11 hold one colour, and so do 10 and 6. A change to one of a pair has to be
    // made to the other as well.
    EXPECT_EQ(set[8], set[11]);
    EXPECT_EQ(set[10], set[6]);
    // The planner's colours all follow its base colour, the style's work colour.
    EXPECT_EQ(p->GetPlannerWorkingColor(nullptr), RGB(255, 255, 255));
    EXPECT_EQ(p->GetPlannerSelectionColor(nullptr), set[8]);  // the same dark step of the same colour
    EXPECT_NE(p->GetPlannerDayLineColor(nullptr), p->GetPlannerSelectionColor(nullptr));
    CVizoItemColorSet given;
    p->GetItemColorSet(nullptr, given, RGB(200, 100, 50));
    EXPECT_NE(given[7], gd.m_clrBarFace);
    EXPECT_EQ(given[3], set[3]);  // the fixed blue does not follow the colour
}

// Checks the drawing behind the image index: the unchecked, checked and disabled checked boxes
// must differ at the middle pixel, where the mark shows.
TEST_F(Office2007GettersTest, CheckBoxDrawsItsStateImageFromTheStrip)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(13, 13, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Paints one state over a known fill and returns the middle pixel of the 13 by 13 box. The
    // fill colour also serves as the sign that nothing was drawn there.
    const auto centre = [&](int state, BOOL enabled) {
        dc.FillSolidRect(0, 0, 13, 13, RGB(1, 2, 3));
        EXPECT_TRUE(p->DrawCheckBox(&dc, CRect(0, 0, 13, 13), FALSE, state, enabled, FALSE));
        return dc.GetPixel(6, 6);
    };
    // The three calls share one bitmap and run in the order written, so each colour is read before
    // the next call wipes it.
    const COLORREF unchecked = centre(0, TRUE), checked = centre(1, TRUE), disabled = centre(1, FALSE);
    EXPECT_NE(unchecked, RGB(1, 2, 3));
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(disabled, checked);
    // Deselects the bitmap before it is destroyed ahead of the DC.
    dc.SelectObject(pOld);
}

// The caption and dialog answers with images come from the style's document or the colours held by
// the manager; with 8 bits per pixel the themed frame is given up and the list text falls back to
// Office 2003.
TEST_F(Office2007GettersTest, CaptionAndDialogAnswersFromTheDocument)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The shipped documents give both caption button sizes.
    EXPECT_EQ(p->GetFrameCaptionButtonSize(FALSE), CSize(CVizoGlobalUtils::ScaleSizeByDPI(25, 19)));
    EXPECT_EQ(p->GetFrameCaptionButtonSize(TRUE), CSize(CVizoGlobalUtils::ScaleSizeByDPI(16, 14)));
    EXPECT_TRUE(p->IsThemedFrameNonClient());
    // Checked as a pair, because a frame that draws its own non-client area has to draw its
    // caption too.
    EXPECT_EQ(p->IsOwnFrameCaption(), p->IsThemedFrameNonClient());
    // Zeroed first, so a failed GetLogBrush leaves a defined colour to compare instead of stray
    // memory.
    LOGBRUSH lb{};
    p->GetDialogBackgroundBrush(nullptr).GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, p->m_clrDlgBackground);
    COLORREF line = 0;
    // The line colour comes back through the pointer; the brush that the call returns is not
    // looked at here.
    p->GetDialogBottomAreaBrush(nullptr, &line);
    EXPECT_EQ(line, VIZOGetGlobalData().m_clrBarDkShadow);
    EXPECT_EQ(p->GetGridGroupRowBackColor(nullptr), p->m_clrGridLeftOffset);
    EXPECT_EQ(p->GetListCtrlTextColor(nullptr), VIZOGetGlobalData().m_clrBarText);

    UseBitsPerPixel(8);
    p = Use(0);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsThemedFrameNonClient());
    EXPECT_EQ(p->GetListCtrlTextColor(nullptr), p->CVizoVisualManager2003::GetListCtrlTextColor(nullptr));
    EXPECT_EQ(p->GetSmartDockingTheme(), 1);
}

// The manager's own colours are overwritten with small distinct values, so that the result shows
// which source was used: the pane, the style's normal colour or the style's disabled colour.
TEST_F(Office2007GettersTest, StatusPaneAndCaptionBarTexts)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrStatusBarText = RGB(1, 1, 1);
    p->m_clrStatusBarTextDisabled = RGB(2, 2, 2);
    // A pane's own colour wins unless it is -1. The bit 0x4000000 switches to the disabled pair,
    // and there the normal colour is not consulted: the third row has RGB(5, 5, 5) of its own,
    // lacks a disabled colour and gets the style's RGB(2, 2, 2).
    const struct {
        UINT style;
        COLORREF own, ownDisabled, expected;
    } cases[] = {{0, static_cast<COLORREF>(-1), RGB(9, 9, 9), RGB(1, 1, 1)},
                 {0, RGB(5, 5, 5), RGB(9, 9, 9), RGB(5, 5, 5)},
                 {0x4000000u, RGB(5, 5, 5), static_cast<COLORREF>(-1), RGB(2, 2, 2)},
                 {0x4000000u, RGB(5, 5, 5), RGB(9, 9, 9), RGB(9, 9, 9)}};
    for (const auto& c : cases) {
        VIZO_STATUSPANE_INFO pane;
        pane.nStyle = c.style;
        pane.clrText = c.own;
        pane.clrTextDisabled = c.ownDisabled;
        EXPECT_EQ(p->GetStatusBarPaneTextColor(nullptr, &pane), c.expected) << c.style;
    }
    CVizoCaptionBar bar;
    p->m_clrCaptionBarText = RGB(3, 3, 3);
    p->m_clrCaptionBarTextMessage = RGB(4, 4, 4);
    EXPECT_EQ(p->GetCaptionBarTextColor(&bar), RGB(3, 3, 3));
    // The same bar is asked twice, so the flag alone must switch the colour; nothing about the bar
    // is cached by the first call.
    bar.m_bIsMessageBarMode = TRUE;
    EXPECT_EQ(p->GetCaptionBarTextColor(&bar), RGB(4, 4, 4));
}

// A style colour replaces the Office 2003 one only where the style gives it, and only for tabs in
// the toolkit's look. Both managers' answers are fetched for the same control and compared slot by
// slot.
TEST_F(Office2007GettersTest, TabColoursFromTheStyleWhereItGivesThem)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    // The order of the style's array is not that of the output arguments: entry 0 comes out as
    // c[3] and entry 5 as c[2].
    p->m_clrTab3DFace[0] = RGB(10, 10, 10);            // face
    p->m_clrTab3DFace[5] = 0xFF000000u;               // highlight: not given
    p->m_clrTabTextActive = RGB(20, 20, 20);
    p->m_clrTabTextInactive = RGB(30, 30, 30);
    C2007Tabs tabs(FALSE), dialog(TRUE);
    COLORREF c[6], b[6];
    CBrush *pFace = nullptr, *pBlack = nullptr;
    // The base answer is kept in b. The brush pointers are passed again to the next call and
    // overwritten freely, since only the colours are compared.
    p->CVizoVisualManager2003::GetTabFrameColors(&tabs, b[0], b[1], b[2], b[3], b[4], b[5], pFace, pBlack);
    p->GetTabFrameColors(&tabs, c[0], c[1], c[2], c[3], c[4], c[5], pFace, pBlack);
    EXPECT_EQ(c[3], RGB(10, 10, 10));  // the face
    EXPECT_EQ(c[2], b[2]);             // the highlight keeps the Office 2003 colour
    // A dialog's own tab control keeps the Office 2003 colours.
    p->CVizoVisualManager2003::GetTabFrameColors(&dialog, b[0], b[1], b[2], b[3], b[4], b[5], pFace, pBlack);
    p->GetTabFrameColors(&dialog, c[0], c[1], c[2], c[3], c[4], c[5], pFace, pBlack);
    // All six colours have to match, including the face, although the style gives one in entry 0.
    EXPECT_TRUE(std::equal(c, c + 6, b));
    EXPECT_EQ(p->GetTabTextColor(&tabs, 0, TRUE), RGB(20, 20, 20));
    EXPECT_EQ(p->GetTabTextColor(&tabs, 1, FALSE), RGB(30, 30, 30));
    // For a dialog's control -1 means that the look has no text colour to offer.
    EXPECT_EQ(p->GetTabTextColor(&dialog, 0, TRUE), static_cast<COLORREF>(-1));
}

// The six colours differ only in red, 1 to 6, so a wrong answer tells at once which field it came
// from.
TEST_F(Office2007GettersTest, ToolbarButtonTextByBarAndState)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrToolBarBtnText = RGB(1, 0, 0);
    p->m_clrToolBarBtnTextHighlighted = RGB(2, 0, 0);
    p->m_clrToolBarBtnTextDisabled = RGB(3, 0, 0);
    p->m_clrMenuBarBtnText = RGB(4, 0, 0);
    p->m_clrMenuBarBtnTextHighlighted = RGB(5, 0, 0);
    p->m_clrMenuBarBtnTextDisabled = RGB(6, 0, 0);
    CVizoToolBar toolBar;
    CVizoMenuBar menuBar;
    // A button without a bar is treated as a toolbar's. States 1 and 2 both give the highlighted
    // text, and a disabled button gives the disabled text even in state 1.
    const struct {
        CWnd* bar;
        int state;
        BOOL disabled;
        COLORREF expected;
    } cases[] = {
        {nullptr, 0, FALSE, RGB(1, 0, 0)},  {&toolBar, 0, FALSE, RGB(1, 0, 0)}, {&toolBar, 1, FALSE, RGB(2, 0, 0)},
        {&toolBar, 2, FALSE, RGB(2, 0, 0)}, {&toolBar, 1, TRUE, RGB(3, 0, 0)},  {&menuBar, 0, FALSE, RGB(4, 0, 0)},
        {&menuBar, 2, FALSE, RGB(5, 0, 0)}, {&menuBar, 1, TRUE, RGB(6, 0, 0)},
    };
    for (const auto& c : cases) {
        // A new button for each row keeps the disabled bit of one row from reaching the next. The
        // parent is set directly, as neither bar has a window.
        CVizoToolbarButton button(100, -1, L"B");
        button.m_pWndParent = c.bar;
        if (c.disabled)
            button.m_nStyle |= TBBS_VIZO_DISABLED;
        EXPECT_EQ(p->GetToolbarButtonTextColor(&button, c.state), c.expected)
            << (c.bar == &menuBar) << c.state << c.disabled;
    }
}

// Goes through the colours for list, tree, header, ribbon edit and slider items, mainly to fix
// which state wins when several are set, then checks that two of them give up without images.
TEST_F(Office2007GettersTest, ListTreeAndHeaderItemColours)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF selected = p->m_clrRibbonComboBtn[9], selText = p->m_clrToolBarBtnTextHighlighted;
    EXPECT_EQ(p->GetListCtrlItemBkColor(nullptr, 0, TRUE, FALSE), selected);
    EXPECT_EQ(p->GetListCtrlItemBkColor(nullptr, 0, FALSE, FALSE), gd.m_clrBarShadow);
    EXPECT_EQ(p->GetListCtrlItemTextColor(nullptr, 0, TRUE, FALSE), selText);
    // Focus alone changes nothing: an item must be selected first. A selected item without focus
    // keeps the normal text on the shadow colour; only selected and focused together take the
    // highlighted pair.
    const struct {
        BOOL selected, focused;
        COLORREF back, text;
    } tree[] = {{FALSE, FALSE, gd.m_clrBarLight, gd.m_clrBarText},
                {FALSE, TRUE, gd.m_clrBarLight, gd.m_clrBarText},
                {TRUE, TRUE, selected, selText},
                {TRUE, FALSE, gd.m_clrBarShadow, gd.m_clrBarText}};
    for (const auto& c : tree) {
        EXPECT_EQ(p->GetTreeCtrlItemBkColor(nullptr, 0, c.selected, c.focused, FALSE), c.back) << c.selected << c.focused;
        EXPECT_EQ(p->GetTreeCtrlItemTextColor(nullptr, 0, c.selected, c.focused, FALSE), c.text)
            << c.selected << c.focused;
    }
    EXPECT_EQ(p->GetListItemBkColor(nullptr, TRUE), selected);
    EXPECT_EQ(p->GetListItemBkColor(nullptr, FALSE), gd.m_clrBarLight);
    p->m_clrHeaderPressedText = RGB(7, 0, 0);
    p->m_clrHeaderHighlightedText = RGB(8, 0, 0);
    // Both flags are set, and pressed wins over highlighted.
    EXPECT_EQ(p->GetHeaderCtrlTextColor(nullptr, TRUE, TRUE), RGB(7, 0, 0));
    EXPECT_EQ(p->GetHeaderCtrlTextColor(nullptr, FALSE, TRUE), RGB(8, 0, 0));
    EXPECT_EQ(p->GetHeaderCtrlTextColor(nullptr, FALSE, FALSE), p->m_clrHeaderNormalText);
    p->m_clrRibbonEditDisabled = RGB(9, 0, 0);
    p->m_clrRibbonEditHighlighted = RGB(10, 0, 0);
    // With both flags set the disabled background wins over the highlighted one.
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(nullptr, TRUE, TRUE), RGB(9, 0, 0));
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE), RGB(10, 0, 0));
    EXPECT_EQ(p->GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE), p->m_clrRibbonEdit);
    EXPECT_EQ(p->GetSliderThumbColor(nullptr, TRUE, TRUE, FALSE), p->m_clrComboBtnFinishPressed);
    EXPECT_EQ(p->GetSliderThumbColor(nullptr, FALSE, FALSE, FALSE), p->m_clrMenuBarGradientDark);
    EXPECT_EQ(p->GetSliderThumbBorderColor(nullptr, TRUE, FALSE, FALSE), p->m_clrComboBorderHighlighted);
    // A horizontal slider's own channel colour, disabled too; a vertical
    // one's only while enabled (the base rule).
    {
        // Orientation is a window style, TBS_VERT, so the sliders are created as real windows, and
        // child windows need a parent. The host is never shown.
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        CVizoSliderCtrl horz, vert;
        ASSERT_TRUE(horz.Create(WS_CHILD | TBS_HORZ, CRect(0, 0, 150, 30), &host, 1));
        ASSERT_TRUE(vert.Create(WS_CHILD | TBS_VERT, CRect(0, 30, 30, 90), &host, 2));
        // Both sliders get the same colour, so any difference in the answers comes from their
        // orientation.
        horz.m_clrSelection = vert.m_clrSelection = RGB(11, 0, 0);
        EXPECT_EQ(p->GetSliderChannelColor(&horz, TRUE), RGB(11, 0, 0));
        EXPECT_EQ(p->GetSliderChannelColor(&horz, FALSE), RGB(11, 0, 0));
        EXPECT_EQ(p->GetSliderChannelColor(&vert, TRUE), gd.m_clrBarShadow);
        // Takes both child windows down with the host while their C++ objects still exist; at the
        // end of the block horz and vert would be destructed before host.
        host.DestroyWindow();
    }

    // The image fallback: the callers' own defaults.
    UseBitsPerPixel(8);
    p = Use(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTreeCtrlItemBkColor(nullptr, 0, TRUE, TRUE, FALSE), static_cast<COLORREF>(-1));
    EXPECT_EQ(p->GetListCtrlItemBkColor(nullptr, 0, TRUE, FALSE), static_cast<COLORREF>(-1));
}

// Both views get one background, so the difference between their non-working colours can come only
// from the kind of view.
TEST_F(Office2007GettersTest, PlannerNonWorkingAndSeparatorFollowTheBaseColour)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    CVizoPlannerViewMonth month;
    CVizoPlannerViewDay day;
    month.m_clrBackground = day.m_clrBackground = RGB(120, 160, 220);
    // The day view takes the bright mix, the others the soft one.
    EXPECT_NE(p->GetPlannerNonWorkingColor(&day), p->GetPlannerNonWorkingColor(&month));
    const COLORREF sep = p->GetPlannerSeparatorColor(&month, TRUE, FALSE, FALSE);
    EXPECT_LT(GetRValue(sep) + GetGValue(sep) + GetBValue(sep), 120 + 160 + 220);  // darker than the base
    // The last argument decides once the third is TRUE: with 0x4 the darkened colour stays, with 0
    // the Office 2003 separator is returned.
    EXPECT_EQ(p->GetPlannerSeparatorColor(&month, TRUE, TRUE, 0x4), sep);
    EXPECT_EQ(p->GetPlannerSeparatorColor(&month, TRUE, TRUE, FALSE),
              p->CVizoVisualManager2003::GetPlannerSeparatorColor(&month, TRUE, TRUE, FALSE));
}

// Reads pixels just inside and just outside the given rectangles, since these routines paint next
// to other cells and parts.
TEST_F(Office2007GettersTest, HeaderCellAndBreadcrumbProgressStayInTheirRectangles)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrGridHeaderNormalBorder = RGB(250, 0, 0);
    // Equal start and finish colours make the gradient flat, so the fill can be compared exactly
    // at any point.
    p->m_clrGridHeaderNormalStart = p->m_clrGridHeaderNormalFinish = RGB(0, 0, 250);
    CVmCanvas cell(40, 20);
    p->OnFillItemHeaderCell(nullptr, cell.DC(), CRect(5, 5, 35, 15));
    EXPECT_EQ(cell.At(10, 5), RGB(250, 0, 0));   // the border line along the top
    EXPECT_EQ(cell.At(10, 10), RGB(0, 0, 250));  // the fill
    // Right and bottom are exclusive: the cell covers x 5 to 34 and y 5 to 14, so x = 4 and y = 15
    // are the first pixels outside.
    EXPECT_EQ(cell.At(4, 10), kBack);
    EXPECT_EQ(cell.At(10, 15), kBack);

    // The progress strip: inside the filled part only, nothing for an empty one.
    CVmCanvas bar(100, 16), empty(100, 16);
    p->OnDrawBreadcrumbProgress(bar.DC(), nullptr, CRect(0, 0, 100, 16), CRect(0, 0, 40, 16), 40);
    p->OnDrawBreadcrumbProgress(empty.DC(), nullptr, CRect(0, 0, 100, 16), CRect(0, 0, 0, 16), 0);
    EXPECT_NE(bar.At(20, 8), kBack);
    // The filled part ends before x = 40, so every column from 40 to 99 must still be background;
    // ASSERT stops at the first one painted.
    for (int x = 40; x < 100; ++x)
        ASSERT_EQ(bar.At(x, 8), kBack) << x;
    EXPECT_EQ(empty.Count(kBack), 100 * 16);
}

// Fills whole colour records and probes a few entries of each, enough to show that they were taken
// from the manager's fields and not left at their defaults.
TEST_F(Office2007GettersTest, ColourRecordsTakeTheStyle)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    p->m_clrCaptionBarText = RGB(11, 0, 0);
    p->m_clrOutlookPageTextHighlighted = RGB(12, 0, 0);
    p->m_clrComboBtnStart = RGB(13, 0, 0);
    p->m_clrComboBtnFinish = RGB(14, 0, 0);
    VIZO_CALENDAR_COLORS calendar;
    p->GetCalendarColors(nullptr, calendar);
    EXPECT_EQ(calendar.clrCaptionText, RGB(11, 0, 0));
    EXPECT_EQ(calendar.clrSelectedText, RGB(12, 0, 0));
    CVizoChartColors chart;
    p->GetChartColors(chart);
    EXPECT_EQ(static_cast<COLORREF>(chart.clr[2]), p->m_clrRibbonEditText);
    CVizoLinearGaugeColors gauge;
    p->GetLinearGaugeColors(gauge);
    EXPECT_EQ(static_cast<COLORREF>(gauge.Brush(5).GetColor()), RGB(13, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(gauge.Brush(5).GetGradientColor()), RGB(14, 0, 0));
    // The switch's own fixed look keeps its fixed colours.
    CVizoSwitchColors fixed, themed;
    fixed.m_bSystemLook = TRUE;
    p->GetSwitchColors(fixed, TRUE);
    p->GetSwitchColors(themed, TRUE);
    EXPECT_EQ(static_cast<COLORREF>(fixed.br[5].GetColor()), RGB(255, 255, 255));
    EXPECT_EQ(static_cast<COLORREF>(themed.br[4].GetColor()), RGB(13, 0, 0));

    UseBitsPerPixel(8);
    p = Use(0);
    ASSERT_NE(p, nullptr);
    // One record is filled by the theme and one by the Office 2003 code; without images all nine
    // entries must agree.
    VIZO_CALENDAR_COLORS plain, reference;
    p->GetCalendarColors(nullptr, plain);
    p->CVizoVisualManager2003::GetCalendarColors(nullptr, reference);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(plain.Entry(i), reference.Entry(i)) << i;
}

// Follows one menu through changes of kind, image and type, so the order of the steps matters: the
// image is dropped before the type becomes 10, and the type stays 10 for the last check.
TEST_F(Office2007GettersTest, RibbonPopupBorderByMenuKind)
{
    CVizoVisualManager2007* p = Use(0);
    ASSERT_NE(p, nullptr);
    const int plain = p->GetPopupMenuBorderSize();
    CVizoPopupMenu popup;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&popup), plain);

    CVizoRibbonPanelMenu qat(static_cast<CVizoRibbonBar*>(nullptr));
    qat.GetRibbonMenuBar().SetQuickAccessMenu();
    // The image's left side gives the border, but only if the style loaded that image, so the
    // check is skipped when it did not.
    if (p->m_ctrlRibbonBorder_QAT.IsValid())
        EXPECT_EQ(p->GetRibbonPopupBorderSize(&qat), p->m_ctrlRibbonBorder_QAT.GetParams().m_rectSides.left);
    // With the image gone the quick-access menu has no border at all; it does not return to the
    // plain size.
    p->m_ctrlRibbonBorder_QAT.CleanUp();
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&qat), 0);
    p->m_nType = 10;
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&qat), plain);

    CVizoRibbonPanelMenu menu(static_cast<CVizoRibbonBar*>(nullptr));
    menu.GetRibbonMenuBar().SetMenuMode();
    // The type is still 10 here, which gave the quick-access menu the plain border; a panel in
    // menu mode has none all the same.
    EXPECT_EQ(p->GetRibbonPopupBorderSize(&menu), 0);
}
