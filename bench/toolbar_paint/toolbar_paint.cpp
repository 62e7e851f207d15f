// The toolbar's costs, headless, XP look, 16 x 16 images.
// First: a 1920-wide docked bar of 60 buttons (10 with text, 6 separators,
// a combo, a wide text button standing for an edit box, a menu button and
// the chevron): a full synchronous repaint, beside the same background
// fill, 60 image copies and 12 Pango runs straight in Cairo; and a hover
// move (two buttons invalidated and repainted).
// Second: the same bar floating with text labels, resized over 200 widths:
// CalcLayout at the width, LayoutButtons, repaint. Then 1,000 repaints and
// 100 create/destroy cycles: live windows and GDI objects must stay as they
// were after the first.
//   toolbar_paint [repaints] [widths] [cycles]
//   toolbar_paint --smoke      a few of each
// Exits non-zero only when a run went wrong (objects leaked, a bar lost its
// buttons), never for a missed target.
#include <cairo.h>
#include <pango/pangocairo.h>

#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"
#include "VizoCustomizeButton.h"
#include "VizoDrawManager.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoToolBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBarWidth = 1920;
constexpr int kButtons = 60;

double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "toolbar_paint: %s\n", what);
    std::exit(2);
}

// 60 images of 16 x 16 into the shared list.
void LoadImages()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * kButtons, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 * kButtons; ++x) {
            const int i = x / 16;
            const bool bEdge = x % 16 < 2 || x % 16 > 13 || y < 2 || y > 13;
            px[y * 16 * kButtons + x] =
                bEdge ? 0u : 0xFF000000u | static_cast<std::uint32_t>((i * 37) & 0xFF) << 16 | 0x8040u;
        }
    CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
    CVizoToolBar::GetImages()->AttachBitmap(hbmp, CSize(16, 16));
}

// The bar's content: 6 separators, 10 texts, a combo, a wide text button, a
// menu button; the chevron is added by the caller.
void FillBar(CVizoToolBar& bar)
{
    int nSeparators = 0;
    for (int i = 0; i < kButtons - 4; ++i) {
        if (i > 0 && i % 9 == 0 && nSeparators < 6) {
            bar.InsertSeparator();
            ++nSeparators;
            continue;
        }
        auto* pButton = new CVizoToolbarButton(2000u + static_cast<UINT>(i), i % kButtons);
        if (i % 5 == 1 && i < 50) {
            pButton->m_strText.Format(L"Command %d", i);
            pButton->m_bText = TRUE;
        }
        bar.InsertButton(pButton);
    }
    auto* pCombo = new CVizoToolbarComboBoxButton;
    pCombo->m_nID = 2900;
    pCombo->m_strText = L"Combo";
    bar.InsertButton(pCombo);
    auto* pEdit = new CVizoToolbarButton(2901, -1, L"Find what you need here");
    pEdit->m_bText = TRUE;
    bar.InsertButton(pEdit);
    auto* pMenu = new CVizoToolbarMenuButton;
    pMenu->m_nID = 2902;
    pMenu->m_strText = L"Menu";
    pMenu->m_bText = TRUE;
    bar.InsertButton(pMenu);
}

// The bench's bar: floating is a flag the layout reads.
class CBenchToolBar : public CVizoToolBar {
public:
    void SetFloatingForBench(BOOL bFloating) { m_bFloating = bFloating; }
    // Counts the paints and the buttons they drew, so that a run that
    // painted nothing is told apart from a fast one.
    void DrawBar(CDC* pDC) override
    {
        ++m_nPaints;
        CVizoToolBar::DrawBar(pDC);
    }
    BOOL DrawButton(CDC* pDC, CVizoToolbarButton* pButton, CVizoToolBarImages* pImages, BOOL bHighlighted,
                    BOOL bDrawDisabledImages) override
    {
        ++m_nButtonsDrawn;
        return CVizoToolBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    }
    int m_nPaints = 0;
    int m_nButtonsDrawn = 0;
};

CFrameWnd* MakeFrame(int cx, int cy)
{
    auto* pFrame = new CVizoFrameWnd;
    if (!pFrame->Create(nullptr, L"toolbar_paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, cy)))
        Fail("no frame");
    return pFrame;
}

BOOL MakeBar(CBenchToolBar& bar, CFrameWnd* pFrame, int cx)
{
    if (!bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_VIZO_ALIGN_TOP, 0xE801))
        return FALSE;
    FillBar(bar);
    bar.EnableCustomizeButton(TRUE, 600, L"Customize...");
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.LayoutButtons();
    return TRUE;
}

void Repaint(CWnd& wnd)
{
    wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The same pixels' work straight in Cairo and Pango: the fill, 60 image
// copies and 12 text runs.
double CairoReference(int cy, int nRuns)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBarWidth, cy);
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16 * kButtons, 16);
    cairo_t* cs = cairo_create(strip);
    cairo_set_source_rgba(cs, 0.2, 0.4, 0.8, 1.0);
    cairo_paint(cs);
    cairo_destroy(cs);
    PangoFontDescription* font = pango_font_description_from_string("Sans 9");
    std::vector<double> times;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = Clock::now();
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
        cairo_rectangle(cr, 0, 0, kBarWidth, cy);
        cairo_fill(cr);
        for (int i = 0; i < kButtons; ++i) {
            cairo_save(cr);
            cairo_rectangle(cr, 4 + i * 30, 3, 16, 16);
            cairo_clip(cr);
            cairo_set_source_surface(cr, strip, 4 + i * 30 - 16 * i, 3);
            cairo_paint_with_alpha(cr, 1.0);
            cairo_restore(cr);
        }
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < 12; ++i) {
            pango_layout_set_text(layout, i % 2 ? "Command 11" : "Customize", -1);
            cairo_move_to(cr, 20 + i * 150, 4);
            pango_cairo_show_layout(cr, layout);
        }
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        times.push_back(MsSince(t0));
    }
    pango_font_description_free(font);
    cairo_surface_destroy(strip);
    cairo_surface_destroy(target);
    return Median(times);
}

DWORD GdiObjects()
{
    return ::GetGuiResources(nullptr, GR_GDIOBJECTS);
}

BOOL CALLBACK BenchCountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

BOOL CALLBACK BenchCountTop(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    ::EnumChildWindows(hWnd, BenchCountChild, lParam);
    return TRUE;
}

// The thread's live windows, children included.
DWORD UserObjects()
{
    DWORD nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), BenchCountTop, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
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
    const int nRepaints = bSmoke ? 10 : numbers.size() > 0 ? numbers[0] : 1000;
    const int nWidths = bSmoke ? 10 : numbers.size() > 1 ? numbers[1] : 200;
    const int nCycles = bSmoke ? 4 : numbers.size() > 2 ? numbers[2] : 100;

    LumbrResources_toolkit();
    CWinApp app(L"toolbar_paint");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
    LoadImages();

    // ---- part 1: the docked bar ----
    CFrameWnd* pFrame = MakeFrame(kBarWidth + 40, 400);
    CBenchToolBar docked;
    if (!MakeBar(docked, pFrame, kBarWidth))
        Fail("no docked bar");
    bench::PumpDirect();
    CRect rectBar;
    docked.GetClientRect(&rectBar);
    std::vector<double> full, hover;
    for (int i = 0; i < nRepaints; ++i) {
        const auto t0 = Clock::now();
        Repaint(docked);
        full.push_back(MsSince(t0));
    }
    for (int i = 0; i < nRepaints; ++i) {
        const int iFrom = 1 + (i % 40), iTo = iFrom + 1;
        const auto t0 = Clock::now();
        docked.InvalidateButton(iFrom);
        docked.InvalidateButton(iTo);
        docked.UpdateWindow();
        hover.push_back(MsSince(t0));
    }
    if (docked.m_nPaints < 2 * nRepaints || docked.m_nButtonsDrawn < nRepaints * 50)
        Fail("the repaints did not paint the bar");
    const double dblButtonsPerPaint = double(docked.m_nButtonsDrawn) / docked.m_nPaints;
    const double dblRef = CairoReference(rectBar.Height(), nRepaints);
    const double dblFull = Median(full);
    const int nHidden = docked.GetCustomizeButton() != nullptr
                            ? static_cast<int>(docked.GetCustomizeButton()->GetHiddenButtons().size())
                            : -1;
    if (docked.GetCount() != kButtons)
        Fail("the docked bar does not hold its 60 buttons");

    std::printf("part 1: docked bar %d x %d, %d buttons (%d hidden in the chevron), XP look, %d runs\n", kBarWidth,
                rectBar.Height(), docked.GetCount(), nHidden, nRepaints);
    std::printf("%-26s %10s %10s (target)\n", "", "toolbar", "cairo");
    std::printf("%-26s %10.3f %10.3f (<= 1 ms; ratio %.2f, <= 3)\n", "full repaint, ms", dblFull, dblRef,
                dblRef > 0 ? dblFull / dblRef : 0.0);
    std::printf("%-26s %10.3f %10s (<= 0.3 ms)\n", "hover move, ms", Median(hover), "-");
    std::printf("%-26s %10.1f\n\n", "buttons drawn per paint", dblButtonsPerPaint);
    docked.DestroyWindow();

    // ---- part 2: floating with labels, resized ----
    CBenchToolBar floating;
    if (!MakeBar(floating, pFrame, 600))
        Fail("no floating bar");
    floating.SetFloatingForBench(TRUE);
    floating.SetBarStyle(floating.GetBarStyle() | 0x0004u); // dynamic size
    floating.EnableTextLabels(TRUE);
    std::vector<double> steps;
    for (int i = 0; i < nWidths; ++i) {
        const int nWidth = 200 + (i * 1700) / std::max(1, nWidths - 1);
        const auto t0 = Clock::now();
        const CSize size = floating.CalcLayout(VIZO_LM_HORZ, nWidth);
        floating.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        floating.LayoutButtons();
        Repaint(floating);
        steps.push_back(MsSince(t0));
    }
    std::printf("part 2: floating bar with labels, %d widths 200..1900\n", nWidths);
    std::printf("%-26s %10.3f (<= 3 ms)\n", "resize step, ms", Median(steps));
    floating.DestroyWindow();
    bench::PumpDirect();

    // ---- leaks: repaints and create/destroy cycles ----
    DWORD nGdiFirst = 0, nUserFirst = 0;
    for (int c = 0; c < nCycles; ++c) {
        CBenchToolBar bar;
        if (!MakeBar(bar, pFrame, 1200))
            Fail("no bar in a cycle");
        Repaint(bar);
        if (c == 0)
            for (int i = 0; i < nRepaints; ++i)
                Repaint(bar);
        bar.DestroyWindow();
        bench::PumpDirect();
        if (c == 0) {
            nGdiFirst = GdiObjects();
            nUserFirst = UserObjects();
        }
    }
    const DWORD nGdiLast = GdiObjects(), nUserLast = UserObjects();
    std::printf("leaks: %d repaints, %d create/destroy cycles\n", nRepaints, nCycles);
    std::printf("%-26s %10lu -> %lu\n", "GDI objects", static_cast<unsigned long>(nGdiFirst),
                static_cast<unsigned long>(nGdiLast));
    std::printf("%-26s %10lu -> %lu\n", "live windows", static_cast<unsigned long>(nUserFirst),
                static_cast<unsigned long>(nUserLast));
    std::printf("%-26s %10.1f\n", "peak memory, MB", BenchStatusBytes("VmHWM") / 1048576.0);
    pFrame->DestroyWindow();
    bench::PumpDirect();
    if (nGdiLast != nGdiFirst || nUserLast != nUserFirst)
        Fail("GDI objects or windows grew over the cycles");
    return 0;
}
