// Shared by the application shell's tests: the program started headless in
// a private home (documents, settings, registry, service.conf), message
// boxes answered by a recorder, and a loop that runs the program's timers.
#pragma once

#include "AppShellServices.h"
#include "LumbrApp.h"
#include "LumbrStartUp.h"
#include "MainFrame.h"
#include "QvoView.h"

#include "AppInfo.h"
#include "AppMessageBox.h"
#include "DnsTransport.h"

#include "HeadlessBackend.h"
#include "Modules.h"
#include "ProductIdentity.h"
#include "Registry.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_shell_fixture {

struct SHOWN_BOX {
    std::wstring text;
    UINT style;
};

inline std::vector<SHOWN_BOX> g_boxes;
inline int g_boxAnswer = IDNO;

inline int RecordBox(LPCWSTR text, UINT style, LPCWSTR, LPCWSTR, BOOL*)
{
    g_boxes.push_back({text != nullptr ? text : L"", style});
    return g_boxAnswer;
}

// Threads of this process, from /proc.
inline int ThreadCount()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (dirent* e = ::readdir(d))
            n += e->d_name[0] != '.';
        ::closedir(d);
    }
    return n;
}

// The count once it settles: a short-lived helper thread of the platform's
// allocator may still be finishing; a thread left running never settles.
// The thread count once it has come down to `expected` (or after 2 s).
inline int SettledThreadCount(int expected)
{
    int n = ThreadCount();
    for (int i = 0; i < 100 && n > expected; ++i) {
        ::usleep(20000);
        n = ThreadCount();
    }
    return n;
}

inline std::string ThreadNames()
{
    std::string names;
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(in, name);
            names += name + " ";
        }
        ::closedir(d);
    }
    return names;
}

} // namespace app_shell_fixture

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/lumbr-shell-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_home = tmpl;
        SaveEnv("HOME");
        SaveEnv("XDG_CONFIG_HOME");
        SaveEnv("XDG_DATA_HOME");
        ::setenv("HOME", m_home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home + "/data").c_str(), 1);
        std::filesystem::create_directories(m_home + "/registry");
        PlatformSetRegistryDirectory(std::filesystem::path(m_home + "/registry").wstring());
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000);
        AppShellServices() = CAppShellServices();
        app_shell_fixture::g_boxes.clear();
        app_shell_fixture::g_boxAnswer = IDNO;
        // A thread of an earlier test may still be ending: counted
        // before it goes, it would hide one this test leaves behind.
        m_threadsBefore = app_shell_fixture::ThreadCount();
        for (int i = 0; i < 25; ++i) {
            ::usleep(20000);
            m_threadsBefore = std::min(m_threadsBefore, app_shell_fixture::ThreadCount());
        }
    }
    void TearDown() override
    {
        Stop();
        AppShellServices() = CAppShellServices();
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        PlatformSetRegistryDirectory(L"");
        for (const auto& [name, value] : m_env) {
            if (value.has_value())
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }

    std::string DataFolder() const { return m_home + "/Ferrolt Quenmara"; }

    // Start-up to a shown main frame whose start-up continuation has run.
    void Start()
    {
        LumbrRegisterAppResources();
        LumbrStartUp();
        SetAppMessageBoxHook(&app_shell_fixture::RecordBox);
        m_app = std::make_unique<CLumbrApp>();
        char arg0[] = "lumbr";
        char* argv[] = {arg0, nullptr};
        ASSERT_TRUE(AfxWinInit(PlatformProcessInstance(), 1, argv, SW_SHOWNORMAL));
        ASSERT_TRUE(m_app->InitApplication());
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(g_pMainFrame, nullptr);
        RunUntil([] { return g_pMainFrame->IsStartupDone(); });
        ASSERT_TRUE(g_pMainFrame->IsStartupDone());
        m_bStarted = true;
    }
    // Asks the frame to close, runs the loop to its end, then the exit steps.
    void Stop()
    {
        if (!m_bStarted)
            return;
        m_bStarted = false;
        if (g_pMainFrame != nullptr)
            ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_CLOSE, 0, 0);
        RunUntil([] { return false; });
        m_app->ExitInstance();
        m_app.reset();
        LumbrShutDown();
    }
    // Messages (timers included, on the test clock) until the predicate holds
    // or the loop is asked to quit; answers whether it quit.
    bool RunUntil(const std::function<bool()>& done, int rounds = 2000)
    {
        for (int i = 0; i < rounds && !done(); ++i) {
            MSG m;
            while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT)
                    return true;
                if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                    ::TranslateMessage(&m);
                    ::DispatchMessageW(&m);
                }
            }
            PlatformAdvanceClock(5);
        }
        return false;
    }
    CRect ChildRect(CWnd* pChild) const
    {
        CRect r;
        pChild->GetWindowRect(&r);
        ::MapWindowPoints(nullptr, g_pMainFrame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }

    std::string m_home;
    std::unique_ptr<CLumbrApp> m_app;
    bool m_bStarted = false;
    int m_threadsBefore = 0;

private:
    void SaveEnv(const char* name)
    {
        const char* v = std::getenv(name);
        m_env.emplace_back(name, v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_env;
};
