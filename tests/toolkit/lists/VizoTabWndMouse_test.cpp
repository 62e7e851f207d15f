// The tab row under injected input: dragging a tab, per-tab close buttons,
// multiple selection, renaming in place, Ctrl+PageUp/PageDown, the scroll
// buttons, shrinking tabs and the accessibility view.
#include "TabWndFixture.h"

#include "VizoEdit.h"
#include "HeadlessBackend.h"
#include "VizoFrameServices.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoToolbarButton.h"

#include "Accessibility.h"
#include "WinEvent.h"

namespace {

// A page that counts the WM_CLOSE it gets (and stays).
class CClosePage : public CWnd {
public:
    // Public, so a test can read the count directly; it rises by one for each WM_CLOSE and is not
    // reset.
    int nClosed = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning here without calling the base keeps the window alive. The default handling of
        // WM_CLOSE destroys the window, and the test still needs the page to read its count and
        // take its tab out.
        if (message == WM_CLOSE) {
            nClosed++;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Copies the labels in index order, so comparing two lists shows a reorder as well as a rename.
// After the first tab is dragged to the end it gives Sent, Drafts, Inbox.
std::vector<CString> TabLabels(const CVizoBaseTabWnd& tabs)
{
    std::vector<CString> labels;
    for (int i = 0; i < tabs.GetTabsNum(); i++)
        labels.push_back(tabs.GetTabLabel(i));
    return labels;
}

// Globals, since a WinEvent callback gets no pointer to the test that set it. The counter has to
// be zeroed before each use.
int g_nSelectionEvents = 0;
LONG g_lLastSelectionChild = 0;
void CALLBACK TabSelectionHook(HWINEVENTHOOK, DWORD, HWND, LONG, LONG idChild, DWORD, DWORD)
{
    g_nSelectionEvents++;
    g_lLastSelectionChild = idChild;
}

// The accessibility calls take a child id as a VT_I4 variant: CHILDID_SELF (0) means the tab
// window itself, and 1 and up are its children. A VT_I4 variant owns nothing, so callers need no
// VariantClear.
VARIANT ChildVar(long n)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

} // namespace

// ---- dragging ----

TEST_F(TabWndTest, DraggingATabSwapsItStepByStepAndReportsTheMove)
{
    // The press on tab 0 starts the tracking and takes the mouse capture, which is checked before
    // the moves because the rest of the drag depends on it.
    const CPoint start = TabCenter(0);
    Press(start.x, start.y);
    ASSERT_TRUE(m_tabs.IsTrackingTab());
    ASSERT_EQ(::GetCapture(), Tabs());
    // The pointer stops on each tab in turn. Over tab 1 the row becomes Sent, Inbox, Drafts; over
    // tab 2 it becomes Sent, Drafts, Inbox. The centre is asked for again in each pass because a
    // swap of tabs with different widths shifts their positions.
    for (int i : {1, 2}) {
        const CPoint pt = TabCenter(i);
        Move(Tabs(), pt.x, pt.y);
    }
    EXPECT_EQ(TabLabels(m_tabs), (std::vector<CString>{L"Sent", L"Drafts", L"Inbox"}));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2) << "the dragged tab stays active";
    // The first page now sits behind index 2, so the window moved along with its label.
    EXPECT_EQ(m_tabs.GetActiveWnd(), m_pages[0].get());
    // Drops whatever the press and the swaps sent, so that the sequence below holds only what the
    // release sends.
    m_host.messages.clear();
    const CPoint end = TabCenter(2);
    Up(Tabs(), end.x, end.y);
    // One report: where the drag began and where it ended.
    ASSERT_EQ(m_host.Sequence(), std::vector<UINT>{VIZOMSG_DOVO_ON_MOVE_TAB});
    // wParam carries the index where the drag began, 0, and lParam the index where it ended, 2.
    EXPECT_EQ(m_host.messages[0].wParam, 0u);
    EXPECT_EQ(m_host.messages[0].lParam, 2);
    EXPECT_FALSE(m_tabs.IsTrackingTab());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(TabWndTest, DraggingWithoutTabSwapReordersNothing)
{
    m_tabs.EnableTabSwap(FALSE);
    // Both points are measured once, before the press; they stay valid for the second drag because
    // the row must not change.
    const CPoint start = TabCenter(0), to = TabCenter(2);
    Press(start.x, start.y);
    Move(Tabs(), to.x, to.y);
    Up(Tabs(), to.x, to.y);
    EXPECT_EQ(TabLabels(m_tabs), (std::vector<CString>{L"Inbox", L"Sent", L"Drafts"}));
    EXPECT_TRUE(m_host.Params(VIZOMSG_DOVO_ON_MOVE_TAB).empty());
    // Plain windows never float: dragging out of the row detaches nothing.
    Press(start.x, start.y);
    Move(Tabs(), start.x, 200);
    Up(Tabs(), start.x, 200);
    EXPECT_EQ(m_tabs.GetTabsNum(), 3);
}

TEST_F(TabWndTest, OneTabCannotBeDetached)
{
    // Removed from the highest index down. Taking out tab 1 first would turn the old tab 2 into
    // tab 1, and index 2 would no longer exist.
    m_tabs.RemoveTab(2);
    m_tabs.RemoveTab(1);
    // Index 0 is valid here, so this refusal comes from its being the last tab. The next two calls
    // use indices outside the range 0 to 0 and must be refused as well.
    EXPECT_FALSE(m_tabs.DetachTab(CVizoBaseTabWnd::DM_DBL_CLICK, 0));
    EXPECT_FALSE(m_tabs.DetachTab(CVizoBaseTabWnd::DM_MOUSE, -1));
    EXPECT_FALSE(m_tabs.DetachTab(CVizoBaseTabWnd::DM_MOUSE, 5));
    EXPECT_EQ(m_tabs.GetTabsNum(), 1);
}

// ---- close buttons on the tabs ----

TEST_F(TabWndTest, TabCloseButtonClosesOnlyWhenReleasedOnIt)
{
    // A local object whose window is a child of the tab window, so the test has to take its tab
    // out and destroy the window before the scope ends.
    CClosePage page;
    ASSERT_TRUE(page.Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 5, 5), &m_tabs, 20));
    m_tabs.AddTab(&page, L"Closable document");
    // The fixture starts with three tabs, so the added page has index 3.
    ASSERT_TRUE(m_tabs.SetActiveTab(3));
    // Measured before the mode changes: an inactive tab gets no button and must not grow to make
    // room for one.
    const int nWidthBefore = m_tabs.GetTabFullWidth(0);
    m_tabs.SetTabCloseButtonMode(1);
    CRect rectClose;
    // The call returns TRUE for a valid tab even when it has no button, and reports the missing
    // button as an empty rectangle. Both the result and the rectangle therefore need a check.
    ASSERT_TRUE(m_tabs.GetTabCloseButtonRect(3, rectClose));
    ASSERT_FALSE(rectClose.IsRectEmpty());
    CRect r;
    ASSERT_TRUE(m_tabs.GetTabCloseButtonRect(0, r));
    EXPECT_TRUE(r.IsRectEmpty()) << "mode 1: only the active tab has one";
    EXPECT_EQ(m_tabs.GetTabFullWidth(0), nWidthBefore);

    // Pressed on it, released elsewhere: nothing.
    Press(rectClose.CenterPoint().x, rectClose.CenterPoint().y);
    // The point lies off the button, so the press is abandoned. A close triggered by the press
    // alone would already have raised the count to 1.
    Up(Tabs(), 5, 200);
    EXPECT_EQ(page.nClosed, 0);
    // Pressed and released on it: WM_CLOSE to the tab's window.
    Click(Tabs(), rectClose.CenterPoint().x, rectClose.CenterPoint().y);
    EXPECT_EQ(page.nClosed, 1);
    // The page swallowed WM_CLOSE, so its tab is still there and still active.
    EXPECT_EQ(m_tabs.GetActiveTab(), 3);

    // Activating another tab moves the button there.
    ASSERT_TRUE(m_tabs.SetActiveTab(0));
    // The rectangles are fetched again, as the ones read earlier describe the layout from before
    // the activation.
    ASSERT_TRUE(m_tabs.GetTabCloseButtonRect(0, r));
    EXPECT_FALSE(r.IsRectEmpty());
    ASSERT_TRUE(m_tabs.GetTabCloseButtonRect(3, r));
    EXPECT_TRUE(r.IsRectEmpty());
    // The tab goes before its window does, so the row does not hold a tab for a destroyed page.
    m_tabs.RemoveTab(3);
    page.DestroyWindow();
}

// ---- multiple selection ----

TEST_F(TabWndTest, CtrlAndShiftClicksSelectTabs)
{
    m_tabs.EnableMultipleSelection(TRUE);
    ASSERT_TRUE(m_tabs.CanSelectMultipleTabs());
    std::vector<int> selected;
    // Being active does not count as being selected: tab 0 is active here and the list is still
    // empty.
    EXPECT_EQ(m_tabs.GetSelectedTabs(selected), 0);

    // The key is held only around the click. Left down, it would turn the plain click further on
    // into another toggle.
    KeyDown(VK_CONTROL);
    const CPoint p2 = TabCenter(2);
    Click(Tabs(), p2.x, p2.y);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(m_tabs.GetActiveTab(), 2) << "the toggled tab becomes active";
    // The tab that was active when the selection began joins it, so one Ctrl+click on tab 2 gives
    // two tabs, 0 and 2.
    EXPECT_EQ(m_tabs.GetSelectedTabs(selected), 2);
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    EXPECT_TRUE(m_tabs.IsTabSelected(0));
    EXPECT_TRUE(m_tabs.IsTabSelected(2));
    EXPECT_FALSE(m_tabs.IsTabSelected(1));
    EXPECT_FALSE(m_host.Params(VIZOMSG_DOVO_CHANGE_TAB_SELECTION).empty());

    // A plain click on an unselected tab ends the selection.
    const CPoint p1 = TabCenter(1);
    Click(Tabs(), p1.x, p1.y);
    EXPECT_EQ(m_tabs.GetActiveTab(), 1);
    EXPECT_EQ(m_tabs.GetSelectedTabs(selected), 0);

    // Shift selects the range from the active tab.
    KeyDown(VK_SHIFT);
    // Tab 1 is active and tab 2 is clicked, so the range is 1 to 2 with both ends included.
    Click(Tabs(), p2.x, p2.y);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(m_tabs.GetSelectedTabs(selected), 2);
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_tabs.GetActiveTab(), 1) << "a range leaves the active tab";

    // Coloured tabs cannot be selected together.
    m_tabs.EnableAutoColor(TRUE);
    // Automatic colours override multiple selection while that setting is still on, and the
    // selection of tabs 1 and 2 reads as empty at once.
    EXPECT_FALSE(m_tabs.CanSelectMultipleTabs());
    EXPECT_EQ(m_tabs.GetSelectedTabs(selected), 0);
    m_tabs.EnableAutoColor(FALSE);
    m_tabs.EnableMultipleSelection(FALSE);
    EXPECT_TRUE(m_tabs.GetSelectedTabs().empty()) << "switching it off clears the flags";
}

// ---- renaming in place ----

TEST_F(TabWndTest, DoubleClickRenamesTheActiveTabInPlace)
{
    m_tabs.EnableInPlaceEdit(TRUE);
    ASSERT_TRUE(m_tabs.SetActiveTab(1));
    // The rows run in order on the same tab and build on each other: the first renames it to
    // Outgoing, and the other three expect that label to survive. Moving or removing the first row
    // breaks the rest.
    struct Case {
        const char* name;
        const wchar_t* text;
        UINT key;
        BOOL parentTakesIt;
        CString expectLabel;
        // True where Enter is refused and the editor remains open; the loop then has to close it
        // itself.
        bool editorStays;
    } cases[] = {
        {"Enter renames", L"Outgoing", VK_RETURN, FALSE, L"Outgoing", false},
        {"Escape cancels", L"Ignored", VK_ESCAPE, FALSE, L"Outgoing", false},
        {"the parent takes it", L"Parent's", VK_RETURN, TRUE, L"Outgoing", false},
        {"empty text is refused", L"", VK_RETURN, FALSE, L"Outgoing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.messages.clear();
        // Makes the host claim the rename. The message is still sent, but the tab window then
        // leaves the label alone, which is why that row expects Outgoing and not the typed text.
        m_host.bTakeRename = c.parentTakesIt;
        // Measured in every pass, since a new label can change the tab's width and with it the
        // centre.
        const CPoint pt = TabCenter(1);
        DoubleClick(Tabs(), pt.x, pt.y);
        CVizoEdit* pEdit = m_tabs.GetInPlaceEdit();
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(m_tabs.GetEditedTab(), 1);
        CString strText;
        pEdit->GetWindowText(strText);
        EXPECT_EQ(strText, m_tabs.GetTabLabel(1)) << "the editor starts with the label";
        pEdit->SetWindowText(c.text);
        Key(c.key);
        EXPECT_EQ(m_tabs.GetTabLabel(1), c.expectLabel);
        EXPECT_EQ(m_tabs.GetInPlaceEdit() != nullptr, c.editorStays);
        // The host is told on Enter with some text, whether or not it takes the rename. An empty
        // string begins with its terminator, so *c.text is 0 and that row skips the check.
        if (c.key == VK_RETURN && *c.text)
            EXPECT_EQ(m_host.Params(VIZOMSG_DOVO_ON_RENAME_TAB), std::vector<WPARAM>{1});
        // Cancels the editor left open by the refused text, so that the check below holds for
        // every row.
        if (c.editorStays)
            Key(VK_ESCAPE);
        EXPECT_EQ(m_tabs.GetInPlaceEdit(), nullptr);
        // Neither the double click nor the end of the edit may leave the mouse captured by the tab
        // row.
        EXPECT_NE(::GetCapture(), Tabs());
    }
    // A click elsewhere commits.
    const CPoint pt = TabCenter(1);
    DoubleClick(Tabs(), pt.x, pt.y);
    ASSERT_NE(m_tabs.GetInPlaceEdit(), nullptr);
    m_tabs.GetInPlaceEdit()->SetWindowText(L"Clicked away");
    Click(Tabs(), 5, 200);
    EXPECT_EQ(m_tabs.GetTabLabel(1), L"Clicked away");
    EXPECT_EQ(m_tabs.GetInPlaceEdit(), nullptr);
    // Without in-place editing nothing opens.
    m_tabs.EnableInPlaceEdit(FALSE);
    // With the setting off, even a direct call is refused, not just the double click.
    EXPECT_FALSE(m_tabs.StartRenameTab(1));
}

// ---- keyboard ----

TEST_F(TabWndTest, CtrlPageKeysMoveBetweenVisibleTabsWrappingRound)
{
    // Hiding a tab does not renumber the others: the last one is still reached as index 2, and
    // only 0 and 2 are left to step between.
    m_tabs.ShowTab(1, FALSE);
    ASSERT_TRUE(m_tabs.SetActiveTab(2));
    // The keys go to the focused window, so this starts them in the page, as when a user is
    // working in it.
    m_pages[2]->SetFocus();
    m_host.messages.clear();
    KeyDown(VK_CONTROL);
    // VK_NEXT is Page Down and VK_PRIOR is Page Up. From tab 2 forwards there is nothing visible
    // left, so the step goes round to 0; from 0 backwards it goes round to 2.
    Key(VK_NEXT);
    EXPECT_EQ(m_tabs.GetActiveTab(), 0) << "past the last visible tab: the first";
    // The focus has to follow into the newly shown page, or the next key would go to a page that
    // is no longer active.
    EXPECT_EQ(::GetFocus(), m_pages[0]->GetSafeHwnd());
    Key(VK_PRIOR);
    EXPECT_EQ(m_tabs.GetActiveTab(), 2) << "the hidden tab is skipped";
    KeyUp(VK_CONTROL);
    // One message for each change, with the new index in wParam and in the order of the key
    // presses.
    EXPECT_EQ(m_host.Params(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB), (std::vector<WPARAM>{0, 2}));
}

// ---- scrolling and shrinking ----

TEST_F(TabWndTest, ScrollButtonsScrollTheRow)
{
    // The row is made narrow on purpose. Six long labels on top of the fixture's three tabs give
    // nine tabs, indices 0 to 8, which do not fit into 240 pixels.
    m_tabs.SetWindowPos(nullptr, 0, 0, 240, 200, SWP_NOZORDER | SWP_NOMOVE);
    for (int i = 0; i < 6; i++)
        m_tabs.AddTab(nullptr, L"A longer label");
    Pump();
    CVizoTabButton* pLeft = m_tabs.GetButton(CVizoTabWnd::BTN_LEFT);
    CVizoTabButton* pRight = m_tabs.GetButton(CVizoTabWnd::BTN_RIGHT);
    ASSERT_TRUE(pLeft && pLeft->GetSafeHwnd() && pRight && pRight->GetSafeHwnd());
    const CRect row = m_tabs.GetTabsRect();
    ASSERT_GT(m_tabs.GetMaxScrollOffset(), 0) << "the tabs are wider than the row";
    EXPECT_EQ(m_tabs.GetScrollOffset(), 0);
    // At offset 0 there is nothing further left to show, so only the right button is usable.
    EXPECT_FALSE(pLeft->IsWindowEnabled());
    EXPECT_TRUE(pRight->IsWindowEnabled());

    // GetWindowRect answers in screen coordinates, while the row's rectangle and the injected
    // click are relative to the tab window, hence the conversion.
    CRect rectRight;
    pRight->GetWindowRect(rectRight);
    m_tabs.ScreenToClient(rectRight);
    EXPECT_GE(rectRight.left, row.right) << "the buttons sit right of the row";
    Click(Tabs(), rectRight.CenterPoint().x, rectRight.CenterPoint().y);
    // One click moves the row by a fixed distance, 20 scaled for the display's DPI, and not by a
    // whole tab.
    const int nStep = CVizoGlobalUtils::ScaleByDPI(20);
    EXPECT_EQ(m_tabs.GetScrollOffset(), nStep);
    EXPECT_TRUE(pLeft->IsWindowEnabled());

    // Bringing the last tab into view scrolls just far enough.
    ASSERT_TRUE(m_tabs.EnsureVisible(8));
    CRect r;
    ASSERT_TRUE(m_tabs.GetTabRect(8, r));
    // The last tab's right edge meets the row's right edge exactly; scrolling further would leave
    // a gap, and less would cut the tab off.
    EXPECT_EQ(r.right, row.right);
    // The right button stops at the end of the row.
    for (int i = 0; i < 5 && pRight->IsWindowEnabled(); i++)
        Click(Tabs(), rectRight.CenterPoint().x, rectRight.CenterPoint().y);
    // The loop stops once the button is disabled and makes at most five clicks, so a button that
    // never became disabled would fail here and not hang the test.
    EXPECT_EQ(m_tabs.GetScrollOffset(), m_tabs.GetMaxScrollOffset());
    EXPECT_FALSE(pRight->IsWindowEnabled());
    // And back to the first.
    ASSERT_TRUE(m_tabs.EnsureVisible(0));
    ASSERT_TRUE(m_tabs.GetTabRect(0, r));
    EXPECT_EQ(r.left, row.left);
}

// The toolkit's menu manager standing in for the program's: it opens the
// documents menu as the toolkit's popup, reads what the screen shows beside
// each item, and picks the item asked for.
class CDocumentsMenus : public IVizoContextMenuManager {
public:
    // Has to be set before the menu opens: the popup is created on this window, and the CWnd
    // passed to TrackPopupMenu is ignored.
    CWnd* m_pParent = nullptr;
    // Compared with the whole item text. When no item matches, the pick stays 0, meaning that
    // nothing was chosen.
    CString m_strPick;
    int m_nTracked = 0;
    // This list and the two after it run in menu order, so entry i of each describes the same
    // item. They are appended to and not cleared, so one object serves one menu.
    std::vector<CString> m_labels;
    std::vector<HICON> m_icons;
    std::vector<COLORREF> m_shown; // the pixel in the middle of each item's image column
    UINT ShowPopupMenu(UINT, int, int, CWnd*, BOOL, BOOL) override { return 0; }
    BOOL LoadState(LPCTSTR) override { return TRUE; }
    BOOL SaveState(LPCTSTR) override { return TRUE; }
    // Works in two passes. The first reads labels, icons and command ids from the menu handle and
    // finds the pick; the second opens a real popup from the same handle, paints it and samples
    // one pixel per item. No input is awaited, so the call returns at once with the chosen
    // command.
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd*, BOOL) override
    {
        ++m_nTracked;
        UINT uiPick = 0;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            // Zeroed, so a failed read gives an empty label; a text longer than 63 characters
            // would be cut.
            wchar_t text[64] = {};
            ::GetMenuStringW(hMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const UINT uiCmd = ::GetMenuItemID(hMenu, i);
            m_labels.push_back(text);
            // Asked during the call because the icons can be looked up only while the menu is in
            // use.
            m_icons.push_back(CVizoTabWnd::GetDocumentsMenuIcon(uiCmd));
            if (m_strPick == text)
                uiPick = uiCmd;
        }
        // The popup's copy of the menu, drawn by the look.
        auto* pMenu = new CVizoPopupMenu;
        if (pMenu->Create(m_pParent, x, y, hMenu)) {
            // Forces the popup and its child windows to paint now, as no message loop runs before
            // the pixels are read.
            pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            CVizoPopupMenuBar* pBar = pMenu->GetMenuBar();
            // The pixels come from the composed screen and not from the popup's own surface, so
            // they show what is really visible, including anything lying on top.
            CBackBuffer screen;
            PlatformGetHeadlessBackend()->ComposeScreen(screen);
            for (int i = 0; pBar != nullptr && i < pBar->GetCount(); ++i) {
                CRect r = pBar->GetButton(i)->m_rect;
                pBar->ClientToScreen(&r);
                // Takes the image column as a square as high as the item at its left edge. An item
                // 22 high starting at x 100 is sampled at x 111, halfway down.
                const CPoint pt(r.left + r.Height() / 2, r.CenterPoint().y);
                const std::uint32_t px = screen.GetPixel(pt.x, pt.y);
                // The screen pixel keeps red in bits 16 to 23 and blue in the lowest byte, while a
                // COLORREF is the other way round. Pixel 0xC80000 therefore becomes RGB(200, 0,
                // 0), which is 0x0000C8.
                m_shown.push_back(RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF));
            }
            // Sent and not posted, so the popup has handled the close before the command is
            // returned.
            pMenu->SendMessage(WM_CLOSE);
        }
        return uiPick;
    }
};

// A small icon of one colour.
HICON SolidIcon(COLORREF color)
{
    // The colour bitmap is made from the screen DC. One made compatible with a fresh memory DC
    // would be monochrome, because such a DC starts with a monochrome bitmap selected.
    HDC hdc = ::GetDC(nullptr);
    HBITMAP hColor = ::CreateCompatibleBitmap(hdc, 16, 16);
    // Created without bits, so its content is undefined until it is blackened below. Black in the
    // mask means opaque, which makes the whole square show the colour.
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    HDC hMem = ::CreateCompatibleDC(hdc);
    // Kept so that both bitmaps can be selected out of the DC again before the icon is built from
    // them and they are deleted.
    HGDIOBJ hOld = ::SelectObject(hMem, hColor);
    HBRUSH hBrush = ::CreateSolidBrush(color);
    RECT r{0, 0, 16, 16};
    ::FillRect(hMem, &r, hBrush);
    ::SelectObject(hMem, hMask);
    ::PatBlt(hMem, 0, 0, 16, 16, BLACKNESS);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBrush);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hdc);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = hColor;
    info.hbmMask = hMask;
    // The icon gets its own copies of the two bitmaps, so both can be deleted right after. The
    // icon itself belongs to the caller, who must call DestroyIcon.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// The "Active Files" button opens the documents sorted by label through the
// toolkit's menu, each beside its window's icon; the pick activates its tab
// and the icons are forgotten once the menu is gone.
TEST_F(TabWndTest, ActiveFilesListsTheDocumentsWithTheirIconsInTheToolkitsMenu)
{
    // Entry i belongs to page i: red for Inbox, green for Sent, blue for Drafts. Three distinct
    // colours let a single pixel identify the icon.
    const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
    std::vector<HICON> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(SolidIcon(colors[i]));
        // WM_SETICON does not hand over ownership, so the handles are also kept in the list and
        // destroyed at the end.
        m_pages[static_cast<size_t>(i)]->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.back()));
    }
    m_tabs.EnableTabDocumentsMenu(TRUE);
    Pump();
    // With the documents menu on, the right scroll button's slot serves as the button that opens
    // the menu.
    CVizoTabButton* pRight = m_tabs.GetButton(CVizoTabWnd::BTN_RIGHT);
    ASSERT_TRUE(pRight && pRight->GetSafeHwnd() && pRight->IsWindowVisible());
    CDocumentsMenus menus;
    menus.m_pParent = &m_parent;
    menus.m_strPick = L"Sent";
    // The replacement is a local object, so the global pointer must be put back before it goes out
    // of scope. That happens straight after the click, ahead of the first ASSERT that could leave
    // the test early.
    IVizoContextMenuManager* pOld = g_pContextMenuManager;
    g_pContextMenuManager = &menus;
    CRect rectRight;
    pRight->GetWindowRect(rectRight);
    m_tabs.ScreenToClient(rectRight);
    Click(Tabs(), rectRight.CenterPoint().x, rectRight.CenterPoint().y);
    g_pContextMenuManager = pOld;
    ASSERT_EQ(menus.m_nTracked, 1) << "the toolkit's menu";
    // Sorted by label, the tabs come as Drafts (2), Inbox (0), Sent (1), which is why the icons
    // and colours below are indexed 2, 0, 1.
    EXPECT_EQ(menus.m_labels, (std::vector<CString>{L"Drafts", L"Inbox", L"Sent"}));
    EXPECT_EQ(menus.m_icons, (std::vector<HICON>{icons[2], icons[0], icons[1]}));
    EXPECT_EQ(menus.m_shown, (std::vector<COLORREF>{colors[2], colors[0], colors[1]})) << "the icons on the screen";
    EXPECT_EQ(m_tabs.GetActiveTab(), 1) << "the pick is active";
    // The ids asked for are -100, -101 and -102 cast to UINT. A null answer for each shows that no
    // icon outlived the menu.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CVizoTabWnd::GetDocumentsMenuIcon(static_cast<UINT>(-(i + 100))), nullptr);
    for (HICON h : icons)
        ::DestroyIcon(h);
}

TEST_F(TabWndTest, StyleZeroShrinksTabsToFit)
{
    m_tabs.ModifyTabStyle(0);
    m_tabs.SetWindowPos(nullptr, 0, 0, 260, 200, SWP_NOZORDER | SWP_NOMOVE);
    // This short tab gets index 3 and the four long ones indices 4 to 7, eight tabs in all.
    m_tabs.AddTab(nullptr, L"A");
    for (int i = 0; i < 4; i++)
        m_tabs.AddTab(nullptr, L"A much longer label than fits");
    const CRect row = m_tabs.GetTabsRect();
    CRect rShort, r;
    ASSERT_TRUE(m_tabs.GetTabRect(3, rShort));
    EXPECT_EQ(rShort.Width(), m_tabs.GetTabFullWidth(3)) << "a short tab keeps its width";
    // Carries the previous tab's right edge through the loop, so each tab must start where the
    // last one ended or later: no overlap, and the order is kept.
    int right = 0;
    for (int i = 0; i < m_tabs.GetTabsNum(); i++) {
        ASSERT_TRUE(m_tabs.GetTabRect(i, r));
        EXPECT_GE(r.left, right) << i;
        right = r.right;
    }
    // One pixel of leeway is allowed at the end of the row.
    EXPECT_LE(right, row.right + 1) << "all tabs share the row";
    ASSERT_TRUE(m_tabs.GetTabRect(5, r));
    // Tab 5 has one of the long labels, so it has to give up width where the short tab did not.
    EXPECT_LT(r.Width(), m_tabs.GetTabFullWidth(5));
}

TEST_F(TabWndTest, StylesSetTheirFlags)
{
    // In each row exactly one of the four flags is set. Plain stands for the styles that are none
    // of the other three, and it is also the answer for 42.
    struct Case {
        int style;
        BOOL flat, slanted, rounded, plain;
    } cases[] = {
        {0, FALSE, FALSE, FALSE, TRUE}, {1, TRUE, FALSE, FALSE, FALSE}, {3, FALSE, FALSE, FALSE, TRUE},
        {4, FALSE, TRUE, FALSE, FALSE}, {6, FALSE, FALSE, TRUE, FALSE},  {42, FALSE, FALSE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_TRUE(m_tabs.ModifyTabStyle(c.style));
        EXPECT_EQ(m_tabs.IsFlatStyle(), c.flat);
        EXPECT_EQ(m_tabs.IsSlantedStyle(), c.slanted);
        EXPECT_EQ(m_tabs.IsRoundedStyle(), c.rounded);
        EXPECT_EQ(m_tabs.IsPlain3DStyle(), c.plain);
    }
    // Style 10 gets scroll buttons when created, not when set later.
    CVizoTabWnd pointer;
    // A window of its own, because the scroll buttons depend on the style given to Create and the
    // fixture's window already exists.
    ASSERT_TRUE(pointer.Create(10, CRect(0, 0, 200, 100), &m_host, 3));
    // The button object is there in both cases, so the test for a scroll button is its window
    // handle and not the pointer.
    EXPECT_NE(pointer.GetButton(CVizoTabWnd::BTN_LEFT)->GetSafeHwnd(), nullptr);
    pointer.ModifyTabStyle(10);
    EXPECT_EQ(pointer.GetButton(CVizoTabWnd::BTN_LEFT)->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pointer.GetIndicatorHeight(), 0) << "no visible tabs";
    pointer.AddTab(nullptr, L"x");
    EXPECT_EQ(pointer.GetIndicatorHeight(), CVizoGlobalUtils::ScaleByDPI(6));
    pointer.DestroyWindow();
}

// ---- accessibility ----

TEST_F(TabWndTest, AccessibilitySeesVisibleTabsAndTheActiveWindow)
{
    // The children are the visible tabs plus one for the active window: 3 + 1 = 4, and 2 + 1 = 3
    // once a tab is hidden.
    long nChildren = 0;
    ASSERT_EQ(m_tabs.get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 4) << "three tabs and the active window";
    m_tabs.ShowTab(1, FALSE);
    ASSERT_EQ(m_tabs.get_accChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 3);

    BSTR name = nullptr;
    // With tab 1 hidden, child 2 is the second visible tab, which has index 2. The returned string
    // belongs to the caller and has to be freed.
    ASSERT_EQ(m_tabs.get_accName(ChildVar(2), &name), S_OK);
    EXPECT_STREQ(name, L"Drafts") << "child ids follow the visible tabs";
    SysFreeString(name);
    VARIANT role;
    ASSERT_EQ(m_tabs.get_accRole(ChildVar(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, 60);
    ASSERT_EQ(m_tabs.get_accRole(ChildVar(1), &role), S_OK);
    EXPECT_EQ(role.lVal, 37);
    // The two visible tabs take ids 1 and 2, so the active window comes after them as 3.
    ASSERT_EQ(m_tabs.get_accRole(ChildVar(3), &role), S_OK);
    EXPECT_EQ(role.lVal, 16) << "the active window";
    VARIANT state;
    ASSERT_EQ(m_tabs.get_accState(ChildVar(1), &state), S_OK);
    EXPECT_EQ(state.lVal, 2) << "the active tab is selected";
    // There are only three children. An unknown id gives S_FALSE, which SUCCEEDED() would accept,
    // so callers have to compare with S_OK.
    EXPECT_EQ(m_tabs.get_accState(ChildVar(9), &state), S_FALSE);

    VARIANT to;
    // Child 3 exists but is the active window, so moving right among the tabs ends at child 2.
    EXPECT_EQ(m_tabs.accNavigate(NAVDIR_RIGHT, ChildVar(2), &to), S_FALSE) << "nothing right of the last tab";
    ASSERT_EQ(m_tabs.accNavigate(NAVDIR_FIRSTCHILD, ChildVar(CHILDID_SELF), &to), S_OK);
    EXPECT_EQ(to.lVal, 1);
    ASSERT_EQ(m_tabs.accNavigate(NAVDIR_PREVIOUS, ChildVar(2), &to), S_OK);
    EXPECT_EQ(to.lVal, 1);
    EXPECT_EQ(m_tabs.get_accChildCount(nullptr), E_INVALIDARG);

    // Hit test on a tab gives its child id.
    const POINT pt = ToScreen(Tabs(), TabCenter(2).x, TabCenter(2).y);
    // accHitTest takes screen coordinates, hence the conversion above. TabCenter was given a tab
    // index and the answer is a child id; both are 2 only because one tab before it is hidden.
    VARIANT hit;
    ASSERT_EQ(m_tabs.accHitTest(pt.x, pt.y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 2);

    // The default action on child 2 activates the second visible tab and
    // raises the selection event.
    g_nSelectionEvents = 0;
    // The event range holds a single event, so the counter sees nothing but selections. Zero for
    // process and thread puts no limit on the source, and more than one event may arrive.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SELECTION, EVENT_OBJECT_SELECTION, nullptr, TabSelectionHook, 0, 0, 0);
    ASSERT_NE(hook, nullptr);
    ASSERT_EQ(m_tabs.accDoDefaultAction(ChildVar(2)), S_OK);
    // Unhooked before the checks, so the callback cannot run after the test has gone on.
    UnhookWinEvent(hook);
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    EXPECT_GE(g_nSelectionEvents, 1);
    // The event counts hidden tabs and the child ids above do not: the same tab is child 2 in the
    // calls but 2 + 1 = 3 in the event.
    EXPECT_EQ(g_lLastSelectionChild, 3) << "the event names the tab's index plus one";
}
