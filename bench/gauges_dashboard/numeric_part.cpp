/*
 * Runs the same twelve-cell animation down two paths, numeric indicators drawn through a graphics
 * manager and matching shapes drawn directly with Cairo, and prints how their costs compare. Both
 * paths take rectangles and values from the same two helpers, so a frame number gives both the
 * same numbers to show. The Cairo path also borrows margins from the first indicator and digit
 * outlines from a digit set, which have to be read before its first frame. The two are timed
 * alternately in one loop, then a second loop times empty manager frames, and the target is
 * released only after that.
 */
#include "numeric_part.h"

#include "dashboard_common.h"

#include "VizoBitmapColorOps.h"
#include "VizoDigit8.h"
#include "VizoGraphicsManager.h"
#include "VizoNumericIndicatorImpl.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080, kCount = 12, kPerRow = 6, kCellW = 300, kCellH = 50;

using dashboard::Clock;
using dashboard::Ms;
using dashboard::Stats;
using dashboard::Summarise;

// Below the dials, two rows of six.
CVizoRect NumRect(int i)
{
    // Integer division picks the row and the remainder the column. Cell 7 is column 1 of row 1: x
    // = 10 + 315 = 325, y = 740 + 65 = 805.
    const double x = 10 + (i % kPerRow) * (kCellW + 15), y = 740 + (i / kPerRow) * (kCellH + 15);
    return CVizoRect(x, y, x + kCellW, y + kCellH);
}

double NumValue(int i, int frame)
{
    // Stays within 20 to 980, so the text is never negative and has at most three digits before
    // the point. The Cairo path's fixed-width format relies on this.
    return 500 + 480 * std::sin(i * 0.9 + frame * 0.37);
}

} // namespace

void RunNumericPart(int frames)
{
    // The indicators through the default graphics manager.
    dashboard::CDibTarget target(kW, kH, 0, TRUE);
    auto& gm = target.gm;
    std::vector<std::unique_ptr<CVizoNumericIndicatorImpl>> ind;
    for (int i = 0; i < kCount; ++i) {
        auto n = std::make_unique<CVizoNumericIndicatorImpl>(VIZO_NUMERIC_INDICATOR_DIGITAL);
        n->SetRect(NumRect(i));
        n->SetDrawDecimalPoint(TRUE);
        ind.push_back(std::move(n));
    }
    const CVizoRect all(0, 0, kW, kH);
    // One frame through the manager: every value is set just before its indicator is drawn, all
    // between a single BeginDraw and EndDraw.
    const auto gaugeFrame = [&](int f) {
        gm->BeginDraw();
        for (int i = 0; i < kCount; ++i) {
            ind[static_cast<size_t>(i)]->SetValue(NumValue(i, f), FALSE);
            ind[static_cast<size_t>(i)]->OnDraw(gm.get(), all, 2);
        }
        gm->EndDraw();
    };

    // The same shapes straight with Cairo: the digit outlines are taken once
    // from the digit set for the cell size the indicators use.
    CVizoDigit8 digits;
    digits.Create();
    const double mh = ind[0]->GetMarginHorz(), mv = ind[0]->GetMarginVert();
    // Seven equal cells share the width left between the side margins. A margin of 3, for
    // instance, would give (300 - 6) / 7 = 42.
    const double cellW = (kCellW - 2 * mh) / 7;
    CVizoRect digitRect;
    // Measured for a cell whose left edge is at 0, so cairoFrame can shift the same outlines to
    // each cell by adding an offset.
    digits.GetDigitRect(digitRect, 2, CVizoRect(mh, mv, cellW - 1 - mh, kCellH - mv), TRUE);
    const CVizoDigit::XDigit& d = digits.GetDigit(2, digits.GetCurrentDigit());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(surface);
    char text[64];
    const auto cairoFrame = [&](int f) {
        for (int i = 0; i < kCount; ++i) {
            const CVizoRect r = NumRect(i);
            // The digital look's fill runs corner to corner (gradient type 3).
            cairo_pattern_t* pat = cairo_pattern_create_linear(r.left, r.top, r.right, r.bottom);
            // This stop is translucent, so the fill blends with what the surface already holds
            // instead of replacing it.
            cairo_pattern_add_color_stop_rgba(pat, 0, 0.74, 0.72, 0.42, 0.8);
            cairo_pattern_add_color_stop_rgb(pat, 1, 0.93, 0.91, 0.67);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_set_source(cr, pat);
            cairo_fill(cr);
            // Cairo's context keeps its own reference to the source pattern, so this drops only
            // the local one.
            cairo_pattern_destroy(pat);
            // Zero padding to eight characters gives seven digits and a point, one digit for each
            // cell: 500 becomes "000500.0".
            std::snprintf(text, sizeof text, "%08.1f", NumValue(i, f));
            const int len = static_cast<int>(std::strlen(text));
            cairo_set_source_rgb(cr, 0.18, 0.31, 0.31);
            int cell = 0;
            // Goes from the last character leftwards, with cell counting digits only. In
            // "000500.0" the final 0 takes cell 0, the point is drawn with cell 1, and the 0
            // before it then fills cell 1.
            for (int k = len - 1; k >= 0 && cell < 7; --k) {
                const double left = r.right - mh - (cell + 1) * cellW + digitRect.left;
                if (text[k] == '.') {
                    cairo_rectangle(cr, left + d.m_dblDotLeft * d.m_dblScale, r.top + digitRect.bottom - 3, 3, 3);
                    cairo_fill(cr);
                    // Skips the increment at the end of the loop, so the point shares a cell with
                    // the digit on its left.
                    continue;
                }
                // The mask has one character per segment, '0' meaning unlit. A null mask leaves
                // the cell without segments.
                LPCTSTR mask = CVizoDigit::GetSegmentMask(static_cast<wchar_t>(text[k]));
                for (int s = 0; mask && s < 7; ++s) {
                    if (mask[s] == L'0')
                        continue;
                    const CVizoPointsArray& pts = d.m_arSegments[static_cast<size_t>(s)].m_arScaledPoints;
                    cairo_move_to(cr, left + pts[0].x, r.top + digitRect.top + pts[0].y);
                    for (size_t p = 1; p < pts.size(); ++p)
                        cairo_line_to(cr, left + pts[p].x, r.top + digitRect.top + pts[p].y);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
                // Seven cells need six dividers; the left edge of the last one gets none.
                if (cell < 6) {
                    cairo_rectangle(cr, r.right - mh - (cell + 1) * cellW - 0.5, r.top + mv, 1, r.Height() - 2 * mv);
                    cairo_fill(cr);
                }
                ++cell;
            }
            cairo_set_source_rgb(cr, 0.66, 0.66, 0.66);
            // The half-pixel inset puts a one-pixel stroke on whole pixels: with left = 10 the
            // line is centred on 10.5 and covers 10 to 11.
            cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    };

    // Side by side, a frame of each in turn, so both see the same load;
    // the thread's processor time beside the wall time, as a crowded
    // machine takes turns away from either.
    const auto cpuMs = [] {
        // Counts only the calling thread, in milliseconds: 2 s and 500000 ns give 2000.5.
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    std::vector<double> gauge, ref, gaugeCpu, refCpu;
    // Frame -1 is drawn by both paths but not recorded, so first-use costs stay out of the
    // figures.
    for (int f = -1; f < frames; ++f) {
        const double c0 = cpuMs();
        auto t0 = Clock::now();
        gaugeFrame(f);
        auto t1 = Clock::now();
        // One reading closes the indicators' share and opens Cairo's.
        const double c1 = cpuMs();
        cairoFrame(f);
        auto t2 = Clock::now();
        const double c2 = cpuMs();
        if (f >= 0) {
            gauge.push_back(Ms(t0, t1));
            ref.push_back(Ms(t1, t2));
            gaugeCpu.push_back(c1 - c0);
            refCpu.push_back(c2 - c1);
        }
    }
    // What a frame costs with nothing drawn (the manager's begin and end).
    std::vector<double> empty;
    // Uses the same manager after the main loop, again leaving out the first round.
    for (int f = -1; f < frames; ++f) {
        const auto t0 = Clock::now();
        gm->BeginDraw();
        gm->EndDraw();
        if (f >= 0)
            empty.push_back(Ms(t0, Clock::now()));
    }
    target.Release();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    const Stats g = Summarise(gauge), c = Summarise(ref), e = Summarise(empty);
    std::printf("%-24s %5.2f/%5.2f (every frame draws the whole indicator)\n", "cairo digits", c.median, c.p95);
    std::printf("%-24s %5.2f/%5.2f\n", "numeric indicators", g.median, g.p95);
    std::printf("%-24s %5.2f/%5.2f (begin and end of a frame, nothing drawn)\n", "empty manager frame", e.median,
                e.p95);
    // The second ratio takes the empty frame off the indicators' side only. Medians of 3.0, 0.5
    // empty and 2.0 for Cairo give 1.50x and 1.25x.
    std::printf("%-24s %10.2fx   (target: value frames <= 2x; %.2fx without the empty frame)\n", "ratio (medians)",
                g.median / c.median, (g.median - e.median) / c.median);
    const Stats gc = Summarise(gaugeCpu), cc = Summarise(refCpu);
    std::printf("%-24s %5.2f/%5.2f against %5.2f/%5.2f: %.2fx\n", "processor time a frame", gc.median, gc.p95, cc.median,
                cc.p95, gc.median / cc.median);
}
