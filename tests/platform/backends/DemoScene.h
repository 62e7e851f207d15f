// The demo scene: a framed top-level window with two child panels and a
// blinking child driven by a timer, and an owned popup beside it. Every
// window paints one solid colour, so a screenshot can be checked pixel by
// pixel without fonts. Works on any back end.
#pragma once

#include "DeviceContext.h"
#include "WinUser.h"

namespace demo {

constexpr COLORREF kLeft = RGB(30, 90, 200);
constexpr COLORREF kRight = RGB(40, 170, 80);
constexpr COLORREF kPopup = RGB(250, 210, 40);
constexpr COLORREF kBlinkOn = RGB(220, 40, 40);
constexpr COLORREF kBlinkOff = RGB(255, 255, 255);
constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkMs = 100;

// Frame at (100, 100), 400 x 300; its client area starts at (108, 131).
constexpr int kFrameX = 100, kFrameY = 100, kFrameW = 400, kFrameH = 300;
// With the frame at 100, the client origin is 100 + 8 = 108 across and 100 + 8 + 23 = 131 down.
// Tests sample pixels relative to it, so it has to agree with the frame metrics of the back end in
// use.
constexpr int kClientX = kFrameX + 8, kClientY = kFrameY + 8 + 23;
// Popup at (540, 150), 160 x 100.
constexpr int kPopupX = 540, kPopupY = 150, kPopupW = 160, kPopupH = 100;

struct SCENE {
    HWND frame = nullptr;
    HWND left = nullptr;
    HWND right = nullptr;
    HWND blinker = nullptr;
    HWND popup = nullptr;
    int ticks = 0;
};

// The static inside an inline function gives one shared pointer for the program without a separate
// definition. It is null before the first Create and after Destroy, which is why SolidProc tests
// it first.
inline SCENE*& Current()
{
    static SCENE* scene = nullptr;
    return scene;
}

inline LRESULT SolidProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        // The colour is kept in the window's user data, so one procedure can paint the frame, the
        // panels, the blinker and the popup.
        PlatformFillDC(dc, rc, static_cast<COLORREF>(GetWindowLongPtrW(h, GWLP_USERDATA)));
        EndPaint(h, &ps);
        return 0;
    }
    case WM_TIMER:
        if (w == kBlinkTimer && Current() && h == Current()->frame) {
            HWND b = Current()->blinker;
            // The count goes up before the test: tick 1 is odd and gives kBlinkOn, tick 2 gives
            // kBlinkOff again.
            const bool on = (++Current()->ticks % 2) == 1;
            SetWindowLongPtrW(b, GWLP_USERDATA, on ? kBlinkOn : kBlinkOff);
            InvalidateRect(b, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (Current() && h == Current()->frame)
            KillTimer(h, kBlinkTimer);
        break;
    default:
        break;
    }
    return DefWindowProcW(h, msg, w, l);
}

inline bool Create(SCENE& s)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    // A second Create in the same process finds the class registered and skips the registration,
    // which would fail for a duplicate name.
    if (!GetClassInfoExW(nullptr, L"DemoSolid", &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof(WNDCLASSEXW);
        wc.lpfnWndProc = SolidProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = L"DemoSolid";
        if (!RegisterClassExW(&wc))
            return false;
    }
    // The pointer is kept until Destroy, so the scene has to outlive its windows.
    Current() = &s;
    s.frame = CreateWindowExW(0, L"DemoSolid", L"Demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kFrameX, kFrameY, kFrameW, kFrameH,
                              nullptr, nullptr, nullptr, nullptr);
    if (!s.frame)
        return false;
    // The colour is set before ShowWindow so that the first paint already finds it.
    SetWindowLongPtrW(s.frame, GWLP_USERDATA, GetSysColor(COLOR_BTNFACE));
    auto child = [&](int x, int y, int cx, int cy, COLORREF color, UINT id) {
        HWND h = CreateWindowExW(0, L"DemoSolid", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, cx, cy, s.frame,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        SetWindowLongPtrW(h, GWLP_USERDATA, color);
        return h;
    };
    s.left = child(10, 10, 170, 200, kLeft, 1);
    s.right = child(200, 10, 170, 200, kRight, 2);
    s.blinker = child(10, 220, 60, 30, kBlinkOff, 3);
    s.popup = CreateWindowExW(WS_EX_TOOLWINDOW, L"DemoSolid", L"", WS_POPUP | WS_BORDER, kPopupX, kPopupY, kPopupW, kPopupH, s.frame,
                              nullptr, nullptr, nullptr);
    SetWindowLongPtrW(s.popup, GWLP_USERDATA, kPopup);
    ShowWindow(s.frame, SW_SHOW);
    // Showing without activation leaves the frame the active window.
    ShowWindow(s.popup, SW_SHOWNOACTIVATE);
    SetTimer(s.frame, kBlinkTimer, kBlinkMs, nullptr);
    UpdateWindow(s.frame);
    UpdateWindow(s.popup);
    return true;
}

inline void Destroy(SCENE& s)
{
    // Current() is cleared only after DestroyWindow, because the WM_DESTROY branch needs it to
    // recognise the frame and kill the timer.
    if (IsWindow(s.frame))
        DestroyWindow(s.frame); // the owned popup goes with it
    Current() = nullptr;
}

} // namespace demo
