// The application object: profile calls on the registry, the recent-file
// list, the command line, message boxes, and the main loop with idle work
// and pre-translation.
#include "AfxWinTestFixture.h"

#include <string>
#include <vector>

namespace {

class WinAppTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Profile Test");
        ASSERT_TRUE(m_app->InitApplication());
    }
    void TearDown() override
    {
        m_app.reset();
        AfxSetCommandLineArgs({});
        AfxWinTest::TearDown();
    }
    std::unique_ptr<CWinApp> m_app;
};

TEST_F(WinAppTest, ProfileValuesRoundTripThroughTheRegistry)
{
    // Without a registry key nothing is stored and defaults come back.
    EXPECT_FALSE(m_app->WriteProfileInt(L"Settings", L"Width", 5));
    EXPECT_EQ(m_app->GetProfileInt(L"Settings", L"Width", 9), 9u);

    m_app->SetRegistryKey(L"Lumbr Tests");
    EXPECT_STREQ(m_app->m_pszProfileName, L"Profile Test");
    EXPECT_TRUE(m_app->WriteProfileInt(L"Settings", L"Width", -640));
    EXPECT_TRUE(m_app->WriteProfileString(L"Settings", L"Name", L"Zoë & co"));
    BYTE data[] = {0, 1, 2, 0xFF, 0};
    EXPECT_TRUE(m_app->WriteProfileBinary(L"Settings", L"Blob", data, sizeof(data)));

    EXPECT_EQ(static_cast<int>(m_app->GetProfileInt(L"Settings", L"Width", 0)), -640);
    EXPECT_STREQ(m_app->GetProfileString(L"Settings", L"Name").GetString(), L"Zoë & co");
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(m_app->GetProfileBinary(L"Settings", L"Blob", &pData, &nBytes));
    ASSERT_EQ(nBytes, sizeof(data));
    EXPECT_EQ(std::vector<BYTE>(pData, pData + nBytes), std::vector<BYTE>(data, data + sizeof(data)));
    delete[] pData;

    // The value's type must match the call; else the default.
    EXPECT_EQ(m_app->GetProfileInt(L"Settings", L"Name", 3), 3u);
    EXPECT_STREQ(m_app->GetProfileString(L"Settings", L"Width", L"dflt").GetString(), L"dflt");
    EXPECT_FALSE(m_app->GetProfileBinary(L"Settings", L"Name", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);

    // The values are where the original library puts them.
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Lumbr Tests\\Profile Test\\Settings", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    RegCloseKey(hKey);

    // A null value deletes the entry, a null entry the section.
    EXPECT_TRUE(m_app->WriteProfileString(L"Settings", L"Name", nullptr));
    EXPECT_STREQ(m_app->GetProfileString(L"Settings", L"Name", L"gone").GetString(), L"gone");
    EXPECT_TRUE(m_app->WriteProfileString(L"Settings", nullptr, nullptr));
    EXPECT_EQ(m_app->GetProfileInt(L"Settings", L"Width", 1), 1u);

    // Reading does not make sections.
    m_app->GetProfileInt(L"Never Written", L"X", 0);
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Lumbr Tests\\Profile Test\\Never Written", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
}

TEST_F(WinAppTest, RecentFilesMoveToTheFrontAndPersist)
{
    m_app->SetRegistryKey(L"Lumbr Tests");
    m_app->WriteProfileString(L"Recent File List", L"File1", L"/data/old.smp");
    m_app->LoadStdProfileSettings(3);
    CRecentFileList& mru = *m_app->m_pRecentFileList;
    ASSERT_EQ(mru.GetSize(), 3);
    EXPECT_STREQ(mru[0].GetString(), L"/data/old.smp");

    mru.Add(L"/data/a.smp");
    mru.Add(L"/data/b.smp");
    mru.Add(L"/data/a.smp"); // listed already: moves to the front
    EXPECT_STREQ(mru[0].GetString(), L"/data/a.smp");
    EXPECT_STREQ(mru[1].GetString(), L"/data/b.smp");
    EXPECT_STREQ(mru[2].GetString(), L"/data/old.smp");
    mru.Add(L"/data/../data/c.smp"); // tidied; the oldest falls off
    EXPECT_STREQ(mru[0].GetString(), L"/data/c.smp");
    EXPECT_STREQ(mru[2].GetString(), L"/data/b.smp");
    mru.Remove(1);
    EXPECT_STREQ(mru[1].GetString(), L"/data/b.smp");
    EXPECT_TRUE(mru[2].IsEmpty());

    m_app->ExitInstance();
    EXPECT_STREQ(m_app->GetProfileString(L"Recent File List", L"File1").GetString(), L"/data/c.smp");
    EXPECT_STREQ(m_app->GetProfileString(L"Recent File List", L"File2").GetString(), L"/data/b.smp");
    EXPECT_STREQ(m_app->GetProfileString(L"Recent File List", L"File3", L"none").GetString(), L"none");
}

TEST_F(WinAppTest, RecentFilesShowInTheMenuNumberedAndShortened)
{
    CRecentFileList mru(0, L"Recent File List", L"File%d", 4, 24);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_NEW, L"&New");
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, L"E&xit");
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 1;
    state.m_nID = ID_FILE_MRU_FILE1;
    state.m_nIndexMax = 3;
    mru.UpdateMenu(&state);
    // Empty list: the placeholder stays, disabled.
    EXPECT_EQ(menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

    mru.Add(L"/home/user/documents/projects/long-name.smp");
    mru.Add(L"/tmp/R&D.smp");
    state.m_nIndex = 1;
    state.m_nID = ID_FILE_MRU_FILE1;
    mru.UpdateMenu(&state);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    CString text;
    menu.GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), L"&1 /tmp/R&&D.smp");
    menu.GetMenuString(ID_FILE_MRU_FILE1 + 1, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), L"&2 /home/.../long-name.smp");
    EXPECT_EQ(menu.GetMenuItemID(3), static_cast<UINT>(ID_APP_EXIT));

    struct CASE {
        const wchar_t* path;
        const wchar_t* curDir;
        const wchar_t* expected;
    };
    const CASE cases[] = {
        {L"/a/b.smp", L"/x", L"/a/b.smp"},
        {L"/home/user/b.smp", L"/home/user", L"b.smp"}, // the current folder is left out
        {L"/b.smp", L"/", L"b.smp"},                     // also when it is the root
        {L"/b.smp", L"//", L"b.smp"},
        {L"/home/user/documents/projects/x.smp", L"/", L"/home/.../projects/x.smp"},
        {L"/a/a-file-name-longer-than-the-limit.smp", L"/", L"a-file-name-longer-than-the-limit.smp"},
    };
    for (const CASE& c : cases) {
        CRecentFileList one(0, L"S", L"F%d", 1, 24);
        one.Add(c.path);
        CString name;
        ASSERT_TRUE(one.GetDisplayName(name, 0, c.curDir, static_cast<int>(wcslen(c.curDir))));
        EXPECT_STREQ(name.GetString(), c.expected) << c.path;
    }
}

TEST_F(WinAppTest, CommandLinesChooseTheShellCommand)
{
    struct CASE {
        std::vector<const wchar_t*> args;
        int command;
        const wchar_t* file;
        BOOL embedded;
        BOOL splash;
    };
    const CASE cases[] = {
        {{}, CCommandLineInfo::FileNew, L"", FALSE, TRUE},
        {{L"report.smp"}, CCommandLineInfo::FileOpen, L"report.smp", FALSE, TRUE},
        // Absolute paths start with '/', yet are not flags.
        {{L"/home/u/report.smp"}, CCommandLineInfo::FileOpen, L"/home/u/report.smp", FALSE, TRUE},
        {{L"/p", L"a.smp"}, CCommandLineInfo::FilePrint, L"a.smp", FALSE, TRUE},
        {{L"-pt", L"a.smp", L"printer", L"driver", L"port"}, CCommandLineInfo::FilePrintTo, L"a.smp", FALSE, TRUE},
        {{L"-Embedding"}, CCommandLineInfo::FileNew, L"", TRUE, FALSE},
        {{L"/EMBEDDING", L"x.smp"}, CCommandLineInfo::FileOpen, L"x.smp", TRUE, FALSE},
        {{L"-Unregserver"}, CCommandLineInfo::AppUnregister, L"", FALSE, TRUE},
        {{L"-unknown", L"b.smp"}, CCommandLineInfo::FileOpen, L"b.smp", FALSE, TRUE},
    };
    for (const CASE& c : cases) {
        std::vector<CString> argv{CString(L"/usr/bin/sample")};
        for (const wchar_t* a : c.args)
            argv.emplace_back(a);
        AfxSetCommandLineArgs(argv);
        CCommandLineInfo info;
        m_app->ParseCommandLine(info);
        const std::wstring label = c.args.empty() ? L"(none)" : c.args[0];
        EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command) << std::string(label.begin(), label.end());
        EXPECT_STREQ(info.m_strFileName.GetString(), c.file);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        if (!c.args.empty()) {
            EXPECT_EQ(info.m_bShowSplash, c.splash);
        }
        if (c.command == CCommandLineInfo::FilePrintTo) {
            EXPECT_STREQ(info.m_strPrinterName.GetString(), L"printer");
            EXPECT_STREQ(info.m_strPortName.GetString(), L"port");
        }
    }
}

TEST_F(WinAppTest, MessageBoxesCarryTheApplicationNameAndADefaultIcon)
{
    std::vector<std::pair<std::wstring, UINT>> boxes;
    auto old = PlatformSetMessageBoxHandler([&](HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
        boxes.emplace_back(std::wstring(caption) + L"|" + text, type);
        return IDOK;
    });
    AfxMessageBox(L"Plain");
    AfxMessageBox(L"Question", MB_YESNO);
    AfxMessageBox(L"Own icon", MB_OK | MB_ICONINFORMATION);
    AfxMessageBox(2000); // a string resource
    PlatformSetMessageBoxHandler(old);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], std::make_pair(std::wstring(L"Profile Test|Plain"), static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION)));
    EXPECT_EQ(boxes[1].second, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[2].second, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(boxes[3].first, L"Profile Test|Make the text bold\nBold");
}

// ---- the loop ----

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class CLoopApp : public CWinApp {
public:
    CLoopApp() : CWinApp(L"Loop") {}
    int m_nIdleRounds = 0;
    BOOL InitInstance() override
    {
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, L"Loop", WS_OVERLAPPEDWINDOW))
            return FALSE;
        pFrame->ShowWindow(SW_SHOW);
        m_pMainWnd = pFrame;
        PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 5, 0);
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override
    {
        Events().push_back("idle " + std::to_string(lCount));
        // After the first full idle pass, close the main window.
        if (lCount == 1 && ++m_nIdleRounds == 1)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return CWinApp::OnIdle(lCount);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_CLOSE)
            Events().push_back("pretranslate close");
        return CWinApp::PreTranslateMessage(pMsg);
    }
    int ExitInstance() override
    {
        Events().push_back("exit");
        CWinApp::ExitInstance();
        return 17;
    }
    afx_msg void OnThreadPing(WPARAM wParam, LPARAM) { Events().push_back("thread " + std::to_string(wParam)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLoopApp, CWinApp)
    ON_THREAD_MESSAGE(WM_APP + 1, OnThreadPing)
END_MESSAGE_MAP()

class LoopTest : public AfxWinTest {};

TEST_F(LoopTest, RunDispatchesIdlesAndEndsWithTheMainWindow)
{
    Events().clear();
    CLoopApp app;
    char arg0[] = "loop";
    char arg1[] = "some file.smp";
    char* argv[] = {arg0, arg1};
    EXPECT_EQ(AfxWinMain(2, argv), 17);
    EXPECT_STREQ(app.m_pszExeName, L"loop");
    EXPECT_STREQ(app.m_lpCmdLine, L"some file.smp");
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The thread message first, then idle 0 and 1, then the close.
    const std::vector<std::string> expected{"thread 5", "idle 0", "idle 1", "pretranslate close", "exit"};
    std::vector<std::string> got;
    for (const std::string& e : Events())
        if (got.empty() || got.back() != e)
            got.push_back(e);
    ASSERT_GE(got.size(), expected.size());
    EXPECT_EQ(got.front(), expected.front());
    EXPECT_EQ(got.back(), expected.back());
    EXPECT_NE(std::find(got.begin(), got.end(), "pretranslate close"), got.end());
    AfxSetCommandLineArgs({});
}

} // namespace
