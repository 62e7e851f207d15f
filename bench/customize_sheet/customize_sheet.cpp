// The customise sheet's costs, headless, XP look, medians and 95th
// percentiles.
// The catalogue: a frame whose menu bar holds 40 menus of 75 commands (3,000, one
// text in ten repeated), 400 accelerators and 10 toolbars: the catalogue
// (a sheet without a window), Create to first paint, and the Commands
// page switched to "All Commands" beside the same names sorted with
// std::stable_sort and wcscmp into a plain list box.
// The editor: the image editor's grid, 32 x 32 in a 400-pixel area: a full
// redraw beside the 1,024 cells filled with Cairo, and a pencil step.
// Leaks: sheet open-close cycles: windows and GDI objects as after the
// first.
//   customize_sheet [runs] [cycles]
//   customize_sheet --smoke      each path once (two leak cycles)
// Exits non-zero only when a run went wrong, never for a missed target.
#include <cairo.h>

#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"
#include "ImagePaintArea.h"
#include "VizoCustomizePage.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "ListBox.h"
#include "LumbrResources_toolkit.h"
#include "Menu.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time cannot distort a sample, and the double
// result keeps fractions of a millisecond.
double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Takes the samples by value, because it sorts them and callers go on using theirs in run order.
// The index is q times the count, rounded down: 30 samples give index 15 for the median and 28 for
// q = 0.95. The cap at size - 1 keeps q = 1 inside the vector, and no samples give 0.
double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// The null form of b fills the comparison columns with dashes of the same width, so rows stay
// aligned under the header that main prints with matching field widths.
void Row(const char* what, const std::vector<double>& a, const std::vector<double>* b, const char* target)
{
    if (b != nullptr)
        std::printf("%-34s %8.3f %8.3f   %8.3f %8.3f   %s\n", what, Quantile(a, 0.5), Quantile(a, 0.95),
                    Quantile(*b, 0.5), Quantile(*b, 0.95), target);
    else
        std::printf("%-34s %8.3f %8.3f   %8s %8s   %s\n", what, Quantile(a, 0.5), Quantile(a, 0.95), "-", "-",
                    target);
}

// std::exit does not unwind main, so its local objects are not destroyed. The noreturn mark lets
// callers go on without handling the failed case.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "customize_sheet: %s\n", what);
    std::exit(2);
}

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

// EnumChildWindows already descends to grandchildren and deeper, so one call for each top-level
// window is enough, and CountChild must not recurse or windows would be counted twice.
BOOL CALLBACK CountTop(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    ::EnumChildWindows(hWnd, CountChild, lParam);
    return TRUE;
}

// Counts this thread's top-level windows and all their descendants. Both callbacks add to the same
// nCount, whose address travels through lParam.
DWORD UserObjects()
{
    DWORD nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTop, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

DWORD GdiObjects()
{
    return ::GetGuiResources(nullptr, GR_GDIOBJECTS);
}

constexpr int kMenus = 40;
constexpr int kPerMenu = 75;

// 40 menus x 75 commands; every tenth text repeats the one before it.
HMENU MakeMenu()
{
    CMenu menu;
    menu.CreateMenu();
    // Ids run on across the menus, from 5000 to 7999. The accelerators and toolbar buttons in main
    // reuse the low end of this range, so a change here must be carried there.
    UINT uiCmd = 5000;
    for (int m = 0; m < kMenus; ++m) {
        CMenu sub;
        sub.CreatePopupMenu();
        for (int i = 0; i < kPerMenu; ++i) {
            wchar_t szText[64];
            // The last of each ten takes the number of the one before it: in menu 0, items 8 and 9
            // both read "EUpper command 8", and only the part after the tab differs, Ctrl+8 and
            // Ctrl+9. The leading letter wraps after 26 menus, so menus 0 and 26 hold the same
            // texts too.
            const int n = i % 10 == 9 ? i - 1 : i;
            std::swprintf(szText, 64, L"%lc%ls command %d\tCtrl+%d", L'A' + (n * 7 + m) % 26, (n % 3 == 0) ? L"lower" : L"Upper", n, i % 10);
            sub.AppendMenu(MF_STRING, uiCmd++, szText);
        }
        wchar_t szMenu[32];
        std::swprintf(szMenu, 32, L"Menu %d", m);
        // Detach hands the popup to the parent menu. Without it, the destructor of sub would
        // destroy the handle at the end of this pass.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), szMenu);
    }
    return menu.Detach();
}

// The catalogue's names of all commands, as the page shows them.
std::vector<CString> AllNames(const CVizoToolbarCustomize& sheet)
{
    std::vector<CString> names;
    // A missing category leaves the list empty, which main then reports as lost commands.
    if (const auto* pAll = sheet.GetCatalogue().Find(sheet.GetAllCommandsName()))
        for (const CVizoToolbarButton* p : pAll->m_buttons)
            names.push_back(p->m_strTextCustom.IsEmpty() ? p->m_strText : p->m_strTextCustom);
    return names;
}

// Appends one sample per run to times and also returns their median. The surface is made once
// outside the timer, while the context and the final flush are inside it.
double CairoCells(int nCells, int cxCell, int nRuns, std::vector<double>& times)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 400);
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = Clock::now();
        cairo_t* cr = cairo_create(target);
        for (int i = 0; i < nCells; ++i) {
            const int x = (i % 32) * cxCell, y = (i / 32) * cxCell;
            cairo_set_source_rgb(cr, (i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0);
            // The extra pixel at the left and top leaves a grid line between cells. With cells of
            // 12, i = 33 is column 1, row 1, filled from (13, 13) with a side of 11.
            cairo_rectangle(cr, x + 1, y + 1, cxCell - 1, cxCell - 1);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(target);
        times.push_back(MsSince(t0));
    }
    cairo_surface_destroy(target);
    return Quantile(times, 0.5);
}

} // namespace

int main(int argc, char** argv)
{
    bool bSmoke = false;
    std::vector<int> numbers;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            bSmoke = true;
        else
            numbers.push_back(std::max(1, std::atoi(argv[i])));
    }
    // The smoke run keeps the paths working: one run each, and two leak
    // cycles, so that one cycle's growth still shows.
    const int nRuns = bSmoke ? 1 : numbers.size() > 0 ? numbers[0] : 30;
    const int nCycles = bSmoke ? 2 : numbers.size() > 1 ? numbers[1] : 100;

    LumbrResources_toolkit();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    CWinApp app(L"customize_sheet");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterToolbarServices();
    CVizoWorkspace workspace;
    workspace.m_bCreateMenuBar = TRUE;
    // Chosen before any window exists, so the frame, its bars and every sheet are created under
    // the same look.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));

    // ---- the frame ----
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 800)))
        Fail("no frame");
    app.m_pMainWnd = pFrame;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    ::SetMenu(pFrame->GetSafeHwnd(), MakeMenu());
    if (!pFrame->GetFrameImpl().CreateMenuBar())
        Fail("no menu bar");
    std::vector<ACCEL> accels;
    // The ids 5000 to 5399 cover the first five menus and 25 commands of the sixth. The letters
    // repeat after 26, so 5000 and 5026 both have Ctrl+A.
    for (int i = 0; i < 400; ++i)
        accels.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | FCONTROL), static_cast<WORD>('A' + i % 26),
                               static_cast<WORD>(5000 + i)});
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(accels.data(), static_cast<int>(accels.size()));
    // The vector owns the bars and must keep them alive while they are docked; it is emptied just
    // before the frame is destroyed.
    std::vector<std::unique_ptr<CVizoToolBar>> bars;
    for (int b = 0; b < 10; ++b) {
        auto bar = std::make_unique<CVizoToolBar>();
        if (!bar->Create(pFrame, VIZO_DEFAULT_TOOLBAR_STYLE, 0xE801 + static_cast<UINT>(b)))
            Fail("no toolbar");
        // The ten bars carry ids 5000 to 5079, which are commands the menus already hold, so the
        // buttons add no new ids.
        for (int i = 0; i < 8; ++i)
            bar->InsertButton(new CVizoToolbarButton(5000u + static_cast<UINT>(b * 8 + i), -1, L"B"));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(bar.get());
        bars.push_back(std::move(bar));
    }
    pFrame->RecalcLayout();
    // Done before the first timer starts, so work left over from the set-up is not charged to a
    // run.
    bench::PumpDirect();

    // ---- part 1 ----
    std::vector<double> catalogue, create, allCommands, plainList;
    size_t nAll = 0;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = Clock::now();
        // Only the constructor is timed. Reading the names comes after the sample is taken.
        CVizoToolbarCustomize sheet(pFrame, TRUE, 0x0F);
        catalogue.push_back(MsSince(t0));
        nAll = AllNames(sheet).size();
    }
    // The menus hold 3,000 commands but only 1,768 different texts (26 letters times 68 numbers),
    // so a catalogue that merged commands by text alone would fall below this bound.
    if (nAll < 2500)
        Fail("the catalogue lost commands");
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = Clock::now();
        auto* pSheet = new CVizoToolbarCustomize(pFrame, TRUE, 0x0F);
        if (!pSheet->Create())
            Fail("no sheet window");
        pSheet->UpdateWindow();
        bench::PumpDirect();
        create.push_back(MsSince(t0));

        CVizoCustomizePage& page = *pSheet->GetCommandsPage();
        CListBox& categories = page.GetCategoriesList();
        const int iAll = categories.FindStringExact(-1, pSheet->GetAllCommandsName());
        // SetCurSel sends no selection notification, so the page's handler is called directly
        // below. That also keeps the selection itself out of the timing.
        categories.SetCurSel(iAll);
        const auto t1 = Clock::now();
        page.OnCategoryChanged();
        // Forces the paint now, so that the sample includes drawing the visible rows and not just
        // filling the list.
        page.GetCommandsList().UpdateWindow();
        allCommands.push_back(MsSince(t1));
        if (page.GetCommandsList().GetCount() != static_cast<int>(nAll))
            Fail("All Commands lost rows");

        // The plainest way: the names sorted, then into a plain list box.
        const std::vector<CString> names = AllNames(*pSheet);
        CListBox plain;
        plain.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 300, 300), pFrame,
                     4321);
        const auto t2 = Clock::now();
        std::vector<CString> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CString& a, const CString& b) { return std::wcscmp(a, b) < 0; });
        // Redrawing is off during the filling so that each added row does not cause a repaint. The
        // list has no LBS_SORT style, so AddString appends and the sorted order stands.
        plain.SetRedraw(FALSE);
        for (const CString& s : sorted)
            plain.AddString(s);
        plain.SetRedraw(TRUE);
        plain.Invalidate();
        plain.UpdateWindow();
        plainList.push_back(MsSince(t2));
        // Destroyed in each run, as it is a child of the frame and would otherwise pile up there.
        plain.DestroyWindow();
        pSheet->DestroyWindow();
        bench::PumpDirect();
    }
    std::printf("part 1: %d menus x %d commands (%zu named), 400 accelerators, 10 toolbars, XP look, %d runs\n",
                kMenus, kPerMenu, nAll, nRuns);
    std::printf("%-34s %8s %8s   %8s %8s   %s\n", "", "median", "p95", "plain", "p95", "target");
    Row("catalogue, ms", catalogue, nullptr, "<= 40 ms");
    Row("Create to first paint, ms", create, nullptr, "<= 150 ms");
    Row("All Commands vs sorted list box, ms", allCommands, &plainList, "<= 60 ms and <= 2x plain");
    const double dblRatio = Quantile(plainList, 0.5) > 0 ? Quantile(allCommands, 0.5) / Quantile(plainList, 0.5) : 0;
    std::printf("%-34s %8.2f\n\n", "ratio All Commands / plain", dblRatio);

    // ---- part 2: the image editor's grid ----
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 32;
    // A negative height makes the rows run from the top down, so pixel i is column i % 32 of row i
    // / 32.
    bmi.bmiHeader.biHeight = -32;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hImage = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // The unsigned product wraps, and its low 24 bits become the colour under a full alpha byte: i
    // = 1 gives 0xFF3779B1.
    for (int i = 0; i < 32 * 32; ++i)
        static_cast<DWORD*>(pBits)[i] = 0xFF000000u | static_cast<DWORD>((i * 2654435761u) & 0xFFFFFFu);
    struct CCountingArea : CImagePaintArea {
        // Shows that the timed redraws really reached the drawing code. The check below accepts
        // more draws than runs, because other paints count as well.
        int m_nDraws = 0;
        void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
        {
            ++m_nDraws;
            CImagePaintArea::DrawItem(lpDIS);
        }
    } area;
    if (!area.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 410, 410), pFrame, 4322))
        Fail("no paint area");
    area.SetImage(hImage);
    bench::PumpDirect();
    std::vector<double> redraw, cairoCells, pencil;
    const int nDraws = bSmoke ? 2 : 300;
    for (int r = 0; r < nDraws; ++r) {
        const auto t0 = Clock::now();
        // RDW_UPDATENOW paints before the call returns; with invalidation alone the timer would
        // miss the drawing.
        area.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        redraw.push_back(MsSince(t0));
    }
    if (area.m_nDraws < nDraws)
        Fail("the grid was not drawn");
    CairoCells(1024, area.GetCore().GetCellWidth(), nDraws, cairoCells);
    for (int r = 0; r < nDraws; ++r) {
        // Each step hits a fresh cell: r = 33 gives indexes (1, 1), and 300 steps stay below the
        // 1,024 cells. The point is worked out before the timer starts.
        const CPoint pt = area.GetCore().GetCellRect(r % 32, (r / 32) % 32).CenterPoint();
        area.SetColor(RGB(r % 255, 10, 200));
        const auto t0 = Clock::now();
        area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        area.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        pencil.push_back(MsSince(t0));
    }
    std::printf("part 2: image editor grid, 32 x 32 in 400 x 400 (cells of %d), %d runs\n",
                area.GetCore().GetCellWidth(), nDraws);
    std::printf("%-34s %8s %8s   %8s %8s   %s\n", "", "median", "p95", "cairo", "p95", "target");
    Row("full redraw, ms", redraw, &cairoCells, "<= 3 ms");
    Row("pencil step, ms", pencil, nullptr, "<= 1 ms");
    std::printf("\n");
    // The window goes before the bitmap, since the area was given hImage to draw.
    area.DestroyWindow();
    ::DeleteObject(hImage);
    bench::PumpDirect();

    // ---- part 3: open-close cycles ----
    DWORD nGdiFirst = 0, nUserFirst = 0;
    for (int c = 0; c < nCycles; ++c) {
        auto* pSheet = new CVizoToolbarCustomize(pFrame, TRUE, 0x0F);
        if (!pSheet->Create())
            Fail("no sheet in a cycle");
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            pSheet->SetActivePage(i);
        pSheet->UpdateWindow();
        pSheet->DestroyWindow();
        bench::PumpDirect();
        // The baseline is read after one full cycle, so objects made once and kept do not count as
        // growth. With a single cycle the two readings have nothing between them to compare.
        if (c == 0) {
            nGdiFirst = GdiObjects();
            nUserFirst = UserObjects();
        }
    }
    // Read before the bars and the frame are torn down, so that both readings see the same
    // surroundings.
    const DWORD nGdiLast = GdiObjects(), nUserLast = UserObjects();
    std::printf("part 3: %d sheet open-close cycles (every page shown)\n", nCycles);
    std::printf("%-34s %8lu -> %lu\n", "GDI objects", static_cast<unsigned long>(nGdiFirst),
                static_cast<unsigned long>(nGdiLast));
    std::printf("%-34s %8lu -> %lu\n", "live windows", static_cast<unsigned long>(nUserFirst),
                static_cast<unsigned long>(nUserLast));
    std::printf("%-34s %8.1f\n", "peak memory, MB", BenchStatusBytes("VmHWM") / 1048576.0);
    bars.clear();
    pFrame->DestroyWindow();
    bench::PumpDirect();
    // Tested last, so the figures are already printed when the run fails. Any difference counts, a
    // drop as well as a rise.
    if (nGdiLast != nGdiFirst || nUserLast != nUserFirst)
        Fail("GDI objects or windows grew over the cycles");
    return 0;
}
