// Control bars: their share of the frame's client area through the layout,
// the pane taking what is left, and idle-time updates from the frame.
#include "AfxWinTestFixture.h"

namespace {

class CFixedBar : public CControlBar {
public:
    explicit CFixedBar(int nHeight) : m_nHeight(nHeight) {}
    int m_nHeight;
    int m_nUpdates = 0;
    CFrameWnd* m_pTarget = nullptr;
    BOOL m_bDisable = FALSE;
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override { return bHorz ? CSize(32767, m_nHeight) : CSize(m_nHeight, 32767); }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        ++m_nUpdates;
        m_pTarget = pTarget;
        m_bDisable = bDisableIfNoHndler;
    }
};

class ControlBarTest : public AfxWinTest {};

TEST_F(ControlBarTest, BarsTakeTheirEdgesAndThePaneGetsTheRest)
{
    CWinApp app(L"Bars");
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)));
    app.m_pMainWnd = pFrame;
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 1, 1), pFrame, AFX_IDW_PANE_FIRST));
    CFixedBar top(24), bottom(20), left(50);
    ASSERT_TRUE(top.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), pFrame, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(bottom.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CRect(0, 0, 0, 0), pFrame,
                              AFX_IDW_STATUS_BAR));
    ASSERT_TRUE(left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CRect(0, 0, 0, 0), pFrame,
                            AFX_IDW_TOOLBAR + 1));
    EXPECT_EQ(top.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(top.GetStyle() & CBRS_ALL & 0xFFFF, 0u); // bar styles are not window styles
    pFrame->RecalcLayout();

    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    auto rectOf = [&](CWnd& w) {
        CRect rc;
        w.GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        return rc;
    };
    // Bars in z-order: top, bottom, then left between them.
    EXPECT_EQ(rectOf(top), CRect(0, 0, rcClient.right, 24));
    EXPECT_EQ(rectOf(bottom), CRect(0, rcClient.bottom - 20, rcClient.right, rcClient.bottom));
    EXPECT_EQ(rectOf(left), CRect(0, 24, 50, rcClient.bottom - 20));
    EXPECT_EQ(rectOf(pane), CRect(50, 24, rcClient.right, rcClient.bottom - 20));

    // Border space: what the bars leave, and changes that need a new layout.
    CRect rcFree;
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderGet, &rcFree));
    EXPECT_EQ(rcFree, CRect(50, 24, rcClient.right, rcClient.bottom - 20));
    CRect rcBorder(0, 10, 0, 0);
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, &rcBorder));
    EXPECT_FALSE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, &rcBorder));
    pFrame->RecalcLayout();
    EXPECT_EQ(rectOf(pane).top, 34);
    EXPECT_TRUE(pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr));
    pFrame->RecalcLayout();

    // Hidden bars give their room back.
    pFrame->ShowControlBar(&top, FALSE, FALSE);
    EXPECT_EQ(rectOf(pane).top, 0);
    EXPECT_EQ(pFrame->GetControlBar(AFX_IDW_STATUS_BAR), &bottom);

    // Idle time: visible bars update from their frame, hidden ones do not.
    app.OnIdle(0);
    EXPECT_EQ(bottom.m_nUpdates, 1);
    EXPECT_EQ(bottom.m_pTarget, pFrame);
    EXPECT_TRUE(bottom.m_bDisable);
    EXPECT_EQ(top.m_nUpdates, 0);
    app.m_pMainWnd = nullptr;
    pFrame->DestroyWindow();
    DrainQueue();
}

TEST_F(ControlBarTest, MenuSelectionShowsPromptsInTheStatusBar)
{
    auto* pFrame = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, L"prompts", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd status;
    ASSERT_TRUE(status.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_STATUS_BAR));
    auto text = [&] {
        CString s;
        status.GetWindowText(s);
        return std::wstring(s.GetString());
    };
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(2000, MF_STRING), 0); // the prompt before the tip
    EXPECT_EQ(text(), L"Make the text bold");
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 0);
    EXPECT_EQ(text(), L"");
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0xFFFF), 0); // menu closed
    EXPECT_EQ(text(), L"Ready");
    pFrame->DestroyWindow();
    DrainQueue();
}

TEST_F(ControlBarTest, FloatingWindowsFollowTheirFramesActivationAndEnabledState)
{
    auto* pMain = new CFrameWnd; // deletes itself
    ASSERT_TRUE(pMain->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    auto* pSynced = new CMiniFrameWnd;
    ASSERT_TRUE(pSynced->Create(nullptr, L"palette", WS_POPUP | WS_CAPTION | WS_VISIBLE | MFS_SYNCACTIVE,
                                CRect(50, 50, 150, 150), pMain));
    auto* pPlain = new CMiniFrameWnd;
    ASSERT_TRUE(pPlain->Create(nullptr, L"other", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(200, 50, 300, 150), pMain));
    pMain->SetActiveWindow();
    // The synced palette keeps the frame's caption active; the other does not.
    pSynced->SetActiveWindow();
    EXPECT_TRUE(pMain->m_nFlags & WF_STAYACTIVE);
    pPlain->SetActiveWindow();
    EXPECT_FALSE(pMain->m_nFlags & WF_STAYACTIVE);
    // A disabled frame (a modal dialog above it) disables its palettes too.
    pMain->EnableWindow(FALSE);
    EXPECT_FALSE(pSynced->IsWindowEnabled());
    EXPECT_FALSE(pPlain->IsWindowEnabled());
    pMain->EnableWindow(TRUE);
    EXPECT_TRUE(pSynced->IsWindowEnabled());
    pMain->DestroyWindow(); // the owned palettes go with it
    DrainQueue();
}

} // namespace
