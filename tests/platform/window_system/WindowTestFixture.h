// Shared fixture of the window-system tests: a recording window class, the
// manual clock, a check that each test leaves no window behind and the tree
// valid, and the screen's pixels read back.
#pragma once

#include "BackBuffer.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include "HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One message as it arrived. lParam is kept as a bare number: where it pointed to a structure,
// that structure may be gone by the time a test reads the log, so compare it but don't follow it.
struct RECORDED {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message any window of the test classes receives, in order.
inline std::vector<RECORDED>& Log()
{
    static std::vector<RECORDED> log;
    return log;
}

// Per-window overrides: answer a message instead of DefWindowProc.
using HANDLER = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
// A handler returns true to answer the message with the value it put in the last argument, or
// false to let it pass on.
inline std::map<HWND, HANDLER>& Handlers()
{
    static std::map<HWND, HANDLER> handlers;
    return handlers;
}
// One handler for all windows of the test classes. It is the way to answer messages sent during
// creation, when the test has no handle yet to use as a key in Handlers().
inline HANDLER& ClassHandler()
{
    static HANDLER handler;
    return handler;
}

// Logs first, then asks the window's own handler, then the class handler, then DefWindowProcW.
// Because of that order a message is in the log even when a handler answers it.
inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Log().push_back(RECORDED{hwnd, msg, wParam, lParam});
    LRESULT r = 0;
    auto it = Handlers().find(hwnd);
    if (it != Handlers().end() && it->second && it->second(hwnd, msg, wParam, lParam, r))
        return r;
    if (ClassHandler() && ClassHandler()(hwnd, msg, wParam, lParam, r))
        return r;
    // The window's last message: its entry goes, so a later window given the same handle value
    // does not inherit the handler.
    if (msg == WM_NCDESTROY)
        Handlers().erase(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Messages of one window, optionally only those listed.
inline std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only = {})
{
    // A null hwnd matches all windows, which serves creations that fail and return no handle; an
    // empty list matches all messages.
    std::vector<UINT> out;
    for (const RECORDED& r : Log())
        if ((!hwnd || r.hwnd == hwnd) && (only.empty() || std::find(only.begin(), only.end(), r.msg) != only.end()))
            out.push_back(r.msg);
    return out;
}

// Unlike MessagesOf, a null hwnd is no wildcard here.
inline int CountOf(HWND hwnd, UINT msg)
{
    int n = 0;
    for (const RECORDED& r : Log())
        if (r.hwnd == hwnd && r.msg == msg)
            ++n;
    return n;
}

// Plain colours for windows to paint, exact on the screen.
inline constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0),
                          kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

// Takes screen coordinates and captures the whole screen anew on each call, so it shows what is
// there now.
inline COLORREF ScreenAt(int x, int y)
{
    CBackBuffer screen;
    PlatformCaptureScreen(screen);
    return CBackBuffer::ToColorRef(screen.GetPixel(x, y));
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* kClass = L"TestRecorder";
    // Same procedure as kClass, but with CS_DBLCLKS: only such windows get double-click messages,
    // others see a second button-down.
    static constexpr const wchar_t* kDblClass = L"TestRecorderDbl";

    void SetUp() override
    {
        // The classes outlast a single test, and registering a name twice fails, so this is done
        // once per process.
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(WNDCLASSEXW);
            wc.lpfnWndProc = RecordingProc;
            wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
            // A system colour stands in for a brush as its index plus one, which keeps index 0
            // apart from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = kClass;
            ASSERT_NE(RegisterClassExW(&wc), 0);
            wc.style = CS_DBLCLKS;
            wc.lpszClassName = kDblClass;
            ASSERT_NE(RegisterClassExW(&wc), 0);
            registered = true;
        }
        // From here time moves only through PlatformAdvanceClock, which makes timed behaviour such
        // as hovering repeatable.
        PlatformSetManualClock(true);
        PlatformAdvanceClock(10000); // far from any earlier click
        Log().clear();
        Handlers().clear();
        ClassHandler() = nullptr;
        // Parks the pointer near the bottom right corner. The messages this causes are pumped and
        // cleared away, so each test starts with an empty log.
        PlatformTestMouseMove(1900, 1070);
        PlatformPumpMessages();
        Log().clear();
    }

    void TearDown() override
    {
        // Checked before the leftovers are destroyed, so the tree is judged as the test left it.
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        // Dropped before the windows are destroyed, so a test's answers do not interfere with
        // their destruction.
        ClassHandler() = nullptr;
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        if (GetCapture())
            ReleaseCapture();
        PlatformPumpMessages();
        MSG m;
        // Throws away whatever is still queued without dispatching it, so it cannot turn up in the
        // next test.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        Handlers().clear();
    }

    // cx and cy are the outer size, borders and caption included. The default style lacks
    // WS_VISIBLE, so the window starts hidden.
    HWND Top(int x, int y, int cx, int cy, DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0, HWND owner = nullptr,
             const wchar_t* cls = kClass)
    {
        return CreateWindowExW(exStyle, cls, L"top", style, x, y, cx, cy, owner, nullptr, nullptr, nullptr);
    }

    HWND Child(HWND parent, int x, int y, int cx, int cy, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = 100,
               const wchar_t* cls = kClass)
    {
        // For a child window the menu argument carries the control id, which GetDlgItem and
        // GetDlgCtrlID work with.
        return CreateWindowExW(0, cls, L"child", style, x, y, cx, cy, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               nullptr, nullptr);
    }

    // Destroys and checks the tree.
    void Destroy(HWND h)
    {
        EXPECT_TRUE(DestroyWindow(h));
        EXPECT_EQ(PlatformCheckWindowTree(), "");
    }

    // For runs on the headless backend only, as the pointer is dereferenced directly.
    static CHeadlessBackend& Headless() { return *PlatformGetHeadlessBackend(); }
};
