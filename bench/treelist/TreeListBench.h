// What the two list benchmarks share: timing rounds, the printed line, the
// cell texts of the 1920 x 1080 report of four 300-px columns, and that
// page drawn with plain Cairo and Pango (one layout reused), the floor for
// texts never drawn before.
#pragma once

#include "BenchQuantile.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace treelist_bench {

using Clock = std::chrono::steady_clock;
// The four columns cover 1200 of the 1920 pixels; the rest of the page stays blank.
constexpr int kW = 1920, kH = 1080, kColumns = 4, kColumnWidth = 300;

inline double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Times fn over warm + rounds calls and keeps the last rounds; fn may take
// the call's index.
template <class Fn>
std::vector<double> Rounds(int warm, int rounds, Fn&& fn)
{
    std::vector<double> out;
    // The index also counts the warm-up calls: with 3 warm and 51 kept rounds, fn sees 0 to 53.
    // State that fn carries between calls advances during warm-up too.
    for (int i = 0; i < warm + rounds; ++i) {
        const auto t0 = Clock::now();
        // The branch not taken is discarded at compile time, so a callable without parameters
        // still compiles.
        if constexpr (std::is_invocable_v<Fn&, int>)
            fn(i);
        else
            fn();
        const auto t1 = Clock::now();
        if (i >= warm)
            out.push_back(Ms(t0, t1));
    }
    return out;
}

inline void Print(const char* what, const std::vector<double>& ours, const std::vector<double>& plain, const char* target)
{
    const double m = bench::Quantile(ours, 0.5), p = bench::Quantile(plain, 0.5);
    // The ratio divides our median by the plain one, and prints 0.00 when the plain median is
    // zero. The target is only printed, not checked.
    std::printf("%-36s median %8.3f ms  p95 %8.3f ms | plain median %8.3f ms  p95 %8.3f ms | x%.2f | target %s\n", what, m,
                bench::Quantile(ours, 0.95), p, bench::Quantile(plain, 0.95), p > 0 ? m / p : 0.0, target);
}

inline std::wstring Cell(int row, int col)
{
    static const wchar_t* kWords[] = {L"alpha", L"bravo", L"charlie", L"delta", L"echo", L"foxtrot"};
    // Row 2, column 1 starts with word 17 % 6 = 5 and number 62: "foxtrot.62". As 31 and 100003
    // share no factor, the numbers within a column do not repeat for rows below 100003.
    return std::wstring(kWords[(row * 7 + col * 3) % 6]) + L"." + std::to_wstring(row * 31 % 100003) + L"@example" +
           std::to_wstring(col) + L".org";
}

// Members are initialised in the order declared, and each needs the one above it up to the layout,
// so keep that order.
struct PlainPango {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 11px");
    PlainPango()
    {
        pango_layout_set_font_description(layout, font);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        pango_layout_set_single_paragraph_mode(layout, TRUE);
        // Gives the ellipsis its limit: 296 pixels in Pango units, which leaves 2 pixels free on
        // either side of a text drawn at column + 2.
        pango_layout_set_width(layout, (kColumnWidth - 4) * PANGO_SCALE);
    }
    ~PlainPango()
    {
        // The layout holds its own copy of the description, so this may go first.
        pango_font_description_free(font);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The struct owns raw handles, and a copy would release them twice.
    PlainPango(const PlainPango&) = delete;
    PlainPango& operator=(const PlainPango&) = delete;
    void Draw(int firstRow, int rows, int rowHeight, int headerHeight)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // The longest text from Cell for these columns is under 30 characters, so the
                // buffer has ample room.
                char text[96];
                std::snprintf(text, sizeof text, "%ls", Cell(firstRow + r, c).c_str());
                pango_layout_set_text(layout, text, -1);
                cairo_move_to(cr, c * kColumnWidth + 2, headerHeight + r * rowHeight + 1);
                pango_cairo_show_layout(cr, layout);
            }
        // Completes pending drawing, so that a caller timing Draw measures all of it.
        cairo_surface_flush(surface);
    }
};

} // namespace treelist_bench
