// Times gauges on a 1920 x 1080 bitmap through kind 2: 24 linear gauges
// 300 x 55 (pointer and level bar) and 12 progress rings, first frame and
// value frames (static parts from the caches), beside the same shapes drawn
// straight with Cairo and Pango (full frame, and the moving parts over a
// cached image); then 60 ticking clocks, 12 marquees and the graphics
// resources after 1,000 theme switches. A benchmark, not a test.
//   gauges_dashboard_linear [frames]
#include "SystemTime.h"
#include "VizoAnalogClock.h"
#include "VizoBitmapColorOps.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoToolkitStartUp.h"
#include "dashboard_common.h"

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

// Times gauge objects against hand-written Cairo and Pango drawings of the same shapes, then
// clocks and marquees on their own, and last watches the resource count over theme switches. The
// rectangle functions and ValueAt feed both sides of the comparison, so places and values agree.
// Each Cairo shape is split into a static and a moving function: the full reference frame calls
// both, the cached one copies the static image and calls only the moving one. The first-frame loop
// must run before the value loop, which relies on the static parts it left cached. One target and
// one manager serve all stages.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kLinear = 24, kRings = 12, kClocks = 60, kMarquees = 12;
constexpr double kPi = 3.141592653589793;

using dashboard::Clock;
using dashboard::Ms;

// Local to this program: only Clock and Ms are taken from the dashboard namespace, since Summarise
// below picks its ranks differently.
struct Stats {
    double median, p95;
};

// Takes a copy, so sorting leaves the caller's samples in frame order. The ranks are cut down, not
// rounded: 5 samples give v[2] as the median and v[4] as the 95th percentile (4.75 cut to 4).
Stats Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // Guards the indexing below, as v[0] does not exist in an empty vector.
    if (v.empty())
        return {0, 0};
    return {v[v.size() / 2], v[std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.95))]};
}

void Print(const char* name, const std::vector<double>& v, const char* note = "")
{
    const Stats s = Summarise(v);
    std::printf("%-44s median %8.3f ms   p95 %8.3f ms %s\n", name, s.median, s.p95, note);
}

// Four columns and, for 24 gauges, six rows: gauge 23 is at x 980, y 345 and ends at 1280, 400,
// clear of the rings that start at x 1320.
CVizoRect LinearRect(int i)
{
    const double x = 20 + (i % 4) * 320, y = 20 + (i / 4) * 65;
    return CVizoRect(x, y, x + 300, y + 55);
}

// Three columns to the right of the linear gauges: ring 11 is at x 1700, y 590 and ends at 1880,
// 770.
CVizoRect RingRect(int i)
{
    const double x = 1320 + (i % 3) * 190, y = 20 + (i / 3) * 190;
    return CVizoRect(x, y, x + 180, y + 180);
}

// Stays between 5 and 95. The frame comes first, then the index, which shifts the phase; callers
// add 7 or 3 to it to get a different value in the same frame.
double ValueAt(int frame, int i)
{
    return 50 + 45 * std::sin(frame * 0.37 + i);
}

// The linear gauge's shapes straight with Cairo, as theme 0 draws them:
// frame, ticks and labels, the level bar's track (static); pointer with its
// shadow, and the level bar's value (moving). Axis and bar run from 16.5 to
// 283.5 across the 300-wide gauge, as the measured labels place them.
constexpr double kAxisFrom = 16.5, kAxisTo = 283.5;

// Paints from back to front: frame, ticks, labels, then the empty track of the level bar. The
// moving part is drawn over this, either directly or over a cached copy.
void CairoLinearStatic(cairo_t* cr, PangoLayout* layout, const CVizoRect& r)
{
    // Gradient type 3: the second colour at the top left.
    cairo_pattern_t* pat = cairo_pattern_create_linear(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    cairo_pattern_add_color_stop_rgb(pat, 0, 0.894, 0.918, 0.953);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.788, 0.839, 0.910);
    cairo_rectangle(cr, r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgb(cr, 0.733, 0.792, 0.878);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.439, 0.502, 0.565);
    const double x0 = r.left + kAxisFrom, x1 = r.left + kAxisTo, y = r.top + 7;
    // 21 ticks over 267 px, 13.35 px apart. The even ones are 10 px long and get a label in the
    // loop below.
    for (int t = 0; t <= 20; ++t) {
        const double x = x0 + (x1 - x0) * t / 20;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + (t % 2 ? 5 : 10));
    }
    // One stroke draws all the ticks gathered in the path.
    cairo_stroke(cr);
    for (int t = 0; t <= 10; ++t) {
        const std::string text = std::to_string(t * 10);
        pango_layout_set_text(layout, text.c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // Subtracting half the text's width centres the label under its tick, because Pango draws
        // from the top left corner.
        cairo_move_to(cr, x0 + (x1 - x0) * t / 10 - w / 2.0, y + 10);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_rectangle(cr, r.left + kAxisFrom, r.top + 37, kAxisTo - kAxisFrom, 8);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_stroke(cr);
}

// Draws the level bar's value and then the pointer, both mapped linearly onto the axis: a value of
// 50 lands at 16.5 + 133.5 = 150 px from the gauge's left edge.
void CairoLinearMoving(cairo_t* cr, const CVizoRect& r, double value, double level)
{
    const double x0 = r.left + kAxisFrom, x1 = r.left + kAxisTo, y = r.top + 7;
    const double x = x0 + (x1 - x0) * value / 100;
    cairo_save(cr);
    // The clip ends at the level, and the whole bar is then drawn through it. So the bar is cut
    // off at the value and has no outline of its own there.
    cairo_rectangle(cr, r.left, r.top, x0 + (x1 - x0) * level / 100 - r.left, r.Height());
    cairo_clip(cr);
    cairo_rectangle(cr, r.left + kAxisFrom, r.top + 37, kAxisTo - kAxisFrom, 8);
    cairo_set_source_rgb(cr, 0.86, 0.24, 0.24);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_stroke(cr);
    // Lifts the clip; otherwise a pointer to the right of the level would be cut away.
    cairo_restore(cr);
    // Builds the path of a triangle 10 px wide and 10 px high with its tip down at px. Filling it
    // is left to the caller, so shadow and pointer share the shape.
    const auto triangle = [cr, y](double px, double dy) {
        cairo_move_to(cr, px + 5, y + dy);
        cairo_line_to(cr, px - 5, y + dy);
        cairo_line_to(cr, px, y + dy + 10);
        cairo_close_path(cr);
    };
    // The shadow, shifted by 2 px both ways, comes first so that the pointer covers most of it.
    triangle(x + 2, 2);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.2);
    cairo_fill(cr);
    triangle(x, 0);
    cairo_set_source_rgb(cr, 0, 0.749, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.439, 0.502, 0.565);
    cairo_stroke(cr);
}

// The ring as theme 5 draws it: a disc with a corner-to-corner gradient and
// an outline (static); the value in a light font 0.4 of the text box high,
// centred, and the band of the value (moving).
void CairoRingStatic(cairo_t* cr, const CVizoRect& r)
{
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, R = r.Width() / 2 - 1;
    cairo_pattern_t* pat = cairo_pattern_create_linear(cx - R, cy - R, cx + R, cy + R);
    cairo_pattern_add_color_stop_rgb(pat, 0, 0.969, 0.969, 0.969);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.847, 0.847, 0.847);
    cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgb(cr, 0.502, 0.502, 0.502);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Writes the percentage in the centre and strokes the band as a thick arc. Both depend on the
// value, so neither can be in the cached image.
void CairoRingMoving(cairo_t* cr, PangoLayout* layout, const CVizoRect& r, double value)
{
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    char text[32];
    // Rounds to a whole number, so 50.4 shows as 50%.
    std::snprintf(text, sizeof text, "%.0f%%", value);
    pango_layout_set_text(layout, text, -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    cairo_move_to(cr, cx - w / 2.0, cy - h / 2.0);
    cairo_set_source_rgb(cr, 0, 0.471, 0.843);
    pango_cairo_show_layout(cr, layout);
    // Drops the current point left from placing the text; cairo_arc would otherwise join it to the
    // arc's start with a line.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 6);
    // Starts at the top and runs clockwise, a quarter turn for 25. With a 180 px ring the radius
    // is 87, so the 6 px line covers 84 to 90 px from the centre.
    cairo_arc(cr, cx, cy, r.Width() / 2 - 3, -kPi / 2, -kPi / 2 + 2 * kPi * value / 100);
    cairo_stroke(cr);
}

// The face the gauges' "Segoe UI" maps to: labels 11 px, the ring's value 0.4 of its
// 164-px text box in weight 200.
PangoLayout* MakeLayout(cairo_t* cr, double px, PangoWeight weight)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
    // An absolute size is in device units, not points, so the text does not depend on the
    // resolution; Pango counts in units of 1/PANGO_SCALE.
    pango_font_description_set_absolute_size(font, px * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    return layout;
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is no number makes atoi return 0, which becomes 5, so each series has at least
    // five samples.
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    VIZOGraphicsStartUp();
    VIZOToolkitStartUp();

    // Declared before the gauges, clocks and marquees, so these are destroyed first and the
    // manager last.
    dashboard::CDibTarget target(kWidth, kHeight, CVizoGraphicsManager::KindD2D, FALSE);
    auto& gm = target.gm;

    std::vector<std::unique_ptr<CVizoLinearGaugeImpl>> linear;
    for (int i = 0; i < kLinear; ++i) {
        auto g = std::make_unique<CVizoLinearGaugeImpl>();
        g->SetRect(LinearRect(i));
        g->AddPointer(CVizoLinearGaugePointer());
        // The three colours are those the Cairo functions use for the track, the outline and the
        // value.
        g->AddLevelBar(CVizoBrush(CVizoColor(0.9, 0.9, 0.9, 1)), CVizoBrush(CVizoColor(0.5, 0.5, 0.5, 1)),
                       CVizoBrush(CVizoColor(0.86, 0.24, 0.24, 1)), 0, 8, 30, 0);
        linear.push_back(std::move(g));
    }
    std::vector<std::unique_ptr<CVizoCircularProgressIndicatorImpl>> rings;
    for (int i = 0; i < kRings; ++i) {
        auto p = std::make_unique<CVizoCircularProgressIndicatorImpl>();
        p->SetRect(RingRect(i));
        rings.push_back(std::move(p));
    }
    double linearMs = 0, ringMs = 0;
    // Draws one frame of linear gauges and rings and adds the time of each group to its total.
    // BeginDraw and EndDraw lie outside these totals, but inside the frame times the callers take.
    const auto drawAll = [&](int frame, bool changeValues) {
        gm->BeginDraw();
        const auto t0 = Clock::now();
        for (int i = 0; i < kLinear; ++i) {
            if (changeValues) {
                linear[i]->SetValue(ValueAt(frame, i));
                // The shifted index keeps bar and pointer apart: at frame 0 gauge 0 points to 50
                // while its bar stands at about 80.
                linear[i]->SetLevelBarValue(ValueAt(frame, i + 7));
            }
            linear[i]->OnDraw(gm.get(), linear[i]->GetRect(), 3);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kRings; ++i) {
            if (changeValues)
                rings[i]->SetValue(ValueAt(frame, i + 3), 0);
            rings[i]->OnDraw(gm.get(), rings[i]->GetRect(), 3);
        }
        linearMs += Ms(t0, t1);
        ringMs += Ms(t1, Clock::now());
        gm->EndDraw();
    };
    // The reference: the same shapes with Cairo and Pango; its moving parts
    // over a cached image of the static ones. A frame of each in turn, so
    // both see the same load.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = MakeLayout(cr, 11, PANGO_WEIGHT_NORMAL);
    PangoLayout* ringLayout = MakeLayout(cr, 0.4 * 164, PANGO_WEIGHT_ULTRALIGHT);
    // As large as the target, with each shape at its final place, so paintCached can copy a cell
    // without an offset. It is filled once, outside the timed frames.
    cairo_surface_t* cache = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    {
        cairo_t* cc = cairo_create(cache);
        PangoLayout* l2 = MakeLayout(cc, 11, PANGO_WEIGHT_NORMAL);
        for (int i = 0; i < kLinear; ++i)
            CairoLinearStatic(cc, l2, LinearRect(i));
        for (int i = 0; i < kRings; ++i)
            CairoRingStatic(cc, RingRect(i));
        g_object_unref(l2);
        cairo_destroy(cc);
    }
    const auto refFullFrame = [&](int f) {
        for (int i = 0; i < kLinear; ++i) {
            CairoLinearStatic(cr, layout, LinearRect(i));
            CairoLinearMoving(cr, LinearRect(i), ValueAt(f, i), ValueAt(f, i + 7));
        }
        for (int i = 0; i < kRings; ++i) {
            CairoRingStatic(cr, RingRect(i));
            CairoRingMoving(cr, ringLayout, RingRect(i), ValueAt(f, i + 3));
        }
        cairo_surface_flush(surface);
    };
    // Restores one cell from the static image. The clip confines the paint to that cell; without
    // it every call would copy the full 1920 x 1080 image and wipe what was drawn in other cells.
    const auto paintCached = [&](const CVizoRect& r) {
        cairo_save(cr);
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, cache, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    const auto refMovingFrame = [&](int f) {
        for (int i = 0; i < kLinear; ++i) {
            const CVizoRect r = LinearRect(i);
            paintCached(r);
            CairoLinearMoving(cr, r, ValueAt(f, i), ValueAt(f, i + 7));
        }
        for (int i = 0; i < kRings; ++i) {
            paintCached(RingRect(i));
            CairoRingMoving(cr, ringLayout, RingRect(i), ValueAt(f, i + 3));
        }
        cairo_surface_flush(surface);
    };
    std::vector<double> first, value, refFull, refMoving;
    for (int f = 0; f < frames; ++f) {
        // Marked again before each frame and outside the timing, so that the static parts are
        // drawn anew each time.
        for (auto& g : linear)
            g->SetDirty(TRUE);
        for (auto& p : rings)
            p->SetDirty(TRUE);
        // The same values on both sides: pointers, bars, bands and texts.
        const auto t0 = Clock::now();
        drawAll(f, true);
        // Ends the gauges' time and starts the reference's, so the two are measured back to back.
        const auto t1 = Clock::now();
        refFullFrame(f);
        first.push_back(Ms(t0, t1));
        refFull.push_back(Ms(t1, Clock::now()));
    }
    // Must be printed before the next loop, because drawAll goes on adding to these totals.
    std::printf("first frames: linear gauges %.2f ms, rings %.2f ms a frame\n", linearMs / frames, ringMs / frames);
    // Nothing is marked dirty here; only the values change between frames.
    for (int f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        drawAll(f, true);
        const auto t1 = Clock::now();
        refMovingFrame(f);
        value.push_back(Ms(t0, t1));
        refMoving.push_back(Ms(t1, Clock::now()));
    }
    cairo_surface_destroy(cache);
    g_object_unref(ringLayout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    std::printf("%d frames, %d x %d, kind 2: %d linear gauges 300 x 55, %d progress rings 180 x 180\n", frames, kWidth,
                kHeight, kLinear, kRings);
    Print("gauges, first frame (static drawn)", first);
    Print("cairo/pango, full frame", refFull);
    Print("gauges, value frame (static cached)", value);
    Print("cairo/pango, moving parts over an image", refMoving);
    std::printf("first frame / reference %.2fx (target <= 1.5x); value frame / reference %.2fx (target <= 2x, <= 10 ms)\n",
                Summarise(first).median / Summarise(refFull).median,
                Summarise(value).median / Summarise(refMoving).median);

    // 60 ticking clocks: one tick each, a second apart on a pinned clock.
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 5;
    st.wHour = 10;
    st.wMinute = 8;
    PlatformPinWallClock(&st);
    std::vector<std::unique_ptr<CVizoAnalogClock>> clocks;
    for (int i = 0; i < kClocks; ++i) {
        auto c = std::make_unique<CVizoAnalogClock>();
        const double x = 20 + (i % 10) * 160, y = 420 + (i / 10) * 105;
        c->SetRect(CVizoRect(x, y, x + 100, y + 100));
        clocks.push_back(std::move(c));
    }
    // An untimed first drawing keeps the clocks' initial work out of the tick samples.
    gm->BeginDraw();
    for (auto& c : clocks)
        c->OnDraw(gm.get(), c->GetRect(), 3);
    gm->EndDraw();
    std::vector<double> ticks;
    for (int s = 0; s < frames; ++s) {
        // Moves the pinned time before the timer starts, so that each UpdateTime meets a new
        // second.
        PlatformAdvanceWallClock(1000);
        const auto t0 = Clock::now();
        gm->BeginDraw();
        for (auto& c : clocks) {
            c->UpdateTime(FALSE);
            c->OnDraw(gm.get(), c->GetRect(), 3);
        }
        gm->EndDraw();
        // One sample is the whole frame shared out over the clocks: 30 ms for 60 clocks counts as
        // 0.5 ms, with a part of BeginDraw and EndDraw in it.
        ticks.push_back(Ms(t0, Clock::now()) / kClocks);
    }
    PlatformPinWallClock(nullptr);
    Print("one clock, one tick (a second of drawing)", ticks, "(target <= 1 ms)");

    // 12 marquees: one tick each; at the default 30 ms period a core share.
    std::vector<std::unique_ptr<CVizoCircularProgressIndicatorImpl>> marquees;
    // The marquees reuse the cells of the rings, which works because there are 12 of each.
    for (int i = 0; i < kMarquees; ++i) {
        auto p = std::make_unique<CVizoCircularProgressIndicatorImpl>();
        p->SetRect(RingRect(i));
        CVizoCircularProgressIndicatorOptions o = p->GetOptions();
        o.m_bMarqueeStyle = TRUE;
        // Gives each of the shapes 0 to 3 to three marquees.
        o.m_Shape = i % 4;
        p->SetOptions(o);
        // Set directly, as the loop below makes the ticks itself by calling
        // OnAnimationValueChanged once for each marquee and frame. The flag is cleared again
        // before the program ends.
        p->m_bMarqueeStarted = TRUE;
        marquees.push_back(std::move(p));
    }
    std::vector<double> marqueeTicks;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        gm->BeginDraw();
        for (auto& p : marquees) {
            p->OnAnimationValueChanged(nullptr);
            p->OnDraw(gm.get(), p->GetRect(), 3);
        }
        gm->EndDraw();
        // Unlike the clock samples, this is the time of all 12 together, which the core share
        // below needs.
        marqueeTicks.push_back(Ms(t0, Clock::now()));
    }
    Print("12 marquees, one tick", marqueeTicks);
    // The share is the median over the period: 3 ms of work every 30 ms would be 10 %.
    std::printf("12 marquees at a 30 ms period: %.1f %% of one core (target < 15 %%)\n",
                Summarise(marqueeTicks).median / 30.0 * 100);

    // Theme switches: the manager's resources stay as after the first.
    INT_PTR after1 = 0;
    // Themes 0 to 5 take turns, and each round is drawn so that the new colours are really used.
    // The count after round 0 is the baseline for the one printed at the end.
    for (int n = 0; n < 1000; ++n) {
        for (int i = 0; i < kLinear; ++i) {
            linear[i]->SetColors(CVizoLinearGaugeColors(n % 6));
            linear[i]->SetValue(ValueAt(n, i), 0, 0);
        }
        for (auto& p : rings)
            p->SetProgressTheme(n % 6);
        drawAll(n, true);
        if (n == 0)
            after1 = gm->GetResourceCount();
    }
    std::printf("graphics resources after the first theme switch %lld, after 1,000: %lld\n",
                static_cast<long long>(after1), static_cast<long long>(gm->GetResourceCount()));
    for (auto& p : marquees)
        p->m_bMarqueeStarted = FALSE;
    // Comes after the last drawing, as it takes the bitmap out of the DC; the destructor's own
    // call then does nothing.
    target.Release();
    return 0;
}
