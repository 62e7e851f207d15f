// Times one chart-like frame on a 1280 x 800 32-bit bitmap: 5,000
// anti-aliased lines, 1,000 gradient ellipses and pies, 500 text runs, drawn
// through a graphics manager (the default one, or the kinds named on the
// command line), and the same frame drawn straight with Cairo and Pango.
// A benchmark, not a test: it asserts nothing.
//   graphics_frame [frames] [kind...]     (kind 0 = the default manager)
#include "VizoBitmapColorOps.h"
#include "VizoBrush.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoTextFormat.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
// MakeScene cuts the lines into series of 500, so 5,000 lines give ten series; a larger count adds
// series lower down the bitmap, 70 pixels apart.
constexpr int kLines = 5000, kEllipses = 500, kPies = 500, kTexts = 500;
constexpr double kPi = 3.141592653589793;

// The phases index the times arrays and kPhaseNames and set the order of the printed columns, so
// both lists must change together; PhaseCount sizes the arrays.
enum Phase { Lines, Ellipses, Pies, Texts, PhaseCount };
const char* const kPhaseNames[PhaseCount] = {"lines", "ellipses", "pies", "text runs"};

// The frame's shapes, the same for every renderer.
struct Scene {
    struct Line {
        double x1, y1, x2, y2;
        int color;
    };
    // Angles are in degrees, and only the pies use them. The color is an index into kPalette, as
    // in the other shapes.
    struct Disc {
        double cx, cy, rx, ry, start, sweep;
        int color;
    };
    struct Text {
        double x, y;
        std::wstring text;
        int color;
    };
    std::vector<Line> lines;
    std::vector<Disc> ellipses, pies;
    std::vector<Text> texts;
};

const double kPalette[6][3] = {{0.85, 0.15, 0.15}, {0.15, 0.35, 0.85}, {0.10, 0.60, 0.25},
                               {0.95, 0.60, 0.10}, {0.55, 0.20, 0.70}, {0.10, 0.55, 0.60}};

Scene MakeScene()
{
    // The fixed seed gives the same shapes on each run, so figures from different runs compare the
    // same work.
    std::uint32_t seed = 12345;
    const auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed become a fraction from 0 up to but not including 1, which is
        // then stretched over lo to hi.
        return lo + (hi - lo) * ((seed >> 8) / 16777216.0);
    };
    Scene s;
    // Series of connected segments, as a line chart draws them.
    for (int i = 0; i < kLines; ++i) {
        const int series = i / 500;
        // For i = 1234 the series is 2 and the position 234, so x = 20 + 234 * 2.45 = 593.3. The
        // last segment of a series ends at 1245, inside the 1280-pixel width.
        const double x = 20 + (i % 500) * 2.45;
        s.lines.push_back({x, 60 + series * 70 + next(0, 60), x + 2.45, 60 + series * 70 + next(0, 60), series % 6});
    }
    // Radii stay below the 30-pixel margin, so no ellipse is clipped by the bitmap's edge. Braced
    // lists evaluate left to right, which keeps the order of the random draws fixed.
    for (int i = 0; i < kEllipses; ++i)
        s.ellipses.push_back({next(30, kWidth - 30), next(30, kHeight - 30), next(6, 30), next(6, 30), 0, 0, i % 6});
    for (int i = 0; i < kPies; ++i) {
        // One radius serves both axes because CairoFrame draws the pie's arc with rx alone.
        const double r = next(10, 40);
        s.pies.push_back({next(40, kWidth - 40), next(40, kHeight - 40), r, r, next(0, 360), next(20, 300), i % 6});
    }
    // 37 shares no factor with 1000, so the 500 labels all differ; i = 30 gives 1110 % 1000,
    // "Label 110".
    for (int i = 0; i < kTexts; ++i)
        s.texts.push_back({next(0, kWidth - 120), next(0, kHeight - 20), L"Label " + std::to_wstring(i * 37 % 1000), i % 6});
    return s;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One frame through a manager; the phases' times in ms.
void ManagerFrame(CVizoGraphicsManager& gm, const Scene& s, double* times)
{
    // Brushes are built before the first clock reading, so their construction is in no phase. Each
    // vector follows the order of kPalette, so a shape's color indexes it directly.
    std::vector<CVizoBrush> solid, gradient, radial;
    for (const auto& c : kPalette) {
        const CVizoColor color(c[0], c[1], c[2], 1);
        solid.emplace_back(color);
        gradient.emplace_back(color, CVizoColor(1, 1, 1, 1), 1);
        radial.emplace_back(color, CVizoColor(1, 1, 1, 1), 8);
    }
    const CVizoBrush outline(CVizoColor(0.2, 0.2, 0.2, 1));
    CVizoTextFormat format(L"Arial", 12);
    gm.EnableAntialiasing(TRUE);
    gm.Clear(CVizoColor(1, 1, 1, 1));

    // Each reading ends one phase and starts the next, so no drawing falls between two phases.
    auto t0 = Clock::now();
    for (const auto& l : s.lines)
        gm.DrawLine(CVizoPoint(l.x1, l.y1), CVizoPoint(l.x2, l.y2), solid[l.color]);
    auto t1 = Clock::now();
    for (const auto& e : s.ellipses)
        gm.FillEllipse(CVizoEllipse(CVizoPoint(e.cx, e.cy), e.rx, e.ry), radial[e.color]);
    auto t2 = Clock::now();
    // The second angle passed is the end, not the sweep, and it may exceed 360: a start of 350
    // with a sweep of 200 gives 550.
    for (const auto& p : s.pies)
        gm.DrawPie(CVizoEllipse(CVizoPoint(p.cx, p.cy), p.rx, p.ry), p.start, p.start + p.sweep, gradient[p.color], outline, 0);
    auto t3 = Clock::now();
    for (const auto& t : s.texts)
        gm.DrawText(t.text.c_str(), CVizoRect(t.x, t.y, t.x + 120, t.y + 20), format, solid[t.color]);
    auto t4 = Clock::now();
    // Times are added, not set, so the caller must zero the array first and divide by the frame
    // count later.
    times[Lines] += Ms(t0, t1);
    times[Ellipses] += Ms(t1, t2);
    times[Pies] += Ms(t2, t3);
    times[Texts] += Ms(t3, t4);
}

// The same frame straight with Cairo and Pango.
void CairoFrame(cairo_t* cr, PangoLayout* layout, const Scene& s, double* times)
{
    // The background is painted before the clock starts, as Clear is in ManagerFrame.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    auto t0 = Clock::now();
    // This width also holds for the pie outlines further down.
    cairo_set_line_width(cr, 1);
    for (const auto& l : s.lines) {
        const auto& c = kPalette[l.color];
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_move_to(cr, l.x1, l.y1);
        cairo_line_to(cr, l.x2, l.y2);
        // Stroking inside the loop renders every line on its own, matching one DrawLine call each,
        // and clears the path for the next.
        cairo_stroke(cr);
    }
    auto t1 = Clock::now();
    for (const auto& e : s.ellipses) {
        const auto& c = kPalette[e.color];
        // The gradient is defined on a unit circle, white at the centre and the palette color at
        // the rim; the scaling below stretches it with the shape.
        cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgb(pat, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(pat, 1, c[0], c[1], c[2]);
        // Without the save and restore, each ellipse's translation and scale would pile up on the
        // next one's.
        cairo_save(cr);
        cairo_translate(cr, e.cx, e.cy);
        cairo_scale(cr, e.rx, e.ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Cairo fixes a pattern to the coordinates in force when it becomes the source, so this
        // must follow the translate and scale.
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(pat);
    }
    auto t2 = Clock::now();
    for (const auto& p : s.pies) {
        const auto& c = kPalette[p.color];
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, p.cy - p.ry, 0, p.cy + p.ry);
        cairo_pattern_add_color_stop_rgb(pat, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(pat, 1, c[0], c[1], c[2]);
        // Starting at the centre makes the arc call add the first straight edge; closing the path
        // adds the second.
        cairo_move_to(cr, p.cx, p.cy);
        // Cairo's y axis points down and its positive angles turn clockwise, so the angles are
        // negated to run counterclockwise. A start of 90 with a sweep of 90 goes from the top to
        // the left.
        cairo_arc_negative(cr, p.cx, p.cy, p.rx, -p.start * kPi / 180, -(p.start + p.sweep) * kPi / 180);
        cairo_close_path(cr);
        cairo_set_source(cr, pat);
        // The path is kept because the outline strokes the same one; that stroke then clears it.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_stroke(cr);
        cairo_pattern_destroy(pat);
    }
    auto t3 = Clock::now();
    for (const auto& t : s.texts) {
        const auto& c = kPalette[t.color];
        // Copying each wide character to one byte is valid UTF-8 only because the labels are plain
        // ASCII.
        const std::string utf8(t.text.begin(), t.text.end());
        pango_layout_set_text(layout, utf8.c_str(), -1);
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_move_to(cr, t.x, t.y);
        pango_cairo_show_layout(cr, layout);
    }
    auto t4 = Clock::now();
    times[Lines] += Ms(t0, t1);
    times[Ellipses] += Ms(t1, t2);
    times[Pies] += Ms(t2, t3);
    times[Texts] += Ms(t3, t4);
}

// times holds sums over all frames, while yardstick is already per frame; a yardstick of 0 leaves
// out the ratio.
void Report(const char* name, const double* times, int frames, double yardstick)
{
    double total = 0;
    std::printf("%-22s", name);
    for (int p = 0; p < PhaseCount; ++p) {
        std::printf(" %9.2f", times[p] / frames);
        total += times[p];
    }
    // Dividing before the ratio puts both sides on the same footing: 60 ms over 5 frames is 12,
    // and against a yardstick of 8 prints 1.50x.
    total /= frames;
    std::printf(" %9.2f", total);
    if (yardstick > 0)
        std::printf("   %.2fx", total / yardstick);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number; the floor of 1 keeps the later divisions by
    // frames valid.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> kinds;
    for (int i = 2; i < argc; ++i)
        kinds.push_back(std::atoi(argv[i]));
    if (kinds.empty())
        kinds = {0, 1, 2, 3};
    VIZOGraphicsStartUp();
    const Scene scene = MakeScene();

    std::printf("%d frames of %d x %d: %d lines, %d gradient ellipses, %d gradient pies, %d text runs; ms per frame\n",
                frames, kWidth, kHeight, kLines, kEllipses, kPies, kTexts);
    std::printf("%-22s", "");
    for (const char* name : kPhaseNames)
        std::printf(" %9s", name);
    std::printf(" %9s\n", "frame");

    // The yardstick: Cairo and Pango on an image surface.
    double cairoTimes[PhaseCount] = {};
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 12px");
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        // The first frame's times are thrown away, so one-time costs such as loading the font stay
        // out of the averages.
        double warm[PhaseCount] = {};
        CairoFrame(cr, layout, scene, warm);
        for (int f = 0; f < frames; ++f)
            CairoFrame(cr, layout, scene, cairoTimes);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    double cairoTotal = 0;
    for (double t : cairoTimes)
        cairoTotal += t;
    cairoTotal /= frames;
    Report("cairo/pango", cairoTimes, frames, 0);

    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept to be selected back at the end, since GDI does not delete a
    // bitmap still selected into a DC.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    for (int kind : kinds) {
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, kind == 0));
        // An unavailable kind is reported and skipped, and the remaining kinds still run.
        if (!gm) {
            std::printf("kind %d: not available\n", kind);
            continue;
        }
        gm->BindDC(&dc, FALSE);
        double warm[PhaseCount] = {}, times[PhaseCount] = {};
        if (!gm->BeginDraw())
            continue;
        ManagerFrame(*gm, scene, warm);
        // BeginDraw and EndDraw sit outside the clock readings in ManagerFrame, so their cost is
        // not in the printed figures.
        gm->EndDraw();
        for (int f = 0; f < frames; ++f) {
            gm->BeginDraw();
            ManagerFrame(*gm, scene, times);
            gm->EndDraw();
        }
        const char* names[] = {"default", "GDI", "Direct2D", "GDI+"};
        // The name comes from the type the manager reports, not the kind asked for: kind 0 with
        // type 3 prints "default = GDI+". A type outside 1 to 3 falls back to the first name.
        const std::string name = std::string(kind == 0 ? "default = " : "") + names[gm->GetType() >= 1 && gm->GetType() <= 3 ? gm->GetType() : 0];
        Report(name.c_str(), times, frames, cairoTotal);
    }
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    return 0;
}
