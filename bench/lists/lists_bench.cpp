// The themed list box, headless: an owner-drawn list in the visual
// manager's style (icons, a description row, pins, a caption every 100
// items) of 1,000 and 100,000 items in 400 x 800, in the default and the
// Office 2016 looks. Timed: a full repaint, Down with its repaint, a wheel
// notch with its repaint, and a hot-tracking move with its repaint; beside
// it the same visible rows drawn with plain Cairo and Pango. Medians and
// 95th percentiles. A benchmark, not a test.
//   lists_bench [runs] [items]   (items: one size only, for profiling)
#include "BenchQuantile.h"

#include "VizoListBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds, as Time fills them in.
struct Stats {
    double median, p95;
};

// Calls f with the run's index, so that a step can alternate its direction by parity, and times
// each call on its own; painting that f leaves pending is not in its sample.
template <typename F> Stats Time(int runs, F&& f)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f(i);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // Nearest rank: of 21 samples the median is the 11th and the 95th percentile the 20th, so a
    // single outlier does not set it.
    return Stats{bench::Quantile(samples, 0.5), bench::Quantile(samples, 0.95)};
}

// The reference: the visible rows (icon, bold name, description, pin
// glyph, a highlighted row) drawn with Cairo and Pango into a 400 x 800
// image surface.
Stats ReferenceRepaint(int nRows, int nRowHeight, int runs)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 800);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 11px");
    PangoFontDescription* bold = pango_font_description_from_string("Liberation Sans Bold 11px");
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_width(layout, 320 * PANGO_SCALE);
    char text[96];
    const Stats s = Time(runs, [&](int) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < nRows; ++i) {
            const int y = i * nRowHeight;
            if (i == 3) {
                cairo_set_source_rgb(cr, 0.8, 0.9, 1.0);
                cairo_rectangle(cr, 2, y, 396, nRowHeight);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
            cairo_rectangle(cr, 6, y + 4, 16, 16);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            pango_layout_set_font_description(layout, bold);
            // Numbering from 500 gives texts like those in view in the 1,000-item list, whose top
            // index is set to 500.
            std::snprintf(text, sizeof text, "Item number %d", 500 + i);
            pango_layout_set_text(layout, text, -1);
            cairo_move_to(cr, 30, y + 3);
            pango_cairo_show_layout(cr, layout);
            pango_layout_set_font_description(layout, font);
            std::snprintf(text, sizeof text, "Description of item %d in the second row", 500 + i);
            pango_layout_set_text(layout, text, -1);
            cairo_move_to(cr, 30, y + nRowHeight / 2);
            pango_cairo_show_layout(cr, layout);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
            cairo_rectangle(cr, 370.5, y + 8.5, 10, 6);
            cairo_stroke(cr);
        }
        // Flushing inside the sample makes Cairo finish any pending drawing before the clock is
        // read.
        cairo_surface_flush(surface);
    });
    pango_font_description_free(font);
    pango_font_description_free(bold);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return s;
}

// One printed line for one look and size: builds the window, fills it, times the four actions on
// the same list in turn, then takes the reference with the row height the list reports. The icon
// stays the caller's and is shared by the items.
void Run(const char* pszLook, int nItems, int runs, HICON hIcon)
{
    HWND hParent = ::CreateWindowExW(0, L"Static", L"lists", WS_POPUP | WS_VISIBLE, 0, 0, 400, 800, nullptr, nullptr,
                                     nullptr, nullptr);
    CVizoListBox list;
    list.m_bVisualManagerStyle = TRUE;
    list.m_bDescriptions = TRUE;
    list.m_nDescriptionRows = 1;
    if (!list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                         LBS_HASSTRINGS,
                     CRect(0, 0, 400, 800), CWnd::FromHandle(hParent), 1)) {
        std::fprintf(stderr, "lists_bench: no list window\n");
        std::exit(1);
    }
    list.EnablePins(TRUE);
    // Filled as an owner fills a long list: with drawing off.
    list.SetRedraw(FALSE);
    const auto t0 = Clock::now();
    wchar_t text[96];
    for (int i = 0; i < nItems; ++i) {
        // A caption takes the place of item i: 1,000 passes make 10 captions and 990 items.
        if (i % 100 == 0) {
            std::swprintf(text, 96, L"Group %d", i / 100);
            list.AddCaption(text);
            continue;
        }
        std::swprintf(text, 96, L"Item number %d", i);
        const int n = list.AddString(text);
        std::swprintf(text, 96, L"Description of item %d in the second row", i);
        list.SetItemDescription(n, text);
        list.SetItemIcon(n, hIcon);
        if (i % 7 == 0)
            list.SetItemPinned(n, TRUE, FALSE);
    }
    list.SetRedraw(TRUE);
    const double msFill = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Works off what creation and filling left in the queue, so that it does not fall into the
    // first sample.
    PlatformPumpMessages();
    list.SetFocus();
    // The middle of the list leaves room to scroll both ways. With 1,000 items the top is 500,
    // where the fill put a caption, and the selection is 501, an ordinary item.
    list.SetTopIndex(nItems / 2);
    list.SetCurSel(nItems / 2 + 1);
    list.UpdateWindow();
    const int nRowHeight = list.GetItemHeight(0);
    // One more than the whole rows that fit, for a partly shown last one: rows of 32 px would give
    // 800 / 32 + 1 = 26. The max keeps a zero height from dividing.
    const int nVisible = 800 / std::max(1, nRowHeight) + 1;

    const Stats repaint = Time(runs, [&](int) { list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    // Down on even runs and Up on odd ones, so the selection swaps between neighbouring rows
    // instead of wandering down the list; UpdateWindow brings the paint into the sample.
    const Stats down = Time(runs, [&](int i) {
        list.SendMessage(WM_KEYDOWN, (i % 2) ? VK_UP : VK_DOWN, 0);
        list.UpdateWindow();
    });
    const Stats wheel = Time(runs, [&](int i) {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (i % 2) ? 120 : -120), MAKELPARAM(200, 400));
        list.UpdateWindow();
    });
    // Run 0 points 5 px into the fourth visible row, run 1 into the third: with 32 px rows that is
    // y = 101, then 69. Staying within one row would leave the hot item unchanged and give nothing
    // new to draw.
    const Stats hot = Time(runs, [&](int i) {
        list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, (i % 2) ? nRowHeight * 2 + 5 : nRowHeight * 3 + 5));
        list.UpdateWindow();
    });
    const Stats ref = ReferenceRepaint(nVisible, nRowHeight, runs);
    std::printf("%-10s %6d items (fill %.0f ms, %d rows of %d px): repaint median %.0f us p95 %.0f us (target <= 2000 "
                "and <= 2.5x direct: %.2fx); Down %.0f/%.0f us; wheel %.0f/%.0f us; hot move %.0f/%.0f us (targets <= "
                "3000); direct Cairo+Pango %.0f/%.0f us\n",
                pszLook, nItems, msFill, nVisible, nRowHeight, repaint.median, repaint.p95, repaint.median / ref.median,
                down.median, down.p95, wheel.median, wheel.p95, hot.median, hot.p95, ref.median, ref.p95);
    list.DestroyWindow();
    ::DestroyWindow(hParent);
}

} // namespace

int main(int argc, char** argv)
{
    // At least 21 runs, also when the argument is not a number, for atoi then gives 0.
    const int runs = argc > 1 ? std::max(21, std::atoi(argv[1])) : 101;
    // 0 runs both sizes; otherwise the number picks the one it equals, 1000 or 100000.
    const int nOnly = argc > 2 ? std::atoi(argv[2]) : 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LumbrResources_toolkit();
    // Run's parent window is of the standard class Static, which has to be registered first.
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "lists_bench: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    // LoadIconW returns a shared system icon that must not be destroyed; the 16 x 16 copy is the
    // program's own, used by the lists of both looks and destroyed at the end.
    HICON hIcon = static_cast<HICON>(::CopyImage(::LoadIconW(nullptr, IDI_INFORMATION), IMAGE_ICON, 16, 16, 0));
    for (int look = 0; look < 2; ++look) {
        if (look == 0)
            CVizoVisualManager::SetActiveClass(nullptr);
        else {
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
        }
        for (int n : {1000, 100000})
            if (nOnly == 0 || n == nOnly)
                Run(look == 0 ? "default" : "office2016", n, runs, hIcon);
    }
    ::DestroyIcon(hIcon);
    return 0;
}
