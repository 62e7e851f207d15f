// 3D charts on a 1920 x 1080 32-bit bitmap through the software 3D engine:
// 10 series x 100 3D columns (1,000 boxes) and a 60 x 60 surface, each laid
// out and drawn as a whole frame and through one step of a 1-degree
// rotation (layout, projection, depth order, drawing); beside the columns,
// their visible faces (3,000) sorted by depth, filled and outlined straight
// with Cairo. Medians and 95th percentiles; a benchmark, it asserts nothing.
//   chart_series_3d [rounds]      chart_series_3d --smoke
#include "Chart3DBench.h"

#include "../../tests/toolkit/charts/Chart3DScenes.h"
#include "BenchQuantile.h"
#include "VizoBitmapColorOps.h"
#include "VizoChartShape3D.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"

#include "AfxWin.h"
#include "WinGdi.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Shared by the chart, the GDI bitmap and the Cairo surface, so both sides cover the same area.
constexpr int kWidth = 1920, kHeight = 1080;

// One box side as a screen quadrilateral. A larger depth is farther away, which is the order
// CairoFaces sorts by.
struct Face {
    double depth;
    CVizoPoint pts[4];
    CVizoColor fill, line;
};

// The faces the chart shows, with the colours it gives them.
std::vector<Face> CollectFaces(CVizoChartVisualObject& chart)
{
    std::vector<Face> faces;
    for (int s = 0; s < chart.GetSeriesCount(); ++s) {
        CVizoChartSeries* pSeries = chart.GetSeriesAt(s);
        // The null test sits in the loop condition, so a missing series is passed over without a
        // separate branch.
        for (int i = 0; pSeries != nullptr && i < pSeries->GetDataPointCount(); ++i) {
            CVizoChartShape3D* pShape = pSeries->GetDataPointAt(i)->GetShape3D();
            if (pShape == nullptr) continue;
            VIZOChartSeriesBrushes brushes;
            // Colours are fetched per data point, so all sides of one box share the same fill and
            // line.
            pSeries->GetColors(brushes, i);
            for (CVizoChartSide3D& side : pShape->m_arSides) {
                // Only sides that can be seen are kept. A box seen at an angle shows three, so
                // 1,000 boxes give up to 3,000 faces.
                if (!side.m_bFrontFacing || side.m_bHidden) continue;
                CVizoPointsArray pts;
                pShape->GetSidePoints(pts, side.m_nIndex, CVizoChartShape3D::PointsScreen);
                // Face has room for exactly four corners, so a side with another count is left
                // out.
                if (pts.size() != 4) continue;
                Face f{side.m_dblDepth, {pts[0], pts[1], pts[2], pts[3]}, brushes.m_br[VIZOSeriesColors::Fill]->GetColor(),
                       brushes.m_br[VIZOSeriesColors::Line]->GetColor()};
                faces.push_back(f);
            }
        }
    }
    return faces;
}

// Takes the faces by value: each call sorts a fresh copy in the original order, so no round
// profits from an earlier sort.
void CairoFaces(cairo_t* cr, std::vector<Face> faces)
{
    // Far faces first.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    for (const Face& f : faces) {
        cairo_move_to(cr, f.pts[0].x, f.pts[0].y);
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, f.pts[k].x, f.pts[k].y);
        // Closing the path adds the fourth edge, from corner 3 back to corner 0, and joins the
        // outline there.
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, f.fill.red, f.fill.green, f.fill.blue, f.fill.alpha);
        // Keeps the path for the outline that follows; a plain fill would clear it and leave
        // nothing to stroke.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, f.line.red, f.line.green, f.line.blue, f.line.alpha);
        cairo_stroke(cr);
    }
}

void Row(const char* name, const std::vector<double>& ms, const char* target) { bench::PrintQuantileRow(34, name, ms, target); }

} // namespace

int RunChart3DBench(int rounds, bool smoke)
{
    VIZOGraphicsStartUp();
    void* bits = nullptr;
    HBITMAP hbm = VIZOCreateDib(kWidth, -kHeight, 32, &bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hbm);
    std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
    gm->BindDC(&dc, FALSE);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    const int series = smoke ? 2 : 10, points = smoke ? 10 : 100;
    CVizoChartVisualObject chart;
    chart3d_scenes::Fill(chart, ChartCategoryColumn3D, series, points);
    // With the picture cache off, each frame is really drawn and not copied from an earlier one.
    chart.EnableImageCache(FALSE);
    chart.SetRect(CVizoRect(0, 0, kWidth, kHeight));
    // BeginDraw and EndDraw are inside the timed work, so a frame's time includes the manager's
    // own start and finish.
    auto frame = [&] {
        chart.SetDirty(TRUE, FALSE);
        gm->BeginDraw();
        chart.OnDraw(gm.get(), CVizoRect(), 1);
        gm->EndDraw();
    };
    // Besides warming up, this lays out the chart, and CollectFaces below reads the resulting
    // sides and screen points.
    frame();  // warm-up
    // Collected once at the starting view. Cairo draws this same set every round, whatever
    // rotation the chart is given later.
    const std::vector<Face> faces = CollectFaces(chart);
    std::printf("3D columns: %d series x %d points on %d x %d, %zu visible faces; ms median p95\n", series, points, kWidth, kHeight,
                faces.size());
    std::vector<double> soft, rotate, cairoMs;
    double angle = 15;
    for (int r = 0; r < rounds; ++r) {
        soft.push_back(bench::TimeRuns(1, frame)[0]);
        cairoMs.push_back(bench::TimeRuns(1, [&] {
            CairoFaces(cr, faces);
            cairo_surface_flush(surface);
        })[0]);
        // A 1-degree turn: everything is projected and ordered again.
        angle += 1;
        // The angle is 16 here in every round, since it goes back to 15 below. The turn therefore
        // never adds up, and each plain frame is drawn at 15 degrees.
        chart.GetDiagram3D()->SetRotation(angle, 15, 0.5);
        rotate.push_back(bench::TimeRuns(1, frame)[0]);
        chart.GetDiagram3D()->SetRotation(15, 15, 0.5);
        angle = 15;
    }
    Row("software engine frame", soft, "<= 2x Cairo");
    Row("Cairo: faces sorted, filled, outlined", cairoMs, "reference");
    Row("1-degree rotation step", rotate, "within 10% of a frame");
    // The floor of 1e-9 avoids dividing by zero if a median comes out as 0. Medians of 6 ms and 4
    // ms give 1.50.
    const double q = bench::Quantile(soft, 0.5) / std::max(bench::Quantile(cairoMs, 0.5), 1e-9);
    const double turn = bench::Quantile(rotate, 0.5) / std::max(bench::Quantile(soft, 0.5), 1e-9);
    // The targets are only printed; nothing compares the ratios with them or changes the return
    // value.
    std::printf("software / Cairo %.2fx (target <= 2x); rotation / frame %.2f (target 0.90..1.10)\n", q, turn);

    // The surface: a redraw of the same view keeps the triangles' order.
    const int side = smoke ? 6 : 60;
    CVizoChartVisualObject hill;
    chart3d_scenes::FillSurface(hill, side, side);
    hill.EnableImageCache(FALSE);
    hill.SetRect(CVizoRect(0, 0, kWidth, kHeight));
    auto surfaceFrame = [&] {
        hill.SetDirty(TRUE, FALSE);
        gm->BeginDraw();
        hill.OnDraw(gm.get(), CVizoRect(), 1);
        gm->EndDraw();
    };
    surfaceFrame();
    std::vector<double> still, turned;
    for (int r = 0; r < rounds; ++r) {
        // Drawn at the rotation the previous round left, so the view is unchanged since the last
        // frame. Moving the rotation above this line would end that.
        still.push_back(bench::TimeRuns(1, surfaceFrame)[0]);
        // Alternates between 16 and 17 degrees, so from the second round on each call turns the
        // view by exactly one degree.
        hill.GetDiagram3D()->SetRotation(16 + r % 2, 15, 0.5);
        turned.push_back(bench::TimeRuns(1, surfaceFrame)[0]);
    }
    // A grid of side x side points has (side - 1) squared cells of two triangles each: 60 gives 2
    // * 59 * 59 = 6,962.
    std::printf("surface %d x %d (%d triangles)\n", side, side, 2 * (side - 1) * (side - 1));
    Row("surface frame, same view", still, "");
    Row("surface 1-degree rotation step", turned, "within 10% of a frame");
    std::printf("surface rotation / frame %.2f\n", bench::Quantile(turned, 0.5) / std::max(bench::Quantile(still, 0.5), 1e-9));

    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Released by hand because the manager is bound to the DC and would otherwise live until the
    // function returns, after the bitmap is deleted.
    gm.reset();
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(hbm);
    return 0;
}
