// The check list box: toggles by mouse, Space and the default action, radio
// groups, read-only styles, disabled items and the check notification.
#include "ButtonTestFixture.h"
#include "VizoCheckListBox.h"

namespace {

// Also used by Notifications to pick out this list's commands.
constexpr UINT kCheckListId = 402;

class CheckListBoxTest : public ButtonTest {
protected:
    // Called by the tests and not by SetUp, because they need different styles. LBS_NOTIFY lets
    // the list report to its parent, and the commands recorded so far are dropped so that counts
    // start at zero.
    void Make(DWORD dwStyle = 0, int n = 6)
    {
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                                      LBS_HASSTRINGS | dwStyle,
                                  CRect(10, 10, 310, 250), &m_parent, kCheckListId));
        for (int i = 0; i < n; ++i)
            m_list.AddString(CString(L"option ") + CString(static_cast<wchar_t>(L'A' + i)));
        Pump();
        m_parent.commands.clear();
    }
    // Asks the list where the check box is, so the test does not depend on how a row is laid out.
    CPoint Box(int i)
    {
        CRect r;
        m_list.GetItemRect(i, r);
        return m_list.GetCheckBoxRect(r).CenterPoint();
    }
    // A point near the right end of the row, for pressing the item instead of its box.
    CPoint Text(int i)
    {
        CRect r;
        m_list.GetItemRect(i, r);
        return CPoint(r.right - 30, r.CenterPoint().y);
    }
    void ClickBox(int i) { Click(m_list.GetSafeHwnd(), Box(i).x, Box(i).y); }
    std::vector<int> Checks()
    {
        std::vector<int> v;
        for (int i = 0; i < m_list.GetCount(); ++i)
            v.push_back(m_list.GetCheck(i));
        return v;
    }
    int Notifications() const
    {
        int n = 0;
        // The id and the code are both compared, because a click may send other commands too, such
        // as a selection change.
        for (const RecordedCommand& c : m_parent.commands)
            n += c.id == static_cast<int>(kCheckListId) && c.code == static_cast<int>(CVizoCheckListBox::kCheckChanged);
        return n;
    }

    CVizoCheckListBox m_list;
};

} // namespace

TEST_F(CheckListBoxTest, RadioGroupStaysExclusiveAndStopsAtPlainItems)
{
    Make();
    // Makes two runs of radio items, 0 to 1 and 3 to 5, with the plain item 2 between them.
    for (int i : {0, 1, 3, 4, 5})
        m_list.SetItemRadio(i);
    m_list.SetCheck(0, 1);
    m_list.SetCheck(1, 1);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    m_list.SetCheck(3, 1);
    // Checking 5 clears 3 in the same run. Item 1 keeps its check because the walk stops at item
    // 2.
    ClickBox(5);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0, 0, 1})) << "the plain item 2 ends the walk";
    ClickBox(5);
    EXPECT_EQ(m_list.GetCheck(5), 1) << "a radio item only goes to checked";
    // Both clicks on item 5 are reported, even the one that changed nothing, while the SetCheck
    // calls are not.
    EXPECT_EQ(Notifications(), 2);
    EXPECT_EQ(m_list.GetCheckCount(), 2);
}

TEST_F(CheckListBoxTest, ThreeStateBoxCyclesAndTellsTheParentEachTime)
{
    Make();
    m_list.SetCheckStyle(BS_AUTO3STATE);
    std::vector<int> seen;
    for (int k = 0; k < 3; ++k) {
        ClickBox(2);
        seen.push_back(m_list.GetCheck(2));
    }
    // Unchecked goes to checked, then to the third state, then back to unchecked.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Notifications(), 3);
    // Space on the caret item toggles the same way.
    m_list.SetFocus();
    // The clicks left the caret on item 2, so Space goes from 0 to 1 there.
    Key(VK_SPACE);
    EXPECT_EQ(m_list.GetCheck(2), 1);
    EXPECT_EQ(Notifications(), 4);
}

TEST_F(CheckListBoxTest, ReadOnlyStylesIgnoreTheUserButNotTheProgram)
{
    // These are the styles without AUTO, where the check is left to the program.
    for (UINT style : {BS_CHECKBOX, BS_3STATE}) {
        Make();
        m_list.SetCheckStyle(style);
        ClickBox(1);
        m_list.SetFocus();
        Key(VK_SPACE);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        // Accessibility children count from 1, so 2 means item 1.
        v.lVal = 2;
        m_list.accDoDefaultAction(v);
        EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << style;
        EXPECT_EQ(Notifications(), 0);
        m_list.SetCheck(1, 1);
        EXPECT_EQ(m_list.GetCheck(1), 1);
        // The same list object is created again in the next pass, so its window has to go first.
        m_list.DestroyWindow();
    }
}

TEST_F(CheckListBoxTest, DisabledItemsAndChecksTakeNothing)
{
    Make();
    m_list.EnableItem(1, FALSE);
    Click(m_list.GetSafeHwnd(), Text(1).x, Text(1).y);
    EXPECT_EQ(m_list.GetCurSel(), LB_ERR) << "a disabled item is not selected";
    ClickBox(1);
    EXPECT_EQ(m_list.GetCheck(1), 0);
    // Turns off the check alone; the item can still be selected, unlike item 1 above.
    m_list.EnableItemCheck(2, FALSE);
    ClickBox(2);
    EXPECT_EQ(m_list.GetCheck(2), 0);
    EXPECT_EQ(m_list.GetCurSel(), 2) << "a press beside a disabled check still selects";
    EXPECT_EQ(Notifications(), 0);
}

TEST_F(CheckListBoxTest, SpaceInAMultipleSelectionListSelectsBeforeItChecks)
{
    Make(LBS_MULTIPLESEL);
    m_list.SetCaretIndex(3);
    m_list.SetFocus();
    Key(VK_SPACE);
    // The first Space finds the caret item unselected and just selects it.
    EXPECT_EQ(m_list.GetSel(3), 1);
    EXPECT_EQ(m_list.GetCheck(3), 0);
    Key(VK_SPACE);
    EXPECT_EQ(m_list.GetCheck(3), 1) << "a selected caret item toggles its check";
    // The second Space toggles the check and also takes the selection away.
    EXPECT_EQ(m_list.GetSel(3), 0);
    EXPECT_EQ(Notifications(), 1);
}

TEST_F(CheckListBoxTest, AccessibleStateAndRole)
{
    Make();
    m_list.SetCheckStyle(BS_AUTO3STATE);
    m_list.SetItemRadio(0);
    m_list.SetCheck(1, 2);
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    VARIANT out;
    // Child 1 is item 0, the radio item; child 2 below is item 1, the three-state box.
    child.lVal = 1;
    ASSERT_EQ(m_list.get_accRole(child, &out), S_OK);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_RADIOBUTTON);
    child.lVal = 2;
    ASSERT_EQ(m_list.get_accRole(child, &out), S_OK);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_CHECKBUTTON);
    ASSERT_EQ(m_list.get_accState(child, &out), S_OK);
    // A check value of 2 is reported as the mixed state.
    EXPECT_TRUE(out.lVal & STATE_SYSTEM_MIXED);
    ASSERT_EQ(m_list.accDoDefaultAction(child), S_OK);
    // The default action works like a click: 2 goes on to 0, the item is selected and the parent
    // is told once.
    EXPECT_EQ(m_list.GetCheck(1), 0);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(Notifications(), 1);
}
