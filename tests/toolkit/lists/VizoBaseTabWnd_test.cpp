// The tab model of the tab window: inserting and removing tabs and who is
// active afterwards (with the notifications), hiding, moving and swapping
// tabs, labels and colours.
#include "TabWndFixture.h"

namespace {

// The labels in array order.
std::vector<CString> Labels(const CVizoBaseTabWnd& tabs)
{
    std::vector<CString> labels;
    for (int i = 0; i < tabs.GetTabsNum(); i++)
        labels.push_back(tabs.GetTabLabel(i));
    return labels;
}

} // namespace

// Brings the fixture's pages to five, so that page i belongs to tab i as long as a test has not
// moved, inserted or removed anything. Many checks below rely on that pairing.
class TabModelTest : public TabWndTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the pages below are created as children of the tab window.
        TabWndTest::SetUp();
        // Two more pages: Inbox, Sent, Drafts, Junk, Outbox.
        for (LPCTSTR label : {L"Junk", L"Outbox"}) {
            m_pages.push_back(std::make_unique<CWnd>());
            // The page is already in the vector, hence the minus one: the fourth page gets 10 + 4
            // - 1 = 13 and the fifth 14.
            ASSERT_TRUE(m_pages.back()->Create(AfxRegisterWndClass(0), L"page", WS_CHILD, CRect(0, 0, 10, 10), &m_tabs,
                                               10 + static_cast<int>(m_pages.size()) - 1));
            m_tabs.AddTab(m_pages.back().get(), label);
        }
        Pump();
        // Adding tabs notifies the host as well. The list is emptied after the pump, so a test
        // sees just the messages it causes.
        m_host.messages.clear();
    }
    // Back to the five tabs in their first order with one active (after a
    // previous one) and one hidden.
    void SetUp2(int active, int hidden, BOOL prevOnClose, int prevActive, BOOL lastVisible)
    {
        // The same page windows are added again below, so automatic destruction has to be off
        // here; with it on, the pages would go with their tabs.
        m_tabs.RemoveAllTabs();
        static const LPCTSTR labels[] = {L"Inbox", L"Sent", L"Drafts", L"Junk", L"Outbox"};
        for (size_t i = 0; i < m_pages.size(); i++)
            m_tabs.AddTab(m_pages[i].get(), labels[i]);
        m_tabs.EnableActivatePrevTabOnClose(prevOnClose);
        m_tabs.EnableActivateLastVisible(lastVisible);
        if (hidden >= 0)
            m_tabs.ShowTab(hidden, FALSE);
        // Activated before the click on the tab under test, so this one becomes the remembered
        // previous tab. With -1 the step is left out.
        if (prevActive >= 0)
            m_tabs.SetActiveTab(prevActive);
        // As a click does it: the previously active tab is remembered.
        const CPoint pt = TabCenter(active);
        Click(Tabs(), pt.x, pt.y);
        ASSERT_EQ(m_tabs.GetActiveTab(), active);
        // Drops what the preparation sent, so the notifications read later come from the removal.
        m_host.messages.clear();
    }
};

// Who becomes active when a tab goes, by the window's settings.
TEST_F(TabModelTest, RemovingATabPicksTheNextActiveTab)
{
    // In the third case Junk (3) goes and the hidden Outbox is all that follows, so the choice
    // wraps to Inbox and not back to Drafts. In the second nothing follows at all, and the tab
    // before is taken. In the last one the remembered Outbox slides from 4 to 3 when Sent goes, so
    // the remembered position has to follow its tab.
    struct Case {
        const char* name;
        int active;         // before
        int hidden;         // a hidden tab, -1 none
        int removed;
        BOOL prevOnClose;   // activate previous on close
        int prevActive;     // the tab active before `active`, -1 none
        BOOL lastVisible;   // last visible after close
        CString expectActive;
    } cases[] = {
        {"active goes: the next one", 1, -1, 1, FALSE, -1, FALSE, L"Drafts"},
        {"active last: the one before", 4, -1, 4, FALSE, -1, FALSE, L"Junk"},
        {"only hidden tabs follow: wraps to the first", 3, 4, 3, FALSE, -1, FALSE, L"Inbox"},
        {"last visible after close", 1, -1, 1, FALSE, -1, TRUE, L"Outbox"},
        {"inactive before the active one: same tab stays", 3, -1, 1, FALSE, -1, FALSE, L"Junk"},
        {"inactive after the active one: same tab stays", 1, -1, 3, FALSE, -1, FALSE, L"Sent"},
        {"inactive before, previous on close: same tab", 3, -1, 1, TRUE, 0, FALSE, L"Junk"},
        {"active goes, previous on close: the previous", 3, -1, 3, TRUE, 0, FALSE, L"Inbox"},
        {"active goes, previous after it", 1, -1, 1, TRUE, 4, FALSE, L"Outbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp2(c.active, c.hidden, c.prevOnClose, c.prevActive, c.lastVisible);
        ASSERT_TRUE(m_tabs.RemoveTab(c.removed));
        ASSERT_GE(m_tabs.GetActiveTab(), 0);
        // Compared by label, because indexes shift: with Junk active at 3, removing tab 1 leaves
        // Junk active at 2.
        EXPECT_EQ(m_tabs.GetTabLabel(m_tabs.GetActiveTab()), c.expectActive);
        EXPECT_TRUE(m_tabs.GetActiveWnd()->IsWindowVisible());
        // Everyone hears of the active index the window ends with.
        const std::vector<WPARAM> told = m_host.Params(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB);
        ASSERT_FALSE(told.empty());
        // The last message decides, so intermediate ones are allowed as long as the final one
        // carries the final index.
        EXPECT_EQ(told.back(), static_cast<WPARAM>(m_tabs.GetActiveTab()));
        // No other page shows.
        for (int i = 0; i < m_tabs.GetTabsNum(); i++)
            if (i != m_tabs.GetActiveTab())
                EXPECT_FALSE(m_tabs.GetTabWnd(i)->IsWindowVisible()) << i;
    }
}

TEST_F(TabModelTest, RemovingTheOnlyTabReportsNoActiveTab)
{
    // Runs from the end, so the indexes still to be removed stay valid and Inbox is left at 0.
    for (int i = 4; i > 0; i--)
        ASSERT_TRUE(m_tabs.RemoveTab(i));
    m_host.messages.clear();
    ASSERT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(m_tabs.GetTabsNum(), 0);
    EXPECT_EQ(m_tabs.GetActiveTab(), -1);
    EXPECT_EQ(m_tabs.GetActiveWnd(), nullptr);
    // Compares the whole list: exactly one message, carrying -1. The cast widens -1 the same way
    // as the message parameter, otherwise the two would not be equal.
    EXPECT_EQ(m_host.Params(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB), std::vector<WPARAM>{static_cast<WPARAM>(-1)});
    EXPECT_FALSE(m_tabs.RemoveTab(0));
    // Ids start again at 1.
    m_tabs.AddTab(m_pages[0].get(), L"again");
    EXPECT_EQ(m_tabs.GetTabID(0), 1);
}

TEST_F(TabModelTest, AutoDestroyTakesTheWindowsWithTheirTabs)
{
    m_tabs.AutoDestroyWindow(TRUE);
    ASSERT_TRUE(m_tabs.RemoveTab(1));
    // The window goes but the CWnd object stays, since m_pages still owns it. That is why it can
    // be asked for its handle here.
    EXPECT_FALSE(::IsWindow(m_pages[1]->GetSafeHwnd()));
    m_tabs.RemoveAllTabs();
    for (size_t i = 0; i < m_pages.size(); i++)
        EXPECT_FALSE(::IsWindow(m_pages[i]->GetSafeHwnd())) << i;
    // The plain tab window destroys by default.
    CVizoTabWnd fresh;
    // Needs no window: the setting is there from construction.
    EXPECT_TRUE(fresh.IsAutoDestroyWindow());
}

TEST_F(TabModelTest, InsertingKeepsTheShownTabConsistent)
{
    ASSERT_TRUE(m_tabs.SetActiveTab(2)); // Drafts
    auto page = std::make_unique<CWnd>();
    ASSERT_TRUE(page->Create(AfxRegisterWndClass(0), L"page", WS_CHILD, CRect(0, 0, 10, 10), &m_tabs, 30));
    // At the active index: the new tab shows, the old one is hidden.
    EXPECT_EQ(m_tabs.InsertTab(page.get(), L"New", 2), 2);
    // The index is still 2 but means another tab, as Drafts moved on to 3. The checks of the
    // windows below are what tell the two apart.
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    EXPECT_EQ(m_tabs.GetActiveWnd(), page.get());
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_FALSE(m_pages[2]->IsWindowVisible());
    // Takes New out again, which puts Drafts back at 2. Its page window survives and is used for
    // the second insertion.
    ASSERT_TRUE(m_tabs.RemoveTab(2));

    // Before the active one: the active tab stays the same tab.
    ASSERT_TRUE(m_tabs.SetActiveTab(2));
    // Drafts moves from 2 to 3, and the active index has to move with it without showing the new
    // page.
    EXPECT_EQ(m_tabs.InsertTab(page.get(), L"New", 0), 0);
    EXPECT_EQ(m_tabs.GetTabLabel(m_tabs.GetActiveTab()), L"Drafts");
    EXPECT_EQ(m_tabs.GetActiveWnd(), m_pages[2].get());
    EXPECT_FALSE(page->IsWindowVisible());
    // Out of range appends.
    const int iEnd = m_tabs.InsertTab(nullptr, L"End", 99);
    EXPECT_EQ(iEnd, m_tabs.GetTabsNum() - 1);
    // Takes out the tab of the local page before that page is destroyed, so the tab window keeps
    // no tab for a window that is gone.
    m_tabs.RemoveTab(0);
    page->DestroyWindow();
}

TEST_F(TabModelTest, ActivatingATabWithoutAWindowChangesNothing)
{
    m_tabs.AddTab(nullptr, L"Empty");
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    m_host.messages.clear();
    // The tab without a window is number 5. The refusal comes before the shown page is hidden and
    // before the host gets any message.
    EXPECT_FALSE(m_tabs.SetActiveTab(5));
    EXPECT_EQ(m_tabs.GetActiveTab(), 1);
    EXPECT_TRUE(m_pages[1]->IsWindowVisible()) << "the shown window stays";
    EXPECT_TRUE(m_host.messages.empty()) << "nobody is asked or told";
    EXPECT_FALSE(m_tabs.SetActiveTab(-1));
    // One past the end: six tabs have the indexes 0 to 5.
    EXPECT_FALSE(m_tabs.SetActiveTab(6));
}

TEST_F(TabModelTest, ParentVetoStopsARemovalsActivation)
{
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    m_host.bVeto = TRUE;
    // The veto concerns the activation of a successor, not the removal, which still returns TRUE.
    ASSERT_TRUE(m_tabs.RemoveTab(1));
    EXPECT_EQ(m_tabs.GetActiveTab(), -1) << "the parent refused every successor";
    m_host.bVeto = FALSE;
    // Having no active tab is not a dead end: with the veto lifted, a tab can be activated as
    // usual.
    ASSERT_TRUE(m_tabs.SetActiveTab(0));
}

TEST_F(TabModelTest, HidingAndShowingTabs)
{
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    ASSERT_TRUE(m_tabs.ShowTab(1, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2) << "a hidden active tab gives way to the next visible one";
    EXPECT_FALSE(m_pages[1]->IsWindowVisible());
    CRect r;
    // A hidden tab has no place in the row, so the call fails and leaves an empty rectangle.
    EXPECT_FALSE(m_tabs.GetTabRect(1, r));
    EXPECT_TRUE(r.IsRectEmpty());
    ASSERT_TRUE(m_tabs.ShowTab(4, FALSE));
    ASSERT_TRUE(m_tabs.SetActiveTab(3));
    // With Outbox hidden too, nothing visible follows Junk, and the choice goes back to Drafts.
    // Removing Junk in the same position wraps to the first tab instead, so the two searches
    // differ.
    ASSERT_TRUE(m_tabs.ShowTab(3, FALSE));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2) << "none after it: the one before";
    EXPECT_TRUE(m_tabs.ShowTab(3, FALSE)) << "no change is fine";
    // Tabs 1, 3 and 4 are hidden already, so after these two none is left and there is no active
    // tab.
    for (int i : {0, 2})
        ASSERT_TRUE(m_tabs.ShowTab(i, FALSE));
    EXPECT_EQ(m_tabs.GetVisibleTabsNum(), 0);
    EXPECT_EQ(m_tabs.GetActiveTab(), -1);
    // Starts at 0 to show that the failing call writes -1 into it.
    int iFirst = 0;
    EXPECT_FALSE(m_tabs.GetFirstVisibleTabNum(iFirst));
    EXPECT_EQ(iFirst, -1);
    // Showing a tab when none was visible activates it.
    ASSERT_TRUE(m_tabs.ShowTab(3, TRUE));
    EXPECT_EQ(m_tabs.GetActiveTab(), 3);
    // Visible tabs are counted from 1: with tab 3 the only one showing, number 1 gives 3 and
    // number 2 gives -1.
    EXPECT_EQ(m_tabs.GetTabByVisibleNum(1), 3);
    EXPECT_EQ(m_tabs.GetTabByVisibleNum(2), -1);
}

TEST_F(TabModelTest, MovingAndSwappingTabs)
{
    ASSERT_TRUE(m_tabs.SetActiveTab(1)); // Sent
    // Sent is taken out and put in at 3, so Drafts and Junk each move one place to the left.
    m_tabs.MoveTab(1, 3);
    EXPECT_EQ(Labels(m_tabs), (std::vector<CString>{L"Inbox", L"Drafts", L"Junk", L"Sent", L"Outbox"}));
    EXPECT_EQ(m_tabs.GetActiveTab(), 3) << "the active tab moves with its tab";
    // A target of -1 means the end. Inbox goes from 0 to 4, the others move down by one, and the
    // active Sent goes from 3 to 2.
    m_tabs.MoveTab(0, -1);
    EXPECT_EQ(m_tabs.GetTabLabel(4), L"Inbox");
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    m_tabs.SwapTabs(0, 4);
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Inbox");
    m_tabs.SwapTabs(0, 9); // out of range: nothing
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Inbox");
}

TEST_F(TabModelTest, NewTabPseudoTabStaysLast)
{
    CVizoTabInfo command; // any object stands for the command
    m_tabs.EnableNewTab(&command);
    ASSERT_EQ(m_tabs.GetTabsNum(), 6);
    EXPECT_TRUE(m_tabs.IsNewTabPseudoTab(5));
    EXPECT_TRUE(m_tabs.IsNewTabEnabled());
    // Now there are seven tabs: Added takes place 5 and pushes the pseudo-tab to 6.
    m_tabs.AddTab(nullptr, L"Added");
    EXPECT_EQ(m_tabs.GetTabLabel(5), L"Added") << "appended before the pseudo-tab";
    EXPECT_TRUE(m_tabs.IsNewTabPseudoTab(6));
    m_tabs.SwapTabs(0, 6);
    EXPECT_TRUE(m_tabs.IsNewTabPseudoTab(6)) << "swapping with it does nothing";
    EXPECT_FALSE(m_tabs.RemoveTab(6)) << "only EnableNewTab removes it";
    // Activating it activates the tab before it.
    ASSERT_TRUE(m_tabs.SetActiveTab(4));
    m_tabs.RemoveTab(5);
    // With Added gone, the pseudo-tab is 5 again. The call succeeds and leaves 4 active, unlike an
    // ordinary tab without a window, which is refused.
    EXPECT_TRUE(m_tabs.SetActiveTab(5));
    EXPECT_EQ(m_tabs.GetActiveTab(), 4);
    // Passing null removes the pseudo-tab, the one way to get rid of it, and the count goes from 6
    // back to 5.
    m_tabs.EnableNewTab(nullptr);
    EXPECT_EQ(m_tabs.GetTabsNum(), 5);
    EXPECT_FALSE(m_tabs.IsNewTabPseudoTab(4));
}

TEST_F(TabModelTest, LabelsAndIcons)
{
    EXPECT_FALSE(m_tabs.SetTabLabel(0, L"")) << "an empty label is refused";
    EXPECT_FALSE(m_tabs.SetTabLabel(9, L"x"));
    ASSERT_TRUE(m_tabs.SetTabLabel(0, L"Mail"));
    EXPECT_EQ(m_tabs.GetTabLabel(0), L"Mail");
    CString strText;
    m_pages[0]->GetWindowText(strText);
    EXPECT_EQ(strText, L"Mail") << "the window takes the label";
    ASSERT_TRUE(m_tabs.SetTabIconOnly(0, TRUE));
    // Filled beforehand, so the check shows that the call really empties it. Success and an empty
    // label are both expected here.
    CString label = L"x";
    EXPECT_TRUE(m_tabs.GetTabLabel(0, label));
    EXPECT_TRUE(label.IsEmpty()) << "an icon-only tab shows no label";
    EXPECT_FALSE(m_tabs.HasImage(0));
    ASSERT_TRUE(m_tabs.SetTabIcon(1, 3));
    EXPECT_EQ(m_tabs.GetTabIcon(1), 3);
    // The index is stored as given, but it counts as an image only when there is a list to take it
    // from.
    EXPECT_FALSE(m_tabs.HasImage(1)) << "an image index without a list";
    EXPECT_EQ(m_tabs.GetTabIcon(9), -1);
}

TEST_F(TabModelTest, AutomaticColours)
{
    // Set before automatic colours are turned on, to show that turning them on keeps a colour
    // chosen by hand.
    ASSERT_TRUE(m_tabs.SetTabBkColor(1, RGB(10, 20, 30)));
    m_tabs.EnableAutoColor(TRUE);
    ASSERT_EQ(m_tabs.GetAutoColors().size(), 16u) << "the built-in list on a true-colour screen";
    EXPECT_EQ(m_tabs.GetTabBkColor(0), RGB(197, 212, 242));
    EXPECT_EQ(m_tabs.GetTabBkColor(1), RGB(10, 20, 30)) << "a tab's own colour wins";
    EXPECT_EQ(m_tabs.GetTabBkColor(2), RGB(190, 206, 161));
    EXPECT_TRUE(m_tabs.HasColoredTabs());
    // With two colours the choice is the tab's index modulo 2: tab 1 gets the second colour and
    // tab 2 the first again.
    m_tabs.SetAutoColors({RGB(200, 0, 0), RGB(0, 200, 0)});
    EXPECT_EQ(m_tabs.GetTabBkColor(1), RGB(0, 200, 0)) << "a new list resets the tabs' colours";
    EXPECT_EQ(m_tabs.GetTabBkColor(2), RGB(200, 0, 0)) << "the list repeats";
    m_tabs.EnableAutoColor(FALSE);
    // -1 means no colour. It has all bits set, while a value made by RGB has a zero top byte, so
    // the two cannot meet.
    EXPECT_EQ(m_tabs.GetTabBkColor(0), static_cast<COLORREF>(-1));
    EXPECT_FALSE(m_tabs.HasColoredTabs());
    EXPECT_EQ(m_tabs.GetTabBkColor(9), static_cast<COLORREF>(-1));

    // A 256-colour screen gets the five-colour list.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The colour depth is global and shared with other tests, so it is kept here and put back at
    // the end.
    const int nBits = gd.m_nBitsPerPixel;
    gd.m_nBitsPerPixel = 8;
    // An empty list asks for the built-in one. It is chosen by the colour depth at the time of
    // this call, so the depth is changed first.
    m_tabs.SetAutoColors({});
    EXPECT_EQ(m_tabs.GetAutoColors(), (std::vector<COLORREF>{RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
                                                              RGB(192, 192, 192), RGB(255, 255, 0)}));
    gd.m_nBitsPerPixel = nBits;
}

TEST_F(TabModelTest, BorderSizeFramesTheWindowArea)
{
    CRect rectClient;
    m_tabs.GetClientRect(rectClient);
    for (int size : {-1, 0, 5}) {
        SCOPED_TRACE(size);
        m_tabs.SetTabBorderSize(size);
        // A negative size stands for the default of 2, while 0 really means no border.
        const int expect = size < 0 ? 2 : size;
        EXPECT_EQ(m_tabs.GetTabBorderSize(), expect);
        // At the sides a border takes one pixel more than its size: 3 for the default, 6 for 5,
        // and nothing for 0. Below the tab row just the size itself is added.
        const int inset = expect > 0 ? expect + 1 : 0;
        EXPECT_EQ(m_tabs.GetWndArea().left, rectClient.left + inset);
        EXPECT_EQ(m_tabs.GetWndArea().top, m_tabs.GetTabsRect().bottom + expect);
    }
}
