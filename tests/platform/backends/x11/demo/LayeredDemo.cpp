// Layered windows on a real display: over a grey frame, a layered popup
// that never set its blend (nothing may show: its class brush is red), a
// popup with a per-pixel-alpha picture from UpdateLayeredWindow that is then
// invalidated and grown (its class brush is magenta: any magenta means the
// picture was painted over), and one with SetLayeredWindowAttributes (blue).
// By hand: `x11_layered_demo [--display :N]`; prints "ready" once all is
// shown and ends when the frame is closed.
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"
#include "X11Backend.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

HWND Make(const wchar_t* cls, DWORD exStyle, DWORD style, int x, int y, int cx, int cy, HWND owner)
{
    return CreateWindowExW(exStyle, cls, L"", style, x, y, cx, cy, owner, nullptr, nullptr, nullptr);
}

void Register(const wchar_t* name, COLORREF color)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(color);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

LRESULT FrameProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, w, l);
}

// A green disc fading out towards its rim, premultiplied.
void GivePicture(HWND h, int size)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size;
    bmi.bmiHeader.biHeight = -size;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<std::uint32_t*>(bits);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const auto a = static_cast<std::uint32_t>(d >= 1 ? 0 : 255 * (1 - d * d * d));
            p[y * size + x] = (a << 24) | ((a * 200 / 255) << 8);
        }
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    POINT src{0, 0};
    SIZE sz{size, size};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(h, nullptr, nullptr, &sz, mem, &src, 0, &blend, ULW_ALPHA);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
    std::unique_ptr<CWindowBackend> backend = CreateX11Backend(display);
    if (!backend || !PlatformSetWindowBackend(std::move(backend))) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(160, 160, 160));
    wc.lpszClassName = L"LayeredDemoFrame";
    RegisterClassExW(&wc);
    Register(L"LayeredUnset", RGB(255, 0, 0));
    Register(L"LayeredPicture", RGB(255, 0, 255));
    Register(L"LayeredConstant", RGB(0, 0, 255));

    HWND frame = Make(L"LayeredDemoFrame", 0, WS_OVERLAPPEDWINDOW, 60, 60, 560, 360, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    const DWORD ex = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    HWND unset = Make(L"LayeredUnset", ex, WS_POPUP, 90, 120, 140, 140, frame);
    HWND picture = Make(L"LayeredPicture", ex, WS_POPUP, 260, 110, 160, 160, frame);
    HWND constant = Make(L"LayeredConstant", ex, WS_POPUP, 450, 140, 100, 100, frame);
    ShowWindow(unset, SW_SHOWNOACTIVATE);
    GivePicture(picture, 160);
    ShowWindow(picture, SW_SHOWNOACTIVATE);
    InvalidateRect(picture, nullptr, TRUE);
    SetWindowPos(picture, nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(constant, SW_SHOWNOACTIVATE);
    SetLayeredWindowAttributes(constant, 0, 255, LWA_ALPHA);
    std::printf("ready\n");
    std::fflush(stdout);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
