// The application object: start-up to a shown main frame, the values it
// sets on the way, and a shut-down that leaves no thread of its own behind.
#include "AppShellFixture.h"

#include "AppLooks.h"
#include "Dlg_Mail_List.h"
#include "EmailDatabase.h"
#include "ShellApi.h"

#include <sys/stat.h>

namespace LumbrApp_test {

std::wstring AppTestWide(const std::string& s)
{
    return std::filesystem::path(s).wstring();
}

} // namespace LumbrApp_test

using namespace LumbrApp_test;

TEST_F(AppShellTest, StartUpShowsTheMainFrameAndShutDownJoinsEveryThread)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(g_pMainFrame->IsWindowVisible());
    CString title;
    g_pMainFrame->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()), L"Ferrolt Quenmara");
    EXPECT_EQ(AfxGetMainWnd(), g_pMainFrame);

    // The task bar identity is recorded, the registry root named after the id.
    std::wstring appId;
    EXPECT_EQ(::GetCurrentProcessExplicitAppUserModelID(appId), S_OK);
    EXPECT_EQ(appId, L"AppID_105.NoVersion");
    EXPECT_EQ(std::wstring(m_app->m_pszRegistryKey), L"Pellwick\\app-105-8");
    EXPECT_FALSE(m_app->IsTaskbarInteractionEnabled());

    // First start: the data folder (0700) with the database in it.
    EXPECT_EQ(g_AppInfo.m_strDataFolder, AppTestWide(DataFolder()));
    struct stat info {};
    ASSERT_EQ(::stat(DataFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(DataFolder() + "/c100.dll"));
    EXPECT_FALSE(g_AppInfo.m_strSystemDescription.empty());
    EXPECT_GT(app_shell_fixture::ThreadCount(), m_threadsBefore) << "the engine's threads run";

    Stop();
    EXPECT_EQ(g_pMainFrame, nullptr);
    EXPECT_EQ(g_pQvoView, nullptr);
    EXPECT_FALSE(g_bRunning.load());
    EXPECT_EQ(app_shell_fixture::SettledThreadCount(m_threadsBefore), m_threadsBefore)
        << "a thread outlived the program: " << app_shell_fixture::ThreadNames();
}

TEST_F(AppShellTest, LookChangesReachTheLookSwitchOnlyOnceTheViewExists)
{
    std::vector<int> switched;
    AppShellServices().switchLook = [&](int nLook) { switched.push_back(nLook); };
    LumbrStartUp();
    {
        CLumbrApp app;
        app.OnVisualThemeChanged(nullptr);
        EXPECT_TRUE(switched.empty());
    }
    LumbrShutDown();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = switched.size();
    m_app->OnVisualThemeChanged(g_pMainFrame);
    EXPECT_EQ(switched.size(), before + 1);
}

TEST(LumbrAppFolders, ProgramAndDataFoldersUseForwardSlashesAndFallBackToTheProgramFolder)
{
    struct Case {
        const wchar_t* exe;
        const wchar_t* docs;
        const wchar_t* program;
        const wchar_t* data; // relative to docs when docs is given
    };
    const std::string tmp = std::filesystem::temp_directory_path().string() + "/lumbr-folders-" +
                            std::to_string(::getpid());
    const std::wstring docs = std::filesystem::path(tmp).wstring();
    const Case cases[] = {
        {L"/opt/lumbr/bin/lumbr", L"", L"/opt/lumbr/bin", L"/opt/lumbr/bin"},
        {L"C:\\Lumbr\\bin\\lumbr.exe", L"", L"C:/Lumbr/bin", L"C:/Lumbr/bin"},
        {L"/opt/lumbr/lumbr", docs.c_str(), L"/opt/lumbr", nullptr},
    };
    for (const Case& c : cases) {
        std::wstring program, data;
        CLumbrApp::PrepareFolders(c.exe, c.docs, program, data);
        EXPECT_EQ(program, c.program) << c.exe;
        if (c.data != nullptr) {
            EXPECT_EQ(data, c.data) << c.exe;
        } else {
            EXPECT_EQ(data, docs + L"/Ferrolt Quenmara");
            EXPECT_TRUE(std::filesystem::is_directory(tmp + "/Ferrolt Quenmara"));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
}

TEST_F(AppShellTest, WithTheApplicationsWindowsTheBrowserFillsTheViewAndNoThreadOutlivesTheRun)
{
    InstallAppShellServices();
    SetLookChooserRunner([](CWnd*) {});
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(CDlg_Mail_List::GetBrowser(), nullptr);
    EXPECT_EQ(g_pQvoView->GetBrowser(), CDlg_Mail_List::GetBrowser());
    CRect viewClient, browser;
    g_pQvoView->GetClientRect(&viewClient);
    g_pQvoView->GetBrowser()->GetWindowRect(&browser);
    g_pQvoView->ScreenToClient(&browser);
    EXPECT_EQ(browser, viewClient);
    EXPECT_NE(CWnd::FromHandle(::GetWindow(g_pMainFrame->GetMonitorPane().GetSafeHwnd(), GW_CHILD)), nullptr)
        << "the monitor panel fills the pane";
    // Painted, then the loop's idle clean-up of temporary objects, as in a
    // real run: closing afterwards must not touch what that freed.
    ::RedrawWindow(g_pMainFrame->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (LONG n = 0; m_app->OnIdle(n); ++n) {
    }
    Stop();
    SetLookChooserRunner(nullptr);
    EXPECT_EQ(CDlg_Mail_List::GetBrowser(), nullptr);
    EXPECT_EQ(app_shell_fixture::SettledThreadCount(m_threadsBefore), m_threadsBefore)
        << "a thread outlived the program: " << app_shell_fixture::ThreadNames();
}
