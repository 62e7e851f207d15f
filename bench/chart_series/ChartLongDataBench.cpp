// Long data: 1,000,000 random-walk values in a long series, first draw and
// redraw on a 1920 x 1080 bitmap, beside plain Cairo reducing the values to
// each pixel column's minimum and maximum and drawing one width-1 polyline
// through them, and beside Cairo drawing every value. Then a historical
// line of 1,920 values taking one value with its redraw.
#include "ChartSeriesBench.h"

#include "BenchQuantile.h"
#include "VizoBitmapColorOps.h"
#include "VizoChartAxis.h"
#include "VizoChartHistoricalLineSeries.h"
#include "VizoChartLongSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The running sum of normal steps from a fixed seed, so runs with the same standard library draw
// the same curve. The values have no fixed bounds; RunLongData takes their minimum and maximum for
// scaling.
std::vector<double> RandomWalk(size_t n)
{
    std::mt19937_64 rng(42);
    std::normal_distribution<double> step(0, 1);
    std::vector<double> ys(n);
    double v = 0;
    for (double& y : ys) y = v += step(rng);
    return ys;
}

// The plainest fast way: min and max per pixel column, one polyline.
void CairoReduced(cairo_t* cr, const std::vector<double>& ys, double lo, double hi, const CVizoRect& plot)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const int columns = static_cast<int>(plot.Width());
    // An untouched column keeps a minimum above its maximum, which is how the drawing loop
    // recognizes and skips it.
    std::vector<double> cmin(static_cast<size_t>(columns), HUGE_VAL), cmax(static_cast<size_t>(columns), -HUGE_VAL);
    // Maps the first value to column 0 and the last to column columns - 1, so the index below
    // stays inside the arrays. With 1,000,000 values and 1,801 columns, value 999,999 lands at
    // about 1800. At least two values are needed.
    const double xs = (columns - 1) / static_cast<double>(ys.size() - 1);
    for (size_t i = 0; i < ys.size(); i++) {
        const size_t c = static_cast<size_t>(i * xs);
        cmin[c] = std::min(cmin[c], ys[i]);
        cmax[c] = std::max(cmax[c], ys[i]);
    }
    // Pixels per unit of value; hi must lie above lo. As y grows downwards, values are subtracted
    // from the bottom: lo lands on the bottom edge, hi on the top edge.
    const double ys1 = plot.Height() / (hi - lo);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.8);
    bool first = true;
    for (int c = 0; c < columns; c++) {
        if (cmin[static_cast<size_t>(c)] > cmax[static_cast<size_t>(c)]) continue;
        const double x = plot.left + c;
        const double y1 = plot.bottom - (cmin[static_cast<size_t>(c)] - lo) * ys1, y2 = plot.bottom - (cmax[static_cast<size_t>(c)] - lo) * ys1;
        // Each column adds its minimum and then its maximum to one path, so a column becomes a
        // vertical stroke joined to the next column.
        if (first) cairo_move_to(cr, x, y1);
        else cairo_line_to(cr, x, y1);
        first = false;
        cairo_line_to(cr, x, y2);
    }
    cairo_stroke(cr);
}

// The same scaling without the reduction: one path with a point per value, stroked once at the
// end.
void CairoEvery(cairo_t* cr, const std::vector<double>& ys, double lo, double hi, const CVizoRect& plot)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double xs = plot.Width() / static_cast<double>(ys.size() - 1), ys1 = plot.Height() / (hi - lo);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.8);
    for (size_t i = 0; i < ys.size(); i++) {
        const double x = plot.left + i * xs, y = plot.bottom - (ys[i] - lo) * ys1;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
}

void RunLongData(const chartbench::Options& options)
{
    using chartbench::kHeight;
    using chartbench::kWidth;
    // Even the smoke count stays far above the 1,920 values and the few additions that the
    // recorder part takes from the same data.
    const size_t count = options.smoke ? 100000 : 1000000;
    const std::vector<double> ys = RandomWalk(count);
    // These are iterators into ys, dereferenced at each Cairo call, so ys must stay unchanged and
    // alive until the end.
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());

    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    for (int kind : {2, 1}) {
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, FALSE));
        if (!gm) continue;
        gm->BindDC(&dc, FALSE);
        std::printf(" manager kind %d, %zu values\n", kind, count);
        std::vector<double> first, redraw, ref, every;
        CVizoRect plot;
        for (int r = 0; r < options.rounds + 1; r++) {
            // A new chart for each round, so that the first draw is a real first draw. Filling the
            // series and opening the manager's frame happen before the clock starts.
            CVizoChartVisualObject chart;
            chart.SetChartType(ChartCategoryLongData, 1, FALSE);
            chart.SetRect(CVizoRect(0, 0, kWidth, kHeight));
            auto* series = dynamic_cast<CVizoChartLongSeries*>(chart.GetSeries(0, TRUE));
            if (series == nullptr) return;
            series->AddDataPoints(ys);
            gm->BeginDraw();
            const auto t0 = Clock::now();
            chart.OnDraw(gm.get(), CVizoRect(), 1);
            const auto t1 = Clock::now();
            // Falls inside the redraw's time, between t1 and t2, so the cost of marking the chart
            // dirty is counted.
            chart.SetDirty(TRUE, FALSE);
            chart.OnDraw(gm.get(), CVizoRect(), 1);
            const auto t2 = Clock::now();
            gm->EndDraw();
            // Read after the drawing and kept outside the loop: the reduced reference uses the
            // plot area of its own round, and the slow one below that of the last round.
            plot = chart.m_rectPlotArea;
            const auto t3 = Clock::now();
            CairoReduced(cr, ys, *lo, *hi, plot);
            cairo_surface_flush(surface);
            const auto t4 = Clock::now();
            // Round 0 is the warm-up: it reports how many points the series put on the screen and
            // leaves no samples.
            if (r == 0) {
                std::printf("  (%zu screen points drawn)\n", series->GetScreenPoints().size());
                continue;
            }
            first.push_back(Ms(t0, t1));
            redraw.push_back(Ms(t1, t2));
            ref.push_back(Ms(t3, t4));
        }
        // Every value through Cairo takes seconds: a few rounds suffice.
        const int everyRounds = options.smoke ? 0 : std::min(3, options.rounds);
        // A smoke run does no such rounds, so the vector stays empty and its row is not printed.
        for (int r = 0; r < everyRounds; r++) {
            const auto t0 = Clock::now();
            CairoEvery(cr, ys, *lo, *hi, plot);
            cairo_surface_flush(surface);
            every.push_back(Ms(t0, Clock::now()));
        }
        chartbench::Row("first draw", first, ref, "<= 1.5x reduced Cairo");
        chartbench::Row("redraw", redraw, ref, "<= 1.5x reduced Cairo");
        chartbench::Row("Cairo reduced (reference)", ref, {}, "");
        if (!every.empty()) chartbench::Row("Cairo every value", every, {}, "");

        // The recorder: one value in, the chart redrawn.
        CVizoChartVisualObject chart;
        chart.SetChartType(ChartCategoryHistoricalLine, 1, FALSE);
        chart.SetRect(CVizoRect(0, 0, kWidth, kHeight));
        auto* hist = new CVizoChartHistoricalLineSeries(&chart, 1920, 0);
        chart.AddSeries(hist, 0);
        // Fills the recorder before timing starts; the timed additions below pass TRUE instead of
        // FALSE.
        for (int i = 0; i < 1920; i++) hist->AddValue(ys[static_cast<size_t>(i)], FALSE);
        gm->BeginDraw();
        chart.OnDraw(gm.get(), CVizoRect(), 1);
        std::vector<double> add;
        // Ten additions per round, 210 at the default of 21. They read ys from index 1920 onwards,
        // so 1920 + adds must not exceed the number of values.
        const int adds = options.smoke ? 5 : options.rounds * 10;
        for (int i = 0; i < adds; i++) {
            // The clock covers both the addition and the drawing, the whole cost of one new value
            // reaching the picture.
            const auto t0 = Clock::now();
            hist->AddValue(ys[static_cast<size_t>(1920 + i)], TRUE);
            chart.OnDraw(gm.get(), CVizoRect(), 1);
            add.push_back(Ms(t0, Clock::now()));
        }
        gm->EndDraw();
        chartbench::Row("historical 1,920: AddValue + redraw", add, {}, "<= 16 ms");
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
}

// The constructor of this static object registers the section before main looks at the list. The
// name is what --section matches and what the sections are sorted by.
const chartbench::Register registerLongData("long data", RunLongData);

} // namespace
