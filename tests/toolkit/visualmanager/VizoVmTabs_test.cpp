// The default look's tabs, headers, lists, tasks pane, property lists and
// splitters: the tab shapes and content, and the classic fills and frames.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoHeaderCtrl.h"
#include "VizoSplitterWnd.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"

namespace {

// Records the current-tab field while a tab's content is drawn.
class CTabRecordingManager : public CVizoVisualManager {
public:
    // Called from within OnDrawTabContent, so it can capture the field while it still holds the
    // tab being drawn. Once the draw has returned, the field reads -1 again and the index can no
    // longer be seen from outside.
    COLORREF GetTabTextColor(CVizoBaseTabWnd*, int, BOOL) override
    {
        m_nSeenTab = m_nCurrDrawedTab;
        return kNone;
    }
    int CurrentTab() const { return m_nCurrDrawedTab; }
    void SetDarkEdges(BOOL b) { m_b3DTabWideBorder = b; }
    // Starts at -2, which is neither a tab index nor the -1 that stands for no current tab, so a
    // hook that was never called cannot pass for one that was.
    int m_nSeenTab = -2;
};

// A tab window that draws its icons itself and counts them.
class CTabWndDouble : public CVizoTabWnd {
public:
    using CVizoTabWnd::CVizoTabWnd;
    // Returning TRUE reports the icon as drawn without touching the handle, which lets a test
    // store a made-up HICON in a tab.
    BOOL DrawTabIcon(CDC*, int, const CRect&) override
    {
        m_nIcons++;
        return TRUE;
    }
    int m_nIcons = 0;
};

class VizoVmTabsTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }

    // Fills the tab list and the layout fields directly, so no window has to be created or laid
    // out first. Tabs are appended, and a tab given kNone has no colour of its own.
    static void AddTabs(CVizoBaseTabWnd& tabs, int n, COLORREF clr = kNone)
    {
        for (int i = 0; i < n; i++) {
            CVizoBaseTabWnd::TabInfo info;
            info.m_strText = L"Tab";
            info.m_clrTab = clr;
            tabs.m_tabs.push_back(info);
        }
        // The area is 200 pixels wide, and the visibility test depends on that: a tab starting at
        // 195 has 5 pixels left in it, one starting at 10 has 190.
        tabs.m_rectTabsArea = CRect(0, 0, 200, 24);
        tabs.m_nTabsHeight = 20;
    }
};

TEST_F(VizoVmTabsTest, Answers)
{
    CVizoTabWnd plain(0), eight(8);
    AddTabs(plain, 1, RGB(200, 0, 0));
    AddTabs(eight, 2);
    // Colouring the first tab alone leaves the second as the counter-example: same window, same
    // style, but no colour to report.
    eight.m_tabs[0].m_clrTab = RGB(200, 0, 0);
    EXPECT_EQ(VM()->GetTabFrameMargin(&plain), 2);
    EXPECT_EQ(VM()->GetMDITabsStyle(), -1);
    EXPECT_EQ(VM()->GetDockingTabsStyle(TRUE), -1);
    EXPECT_TRUE(VM()->HasDockingTabsFrame());
    EXPECT_TRUE(VM()->IsTabsFrameLineDrawn());
    EXPECT_TRUE(VM()->IsListBoxFocusDrawn(nullptr));
    EXPECT_EQ(VM()->GetTabButtonImageState(&plain, nullptr), -1);
    EXPECT_EQ(VM()->GetTabFrameColor(&plain), GD().m_clrBarShadow);
    // The top byte is set, which RGB() never does, so this answer cannot be mistaken for plain
    // black.
    EXPECT_EQ(VM()->GetTreeCtrlLineColor(nullptr, 0, FALSE, FALSE), 0xFF000000u);
    EXPECT_EQ(VM()->GetListItemBkColor(nullptr, TRUE), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(VM()->GetListItemTextColor(nullptr, FALSE), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(VM()->GetListCtrlSortedColumnColor(nullptr), RGB(247, 247, 247));
    EXPECT_EQ(VM()->GetPropListCommandTextColor(nullptr), GD().m_clrHotLinkNormalText);
    // Only style 8 shows a tab's own colour as its own.
    EXPECT_FALSE(VM()->HasTabOwnColor(&plain, 0));
    EXPECT_TRUE(VM()->HasTabOwnColor(&eight, 0));
    EXPECT_FALSE(VM()->HasTabOwnColor(&eight, 1));
    // 144 dpi is one and a half times the usual 96, so the margin of 2 becomes 3. The change comes
    // last because the margin check above expects the unscaled value.
    UseDpi(144);
    EXPECT_EQ(VM()->GetTabFrameMargin(&plain), 3);
}

TEST_F(VizoVmTabsTest, PlainTabOutlineAndVisibility)
{
    CVizoTabWnd tabs(0);
    AddTabs(tabs, 2);
    struct Case {
        CRect tab;
        BOOL drawn;
    } cases[] = {
        {CRect(10, 2, 60, 22), TRUE},
        {CRect(195, 2, 245, 22), FALSE}, // the area ends less than 10 pixels into the tab
        {CRect(-60, 2, -5, 22), FALSE},  // scrolled out on the left
    };
    for (const Case& c : cases) {
        // The canvas is wider than the 200-pixel tab area, so a tab at 195 to 245 would show here
        // if it were drawn. A blank result therefore comes from the visibility rule and not from
        // clipping at the bitmap's edge.
        CVmCanvas canvas(260, 30, kBack);
        VM()->OnDrawTab(canvas.DC(), c.tab, 1, FALSE, &tabs);
        SCOPED_TRACE(c.tab.left);
        if (!c.drawn) {
            // Comparing with an untouched canvas of the same size and colour catches a stray pixel
            // anywhere, not just at a few sampled points.
            CVmCanvas blank(260, 30, kBack);
            EXPECT_TRUE(canvas.SameAs(blank));
            continue;
        }
        // Dark-edge option on: the top in the light pen, the right side dark, an inner shadow line.
        EXPECT_EQ(canvas.At(30, c.tab.top), GD().m_clrBarHilite);
        // The dark line lies on column 60, the rectangle's right value itself, and the shadow line
        // just inside it on 59. The outline is thus one pixel wider than the usual exclusive right
        // edge of a CRect.
        EXPECT_EQ(canvas.At(c.tab.right, 12), GD().m_clrBarDkShadow);
        EXPECT_EQ(canvas.At(c.tab.right - 1, 12), GD().m_clrBarShadow);
        EXPECT_EQ(canvas.At(c.tab.left, 12), GD().m_clrBarHilite);
    }
}

TEST_F(VizoVmTabsTest, ActiveTabJoinsTheContent)
{
    CVizoTabWnd tabs(0);
    AddTabs(tabs, 1, RGB(0, 150, 0));
    CVmCanvas canvas(100, 30, kBack);
    // The tab's rectangle ends at row 22, so the active tab paints rows 22 and 23 beyond its own
    // bottom and must leave row 24 alone.
    VM()->OnDrawTab(canvas.DC(), CRect(10, 2, 60, 22), 0, TRUE, &tabs);
    EXPECT_EQ(canvas.At(30, 22), RGB(0, 150, 0)); // the two-pixel strip below the top tab
    EXPECT_EQ(canvas.At(30, 23), RGB(0, 150, 0));
    EXPECT_EQ(canvas.At(30, 24), kBack);
    EXPECT_EQ(canvas.At(13, 6), RGB(0, 150, 0)); // its own colour fills it
}

// A 60x20 tab: its sides climb one pixel in every two rows from the content
// edge, round off over the last four rows, and join across the outer edge.
TEST_F(VizoVmTabsTest, OneNoteTabOutlineIsAContinuousSlant)
{
    // The table below has 19 entries, for distances 0 to 18 from the content edge. The column is
    // 10 + d / 2 up to d = 16, which gives 18, then moves one pixel a row to 19 and 20. Distance
    // 19 is the outer edge and is checked separately.
    const CRect rectTab(10, 2, 70, 22);
    // The left side's column on each row, from the content side out.
    const int expected[] = {10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 19, 20};
    for (int location : {CVizoBaseTabWnd::LOCATION_TOP, CVizoBaseTabWnd::LOCATION_BOTTOM}) {
        SCOPED_TRACE(location);
        CVizoTabWnd tabs(6);
        tabs.m_location = location;
        AddTabs(tabs, 2);
        for (auto& tab : tabs.m_tabs)
            tab.m_strText.Empty(); // labels would cross the rows read
        const BOOL bTop = location == CVizoBaseTabWnd::LOCATION_TOP;
        // Turns a distance from the content edge into a canvas row, so one table serves both
        // locations. For a top tab d = 0 is row 21 and d = 19 is row 2; for a bottom tab it is the
        // reverse.
        auto row = [&](int d) { return bTop ? rectTab.bottom - 1 - d : rectTab.top + d; };
        const COLORREF shadow = GD().m_clrBarShadow;
        CVmCanvas canvas(80, 30, kBack);
        VM()->OnDrawTab(canvas.DC(), rectTab, 1, FALSE, &tabs);
        for (int d = 0; d < 19; d++) {
            const int x = expected[d], y = row(d);
            // One outline pixel a side, mirrored, with the face inside and the back outside.
            int nLeft = 0;
            // The scan covers columns 8 to 39, the left half of the tab and a little outside it,
            // so the right side is not counted. A total of one rules out both a gap and a doubled
            // pixel on that row.
            for (int i = rectTab.left - 2; i < 40; i++)
                nLeft += canvas.At(i, y) == shadow;
            EXPECT_EQ(nLeft, 1) << "row " << d;
            EXPECT_EQ(canvas.At(x, y), shadow) << "row " << d;
            // Mirrors the column about the tab's middle: 10 on the left pairs with 69 on the
            // right, and 20 with 59.
            EXPECT_EQ(canvas.At(rectTab.right - 1 - (x - rectTab.left), y), shadow) << "row " << d;
            EXPECT_EQ(canvas.At(x + 1, y), GD().m_clrBtnFace) << "row " << d;
            EXPECT_EQ(canvas.At(x - 1, y), kBack) << "row " << d;
        }
        // The outer edge is outlined from corner to corner; the content side stays open.
        const int yOuter = row(19);
        EXPECT_EQ(canvas.At(20, yOuter), kBack);
        // The edge runs from 21 to 58, one column further in on each side than the 20 and 59 of
        // the row before, so the corners join without a gap.
        EXPECT_EQ(canvas.At(21, yOuter), shadow);
        EXPECT_EQ(canvas.At(58, yOuter), shadow);
        EXPECT_EQ(canvas.At(59, yOuter), kBack);
        EXPECT_EQ(canvas.At(40, row(0)), GD().m_clrBtnFace);
        EXPECT_EQ(canvas.At(40, bTop ? rectTab.top - 1 : rectTab.bottom), kBack);
    }
    // The active tab without a colour of its own takes the bar window inside the same outline.
    CVizoTabWnd tabs(7);
    AddTabs(tabs, 2);
    CVmCanvas canvas(80, 30, kBack);
    VM()->OnDrawTab(canvas.DC(), rectTab, 0, TRUE, &tabs);
    // Row 17 is four rows from the content edge at 21, where the table gives column 12. Columns 13
    // and 11 are then the first pixels inside and outside the outline.
    EXPECT_EQ(canvas.At(12, 17), GD().m_clrBarShadow);
    EXPECT_EQ(canvas.At(13, 17), GD().m_clrBarWindow);
    EXPECT_EQ(canvas.At(11, 17), kBack);
}

// The label begins right of the slanted side's outermost column (21 on this
// 20-pixel tab), in both locations and whether active or not.
TEST_F(VizoVmTabsTest, OneNoteLabelStartsPastTheSlant)
{
    const CRect rectTab(10, 2, 90, 22);
    for (int location : {CVizoBaseTabWnd::LOCATION_TOP, CVizoBaseTabWnd::LOCATION_BOTTOM})
        for (BOOL bActive : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << "location " << location << " active " << bActive);
            CVizoTabWnd tabs(6);
            tabs.m_location = location;
            AddTabs(tabs, 2);
            tabs.m_tabs[0].m_strText = L"WWW";
            CVmCanvas canvas(100, 30, kBack);
            VM()->OnDrawTab(canvas.DC(), rectTab, 0, bActive, &tabs);
            // Stays at -1 if no label pixel turns up, so a label that was not drawn at all also
            // fails the final check.
            int xFirst = -1;
            // Goes column by column from the left, so the first hit is the label's leftmost pixel.
            // The break leaves just the row loop; the xFirst test in this condition ends the outer
            // one.
            for (int x = rectTab.left; x < rectTab.right && xFirst < 0; x++)
                for (int y = rectTab.top; y < rectTab.bottom; y++) {
                    const COLORREF c = canvas.At(x, y);
                    // Whatever is not background, outline or one of the two fills counts as label,
                    // so the blended pixels of smoothed text are found as well as the solid ones.
                    if (c != kBack && c != GD().m_clrBarShadow && c != GD().m_clrBtnFace && c != GD().m_clrBarWindow) {
                        xFirst = x;
                        break;
                    }
                }
            EXPECT_GT(xFirst, 21);
        }
}

TEST_F(VizoVmTabsTest, ContentResetsTheCurrentTabAndHidesCompactIcons)
{
    // A separate manager is called directly, without being made the active one, because the
    // recording hook has to be the one that runs.
    CTabRecordingManager vm;
    struct Case {
        int width;
        BOOL force;
        // With 16-pixel icons, an 80-pixel tab shows its icon and a 20-pixel tab drops it, unless
        // the always-show flag is set.
        int icons;
    } cases[] = {{80, FALSE, 1}, {20, FALSE, 0}, {20, TRUE, 1}};
    for (const Case& c : cases) {
        CTabWndDouble tabs(0);
        AddTabs(tabs, 3);
        tabs.m_tabs[2].m_hIcon = reinterpret_cast<HICON>(1); // drawn by the tab window
        tabs.m_sizeImage = CSize(16, 16);
        // This flag is static and so shared by all tab windows. It is set afresh for each case and
        // put back after the loop; the EXPECT checks do not leave the function when they fail, so
        // the reset is still reached.
        CVizoBaseTabWnd::s_bAlwaysShowIcons = c.force;
        CVmCanvas canvas(100, 30);
        vm.OnDrawTabContent(canvas.DC(), CRect(0, 0, c.width, 20), 2, FALSE, &tabs, kNone);
        EXPECT_EQ(vm.m_nSeenTab, 2);
        EXPECT_EQ(vm.CurrentTab(), -1);
        EXPECT_EQ(tabs.m_nIcons, c.icons) << c.width << c.force;
    }
    CVizoBaseTabWnd::s_bAlwaysShowIcons = FALSE;
}

// The return value and the painting are checked apart. Mode 1 fills the centre, with a colour that
// depends on whether the tab is active, while modes 2 and 5 leave the centre as it was and still
// return 1 and 4.
TEST_F(VizoVmTabsTest, ColoredTabModes)
{
    CVizoTabWnd tabs(0);
    AddTabs(tabs, 1);
    struct Case {
        int mode;
        BOOL active;
        int result;
        COLORREF centre;
    } cases[] = {
        {1, TRUE, 1, GD().m_clrHilite},
        {1, FALSE, 1, GD().m_clrBarShadow},
        {2, TRUE, 1, kBack},
        {5, TRUE, 4, kBack},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(20, 20, kBack);
        EXPECT_EQ(VM()->OnFillColoredTab(canvas.DC(), &tabs, c.mode, CRect(0, 0, 20, 20), 0, FALSE, c.active), c.result);
        EXPECT_EQ(canvas.At(10, 10), c.centre) << c.mode;
    }
}

// In an 11-pixel box the middle row and column are both 5. Point (3, 5) lies on the horizontal bar
// of either sign, and (5, 3) on the upright, which is present when the box is collapsed.
TEST_F(VizoVmTabsTest, ExpandCollapseBox)
{
    const COLORREF k = RGB(0, 0, 0);
    CVmCanvas minus(11, 11, RGB(255, 255, 255)), plus(11, 11, RGB(255, 255, 255));
    VM()->OnDrawExpandCollapseBox(minus.DC(), CRect(0, 0, 11, 11), TRUE, k);
    VM()->OnDrawExpandCollapseBox(plus.DC(), CRect(0, 0, 11, 11), FALSE, k);
    for (CVmCanvas* c : {&minus, &plus}) {
        EXPECT_EQ(c->At(0, 0), k);
        EXPECT_EQ(c->At(3, 5), k); // the bar across
    }
    EXPECT_EQ(minus.At(5, 3), RGB(255, 255, 255));
    EXPECT_EQ(plus.At(5, 3), k); // the upright of the plus
}

// Each pixel of border width adds one ring from the outside in: none at 0, the shadow ring at 1,
// and a face-coloured ring inside it at 2.
TEST_F(VizoVmTabsTest, SplitterBorderWidths)
{
    struct Case {
        int width;
        COLORREF outer, inner;
    } cases[] = {
        {0, kBack, kBack},
        {1, GD().m_clrBarShadow, kBack},
        {2, GD().m_clrBarShadow, GD().m_clrBarFace},
    };
    for (const Case& c : cases) {
        CVizoSplitterWnd splitter;
        splitter.m_cxBorder = c.width;
        CVmCanvas canvas(20, 20, kBack);
        VM()->OnDrawSplitterBorder(canvas.DC(), &splitter, CRect(0, 0, 20, 20));
        EXPECT_EQ(canvas.At(0, 5), c.outer) << c.width;
        EXPECT_EQ(canvas.At(1, 5), c.inner) << c.width;
    }
}

// The bar colours apply when the header follows the visual manager and is not using dialog
// colours; the other rows get the button colours. Pressing swaps the light top-left edge for the
// shadow colour.
TEST_F(VizoVmTabsTest, HeaderItemBorder)
{
    struct Case {
        BOOL vm, dialog, pressed;
        COLORREF topLeft;
        int leftAfter;
    } cases[] = {
        {TRUE, FALSE, FALSE, GD().m_clrBarHilite, 0},
        {TRUE, FALSE, TRUE, GD().m_clrBarShadow, 1},
        {FALSE, FALSE, FALSE, GD().m_clrBtnHilite, 0},
        {TRUE, TRUE, TRUE, GD().m_clrBtnShadow, 1},
    };
    for (const Case& c : cases) {
        CVizoHeaderCtrl header;
        header.m_bVisualManagerStyle = c.vm;
        header.m_bDialogColors = c.dialog;
        CVmCanvas canvas(20, 20, kBack);
        // Built anew for each case because the call changes it: a pressed item has its left edge
        // moved in by one pixel, which shifts what is drawn in it afterwards.
        CRect rect(0, 0, 20, 20);
        VM()->OnDrawHeaderItemBorder(&header, canvas.DC(), rect, c.pressed);
        EXPECT_EQ(canvas.At(0, 5), c.topLeft);
        EXPECT_EQ(rect.left, c.leftAfter);
    }
}

TEST_F(VizoVmTabsTest, CommandsListItem)
{
    CVmCanvas plain(20, 10, kBack), selected(20, 10, kBack);
    EXPECT_EQ(VM()->OnFillCommandsListItem(plain.DC(), CRect(0, 0, 20, 10), FALSE), GD().m_clrBarText);
    EXPECT_EQ(plain.At(10, 5), GD().m_clrBarFace);
    EXPECT_EQ(VM()->OnFillCommandsListItem(selected.DC(), CRect(0, 0, 20, 10), TRUE), GD().m_clrTextHilite);
    EXPECT_EQ(selected.At(10, 5), GD().m_clrHilite);
    EXPECT_EQ(selected.At(0, 5), GD().m_clrHilite);
    // The outermost pixel keeps the plain highlight and the frame sits one pixel in, so columns 0
    // and 1 must differ.
    EXPECT_NE(selected.At(1, 5), GD().m_clrHilite); // the inverted frame inside
}

// The line lies on the edge opposite the side the slider is aligned to: dark on the far right or
// bottom for left and top, light at column or row 0 for right and bottom.
TEST_F(VizoVmTabsTest, DockingSliderLines)
{
    struct Case {
        DWORD align;
        int x, y;
        COLORREF clr;
    } cases[] = {
        {CVizoSlider::AlignLeft, 19, 5, GD().m_clrBarDkShadow},
        {CVizoSlider::AlignTop, 5, 19, GD().m_clrBarDkShadow},
        {CVizoSlider::AlignRight, 0, 5, GD().m_clrBarHilite},
        {CVizoSlider::AlignBottom, 5, 0, GD().m_clrBarHilite},
    };
    for (const Case& c : cases) {
        CVizoSlider slider;
        slider.SetBarStyle(c.align);
        CVmCanvas canvas(20, 20, kBack);
        VM()->OnDrawDockingSlider(canvas.DC(), &slider, CRect(0, 0, 20, 20), TRUE);
        EXPECT_EQ(canvas.At(c.x, c.y), c.clr) << c.align;
        EXPECT_EQ(canvas.At(10, 10), GD().m_clrBarFace);
    }
}

TEST_F(VizoVmTabsTest, TasksPane)
{
    CVizoTasksPane pane;
    CVizoTasksPaneGroup group;
    // The group keeps a plain pointer to the pane. Declaring the pane first means it is destroyed
    // after the group, so the pointer stays valid throughout.
    group.m_pPane = &pane;
    group.m_rect = CRect(0, 0, 100, 25);
    group.m_strName = L"Group";
    struct Case {
        BOOL special;
        COLORREF fill;
    } cases[] = {{FALSE, GD().m_clrBarFace}, {TRUE, GD().m_clrHilite}};
    for (const Case& c : cases) {
        group.m_bIsSpecial = c.special;
        CVmCanvas canvas(100, 25, kBack);
        VM()->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, FALSE, FALSE);
        EXPECT_EQ(canvas.At(1, 1), c.fill);
    }
    // A separator task is one line across the middle.
    CVizoTasksPaneTask task;
    task.m_bIsSeparator = TRUE;
    task.m_rect = CRect(0, 0, 50, 10);
    CVmCanvas canvas(50, 10, kBack);
    VM()->OnDrawTask(canvas.DC(), &task, nullptr, FALSE);
    // The task is 10 rows high, so its middle is row 5. Row 4 must stay background, which shows
    // the line does not spread upwards.
    EXPECT_EQ(canvas.At(25, 5), GD().m_clrBarFace);
    EXPECT_EQ(canvas.At(25, 4), kBack);
}

TEST_F(VizoVmTabsTest, PushButtonWithoutVisualStyles)
{
    CVmCanvas canvas(30, 20, kBack);
    EXPECT_EQ(VM()->OnDrawPushButton(canvas.DC(), CRect(0, 0, 30, 20), nullptr, TRUE, TRUE, FALSE, FALSE),
              GD().m_clrBarText);
    // Read before the second call, which paints on the same canvas, so it reflects the first
    // button alone.
    EXPECT_EQ(canvas.At(15, 10), GD().m_clrBarFace);
    // Just the second flag differs from the call above, and the returned text colour changes from
    // the normal one to the grayed one.
    EXPECT_EQ(VM()->OnDrawPushButton(canvas.DC(), CRect(0, 0, 30, 20), nullptr, TRUE, FALSE, FALSE, FALSE),
              GD().m_clrGrayedText);
}

} // namespace
