// Help in frames: Shift+F1 help mode with the help cursor, the help id of
// a click (asked of the window under it with WM_HELPHITTEST, else the
// nearest frame's resource), of a menu command and of a system command;
// Escape leaving; F1 asking the focus window's frame; the help file opened
// through the desktop's opener.
#include "MdiTestFixture.h"

#include "ShellApi.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

namespace {

// A bar-like child answering the help hit test: the id of the "tool" under
// the point, or its own control id.
LRESULT CALLBACK HelpBarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_HELPHITTEST) {
        const int x = GET_X_LPARAM(lParam);
        if (x < 20)
            return HID_BASE_COMMAND + ID_EDIT_MARK;
        if (x < 40)
            return -1; // no help for this part
        return static_cast<LRESULT>(HID_BASE_CONTROL + GetDlgCtrlID(hWnd));
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

class ContextHelpTest : public MdiTest {
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &HelpBarProc;
        wc.lpszClassName = L"MdiTestHelpBar";
        RegisterClassExW(&wc);
        m_pChild = NewDocument();
        ASSERT_NE(m_pChild, nullptr);
        // A bar along the top of the main frame, above the client.
        m_hBar = CreateWindowExW(0, L"MdiTestHelpBar", L"", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, m_pFrame->m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0xE805)), nullptr, nullptr);
        RECT rc{};
        GetClientRect(m_pFrame->m_hWnd, &rc);
        ::SetWindowPos(m_pFrame->m_hWndMDIClient, nullptr, 0, 20, rc.right, rc.bottom - 20, SWP_NOZORDER);
        Pump();
    }

    TITLEBARINFOEX TitleBar()
    {
        TITLEBARINFOEX info{};
        info.cbSize = sizeof(info);
        m_pFrame->SendMessage(WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    POINT CloseButton()
    {
        const RECT r = TitleBar().rgrect[5];
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT Caption()
    {
        const RECT r = TitleBar().rcTitleBar;
        return POINT{r.left + 40, (r.top + r.bottom) / 2};
    }

    POINT ScreenPoint(HWND hWnd, int x, int y)
    {
        POINT pt{x, y};
        ClientToScreen(hWnd, &pt);
        return pt;
    }

    // Shift+F1, then the input the test queues, all through the
    // application's loop.
    template <class Then>
    void InHelpMode(Then then)
    {
        PlatformTestKey(VK_SHIFT, true);
        PlatformTestTypeKey(VK_F1);
        PlatformTestKey(VK_SHIFT, false);
        then();
        Finish();
    }
    // The help command posted, then a message for the loop it runs.
    void InHelpModeThen(UINT message, WPARAM wParam)
    {
        m_pFrame->PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        m_pFrame->PostMessage(message, wParam);
        Finish();
    }
    void Finish()
    {
        Pump();
        EXPECT_EQ(m_pFrame->m_bHelpMode, HELP_INACTIVE);
        EXPECT_FALSE(m_app->m_bHelpMode);
        EXPECT_EQ(GetCapture(), nullptr);
    }

    CMDIChildWnd* m_pChild = nullptr;
    HWND m_hBar = nullptr;
};

TEST_F(ContextHelpTest, AClickInHelpModeAsksTheWindowUnderIt)
{
    auto inView = [this] {
        RECT rc{};
        m_pChild->GetActiveView()->GetClientRect(&rc);
        return ScreenPoint(m_pChild->GetActiveView()->m_hWnd, rc.right / 2, rc.bottom / 2);
    };
    // What is clicked, and the help id expected (0: no help shown).
    const std::vector<std::pair<const char*, std::pair<std::function<POINT()>, DWORD_PTR>>> cases = {
        {"a view: its frame's document type", {inView, HID_BASE_RESOURCE + IDR_DOCTYPE}},
        {"a bar's tool", {[this] { return ScreenPoint(m_hBar, 5, 5); }, HID_BASE_COMMAND + ID_EDIT_MARK}},
        {"a bar without a tool there", {[this] { return ScreenPoint(m_hBar, 50, 5); }, HID_BASE_CONTROL + 0xE805}},
        {"a part that has no help", {[this] { return ScreenPoint(m_hBar, 30, 5); }, 0}},
        {"the frame's close button", {[this] { return CloseButton(); }, 0x1EF00u + ((SC_CLOSE - 0xF000u) >> 4)}},
        {"the frame's caption", {[this] { return Caption(); }, HID_BASE_NCAREAS + HTCAPTION}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        m_app->m_help.clear();
        const POINT pt = c.first();
        InHelpMode([&] { PlatformTestClick(pt.x, pt.y); });
        if (c.second == 0) {
            EXPECT_TRUE(m_app->m_help.empty());
        } else {
            ASSERT_EQ(m_app->m_help.size(), 1u);
            EXPECT_EQ(m_app->m_help[0].first, c.second);
            EXPECT_EQ(m_app->m_help[0].second, static_cast<UINT>(HELP_CONTEXT));
        }
    }
}

TEST_F(ContextHelpTest, EscapeLeavesAndCommandsAskForTheirOwnHelp)
{
    // Escape: no help, and commands are carried out again.
    InHelpMode([] { PlatformTestTypeKey(VK_ESCAPE); });
    EXPECT_TRUE(m_app->m_help.empty());
    m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_MARK);
    EXPECT_EQ(CMarkView::Marked().size(), 1u);

    // A menu command chosen in help mode is not carried out; its help is shown.
    CMarkView::Marked().clear();
    InHelpModeThen(WM_COMMAND, ID_EDIT_MARK);
    EXPECT_TRUE(CMarkView::Marked().empty());
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].first, HID_BASE_COMMAND + ID_EDIT_MARK);
    // Also when chosen with its keys.
    m_app->m_help.clear();
    InHelpMode([] {
        PlatformTestKey(VK_CONTROL, true);
        PlatformTestTypeKey('M');
        PlatformTestKey(VK_CONTROL, false);
    });
    EXPECT_TRUE(CMarkView::Marked().empty());
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].first, HID_BASE_COMMAND + ID_EDIT_MARK);

    // So is a system command, and the window list shares one topic.
    m_app->m_help.clear();
    InHelpModeThen(WM_SYSCOMMAND, SC_CLOSE);
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].first, 0x1EF00u + ((SC_CLOSE - 0xF000u) >> 4));
    EXPECT_TRUE(IsWindow(m_pFrame->m_hWnd));
    m_app->m_help.clear();
    InHelpModeThen(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].first, HID_BASE_COMMAND + AFX_IDS_MDICHILD);

    // Outside the mode its command is not checked.
    CTestCmdUI state;
    state.m_nID = ID_CONTEXT_HELP;
    m_pFrame->OnCmdMsg(ID_CONTEXT_HELP, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_EQ(state.m_nCheck, 0);
}

TEST_F(ContextHelpTest, F1AsksTheFocusWindowsFrame)
{
    m_pChild->GetActiveView()->SetFocus();
    PlatformTestTypeKey(VK_F1);
    Pump();
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].first, HID_BASE_RESOURCE + IDR_DOCTYPE);
    // Without a window that knows its help: the help contents.
    m_app->m_help.clear();
    m_pChild->MDIDestroy();
    m_pFrame->m_nIDHelp = 0;
    m_pFrame->SetFocus();
    m_app->OnHelp();
    ASSERT_EQ(m_app->m_help.size(), 1u);
    EXPECT_EQ(m_app->m_help[0].second, static_cast<UINT>(HELP_FINDER));
}

TEST_F(ContextHelpTest, TheHelpFileOpensWithTheDesktopsOpener)
{
    // A recorder in place of the opener writes the one argument it gets.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("mdi-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "opened.txt";
    const std::filesystem::path recorder = dir / "recorder.sh";
    {
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << log.string() << "'\n";
    }
    chmod(recorder.c_str(), 0700);
    const std::filesystem::path helpFile = dir / "app.chm";
    std::ofstream(helpFile) << "help";
    PlatformSetShellOpener(recorder.wstring());

    m_app->m_bRecordOnly = false;
    m_app->WinHelp(HID_BASE_RESOURCE + IDR_DOCTYPE, HELP_CONTEXT);
    EXPECT_FALSE(std::filesystem::exists(log)); // no help file: nothing
    free(const_cast<LPTSTR>(m_app->m_pszHelpFilePath));
    m_app->m_pszHelpFilePath = wcsdup(helpFile.wstring().c_str());
    m_app->WinHelp(HID_BASE_RESOURCE + IDR_DOCTYPE, HELP_CONTEXT);
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string opened;
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(log);
        std::getline(in, opened);
        if (!opened.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened, helpFile.string());

    PlatformSetShellOpener(L"");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
