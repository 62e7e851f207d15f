// The grid at a million rows, headless: a 1920 x 1080 browser-shaped grid
// (six text columns, a row header, whole-row selection) is filled with
// generated rows; then row lookups, hit tests, scroll steps and input with
// its repaint (a click, Down, Page Down, a wheel notch, Shift+End, Ctrl+A)
// are timed at the top, the middle and the end, and full repaints beside a
// plain Cairo and Pango reference; sorting by the Email column (en_US.UTF-8)
// and by a numeric column beside a reference sort of the same texts with
// wcscoll_l. Medians and 95th percentiles of many runs. A benchmark, not a
// test.
//   grid_bench [rows] [runs] [fill|fill-items|sort]   ("fill": only the
//   fill, for timing many fresh processes; "fill-items": the same with the
//   items made with each row; "sort": the fill, then only the sorts)
#include "BenchGrid.h"
#include "GridClipboardBench.h"
#include "VizoGridCtrl.h"
#include "VizoToolkitStartUp.h"

#include "LumbrResources_toolkit.h"
#include "SystemInfo.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
    double median, p95;
};

Stats Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return Stats{v[n / 2], v[std::min(n - 1, (n * 95 + 99) / 100 - 1)]};
}

template <typename F> Stats Time(int runs, F&& f)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f(i);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return Summarise(std::move(samples));
}

// Times `action` only, after an untimed `setup` each run.
template <typename S, typename F> Stats TimeAfter(int runs, S&& setup, F&& action)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto t0 = Clock::now();
        action();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return Summarise(std::move(samples));
}

long ResidentKb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The reference for a repaint: the same visible texts, fills and lines
// drawn with plain Cairo and Pango into a 1920 x 1080 image surface.
[[gnu::noinline]] double ReferenceRepaintUs(int nFirstRow, int nRowHeight, int nVisibleRows, int runs)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 11px");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    const int widths[] = {400, 200, 200, 200, 200, 200};
    char text[96];
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Header and row header: a face fill and a frame per cell.
        cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
        cairo_rectangle(cr, 0, 0, 1920, 24);
        cairo_rectangle(cr, 0, 0, 80, 1080);
        cairo_fill(cr);
        int x = 80;
        for (int c = 0; c < 6; ++c) {
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_rectangle(cr, x + 0.5, 0.5, widths[c] - 1, 23);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            pango_layout_set_width(layout, (widths[c] - 10) * PANGO_SCALE);
            pango_layout_set_text(layout, "Column", -1);
            cairo_move_to(cr, x + 5, 4);
            pango_cairo_show_layout(cr, layout);
            x += widths[c];
        }
        for (int i = 0; i < nVisibleRows; ++i) {
            const int row = nFirstRow + i;
            const int y = 24 + i * nRowHeight;
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
            cairo_rectangle(cr, 0.5, y + 0.5, 79, nRowHeight - 1);
            cairo_stroke(cr);
            x = 80;
            for (int c = 0; c < 6; ++c) {
                switch (c) {
                case 0: std::snprintf(text, sizeof text, "user%07d@example%d.com", row, row % 97); break;
                case 1: std::snprintf(text, sizeof text, "User %d", row); break;
                case 2: std::snprintf(text, sizeof text, "example%d.com", row % 97); break;
                case 3: std::snprintf(text, sizeof text, "valid"); break;
                case 4: std::snprintf(text, sizeof text, "2026-12-13"); break;
                default: std::snprintf(text, sizeof text, "%d", row); break;
                }
                cairo_set_source_rgb(cr, 0, 0, 0);
                pango_layout_set_width(layout, (widths[c] - 6) * PANGO_SCALE);
                pango_layout_set_text(layout, text, -1);
                cairo_move_to(cr, x + 3, y + 2);
                pango_cairo_show_layout(cr, layout);
                x += widths[c];
            }
        }
        cairo_surface_flush(surface);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return Summarise(std::move(samples)).median;
}

} // namespace

int main(int argc, char** argv)
{
    const int nRows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    const int runs = argc > 2 ? std::max(21, std::atoi(argv[2])) : 41;
    const std::string mode = argc > 3 ? argv[3] : "";
    const bool bFillItems = mode == "fill-items";
    const bool bFillOnly = mode == "fill" || bFillItems, bSortOnly = mode == "sort";

    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "grid_bench: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    std::printf("load average before: %s\n", LoadAverage().c_str());
    const long rssStart = ResidentKb();

    HWND hParent = ::CreateWindowExW(0, L"Static", L"grid", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr,
                                     nullptr, nullptr);
    CVizoGridCtrl grid;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 1920, 1080), CWnd::FromHandle(hParent), 1)) {
        std::fprintf(stderr, "grid_bench: no grid window\n");
        return 1;
    }
    grid.EnableColumnHeader(TRUE, 9);
    grid.EnableRowHeader(TRUE, 8, 80);
    grid.SetWholeRowSel(TRUE);
    grid.EnableGridLines(FALSE);
    grid.EnableAlternateRows(FALSE);
    grid.SetEmptyText(L" ");
    InsertBenchColumns(grid);

    // 1. Fill: create and add the rows, then the one posted layout.
    const auto t0 = Clock::now();
    FillBenchRows(grid, nRows, bFillItems ? BenchFill::Items : BenchFill::Values);
    const double msAdd = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    PlatformPumpMessages();
    const double msFill = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const long rss = ResidentKb();
    std::printf("rows %d: add %.0f ms, fill with first layout %.0f ms (target < 2000), resident %.0f MB (%.0f MB for the grid; target < 2048)\n",
                nRows, msAdd, msFill, rss / 1024.0, (rss - rssStart) / 1024.0);
    std::printf("memory a row (the grid's resident growth over the rows): %.0f bytes (target <= 400)\n",
                static_cast<double>(rss - rssStart) * 1024.0 / nRows);
    const long rssPlain = ResidentKb();
    FillPlainRows(nRows);
    std::printf("reference (plain records: six UTF-8 strings and the data): %.0f bytes a row\n",
                static_cast<double>(ResidentKb() - rssPlain) * 1024.0 / nRows);
    if (grid.GetRowCount() != nRows || grid.GetRow(nRows - 1) == nullptr || grid.IsLayoutDirty()) {
        std::fprintf(stderr, "grid_bench: the fill went wrong\n");
        return 1;
    }
    if (bFillOnly)
        return 0;

    const CRect list = grid.GetListRect();
    if (!bSortOnly) {
        // 2. A relayout of the whole list: a window resize, a column resize
        // (as the header's drag ends), each with its repaint.
        const Stats relayout = Time(runs, [&](int i) {
            grid.SetWindowPos(nullptr, 0, 0, 1920 - (i % 2) * 10, 1080, SWP_NOZORDER | SWP_NOMOVE);
            grid.UpdateWindow();
        });
        std::printf("10-pixel window resize with relayout and repaint: median %.0f us, p95 %.0f us (target < 16000)\n",
                    relayout.median, relayout.p95);
        const Stats columnResize = Time(runs, [&](int i) {
            grid.SetColumnWidth(1, 200 + (i % 2 ? 0 : 10));
            grid.AdjustLayout();
            grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        });
        std::printf("10-pixel column resize with relayout and repaint: median %.0f us, p95 %.0f us (target < 16000)\n",
                    columnResize.median, columnResize.p95);
        grid.SetColumnWidth(1, 200);
        grid.AdjustLayout();

        // 3. Lookups, hit tests and scroll steps at the top, middle and end.
        const int ids[] = {0, nRows / 2, nRows - 1};
        const char* const where[] = {"top", "middle", "end"};
        for (int k = 0; k < 3; ++k) {
            const int id = ids[k];
            volatile int sink = 0;
            const Stats lookup = Time(runs, [&](int) {
                for (int j = 0; j < 1000; ++j)
                    sink = sink + (grid.GetRow(id - (j & 7) >= 0 ? id - (j & 7) : id) != nullptr);
            });
            // Scroll so the row shows, then hit the list's first row.
            grid.EnsureVisible(grid.GetRow(id));
            CVizoGridItemID hitId;
            CVizoGridItem* pItem = nullptr;
            const Stats hit = Time(runs, [&](int) {
                for (int j = 0; j < 1000; ++j)
                    grid.HitTest(CPoint(list.left + 50, list.top + 5 + (j % 40)), hitId, pItem);
            });
            const Stats down = Time(runs, [&](int i) {
                grid.SendMessage(WM_VSCROLL, i % 2 ? SB_LINEUP : SB_LINEDOWN, 0);
            });
            const Stats page = Time(runs, [&](int i) {
                grid.SendMessage(WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN, 0);
            });
            std::printf("%-6s GetRow %.3f us (p95 %.3f), hit test %.3f us (p95 %.3f), line step %.0f us (p95 %.0f), page step %.0f us (p95 %.0f)\n",
                        where[k], lookup.median / 1000.0, lookup.p95 / 1000.0, hit.median / 1000.0, hit.p95 / 1000.0,
                        down.median, down.p95, page.median, page.p95);
            (void)sink;
        }

        // 4. Input with its repaint: each gesture goes through the window
        // system's queue, and the pump runs the handlers and the paint.
        {
            auto pump = [] { PlatformPumpMessages(); };
            auto screen = [&](int x, int y) {
                POINT pt{x, y};
                ::ClientToScreen(grid.GetSafeHwnd(), &pt);
                return pt;
            };
            auto keyWith = [&](UINT vkMod, UINT vk) {
                if (vkMod)
                    PlatformTestKey(vkMod, true);
                PlatformTestTypeKey(vk);
                if (vkMod)
                    PlatformTestKey(vkMod, false);
                pump();
            };
            grid.SetFocus();
            pump();
            const int nRowHeight = grid.GetRowHeight();
            for (int k = 0; k < 3; ++k) {
                const int id = ids[k];
                grid.SetCurSel(CVizoGridItemID(id, 0), 0x088);
                grid.EnsureVisible(grid.GetRow(id));
                pump();
                // Clicks alternate between two rows, far enough apart never to
                // make a double click.
                const Stats click = Time(runs, [&](int i) {
                    const POINT pt = screen(list.left + 200, list.top + nRowHeight / 2 + (i % 2) * 3 * nRowHeight);
                    PlatformTestClick(pt.x, pt.y);
                    pump();
                });
                grid.SetCurSel(CVizoGridItemID(id, 0), 0x088);
                grid.EnsureVisible(grid.GetRow(id));
                pump();
                const Stats down = Time(runs, [&](int i) { keyWith(0, i % 2 ? VK_UP : VK_DOWN); });
                const int nStart = std::max(0, std::min(id, nRows - 1 - 2 * runs - 200));
                // Page Down from the row at the bottom of the view: a page scrolls.
                const Stats page = TimeAfter(runs, [&] {
                    grid.SetCurSel(CVizoGridItemID(nStart, 0), 0x088, FALSE);
                    grid.EnsureVisible(grid.GetRow(nStart));
                    grid.SetCurSel(CVizoGridItemID(grid.GetLastVisibleRow(), 0), 0x088);
                    pump();
                }, [&] { keyWith(0, VK_NEXT); });
                // Down from the last row in view: each press scrolls one line.
                grid.SetCurSel(CVizoGridItemID(nStart, 0), 0x088);
                grid.EnsureVisible(grid.GetRow(nStart));
                grid.SetCurSel(CVizoGridItemID(grid.GetLastVisibleRow(), 0), 0x088);
                pump();
                const Stats downScroll = Time(runs, [&](int) { keyWith(0, VK_DOWN); });
                const POINT mid = screen(list.CenterPoint().x, list.CenterPoint().y);
                const Stats wheel = Time(runs, [&](int i) {
                    PlatformTestWheel(mid.x, mid.y, i % 2 ? 120 : -120);
                    pump();
                });
                std::printf("%-6s click %.0f us (p95 %.0f), Down %.0f us (p95 %.0f), Down scrolling %.0f us (p95 %.0f), Page Down scrolling %.0f us (p95 %.0f), wheel notch %.0f us (p95 %.0f)\n",
                            where[k], click.median, click.p95, down.median, down.p95, downScroll.median, downScroll.p95, page.median,
                            page.p95, wheel.median, wheel.p95);
            }
            const Stats shiftEnd = TimeAfter(runs, [&] {
                grid.SetCurSel(CVizoGridItemID(0, 0), 0x088, FALSE);
                grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
                pump();
            }, [&] { keyWith(VK_SHIFT, VK_END); });
            const Stats ctrlA = Time(runs, [&](int i) {
                if (i % 2)
                    grid.SetCurSel(CVizoGridItemID(i % 100, 0), 0x088, FALSE);
                keyWith(VK_CONTROL, 'A');
            });
            std::printf("Shift+End from the first row %.0f us (p95 %.0f) Ctrl+A %.0f us (p95 %.0f)\n",
                        shiftEnd.median, shiftEnd.p95, ctrlA.median, ctrlA.p95);
        }

        // 5. Full repaints (the whole window through the paint pass and its
        // buffer) at the top, the middle and the end, beside the reference.
        for (int k = 0; k < 3; ++k) {
            grid.EnsureVisible(grid.GetRow(ids[k]));
            const Stats paint = Time(runs, [&](int) {
                grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            });
            std::printf("%-6s full repaint: median %.0f us, p95 %.0f us (target < 12000)\n", where[k], paint.median,
                        paint.p95);
        }
        const int nVisible = list.Height() / std::max(1, grid.GetRowHeight()) + 1;
        const double ref = ReferenceRepaintUs(nRows / 2, grid.GetRowHeight(), nVisible, runs);
        std::printf("reference (plain Cairo and Pango, %d rows x 6 texts): median %.0f us\n", nVisible, ref);

    } // !bSortOnly

    // 6. Sorting: by the Email column in en_US.UTF-8, then by the numeric
    // Id column, each run from the row list's order, alternating direction;
    // the reference sorts the same texts in a plain vector with wcscoll_l.
    PlatformSetUserLocaleName("en_US.UTF-8");
    if (locale_t loc = PlatformUserCollationLocale()) {
        grid.EnsureVisible(grid.GetRow(0));
        const int sortRuns = std::max(21, runs / 2);
        const Stats email = Time(sortRuns, [&](int i) { grid.SetSortColumn(0, i % 2 == 0); });
        std::printf("sort by Email (en_US.UTF-8): median %.0f ms, p95 %.0f ms (target < 2000)\n", email.median / 1000.0,
                    email.p95 / 1000.0);
        const Stats id = Time(sortRuns, [&](int i) { grid.SetSortColumn(5, i % 2 == 0); });
        std::printf("sort by Id (numeric): median %.0f ms, p95 %.0f ms (target < 300)\n", id.median / 1000.0, id.p95 / 1000.0);
        grid.RemoveSortColumn(0);
        grid.RemoveSortColumn(5);
        grid.AdjustLayout();
        std::vector<std::wstring> texts;
        texts.reserve(static_cast<size_t>(nRows));
        for (int i = 0; i < nRows; ++i)
            texts.emplace_back(grid.GetRow(i)->GetItem(0)->GetValue().bstrVal);
        const Stats refSort = Time(3, [&](int i) {
            std::vector<std::wstring> v = texts;
            std::stable_sort(v.begin(), v.end(), [&](const std::wstring& a, const std::wstring& b) {
                const int c = wcscoll_l(a.c_str(), b.c_str(), loc);
                return i % 2 == 0 ? c < 0 : c > 0;
            });
        });
        std::printf("reference stable_sort with wcscoll_l: median %.0f ms of 3 runs (max %.0f ms)\n", refSort.median / 1000.0,
                    refSort.p95 / 1000.0);
    } else {
        std::printf("sort: en_US.UTF-8 is not installed (localedef -i en_US -f UTF-8 en_US.UTF-8)\n");
    }
    PlatformSetUserLocaleName(nullptr);

    // Clipboard: copy, paste and HTML export (GridClipboardBench.cpp).
    if (!bSortOnly)
        RunClipboardBench(grid, CWnd::FromHandle(hParent));

    // 7. Empty the grid.
    const auto tr = Clock::now();
    grid.RemoveAll();
    std::printf("RemoveAll %.0f ms\n", std::chrono::duration<double, std::milli>(Clock::now() - tr).count());
    std::printf("load average after: %s\n", LoadAverage().c_str());
    grid.DestroyWindow();
    ::DestroyWindow(hParent);
    return 0;
}
