// The main frame: its size and layout (ribbon on top, monitor pane on the
// right, the view with the browser in the rest), the pane toggle, the
// session-completed message, the hand-off file and the close signals.
#include "AppShellFixture.h"

#include "AppLooks.h"
#include "AppShellIds.h"
#include "CloseSignals.h"
#include "SingleInstance.h"
#include "VizoContextMenuManager.h"
#include "VizoMessageBox.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCustomize.h"
#include "VizoRibbonCustomizeRibbonPage.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoGridItemKinds.h"
#include "VizoGridRow.h"
#include "../../support/ScreenPixels.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <set>

#include <sys/wait.h>

namespace MainFrame_test {

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The headless surface showing the main frame: the one at its rectangle.
BACKEND_SURFACE FrameSurface()
{
    CRect rect;
    g_pMainFrame->GetWindowRect(&rect);
    CHeadlessBackend* b = PlatformGetHeadlessBackend();
    for (BACKEND_SURFACE s : b->StackingOrder())
        if (const CHeadlessBackend::SURFACE* p = b->FindSurface(s); p && p->bVisible && CRect(p->rcScreen) == rect)
            return s;
    return 0;
}

// The visible headless surface at a window's rectangle.
BACKEND_SURFACE SurfaceOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    CHeadlessBackend* b = PlatformGetHeadlessBackend();
    for (BACKEND_SURFACE s : b->StackingOrder())
        if (const CHeadlessBackend::SURFACE* p = b->FindSurface(s); p && p->bVisible && CRect(p->rcScreen) == rect)
            return s;
    return 0;
}

std::wstring FrameTestWide(const std::string& s)
{
    return std::filesystem::path(s).wstring();
}

// A dialog that asks a question from inside its own modal loop, as the
// sorter does.
class CAskingDialog : public CDialogEx {
public:
    CAskingDialog(CWnd* pParent, std::function<void()> ask) : CDialogEx(IDD_LUMBR_ABOUTBOX, pParent), m_ask(std::move(ask)) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialogEx::OnInitDialog();
        PostMessage(WM_APP);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            m_ask();
            return 0;
        }
        return CDialogEx::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_ask;
};

} // namespace MainFrame_test

using namespace MainFrame_test;

TEST_F(AppShellTest, FrameIsEightyFivePercentOfTheScreenWithRibbonPaneAndViewLaidOut)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CMainFrame* pFrame = g_pMainFrame;
    CRect window;
    pFrame->GetWindowRect(&window);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(window.Width(), static_cast<int>(cxScreen * 0.85));
    EXPECT_EQ(window.Height(), static_cast<int>(cyScreen * 0.85));
    // Centred on the desktop (a pixel of rounding either way).
    EXPECT_NEAR(window.left, (cxScreen - window.Width()) / 2, 1);

    CRect client;
    pFrame->GetClientRect(&client);
    const CRect ribbon = ChildRect(&pFrame->GetRibbon());
    const CRect pane = ChildRect(&pFrame->GetMonitorPane());
    ASSERT_NE(g_pQvoView, nullptr);
    const CRect view = ChildRect(g_pQvoView);
    EXPECT_TRUE(pFrame->GetRibbon().IsReplaceFrameCaption());
    CPoint origin(0, 0);
    pFrame->ClientToScreen(&origin);
    EXPECT_LT(origin.y - window.top, ::GetSystemMetrics(SM_CYCAPTION)) << "no caption of the frame's own above the ribbon";
    EXPECT_EQ(ribbon.top, client.top);
    EXPECT_EQ(ribbon.left, client.left);
    EXPECT_EQ(ribbon.right, client.right);
    EXPECT_GT(ribbon.Height(), 0);
    EXPECT_EQ(pane.right, client.right) << "the pane docks on the right";
    EXPECT_GE(pane.top, ribbon.bottom);
    EXPECT_GT(pane.Width(), 0);
    EXPECT_EQ(view.left, client.left);
    EXPECT_EQ(view.top, ribbon.bottom);
    EXPECT_LE(view.right, pane.left);
    EXPECT_EQ(view.bottom, client.bottom);
    EXPECT_GT(view.Width(), client.Width() / 2);

    // The browser fills the view exactly.
    CWnd* pBrowser = g_pQvoView->GetBrowser();
    ASSERT_NE(pBrowser, nullptr);
    CRect viewClient;
    g_pQvoView->GetClientRect(&viewClient);
    CRect browser;
    pBrowser->GetWindowRect(&browser);
    g_pQvoView->ScreenToClient(&browser);
    EXPECT_EQ(browser, viewClient);

    // 3009 hides the pane, the view takes its room and the browser follows;
    // again shows it.
    pFrame->SendMessage(WM_COMMAND, ID_LUMBR_MONITOR_PANE);
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(pFrame->GetMonitorPane().IsVisible());
    EXPECT_EQ(ChildRect(g_pQvoView).right, client.right);
    g_pQvoView->GetClientRect(&viewClient);
    pBrowser->GetWindowRect(&browser);
    g_pQvoView->ScreenToClient(&browser);
    EXPECT_EQ(browser, viewClient);
    pFrame->SendMessage(WM_COMMAND, ID_LUMBR_MONITOR_PANE);
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(pFrame->GetMonitorPane().IsVisible());
    EXPECT_EQ(ChildRect(&pFrame->GetMonitorPane()), pane);
    EXPECT_EQ(ChildRect(g_pQvoView), view);
}

TEST_F(AppShellTest, PlacementOfTheLastCloseIsRestoredAndTheContextMenuRegistered)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(CVizoContextMenuManager::GetInstance(), nullptr);
    EXPECT_NE(CVizoContextMenuManager::GetInstance()->GetMenuByName(L"My menu"), nullptr);
    const CRect moved(40, 30, 940, 630);
    g_pMainFrame->MoveWindow(moved.left, moved.top, moved.Width(), moved.Height());
    RunUntil([] { return false; }, 3);
    Stop();

    Start();
    ASSERT_FALSE(HasFatalFailure());
    CRect window;
    g_pMainFrame->GetWindowRect(&window);
    EXPECT_EQ(window, moved) << "placed as it was closed, not centred at 85 %";
}

// The monitor pane as a user meets it: its ribbon box checked from the
// first moment (the look chooser may be up before any idle update); cut by
// a tiny frame, its width back once the frame is large again; floated, as
// large as the panel's content and on the work area.
TEST_F(AppShellTest, MonitorPaneIsCheckedFromTheStartGetsItsWidthBackAndFloatsAtItsContentSize)
{
    // First start: the look chooser comes up, here recorded in its place.
    int nCheckedAtChooser = -1;
    AppShellServices().applyStartupLook = [](CWnd* pFrame) {
        g_AppInfo.m_nLookId = 0; // whatever look an earlier test left
        ApplyStartupLook(pFrame);
    };
    SetLookChooserRunner([&](CWnd* pOwner) {
        CMainFrame* pFrame = dynamic_cast<CMainFrame*>(pOwner);
        CVizoBaseRibbonElement* pBox =
            pFrame != nullptr ? pFrame->GetRibbon().FindByID(ID_LUMBR_MONITOR_PANE, FALSE) : nullptr;
        nCheckedAtChooser = pBox != nullptr ? pBox->IsChecked() : -1;
    });
    Start();
    SetLookChooserRunner(nullptr);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(nCheckedAtChooser, TRUE) << "the pane shows, so its box is checked";

    CMainFrame* pFrame = g_pMainFrame;
    CWorkspaceBar& pane = pFrame->GetMonitorPane();
    CRect window;
    pFrame->GetWindowRect(&window);
    const int nWidth = ChildRect(&pane).Width();
    const CSize sizeContent = pane.m_wndMonitor.GetContentSize();
    ASSERT_GT(sizeContent.cx, 0);
    // The panel's boxes lie within the pane.
    auto boxesShow = [&pane] {
        CRect box, client;
        pane.m_wndMonitor.GetDlgItem(1035)->GetWindowRect(&box);
        pane.GetClientRect(&client);
        pane.ScreenToClient(&box);
        return box.right <= client.right;
    };
    EXPECT_TRUE(boxesShow());
    pFrame->SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RunUntil([] { return false; }, 3);
    ASSERT_LT(ChildRect(&pane).Width(), nWidth);
    pFrame->ShowWindow(SW_MAXIMIZE);
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(ChildRect(&pane).Width(), nWidth) << "maximised";
    pFrame->ShowWindow(SW_RESTORE);
    pFrame->MoveWindow(window);
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(ChildRect(&pane).Width(), nWidth) << "restored";
    EXPECT_TRUE(boxesShow());

    // Floated at its recent floating place and torn off at its docked one.
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rectDocked;
    pane.GetWindowRect(&rectDocked);
    for (const CRect& rectFloat : {pane.GetRecentDockInfo().m_rectRecentFloatingRect, rectDocked}) {
        ASSERT_TRUE(pane.FloatControlBar(rectFloat, VIZO_DM_DBL_CLICK, TRUE));
        RunUntil([] { return false; }, 3);
        ASSERT_TRUE(pane.IsFloating());
        CRect client;
        pane.GetClientRect(&client);
        EXPECT_EQ(client.Size(), sizeContent) << rectFloat.Height();
        CRect rectFrame;
        pane.GetParentMiniFrame()->GetWindowRect(&rectFrame);
        CRect rectUnion;
        rectUnion.UnionRect(rectFrame, rectWork);
        EXPECT_EQ(rectUnion, rectWork) << "on the work area";
        ASSERT_TRUE(pane.DockToRecentPlace());
        RunUntil([] { return false; }, 3);
        ASSERT_FALSE(pane.IsFloating());
    }
}

TEST_F(AppShellTest, StartupContinuationRunsOnceWhateverTimersFireLater)
{
    int starts = 0;
    AppShellServices().startBrowser = [&](CWnd*) { ++starts; };
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ::SetTimer(g_pMainFrame->GetSafeHwnd(), 0, 1, nullptr);
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(starts, 1);
}

TEST_F(AppShellTest, SessionCompletedFlashesTheFrameUntilActivatedAndHandsOverToTheSorter)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    app_shell_fixture::g_boxAnswer = IDYES;

    // Another window of ours is active, as the sorter would be.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                               100, nullptr, nullptr));
    other.SetForegroundWindow();
    const BACKEND_SURFACE surface = FrameSurface();
    ASSERT_NE(surface, 0u);
    auto demands = [&] { return PlatformGetHeadlessBackend()->FindSurface(surface)->bDemandsAttention; };

    // No sorter's handling installed: the question alone, nothing saved.
    ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_LUMBR_SESSION_COMPLETED, 0, 0);
    RunUntil([] { return !app_shell_fixture::g_boxes.empty(); });
    ASSERT_EQ(app_shell_fixture::g_boxes.size(), 1u);
    EXPECT_EQ(app_shell_fixture::g_boxes[0].text,
              L"The sorter session is completed, do you want to save to email database?");
    EXPECT_EQ(app_shell_fixture::g_boxes[0].style, 0x24u);
    EXPECT_TRUE(demands()) << "flashes until activated";
    g_pMainFrame->SetForegroundWindow();
    RunUntil([] { return false; }, 3);
    EXPECT_FALSE(demands());

    // The sorter's handling takes over once installed; the frame still flashes.
    int handled = 0;
    AppShellServices().sessionCompleted = [&] { ++handled; };
    other.SetForegroundWindow();
    app_shell_fixture::g_boxes.clear();
    ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_LUMBR_SESSION_COMPLETED, 0, 0);
    RunUntil([&] { return handled > 0; });
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(app_shell_fixture::g_boxes.empty());
    EXPECT_TRUE(demands());
    other.DestroyWindow();
}

TEST_F(AppShellTest, HandOffFileOpensTheSorterOnceAndAnUnreadableOneIsKeptAsBad)
{
    std::filesystem::create_directories(DataFolder());
    WriteFile(DataFolder() + "/wait.data", "a@example.com\r\n");
    std::vector<std::wstring> sorted;
    std::string seen;
    AppShellServices().runSorter = [&](CWnd*) {
        sorted.push_back(g_ProductIdentity.m_strListFilePath);
        std::ifstream in(std::filesystem::path(g_ProductIdentity.m_strListFilePath));
        std::getline(in, seen);
    };
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(seen, "a@example.com\r");
    EXPECT_EQ(std::filesystem::path(sorted[0]).extension(), ".data") << "the reader is picked by it";
    EXPECT_FALSE(std::filesystem::exists(DataFolder() + "/wait.data"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(sorted[0])));

    // No file: no sorter. A file that cannot be read is never deleted.
    EXPECT_FALSE(CMainFrame::ConsumeHandOffFile(FrameTestWide(DataFolder()), g_pMainFrame));
    std::filesystem::create_directories(DataFolder() + "/wait.data");
    EXPECT_FALSE(CMainFrame::ConsumeHandOffFile(FrameTestWide(DataFolder()), g_pMainFrame));
    EXPECT_EQ(sorted.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() + "/wait.data.bad"));
}

TEST_F(AppShellTest, CloseSignalClosesTheMainFrameThroughItsLoop)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CMainFrame* pFrame = g_pMainFrame;
    ASSERT_EQ(::raise(SIGTERM), 0);
    // The reading thread posts WM_CLOSE; the frame's close ends the loop.
    bool bQuit = false;
    for (int i = 0; i < 200 && !bQuit; ++i) {
        bQuit = RunUntil([] { return false; }, 1);
        ::usleep(5000);
    }
    EXPECT_TRUE(bQuit);
    EXPECT_EQ(g_pMainFrame, nullptr) << "destroyed through its own close";
    (void)pFrame;
    m_app->ExitInstance();
    m_app.reset();
    LumbrShutDown();
    m_bStarted = false;
}

TEST_F(AppShellTest, CloseSignalUnderAModalWindowCancelsItFirstThenClosesTheFrame)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    bool bModalEnded = false;
    AppShellServices().runAbout = [&](CWnd* pParent) {
        CDialogEx dlg(IDD_LUMBR_ABOUTBOX, pParent);
        ::raise(SIGTERM); // arrives while the box is up
        dlg.DoModal();
        bModalEnded = true;
    };
    ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, ID_LUMBR_ABOUT, 0);
    bool bQuit = false;
    for (int i = 0; i < 200 && !bQuit; ++i) {
        bQuit = RunUntil([] { return false; }, 1);
        ::usleep(5000);
    }
    EXPECT_TRUE(bModalEnded);
    EXPECT_TRUE(bQuit);
    EXPECT_EQ(g_pMainFrame, nullptr);
    m_app->ExitInstance();
    m_app.reset();
    LumbrShutDown();
    m_bStarted = false;
}

// A close request while a question box is open: the box is answered as
// Escape answers it (No where Escape cannot answer a Yes/No box), a dialog
// under it is cancelled next, and the frame closes, all without a click.
TEST_F(AppShellTest, CloseSignalAnswersOpenBoxesAsEscapeAndUnwindsNestedLoops)
{
    struct Case {
        const char* name;
        UINT style;
        bool bOverADialog;
        int answer;
    };
    const Case cases[] = {
        {"a Yes/No/Cancel box over a dialog", MB_YESNOCANCEL, true, IDCANCEL},
        {"a Yes/No box over a dialog", MB_YESNO, true, IDNO},
        {"a Yes/No box over the frame", MB_YESNO | MB_ICONQUESTION, false, IDNO},
        {"an OK box", MB_OK, false, IDOK},
    };
    for (const Case& c : cases) {
        Start();
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        // The real box, not the recorder.
        SetAppMessageBoxHook(VIZOAppMessageBoxHook);
        int answer = -1;
        bool bDialogEnded = false;
        auto ask = [&] {
            ::raise(SIGTERM); // arrives while the box is up
            answer = VIZOShowAppMessageBox(L"Are you sure to delete selected emails?", c.style);
        };
        AppShellServices().deleteEmails = ask;
        AppShellServices().runAbout = [&](CWnd* pParent) {
            CAskingDialog dlg(pParent, ask);
            dlg.DoModal();
            bDialogEnded = true;
        };
        ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, c.bOverADialog ? ID_LUMBR_ABOUT : ID_LUMBR_DELETE,
                       0);
        bool bQuit = false;
        for (int i = 0; i < 200 && !bQuit; ++i) {
            bQuit = RunUntil([] { return false; }, 1);
            ::usleep(5000);
        }
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_EQ(bDialogEnded, c.bOverADialog) << c.name;
        EXPECT_TRUE(bQuit) << c.name;
        EXPECT_EQ(g_pMainFrame, nullptr) << c.name;
        m_app->ExitInstance();
        m_app.reset();
        LumbrShutDown();
        m_bStarted = false;
    }
}

// A second start on the same data folder brings this window forward and
// ends; it does not open a second window on the same store.
TEST_F(AppShellTest, ASecondStartOnTheSameFolderBringsTheFirstWindowForward)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    g_pMainFrame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(g_pMainFrame->IsIconic());
    const pid_t second = ::fork();
    if (second == 0)
        ::_exit(static_cast<int>(PlatformClaimInstance(DataFolder(), 2000)));
    int status = 0;
    ::waitpid(second, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(InstanceClaim::Forwarded));
    RunUntil([] { return !g_pMainFrame->IsIconic(); }, 200);
    EXPECT_FALSE(g_pMainFrame->IsIconic());
    EXPECT_EQ(::GetForegroundWindow(), g_pMainFrame->GetSafeHwnd());
}

// While a modal window is up the window manager can still activate the
// main window (a task switcher) and ask it to close (Alt+F4): the modal
// window comes forward instead, and nothing closes.
TEST_F(AppShellTest, TheMainWindowUnderAModalWindowHandsActivationAndCloseToIt)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CHeadlessBackend* b = PlatformGetHeadlessBackend();
    const BACKEND_SURFACE frame = FrameSurface();
    ASSERT_NE(frame, 0u);
    HWND hDialog = nullptr;
    bool bDialogEnded = false;
    AppShellServices().runAbout = [&](CWnd* pParent) {
        CAskingDialog* pSelf = nullptr;
        CAskingDialog dlg(pParent, [&] {
            hDialog = pSelf->GetSafeHwnd();
            pSelf->ShowWindow(SW_SHOW); // as the modal loop shows it when idle
            RunUntil([] { return false; }, 3);
            const BACKEND_SURFACE dialog = SurfaceOf(hDialog);
            EXPECT_NE(dialog, 0u);
            EXPECT_FALSE(g_pMainFrame->IsWindowEnabled());
            b->ManagerActivates(frame);
            RunUntil([] { return false; }, 3);
            EXPECT_EQ(::GetForegroundWindow(), hDialog);
            EXPECT_EQ(b->GetFocusSurface(), dialog);
            EXPECT_EQ(b->StackingOrder().back(), dialog) << "above the main window again";
            const int beeps = b->GetBeepCount();
            b->ManagerCloses(frame);
            RunUntil([] { return false; }, 30);
            EXPECT_NE(g_pMainFrame, nullptr);
            EXPECT_TRUE(::IsWindow(hDialog));
            EXPECT_EQ(b->GetBeepCount(), beeps + 1);
            EXPECT_EQ(::GetForegroundWindow(), hDialog);
            pSelf->EndDialog(IDCANCEL);
        });
        pSelf = &dlg;
        dlg.DoModal();
        bDialogEnded = true;
    };
    ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_COMMAND, ID_LUMBR_ABOUT, 0);
    RunUntil([&] { return bDialogEnded; });
    EXPECT_TRUE(bDialogEnded);
    ASSERT_NE(g_pMainFrame, nullptr);
    EXPECT_TRUE(g_pMainFrame->IsWindowVisible());
}

TEST(CloseSignalsDeathTest, SecondSignalEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PlatformStartCloseSignals();
            ::raise(SIGINT);
            ::raise(SIGINT);
            ::sleep(5);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}

// The quick access toolbar is stored when the user changes it, so a run
// that never closes cleanly keeps it.
TEST_F(AppShellTest, TheQuickAccessToolbarIsStoredWhenChanged)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    g_pMainFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE); // the idle loop's update
    CList<UINT, UINT> qat;
    qat.AddTail(ID_LUMBR_ABOUT);
    g_pMainFrame->GetRibbon().SetQuickAccessCommands(qat);
    g_pMainFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    m_app->m_bSaveState = FALSE; // the close saves nothing, as after a kill
    Stop();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CList<UINT, UINT> back;
    g_pMainFrame->GetRibbon().GetQuickAccessCommands(back);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetHead(), static_cast<UINT>(ID_LUMBR_ABOUT));
}

// On the quick access toolbar every command has its own small image and a
// tooltip with its name: none shares the text file's page.
TEST_F(AppShellTest, QuickAccessCommandsHaveTheirOwnImagesAndTooltips)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const UINT ids[] = {ID_LUMBR_IMPORT, ID_LUMBR_EDIT_TAG, ID_LUMBR_DELETE, ID_LUMBR_EXPORT_TXT,
                        ID_LUMBR_EXPORT_CSV, ID_LUMBR_HOME, ID_LUMBR_ABOUT};
    CList<UINT, UINT> qat;
    for (UINT id : ids)
        qat.AddTail(id);
    CVizoRibbonBarEx& ribbon = g_pMainFrame->GetRibbon();
    ribbon.SetQuickAccessCommands(qat);
    CVizoRibbonQuickAccessToolbar* pQat = ribbon.GetQuickAccessToolbar();
    ASSERT_NE(pQat, nullptr);
    std::set<int> images;
    int commands = 0;
    for (int i = 0; i < pQat->GetCount(); ++i) {
        auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pQat->GetButton(i));
        if (pButton == nullptr || CVizoRibbonQuickAccessToolbar::IsCustomizeButton(pButton))
            continue;
        ++commands;
        EXPECT_GE(pButton->GetImageIndex(FALSE), 0) << pButton->GetID();
        images.insert(pButton->GetImageIndex(FALSE));
        EXPECT_FALSE(pButton->GetToolTipText().IsEmpty()) << pButton->GetID();
    }
    EXPECT_EQ(commands, 7);
    EXPECT_EQ(images.size(), 7u) << "each its own image";

    // The tooltip the pointer gets over the first one.
    ribbon.RecalcBarLayout();
    RunUntil([] { return false; }, 5);
    CVizoBaseRibbonElement* pFirst = pQat->GetButton(0);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_FALSE(pFirst->GetRect().IsRectEmpty());
    CPoint pt = pFirst->GetRect().CenterPoint();
    ribbon.ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    RunUntil([] { return false; }, 5);
    CVizoToolTipCtrl* pTip = ribbon.GetToolTip();
    ASSERT_NE(pTip, nullptr);
    PlatformTestMouseMove(pt.x + 1, pt.y);
    RunUntil([pTip] { return pTip->IsWindowVisible() != FALSE; }, 400);
    EXPECT_TRUE(pTip->IsWindowVisible()) << "shown after the pointer rests";
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = pTip->GetSafeHwnd();
    info.hdr.code = TTN_GETDISPINFOW;
    ribbon.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), CString(L"Import emails"));

    // The tip goes by itself after a while; the next button's still comes.
    RunUntil([pTip] { return pTip->IsWindowVisible() == FALSE; }, 4000);
    ASSERT_FALSE(pTip->IsWindowVisible());
    CPoint next = pQat->GetButton(1)->GetRect().CenterPoint();
    ribbon.ClientToScreen(&next);
    PlatformTestMouseMove(next.x, next.y);
    PlatformTestMouseMove(next.x + 1, next.y);
    RunUntil([pTip] { return pTip->IsWindowVisible() != FALSE; }, 400);
    EXPECT_TRUE(pTip->IsWindowVisible()) << "the tip of the next command";
}

// On the quick access toolbar each command shows its own small picture:
// the large buttons' copies were showing the export document's.
TEST_F(AppShellTest, QuickAccessCopiesOfTheLargeButtonsShowTheirOwnPictures)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CVizoRibbonBarEx& ribbon = g_pMainFrame->GetRibbon();
    const UINT ids[] = {ID_LUMBR_EXPORT_TXT, ID_LUMBR_IMPORT, ID_LUMBR_EDIT_TAG, ID_LUMBR_DELETE, ID_LUMBR_HOME,
                        ID_LUMBR_ABOUT};
    CList<UINT, UINT> qat;
    for (UINT id : ids)
        qat.AddTail(id);
    ribbon.SetQuickAccessCommands(qat);
    ribbon.SetQuickAccessToolbarOnTop(FALSE);
    ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RunUntil([] { return false; }, 3);
    CVizoRibbonQuickAccessToolbar* pQAT = ribbon.GetQuickAccessToolbar();
    ASSERT_NE(pQAT, nullptr);
    std::vector<std::vector<std::uint32_t>> pictures;
    for (UINT id : ids) {
        CVizoBaseRibbonElement* pCopy = nullptr;
        for (int i = 0; i < pQAT->GetCount(); ++i)
            if (pQAT->GetButton(i)->GetID() == id)
                pCopy = pQAT->GetButton(i);
        ASSERT_NE(pCopy, nullptr) << id;
        CRect rect = pCopy->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty()) << id;
        if (!pictures.empty())
            EXPECT_EQ(rect.Size(), pQAT->GetButton(0)->GetRect().Size()) << "copies of one size compare";
        ribbon.ClientToScreen(rect);
        pictures.push_back(ComposedScreenPixels(rect));
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_TRUE(pictures[i] != pictures[j]) << ids[i] << " and " << ids[j] << " look the same";
}

// The ribbon sheet's work outlives the program: a user tab with a renamed
// group holding a command, a hidden tab, and the quick access commands
// below the ribbon.
TEST_F(AppShellTest, RibbonCustomisationAndQuickAccessToolbarSurviveARestart)
{
    auto pGroupKept = [](CVizoRibbonBar& bar) {
        for (int i = 0; i < bar.GetCategoryCount(); ++i)
            if (bar.GetCategory(i)->IsCustom())
                return true;
        return false;
    };
    Start();
    ASSERT_FALSE(HasFatalFailure());
    CVizoRibbonBarEx& ribbon = g_pMainFrame->GetRibbon();
    CVizoRibbonCategory* pFile = g_pMainFrame->GetFileCategory();
    ASSERT_NE(pFile, nullptr);
    {
        std::unique_ptr<CVizoRibbonCustomize> sheet(CVizoRibbonCustomize::Create(g_pMainFrame, &ribbon, FALSE));
        ASSERT_TRUE(static_cast<CPropertySheet&>(*sheet).Create(g_pMainFrame, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        RunUntil([] { return false; }, 3);
        CString strCaption;
        static_cast<CPropertySheet&>(*sheet).GetWindowText(strCaption);
        EXPECT_EQ(strCaption, L"Ferrolt Quenmara") << "the product's name, not the program file's";
        CVizoRibbonCustomizeRibbonPage& page = *sheet->GetRibbonPage();
        page.OnNewTab();
        CVizoRibbonPanel* pGroup = page.m_pRightPanel;
        ASSERT_NE(pGroup, nullptr);
        page.m_CustomizationData.SetPanelName(pGroup, L"Mine");
        CVizoBaseRibbonElement* pImport = ribbon.FindByID(ID_LUMBR_IMPORT, FALSE, TRUE, TRUE);
        ASSERT_NE(pImport, nullptr);
        page.m_wndTreeLeft.SelectObjectRow(page.m_wndTreeLeft.FindObjectRow(pImport));
        page.m_wndTreeRight.SelectObjectRow(page.m_wndTreeRight.FindObjectRow(pGroup));
        page.OnAdd();
        CVizoGridRow* pFileRow = page.m_wndTreeRight.FindObjectRow(pFile);
        ASSERT_NE(pFileRow, nullptr);
        page.m_wndTreeRight.SelectObjectRow(pFileRow);
        auto* pCheck = DYNAMIC_DOWNCAST(CVizoGridCheckItem, pFileRow->GetItem(0));
        ASSERT_NE(pCheck, nullptr);
        pCheck->SetCheckState(0);
        // A modeless sheet keeps OK disabled; the press is made by hand.
        CWnd* pOK = sheet->GetDlgItem(IDOK);
        ASSERT_NE(pOK, nullptr);
        pOK->EnableWindow(TRUE);
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(pOK->GetSafeHwnd()));
        RunUntil([] { return false; }, 3);
    }
    ASSERT_TRUE(pGroupKept(ribbon)) << "OK kept the user tab";
    CList<UINT, UINT> qat;
    qat.AddTail(ID_LUMBR_EXPORT_TXT);
    qat.AddTail(ID_LUMBR_HOME);
    ribbon.SetQuickAccessCommands(qat);
    ribbon.SetQuickAccessToolbarOnTop(FALSE);
    Stop();

    Start();
    ASSERT_FALSE(HasFatalFailure());
    CVizoRibbonBarEx& again = g_pMainFrame->GetRibbon();
    CVizoRibbonCategory* pTab = nullptr;
    CVizoRibbonCategory* pFileAgain = nullptr;
    for (int i = 0; i < again.GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = again.GetCategory(i);
        if (pCategory->IsCustom())
            pTab = pCategory;
        else if (CString(pCategory->GetName()).Find(L"File") >= 0)
            pFileAgain = pCategory;
    }
    ASSERT_NE(pTab, nullptr) << "the user tab is back";
    EXPECT_EQ(CString(pTab->GetName()), L"New Tab");
    ASSERT_EQ(pTab->GetPanelCount(), 1);
    ASSERT_EQ(pTab->GetPanel(0)->GetCount(), 1);
    EXPECT_EQ(pTab->GetPanel(0)->GetElement(0)->GetID(), static_cast<UINT>(ID_LUMBR_IMPORT));
    CString strName;
    ASSERT_TRUE(again.GetCustomizationData()->GetPanelName(pTab->GetPanel(0), strName));
    EXPECT_EQ(strName, L"Mine");
    ASSERT_NE(pFileAgain, nullptr);
    EXPECT_FALSE(again.IsCategoryShown(pFileAgain)) << "File stays hidden";
    CList<UINT, UINT> back;
    again.GetQuickAccessCommands(back);
    std::vector<UINT> ids;
    for (POSITION pos = back.GetHeadPosition(); pos != nullptr;)
        ids.push_back(back.GetNext(pos));
    EXPECT_EQ(ids, (std::vector<UINT>{ID_LUMBR_EXPORT_TXT, ID_LUMBR_HOME}));
    EXPECT_FALSE(again.IsQuickAccessToolbarOnTop());
}
