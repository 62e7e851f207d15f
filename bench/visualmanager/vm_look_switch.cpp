// The look switch: a headless 1920 x 1080 frame whose 300 child windows each
// paint their part of the chrome sheet; SetActiveClass default -> XP ->
// default, 100 times (each call returns after the synchronous redraw),
// beside a plain RedrawAll of the same windows. A benchmark, not a test.
//   vm_look_switch [rounds]
#include "VizoThemeSheet.h"

#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWindowRegistry.h"

#include "VizoToolkitStartUp.h"

#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCols = 20, kRows = 15; // 300 children of 96 x 72
constexpr int kChildW = vizo_sheet::kChromeWidth / kCols, kChildH = vizo_sheet::kChromeHeight / kRows;

vizo_sheet::CThemeSheet* g_sheet = nullptr;
long g_paints = 0;

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        {
            CPaintDC dc(CWnd::FromHandle(hwnd));
            const int index = static_cast<int>(::GetWindowLongPtrW(hwnd, GWLP_ID));
            const int x = (index % kCols) * kChildW, y = (index / kCols) * kChildH;
            dc.FillSolidRect(CRect(0, 0, kChildW, kChildH), ::GetSysColor(COLOR_BTNFACE));
            dc.SetViewportOrg(-x, -y);
            g_sheet->PaintChrome(&dc, CRect(x, y, x + kChildW, y + kChildH));
        }
        g_paints++;
        return 0;
    }
    default:
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    vizo_sheet::CThemeSheet sheet;
    g_sheet = &sheet;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.lpszClassName = L"LumbrLookSwitchFrame";
    ::RegisterClassW(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = L"LumbrLookSwitchChild";
    ::RegisterClassW(&wc);
    HWND frame = ::CreateWindowExW(0, L"LumbrLookSwitchFrame", L"look switch", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   vizo_sheet::kChromeWidth, vizo_sheet::kChromeHeight, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < kCols * kRows; i++)
        ::CreateWindowExW(0, L"LumbrLookSwitchChild", L"", WS_CHILD | WS_VISIBLE, (i % kCols) * kChildW, (i / kCols) * kChildH,
                          kChildW, kChildH, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), nullptr, nullptr);
    VIZOGetFrameList().Add(frame);
    ::UpdateWindow(frame);

    // Warm both looks once.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));

    g_paints = 0;
    const auto s0 = Clock::now();
    for (int i = 0; i < rounds; i++) {
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
    }
    const double perSwitch = Ms(s0, Clock::now()) / (2.0 * rounds);
    const long switchPaints = g_paints;

    // The plain redraw alternates the looks' costs the same way: half the
    // redraws in each look would need a switch, so it redraws the default
    // look and, separately, XP.
    g_paints = 0;
    const auto r0 = Clock::now();
    for (int i = 0; i < rounds; i++)
        CVizoVisualManager::RedrawAll();
    const double redrawDefault = Ms(r0, Clock::now()) / rounds;
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    const auto x0 = Clock::now();
    for (int i = 0; i < rounds; i++)
        CVizoVisualManager::RedrawAll();
    const double redrawXP = Ms(x0, Clock::now()) / rounds;
    const double redraw = (redrawDefault + redrawXP) / 2;

    std::printf("vm_look_switch: %d rounds default -> XP -> default, a %dx%d frame with %d child windows\n", rounds,
                vizo_sheet::kChromeWidth, vizo_sheet::kChromeHeight, kCols * kRows);
    std::printf("  switch           %7.2f ms  (%ld child paints in all)  target < 50 ms %s\n", perSwitch, switchPaints,
                perSwitch < 50 ? "met" : "MISSED");
    std::printf("  plain RedrawAll  %7.2f ms  (default %.2f, XP %.2f)  ratio %.2fx, target <= 1.25x %s\n", redraw,
                redrawDefault, redrawXP, perSwitch / redraw, perSwitch <= 1.25 * redraw ? "met" : "MISSED");

    VIZOGetFrameList().Remove(frame);
    ::DestroyWindow(frame);
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
