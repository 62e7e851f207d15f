// Line charts on a 1920 x 1080 32-bit bitmap: a typical one (5 series x 200
// points) and a dense one (10 x 1,000), with title, legend, grid lines and
// axis labels, no markers. Times the first draw (layout and all), a clean
// repaint from the cached picture, and on the dense chart a mouse move's
// hit test for tooltips and a wheel-zoom and a drag-scroll step (layout and
// repaint); beside each, the same width-2 polylines with round joins, grid
// lines and texts drawn straight with Cairo and Pango. Then 1,000 zoom and
// unzoom cycles with the GDI objects and memory before and after.
// A benchmark, not a test: it asserts nothing. Medians and 95th percentiles.
//   chart_draw [rounds] [kind...]      (kinds 2 and 1 by default)
//   chart_draw --smoke                 (one round, to see it still runs)
#include "VizoBitmapColorOps.h"
#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The chart's rectangle, the GDI bitmap and the Cairo surface all take this size, so both sides
// fill the same number of pixels.
constexpr int kWidth = 1920, kHeight = 1080;
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Zeros double as "not measured": Row leaves out the reference columns when the median is 0.
struct Stats {
    double median = 0, p95 = 0;
};
// Takes its own copy, because sorting would otherwise reorder the caller's samples. An empty list
// gives zeros.
Stats Summarise(std::vector<double> v)
{
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    // Nearest-rank picks without interpolation. With 21 samples the median is index 10 and the
    // 95th percentile is ceil(19.95) - 1 = 19, the second largest. A single sample gives index 0
    // for both. An even count takes the upper of the two middle values.
    return {v[v.size() / 2], v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(v.size() * 0.95)) - 1)]};
}

// The data follows from the indices alone, so two calls with the same counts give charts with
// equal points. main relies on this to compare a cached chart with an uncached one.
std::unique_ptr<CVizoChartVisualObject> MakeChart(int series, int points)
{
    auto chart = std::make_unique<CVizoChartVisualObject>();
    chart->SetRect(CVizoRect(0, 0, kWidth, kHeight));
    chart->m_strTitle = L"Throughput";
    chart->GetChartAxis(0)->m_nMaxMajorSteps = 30;
    for (int s = 0; s < series; s++) {
        CVizoChartSeries* p = chart->GetSeries(s, TRUE);
        CString name;
        name.Format(L"Series %d", s + 1);
        p->SetName(name);
        // Must stay equal to the polyline width in CairoDraw, or the two sides stroke different
        // areas.
        p->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth = 2;
        // A slow wave plus a ripple of about nine points per period, raised by 8 per series so the
        // lines overlap without coinciding. Series 0 starts at 50, series 1 at 58 + 5 sin(1),
        // about 62.2. Series s stays within 25 of 50 + 8s.
        for (int i = 0; i < points; i++) p->AddDataPointY(50 + s * 8 + 20 * std::sin(i / (15.0 + 3 * s)) + 5 * std::sin(i * 0.7 + s));
    }
    chart->m_bEnableZoom = TRUE;
    chart->m_bEnableScroll = TRUE;
    return chart;
}

// What the chart shows, for the reference to draw the same.
struct Shown {
    // One polyline per series in screen coordinates. A series without drawable points still adds
    // an empty entry, which keeps the colour index in CairoDraw in step with the series.
    std::vector<std::vector<CVizoPoint>> lines;
    std::vector<std::pair<CVizoPoint, CVizoPoint>> grid;
    std::vector<std::pair<CVizoPoint, std::string>> texts;
};

// Reads the screen points, tick values and diagram rectangle the chart holds at that moment, so
// call it after OnDraw has laid out the view to be copied.
Shown Collect(CVizoChartVisualObject& chart)
{
    Shown s;
    for (int i = 0; i < chart.GetSeriesCount(); i++) {
        CVizoChartSeries* p = chart.GetSeriesAt(i);
        std::vector<CVizoPoint> line;
        // The last visible index is inclusive. Limiting the loop to the visible range means that
        // after a zoom the reference draws only what the chart shows.
        for (int j = p->GetFirstVisibleIndex(); j <= p->GetLastVisibleIndex(); j++)
            if (!p->IsDataPointScreenEmpty(j)) line.push_back(p->GetDataPointScreenPoint(j, 0));
        s.lines.push_back(line);
        // Legend texts go to fixed places near the right edge, 20 pixels apart: series 0 at y =
        // 100, series 9 at y = 280.
        s.texts.push_back({CVizoPoint(kWidth - 150, 100 + 20 * i), "Series " + std::to_string(i + 1)});
    }
    s.texts.push_back({CVizoPoint(kWidth / 2, 10), "Throughput"});
    const CVizoRect d = chart.m_rectDiagramArea;
    for (int id : {0, 2}) {
        CVizoChartAxis* a = chart.GetChartAxis(id);
        std::vector<double> values;
        a->GetTickValues(values);
        for (double v : values) {
            const CVizoPoint p = a->ValueToPoint(v, TRUE);
            // Orientation is asked of the axis, not inferred from its id. A vertical axis gives
            // horizontal grid lines, so only p.y matters there; the other branch uses only p.x.
            if (a->IsVertical()) {
                s.grid.push_back({CVizoPoint(d.left, p.y), CVizoPoint(d.right, p.y)});
                // The cast drops the fraction, so a tick at 2.5 is labelled "2". The offsets put
                // the text left of the diagram and roughly centre it on the grid line.
                s.texts.push_back({CVizoPoint(d.left - 40, p.y - 7), std::to_string(static_cast<int>(v))});
            } else {
                s.grid.push_back({CVizoPoint(p.x, d.top), CVizoPoint(p.x, d.bottom)});
                s.texts.push_back({CVizoPoint(p.x - 10, d.bottom + 8), std::to_string(static_cast<int>(v))});
            }
        }
    }
    return s;
}

void CairoDraw(cairo_t* cr, PangoLayout* layout, const Shown& s)
{
    // Painting the whole surface white wipes the previous round's picture and counts the
    // background fill in the reference time.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    for (const auto& g : s.grid) {
        cairo_move_to(cr, g.first.x, g.first.y);
        cairo_line_to(cr, g.second.x, g.second.y);
        // Stroking clears the current path, so each grid line is a separate stroke.
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    int c = 0;
    // Each series is one connected path. Stroking its segments separately would lose the joins and
    // change the work being compared.
    for (const auto& line : s.lines) {
        // Shades run from blue towards red. The tenth series, c = 9, gets red 0.83 and blue 0.26,
        // still within Cairo's 0 to 1 range.
        cairo_set_source_rgb(cr, 0.2 + 0.07 * c, 0.3, 0.8 - 0.06 * c);
        c++;
        for (size_t i = 0; i < line.size(); i++) {
            if (i == 0)
                cairo_move_to(cr, line[i].x, line[i].y);
            else
                cairo_line_to(cr, line[i].x, line[i].y);
        }
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& t : s.texts) {
        // One layout serves every text, so setting a new string makes Pango lay it out again, and
        // that cost belongs to the reference. The -1 means the string is null-terminated.
        pango_layout_set_text(layout, t.second.c_str(), -1);
        cairo_move_to(cr, t.first.x, t.first.y);
        pango_cairo_show_layout(cr, layout);
    }
}

// Resident memory in KB, from the second field of statm, which counts pages. The factor 4 holds
// for 4 KB pages: 2,560 pages give 10,240 KB. An unreadable file gives 0.
long RssKb()
{
    long pages = 0, rss = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
        std::fclose(f);
    }
    return rss * 4;
}

// The ratio is chart median over reference median: 6 ms against 4 ms prints 1.50x, so values above
// 1 mean the chart is slower.
void Row(const char* what, const Stats& chart, const Stats& ref)
{
    std::printf("  %-26s %9.2f %9.2f", what, chart.median, chart.p95);
    if (ref.median > 0)
        std::printf("   %9.2f %9.2f   %.2fx\n", ref.median, ref.p95, chart.median / ref.median);
    else
        std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    // A first argument that is not a number parses as 0 and is raised to 1 round.
    const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 21);
    std::vector<int> kinds;
    // Kinds start at the second argument, so a round count must come before them. The smoke run
    // ignores them and uses the defaults.
    for (int i = 2; i < argc && !smoke; ++i) kinds.push_back(std::atoi(argv[i]));
    if (kinds.empty()) kinds = {2, 1};
    VIZOGraphicsStartUp();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 15px");
    pango_layout_set_font_description(layout, font);
    // Pango's layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(font);
    // Reference time: Cairo drawing what the chart shows now.
    auto drawReference = [&](CVizoChartVisualObject& chart) {
        // Collected before the clock starts, so querying the chart is not charged to Cairo.
        const Shown shown = Collect(chart);
        const auto t0 = Clock::now();
        CairoDraw(cr, layout, shown);
        cairo_surface_flush(surface);
        return Ms(t0, Clock::now());
    };

    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);

    std::printf("%d rounds on %d x %d; ms: chart median p95, reference median p95, ratio\n", rounds, kWidth, kHeight);
    for (int kind : kinds) {
        std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, FALSE));
        if (!gm) {
            std::printf("kind %d: not available\n", kind);
            continue;
        }
        // The manager draws into the DC that holds the bitmap, so the bitmap has to be selected
        // first.
        gm->BindDC(&dc, FALSE);
        std::printf("manager kind %d\n", kind);
        const struct {
            const char* name;
            int series, points;
        } sets[] = {{"typical 5 x 200", 5, 200}, {"dense 10 x 1,000", 10, 1000}};
        for (const auto& set : sets) {
            // The smoke run takes the typical chart through every step once.
            if (smoke && set.series == 10) continue;
            auto chart = MakeChart(set.series, set.points);
            auto cached = MakeChart(set.series, set.points);
            cached->EnableImageCache(TRUE);
            std::vector<double> first, repaint, ref;
            // One extra round, because round 0 only warms up and its times are dropped.
            for (int r = 0; r < rounds + 1; r++) {
                // Marks the chart dirty so that the timed draw includes layout again and not just
                // painting.
                chart->SetDirty(TRUE, FALSE);
                gm->BeginDraw();
                auto t0 = Clock::now();
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                auto t1 = Clock::now();
                gm->EndDraw();
                const double refMs = drawReference(*chart);
                cached->SetDirty(TRUE, FALSE);
                gm->BeginDraw();
                // This untimed draw takes up the dirty state and renews the picture. The second
                // draw, with nothing changed in between, is the one timed as a clean repaint.
                cached->OnDraw(gm.get(), CVizoRect(), 1);
                auto t2 = Clock::now();
                cached->OnDraw(gm.get(), CVizoRect(), 1);
                auto t3 = Clock::now();
                gm->EndDraw();
                if (r == 0) continue;  // warm-up
                first.push_back(Ms(t0, t1));
                ref.push_back(refMs);
                repaint.push_back(Ms(t2, t3));
            }
            std::printf(" %s\n", set.name);
            Row("first draw", Summarise(first), Summarise(ref));
            Row("clean repaint (picture)", Summarise(repaint), Stats());

            // In a full run only the dense chart goes on. In a smoke run the dense chart was
            // skipped above, so the typical one does.
            if (set.series != 10 && !smoke) continue;
            // Interaction on the dense chart.
            std::vector<double> hit, zoom, zoomRef, scroll, scrollRef;
            CVizoChartAxis* x = chart->GetChartAxis(2);
            const CVizoPoint mid = chart->m_rectDiagramArea.CenterPoint();
            for (int r = 0; r < (smoke ? 1 : rounds * 20); r++) {
                VIZOChartHitInfo info;
                // Offsets run from -140 to 133 across and -60 to 48 down around the centre. As 40
                // and 13 share no factor, 520 different points pass before one repeats.
                const CVizoPoint pt(mid.x + (r % 40) * 7 - 140, mid.y + (r % 13) * 9 - 60);
                auto t0 = Clock::now();
                chart->HitTestChart(pt, &info, chart->m_dwToolTipHitTypes);
                hit.push_back(Ms(t0, Clock::now()));
            }
            for (int r = 0; r < rounds; r++) {
                // Returns to the full view and draws it untimed, so every round zooms from the
                // same start instead of zooming in further.
                chart->UnZoom(FALSE);
                gm->BeginDraw();
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                auto t0 = Clock::now();
                chart->ZoomByWheel(1, mid);
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                auto t1 = Clock::now();
                gm->EndDraw();
                // Taken between the two steps, so the zoomed view and the scrolled view each get a
                // reference with their own lines and ticks.
                const double zoomRefMs = drawReference(*chart);
                gm->BeginDraw();
                auto t2 = Clock::now();
                // Scrolls the still zoomed view by a quarter of a major unit: 5 when the unit is
                // 20.
                x->Scroll(x->GetMajorUnit() / 4, TRUE);
                chart->RedrawAfterAxisChange();
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                auto t3 = Clock::now();
                gm->EndDraw();
                const double scrollRefMs = drawReference(*chart);
                zoom.push_back(Ms(t0, t1));
                zoomRef.push_back(zoomRefMs);
                scroll.push_back(Ms(t2, t3));
                scrollRef.push_back(scrollRefMs);
            }
            Row("mouse move hit test", Summarise(hit), Stats());
            Row("wheel-zoom step", Summarise(zoom), Summarise(zoomRef));
            Row("drag-scroll step", Summarise(scroll), Summarise(scrollRef));

            const int cycles = smoke ? 2 : 1000;
            chart->UnZoom(FALSE);
            // Each cycle ends unzoomed, so the next starts from the same view and the cycles can
            // be repeated and compared.
            const auto zoomCycle = [&] {
                gm->BeginDraw();
                chart->ZoomByWheel(1, mid);
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                chart->UnZoom(FALSE);
                chart->OnDraw(gm.get(), CVizoRect(), 1);
                gm->EndDraw();
            };
            // One cycle runs before the first readings, so that what is allocated on first use
            // does not count as growth.
            zoomCycle();
            const DWORD gdiFirst = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
            const long rssFirst = RssKb();
            for (int i = 0; i < cycles; i++)
                zoomCycle();
            std::printf("  %d zoom/unzoom cycles: GDI objects %lu -> %lu, memory %+ld KB\n", cycles, static_cast<unsigned long>(gdiFirst),
                        static_cast<unsigned long>(::GetGuiResources(nullptr, GR_GDIOBJECTS)), RssKb() - rssFirst);
        }
    }
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    // The managers are already gone here, each destroyed at the end of its pass through the loop,
    // before the bitmap was deselected and deleted.
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
