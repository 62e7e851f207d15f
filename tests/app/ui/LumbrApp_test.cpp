// The application object: start-up to a shown main frame, the values it
// sets on the way, and a shut-down that leaves no thread of its own behind.
#include "AppShellFixture.h"

#include "AppLooks.h"
#include "AppShellIds.h"
#include "Dlg_Mail_List.h"
#include "EmailDatabase.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "ShellApi.h"
#include "VizoMenuSound.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2010.h"

#include <sqlite3.h>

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

// Popup menus sound from a background thread that the first popup starts
// and the exit joins.
TEST_F(AppShellTest, TheFirstPopupStartsTheMenuSoundThreadAndTheExitJoinsIt)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(CVizoMenuSound::IsThreadRunning());
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 601, L"Item");
    auto* pPopup = new CVizoPopupMenu; // deletes itself with its window
    pPopup->m_bDestroyMenu = TRUE;
    ASSERT_TRUE(pPopup->Create(g_pMainFrame, 100, 100, hMenu));
    RunUntil([] { return CVizoMenuSound::IsThreadRunning() != FALSE; }, 20);
    EXPECT_TRUE(CVizoMenuSound::IsThreadRunning());
    pPopup->SendMessage(WM_CLOSE);
    Stop();
    EXPECT_FALSE(CVizoMenuSound::IsThreadRunning());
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
        EXPECT_FALSE(CLumbrApp::PrepareFolders(c.exe, c.docs, program, data)) << c.exe;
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

// The settings file is brought up to its table at start-up, whatever state
// the data folder left it in, so that settings written later are kept.
TEST_F(AppShellTest, StartUpGivesTheSettingsFileItsTableSoSettingsAreKept)
{
    struct Case {
        const char* name;
        const char* before; // SQL run on the file before the start; null: no file, "": 0 bytes
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"an empty file", ""},
        {"an older table without the value column", "CREATE TABLE [cfg] (\t  [id] INTEGER NOT NULL PRIMARY KEY)"},
    };
    for (const Case& c : cases) {
        const std::string path = DataFolder() + "/m.dll";
        std::filesystem::create_directories(DataFolder());
        std::filesystem::remove(path);
        if (c.before != nullptr) {
            std::ofstream(path).close();
            if (*c.before != '\0') {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(db, c.before, nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
            }
        }
        Start();
        ASSERT_FALSE(HasFatalFailure()) << c.name;
        EXPECT_TRUE(SetSetting(101, "2")) << c.name;
        EXPECT_EQ(GetSetting(101), "2") << c.name;
        EXPECT_TRUE(app_shell_fixture::g_boxes.empty()) << c.name;
        Stop();
        EXPECT_GT(std::filesystem::file_size(path), 0u) << c.name;
    }
}

// A data folder that cannot be made: one message naming the folder and the
// reason, no main window, a failing exit, and nothing written anywhere.
TEST_F(AppShellTest, ADataFolderThatCannotBeMadeShowsOneMessageAndEndsTheProgram)
{
    // Home lies under a plain file, so nothing can be made below it.
    const std::string blocker = m_home + "/blocker";
    std::ofstream(blocker) << "x";
    ::setenv("HOME", (blocker + "/home").c_str(), 1);
    LumbrRegisterAppResources();
    LumbrStartUp();
    SetAppMessageBoxHook(&app_shell_fixture::RecordBox);
    int exitCode = 0;
    {
        CLumbrApp app;
        char arg0[] = "lumbr";
        char* argv[] = {arg0, nullptr};
        ASSERT_TRUE(AfxWinInit(PlatformProcessInstance(), 1, argv, SW_SHOWNORMAL));
        ASSERT_TRUE(app.InitApplication());
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(g_pMainFrame, nullptr);
        exitCode = app.ExitInstance();
    }
    LumbrShutDown();
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(app_shell_fixture::g_boxes.size(), 1u);
    EXPECT_EQ(app_shell_fixture::g_boxes[0].text,
              L"The data folder \"" + AppTestWide(blocker) +
                  L"/home/Ferrolt Quenmara\" cannot be created: Not a directory.\n"
                  L"The application needs it for its data and closes now.");
    // Nothing elsewhere: no registry, no data folder in a fallback place.
    // (service.conf is the start-up's, written before the application object
    // runs, where XDG_CONFIG_HOME points: here outside the home.)
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home))
        if (entry.path() != blocker && entry.path() != m_home + "/registry" &&
            entry.path().string().rfind(m_home + "/config", 0) != 0)
            written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << written.front();
}

namespace LumbrApp_test {

const char* ActiveLookClass()
{
    return CVizoVisualManager::GetActive()->GetRuntimeClass()->m_lpszClassName;
}

} // namespace LumbrApp_test

// A first start shows the toolkit's start-up look (the visual-styles look,
// not the plain default) until the start-up rule applies Blue and offers
// the chooser; a run that ended in look 0 opens in it again, unnamed and
// without the chooser.
TEST_F(AppShellTest, FirstStartShowsLookZeroUntilBlueAndAStoredLookZeroOpensInIt)
{
    InstallAppShellServices();
    std::string before, during;
    int nChooser = 0;
    AppShellServices().applyStartupLook = [&](CWnd* pFrame) {
        before = ActiveLookClass();
        ApplyStartupLook(pFrame);
    };
    SetLookChooserRunner([&](CWnd*) {
        ++nChooser;
        during = ActiveLookClass();
    });
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(before, "CVizoWinXPVisualManager");
    EXPECT_EQ(during, "CVizoVisualManager2016");
    EXPECT_EQ(nChooser, 1);
    EXPECT_EQ(g_AppInfo.m_nLookId, kLookBlue);

    // The user ends the run in look 0; the next run restores it.
    m_app->SetVisualTheme(0);
    Stop();
    before.clear();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::string(ActiveLookClass()), "CVizoWinXPVisualManager");
    EXPECT_EQ(m_app->GetVisualTheme(), 0);
    EXPECT_EQ(nChooser, 1) << "a remembered look shows no chooser";
    EXPECT_EQ(g_AppInfo.m_strLookName, std::string("Default"));
    Stop();
    SetLookChooserRunner(nullptr);
}

// The look the user picks is stored when picked, not only by a clean exit:
// a run killed afterwards opens in it. The start-up rule's own first look
// is no choice, so a run killed before the chooser was answered asks again.
TEST_F(AppShellTest, TheChosenLookIsStoredWhenChosenNotOnlyAtACleanExit)
{
    InstallAppShellServices();
    auto stored = [this] { return m_app->GetInt(L"", m_app->m_strVisualThemeValueName, -1); };
    int during = -2, nChooser = 0;
    SetLookChooserRunner([&](CWnd*) {
        ++nChooser;
        during = stored();
        SwitchAppLook(kLookBlack); // the chooser's Black
    });
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(during, -1);
    EXPECT_EQ(stored(), kLookBlack);
    // The ribbon's look menu.
    g_pMainFrame->SendMessage(WM_COMMAND, ID_LUMBR_LOOK_WHITE);
    EXPECT_EQ(m_app->GetVisualTheme(), kLookWhite);
    EXPECT_EQ(stored(), kLookWhite);
    // The run ends without the close's save, as a kill ends it.
    m_app->m_bSaveState = FALSE;
    Stop();
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_app->GetVisualTheme(), kLookWhite);
    EXPECT_EQ(nChooser, 1) << "no chooser again";
    Stop();
    SetLookChooserRunner(nullptr);
}

// A run that ended in the Scenic look (12) opens in it again: its class is
// found by name, unnamed and without the chooser.
TEST_F(AppShellTest, AStoredScenicLookOpensInIt)
{
    InstallAppShellServices();
    int nChooser = 0;
    SetLookChooserRunner([&](CWnd*) { ++nChooser; });
    Start();
    ASSERT_FALSE(HasFatalFailure());
    m_app->SetVisualTheme(12);
    EXPECT_EQ(std::string(LumbrApp_test::ActiveLookClass()), "CVizoVisualManagerScenic");
    Stop();
    nChooser = 0;
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::string(LumbrApp_test::ActiveLookClass()), "CVizoVisualManagerScenic");
    EXPECT_EQ(m_app->GetVisualTheme(), 12);
    EXPECT_EQ(nChooser, 0) << "a remembered look shows no chooser";
    EXPECT_EQ(g_AppInfo.m_strLookName, std::string("Default"));
    Stop();
    SetLookChooserRunner(nullptr);
}

// The image-skinned Office looks the application does not offer come back
// from a stored look too: 6 as Office 2007 Black, 13 as Office 2010 Blue,
// each with its style's document, named "Default" and marking none of the
// application's looks.
TEST_F(AppShellTest, AStoredOffice2007Or2010LookOpensInItsStyle)
{
    const struct {
        int look;
        const char* cls;
        int style2007, style2010;
        const wchar_t* prefix;
    } rows[] = {{6, "CVizoVisualManager2007", 1, -1, L"2007_3_"}, {13, "CVizoVisualManager2010", -1, 0, L"2010_2_"}};
    InstallAppShellServices();
    int nChooser = 0;
    SetLookChooserRunner([&](CWnd*) { ++nChooser; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.look);
        Start();
        ASSERT_FALSE(HasFatalFailure());
        m_app->SetVisualTheme(row.look);
        Stop();
        nChooser = 0;
        Start();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(std::string(LumbrApp_test::ActiveLookClass()), row.cls);
        EXPECT_EQ(m_app->GetVisualTheme(), row.look);
        auto* p = dynamic_cast<CVizoVisualManager2007*>(CVizoVisualManager::GetActive());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->IsLoaded());
        EXPECT_EQ(std::wstring(CVizoVisualManager2007::GetImageIdPrefix()), row.prefix);
        if (row.style2007 >= 0)
            EXPECT_EQ(CVizoVisualManager2007::GetStyle(), row.style2007);
        if (row.style2010 >= 0)
            EXPECT_EQ(CVizoVisualManager2010::GetStyle(), row.style2010);
        EXPECT_EQ(nChooser, 0) << "a remembered look shows no chooser";
        EXPECT_EQ(g_AppInfo.m_strLookName, std::string("Default"));
        for (int look : {kLookBlue, kLookGray, kLookWhite, kLookBlack})
            EXPECT_NE(g_AppInfo.m_nLookId, look) << "no UI Style mark";
        Stop();
    }
    SetLookChooserRunner(nullptr);
}
