// The editable list box: its caption buttons and keys, in-place editing of
// new and existing items, moving items, and what removal answers.
#include "ToolsFixture.h"

#include "VizoButton.h"
#include "VizoEditListBox.h"
#include "VizoListCtrl.h"

#include <string>
#include <vector>

namespace {

// Keys, clicks and direct calls go to a live list box in a frame, and the tests compare its items,
// its selection and a log of its callbacks. The derived list writes each callback into m_events,
// so a test can check both that a change happened and what the owner heard of it. The fixture
// builds the list with three items, selects the first and gives the inner list window the focus,
// because Press needs a focused target. A label edit runs in two steps: a key or a double-click
// opens the editor, then FinishEdit fills it and ends it.
class CRecordingList : public CVizoEditListBox {
public:
    std::vector<std::string> m_events;
    // The answer CanRemoveItem gives; a test sets it to FALSE to play an owner that refuses.
    BOOL m_bAllowRemove = TRUE;
    // Only stores the size. The buttons take their new places when AdjustLayout runs afterwards.
    void SetButtonSize(CSize size) { m_sizeButton = size; }
    // The question is logged before it is answered, so a refused removal leaves a line in m_events
    // too.
    BOOL CanRemoveItem(int iIndex) override
    {
        m_events.push_back("remove? " + std::to_string(iIndex));
        return m_bAllowRemove;
    }
    void OnItemAdded(int iItem) override { m_events.push_back("added " + std::to_string(iItem)); }
    void OnItemRenamed(int iItem) override { m_events.push_back("renamed " + std::to_string(iItem)); }
    void OnItemMovedUp(int iItem) override { m_events.push_back("up " + std::to_string(iItem)); }
    void OnItemMovedDown(int iItem) override { m_events.push_back("down " + std::to_string(iItem)); }
};

class EditListBoxTest : public ToolsTest {
protected:
    // The inner list window has to exist before items are added and the focus is set, hence the
    // fatal checks on the way.
    void SetUp() override
    {
        ToolsTest::SetUp();
        CFrameWnd* pFrame = Frame(CRect(0, 0, 400, 300));
        ASSERT_TRUE(m_list.Create(L"&Menu contents:", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 210), pFrame, 100));
        ASSERT_NE(m_list.GetListWindow(), nullptr) << "the list comes with the window";
        ASSERT_TRUE(m_list.SetStandardButtons());
        pFrame->SetActiveWindow();
        // AddItem from code does not report through OnItemAdded: the tests start with an empty
        // m_events and later see only what the user's keys caused.
        for (const wchar_t* psz : {L"one", L"two", L"three"})
            m_list.AddItem(psz, 0);
        // Alt+arrow, F2 and Delete act on the selected item, so each test starts from a known one,
        // index 0.
        m_list.SelectItem(0);
        ::SetFocus(m_list.GetListWindow());
        Pump();
    }
    // Types into the open label editor and ends it with the key.
    void FinishEdit(const wchar_t* pszText, UINT vkEnd)
    {
        // Null unless a label is being edited. The fatal check leaves this helper only; the
        // calling test goes on after it.
        CEdit* pEdit = m_list.GetListCtrl()->GetEditControl();
        ASSERT_NE(pEdit, nullptr) << "an editor is open";
        pEdit->SetWindowText(pszText);
        ::SetFocus(pEdit->GetSafeHwnd());
        // Return offers the text to the list, Escape abandons it. The key goes to the editor
        // because it has just been given the focus.
        Press(vkEnd);
    }
    // Reads the texts back from the control in display order, so a comparison covers order and
    // count at once.
    std::vector<std::wstring> Items()
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            items.emplace_back(m_list.GetItemText(i).GetString());
        return items;
    }
    CRecordingList m_list;
};

TEST_F(EditListBoxTest, ButtonsSitAtTheRightOfTheCaptionWithTheirKeysInTheTooltip)
{
    ASSERT_EQ(m_list.GetButtonsCount(), 4);
    // The ids run downwards from the first button: -11 for index 0, -14 for index 3.
    EXPECT_EQ(m_list.GetButtonID(0), -11);
    EXPECT_EQ(m_list.GetButtonID(3), -14);
    // A fixed size makes the positions below independent of the default button size.
    m_list.SetButtonSize(CSize(20, 20));
    m_list.AdjustLayout();
    CRect rect;
    m_list.GetButton(3)->GetWindowRect(rect);
    m_list.ScreenToClient(rect);
    // The control is 200 wide (10 to 210). The last button, 20 wide, starts at 179 and ends at
    // 199, one pixel short of the edge.
    EXPECT_EQ(rect.left, 179);
    m_list.GetButton(0)->GetWindowRect(rect);
    m_list.ScreenToClient(rect);
    // Three buttons further left: 179 - 3 * 20 = 119.
    EXPECT_EQ(rect.left, 119);
    EXPECT_EQ(rect.top, 1);
    EXPECT_EQ(std::wstring(m_list.GetButton(2)->GetTooltip().GetString()), L"Move Item Up (Alt+Up)");
    EXPECT_EQ(std::wstring(m_list.GetButton(0)->GetTooltip().GetString()), L"New (Insert)");
    CRect rectList;
    ::GetWindowRect(m_list.GetListWindow(), rectList);
    m_list.ScreenToClient(rectList);
    EXPECT_EQ(rectList.top, m_list.GetCaptionRect().bottom) << "the list fills the rest";
}

TEST_F(EditListBoxTest, InsertStartsAnItemThatEscapeOrAnEmptyTextTakesAwayAgain)
{
    Press(VK_INSERT);
    // The new item is in the list while its label is still being typed, so the count is 4 before
    // anything is confirmed.
    EXPECT_EQ(m_list.GetItemCount(), 4);
    FinishEdit(L"four", VK_RETURN);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"one", L"two", L"three", L"four"}));
    // One report for the whole edit, with the index the item ended up at.
    EXPECT_EQ(m_list.m_events, std::vector<std::string>{"added 3"});
    EXPECT_TRUE(m_list.GetButton(0)->IsWindowEnabled()) << "buttons back after editing";

    Press(VK_INSERT);
    EXPECT_FALSE(m_list.GetButton(0)->IsWindowEnabled()) << "buttons off while editing";
    FinishEdit(L"dropped", VK_ESCAPE);
    // Nothing sets the focus again after Escape; the editor check in FinishEdit shows that Insert
    // still reached the list.
    Press(VK_INSERT);
    FinishEdit(L"", VK_RETURN);
    // Both unfinished items are gone and "four" is still there: 4 + 1 - 1 + 1 - 1.
    EXPECT_EQ(m_list.GetItemCount(), 4);

    // An existing item emptied keeps its text; renamed, it says so.
    m_list.SelectItem(1);
    ::SetFocus(m_list.GetListWindow());
    Press(VK_F2);
    FinishEdit(L"", VK_RETURN);
    EXPECT_EQ(std::wstring(m_list.GetItemText(1).GetString()), L"two");
    ::SetFocus(m_list.GetListWindow());
    Press(VK_F2);
    FinishEdit(L"zwei", VK_RETURN);
    EXPECT_EQ(std::wstring(m_list.GetItemText(1).GetString()), L"zwei");
    EXPECT_EQ(m_list.m_events.back(), "renamed 1");
}

TEST_F(EditListBoxTest, AltUpAndDownMoveTheSelectionButNotPastTheEnds)
{
    // Index 0 has no place above it: the order stays and no event is logged.
    Press(VK_UP, VK_MENU);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"one", L"two", L"three"})) << "the first stays";
    EXPECT_TRUE(m_list.m_events.empty());
    Press(VK_DOWN, VK_MENU);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"two", L"one", L"three"}));
    // The selection follows the moved item from 0 to 1, and the logged "down 1" carries the new
    // index, not the old one.
    EXPECT_EQ(m_list.GetSelectedItem(), 1);
    m_list.SelectItem(2);
    Press(VK_DOWN, VK_MENU);
    // The log still holds the single earlier move, so the attempt at index 2 reported nothing.
    EXPECT_EQ(m_list.m_events, std::vector<std::string>{"down 1"}) << "the last stays";
    Press(VK_DOWN);
    EXPECT_EQ(m_list.GetSelectedItem(), 2) << "plain arrows are the list's";

    m_list.m_bAllowRemove = FALSE;
    // CanRemoveItem answers FALSE here, and the key must leave the item in place.
    Press(VK_DELETE);
    EXPECT_EQ(m_list.GetItemCount(), 3) << "the owner kept it";
    m_list.m_bAllowRemove = TRUE;
    Press(VK_DELETE);
    EXPECT_EQ(Items(), (std::vector<std::wstring>{L"two", L"one"}));
    // Index 2 no longer exists after the removal, so the selection falls back to the new last
    // index, 1.
    EXPECT_EQ(m_list.GetSelectedItem(), 1) << "the last item takes the selection";
}

TEST_F(EditListBoxTest, ADoubleClickOnEmptySpaceStartsANewItemAndOnAnItemEditsIt)
{
    CRect rect;
    ::GetWindowRect(m_list.GetListWindow(), rect);
    // Near the bottom edge, below the three rows, so the click hits no item.
    const CPoint ptEmpty(rect.left + 20, rect.bottom - 10);
    // Two clicks on the same point in quick succession make the double-click.
    PlatformTestClick(ptEmpty.x, ptEmpty.y);
    PlatformTestClick(ptEmpty.x, ptEmpty.y);
    PumpAsTheLoopDoes();
    EXPECT_EQ(m_list.GetItemCount(), 4) << "a new item";
    ASSERT_NE(m_list.GetListCtrl()->GetEditControl(), nullptr);
    // An empty text takes the new item away again and brings the list back to three for the second
    // half.
    FinishEdit(L"", VK_RETURN);
    EXPECT_EQ(m_list.GetItemCount(), 3);

    CRect rectItem;
    m_list.GetListCtrl()->GetItemRect(1, rectItem, LVIR_LABEL);
    // The item rectangle is in the list's client coordinates, while the clicks take screen
    // coordinates.
    m_list.GetListCtrl()->ClientToScreen(rectItem);
    PlatformTestClick(rectItem.left + 4, rectItem.CenterPoint().y);
    PlatformTestClick(rectItem.left + 4, rectItem.CenterPoint().y);
    PumpAsTheLoopDoes();
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_NE(m_list.GetListCtrl()->GetEditControl(), nullptr) << "the item is edited";
    FinishEdit(L"deux", VK_RETURN);
    EXPECT_EQ(std::wstring(m_list.GetItemText(1).GetString()), L"deux");
}

TEST_F(EditListBoxTest, RemovingAnItemAnswersTrueWhetherOrNotItWasSelected)
{
    m_list.SelectItem(1);
    EXPECT_TRUE(m_list.RemoveItem(2)) << "not selected, but gone";
    // Removing an item behind the selected one leaves the selected index alone.
    EXPECT_EQ(m_list.GetSelectedItem(), 1);
    EXPECT_TRUE(m_list.RemoveItem(1));
    // Index 1 was the last one, so the only remaining item, 0, is selected.
    EXPECT_EQ(m_list.GetSelectedItem(), 0) << "the selection moves to what is left";
    EXPECT_TRUE(m_list.RemoveItem(0));
    EXPECT_FALSE(m_list.RemoveItem(0)) << "nothing left to remove";
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

} // namespace
