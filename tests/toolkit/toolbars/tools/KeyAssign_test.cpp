// The shortcut capture field: keys held show as they go down, a complete
// shortcut stays, Tab and Escape alone are not shortcuts.
#include "ToolsFixture.h"

#include "VizoKeyAssign.h"

#include <string>

namespace {

class KeyAssignTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        CFrameWnd* pFrame = Frame(CRect(0, 0, 400, 200));
        ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 210, 34), pFrame, 100));
        pFrame->SetActiveWindow();
        ClickOn(m_field);
    }
    std::wstring Text()
    {
        CString str;
        m_field.GetWindowText(str);
        return str.GetString();
    }
    CKeyAssign m_field;
};

TEST_F(KeyAssignTest, HeldKeysShowAndACompleteShortcutStays)
{
    Key(VK_CONTROL, true);
    EXPECT_EQ(Text(), L"Ctrl+");
    EXPECT_FALSE(m_field.IsKeyDefined());
    Key(VK_CONTROL, false);
    EXPECT_EQ(Text(), L"") << "released alone: nothing";

    Key(VK_CONTROL, true);
    Key('K', true);
    Key('K', false);
    Key(VK_CONTROL, false);
    EXPECT_EQ(Text(), L"Ctrl+K");
    EXPECT_TRUE(m_field.IsKeyDefined());
    EXPECT_EQ(m_field.GetAccel()->fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(m_field.GetAccel()->key, 'K');

    Press(VK_F5, VK_SHIFT);
    EXPECT_EQ(Text(), L"Shift+F5") << "a new key replaces the whole entry";
    Press(VK_TAB, VK_CONTROL);
    EXPECT_EQ(Text(), L"Ctrl+Tab");
    Press(VK_ESCAPE);
    EXPECT_EQ(Text(), L"") << "Escape alone resets";
    EXPECT_FALSE(m_field.IsKeyDefined());
    EXPECT_EQ(::GetFocus(), m_field.GetSafeHwnd()) << "and keeps the focus";
    m_field.GetAccel()->cmd = 7;
    m_field.ResetKey();
    EXPECT_EQ(m_field.GetAccel()->cmd, 0);
}

TEST_F(KeyAssignTest, TheTabThatBroughtTheFocusIsNotTaken)
{
    Frame()->SetFocus();
    PumpAsTheLoopDoes();
    ASSERT_NE(::GetFocus(), m_field.GetSafeHwnd());
    m_field.SetFocus(); // as Tab would: no click
    PumpAsTheLoopDoes();
    Key(VK_TAB, false); // the key-up of the Tab that moved the focus here
    EXPECT_EQ(Text(), L"");
    EXPECT_FALSE(m_field.IsKeyDefined());
    Press('B');
    EXPECT_EQ(Text(), L"B");
}

} // namespace
