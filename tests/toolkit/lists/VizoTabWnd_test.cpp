// The tab window: activation and its notifications, the row's geometry,
// and the MDI group gestures (tab drag and group splitter) with their
// reports to the MDI client area.
#include "TabWndFixture.h"

#include "ToolTipCtrl.h"


#include <cwchar>
#include <functional>
#include <vector>

namespace {

LPARAM PointParam(int x, int y)
{
    // Casting to short keeps the low 16 bits, so a negative coordinate survives as its two's
    // complement word: x goes into the low word and y into the high word. PointParam(120, 150)
    // gives 0x00960078. Whoever unpacks it must cast the words back to short, or -5 reads as
    // 65531.
    return MAKELPARAM(static_cast<short>(x), static_cast<short>(y));
}

} // namespace

// ---- activation ----

TEST_F(TabWndTest, ClickActivatesTabAndShowsItsWindow)
{
    // Tab 0 must be active beforehand, or the click on tab 1 would prove no change.
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    const CPoint pt = TabCenter(1);
    Click(Tabs(), pt.x, pt.y);

    EXPECT_EQ(m_tabs.GetActiveTab(), 1);
    EXPECT_EQ(m_tabs.GetActiveWnd(), m_pages[1].get());
    EXPECT_TRUE(m_pages[1]->IsWindowVisible());
    EXPECT_FALSE(m_pages[0]->IsWindowVisible());
    // The page fills the document area.
    CRect rectPage;
    // GetWindowRect answers in screen coordinates while GetWndArea is in the tab window's client
    // coordinates, so the rectangle is converted before the two are compared.
    m_pages[1]->GetWindowRect(rectPage);
    m_tabs.ScreenToClient(rectPage);
    EXPECT_EQ(rectPage, m_tabs.GetWndArea());

    // Asked before, told after; both carry the new index and the tab window.
    ASSERT_EQ(m_host.messages.size(), 2u);
    EXPECT_EQ(m_host.messages[0].msg, VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB);
    EXPECT_EQ(m_host.messages[1].msg, VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB);
    for (const TabMessage& m : m_host.messages) {
        EXPECT_EQ(m.wParam, 1u);
        // The message carries a CVizoBaseTabWnd pointer. The static_cast comes first because a
        // base subobject may lie at another address than the whole object, and reinterpret_cast
        // would not adjust for that.
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(static_cast<CVizoBaseTabWnd*>(&m_tabs)));
    }
    EXPECT_EQ(::GetCapture(), nullptr) << "a click without a move leaves no capture";
}

TEST_F(TabWndTest, ParentVetoKeepsTheActiveTab)
{
    m_host.bVeto = TRUE;
    const CPoint pt = TabCenter(2);
    Click(Tabs(), pt.x, pt.y);
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    EXPECT_TRUE(m_pages[0]->IsWindowVisible());
    EXPECT_FALSE(m_pages[2]->IsWindowVisible());
    // The refused question is the last message: no change notice follows it.
    EXPECT_EQ(m_host.Sequence(false), std::vector<UINT>{VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB});
    // A call from code is refused just like the click. It comes after the check of the sequence,
    // so that check covers the click alone.
    EXPECT_FALSE(m_tabs.SetActiveTab(2));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabWndTest, RightClickActivatesOnlyWhenAsked)
{
    for (BOOL bEnable : {FALSE, TRUE}) {
        // Going back to tab 0 gives both rounds the same start; index 2 can then only come from
        // the right click of that round.
        ASSERT_TRUE(m_tabs.SetActiveTab(0));
        m_tabs.EnableActivateOnRightClick(bEnable);
        const POINT pt = ToScreen(Tabs(), TabCenter(2).x, TabCenter(2).y);
        // The clock moves on by two seconds so that the second round's click is too late to pair
        // with the first as a double click.
        PlatformAdvanceClock(2000);
        PlatformTestClick(pt.x, pt.y, BackendButton::Right);
        Pump();
        EXPECT_EQ(m_tabs.GetActiveTab(), bEnable ? 2 : 0);
    }
}

// ---- the model ----

TEST_F(TabWndTest, QueriesAnswerForBadIndexes)
{
    // The preset text shows that a failed query leaves the caller's string alone. Valid indexes
    // here are 0 to 2, so the calls below probe 3, 7 and -1.
    CString label = L"kept";
    EXPECT_FALSE(m_tabs.GetTabLabel(7, label));
    EXPECT_EQ(label, L"kept");
    EXPECT_TRUE(m_tabs.GetTabLabel(2, label));
    EXPECT_EQ(label, L"Drafts");
    EXPECT_EQ(m_tabs.GetTabWnd(3), nullptr);
    EXPECT_FALSE(m_tabs.ShowTab(3));
    EXPECT_FALSE(m_tabs.IsTabVisible(-1));
    EXPECT_FALSE(m_tabs.IsTabDetachable(3));
    EXPECT_FALSE(m_tabs.SetTabIconOptions(3, 1, 1));
    EXPECT_FALSE(m_tabs.SetActiveTab(3));
    EXPECT_EQ(m_tabs.GetTabFromHwnd(m_pages[2]->GetSafeHwnd()), 2);
    EXPECT_EQ(m_tabs.GetTabFromHwnd(m_host.GetSafeHwnd()), -1);
    EXPECT_EQ(m_tabs.GetTabFromHwnd(nullptr), -1);
    // Plain windows are no panes: they neither float nor get wrapped.
    EXPECT_FALSE(m_tabs.DetachTab(1, 0));
    EXPECT_EQ(m_tabs.CreateWrapper(m_pages[0].get(), L"x", TRUE), m_pages[0].get());
}

TEST_F(TabWndTest, TabsOrder)
{
    ASSERT_TRUE(m_tabs.SetActiveTab(0));
    // An order must name each of the indexes 0 to 2 exactly once. These break that by being too
    // short, by repeating 1, by naming a tab 3 that does not exist, and by being too long.
    const std::vector<std::vector<int>> bad = {{0, 1}, {0, 1, 1}, {0, 1, 3}, {2, 1, 0, 3}};
    for (const auto& order : bad)
        EXPECT_FALSE(m_tabs.SetTabsOrder(order));
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Inbox") << "a refused order changes nothing";

    ASSERT_TRUE(m_tabs.SetTabSelected(2));
    EXPECT_FALSE(m_tabs.SetTabSelected(3));
    // Each entry is an old index and its place is the new one. With {2, 0, 1}, old tab 2 (Drafts)
    // moves to 0, old tab 0 (Inbox) to 1 and old tab 1 to 2. The selected tab 2 thus becomes 0 and
    // the active tab 0 becomes 1, which the checks below follow.
    ASSERT_TRUE(m_tabs.SetTabsOrder({2, 0, 1}));
    EXPECT_EQ(m_tabs.GetSelectedTabs(), std::vector<int>{0}) << "the selection follows its tab";
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Drafts");
    EXPECT_EQ(m_tabs.GetTabLabel(1), L"Inbox");
    EXPECT_EQ(m_tabs.GetActiveTab(), 1) << "the active tab follows its tab";
    EXPECT_EQ(m_tabs.GetTabFromHwnd(m_pages[2]->GetSafeHwnd()), 0);
    // Geometry follows the order: the first tab is leftmost again.
    CRect r0, r1;
    ASSERT_TRUE(m_tabs.GetTabRect(0, r0));
    ASSERT_TRUE(m_tabs.GetTabRect(1, r1));
    EXPECT_LT(r0.left, r1.left);
}

// ---- geometry ----

TEST_F(TabWndTest, StripAndDocumentAreaByLocation)
{
    CRect rectClient;
    m_tabs.GetClientRect(rectClient);
    struct Case {
        int location;
        bool stripOnTop;
    } cases[] = {{CVizoBaseTabWnd::LOCATION_TOP, true}, {CVizoBaseTabWnd::LOCATION_BOTTOM, false}};
    for (const Case& c : cases) {
        m_tabs.SetLocation(c.location);
        const CRect strip = m_tabs.GetTabsRect(), doc = m_tabs.GetWndArea();
        const int h = m_tabs.GetTabsHeight();
        ASSERT_GT(h, 0);
        EXPECT_EQ(strip.Height(), h);
        // The strip must touch the client edge on its own side: top against top for LOCATION_TOP,
        // bottom against bottom for LOCATION_BOTTOM. The next check then puts the document area on
        // the strip's other side.
        EXPECT_EQ(c.stripOnTop ? strip.top : strip.bottom, c.stripOnTop ? rectClient.top : rectClient.bottom);
        EXPECT_TRUE(c.stripOnTop ? doc.top >= strip.bottom : doc.bottom <= strip.top) << c.location;
        // Every tab lies on the strip; points on it are in the tab area.
        for (int i = 0; i < 3; i++) {
            CRect r;
            ASSERT_TRUE(m_tabs.GetTabRect(i, r));
            CRect inter;
            // The intersection equals r only when r lies wholly inside the strip. IntersectRect
            // returns zero when the two do not overlap; an empty rectangle is compared then, which
            // fails for a tab that has a size.
            EXPECT_EQ(inter.IntersectRect(r, strip) ? inter : CRect(), r);
            EXPECT_TRUE(m_tabs.IsPtInTabArea(r.CenterPoint()));
            EXPECT_EQ(m_tabs.GetTabFromPoint(r.CenterPoint()), i);
        }
        EXPECT_FALSE(m_tabs.IsPtInTabArea(doc.CenterPoint()));
    }
}

TEST_F(TabWndTest, SingleTabStripHides)
{
    m_tabs.HideSingleTab(TRUE);
    EXPECT_GT(m_tabs.GetTabsHeight(), 0) << "three tabs still show the strip";
    // Removing from the end keeps the indexes valid. If tab 1 went first, the old tab 2 would move
    // down to 1 and RemoveTab(2) would miss it.
    m_tabs.RemoveTab(2);
    m_tabs.RemoveTab(1);
    EXPECT_EQ(m_tabs.GetTabsHeight(), 0);
    EXPECT_TRUE(m_tabs.GetTabsRect().IsRectEmpty());
    EXPECT_FALSE(m_tabs.IsPtInTabArea(CPoint(5, 5)));
    CRect rectClient;
    m_tabs.GetClientRect(rectClient);
    EXPECT_EQ(m_tabs.GetWndArea().top, rectClient.top) << "the document takes the strip's place";
}

TEST_F(TabWndTest, StripWithoutTabsHidesOnlyWhenAsked)
{
    m_tabs.RemoveAllTabs();
    EXPECT_GT(m_tabs.GetTabsHeight(), 0);
    m_tabs.HideNoTabs(TRUE);
    EXPECT_EQ(m_tabs.GetTabsHeight(), 0);
    // A tab without a window counts as a tab here, and adding it brings the strip back although
    // HideNoTabs stays on.
    m_tabs.AddTab(nullptr, L"one");
    EXPECT_GT(m_tabs.GetTabsHeight(), 0);
}

// ---- the tab drag ----

TEST_F(TabWndTest, MdiTabDragReportsInOrderWithTheCaptureHeld)
{
    m_tabs.m_bIsMDITab = TRUE;
    m_tabs.EnableTabSwap(FALSE);
    const CPoint start = TabCenter(0);
    Press(start.x, start.y);
    // Within the drag distance nothing is reported.
    Move(Tabs(), start.x + 2, start.y + 1);
    EXPECT_TRUE(m_host.Sequence().empty());
    // A pressed button is not yet a drag. The state turns on with the first move that goes far
    // enough, here the one to (120, 150).
    EXPECT_FALSE(m_tabs.IsDraggingTab());

    Move(Tabs(), 120, 150);
    EXPECT_TRUE(m_tabs.IsDraggingTab());
    Move(Tabs(), 200, 180);
    Up(Tabs(), 200, 180);

    const std::vector<UINT> expect = {VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE,
                                      VIZOMSG_DOVO_ON_MOVETABCOMPLETE};
    // Two moves past the drag distance give two move reports, and the release adds the completion.
    // The assertion stops the test before the fixed indexes below are used on a list of another
    // length.
    ASSERT_EQ(m_host.Sequence(), expect);
    const std::vector<TabMessage>& m = m_host.messages;
    for (const TabMessage& rec : m)
        EXPECT_EQ(rec.hCapture, Tabs()) << "the source holds the capture while it reports";
    // The positions come through unchanged as client coordinates of the tab window that is the
    // drag source. The completion repeats the release point and names that source in wParam, so a
    // receiver has to convert the point from the source's coordinates.
    EXPECT_EQ(m[0].lParam, PointParam(120, 150));
    EXPECT_EQ(m[1].lParam, PointParam(200, 180));
    EXPECT_EQ(m[2].wParam, reinterpret_cast<WPARAM>(&m_tabs));
    EXPECT_EQ(m[2].lParam, PointParam(200, 180));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(m_tabs.IsDraggingTab());
}

TEST_F(TabWndTest, NegativePositionsKeepTheirSign)
{
    m_tabs.m_bIsMDITab = TRUE;
    m_tabs.EnableTabSwap(FALSE);
    const CPoint start = TabCenter(1);
    Press(start.x, start.y);
    Move(Tabs(), -5, -8); // above and left of the strip, still captured
    Up(Tabs(), -5, -8);
    // The drag starts on tab 1, which is not the active one, so activation messages may stand in
    // the list as well. The move report is therefore found by its id, not taken from index 0.
    const auto it = std::find_if(m_host.messages.begin(), m_host.messages.end(),
                                 [](const TabMessage& m) { return m.msg == VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE; });
    ASSERT_NE(it, m_host.messages.end());
    const LPARAM l = it->lParam;
    // LOWORD and HIWORD are unsigned: -5 arrives as 65531 and -8 as 65528. The cast to short turns
    // them back.
    EXPECT_EQ(static_cast<short>(LOWORD(l)), -5);
    EXPECT_EQ(static_cast<short>(HIWORD(l)), -8);
}

TEST_F(TabWndTest, DragIsCancelledByEscCancelModeOrLostCapture)
{
    m_tabs.m_bIsMDITab = TRUE;
    m_tabs.EnableTabSwap(FALSE);
    struct Case {
        const char* name;
        std::function<void(HWND hTabs, HWND hHost)> cancel;
        // Esc and WM_CANCELMODE are reported while the tab window still has the capture. When
        // another window takes it, the tab window learns of that only afterwards, so the capture
        // recorded with the report is no longer its own.
        bool captureHeld; // at the time of the report
    } cases[] = {
        {"Esc", [](HWND, HWND) { Key(VK_ESCAPE); }, true},
        {"WM_CANCELMODE", [](HWND hTabs, HWND) { ::SendMessageW(hTabs, WM_CANCELMODE, 0, 0); }, true},
        {"capture taken", [](HWND, HWND hHost) { ::SetCapture(hHost); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's record grows over the whole test, so it is cleared for the exact comparison
        // of this case's messages.
        m_host.messages.clear();
        const CPoint start = TabCenter(0);
        Press(start.x, start.y);
        Move(Tabs(), 150, 150);
        ASSERT_TRUE(m_tabs.IsDraggingTab());
        c.cancel(Tabs(), m_host.GetSafeHwnd());
        Pump();
        EXPECT_FALSE(m_tabs.IsDraggingTab());
        const std::vector<UINT> expect = {VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE, VIZOMSG_DOVO_ON_CANCELTABMOVE};
        ASSERT_EQ(m_host.Sequence(), expect);
        EXPECT_EQ(m_host.messages.back().hCapture == Tabs(), c.captureHeld);
        // This cannot ask for no capture at all, because in the last case the host window holds
        // it. The release after it clears the capture for the next case.
        EXPECT_NE(::GetCapture(), Tabs());
        ::ReleaseCapture();
        // The release afterwards reports nothing more.
        Up(Tabs(), 150, 150);
        // The sequence is still the same two messages: a cancelled drag gets no completion when
        // the button finally comes up.
        EXPECT_EQ(m_host.Sequence(), expect);
    }
}

// ---- the group splitter ----

class TabSplitterTest : public TabWndTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because it prepares the tab window and the host that the
        // lines below change.
        TabWndTest::SetUp();
        m_tabs.SetSplitterStyle(CVizoBaseTabWnd::SPLITTER_VERT);
        m_tabs.GetWindowRect(m_rectWindow);
        // The parent lets the edge move 60 pixels either way.
        m_host.bounds = CRect(m_rectWindow.right - 60, m_rectWindow.top, m_rectWindow.right + 60, m_rectWindow.bottom);
    }
    CPoint SplitterPoint() const { return m_tabs.GetSplitterRect().CenterPoint(); }
    CRect m_rectWindow;
};

// The parent is asked for bounds once, at the press; the move sends nothing, and the release
// reports the whole window rectangle with only its right edge changed.
TEST_F(TabSplitterTest, DragAsksBoundsAndReportsTheClampedRectangle)
{
    const CRect rectSplitter = m_tabs.GetSplitterRect();
    ASSERT_FALSE(rectSplitter.IsRectEmpty());
    EXPECT_LE(m_tabs.GetWndArea().right, rectSplitter.left) << "documents never cover the splitter";
    EXPECT_LE(m_tabs.GetTabsRect().right, rectSplitter.left);

    // SetUp allows the right edge 60 pixels either way. A drag of -20 lies within that and passes
    // unchanged, -200 stops at -60, and 300 stops at 60.
    struct Case {
        int dx;
        int expectRight; // relative to the old right edge
    } cases[] = {{-20, -20}, {-200, -60}, {300, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        m_host.messages.clear();
        const CPoint pt = SplitterPoint();
        Press(pt.x, pt.y);
        EXPECT_TRUE(m_tabs.IsDraggingSplitter());
        EXPECT_EQ(::GetCapture(), Tabs());
        Move(Tabs(), pt.x + c.dx, pt.y);
        Up(Tabs(), pt.x + c.dx, pt.y);
        ASSERT_EQ(m_host.Sequence(), (std::vector<UINT>{VIZOMSG_DOVO_GETDRAGBOUNDS, VIZOMSG_DOVO_ON_DRAGCOMPLETE}));
        EXPECT_EQ(m_host.messages[0].wParam, reinterpret_cast<WPARAM>(&m_tabs));
        // Both this rectangle and m_rectWindow are in screen coordinates, so they are compared
        // without conversion.
        const RECT r = m_host.messages[1].rect;
        EXPECT_EQ(r.right, m_rectWindow.right + c.expectRight);
        EXPECT_EQ(r.left, m_rectWindow.left);
        EXPECT_EQ(r.top, m_rectWindow.top);
        EXPECT_EQ(r.bottom, m_rectWindow.bottom);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(TabSplitterTest, NoBoundsNoDragAndEscReportsNothing)
{
    // The parent is still asked but gives no bounds. The press then starts no drag and takes no
    // capture, and the release has nothing to report.
    m_host.bGiveBounds = FALSE;
    const CPoint pt = SplitterPoint();
    Press(pt.x, pt.y);
    EXPECT_FALSE(m_tabs.IsDraggingSplitter());
    EXPECT_EQ(::GetCapture(), nullptr);
    Up(Tabs(), pt.x + 30, pt.y);
    EXPECT_EQ(m_host.Sequence(), std::vector<UINT>{VIZOMSG_DOVO_GETDRAGBOUNDS});

    m_host.bGiveBounds = TRUE;
    m_host.messages.clear();
    // The first press moved nothing, so the same point still lies on the splitter.
    Press(pt.x, pt.y);
    Move(Tabs(), pt.x + 30, pt.y);
    // Key input goes to the window with the focus, so the tab window needs it to see Esc.
    m_tabs.SetFocus();
    Key(VK_ESCAPE);
    EXPECT_FALSE(m_tabs.IsDraggingSplitter());
    Up(Tabs(), pt.x + 30, pt.y);
    EXPECT_EQ(m_host.Sequence(), std::vector<UINT>{VIZOMSG_DOVO_GETDRAGBOUNDS});
}

TEST_F(TabSplitterTest, HorizontalSplitterMovesTheBottomEdge)
{
    m_tabs.SetSplitterStyle(CVizoBaseTabWnd::SPLITTER_HORZ);
    // The bounds from SetUp give room to the right edge only. Here the bottom edge gets 50 pixels
    // either way, so the drag of 500 pixels up ends 50 above the old edge while the right edge
    // stays.
    m_host.bounds = CRect(m_rectWindow.left, m_rectWindow.bottom - 50, m_rectWindow.right, m_rectWindow.bottom + 50);
    const CRect rectSplitter = m_tabs.GetSplitterRect();
    ASSERT_FALSE(rectSplitter.IsRectEmpty());
    EXPECT_LE(m_tabs.GetWndArea().bottom, rectSplitter.top);
    const CPoint pt = rectSplitter.CenterPoint();
    Press(pt.x, pt.y);
    Move(Tabs(), pt.x, pt.y - 500);
    Up(Tabs(), pt.x, pt.y - 500);
    ASSERT_EQ(m_host.Sequence().size(), 2u);
    EXPECT_EQ(m_host.messages[1].rect.bottom, m_rectWindow.bottom - 50);
    EXPECT_EQ(m_host.messages[1].rect.right, m_rectWindow.right);
}

// ---- tooltips ----

TEST_F(TabWndTest, EveryTabHasATooltipToolThatFollowsItsLabelAndShowsWhenCut)
{
    CToolTipCtrl* pTip = m_tabs.GetToolTip();
    CToolTipCtrl* pCloseTip = m_tabs.GetCloseToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_NE(pCloseTip, nullptr);
    ASSERT_EQ(pTip->GetToolCount(), 3);
    EXPECT_EQ(pCloseTip->GetToolCount(), 3);
    // Tools are looked up by tab ID, not by index, because an index shifts when an earlier tab is
    // removed and the ID does not.
    auto toolText = [&](int iTab) {
        CString str;
        pTip->GetText(str, &m_tabs, static_cast<UINT_PTR>(m_tabs.GetTabID(iTab)));
        return str;
    };
    auto toolRect = [&](int iTab) {
        TTTOOLINFOW ti{};
        // EXPECT is used because ASSERT needs a function that returns void, and this lambda
        // returns a rectangle. Since ti starts zeroed, a failed lookup yields an empty one.
        EXPECT_TRUE(pTip->GetToolInfo(ti, &m_tabs, static_cast<UINT_PTR>(m_tabs.GetTabID(iTab)))) << iTab;
        return CRect(ti.rect);
    };
    EXPECT_EQ(toolText(1), CString(L"Sent"));
    ASSERT_TRUE(m_tabs.SetTabLabel(1, L"Outbox"));
    EXPECT_EQ(toolText(1), CString(L"Outbox"));

    // Short labels are not cut: no tool rectangle, unless always asked for.
    EXPECT_TRUE(toolRect(0).IsRectEmpty());
    // The last argument asks for the tooltip even though the label fits, so the tool gets a
    // rectangle within the tab.
    ASSERT_TRUE(m_tabs.SetTabIconOnly(0, FALSE, TRUE));
    CRect rectTab;
    ASSERT_TRUE(m_tabs.GetTabRect(0, rectTab));
    EXPECT_FALSE(toolRect(0).IsRectEmpty());
    EXPECT_EQ(toolRect(0).left, rectTab.left);
    EXPECT_LE(toolRect(0).right, rectTab.right);

    // A label too long for a narrow row is cut: its tool shows.
    m_tabs.SetWindowPos(nullptr, 0, 0, 120, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_tabs.SetTabLabel(2, L"A very long label for the drafts folder"));
    Pump();
    ASSERT_TRUE(m_tabs.GetTabRect(2, rectTab));
    // In a window 120 pixels wide the last tab may be left with an empty rectangle, and then there
    // is no place for a tool to show.
    if (!rectTab.IsRectEmpty())
        EXPECT_FALSE(toolRect(2).IsRectEmpty());

    // With custom tooltips the parent is asked through the callback text.
    m_tabs.EnableCustomToolTips(TRUE);
    TTTOOLINFOW ti{};
    ASSERT_TRUE(pTip->GetToolInfo(ti, &m_tabs, static_cast<UINT_PTR>(m_tabs.GetTabID(1))));
    // LPSTR_TEXTCALLBACK is a marker value and not the address of a string, so the pointer itself
    // is compared; reading text through it would fail.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    m_tabs.EnableCustomToolTips(FALSE);
    EXPECT_EQ(toolText(1), CString(L"Outbox"));

    // Removed tabs take their tools along; the ids of the rest stay.
    const int nIdOfLast = m_tabs.GetTabID(2);
    ASSERT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(pTip->GetToolCount(), 2);
    EXPECT_EQ(pCloseTip->GetToolCount(), 2);
    EXPECT_EQ(m_tabs.GetTabID(1), nIdOfLast);
    m_tabs.RemoveAllTabs();
    EXPECT_EQ(pTip->GetToolCount(), 0);
}

TEST_F(TabWndTest, TheCloseTooltipAnswersCloseAndTheTabTooltipItsLabel)
{
    // The text comes from the toolkit's string table.
    const AfxLoadStringHook pfnOldHook = AfxGetLoadStringHook();
    // The old hook is kept and set again at the end, so that later tests load their strings as
    // before.
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    m_tabs.EnableCustomToolTips(TRUE);
    for (CToolTipCtrl* pTip : {m_tabs.GetCloseToolTip(), m_tabs.GetToolTip()}) {
        ASSERT_NE(pTip, nullptr);
        // The request is built by hand as a tooltip control would send it, so no hovering is
        // needed. hwndFrom tells the tab window which of its two tooltips asks, and idFrom carries
        // the tab ID.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = pTip->GetSafeHwnd();
        info.hdr.idFrom = static_cast<UINT_PTR>(m_tabs.GetTabID(1));
        info.hdr.code = TTN_GETDISPINFOW;
        ::SendMessageW(m_tabs.GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        // Custom tooltips are switched on here, yet the close tooltip keeps its own text; the
        // setting affects the tab tooltip.
        if (pTip == m_tabs.GetCloseToolTip())
            EXPECT_STREQ(info.lpszText, L"Close");
        else
            EXPECT_STREQ(info.lpszText, L"") << "nobody answered the custom text";
    }
    // The parent's answer names the tab under the cursor.
    m_host.strTabTip = L"Folder";
    CPoint pt = TabCenter(2);
    m_tabs.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = m_tabs.GetToolTip()->GetSafeHwnd();
    // The ID names tab 1 on purpose while the cursor is over tab 2. The expected "Folder 2" shows
    // that the tab passed to the parent comes from the cursor position.
    info.hdr.idFrom = static_cast<UINT_PTR>(m_tabs.GetTabID(1));
    info.hdr.code = TTN_GETDISPINFOW;
    ::SendMessageW(m_tabs.GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"Folder 2");
    AfxSetLoadStringHook(pfnOldHook);
}

// ---- the shared scroll bar of style 2 ----

TEST_F(TabWndTest, TheSharedScrollBarTakesTheActivePagesRangeAndThePageLosesItsOwnBar)
{
    CVizoTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CVizoTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CRect(0, 0, 360, 260), &m_host, 2));
    tabs.AutoDestroyWindow(FALSE);
    CWnd wide, narrow;
    for (CWnd* pPage : {&wide, &narrow})
        ASSERT_TRUE(pPage->Create(AfxRegisterWndClass(0), L"page", WS_CHILD | WS_HSCROLL, CRect(0, 0, 10, 10), &tabs,
                                  pPage == &wide ? 21 : 22));
    // The fields after the mask are minimum 0, maximum 999, page 100 and position 50. The page is
    // smaller than the range, so there is something to scroll, up to position 900.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 100, 50, 0};
    wide.SetScrollInfo(SB_HORZ, &si);
    // A page of 200 is larger than the 100 units from 0 to 99, so nothing is left to scroll.
    SCROLLINFO siFits{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 200, 0, 0};
    narrow.SetScrollInfo(SB_HORZ, &siFits);
    tabs.AddTab(&wide, L"Wide");
    tabs.AddTab(&narrow, L"Narrow");
    Pump();

    CWnd* pBar = tabs.GetSharedScrollBarWnd();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_TRUE(pBar->IsWindowEnabled());
    SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // The shared bar is a scroll bar control of its own and is read with SB_CTL, while the pages'
    // built-in bars were set with SB_HORZ.
    ASSERT_TRUE(::GetScrollInfo(pBar->GetSafeHwnd(), SB_CTL, &got));
    EXPECT_EQ(got.nMax, 999);
    EXPECT_EQ(got.nPage, 100u);
    EXPECT_EQ(got.nPos, 50);
    EXPECT_EQ(wide.GetStyle() & WS_HSCROLL, 0u) << "the page's own bar goes";
    // The bar sits at the right end of the row, ending before the width of
    // a vertical scroll bar.
    CRect rectBar, rectClient;
    pBar->GetWindowRect(rectBar);
    tabs.ScreenToClient(rectBar);
    tabs.GetClientRect(rectClient);
    // Two arrow buttons take twice SM_CXHSCROLL; anything wider leaves room for a thumb.
    EXPECT_GT(rectBar.Width(), 2 * ::GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_LE(rectBar.right, rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL));

    // A page that fits leaves the shared bar disabled.
    ASSERT_TRUE(tabs.SetActiveTab(1));
    Pump();
    EXPECT_FALSE(pBar->IsWindowEnabled());
    // Destroying the tab window also destroys the pages, its child windows, while all the local
    // objects still exist.
    tabs.DestroyWindow();
}

// ---- label widths ----

// Labels are measured once per font and text; a new font, even one that
// takes a freed font's handle, or a new label is measured afresh.
TEST_F(TabWndTest, LabelWidthsFollowTheFontAndTheText)
{
    auto widths = [this] {
        std::vector<int> w;
        for (int i = 0; i < m_tabs.GetTabsNum(); ++i)
            w.push_back(m_tabs.GetTabFullWidth(i));
        return w;
    };
    auto makeFont = [](CFont& font, int nHeight) {
        LOGFONTW lf{};
        lf.lfHeight = nHeight;
        lf.lfWeight = FW_NORMAL;
        std::wcscpy(lf.lfFaceName, L"Arial");
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
    };
    CFont small;
    makeFont(small, -11);
    m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(small.GetSafeHandle()), TRUE);
    const std::vector<int> smallWidths = widths();

    {
        // The big font is freed while the tabs still name it: the next
        // font may well get its handle back.
        CFont big;
        makeFont(big, -24);
        // WM_SETFONT does not hand over the font: the CFont still owns the handle, so it has to
        // outlive its use by the tabs.
        m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), TRUE);
        const std::vector<int> bigWidths = widths();
        for (size_t i = 0; i < bigWidths.size(); ++i)
            EXPECT_GT(bigWidths[i], smallWidths[i] + 10) << i;
        // The zero handle replaces the big font before the brace deletes it. Its handle value is
        // then free and may be given to sameAsSmall.
        m_tabs.SendMessage(WM_SETFONT, 0, FALSE);
    }
    CFont sameAsSmall;
    makeFont(sameAsSmall, -11);
    m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(sameAsSmall.GetSafeHandle()), TRUE);
    // Widths remembered under a reused handle would show up here as those of the big font.
    EXPECT_EQ(widths(), smallWidths);

    // The label's own extent decides: a longer text is wider, and what a
    // window DC measures is what the row uses.
    ASSERT_TRUE(m_tabs.SetTabLabel(1, L"Sent items of last year"));
    const std::vector<int> renamed = widths();
    CClientDC dc(&m_tabs);
    CFont* pOld = dc.SelectObject(&sameAsSmall);
    // Taking the difference of two extents cancels the padding round the label, so the test need
    // not know it. The same font must be selected in the DC, or the growth would not match the
    // row's.
    const int nGrowth = dc.GetTextExtent(CString(L"Sent items of last year")).cx - dc.GetTextExtent(CString(L"Sent")).cx;
    dc.SelectObject(pOld);
    EXPECT_EQ(renamed[1] - smallWidths[1], nGrowth);
    EXPECT_EQ(renamed[0], smallWidths[0]);
    // The tabs let go of the font before sameAsSmall is destroyed at the end of the test.
    m_tabs.SendMessage(WM_SETFONT, 0, FALSE);
}
