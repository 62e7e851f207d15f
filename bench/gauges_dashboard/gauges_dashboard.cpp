// Times the circular part of a dashboard on a 1920 x 1080 32-bit bitmap: 24
// circular gauges of 220 x 220 (default scale, one coloured range, needle,
// cap), the first frame (every static part drawn) and value frames (the
// needles moved over the cached static parts), through the default graphics
// manager, beside the same gradients, arcs, polygons and texts drawn
// straight with Cairo and Pango (static parts cached in image surfaces).
// Prints medians and 95th percentiles. A benchmark, not a test.
//   gauges_dashboard [frames [numeric]]
#include "VizoBitmapColorOps.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoToolkitStartUp.h"
#include "dashboard_common.h"
#include "numeric_part.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws 24 dials in a grid through two renderers, first with plain Cairo and Pango calls, then as
// gauge objects on a graphics manager, and compares the frame times. Each side runs two loops: one
// rebuilds the static parts in every frame, the next only moves the needles over what the first
// left cached, so the order of the loops matters. ValueAt, Left and Top feed both sides, which
// keeps values and places equal. A later stage repeats theme changes and prints the resource
// counts, and the numeric part ends the full run.
constexpr int kWidth = 1920, kHeight = 1080, kSide = 220, kGauges = 24, kCols = 8;
constexpr double kPi = 3.141592653589793;

using dashboard::Clock;
using dashboard::Ms;
using dashboard::Stats;
using dashboard::Summarise;

// Stays between 5 and 95, so a needle never reaches the ends of the 0 to 100 scale. Gauge 0 at
// frame 0 gives 50; frame -1, the warm-up, is a valid input too.
double ValueAt(int gauge, int frame)
{
    return 50 + 45 * std::sin(gauge * 0.7 + frame * 0.3);
}

// Columns are 238 px apart: gauge 23 falls in column 7, at 10 + 7 * 238 = 1676, and ends at 1896,
// inside the 1920 px width.
double Left(int i) { return 10 + (i % kCols) * (kSide + 18); }
// The integer division picks the row: gauge 23 falls in row 2, at 10 + 2 * 240 = 490, and ends at
// 710.
double Top(int i) { return 10 + (i / kCols) * (kSide + 20); }

// The same dial straight with Cairo and Pango.
struct CairoDial {
    cairo_surface_t* cache = nullptr;

    // Fills a disc from colour a at the top left to b at the bottom right and outlines it. It
    // leaves the line width at 1, which the ticks in Static then use.
    static void Gradient(cairo_t* cr, double cx, double cy, double r, double a[3], double b[3])
    {
        cairo_pattern_t* pat = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
        cairo_pattern_add_color_stop_rgb(pat, 0, a[0], a[1], a[2]);
        cairo_pattern_add_color_stop_rgb(pat, 1, b[0], b[1], b[2]);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_source(cr, pat);
        // The path must survive the fill, because the stroke below outlines the same circle.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.69, 0.77, 0.87);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The context holds its own reference to the pattern while it is the source, so this gives
        // up only the one from the create call.
        cairo_pattern_destroy(pat);
    }
    // Degrees run counter-clockwise from the right: 0 maps to 225 (lower left), 50 to 90 (straight
    // up), 100 to -45 (lower right). As y grows downwards in Cairo, callers subtract the sine.
    static double Angle(double v) { return (225 - v * 2.7) * kPi / 180; }

    static void Static(cairo_t* cr, PangoLayout* layout, double x, double y)
    {
        // For a side of 220 the outer radius is 109, which leaves a pixel for the outline.
        const double cx = x + kSide / 2.0, cy = y + kSide / 2.0, R = kSide / 2.0 - 1;
        double frameA[3] = {0.44, 0.5, 0.56}, white[3] = {1, 1, 1}, fillA[3] = {0.69, 0.77, 0.87};
        // Discs of radius 109, 104 and 99 are painted from the largest to the smallest, so each
        // leaves a 5 px ring of the one before. In another order the large disc would hide the
        // others.
        Gradient(cr, cx, cy, R, frameA, white);
        Gradient(cr, cx, cy, R - 5, white, frameA);
        Gradient(cr, cx, cy, R - 10, fillA, white);
        // The range band from 70 to 100.
        const double ro = R - 10 - 6, ri = ro - 12;
        cairo_new_path(cr);
        cairo_arc_negative(cr, cx, cy, ro, -Angle(70), -Angle(100));
        cairo_arc(cr, cx, cy, ri, -Angle(100), -Angle(70));
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.98, 0.5, 0.45);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.44, 0.5, 0.56);
        for (int i = 0; i <= 20; ++i) {
            // Odd steps are the minor ticks: 5 px long and, through the continue below, without a
            // label. Even steps give the labels 0, 10, up to 100.
            const double a = Angle(i * 5), len = i % 2 ? 5 : 10;
            cairo_move_to(cr, cx + ro * std::cos(a), cy - ro * std::sin(a));
            cairo_line_to(cr, cx + (ro - len) * std::cos(a), cy - (ro - len) * std::sin(a));
            cairo_stroke(cr);
            if (i % 2)
                continue;
            const std::string text = std::to_string(i * 5);
            pango_layout_set_text(layout, text.c_str(), -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            // Label centres sit 12 px inside the inner end of the long ticks: 93 - 10 - 12 = 71 px
            // from the dial's centre.
            const double r = ro - 10 - 12;
            // Pango draws from the layout's top left corner, so half the text's size is taken off
            // to centre it.
            cairo_move_to(cr, cx + r * std::cos(a) - w / 2.0, cy - r * std::sin(a) - h / 2.0);
            pango_cairo_show_layout(cr, layout);
        }
    }
    // Draws the needle first and the cap over its base. The needle's tip is 89 px from the centre,
    // well inside the static disc, so repainting that disc removes the old needle.
    static void Dynamic(cairo_t* cr, double x, double y, double value)
    {
        const double cx = x + kSide / 2.0, cy = y + kSide / 2.0, L = kSide / 2.0 - 1 - 10 - 10;
        // The direction n is at a right angle to the needle and gives its base a width of 2 * 4.5
        // = 9 px.
        const double a = Angle(value), n = a - kPi / 2;
        cairo_move_to(cr, cx + 4.5 * std::cos(n), cy - 4.5 * std::sin(n));
        cairo_line_to(cr, cx - 4.5 * std::cos(n), cy + 4.5 * std::sin(n));
        cairo_line_to(cr, cx + L * std::cos(a), cy - L * std::sin(a));
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0, 0.75, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.44, 0.5, 0.56);
        cairo_stroke(cr);
        double capA[3] = {0.69, 0.77, 0.87}, white[3] = {1, 1, 1};
        cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 15);
        cairo_pattern_add_color_stop_rgb(pat, 0, white[0], white[1], white[2]);
        cairo_pattern_add_color_stop_rgb(pat, 1, capA[0], capA[1], capA[2]);
        cairo_arc(cr, cx, cy, 15, 0, 2 * kPi);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Text that is no number makes atoi return 0, which becomes 3. The minimum also keeps the
    // sample vectors from being empty, which Summarise needs because it computes size() - 1.
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    VIZOGraphicsStartUp();
    VIZOToolkitStartUp();
    // "numeric" after the frame count: the indicators alone (for profiling).
    if (argc > 2 && std::string(argv[2]) == "numeric") {
        RunNumericPart(frames);
        return 0;
    }
    std::printf("%d gauges of %d x %d on %d x %d; %d frames each; ms per frame (median / p95)\n", kGauges, kSide,
                kSide, kWidth, kHeight, frames);

    // Cairo and Pango.
    std::vector<double> cairoFirst, cairoValue;
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 12px");
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        std::vector<cairo_surface_t*> caches(kGauges, nullptr);
        // Frame -1 warms up and is not recorded, here and in the three loops like it.
        for (int f = -1; f < frames; ++f) {
            const auto t0 = Clock::now();
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            for (int i = 0; i < kGauges; ++i) {
                // Each frame replaces the images of the one before; those of the last frame stay
                // for the value loop.
                if (caches[i])
                    cairo_surface_destroy(caches[i]);
                caches[i] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
                cairo_t* c2 = cairo_create(caches[i]);
                PangoLayout* l2 = pango_cairo_create_layout(c2);
                pango_layout_set_font_description(l2, pango_layout_get_font_description(layout));
                CairoDial::Static(c2, l2, 0, 0);
                g_object_unref(l2);
                cairo_destroy(c2);
                // The offset puts the image's origin at the gauge's cell. Outside the image the
                // source is transparent, so the paint changes no other cell.
                cairo_set_source_surface(cr, caches[i], Left(i), Top(i));
                cairo_paint(cr);
                CairoDial::Dynamic(cr, Left(i), Top(i), ValueAt(i, f));
            }
            cairo_surface_flush(surface);
            if (f >= 0)
                cairoFirst.push_back(Ms(t0, Clock::now()));
        }
        // No white fill is needed here: the opaque disc in each cached image covers the needle of
        // the previous frame.
        for (int f = -1; f < frames; ++f) {
            const auto t0 = Clock::now();
            for (int i = 0; i < kGauges; ++i) {
                cairo_set_source_surface(cr, caches[i], Left(i), Top(i));
                cairo_paint(cr);
                CairoDial::Dynamic(cr, Left(i), Top(i), ValueAt(i, f));
            }
            cairo_surface_flush(surface);
            if (f >= 0)
                cairoValue.push_back(Ms(t0, Clock::now()));
        }
        for (cairo_surface_t* s : caches)
            cairo_surface_destroy(s);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    // The gauges through the default graphics manager.
    std::vector<double> gaugeFirst, gaugeValue;
    // Declared before the gauges, so on return the gauges are destroyed first and the manager
    // after them.
    dashboard::CDibTarget target(kWidth, kHeight, 0, TRUE);
    auto& gm = target.gm;
    std::vector<std::unique_ptr<CVizoCircularGaugeImpl>> gauges;
    for (int i = 0; i < kGauges; ++i) {
        auto g = std::make_unique<CVizoCircularGaugeImpl>();
        g->SetRect(CVizoRect(Left(i), Top(i), Left(i) + kSide, Top(i) + kSide));
        // The same colour as in CairoDial::Static: 250, 128 and 114 out of 255 are about 0.98, 0.5
        // and 0.45.
        g->AddColoredRange(70, 100, CVizoBrush(CVizoColor(RGB(250, 128, 114), 1.0)), CVizoBrush(), 0, 12, 12);
        gauges.push_back(std::move(g));
    }
    const CVizoRect all(0, 0, kWidth, kHeight);
    for (int f = -1; f < frames; ++f) {
        // Marked before the clock starts, so the time covers the drawing and not this call.
        for (auto& g : gauges)
            g->SetDirty(TRUE, FALSE);
        const auto t0 = Clock::now();
        gm->BeginDraw();
        gm->Clear(CVizoColor(1, 1, 1, 1));
        for (int i = 0; i < kGauges; ++i) {
            gauges[i]->SetValue(ValueAt(i, f));
            gauges[i]->OnDraw(gm.get(), all, 3);
        }
        gm->EndDraw();
        // Read after EndDraw, so work the manager leaves until then is counted.
        if (f >= 0)
            gaugeFirst.push_back(Ms(t0, Clock::now()));
    }
    // Without SetDirty and Clear, the gauges draw over the frame that is already there.
    for (int f = -1; f < frames; ++f) {
        const auto t0 = Clock::now();
        gm->BeginDraw();
        for (int i = 0; i < kGauges; ++i) {
            gauges[i]->SetValue(ValueAt(i, f));
            gauges[i]->OnDraw(gm.get(), all, 3);
        }
        gm->EndDraw();
        if (f >= 0)
            gaugeValue.push_back(Ms(t0, Clock::now()));
    }
    // Theme switches and animations leave no resources behind.
    const auto countAfter = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            gm->BeginDraw();
            for (int i = 0; i < kGauges; ++i) {
                // Cycles through themes 0 to 5, so round 6 is back at theme 0.
                gauges[i]->SetColors(CVizoCircularGaugeColors(r % 6));
                gauges[i]->SetValue(ValueAt(i, r), 0, 300);
                gauges[i]->OnDraw(gm.get(), all, 3);
                gauges[i]->GetData(0)->StopAnimation(FALSE);
            }
            gm->EndDraw();
        }
        return std::make_pair(static_cast<long long>(gm->GetResourceCount()),
                              static_cast<long long>(::GetGuiResources(nullptr, GR_GDIOBJECTS)));
    };
    const auto first = countAfter(1);
    const auto later = countAfter(1000);
    const auto again = countAfter(300);
    // Comes after the last drawing, since it takes the bitmap out of the DC. The destructor's
    // second call then finds no bitmap and returns.
    target.Release();

    const Stats cf = Summarise(cairoFirst), cv = Summarise(cairoValue);
    const Stats gf = Summarise(gaugeFirst), gv = Summarise(gaugeValue);
    std::printf("%-24s %10s %10s\n", "", "first", "value");
    std::printf("%-24s %5.2f/%5.2f %5.2f/%5.2f\n", "cairo/pango", cf.median, cf.p95, cv.median, cv.p95);
    std::printf("%-24s %5.2f/%5.2f %5.2f/%5.2f\n", "circular gauges", gf.median, gf.p95, gv.median, gv.p95);
    // A ratio below 1 means the gauges were faster. The targets are only printed; missing them
    // does not change the exit code.
    std::printf("%-24s %10.2fx %9.2fx   (targets: first <= 1.5x, value <= 2x and <= 10 ms)\n", "ratio (medians)",
                gf.median / cf.median, gv.median / cv.median);
    std::printf("resources after 1 and 1,000 theme switches with animations: %lld / %lld; GDI objects %lld / %lld\n",
                first.first, later.first, first.second, later.second);
    std::printf("after 300 more: resources %lld, GDI objects %lld\n", again.first, again.second);
    RunNumericPart(frames);
    return 0;
}
