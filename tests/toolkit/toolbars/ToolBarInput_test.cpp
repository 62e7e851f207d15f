// A toolbar under the mouse and keyboard: a command goes out only for a
// release over the pressed button, check boxes toggle, disabled buttons do
// not press, Escape in a hosted control gives the focus back, context help
// names system commands, mnemonics and the toolbar-control queries.
#include "../frames/FrameTestFixture.h"

#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "ToolbarDefs.h"

#include <memory>
#include <vector>

namespace {

class ToolBarInputTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_NE(MakeFrame(), nullptr);
        // The test commands have no update handlers: keep them enabled.
        m_frame->m_bAutoMenuEnable = FALSE;
        m_bar = std::make_unique<CVizoToolBar>();
        ASSERT_TRUE(m_bar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 59392));
    }
    void TearDown() override
    {
        if (m_bar->GetSafeHwnd() != nullptr)
            m_bar->DestroyWindow();
        m_bar.reset();
        FrameTest::TearDown();
    }
    // Buttons for the commands (0 a separator), placed in a 400-wide bar.
    void Fill(const std::vector<UINT>& ids, UINT nStyle = 0)
    {
        for (UINT id : ids) {
            if (id == 0) {
                m_bar->InsertSeparator();
                continue;
            }
            auto* p = new CVizoToolbarButton(id, -1, L"&Go");
            p->m_nStyle |= nStyle;
            ASSERT_GE(m_bar->InsertButton(p), 0);
        }
        ::SetWindowPos(m_bar->GetSafeHwnd(), HWND_TOP, 0, 0, 400, 40, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_bar->LayoutButtons();
        Pump();
    }
    CPoint Centre(int i) const
    {
        CRect rect;
        m_bar->GetItemRect(i, &rect);
        CPoint pt = rect.CenterPoint();
        m_bar->ClientToScreen(&pt);
        return pt;
    }
    void Press(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
    }
    void Release(CPoint pt)
    {
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    void ExpectSound()
    {
        CString strFault;
        EXPECT_TRUE(m_bar->CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
    }
    std::unique_ptr<CVizoToolBar> m_bar;
};

TEST_F(ToolBarInputTest, OnlyAReleaseOverThePressedButtonSendsItsCommand)
{
    Fill({100, 101});
    const CPoint ptFirst = Centre(0);
    const CPoint ptOff(ptFirst.x, ptFirst.y + 200);

    // Pressed, moved off and released elsewhere: nothing, and not pressed.
    Press(ptFirst);
    EXPECT_EQ(m_bar->GetPressedIndex(), 0);
    EXPECT_TRUE(m_bar->GetButton(0)->m_nStyle & TBBS_VIZO_PRESSED);
    PlatformTestMouseMove(ptOff.x, ptOff.y);
    Pump();
    EXPECT_FALSE(m_bar->GetButton(0)->m_nStyle & TBBS_VIZO_PRESSED);
    // Back over it the button shows pressed again.
    PlatformTestMouseMove(ptFirst.x, ptFirst.y);
    Pump();
    EXPECT_TRUE(m_bar->GetButton(0)->m_nStyle & TBBS_VIZO_PRESSED);
    Release(ptOff);
    EXPECT_TRUE(m_frame->m_commands.empty());
    EXPECT_EQ(m_bar->GetPressedIndex(), -1);
    EXPECT_FALSE(m_bar->GetButton(0)->m_nStyle & TBBS_VIZO_PRESSED);
    ExpectSound();

    // Released over it: the command, once.
    Press(Centre(1));
    Release(Centre(1));
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{101}));
    ExpectSound();
}

TEST_F(ToolBarInputTest, CheckBoxesToggleAndIndeterminateBecomesChecked)
{
    struct Case {
        UINT nBefore;
        UINT nAfter;
    };
    const Case cases[] = {
        {0x2, 0x2 | TBBS_VIZO_CHECKED},
        {0x2 | TBBS_VIZO_CHECKED, 0x2},
        {0x2 | TBBS_VIZO_INDETERMINATE, 0x2 | TBBS_VIZO_CHECKED},
    };
    // No command handler: the command update must not take the state over.
    Fill({100});
    for (const Case& c : cases) {
        m_bar->GetButton(0)->m_nStyle = c.nBefore;
        Press(Centre(0));
        Release(Centre(0));
        EXPECT_EQ(m_bar->GetButton(0)->m_nStyle & (0x2 | TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE | TBBS_VIZO_PRESSED),
                  c.nAfter)
            << std::hex << c.nBefore;
    }
}

TEST_F(ToolBarInputTest, ADisabledButtonIsNotPressed)
{
    Fill({100}, TBBS_VIZO_DISABLED);
    Press(Centre(0));
    EXPECT_EQ(m_bar->GetPressedIndex(), -1);
    EXPECT_FALSE(m_bar->GetButton(0)->m_nStyle & TBBS_VIZO_PRESSED);
    Release(Centre(0));
    EXPECT_TRUE(m_frame->m_commands.empty());
}

TEST_F(ToolBarInputTest, EscapeInAHostedControlGivesTheFocusBack)
{
    Fill({100});
    ::SetFocus(m_hView);
    m_bar->SetFocus();
    ASSERT_EQ(::GetFocus(), m_bar->GetSafeHwnd());
    // A hosted edit reports Escape as the cancel command without a window.
    m_bar->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(::GetFocus(), m_hView);
}

TEST_F(ToolBarInputTest, ContextHelpNamesSystemCommandsAndBeepsOverNothing)
{
    Fill({0xF060, 100});
    CRect rect;
    m_bar->GetItemRect(0, &rect);
    const CPoint pt = rect.CenterPoint();
    EXPECT_EQ(m_bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)), 0x1EF06);
    const int nBeeps = PlatformGetHeadlessBackend()->GetBeepCount();
    EXPECT_EQ(m_bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(390, 5)), -1);
    EXPECT_EQ(PlatformGetHeadlessBackend()->GetBeepCount(), nBeeps + 1);
}

TEST_F(ToolBarInputTest, ToolbarControlQueriesDescribeTheButtons)
{
    Fill({100, 0, 101});
    m_bar->GetButton(2)->m_nStyle |= 0x2 | TBBS_VIZO_CHECKED;
    EXPECT_EQ(m_bar->SendMessage(TB_BUTTONCOUNT), 3);
    TBBUTTON record{};
    EXPECT_TRUE(m_bar->SendMessage(TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&record)));
    EXPECT_EQ(record.idCommand, 101);
    EXPECT_EQ(record.fsState, 0x01);
    EXPECT_EQ(record.fsStyle, 0x02);
    EXPECT_TRUE(m_bar->SendMessage(TB_GETBUTTON, 7, reinterpret_cast<LPARAM>(&record)));
    EXPECT_EQ(record.idCommand, 0);
    wchar_t text[16] = {};
    EXPECT_EQ(m_bar->SendMessage(TB_GETBUTTONTEXTW, 101, reinterpret_cast<LPARAM>(text)), 3);
    EXPECT_STREQ(text, L"&Go");
}

TEST_F(ToolBarInputTest, MnemonicsOfShownLabelsRunTheirCommand)
{
    Fill({100, 101});
    m_bar->GetButton(0)->m_strText = L"&Save";
    m_bar->GetButton(0)->m_bText = TRUE;
    m_bar->GetButton(1)->m_strText = L"&Hidden";
    m_bar->GetButton(1)->m_bText = FALSE;
    m_bar->RebuildAccelerationKeys();
    EXPECT_FALSE(m_bar->TranslateChar('H'));
    EXPECT_TRUE(m_bar->TranslateChar('S'));
    Pump();
    EXPECT_EQ(m_frame->m_commands, (std::vector<UINT>{100}));
}

} // namespace
