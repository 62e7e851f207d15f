// Toolbar command-state update: styles set through the update object, the
// handler-less and system commands, and text changes that re-lay out only
// when the text really changed.
#include "ToolBarFixture.h"

#include "FrameWnd.h"

namespace {

// A frame that handles the update of command 1001 only.
class CUpdateFrame : public CVizoFrameWnd {
public:
    // Changed to 2 halfway through the idle test, to show that a later update asks the frame
    // again.
    int m_nCheck = 1;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The null check comes before the cast. Any other command goes to the base class, which
        // leaves 1002 without a handler.
        if (nID == 1001 && nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            static_cast<CCmdUI*>(pExtra)->SetCheck(m_nCheck);
            return TRUE;
        }
        return CVizoFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class CToolsDouble : public IVizoUserToolsManager {
public:
    UINT GetToolsEntryCommand() override { return 0; }
    BOOL LoadState(LPCTSTR) override { return FALSE; }
    BOOL SaveState(LPCTSTR) override { return FALSE; }
    BOOL InvokeTool(UINT) override { return FALSE; }
    // Only this answer matters to the tests: 1900 counts as a user tool, and the other methods do
    // nothing.
    BOOL IsUserToolCommand(UINT uiCmd) override { return uiCmd == 1900; }
};

} // namespace

TEST_F(ToolBarTest, CheckStatesMakeACheckBox)
{
    struct Case {
        int nCheck;
        UINT nExpected;
    } cases[] = {{0, TBBS_VIZO_CHECKBOX},
                 {1, TBBS_VIZO_CHECKBOX | TBBS_VIZO_CHECKED},
                 {2, TBBS_VIZO_CHECKBOX | TBBS_VIZO_INDETERMINATE},
                 {3, TBBS_VIZO_CHECKBOX | TBBS_VIZO_CHECKED}};
    for (const Case& c : cases) {
        CModelToolBar bar;
        bar.InsertButton(1001);
        // Starts with both state bits set, so each call has to clear the stale ones. SetCheck(0),
        // for example, must leave the check box bit alone.
        bar.SetButtonStyle(0, TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE);
        COldToolCmdUI state;
        // An update object reaches a button through the bar and an index. Here they are set by
        // hand, so one call can be tested without a frame or a window.
        state.m_pOther = &bar;
        state.m_nIndex = 0;
        state.SetCheck(c.nCheck);
        // The value 3 is neither of the two named states and counts as plain checked.
        EXPECT_EQ(bar.GetButtonStyle(0), c.nExpected) << "check " << c.nCheck;
    }
}

TEST_F(ToolBarTest, DisablingDropsThePressedLook)
{
    CModelToolBar bar;
    bar.InsertButton(1001);
    bar.SetButtonStyle(0, TBBS_VIZO_PRESSED);
    COldToolCmdUI state;
    state.m_pOther = &bar;
    state.m_nIndex = 0;
    state.Enable(FALSE);
    // An exact comparison: the disabled bit is there and the pressed bit is gone.
    EXPECT_EQ(bar.GetButtonStyle(0), TBBS_VIZO_DISABLED);
    EXPECT_TRUE(state.m_bEnableChanged);
    state.Enable(TRUE);
    // Enabling again does not bring the pressed look back.
    EXPECT_EQ(bar.GetButtonStyle(0), 0u);
    // An index past the bar changes nothing and does not crash.
    state.m_nIndex = 9;
    state.Enable(FALSE);
    state.SetCheck(1);
    state.SetText(L"x");
}

TEST_F(ToolBarTest, TextBeforeTheTabDecidesWhetherTheBarIsLaidOutAgain)
{
    CModelToolBar bar;
    MakeBar(bar, {1001});
    bar.SetButtonText(0, L"Open");
    COldToolCmdUI state;
    state.m_pOther = &bar;
    state.m_nIndex = 0;
    // Building the bar may already have adjusted the layout, so only the difference from here on
    // counts.
    const int nBefore = bar.m_nAdjusts;
    // The part before the tab is "Open", which the button already shows, so no new layout is due.
    state.SetText(L"Open\tCtrl+O");
    EXPECT_EQ(bar.m_nAdjusts, nBefore);
    EXPECT_EQ(bar.GetButtonText(0), L"Open");
    state.SetText(L"Open file\tCtrl+O");
    EXPECT_EQ(bar.m_nAdjusts, nBefore + 1);
    EXPECT_EQ(bar.GetButtonText(0), L"Open file");
    bar.DestroyWindow();
}

TEST_F(ToolBarTest, IdleUpdateDisablesHandlerlessCommandsButNotUserToolsOrSystemOnes)
{
    auto* pFrame = new CUpdateFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Update", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 200)));
    m_pFrame = pFrame;
    CToolsDouble tools;
    IVizoUserToolsManager* pSaved = g_pUserToolsManager;
    // The global now points to a local object, so it has to be restored before the test ends.
    g_pUserToolsManager = &tools;

    CModelToolBar bar;
    MakeBar(bar, {1900, 1001, 1002, 0xF060, 0xFF01});
    bar.UpdateCommandUI(pFrame, TRUE);
    EXPECT_EQ(bar.GetButtonStyle(0) & TBBS_VIZO_DISABLED, 0u) << "a user tool is never disabled for lack of a handler";
    // Both bits come from the frame's handler, which enables 1001 and sets check 1.
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_VIZO_CHECKBOX | TBBS_VIZO_CHECKED);
    EXPECT_NE(bar.GetButtonStyle(2) & TBBS_VIZO_DISABLED, 0u);
    EXPECT_EQ(bar.GetButtonStyle(3), 0u) << "system commands are not updated";
    EXPECT_EQ(bar.GetButtonStyle(4), 0u) << "window-list commands are not updated";

    bar.UpdateCommandUI(pFrame, FALSE);
    EXPECT_NE(bar.GetButtonStyle(2) & TBBS_VIZO_DISABLED, 0u) << "without the flag nothing is re-enabled either";

    // One button before a click: the frame's automatic enabling decides.
    bar.SetButtonStyle(2, 0);
    pFrame->m_nCheck = 2;
    // Updates the button at index 1 alone. The frame now answers check 2, so the checked bit gives
    // way to the indeterminate one.
    bar.UpdateButtonCmdUI(1);
    EXPECT_EQ(bar.GetButtonStyle(1), TBBS_VIZO_CHECKBOX | TBBS_VIZO_INDETERMINATE);
    EXPECT_EQ(bar.GetCommandTarget(), pFrame);

    g_pUserToolsManager = pSaved;
    bar.DestroyWindow();
}
