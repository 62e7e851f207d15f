// The look switch.
// Part 1: a headless 1920 x 1080 frame whose 300 child windows each paint
// their part of the chrome sheet; SetActiveClass default -> XP -> default,
// 100 times (each call returns after the synchronous redraw), beside a plain
// RedrawAll of the same windows.
// Part 2: the application's switch: a headless toolkit frame with 50 toolkit
// windows (four toolbars, two tab windows with four pages each, 35 dialog
// buttons, a grid of 200 rows) cycles the looks 2, 3, 4, 10, 11 (Office XP,
// Office 2003, VS2005, VS2008, VS2010) through CVizoWinApp::SetVisualTheme,
// timed from the call until every window has repainted, beside a switch
// from XP to XP; each theme's construction with its colour updates alone;
// the live GDI objects over 1,000 switches. A benchmark, not a test.
//   vm_look_switch [rounds] [switches]
#include "VizoThemeSheet.h"

#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWindowRegistry.h"

#include "VizoToolkitStartUp.h"
#include "VizoThemes.h"
#include "VizoWinApp.h"
#include "VizoVisualThemes.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoTabWnd.h"
#include "VizoButton.h"
#include "VizoGridCtrl.h"
#include "VizoFrameWnd.h"
#include "VizoFrameRegistration.h"
#include "VizoDockingRegistration.h"

#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void PumpAll()
{
    MSG m;
    for (int guard = 0; guard < 1000000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

DWORD LiveGdiObjects() { return ::GetGuiResources(nullptr, GR_GDIOBJECTS); }

// The application frame of part 2 and its 50 toolkit windows.
struct CAppWindows {
    CVizoFrameWnd* pFrame = nullptr;
    std::vector<std::unique_ptr<CWnd>> children;
    int nWindows = 0;

    void Build()
    {
        pFrame = new CVizoFrameWnd;
        pFrame->Create(nullptr, L"look switch", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800));
        AfxGetApp()->m_pMainWnd = pFrame;
        for (int b = 0; b < 4; b++) {
            auto bar = std::make_unique<CVizoToolBar>();
            bar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE830 + b);
            for (int i = 0; i < 12; i++)
                bar->InsertButton(new CVizoToolbarButton(3000u + b * 20 + i, i));
            bar->SetWindowPos(nullptr, 0, b * 28, 640, 28, SWP_NOZORDER | SWP_NOACTIVATE);
            children.push_back(std::move(bar));
            nWindows++;
        }
        for (int t = 0; t < 2; t++) {
            auto tabs = std::make_unique<CVizoTabWnd>();
            tabs->Create(t == 0 ? CVizoTabWnd::STYLE_FLAT : CVizoTabWnd::STYLE_3D_ROUNDED, CRect(660 + t * 310, 0, 960 + t * 310, 240),
                         pFrame, 0xE840 + t, t == 0 ? CVizoBaseTabWnd::LOCATION_BOTTOM : CVizoBaseTabWnd::LOCATION_TOP);
            nWindows++;
            for (int p = 0; p < 4; p++) {
                auto page = std::make_unique<CVizoButton>();
                CString label;
                label.Format(L"Page %d", p + 1);
                page->Create(label, WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 10, 10), tabs.get(), 100 + p);
                tabs->AddTab(page.get(), label);
                children.push_back(std::move(page));
                nWindows++;
            }
            children.push_back(std::move(tabs));
        }
        for (int i = 0; i < 35; i++) {
            auto button = std::make_unique<CVizoButton>();
            const DWORD styles[] = {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON};
            CString label;
            label.Format(L"Control %d", i + 1);
            const int x = 8 + (i % 3) * 200, y = 130 + (i / 3) * 30;
            button->Create(label, WS_CHILD | WS_VISIBLE | styles[i % 3], CRect(x, y, x + 190, y + 26), pFrame, 200 + i);
            children.push_back(std::move(button));
            nWindows++;
        }
        auto grid = std::make_unique<CVizoGridCtrl>();
        grid->Create(WS_CHILD | WS_VISIBLE, CRect(660, 260, 1270, 790), pFrame, 0xE850);
        for (int c = 0; c < 5; ++c)
            grid->InsertColumn(c, L"Column", 110);
        for (int r = 0; r < 200; ++r) {
            CVizoGridRow* pRow = grid->CreateRowWithItems(5);
            for (int c = 0; c < 5; ++c)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str()), FALSE);
            grid->AddRow(pRow, FALSE);
        }
        grid->AdjustLayout();
        children.push_back(std::move(grid));
        nWindows++;
        ::UpdateWindow(pFrame->GetSafeHwnd());
        PumpAll();
    }
    void Destroy()
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        pFrame->DestroyWindow(); // the frame deletes itself
        children.clear();
    }
};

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
    PumpAll();

    // Part 2: the application's looks.
    const int switches = argc > 2 ? std::max(5, std::atoi(argv[2])) : 1000;
    VIZORegisterThemes();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    CVizoWinApp app(FALSE);
    app.InitApplication();
    struct LookRow {
        int look;
        const char* name;
        double construct = 0, switchMs = 0;
    };
    LookRow rows[] = {{2, "Office XP"}, {3, "Office 2003"}, {4, "VS2005"}, {10, "VS2008"}, {11, "VS2010"}};

    // Construction and both colour updates, before any window exists.
    for (LookRow& row : rows) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(row.look));
        std::vector<double> t;
        for (int i = 0; i < 50; i++) {
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
            const auto t0 = Clock::now();
            CVizoVisualManager::SetActiveClass(pClass);
            t.push_back(Ms(t0, Clock::now()));
        }
        row.construct = Median(t);
    }

    CAppWindows windows;
    app.SetVisualTheme(2);
    windows.Build();
    for (int i = 0; i < 2; i++)
        for (const LookRow& row : rows)
            app.SetVisualTheme(row.look); // warm every look once
    std::vector<std::vector<double>> times(std::size(rows));
    std::vector<double> xpToXp;
    for (int r = 0; r < std::max(3, rounds / 5); r++) {
        for (size_t i = 0; i < std::size(rows); i++) {
            const auto t0 = Clock::now();
            app.SetVisualTheme(rows[i].look);
            PumpAll();
            times[i].push_back(Ms(t0, Clock::now()));
        }
        app.SetVisualTheme(2);
        PumpAll();
        const auto t0 = Clock::now();
        app.SetVisualTheme(2);
        PumpAll();
        xpToXp.push_back(Ms(t0, Clock::now()));
    }
    for (size_t i = 0; i < std::size(rows); i++)
        rows[i].switchMs = Median(times[i]);
    const double xp = Median(xpToXp);

    app.SetVisualTheme(2);
    PumpAll();
    const DWORD gdiFirst = LiveGdiObjects();
    for (int i = 0; i < switches; i++) {
        app.SetVisualTheme(rows[i % std::size(rows)].look);
        PumpAll();
    }
    app.SetVisualTheme(2);
    PumpAll();
    const DWORD gdiAfter = LiveGdiObjects();

    std::printf("part 2: a 1280x800 toolkit frame with %d toolkit windows, SetVisualTheme to each look\n", windows.nWindows);
    std::printf("  XP to XP         %7.2f ms\n", xp);
    for (const LookRow& row : rows) {
        const bool met = row.switchMs < 40 && row.switchMs <= 1.3 * xp;
        std::printf("  to %-12s  %7.2f ms  %.2fx XP to XP, target < 40 ms and <= 1.3x %s; construction %.3f ms, target < 1 ms %s\n",
                    row.name, row.switchMs, row.switchMs / xp, met ? "met" : "MISSED", row.construct,
                    row.construct < 1 ? "met" : "MISSED");
    }
    std::printf("  live GDI objects %lu before %d switches, %lu after %s\n", static_cast<unsigned long>(gdiFirst), switches,
                static_cast<unsigned long>(gdiAfter), gdiFirst == gdiAfter ? "(stable)" : "(GROWING)");

    windows.Destroy();
    PumpAll();
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
