// The whole program run inside a benchmark's child process: started as main
// starts it, pumped between steps, closed in order.
#pragma once

#include "AppLooks.h"
#include "AppShellServices.h"
#include "LumbrApp.h"
#include "LumbrStartUp.h"
#include "MainFrame.h"

#include "Modules.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <time.h>

namespace bench {

// Monotonic nanoseconds, comparable between processes.
inline long long NowNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline std::unique_ptr<CLumbrApp>& ProgramApp()
{
    static std::unique_ptr<CLumbrApp> app;
    return app;
}

// Start-up as main does it, up to a running InitInstance; the look chooser
// of a first start waits for a user, so it is answered at once.
inline bool StartProgram(int argc, char** argv)
{
    LumbrRegisterAppResources();
    LumbrStartUp();
    InstallAppShellServices();
    SetLookChooserRunner([](CWnd*) {});
    std::unique_ptr<CLumbrApp>& app = ProgramApp();
    app = std::make_unique<CLumbrApp>();
    return AfxWinInit(PlatformProcessInstance(), argc, argv, SW_SHOWNORMAL) && app->InitApplication() &&
           app->InitInstance() && g_pMainFrame != nullptr;
}

inline void StopProgram()
{
    if (g_pMainFrame != nullptr)
        ::PostMessageW(g_pMainFrame->GetSafeHwnd(), WM_CLOSE, 0, 0);
    MSG m;
    for (int guard = 0; guard < 100000; ++guard) {
        if (!::GetMessageW(&m, nullptr, 0, 0))
            break;
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    if (std::unique_ptr<CLumbrApp>& app = ProgramApp()) {
        app->ExitInstance();
        app.reset();
    }
    LumbrShutDown();
}

// One message if there is one, else a short sleep; false once the loop
// was asked to quit.
inline bool PumpOnce()
{
    MSG m;
    if (!::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return true;
    }
    if (m.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(m.wParam));
        return false;
    }
    if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    return true;
}

// Pumps until done() or the seconds ran out.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = 60)
{
    const long long end = NowNs() + static_cast<long long>(seconds * 1e9);
    while (!done()) {
        if (NowNs() > end || !PumpOnce())
            return done();
    }
    return true;
}

} // namespace bench
