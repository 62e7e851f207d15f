// Tab windows in the Office 2013 and 2016 looks: the active tab joined to
// its page, the hot tab, and own tab colours as a stripe.
#include "Office2013Fixture.h"

#include "VizoMenuImages.h"
#include "VizoTabWnd.h"
#include "VizoToolbarButton.h"

namespace office2013tabs_test {

// A plain tab window that is never created.
class CPlainTabs : public CVizoTabWnd {
public:
    // Fills the members that drawing reads by hand, because no window exists to lay them out. Tab
    // 0 is the active one until a test changes it.
    explicit CPlainTabs(int nStyle = STYLE_3D) : CVizoTabWnd(nStyle)
    {
        // All three tabs share one label, so tests on different tabs compare colours and not text.
        // Valid indexes are 0 to 2.
        for (int i = 0; i < 3; i++)
            m_tabs.emplace_back(CString(L"WWW"), -1, nullptr, i + 1, FALSE);
        m_iActiveTab = 0;
        m_rectTabsArea = CRect(0, 0, 200, 24);
        m_bVisualManagerStyle = TRUE;
    }
    // Pass -1 for no hot tab.
    void SetHot(int iTab) { m_iHighlightedTab = iTab; }
    // The index goes straight into m_tabs, so it must name one of the three tabs made by the
    // constructor.
    void SetOwnColor(int iTab, COLORREF clr) { m_tabs[iTab].m_clrTab = clr; }
    // Sets both flags together; the tests treat the pair as one mark for the focused group.
    void SetMarked(BOOL bMarked) { m_bIsActiveInMDIGroup = m_bTabAreaActive = bMarked; }
};

// Whether the label was drawn in the colour: its stems cover whole pixels.
bool DrawnIn(CVizoVisualManager2013& vm, CPlainTabs& tabs, int iTab, BOOL bActive, COLORREF clr)
{
    // The magenta ground differs from each colour the tests look for, so a pixel counted in that
    // colour comes from the drawing.
    CVmCanvas canvas(80, 30, RGB(250, 0, 250));
    // The last argument, -1, names no text colour, which leaves the choice to the manager; that
    // choice is what the callers check.
    vm.OnDrawTabContent(canvas.DC(), CRect(0, 0, 80, 30), iTab, bActive, &tabs, static_cast<COLORREF>(-1));
    return canvas.Count(clr) > 0;
}

class Office2013TabsTest : public OfficeThemeTest {};

TEST_F(Office2013TabsTest, BlueActiveTabIsOutlinedAndOpenTowardsThePage)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CPlainTabs tabs;
    CVmCanvas canvas(80, 40);
    // Right and bottom are exclusive: the last column of the tab is 59 and row 25 is the first one
    // below it.
    const CRect rect(10, 5, 60, 25); // top tabs: the page lies below
    vm.OnDrawTab(canvas.DC(), rect, 0, TRUE, &tabs);
    EXPECT_EQ(canvas.At(10, 15), RGB(171, 171, 171)); // left edge
    EXPECT_EQ(canvas.At(59, 15), RGB(171, 171, 171)); // right edge
    EXPECT_EQ(canvas.At(30, 5), RGB(171, 171, 171));  // top edge
    EXPECT_EQ(canvas.At(30, 3), kBack);
    // Extended one pixel into the page and not closed there.
    EXPECT_EQ(canvas.At(5, 25), kBack);
    // Row 25 lies outside the rectangle passed in, so the fill colour there shows that the tab was
    // extended, and the missing edge colour shows that it stays open. Column 5 is left of the tab
    // and keeps the background.
    EXPECT_NE(canvas.At(30, 25), RGB(171, 171, 171));
    EXPECT_EQ(canvas.At(20, 25), RGB(253, 253, 253));
}

TEST_F(Office2013TabsTest, HotTabAndOwnColourStripe)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    CPlainTabs tabs;
    // Hot and own colour go to different tabs, so neither effect can hide the other. Tab 0 stays
    // the active one.
    tabs.SetHot(1);
    tabs.SetOwnColor(2, RGB(200, 0, 0));
    CVmCanvas canvas(80, 40);
    vm.OnDrawTab(canvas.DC(), CRect(0, 0, 40, 24), 1, FALSE, &tabs);
    // Blue's face is 230 in each channel, and 230 less a tenth is 207. Column 2 keeps clear of the
    // label's stems.
    EXPECT_EQ(canvas.At(2, 12), RGB(207, 207, 207)); // Darker(Face, 0.1), beside the label
    EXPECT_EQ(canvas.At(20, 0), kBack);
    CVmCanvas own(80, 40);
    vm.OnDrawTab(own.DC(), CRect(0, 0, 40, 24), 2, FALSE, &tabs);
    EXPECT_EQ(own.At(20, 1), RGB(200, 0, 0));
    // Rows 1 and 3 fall within a stripe four pixels high and row 5 is past it, which pins the
    // height from both sides.
    EXPECT_EQ(own.At(20, 3), RGB(200, 0, 0)); // 24 / 6 = 4 pixels
    EXPECT_NE(own.At(20, 5), RGB(200, 0, 0));
    EXPECT_NE(own.At(1, 1), RGB(200, 0, 0)); // inset by 2
}

TEST_F(Office2013TabsTest, TabTextMarksOnlyTheFocusedGroupsActiveTab)
{
    struct Row {
        const char* name;
        int nStyle;
        BOOL bActive, bHot, bMarked;
        bool bAccent;
    };
    // The first two rows carry the mark and still expect the bar text: for a plain window the mark
    // counts for the active tab alone. The strip marker rows have no mark and expect the accent
    // anyway.
    const Row rows[] = {{"plain idle", CVizoTabWnd::STYLE_3D, FALSE, FALSE, TRUE, false},
                        {"plain hot", CVizoTabWnd::STYLE_3D, FALSE, TRUE, TRUE, false},
                        {"plain active, group focused", CVizoTabWnd::STYLE_3D, TRUE, FALSE, TRUE, true},
                        {"plain active, other group", CVizoTabWnd::STYLE_3D, TRUE, FALSE, FALSE, false},
                        {"strip marker hot", CVizoTabWnd::STYLE_STRIP_MARKER, FALSE, TRUE, FALSE, true},
                        {"strip marker active", CVizoTabWnd::STYLE_STRIP_MARKER, TRUE, FALSE, FALSE, true}};
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPlainTabs tabs(row.nStyle);
        tabs.SetHot(row.bHot ? 1 : -1);
        tabs.SetMarked(row.bMarked);
        // Tab 1 is the one drawn, so the window's active index must agree with the bActive passed
        // to DrawnIn; otherwise tab 0 holds it.
        tabs.m_iActiveTab = row.bActive ? 1 : 0;
        EXPECT_EQ(DrawnIn(vm, tabs, 1, row.bActive, vm.m_clrAccentText), row.bAccent);
        // Checking both colours makes them exclude each other: a label drawn partly in each would
        // fail one of the two lines.
        EXPECT_EQ(DrawnIn(vm, tabs, 1, row.bActive, GD().m_clrBarText), !row.bAccent);
    }
    // An own text colour stays.
    CPlainTabs own;
    // Drawn through OnDrawTab, since DrawnIn passes -1 as the text colour and would not exercise
    // the tab's own one.
    own.m_tabs[0].m_clrText = RGB(200, 0, 0);
    CVmCanvas canvas(80, 30);
    vm.OnDrawTab(canvas.DC(), CRect(0, 0, 80, 30), 0, FALSE, &own);
    EXPECT_GT(canvas.Count(RGB(200, 0, 0)), 0);
}

// Gray's idle tabs sit on its mid-grey face: the bar text, not the
// near-white dialog text, which reads there at about 2 : 1.
TEST_F(Office2013TabsTest, GrayLooksIdleTabsTakeTheBarText)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Gray);
    // If the two colours were equal, the check below could not tell which one was used, so the
    // test stops here.
    ASSERT_NE(vm.GetDialogTextColor(nullptr), GD().m_clrBarText);
    CPlainTabs tabs;
    EXPECT_TRUE(DrawnIn(vm, tabs, 2, FALSE, GD().m_clrBarText));
    // Strip-marker windows without the mark: the accent highlight for the active tab.
    CPlainTabs marker(CVizoTabWnd::STYLE_STRIP_MARKER);
    EXPECT_TRUE(DrawnIn(vm, marker, 0, TRUE, vm.m_clrAccentHighlight));
    EXPECT_EQ(vm.GetTabCtrlTabTextColor(nullptr, TRUE, FALSE), RGB(255, 255, 255));
}

TEST_F(Office2013TabsTest, TabButtonsAndTheStrip)
{
    CVizoVisualManager2016& vm = Look2016(CVizoVisualManager2016::Office2016_Blue);
    struct Row {
        BOOL bHot, bPushed;
        COLORREF fill;
    };
    // The idle row expects the background, meaning that no fill is drawn at all.
    const Row rows[] = {{FALSE, FALSE, kBack},
                        {TRUE, FALSE, COfficePeek::Highlight(vm)},
                        {TRUE, TRUE, COfficePeek::HighlightDn(vm)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bHot << row.bPushed);
        CVmCanvas canvas(20, 20);
        vm.OnDrawTabButton(canvas.DC(), CRect(0, 0, 20, 20), nullptr, CVizoMenuImages::IdClose, row.bHot, row.bPushed,
                           FALSE);
        // The fill starts one pixel inside the rectangle: (0, 0) stays background and (1, 1) is
        // the first filled pixel, a corner away from the close glyph.
        EXPECT_EQ(canvas.At(0, 0), kBack);
        EXPECT_EQ(canvas.At(1, 1), row.fill);
    }
    CVizoToolbarButton button;
    EXPECT_EQ(vm.GetTabButtonImageState(nullptr, &button), CVizoMenuImages::ImageBlack);
    button.m_nStyle |= TBBS_VIZO_HIGHLIGHTED;
    EXPECT_EQ(vm.GetTabButtonImageState(nullptr, &button), CVizoMenuImages::ImageBlack2);

    // Both windows outlive the switch to Black below, so the same plain window is asked for its
    // colour under two looks.
    CPlainTabs plain, flat(CVizoTabWnd::STYLE_FLAT);
    EXPECT_EQ(vm.GetTabsAreaColor(&plain), GD().m_clrBarFace);
    EXPECT_EQ(vm.GetTabsAreaColor(&flat), GD().m_clrBarHilite);
    // GD() and the active manager change here; the checks after this line read the new manager
    // through black and not through vm.
    CVizoVisualManager2016& black = Look2016(CVizoVisualManager2016::Office2016_Black);
    EXPECT_EQ(black.GetTabsAreaColor(&plain), COfficePeek::HighlightDn(black));
    CVmCanvas indicator(10, 10);
    black.OnFillTabIndicator(indicator.DC(), &plain, CRect(0, 0, 10, 10));
    EXPECT_EQ(indicator.At(5, 5), black.m_clrAccentHighlight);
}

} // namespace office2013tabs_test
