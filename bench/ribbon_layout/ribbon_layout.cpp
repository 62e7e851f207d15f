// The ribbon's costs, headless, in the default and the XP look.
// Layout and paint: the application's ribbon and a dense one (six
// categories of eight panels, 60 elements a category, twenty quick access
// commands) at 1920 and 800 px: ForceRecalcLayout, and a full synchronous
// repaint (the bar paints through CVizoMemDC) beside the same background,
// images and labels drawn straight with Cairo and Pango. Then the dense
// ribbon swept from 1920 to 280 px in 8 px steps (frame layout, ribbon
// layout, repaint), collapsing below 300.
// Key tips: Alt released until the badges show; a category's badges (the
// dense ribbon's 60 and more); a click on a minimised ribbon's tab until
// its category pops up.
// Leaks: popup cycles and minimise toggles; live windows and GDI objects
// must stay as after the first cycle, memory must grow less than 1 MB.
//   ribbon_layout [runs] [cycles]
//   ribbon_layout --smoke      a few of each
// Exits non-zero only when a run went wrong (no layout, nothing painted,
// objects leaked), never for a missed target.
#include "VizoListRegistration.h"
#include <cairo.h>
#include <pango/pangocairo.h>

#include "BenchFrameLoop.h"
#include "BenchProcessMemory.h"
#include "RibbonAppContent.h"
#include "RibbonDenseContent.h"

#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonKeyTip.h"
#include "VizoRibbonTab.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "LumbrResources_ribbonbench.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Measures ribbon layout, painting, key tips and popups under two visual managers and prints the
// medians beside their targets. Each measurement builds its own frame and ribbon through one
// helper struct, whose destructor takes them down before the next starts. For the paint
// comparison, the elements the ribbon shows are read out as boxes and labels, then drawn again
// with Cairo and Pango on a surface of the same size. Samples mostly end after a message pump
// where the effect arrives by messages, and before it where the call is synchronous. The last part
// repeats popup and minimise cycles and compares object counts with those after the first.
double MsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Takes the vector by value because it sorts it; the caller's samples keep their order. With an
// even count it returns the upper of the two middle values: for 50 samples, index 25, the 26th
// smallest.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Max(const std::vector<double>& v)
{
    // max_element returns end() for an empty vector, which must not be dereferenced.
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "ribbon_layout: %s\n", what);
    // std::exit does not unwind the stack, so no BENCH_RIBBON destructor runs on this path. Being
    // noreturn, it also lets callers use a pointer straight after their null check.
    std::exit(2);
}

DWORD GdiObjects()
{
    return ::GetGuiResources(nullptr, GR_GDIOBJECTS);
}

BOOL CALLBACK BenchRibbonCountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    return TRUE;
}

// Adds the window itself, then its descendants at every depth through the child callback. Both
// share the counter behind lParam, and both return TRUE to keep the enumeration going.
BOOL CALLBACK BenchRibbonCountTop(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<DWORD*>(lParam);
    ::EnumChildWindows(hWnd, BenchRibbonCountChild, lParam);
    return TRUE;
}

// Covers the top-level windows of the calling thread, so an open popup is counted as well as the
// frame, but other threads' windows are not.
DWORD UserObjects()
{
    DWORD nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), BenchRibbonCountTop, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// A frame with a ribbon of the application's or the dense content.
struct BENCH_RIBBON {
    // Not owned here: the destructor destroys the window, and the object goes with it.
    CVizoFrameWnd* pFrame = nullptr;
    // Owned here, and must outlive the frame's window, to which it is attached as a control bar.
    std::unique_ptr<CVizoRibbonBar> pRibbon;
    HMENU hLookMenu = nullptr;

    BENCH_RIBBON(bool bDense, int cx)
    {
        pFrame = new CVizoFrameWnd; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"ribbon_layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, 700)))
            Fail("no frame");
        pRibbon = std::make_unique<CVizoRibbonBar>();
        if (!pRibbon->Create(pFrame))
            Fail("no ribbon");
        pFrame->AddControlBar(pRibbon.get());
        // Made for both contents, though only the application's ribbon takes it, so the destructor
        // can destroy it without asking which was built.
        hLookMenu = ribbon_app::MakeLookMenu();
        if (bDense)
            ribbon_dense::BuildDenseRibbon(*pRibbon);
        else
            ribbon_app::BuildAppRibbon(*pRibbon, hLookMenu);
        pFrame->RecalcLayout();
        pRibbon->ForceRecalcLayout(TRUE);
        // Handles the messages left by creation and layout now, so they do not land in the first
        // sample.
        bench::PumpDirect();
    }
    ~BENCH_RIBBON()
    {
        // The frame's window goes first, while the ribbon object attached to it still exists. The
        // ribbon follows, and the menu it may have been built with comes last.
        pFrame->DestroyWindow();
        bench::PumpDirect();
        pRibbon.reset();
        ::DestroyMenu(hLookMenu);
    }
    // Sets the width at a fixed height of 700 and lays out frame and ribbon directly, without
    // waiting for messages, so a caller can time the whole step.
    void Resize(int cx)
    {
        pFrame->SetWindowPos(nullptr, 0, 0, cx, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        pRibbon->ForceRecalcLayout(TRUE);
    }
    // RDW_UPDATENOW makes the paint happen inside the call; plain invalidation would leave it to a
    // later pump and out of the sample.
    void Repaint() { pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
};

// What the ribbon shows: the visible elements of the active category and
// the tab row, as image boxes and labels.
struct SHOWN_ITEM {
    // Used unchanged as a position on the Cairo surface, which gets the size of the bar's client
    // area.
    CRect rect;
    int nImage; // 0, 16 or 32
    std::string label;
};

std::vector<SHOWN_ITEM> ShownItems(CVizoRibbonBar& bar)
{
    std::vector<SHOWN_ITEM> items;
    CVizoRibbonCategory* pCategory = bar.GetActiveCategory();
    // The empty list makes MeasureAt end the run, so a ribbon without an active category never
    // yields figures.
    if (pCategory == nullptr)
        return items;
    CVizoRibbonElementArray arElements;
    pCategory->GetVisibleElements(arElements);
    for (int i = 0; i < arElements.GetSize(); ++i) {
        CVizoBaseRibbonElement* p = arElements[i];
        SHOWN_ITEM item{p->GetRect(), 0, {}};
        // The cast only asks whether the element is a button. The image size follows from the
        // height, not from the real image: a button 66 px high gets 32, one of 22 px gets 16, and
        // other elements keep 0.
        if (auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, p))
            item.nImage = p->GetRect().Height() > 40 ? 32 : 16;
        // Characters from 128 up become '?', so each takes one byte and the label stays valid
        // UTF-8 for Pango, with its number of characters kept.
        for (int c = 0; c < p->GetText().GetLength(); ++c)
            item.label += static_cast<char>(p->GetText()[c] < 128 ? p->GetText()[c] : '?');
        items.push_back(item);
    }
    // Tabs of all categories are added, not just the active one's, as the tab row shows them
    // together. They have no image, only a label.
    for (int i = 0; i < bar.GetCategoryCount(); ++i) {
        CVizoRibbonCategory* p = bar.GetCategory(i);
        std::string label;
        for (int c = 0; c < CString(p->GetName()).GetLength(); ++c)
            label += static_cast<char>(p->GetName()[c] < 128 ? p->GetName()[c] : '?');
        items.push_back({p->GetTab().GetRect(), 0, label});
    }
    return items;
}

// The same pixels' work straight in Cairo and Pango: the background, one
// image copy per element that has one and a Pango run per label.
double CairoReference(const CSize& size, const std::vector<SHOWN_ITEM>& items, int nRuns)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    // Index 0 holds the 16 px strip, index 1 the 32 px one. Every copy below takes the first cell
    // of its strip.
    cairo_surface_t* strips[2] = {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16 * 11, 16),
                                  cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32 * 20, 32)};
    for (cairo_surface_t* strip : strips) {
        cairo_t* cs = cairo_create(strip);
        // The alpha of 0.9 makes each copy a blend with the background instead of a plain
        // overwrite.
        cairo_set_source_rgba(cs, 0.2, 0.4, 0.8, 0.9);
        cairo_paint(cs);
        cairo_destroy(cs);
    }
    // Created once, outside the samples; the context, gradient and text layout are made anew in
    // each run and are counted.
    PangoFontDescription* font = pango_font_description_from_string("Sans 9");
    std::vector<double> times;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = Clock::now();
        cairo_t* cr = cairo_create(target);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size.cy);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.96, 0.96, 0.98);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.86, 0.88, 0.92);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        // The context holds its own reference to its source, so the pattern can be released here.
        cairo_pattern_destroy(gradient);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        for (const SHOWN_ITEM& item : items) {
            if (item.nImage > 0) {
                cairo_surface_t* strip = strips[item.nImage == 32 ? 1 : 0];
                // Limits the clip to this image; left in place, it would cut off the label and all
                // later items.
                cairo_save(cr);
                cairo_rectangle(cr, item.rect.left + 2, item.rect.top + 2, item.nImage, item.nImage);
                cairo_clip(cr);
                cairo_set_source_surface(cr, strip, item.rect.left + 2, item.rect.top + 2);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            if (!item.label.empty()) {
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                pango_layout_set_text(layout, item.label.c_str(), -1);
                // Puts the label right of a small image, below a large one, or at the box's
                // corner. For a box at (100, 50) it starts at (122, 52), (104, 86) or (104, 52).
                cairo_move_to(cr, item.rect.left + (item.nImage == 16 ? 22 : 4),
                              item.rect.top + (item.nImage == 32 ? 36 : 2));
                pango_cairo_show_layout(cr, layout);
            }
        }
        g_object_unref(layout);
        cairo_destroy(cr);
        // Finishes any pending drawing before the clock is read.
        cairo_surface_flush(target);
        times.push_back(MsSince(t0));
    }
    pango_font_description_free(font);
    for (cairo_surface_t* strip : strips)
        cairo_surface_destroy(strip);
    cairo_surface_destroy(target);
    return Median(times);
}

// Medians in milliseconds. The caller divides by dblCairo only when it is above 0.
struct LAYOUT_FIGURES {
    double dblLayout = 0;
    double dblPaint = 0;
    double dblCairo = 0;
};

LAYOUT_FIGURES MeasureAt(bool bDense, int cx, int nRuns)
{
    BENCH_RIBBON b(bDense, cx);
    LAYOUT_FIGURES f;
    std::vector<double> layout, paint;
    for (int i = 0; i < nRuns; ++i) {
        const auto t0 = Clock::now();
        b.pRibbon->ForceRecalcLayout(TRUE);
        layout.push_back(MsSince(t0));
    }
    // Clears what the forced layouts left in the queue before the items are read and the paint
    // samples begin.
    bench::PumpDirect();
    const std::vector<SHOWN_ITEM> items = ShownItems(*b.pRibbon);
    if (items.empty())
        Fail("the ribbon shows nothing");
    for (int i = 0; i < nRuns; ++i) {
        const auto t0 = Clock::now();
        b.Repaint();
        paint.push_back(MsSince(t0));
    }
    CRect rect;
    // Gives the reference surface the bar's own size, so both sides fill the same number of
    // pixels.
    b.pRibbon->GetClientRect(rect);
    f.dblLayout = Median(layout);
    f.dblPaint = Median(paint);
    f.dblCairo = CairoReference(rect.Size(), items, nRuns);
    return f;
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
    // --smoke wins over numbers wherever it stands. Otherwise "20 100" means 20 runs and 100
    // cycles, and "20" alone keeps the 1000 cycles.
    const int nRuns = bSmoke ? 3 : numbers.size() > 0 ? numbers[0] : 50;
    const int nCycles = bSmoke ? 5 : numbers.size() > 1 ? numbers[1] : 1000;

    LumbrResources_toolkit();
    LumbrResources_ribbonbench();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    AfxRegisterClassLibraryResources();
    CWinApp app(L"ribbon_layout");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    auto workspace = std::make_unique<CVizoWorkspace>();
    BenchResetPeak();

    for (bool bXP : {false, true}) {
        // Set while no ribbon exists: every BENCH_RIBBON below lives in an inner scope or in
        // MeasureAt, so none is carried from one look to the next.
        CVizoVisualManager::SetActiveClass(bXP ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        std::printf("==== %s look, %d runs ====\n", bXP ? "XP" : "default", nRuns);
        std::printf("%-24s %10s %10s %10s %8s\n", "", "layout ms", "paint ms", "cairo ms", "ratio");
        for (bool bDense : {false, true})
            for (int cx : {1920, 800}) {
                const LAYOUT_FIGURES f = MeasureAt(bDense, cx, nRuns);
                char name[64];
                std::snprintf(name, sizeof name, "%s at %d", bDense ? "dense" : "application", cx);
                std::printf("%-24s %10.3f %10.3f %10.3f %8.2f\n", name, f.dblLayout, f.dblPaint, f.dblCairo,
                            f.dblCairo > 0 ? f.dblPaint / f.dblCairo : 0.0);
            }
        std::printf("targets (dense): layout <= 2 ms at 800, paint <= 6 ms and <= 2x cairo\n");

        // The sweep: every reduction, then the collapse below 300 px.
        {
            // One ribbon goes through the whole sweep, so each step starts from the state the
            // previous width left.
            BENCH_RIBBON b(true, 1920);
            std::vector<double> steps;
            int nCollapsedAt = 0;
            // Steps of 8 px give (1920 - 280) / 8 + 1 = 206 widths. Steps of 160 px give 11 and
            // end at 320.
            for (int cx = 1920; cx >= 280; cx -= bSmoke ? 160 : 8) {
                const auto t0 = Clock::now();
                b.Resize(cx);
                b.Repaint();
                steps.push_back(MsSince(t0));
                // Keeps the first, widest width that collapsed, and stays 0 if no step did. The
                // query lies outside the sample.
                if (nCollapsedAt == 0 && b.pRibbon->IsCollapsedForSmallFrame())
                    nCollapsedAt = cx;
            }
            // Needed for the coarse sweep, which stops at 320 and never reaches the width checked
            // here.
            b.Resize(280);
            if (!b.pRibbon->IsCollapsedForSmallFrame())
                Fail("the dense ribbon did not collapse at 280 px");
            std::printf("sweep 1920 -> 280: %zu steps, median %.3f ms, max %.3f ms (<= 8 ms); collapsed from %d px\n",
                        steps.size(), Median(steps), Max(steps), nCollapsedAt);
        }

        // Key tips and the minimised ribbon's popup.
        {
            BENCH_RIBBON b(true, 1600);
            std::vector<double> alt, letter, popup;
            size_t nBadges = 0;
            for (int i = 0; i < nRuns; ++i) {
                auto t0 = Clock::now();
                // Bit 29 of a system key message's lParam says that Alt is down. Both halves of
                // the key press are needed, as the badges come with the release.
                b.pRibbon->TranslateSysKeyDown(b.pFrame, VK_MENU, 1u << 29);
                b.pRibbon->TranslateSysKeyUp(b.pFrame, VK_MENU);
                bench::PumpDirect();
                alt.push_back(MsSince(t0));
                if (b.pRibbon->GetKeyTipCount() == 0)
                    Fail("Alt showed no key tips");
                t0 = Clock::now();
                // Asks for the active category's badges directly instead of typing a tab's letter,
                // so the time covers showing them and not the key handling.
                b.pRibbon->ShowKeyTips(b.pRibbon->GetActiveCategory(), TRUE);
                bench::PumpDirect();
                letter.push_back(MsSince(t0));
                nBadges = static_cast<size_t>(b.pRibbon->GetKeyTipCount());
                // Puts tips, navigation level and focus back, and pumps, so that the next Alt
                // meets the same state as the first.
                b.pRibbon->HideKeyTips();
                b.pRibbon->SetKeyboardNavigationLevel(nullptr, FALSE);
                ::SetFocus(b.pFrame->GetSafeHwnd());
                bench::PumpDirect();
            }
            b.pRibbon->ToggleMimimizeState();
            bench::PumpDirect();
            // Read after the toggle and the pump, so the point fits the minimised layout.
            const CPoint ptTab = b.pRibbon->GetCategory(1)->GetTab().GetRect().CenterPoint();
            for (int i = 0; i < nRuns; ++i) {
                const auto t0 = Clock::now();
                b.pRibbon->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptTab.x, ptTab.y));
                b.pRibbon->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTab.x, ptTab.y));
                bench::PumpDirect();
                popup.push_back(MsSince(t0));
                CVizoPopupMenu* pMenu = CVizoPopupMenu::GetSafeActivePopupMenu();
                if (pMenu == nullptr)
                    Fail("the minimised ribbon's tab opened no popup");
                // Closes the popup outside the sample, so each click starts with none open.
                pMenu->SendMessage(WM_CLOSE);
                bench::PumpDirect();
            }
            std::printf("Alt -> badges %.3f ms (<= 10); category badges (%zu) %.3f ms (<= 15); "
                        "minimised tab -> popup %.3f ms (<= 15)\n",
                        Median(alt), nBadges, Median(letter), Median(popup));
        }

        // Leaks: popup cycles and minimise toggles.
        {
            // Takes the application's content because the cycles open its look menu, which the
            // dense builder is not given.
            BENCH_RIBBON b(false, 1200);
            DWORD nGdiFirst = 0, nUserFirst = 0;
            std::size_t nRssFirst = 0;
            CVizoBaseRibbonElement* pStyle = b.pRibbon->FindByID(kIdUiStyle, FALSE);
            for (int c = 0; c < nCycles; ++c) {
                pStyle->OnShowPopupMenu();
                bench::PumpDirect();
                if (CVizoPopupMenu* pMenu = CVizoPopupMenu::GetSafeActivePopupMenu())
                    pMenu->SendMessage(WM_CLOSE);
                else
                    Fail("the look menu did not open");
                bench::PumpDirect();
                // Toggled twice, so each cycle ends in the state it began with and the counts can
                // be compared. The pumps let windows come and go before counting.
                b.pRibbon->ToggleMimimizeState();
                bench::PumpDirect();
                b.pRibbon->ToggleMimimizeState();
                bench::PumpDirect();
                // The baseline is taken after one full cycle, so things created once on first use
                // are not taken for leaks. With a single cycle, the object counts are compared
                // just after they were taken.
                if (c == 0) {
                    nGdiFirst = GdiObjects();
                    nUserFirst = UserObjects();
                    nRssFirst = BenchStatusBytes("VmRSS");
                }
            }
            const DWORD nGdiLast = GdiObjects(), nUserLast = UserObjects();
            // Converted to double before subtracting, because size_t would wrap if memory shrank:
            // 49 MB after 50 MB gives -1.00.
            const double dblGrowth = (double(BenchStatusBytes("VmRSS")) - double(nRssFirst)) / 1048576.0;
            std::printf("leaks over %d popup and minimise cycles: GDI objects %lu -> %lu, windows %lu -> %lu, "
                        "memory %+.2f MB (< 1 MB)\n",
                        nCycles, static_cast<unsigned long>(nGdiFirst), static_cast<unsigned long>(nGdiLast),
                        static_cast<unsigned long>(nUserFirst), static_cast<unsigned long>(nUserLast), dblGrowth);
            // Any difference in the counts ends the run, a drop included. Memory growth is only
            // printed.
            if (nGdiLast != nGdiFirst || nUserLast != nUserFirst)
                Fail("GDI objects or windows grew over the cycles");
        }
        std::printf("\n");
    }
    // VmHWM is the Linux figure for the highest resident memory, while VmRSS above is the current
    // one.
    std::printf("peak memory %.1f MB\n", BenchStatusBytes("VmHWM") / 1048576.0);
    // The visual manager is reset before the workspace goes, and both before the application
    // object, which lives until main returns.
    CVizoVisualManager::SetActiveClass(nullptr);
    workspace.reset();
    return 0;
}
