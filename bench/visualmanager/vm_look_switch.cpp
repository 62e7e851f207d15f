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
// the live GDI objects over 1,000 switches.
// Part 3: the application's four looks: a headless main window whose ribbon
// draws the caption band, the monitor pane docked at the right with a second
// grid, a grid as the view and a modeless export dialog of 45 controls (50
// toolkit windows) cycles Blue, Gray, White and Black (looks 25-28) through
// CVizoWinApp::SetVisualTheme, timed from the call until every window, the
// non-client areas included, has repainted, beside a switch from XP to XP;
// the style, construction and both colour updates of each look alone; an
// accent change (the desktop accent under the system accent choice) through
// "ImmersiveColorSet"; look 0 to the Scenic look and back in styles 1 and
// 2, 100 times; the image looks 5 -> 6 -> 13 -> 9 -> 5 in turn (each
// switch reads a style document and its strips); the live GDI objects over
// 1,000 switches.
// A benchmark, not a test.
//   vm_look_switch [rounds] [switches]
//   vm_look_switch --smoke       each path once or twice
//   vm_look_switch --looks-only [rounds] [switches]   part 3 alone (for a profiler)
#include "BenchQuantile.h"
#include "VizoThemeSheet.h"

#include "VizoMenuImages.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoVisualManagerScenic.h"
#include "VizoVisualManagerVS2012.h"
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
#include "VizoDialog.h"
#include "VizoDockingControlBar.h"
#include "VizoRecentThemeStyles.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"
#include "VizoVisualThemes.h"

#include "DialogIndirect.h"
#include "Registry.h"

#include "DC.h"
#include "LumbrResources_toolkit.h"
#include "WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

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

// This thread's processor time: the switch and its repaints run on it, so
// other processes on a busy machine do not enter this figure.
double ThreadCpuMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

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


// The main window of part 3: the caption band drawn by the ribbon, the
// monitor pane with a second grid, a grid as the view and the export dialog.
class CMonitorPane : public CVizoDockingControlBar {
public:
    CVizoGridCtrl m_grid;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && lResult != -1) {
            m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(4, 4, 240, 280), this, 0xE860);
            m_grid.InsertColumn(0, L"Status", 110);
            m_grid.InsertColumn(1, L"Count", 110);
            for (int r = 0; r < 12; ++r) {
                CVizoGridRow* pRow = m_grid.CreateRowWithItems(2);
                pRow->GetItem(0)->SetValue(COleVariant(L"valid"), FALSE);
                pRow->GetItem(1)->SetValue(COleVariant(std::to_wstring(r * 17).c_str()), FALSE);
                m_grid.AddRow(pRow, FALSE);
            }
            m_grid.AdjustLayout();
        }
        return lResult;
    }
};

class CExportDialog : public CVizoDialog {
public:
    CExportDialog() : CVizoDialog(4712u, nullptr) {}
    std::vector<std::unique_ptr<CVizoButton>> m_controls;

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"Export", 330, 250);
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
        return TRUE;
    }
    BOOL OnInitDialog() override
    {
        const BOOL bResult = CVizoDialog::OnInitDialog();
        // 45 controls: push buttons, check boxes and radio buttons in turn.
        const DWORD styles[] = {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON};
        for (int i = 0; i < 45; i++) {
            auto control = std::make_unique<CVizoButton>();
            CString label;
            label.Format(L"Option %d", i + 1);
            const int x = 8 + (i % 3) * 160, y = 8 + (i / 3) * 26;
            control->Create(label, WS_CHILD | WS_VISIBLE | styles[i % 3], CRect(x, y, x + 150, y + 22), this, 300 + i);
            m_controls.push_back(std::move(control));
        }
        return bResult;
    }
    void OnOK() override {}
    void OnCancel() override {}
};

class CLooksFrame : public CVizoFrameWnd {
public:
    CVizoRibbonBar m_ribbon{TRUE};
    CMonitorPane m_monitor;
    CVizoGridCtrl m_grid;
    CExportDialog m_dialog;

    BOOL Build()
    {
        if (!m_ribbon.Create(this, 0x50002800, 59398))
            return FALSE;
        CVizoRibbonCategory* pFile = m_ribbon.AddCategory(L"&File", 0, 0);
        CVizoRibbonPanel* pImport = pFile->AddPanel(L"Email Import");
        for (UINT id = 3001; id <= 3003; id++)
            pImport->Add(new CVizoRibbonButton(id, L"Import"));
        CVizoRibbonPanel* pExport = pFile->AddPanel(L"Email Export");
        for (UINT id = 3004; id <= 3005; id++)
            pExport->Add(new CVizoRibbonButton(id, L"Export"));
        m_ribbon.AddCategory(L"&View", 0, 0)->AddPanel(L"Layout")->Add(new CVizoRibbonButton(3007, L"Columns"));
        if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return FALSE;
        for (int c = 0; c < 5; ++c)
            m_grid.InsertColumn(c, L"Column", 110);
        for (int r = 0; r < 200; ++r) {
            CVizoGridRow* pRow = m_grid.CreateRowWithItems(5);
            for (int c = 0; c < 5; ++c)
                pRow->GetItem(c)->SetValue(COleVariant((L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str()), FALSE);
            m_grid.AddRow(pRow, FALSE);
        }
        m_grid.AdjustLayout();
        if (!m_monitor.Create(L"Monitor panel", this, CRect(0, 0, 250, 300), TRUE, 3009, 0x56004140, 32, 15))
            return FALSE;
        m_monitor.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_monitor);
        RecalcLayout();
        m_dialog.EnableVisualManagerStyle(TRUE, TRUE);
        if (!m_dialog.Create(4712u, this))
            return FALSE;
        m_dialog.SetWindowPos(nullptr, 200, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_dialog.ShowWindow(SW_SHOWNOACTIVATE);
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    int CountWindows() const { return 4 + static_cast<int>(m_dialog.m_controls.size()) + 1; }
};

// The desktop accent as the system stores it (ARGB).
void WriteColorization(DWORD dwColor)
{
    HKEY hKey = nullptr;
    if (::RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM", &hKey) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(hKey, L"ColorizationColor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwColor), sizeof(DWORD));
    ::RegCloseKey(hKey);
}

} // namespace

int main(int argc, char** argv)
{
    bool bSmoke = false, bLooksOnly = false;
    std::vector<const char*> args;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            bSmoke = true;
        else if (std::strcmp(argv[i], "--looks-only") == 0)
            bLooksOnly = true;
        else
            args.push_back(argv[i]);
    }
    // The smoke run keeps every path working and measures nothing: one pass
    // of each loop (two where the second pass takes another path).
    const int rounds = bSmoke ? 1 : !args.empty() ? std::max(1, std::atoi(args[0])) : 100;
    const int timedRounds = bSmoke ? 1 : std::max(3, rounds / 5);
    LumbrResources_toolkit();
    VIZOToolkitStartUp();
    vizo_sheet::CThemeSheet sheet;
    g_sheet = &sheet;

    if (!bLooksOnly) {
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
    }

    // Part 2: the application's looks.
    const int switches = bSmoke ? 5 : args.size() > 1 ? std::max(5, std::atoi(args[1])) : 1000;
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
    if (!bLooksOnly) {

    // Construction and both colour updates, before any window exists.
    for (LookRow& row : rows) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(row.look));
        std::vector<double> t;
        for (int i = 0; i < (bSmoke ? 1 : 50); i++) {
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
    for (int i = 0; i < (bSmoke ? 1 : 2); i++)
        for (const LookRow& row : rows)
            app.SetVisualTheme(row.look); // warm every look once
    std::vector<std::vector<double>> times(std::size(rows));
    std::vector<double> xpToXp;
    for (int r = 0; r < timedRounds; r++) {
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
    }

    // Part 3: the application's four looks on its main window.
    struct FourLook {
        int look;
        const char* name;
        double setUp = 0, switchMs = 0, switchCpu = 0;
    };
    FourLook fours[] = {{25, "Blue"}, {26, "Gray"}, {27, "White"}, {28, "Black"}};
    // Style, construction and both colour updates (the glyph re-tints with
    // them), before any window exists.
    for (FourLook& row : fours) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(row.look));
        std::vector<double> t;
        for (int i = 0; i < (bSmoke ? 1 : 50); i++) {
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
            const auto t0 = Clock::now();
            CVizoVisualThemes::ApplyThemeStyle(row.look);
            CVizoVisualManager::SetActiveClass(pClass);
            t.push_back(Ms(t0, Clock::now()));
        }
        row.setUp = Median(t);
    }

    app.SetVisualTheme(2);
    auto* pMain = new CLooksFrame; // deletes itself with its window
    pMain->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 800));
    AfxGetApp()->m_pMainWnd = pMain;
    if (!pMain->Build()) {
        std::fprintf(stderr, "part 3: the main window was not built\n");
        return 1;
    }
    PumpAll();
    for (int i = 0; i < (bSmoke ? 1 : 2); i++)
        for (const FourLook& row : fours) {
            app.SetVisualTheme(row.look); // warm every look once
            PumpAll();
        }
    std::vector<std::vector<double>> fourTimes(std::size(fours)), fourCpu(std::size(fours));
    std::vector<double> xpToXp3, xpToXp3Cpu;
    const UINT nStripsBefore = CVizoMenuImages::GetStripsMade();
    for (int r = 0; r < timedRounds; r++) {
        for (size_t i = 0; i < std::size(fours); i++) {
            const double c0 = ThreadCpuMs();
            const auto t0 = Clock::now();
            app.SetVisualTheme(fours[i].look);
            PumpAll();
            fourTimes[i].push_back(Ms(t0, Clock::now()));
            fourCpu[i].push_back(ThreadCpuMs() - c0);
        }
        app.SetVisualTheme(2);
        PumpAll();
        const double c0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        app.SetVisualTheme(2);
        PumpAll();
        xpToXp3.push_back(Ms(t0, Clock::now()));
        xpToXp3Cpu.push_back(ThreadCpuMs() - c0);
    }
    for (size_t i = 0; i < std::size(fours); i++) {
        fours[i].switchMs = Median(fourTimes[i]);
        fours[i].switchCpu = Median(fourCpu[i]);
    }
    const double xp3 = Median(xpToXp3);
    const double xp3Cpu = Median(xpToXp3Cpu);

    // Look 0 to the Scenic look (12) and back, 100 times, in each style: the
    // image style loads its document and strips on every switch.
    struct ScenicStyleAccess : CVizoVisualManagerScenic {
        // The style the next Scenic manager loads, as the workspace sets it.
        static void Set(int nStyle) { s_nStyle = nStyle; }
    };
    struct ScenicRow {
        int style;
        double to12 = 0, to0 = 0, to12Cpu = 0, to0Cpu = 0;
    } scenicRows[] = {{1}, {2}};
    for (ScenicRow& row : scenicRows) {
        ScenicStyleAccess::Set(row.style);
        app.SetVisualTheme(0);
        PumpAll();
        std::vector<double> to12, to0, to12Cpu, to0Cpu;
        for (int i = 0; i < (bSmoke ? 1 : 100); i++) {
            double c0 = ThreadCpuMs();
            auto t0 = Clock::now();
            app.SetVisualTheme(12);
            PumpAll();
            to12.push_back(Ms(t0, Clock::now()));
            to12Cpu.push_back(ThreadCpuMs() - c0);
            c0 = ThreadCpuMs();
            t0 = Clock::now();
            app.SetVisualTheme(0);
            PumpAll();
            to0.push_back(Ms(t0, Clock::now()));
            to0Cpu.push_back(ThreadCpuMs() - c0);
        }
        row.to12 = Median(to12);
        row.to0 = Median(to0);
        row.to12Cpu = Median(to12Cpu);
        row.to0Cpu = Median(to0Cpu);
    }
    // The image looks in turn, Office 2007 Blue -> Black -> 2010 Blue ->
    // Carbon -> 2007 Blue: each switch reads its style document and strips.
    const int officeCycle[] = {5, 6, 13, 9, 5};
    constexpr int kOfficeSteps = static_cast<int>(std::size(officeCycle)) - 1;
    std::vector<std::vector<double>> officeTimes(kOfficeSteps);
    app.SetVisualTheme(officeCycle[0]);
    PumpAll();
    for (int i = 0; i < (bSmoke ? 1 : std::max(10, rounds)); i++)
        for (int s = 0; s < kOfficeSteps; s++) {
            const auto t0 = Clock::now();
            app.SetVisualTheme(officeCycle[s + 1]);
            PumpAll();
            officeTimes[s].push_back(Ms(t0, Clock::now()));
        }
    ScenicStyleAccess::Set(0);
    app.SetVisualTheme(2);
    PumpAll();
    const UINT nStripsTimed = CVizoMenuImages::GetStripsMade() - nStripsBefore;
    const int nSwitchesTimed = static_cast<int>(xpToXp3.size() * (std::size(fours) + 2));
    const int nStripsKept = CVizoMenuImages::GetStripsKept();

    // The desktop accent changes under the system accent choice, two
    // accents in turn, in Blue and in VS2012 Light; the manager's caption
    // accent afterwards shows that the re-theme happened.
    VizoRecentThemeNeighbour::Get().SetVS2012AccentColor(static_cast<COLORREF>(-1));
    struct AccentRow {
        int look;
        const char* name;
        double ms = 0;
        int followed = 0, changes = 0;
    } accentRows[] = {{25, "Blue"}, {16, "VS2012 Light"}};
    const DWORD accents[] = {0xC4E81123, 0xC40078D7};
    const COLORREF accentRgb[] = {RGB(232, 17, 35), RGB(0, 120, 215)};
    for (AccentRow& row : accentRows) {
        app.SetVisualTheme(row.look);
        PumpAll();
        std::vector<double> accentTimes;
        // Both accents in turn, so that each change is a change.
        for (int i = 0; i < (bSmoke ? 2 : std::max(4, rounds / 5)); i++) {
            WriteColorization(accents[i % 2]);
            const auto t0 = Clock::now();
            ::SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
            PumpAll();
            accentTimes.push_back(Ms(t0, Clock::now()));
            auto* pVS = DYNAMIC_DOWNCAST(CVizoVisualManagerVS2012, CVizoVisualManager::GetActive());
            row.followed += pVS != nullptr && pVS->GetCaptionAccentColor() == accentRgb[i % 2];
            row.changes++;
        }
        row.ms = Median(accentTimes);
    }
    WriteColorization(0xC40078D7);
    ::SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    PumpAll();

    app.SetVisualTheme(25);
    PumpAll();
    const DWORD gdiFirst3 = LiveGdiObjects();
    for (int i = 0; i < switches; i++) {
        app.SetVisualTheme(fours[(i + 1) % std::size(fours)].look);
        PumpAll();
    }
    app.SetVisualTheme(25);
    PumpAll();
    const DWORD gdiAfter3 = LiveGdiObjects();

    std::printf("part 3: a 1280x800 main window (caption band, ribbon, docked pane, two grids, a dialog) with %d "
                "toolkit windows, SetVisualTheme to each of the four looks\n",
                pMain->CountWindows());
    std::printf("  XP to XP         %7.2f ms  (processor %.2f ms)\n", xp3, xp3Cpu);
    for (const ScenicRow& row : scenicRows) {
        const bool met = row.style == 1 ? row.to12 < 30 && row.to0 < 30 : row.to12 <= 1.3 * xp3 && row.to0 <= 1.3 * xp3;
        std::printf("  look 0 <-> Scenic %d: to 12 %7.2f ms (processor %.2f), back to 0 %7.2f ms (processor %.2f); "
                    "%.2fx / %.2fx XP to XP; target %s %s\n",
                    row.style, row.to12, row.to12Cpu, row.to0, row.to0Cpu, row.to12 / xp3, row.to0 / xp3,
                    row.style == 1 ? "< 30 ms a switch" : "<= 1.3x XP to XP each way", met ? "met" : "MISSED");
    }
    for (int s = 0; s < kOfficeSteps; s++) {
        const double med = Median(officeTimes[s]), p95 = bench::Quantile(officeTimes[s], 0.95);
        std::printf("  look %2d -> %2d     median %7.2f ms, p95 %7.2f ms, target < 80 ms %s\n", officeCycle[s],
                    officeCycle[s + 1], med, p95, med < 80 && p95 < 80 ? "met" : "MISSED");
    }
    for (const FourLook& row : fours) {
        const bool met = row.switchMs < 50 && row.switchMs <= 1.3 * xp3;
        std::printf("  to %-12s  %7.2f ms  %.2fx XP to XP, target < 50 ms and <= 1.3x %s (processor %.2f ms, %.2fx); "
                    "style, construction and colours %.3f ms, target < 3 ms %s\n",
                    row.name, row.switchMs, row.switchMs / xp3, met ? "met" : "MISSED", row.switchCpu,
                    row.switchCpu / xp3Cpu, row.setUp,
                    row.setUp < 3 ? "met" : "MISSED");
    }
    std::printf("  glyph strips made in the %d timed switches: %u (%d kept for reuse)\n", nSwitchesTimed, nStripsTimed,
                nStripsKept);
    for (const AccentRow& row : accentRows)
        std::printf("  accent change    %7.2f ms  in %s (\"ImmersiveColorSet\" under the system accent; caption accent "
                    "followed %d of %d) target < 60 ms %s\n",
                    row.ms, row.name, row.followed, row.changes, row.ms < 60 ? "met" : "MISSED");
    std::printf("  live GDI objects %lu before %d switches, %lu after %s\n", static_cast<unsigned long>(gdiFirst3), switches,
                static_cast<unsigned long>(gdiAfter3), gdiFirst3 == gdiAfter3 ? "(stable)" : "(GROWING)");

    AfxGetApp()->m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    PumpAll();
    CVizoVisualManager::DestroyActive(FALSE);
    return 0;
}
