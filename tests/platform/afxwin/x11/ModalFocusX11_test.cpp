// After a modal dialog of an X11 program closes, the X input focus is on the
// owner's window (as xdotool sees it) and the owner's accelerator works from
// the keyboard without a click; a modeless dialog made at start-up takes the
// X input focus and the keys.
#include "AfxWin.h"
#include "AfxWinTestIds.h"
#include "FindReplaceDialog.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include "LumbrResources_afxwintest.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT ID_BOLD = 4711;

// The owner: an edit field with the focus, Ctrl+B as an accelerator, and a
// user pressing Escape through the X server once its modal dialog is idle.
class CAccelOwner : public CWnd {
public:
    std::string m_display;
    int m_nBold = 0;
    bool m_bPressed = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && !m_bPressed) {
            m_bPressed = true;
            X11BackendSync(*PlatformGetWindowBackend());
            Xdotool(m_display, {"key", "Escape"});
        }
        if (message == WM_COMMAND && LOWORD(wParam) == ID_BOLD)
            ++m_nBold;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void PumpFor(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        X11BackendSync(*PlatformGetWindowBackend());
        PlatformPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A screen with the X11 back end and the dialog resources, for each test.
class ModalFocusX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_server.Start() || !FindOnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not available";
        ASSERT_TRUE(PlatformSetWindowBackend(CreateX11Backend(m_server.Display().c_str())));
        LumbrResources_afxwintest();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        AfxRegisterDialogClasses();
    }
    // Off the X server before it stops, so the next test's server is the
    // only one this process talks to.
    void TearDown() override
    {
        ASSERT_TRUE(PlatformSetWindowBackend(nullptr));
    }

    CXvfbServer m_server;
};

TEST_F(ModalFocusX11Test, OwnerHasTheInputFocusAndItsAcceleratorAfterTheDialogCloses)
{
    CWinApp app(L"Modal Focus X11");
    app.InitApplication();
    CAccelOwner owner;
    owner.m_display = m_server.Display();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"focus owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 500, 350, nullptr, nullptr));
    app.m_pMainWnd = &owner;
    HWND hEdit = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, owner.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(900)), nullptr, nullptr);
    ::SetFocus(hEdit);
    PumpFor(std::chrono::milliseconds(300));
    std::string name;
    ASSERT_TRUE(Xdotool(m_server.Display(), {"getwindowfocus", "getwindowname"}, &name));
    ASSERT_EQ(name, "focus owner");

    CDialog dlg(IDD_SAMPLE, &owner);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(owner.m_bPressed);
    PumpFor(std::chrono::milliseconds(300));

    EXPECT_TRUE(Xdotool(m_server.Display(), {"getwindowfocus", "getwindowname"}, &name));
    EXPECT_EQ(name, "focus owner");
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(::GetFocus(), hEdit);

    // Ctrl+B through the X server reaches the owner's accelerator table.
    ACCEL accel{FVIRTKEY | FCONTROL, 'B', ID_BOLD};
    HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    ASSERT_TRUE(Xdotool(m_server.Display(), {"key", "ctrl+b"}));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (owner.m_nBold == 0 && std::chrono::steady_clock::now() < end) {
        X11BackendSync(*PlatformGetWindowBackend());
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!::TranslateAcceleratorW(owner.m_hWnd, hAccel, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(owner.m_nBold, 1);
    ::DestroyAcceleratorTable(hAccel);

    XWD_IMAGE shot;
    std::string error;
    EXPECT_TRUE(CaptureScreen(m_server.Display(), shot, error)) << error;
    app.m_pMainWnd = nullptr;
    owner.DestroyWindow();
}

// The owner and a modeless Find dialog made before any message is handled,
// as a program that opens it at start-up does: the dialog sets its focus while
// still hidden and is shown afterwards, and the display's focus must follow.
TEST_F(ModalFocusX11Test, ModelessDialogMadeAtStartTakesTheInputFocus)
{
    CWinApp app(L"Modeless Focus X11");
    app.InitApplication();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"focus owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 500, 350, nullptr, nullptr));
    app.m_pMainWnd = &owner;
    auto* pDlg = new CFindReplaceDialog; // deletes itself when its window goes
    ASSERT_TRUE(pDlg->Create(TRUE, L"", nullptr, FR_DOWN, &owner));
    const HWND hDlg = pDlg->GetSafeHwnd();
    PumpFor(std::chrono::milliseconds(500));

    std::string name;
    EXPECT_TRUE(Xdotool(m_server.Display(), {"getwindowfocus", "getwindowname"}, &name));
    EXPECT_EQ(name, "Find");
    EXPECT_EQ(::GetActiveWindow(), hDlg);
    EXPECT_TRUE(Xdotool(m_server.Display(), {"type", "abc"}));
    PumpFor(std::chrono::milliseconds(300));
    CString text;
    pDlg->GetDlgItemText(AFX_IDC_FR_FINDWHAT, text);
    EXPECT_EQ(std::wstring(text.GetString()), L"abc");

    ::DestroyWindow(hDlg);
    app.m_pMainWnd = nullptr;
    owner.DestroyWindow();
}

} // namespace
