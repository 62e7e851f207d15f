// Command routing view -> document -> frame -> application, command-state
// updates (menus, controls at idle time), accelerators, and the document
// template making the frame, view and document from one resource id.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& RoutedCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

int g_nDocsDeleted = 0;

class CSampleDoc : public CDocument {
    DECLARE_DYNCREATE(CSampleDoc)
public:
    ~CSampleDoc() override { ++g_nDocsDeleted; }
    afx_msg void OnBold() { RoutedCalls().push_back("doc bold"); }
    afx_msg void OnDocOnly() { RoutedCalls().push_back("doc only"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)
BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_COMMAND(ID_DOC_ONLY, OnDocOnly)
END_MESSAGE_MAP()

class CSampleView : public CView {
    DECLARE_DYNCREATE(CSampleView)
public:
    BOOL m_bHandleBold = TRUE;
    BOOL m_bBold = TRUE;
    void OnDraw(CDC*) override {}
    afx_msg void OnBold() { RoutedCalls().push_back("view bold"); }
    afx_msg void OnUpdateBold(CCmdUI* pCmdUI)
    {
        if (!m_bHandleBold) {
            pCmdUI->ContinueRouting();
            return;
        }
        pCmdUI->SetCheck(m_bBold);
    }
    afx_msg void OnViewOnly() { RoutedCalls().push_back("view only"); }
    afx_msg void OnUpdateItalic(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleView, CView)
BEGIN_MESSAGE_MAP(CSampleView, CView)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_BOLD, OnUpdateBold)
    ON_COMMAND(ID_VIEW_ONLY, OnViewOnly)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_ITALIC, OnUpdateItalic)
END_MESSAGE_MAP()

class CSampleFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSampleFrame)
public:
    afx_msg void OnBold() { RoutedCalls().push_back("frame bold"); }
    afx_msg void OnItalic() { RoutedCalls().push_back("frame italic"); }
    afx_msg void OnUpdateBoldInFrame(CCmdUI* pCmdUI) { pCmdUI->SetCheck(2); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_BOLD, OnUpdateBoldInFrame)
    ON_COMMAND(ID_FORMAT_ITALIC, OnItalic)
    ON_COMMAND(ID_DOC_ONLY, OnItalic)
END_MESSAGE_MAP()

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp(L"Sample") {}
    afx_msg void OnBold() { RoutedCalls().push_back("app bold"); }
    afx_msg void OnItalic() { RoutedCalls().push_back("app italic"); }
    afx_msg void OnAbout() { RoutedCalls().push_back("app about"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
    ON_COMMAND(ID_FORMAT_BOLD, OnBold)
    ON_COMMAND(ID_FORMAT_ITALIC, OnItalic)
    ON_COMMAND(ID_APP_ABOUT, OnAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

// A control bar in miniature: at idle time it updates its child items from
// the frame's routing, as dialog bars do.
class CTestBar : public CWnd {
public:
    int m_nUpdates = 0;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nUpdates;
        UpdateDialogControls(GetParentFrame(), TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// Answers as a push button does and remembers its check state.
class CFakeButton : public CWnd {
public:
    int m_nCheck = -1;
    afx_msg UINT OnGetDlgCode() { return DLGC_BUTTON; }
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM)
    {
        m_nCheck = static_cast<int>(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFakeButton, CWnd)
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
END_MESSAGE_MAP()

class CommandRoutingTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        RoutedCalls().clear();
        g_nDocsDeleted = 0;
        m_app = std::make_unique<CSampleApp>();
        ASSERT_TRUE(m_app->InitApplication());
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame),
                                                     RUNTIME_CLASS(CSampleView)));
        m_app->OnFileNew();
        m_pFrame = DYNAMIC_DOWNCAST(CSampleFrame, m_app->m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        m_pView = DYNAMIC_DOWNCAST(CSampleView, m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = DYNAMIC_DOWNCAST(CSampleDoc, m_pView->GetDocument());
        ASSERT_NE(m_pDoc, nullptr);
    }

    void TearDown() override
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        AfxWinTest::TearDown();
    }

    // The state a menu item ends up in after the frame prepared the popup.
    UINT MenuState(UINT nID)
    {
        CMenu* pBar = m_pFrame->GetMenu();
        for (UINT i = 0; i < pBar->GetMenuItemCount(); ++i) {
            CMenu* pPopup = pBar->GetSubMenu(static_cast<int>(i));
            if (pPopup && pPopup->GetMenuState(nID, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
                m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), MAKELPARAM(i, FALSE));
                return pPopup->GetMenuState(nID, MF_BYCOMMAND);
            }
        }
        return static_cast<UINT>(-1);
    }

    std::unique_ptr<CSampleApp> m_app;
    CSampleFrame* m_pFrame = nullptr;
    CSampleView* m_pView = nullptr;
    CSampleDoc* m_pDoc = nullptr;
};

TEST_F(CommandRoutingTest, TemplateMakesFrameViewAndDocumentFromOneResource)
{
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), m_pDoc);
    // Title from the document string, prefixed by the document's name.
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), L"Untitled - Sample");
    CString ext;
    EXPECT_TRUE(m_pDoc->GetDocTemplate()->GetDocString(ext, CDocTemplate::filterExt));
    EXPECT_STREQ(ext.GetString(), L".smp");
    // The view fills the client area.
    CRect rcClient, rcView;
    m_pFrame->GetClientRect(&rcClient);
    m_pView->GetWindowRect(&rcView);
    EXPECT_EQ(rcView.Size(), rcClient.Size());
    EXPECT_NE(m_pFrame->GetMenu()->GetSafeHmenu(), nullptr);
}

TEST_F(CommandRoutingTest, CommandsGoToTheFirstTargetThatHandlesThem)
{
    struct CASE {
        UINT nID;
        const char* expected;
    };
    const CASE cases[] = {
        {ID_FORMAT_BOLD, "view bold"},    // everyone handles it: the view first
        {ID_VIEW_ONLY, "view only"},
        {ID_DOC_ONLY, "doc only"},        // the document before the frame
        {ID_FORMAT_ITALIC, "frame italic"}, // the frame before the application
        {ID_APP_ABOUT, "app about"},
    };
    for (const CASE& c : cases) {
        RoutedCalls().clear();
        EXPECT_TRUE(m_pFrame->OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr)) << c.expected;
        EXPECT_EQ(RoutedCalls(), std::vector<std::string>{c.expected});
    }
    RoutedCalls().clear();
    EXPECT_FALSE(m_pFrame->OnCmdMsg(ID_NO_HANDLER, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(RoutedCalls().empty());
    // Asking who would handle it calls nobody.
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(m_pFrame->OnCmdMsg(ID_DOC_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, m_pDoc);
    EXPECT_TRUE(RoutedCalls().empty());
}

TEST_F(CommandRoutingTest, MenuStatesFollowTheUpdateHandlers)
{
    EXPECT_EQ(MenuState(ID_FORMAT_BOLD) & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED));
    m_pView->m_bBold = FALSE;
    EXPECT_EQ(MenuState(ID_FORMAT_BOLD) & (MF_CHECKED | MF_GRAYED), 0u);
    EXPECT_EQ(MenuState(ID_FORMAT_ITALIC) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    // Commands with a handler are enabled, those without are not.
    EXPECT_EQ(MenuState(ID_VIEW_ONLY) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuState(ID_NO_HANDLER) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    // Without automatic enabling such items keep the state they have.
    m_pFrame->m_bAutoMenuEnable = FALSE;
    ::EnableMenuItem(m_pFrame->GetMenu()->GetSubMenu(1)->m_hMenu, ID_NO_HANDLER, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(MenuState(ID_NO_HANDLER) & MF_GRAYED, 0u);
    m_pFrame->m_bAutoMenuEnable = TRUE;
    // A handler that passes the update on lets the next target answer.
    m_pView->m_bHandleBold = FALSE;
    CTestCmdUI state;
    state.m_nID = ID_FORMAT_BOLD;
    EXPECT_TRUE(state.DoUpdate(m_pFrame, FALSE));
    EXPECT_EQ(state.m_nCheck, 2);
}

TEST_F(CommandRoutingTest, DisabledCommandsAreNotCarriedOut)
{
    // From a menu or accelerator (no control window): the update decides.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FORMAT_ITALIC, 0), 0);
    EXPECT_TRUE(RoutedCalls().empty());
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FORMAT_BOLD, 0), 0);
    EXPECT_EQ(RoutedCalls(), std::vector<std::string>{"view bold"});
}

TEST_F(CommandRoutingTest, IdleTimeUpdatesEnableAndCheckControls)
{
    auto* pBar = new CTestBar; // deleted below with its window
    ASSERT_TRUE(pBar->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 20), m_pFrame, AFX_IDW_TOOLBAR));
    CFakeButton bold, italic, orphan;
    CWnd plain;
    ASSERT_TRUE(bold.Create(nullptr, L"B", WS_VISIBLE, CRect(0, 0, 10, 10), pBar, ID_FORMAT_BOLD));
    ASSERT_TRUE(italic.Create(nullptr, L"I", WS_VISIBLE, CRect(10, 0, 20, 10), pBar, ID_FORMAT_ITALIC));
    ASSERT_TRUE(orphan.Create(nullptr, L"O", WS_VISIBLE, CRect(20, 0, 30, 10), pBar, ID_NO_HANDLER));
    ASSERT_TRUE(plain.Create(nullptr, L"P", WS_VISIBLE, CRect(30, 0, 40, 10), pBar, ID_NO_HANDLER + 100));

    // Idle count 0 updates the main window and every descendant object.
    EXPECT_TRUE(m_app->OnIdle(0));
    EXPECT_EQ(pBar->m_nUpdates, 1);
    EXPECT_EQ(bold.m_nCheck, 1);
    EXPECT_TRUE(bold.IsWindowEnabled());
    EXPECT_FALSE(italic.IsWindowEnabled());
    EXPECT_FALSE(orphan.IsWindowEnabled()); // a push button without a handler
    EXPECT_TRUE(plain.IsWindowEnabled());   // not a button: left alone
    // The state follows the data on the next idle round.
    m_pView->m_bBold = FALSE;
    m_pFrame->DelayUpdateFrameTitle();
    m_pDoc->SetTitle(L"Renamed");
    m_app->OnIdle(0);
    EXPECT_EQ(bold.m_nCheck, 0);
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_STREQ(title.GetString(), L"Renamed - Sample");
    // Idle count 1 frees temporary objects and ends the idle work.
    CWnd::FromHandle(::GetDesktopWindow());
    EXPECT_FALSE(m_app->OnIdle(1));
    EXPECT_EQ(AfxGetThreadState()->m_wndMap.TemporaryCount(), 0u);
    pBar->DestroyWindow();
    delete pBar;

    // Another shown frame of the thread (a popup menu, say) is a top-level
    // window, not a descendant: its bars are updated too; a hidden one's not.
    for (const bool bShown : {true, false}) {
        auto* pPopup = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(pPopup->Create(nullptr, L"popup", WS_POPUP | (bShown ? WS_VISIBLE : 0), CRect(0, 0, 100, 40)));
        auto* pPopupBar = new CTestBar; // deleted below with its window
        ASSERT_TRUE(pPopupBar->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 20), pPopup, AFX_IDW_TOOLBAR));
        m_app->OnIdle(0);
        EXPECT_EQ(pPopupBar->m_nUpdates, bShown ? 1 : 0);
        pPopupBar->DestroyWindow();
        delete pPopupBar;
        pPopup->DestroyWindow();
    }
}

TEST_F(CommandRoutingTest, AcceleratorsOfTheFrameBecomeCommands)
{
    ASSERT_NE(m_pFrame->m_hAccelTable, nullptr);
    m_pView->SetFocus();
    MSG msg{m_pView->m_hWnd, WM_KEYDOWN, 'B', 0, 0, {0, 0}, 0};
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_TRUE(m_app->PreTranslateMessage(&msg));
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    PlatformPumpMessages();
    EXPECT_EQ(RoutedCalls(), std::vector<std::string>{"view bold"});
}

TEST_F(CommandRoutingTest, ClosingTheMainFrameClosesTheDocumentAndEndsTheLoop)
{
    HWND hFrame = m_pFrame->m_hWnd;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(g_nDocsDeleted, 1);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    MSG m;
    bool bQuit = false;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        bQuit = bQuit || m.message == WM_QUIT;
    EXPECT_TRUE(bQuit);
}

TEST_F(CommandRoutingTest, ModifiedDocumentsAskBeforeClosing)
{
    std::vector<std::wstring> prompts;
    int answer = IDCANCEL;
    auto old = PlatformSetMessageBoxHandler([&](HWND, LPCWSTR text, LPCWSTR caption, UINT) {
        prompts.push_back(std::wstring(caption) + L"|" + text);
        return answer;
    });
    m_pDoc->SetModifiedFlag();
    m_pFrame->SendMessage(WM_CLOSE);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], L"Sample|Save changes to Untitled?");
    EXPECT_TRUE(m_pFrame->IsWindow()); // cancelled
    answer = IDNO;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_nDocsDeleted, 1);
    PlatformSetMessageBoxHandler(old);
    DrainQueue();
}

} // namespace
