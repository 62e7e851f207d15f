// The toolkit list box: item records that follow their items, separators,
// pin buttons (a click on the pin tells the owner, not the item hook), item
// clicks, Enter, and the backstage-mode message.
#include "ButtonTestFixture.h"
#include "VizoListBox.h"

namespace {

// Drives a list box with simulated mouse and keyboard input and watches two outlets: the owner
// window, which records pin messages, and the overridden hooks, which record item clicks and
// Enter. The fixture builds parent and list afresh for each test with no visual manager class set,
// and the teardown expects no window to be left. Hit points come from the list's own item and pin
// rectangles, so a test adds its items before it asks for a point.
class CPinRecordingParent : public CRecordingParent {
public:
    std::vector<std::pair<WPARAM, LPARAM>> pins;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The test for a nonzero message keeps WM_NULL from counting as a pin click should the
        // message id itself be 0.
        if (message != 0 && message == VIZOMSG_DOVO_ON_CLICK_LISTBOX_PIN) {
            // wParam is the list's control id and lParam the item index; returning 0 here keeps
            // the message out of the base recorder.
            pins.emplace_back(wParam, lParam);
            return 0;
        }
        return CRecordingParent::WindowProc(message, wParam, lParam);
    }
};

// Both hooks are replaced without a call to the base, so a click or Enter leaves a record and
// nothing else.
class CClickListBox : public CVizoListBox {
public:
    std::vector<int> clicked;
    int returns = 0;
    void OnChooseItem(int nIndex) override { clicked.push_back(nIndex); }
    BOOL OnReturnKey() override
    {
        ++returns;
        return TRUE;
    }
};

constexpr UINT kListId = 321;

class ListBoxPinsTest : public ButtonTest {
protected:
    // ButtonTest::SetUp is not called: the parent here is a CPinRecordingParent, so the whole
    // startup is done in this method and undone in TearDown.
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        // Parks the mouse outside the parent, which covers 100,100 to 500,400, so no item starts
        // out under the cursor.
        PlatformTestMouseMove(1900, 1070);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        ASSERT_TRUE(m_pinParent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                         L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
        // LBS_HASSTRINGS makes an owner-drawn list keep the item texts, and LBS_NOINTEGRALHEIGHT
        // keeps its height at exactly 200 pixels.
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                                      LBS_NOINTEGRALHEIGHT,
                                  CRect(10, 10, 310, 210), &m_pinParent, kListId));
        // In a fixed-height list this sets the height of every row, so 200 pixels show ten rows
        // and the few test items need no scrolling.
        m_list.SetItemHeight(0, 20);
        Pump();
    }
    void TearDown() override
    {
        // Destroying the parent takes the child list with it; the visual manager goes after the
        // windows that draw with it.
        m_pinParent.DestroyWindow();
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }
    // The centre of item i's pin, and a point well left of it.
    CPoint PinPoint(int i)
    {
        CRect rectItem;
        m_list.GetItemRect(i, rectItem);
        // Both rectangles are in client coordinates, so the point can go straight to Click or
        // Down.
        return m_list.GetPinRect(rectItem).CenterPoint();
    }
    CPoint TextPoint(int i)
    {
        CRect rectItem;
        m_list.GetItemRect(i, rectItem);
        // With rows of 20 pixels, row 0 gives y = 10 and row 2 gives y = 50.
        return CPoint(rectItem.left + 20, rectItem.CenterPoint().y);
    }

    CPinRecordingParent m_pinParent;
    CClickListBox m_list;
};

} // namespace

TEST_F(ListBoxPinsTest, RecordsFollowTheirItemsThroughInsertAndDelete)
{
    m_list.AddString(L"a");
    m_list.AddString(L"c");
    m_list.SetItemDescription(0, L"desc a");
    m_list.SetItemPinned(1, TRUE, FALSE);
    // The list goes from a, c to a, b, c: the pin set at index 1 must now answer at 2, and b
    // starts with an empty record.
    m_list.InsertString(1, L"b");
    EXPECT_EQ(m_list.GetItemDescription(0), CString(L"desc a"));
    EXPECT_FALSE(m_list.IsItemPinned(1));
    EXPECT_TRUE(m_list.IsItemPinned(2)) << "the pin moved with item c";

    // Now b is at 0 and c at 1. Records kept by index would show "desc a" on b.
    m_list.DeleteString(0);
    EXPECT_EQ(m_list.GetItemDescription(0), CString());
    EXPECT_TRUE(m_list.IsItemPinned(1));

    // Bad indexes read as empty and change nothing.
    m_list.SetItemPinned(7, TRUE);
    m_list.SetItemDescription(-1, L"x");
    EXPECT_FALSE(m_list.IsItemPinned(7));
    EXPECT_EQ(m_list.GetItemDescription(-1), CString());

    m_list.ResetContent();
    m_list.AddString(L"fresh");
    EXPECT_FALSE(m_list.IsItemPinned(0)) << "records die with ResetContent";
}

TEST_F(ListBoxPinsTest, SeparatorIsNeverSelectedNorPinned)
{
    m_list.AddString(L"a");
    // The separator is appended like an item and its index returned, here 1, so b lands at 2.
    const int sep = m_list.AddSeparator();
    m_list.AddString(L"b");
    ASSERT_EQ(sep, 1);
    EXPECT_TRUE(m_list.IsSeparatorItem(1));
    EXPECT_FALSE(m_list.IsSeparatorItem(2));
    EXPECT_EQ(m_list.SetCurSel(1), LB_ERR);
    // The request to pin a separator is dropped without an error, so the state has to be read
    // back.
    m_list.SetItemPinned(1, TRUE, FALSE);
    EXPECT_FALSE(m_list.IsItemPinned(1));

    const CPoint pt = TextPoint(1);
    Click(m_list.GetSafeHwnd(), pt.x, pt.y);
    EXPECT_NE(m_list.GetCurSel(), 1);
    EXPECT_TRUE(m_list.clicked.empty());
}

TEST_F(ListBoxPinsTest, PinClickTellsOwnerNotTheItemHook)
{
    for (LPCTSTR s : {L"one", L"two", L"three"})
        m_list.AddString(s);
    m_list.EnablePins(TRUE);
    const CPoint pin = PinPoint(2);
    Click(m_list.GetSafeHwnd(), pin.x, pin.y);
    // Asserted rather than expected, because the next lines read pins[0].
    ASSERT_EQ(m_pinParent.pins.size(), 1u);
    EXPECT_EQ(m_pinParent.pins[0].first, static_cast<WPARAM>(kListId));
    EXPECT_EQ(m_pinParent.pins[0].second, 2);
    EXPECT_EQ(m_list.GetCurSel(), 2) << "the press selects as anywhere on the item";
    EXPECT_TRUE(m_list.clicked.empty());
    // -1 means that no item is held down; the release has to clear the pressed item.
    EXPECT_EQ(m_list.GetPressedItem(), -1);

    // Pressed on the pin, released on another item: nothing.
    Down(m_list.GetSafeHwnd(), pin.x, pin.y);
    // The pressed item is remembered until the release, which lands on item 0 here and therefore
    // counts for neither item.
    EXPECT_EQ(m_list.GetPressedItem(), 2);
    const CPoint other = TextPoint(0);
    Up(m_list.GetSafeHwnd(), other.x, other.y);
    EXPECT_EQ(m_pinParent.pins.size(), 1u);

    // Without pins the same place is a plain item click.
    m_list.EnablePins(FALSE);
    // The point was taken while pins were enabled, so it is the very spot that sent a pin message
    // before.
    Click(m_list.GetSafeHwnd(), pin.x, pin.y);
    EXPECT_EQ(m_pinParent.pins.size(), 1u);
    EXPECT_EQ(m_list.clicked, std::vector<int>{2});
    EXPECT_EQ(m_list.GetCurSel(), 2);
}

TEST_F(ListBoxPinsTest, ItemClickAndEnterReachTheHooks)
{
    m_list.AddString(L"one");
    m_list.AddString(L"two");
    const CPoint pt = TextPoint(1);
    Click(m_list.GetSafeHwnd(), pt.x, pt.y);
    EXPECT_EQ(m_list.clicked, std::vector<int>{1});
    // Pressed on one item, released on the other: no click.
    Down(m_list.GetSafeHwnd(), pt.x, pt.y);
    const CPoint other = TextPoint(0);
    Up(m_list.GetSafeHwnd(), other.x, other.y);
    EXPECT_EQ(m_list.clicked.size(), 1u);

    // Key names no window, so the list needs the focus to get Enter.
    m_list.SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(m_list.returns, 1);
}

TEST_F(ListBoxPinsTest, BackstageModeNeedsTheVisualManagerStyle)
{
    EXPECT_FALSE(m_list.IsBackstageMode());
    // The message sets the flag alone; IsBackstageMode stays false until m_bVisualManagerStyle is
    // set as well.
    m_list.SendMessage(VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE);
    EXPECT_TRUE(m_list.m_bBackstageMode);
    EXPECT_FALSE(m_list.IsBackstageMode());
    m_list.m_bVisualManagerStyle = TRUE;
    EXPECT_TRUE(m_list.IsBackstageMode());
}

TEST_F(ListBoxPinsTest, PinGlyphFollowsThePinnedState)
{
    m_list.AddString(L"one");
    m_list.AddString(L"two");
    m_list.EnablePins(TRUE);
    CRect rectItem;
    m_list.GetItemRect(1, rectItem);
    CRect pin = m_list.GetPinRect(rectItem);
    // One pixel is cut from each side, so whatever is drawn along the edge of the pin's rectangle
    // stays out of the count.
    const CRect inWnd(pin.left + 1, pin.top + 1, pin.right - 1, pin.bottom - 1);
    const COLORREF bk = VIZOGetGlobalData().m_clrWindow;
    auto notBackground = [&](int r, int g, int b) { return RGB(r, g, b) != bk; };
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // RDW_UPDATENOW has painted the list before the pixels are counted. No item is selected and
    // the mouse is parked elsewhere, so pixels that differ from the window colour belong to the
    // glyph.
    const int before = CountPixels(m_list.GetSafeHwnd(), inWnd, notBackground);
    m_list.SetItemPinned(1, TRUE);
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const int after = CountPixels(m_list.GetSafeHwnd(), inWnd, notBackground);
    EXPECT_GT(before, 10) << "an unpinned item shows its pin too";
    EXPECT_GT(after, 10);
    EXPECT_NE(before, after) << "pinned and unpinned glyphs differ";
}
