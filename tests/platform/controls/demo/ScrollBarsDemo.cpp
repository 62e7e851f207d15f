// Windows with their own scroll bars on a real display: a view of 200
// numbered lines and a wide row of columns, scrolled by its bars (arrows,
// track, thumb) through the window system's default tracking, and a list
// box of 40 items beside it, in one frame. By hand: `scroll_bars_demo [--display :N]`; it prints
// "ready" once shown and one line per request it answers:
//   scroll V|H CODE POS
#include "ControlDefs.h"
#include "WinGdi.h"
#include "WinUser.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "../../../support/X11Demo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Shows a scrolling view and a list box in one frame and prints each scroll request the view
// receives. WM_SIZE sets the bars' ranges from the client area, and the default window procedure
// turns presses on the bars into WM_VSCROLL and WM_HSCROLL. Scroll stores the new position in the
// bar, shifts the pixels and repaints the uncovered strip, while Paint reads the positions back.
// The bars are thus the only record of where the view stands, in lines vertically and in pixels
// horizontally.
constexpr int kLines = 200, kLineHeight = 18, kColumns = 30, kColumnWidth = 60;

void UpdateBars(HWND h)
{
    RECT rc;
    GetClientRect(h, &rc);
    // Only whole lines count as the page: a client area 340 high gives 340 / 18 = 18, so the last
    // position is 200 - 18 = 182. Leaving out SIF_POS keeps the present position where the new
    // range allows it.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, kLines - 1, static_cast<UINT>(rc.bottom / kLineHeight), 0, 0};
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    SCROLLINFO sh{sizeof(sh), SIF_RANGE | SIF_PAGE, 0, kColumns * kColumnWidth - 1, static_cast<UINT>(rc.right), 0, 0};
    SetScrollInfo(h, SB_HORZ, &sh, TRUE);
}

void Scroll(HWND h, int bar, UINT code)
{
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(h, bar, &si);
    // A sideways step is 60 / 4 = 15 pixels, as that bar counts pixels, not columns.
    const int line = bar == SB_VERT ? 1 : kColumnWidth / 4;
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    // The tracked position comes from the bar because nPos stays at the old place until the view
    // moves it.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    // SB_ENDSCROLL lands here: it is printed with the present position and moves nothing.
    default: break;
    }
    // This is the position asked for, before clamping: a line up at the top prints -1.
    std::printf("scroll %c %u %d\n", bar == SB_VERT ? 'V' : 'H', code, pos);
    std::fflush(stdout);
    SCROLLINFO set{sizeof(set), SIF_POS, 0, 0, 0, pos, 0};
    // SetScrollInfo returns the position after clamping, so the pixels move only as far as the bar
    // did.
    const int now = SetScrollInfo(h, bar, &set, TRUE);
    if (now == si.nPos)
        return;
    const int step = (si.nPos - now) * (bar == SB_VERT ? kLineHeight : 1);
    ScrollWindowEx(h, bar == SB_VERT ? 0 : step, bar == SB_VERT ? step : 0, nullptr, nullptr, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
    // Painting at once keeps the view in step with a thumb drag, whose requests come from inside
    // the tracking loop.
    UpdateWindow(h);
}

void Paint(HWND h)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    const int top = GetScrollPos(h, SB_VERT), left = GetScrollPos(h, SB_HORZ);
    SetBkMode(dc, TRANSPARENT);
    // Only lines touching the update area are drawn: with top 10 and rcPaint.top 40 the first is
    // 10 + 40 / 18 = 12, at y 36.
    for (int i = std::max(0, top + ps.rcPaint.top / kLineHeight); i < kLines && (i - top) * kLineHeight < ps.rcPaint.bottom; ++i) {
        for (int c = 0; c < kColumns; ++c) {
            const int x = c * kColumnWidth - left;
            if (x + kColumnWidth < ps.rcPaint.left || x > ps.rcPaint.right)
                continue;
            const std::wstring s = L"L" + std::to_wstring(i + 1) + L"." + std::to_wstring(c + 1);
            TextOutW(dc, x + 4, (i - top) * kLineHeight + 2, s.c_str(), static_cast<int>(s.size()));
        }
    }
    EndPaint(h, &ps);
}

LRESULT CALLBACK ViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        UpdateBars(h);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        Scroll(h, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_PAINT:
        Paint(h);
        return 0;
    default:
        return DefWindowProcW(h, msg, wParam, lParam);
    }
}

LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv))
        return 1;
    PlatformRegisterStandardControls();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ViewProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"ScrollBarsDemoView";
    RegisterClassExW(&wc);
    // The structure is reused, so the frame class keeps the cursor and size set above.
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
    wc.lpszClassName = L"ScrollBarsDemoFrame";
    RegisterClassExW(&wc);
    HWND frame = CreateWindowExW(0, L"ScrollBarsDemoFrame", L"Scroll bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 700,
                                 420, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(WS_EX_CLIENTEDGE, L"ScrollBarsDemoView", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 8, 8, 480, 360,
                    frame, nullptr, nullptr, nullptr);
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 500, 8,
                               170, 200, frame, nullptr, nullptr, nullptr);
    for (int i = 1; i <= 40; ++i) {
        const std::wstring s = L"Item " + std::to_wstring(i);
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    std::printf("ready\n");
    // The flush gets the word out at once even when the output is a pipe.
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
