// Percent series and their renderers: shares and the merged group, the
// walking order, cells, pie and layer geometry, the primitives each kind
// draws with, the 3D pie's two passes, keys, hit tests and bad values.
#include <gtest/gtest.h>

#include "../foundation/DrawTestCanvas.h"
#include "RecordingGraphicsManager.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoChartAxis.h"
#include "VizoChartDoughnutSeries.h"
#include "VizoChartFunnelSeries.h"
#include "VizoChartHitInfo.h"
#include "VizoChartRotationDrag.h"
#include "VizoChartVisualObject.h"
#include "VizoDoughnutChartImpl.h"
#include "VizoFunnelChartImpl.h"
#include "VizoGeometryMath.h"
#include "VizoTorusChartImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// What reached the percent primitives.
struct ShapeCall {
    std::string op;
    CVizoEllipse ellipse;
    CVizoRect rect;
    double a1 = 0, a2 = 0, hole = 0, depth = 0, top = 0, bottom = 0, neckHeight = 0, neckWidth = 0;
    int faces = 0;
};

class ShapeRecorder : public CRecordingGraphicsManager {
public:
    std::vector<ShapeCall> shapes;
    CVizoSize textSize;

    CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override { return textSize; }

    void DrawPieEx(const CVizoEllipse& e, double a1, double a2, const CVizoBrush&, const CVizoBrush&, double, double, const CVizoStrokeStyle*) override
    {
        Add("DrawPieEx", e, a1, a2);
    }
    void DrawDoughnutEx(const CVizoEllipse& e, double hole, double a1, double a2, const CVizoBrush&, const CVizoBrush&, double, double,
                        const CVizoStrokeStyle*) override
    {
        Add("DrawDoughnutEx", e, a1, a2).hole = hole;
    }
    void Draw3DPieEx(const CVizoEllipse& e, double h, double a1, double a2, const CVizoBrush&, const CVizoBrush&, const CVizoBrush&, double,
                     int faces, double, const CVizoStrokeStyle*) override
    {
        ShapeCall& c = Add("Draw3DPieEx", e, a1, a2);
        c.depth = h;
        c.faces = faces;
    }
    void Draw3DDoughnutEx(const CVizoEllipse& e, double hole, double h, double a1, double a2, const CVizoBrush&, const CVizoBrush&,
                          const CVizoBrush&, double, int faces, double, const CVizoStrokeStyle*) override
    {
        ShapeCall& c = Add("Draw3DDoughnutEx", e, a1, a2);
        c.hole = hole;
        c.depth = h;
        c.faces = faces;
    }
    void DrawTorus(const CVizoEllipse& e, double thickness, double a1, double a2, const CVizoBrush&, const CVizoBrush&, const CVizoBrush&,
                   double, int faces) override
    {
        ShapeCall& c = Add("DrawTorus", e, a1, a2);
        c.depth = thickness;
        c.faces = faces;
    }
    void DrawPyramidEx(const CVizoRect& r, const CVizoBrush&, const CVizoBrush&, double top, double bottom, double, const CVizoStrokeStyle*) override
    {
        AddLayer("DrawPyramidEx", r, top, bottom);
    }
    void Draw3DPyramidEx(const CVizoRect& r, double depth, const CVizoBrush&, const CVizoBrush&, const CVizoBrush&, double, double top,
                         double bottom, BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) override
    {
        AddLayer("Draw3DPyramidEx", r, top, bottom).depth = depth;
    }
    void DrawFunnelEx(const CVizoRect& r, double nh, double nw, const CVizoBrush&, const CVizoBrush&, double top, double bottom, double,
                      const CVizoStrokeStyle*) override
    {
        ShapeCall& c = AddLayer("DrawFunnelEx", r, top, bottom);
        c.neckHeight = nh;
        c.neckWidth = nw;
    }
    void Draw3DFunnelEx(const CVizoRect& r, double depth, double nh, double nw, const CVizoBrush&, const CVizoBrush&, double top, double bottom,
                        BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) override
    {
        ShapeCall& c = AddLayer("Draw3DFunnelEx", r, top, bottom);
        c.depth = depth;
        c.neckHeight = nh;
        c.neckWidth = nw;
    }

private:
    ShapeCall& Add(const char* op, const CVizoEllipse& e, double a1, double a2)
    {
        shapes.push_back(ShapeCall{op, e, CVizoRect(), a1, a2});
        return shapes.back();
    }
    ShapeCall& AddLayer(const char* op, const CVizoRect& r, double top, double bottom)
    {
        ShapeCall c{op};
        c.rect = r;
        c.top = top;
        c.bottom = bottom;
        shapes.push_back(c);
        return shapes.back();
    }
};

// A chart of one category whose axes span 400 x 300 from (0, 0).
struct PercentChart {
    explicit PercentChart(int nCategory, int nSeries = 1)
    {
        chart.SetChartType(nCategory, 1, FALSE);
        for (int i = 0; i < nSeries; i++) chart.GetSeries(i, TRUE);
        chart.GetChartAxis(0)->SetAxisPoints(CVizoPoint(0, 300), CVizoPoint(0, 0));
        chart.GetChartAxis(2)->SetAxisPoints(CVizoPoint(0, 300), CVizoPoint(400, 300));
    }
    CVizoChartPercentSeries* Series(int i = 0) { return dynamic_cast<CVizoChartPercentSeries*>(chart.GetSeries(i)); }
    void Fill(std::initializer_list<double> values, int i = 0)
    {
        for (double v : values) Series(i)->AddDataPointY(v);
    }
    // Lays every series out and draws it.
    void Draw()
    {
        gm.shapes.clear();
        for (int i = 0; i < chart.GetSeriesCount(FALSE); i++) {
            CVizoChartSeries* s = chart.GetSeries(i);
            s->GetRenderer()->RecalcScreenPositions(&gm, rect, s);
            s->GetRenderer()->OnDraw(&gm, rect, s);
        }
    }
    std::vector<ShapeCall> Shapes(const std::string& op) const
    {
        std::vector<ShapeCall> out;
        for (const ShapeCall& c : gm.shapes)
            if (c.op == op) out.push_back(c);
        return out;
    }

    CVizoChartVisualObject chart;
    ShapeRecorder gm;
    CVizoRect rect{0, 0, 400, 300};
};

double Percent(CVizoChartSeries* s, int i) { return s->GetDataPointValue(i, 1).GetValue(); }

} // namespace

TEST(ChartPercent, CategoriesMakeTheirSeriesAndRenderers)
{
    struct Case {
        int category;
        const char* series;
        const char* renderer;
        BOOL b3D;
    };
    const Case cases[] = {
        {ChartCategoryPie, "pie", "pie", FALSE},           {ChartCategoryPie3D, "pie", "pie", TRUE},
        {ChartCategoryTorus3D, "pie", "torus", TRUE},      {ChartCategoryDoughnut, "doughnut", "doughnut", FALSE},
        {ChartCategoryDoughnut3D, "doughnut", "doughnut", TRUE}, {ChartCategoryDoughnutNested, "doughnut", "nested", FALSE},
        {ChartCategoryPyramid, "pyramid", "pyramid", FALSE}, {ChartCategoryPyramid3D, "pyramid", "pyramid", TRUE},
        {ChartCategoryFunnel, "funnel", "funnel", FALSE},  {ChartCategoryFunnel3D, "funnel", "funnel", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        PercentChart f(c.category);
        CVizoChartSeries* s = f.chart.GetSeries(0);
        const std::string kind = dynamic_cast<CVizoChartFunnelSeries*>(s)     ? "funnel"
                                 : dynamic_cast<CVizoChartPyramidSeries*>(s)  ? "pyramid"
                                 : dynamic_cast<CVizoChartDoughnutSeries*>(s) ? "doughnut"
                                 : dynamic_cast<CVizoChartPieSeries*>(s)      ? "pie"
                                                                              : "other";
        EXPECT_EQ(kind, c.series);
        EXPECT_TRUE(s->IsPercentSeries());
        auto* r = dynamic_cast<CVizoPercentChartImpl*>(s->GetRenderer());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetAxesKind(), 0);
        EXPECT_EQ(r->IsChart3D(), c.b3D);
        auto* d = dynamic_cast<CVizoDoughnutChartImpl*>(r);
        const std::string rk = dynamic_cast<CVizoFunnelChartImpl*>(r)   ? "funnel"
                               : dynamic_cast<CVizoPyramidChartImpl*>(r) ? "pyramid"
                               : dynamic_cast<CVizoTorusChartImpl*>(r)   ? "torus"
                               : d != nullptr                           ? (d->IsNested() ? "nested" : "doughnut")
                                                                        : "pie";
        EXPECT_EQ(rk, c.renderer);
    }
    // Pie defaults; a funnel has a circular base and gradient 17.
    PercentChart pie(ChartCategoryPie), funnel(ChartCategoryFunnel);
    EXPECT_EQ(pie.Series()->m_strDefaultName, CString(L"Pie Series"));
    EXPECT_EQ(pie.Series()->m_formatSeries.m_dataLabelFormat.m_settings.m_nContent, 10);
    EXPECT_EQ(pie.Series()->m_nGradientType, 3);
    EXPECT_EQ(funnel.Series()->m_nGradientType, 17);
    EXPECT_TRUE(funnel.Series()->m_bSortByValue);
    // Pies wipe in and cast no shadow; layers fade in.
    EXPECT_EQ(pie.Series()->GetDefaultAnimationStyle(), CVizoChartSeries::AnimationWipeLeft);
    EXPECT_EQ(funnel.Series()->GetDefaultAnimationStyle(), CVizoChartSeries::AnimationFade);
    pie.Series()->m_formatSeries.m_shadow.m_bVisible = TRUE;
    EXPECT_FALSE(pie.Series()->IsShadowVisible());
}

TEST(ChartPercent, SharesGroupAndSortedOrder)
{
    PercentChart f(ChartCategoryPie);
    CVizoChartPercentSeries* s = f.Series();
    f.Fill({50, 40, 2, 1, 1, 6});
    EXPECT_DOUBLE_EQ(s->GetTotal(), 100);
    EXPECT_NEAR(Percent(s, 0), 50, 1e-12);
    CString text;
    s->FormatDataPointText(5, 0x8, text);
    EXPECT_EQ(text, CString(L"6.0%"));

    // Grouping at 5 %: 2, 1 and 1 become one slice at the first of them.
    s->m_bGroupSmallValues = TRUE;
    s->m_dblGroupPercent = 5;
    s->OnPointsChanged(3);
    EXPECT_EQ(s->GetGroupPointIndex(), 2);
    EXPECT_DOUBLE_EQ(s->GetDataPointValue(2, 0).GetValue(), 4);
    EXPECT_DOUBLE_EQ(Percent(s, 2), 4);
    text.Empty();
    s->FormatDataPointText(2, 10, text);
    EXPECT_EQ(text, CString(L"(< 5%)"));
    f.Draw();
    EXPECT_EQ(f.Shapes("DrawPieEx").size(), 4u) << "50, 40, the group and 6";
    // The legend, grouping in it, reads the point's own value.
    s->m_bGroupInLegend = TRUE;
    s->OnPointsChanged(3);
    s->m_bFormattingLegendLabel = TRUE;
    EXPECT_DOUBLE_EQ(s->GetDataPointValue(2, 0).GetValue(), 2);
    s->m_bFormattingLegendLabel = FALSE;
    EXPECT_FALSE(s->GetDataPointAt(3)->m_bInLegend) << "later grouped points leave the legend";

    // Sorted: ascending shares, equal shares latest first.
    PercentChart p(ChartCategoryPyramid);
    p.Fill({3, 1, 2, 1});
    std::vector<int> order;
    p.Series()->GetWalkOrder(order, FALSE);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
}

TEST(ChartPercent, FourSeriesTakeSquareCells)
{
    EXPECT_DOUBLE_EQ(VIZOCalcTileSize(CVizoSize(400, 300), 4), 150);
    PercentChart f(ChartCategoryPie, 4);
    const CVizoPoint corners[] = {{50, 0}, {200, 0}, {50, 150}, {200, 150}};
    for (int i = 0; i < 4; i++) {
        const CVizoRect r = f.Series(i)->GetAxesRect();
        EXPECT_EQ(CVizoPoint(r.left, r.top), corners[i]) << i;
        EXPECT_DOUBLE_EQ(r.Width(), 150);
        EXPECT_DOUBLE_EQ(r.Height(), 150);
    }
    // Only the first percent series is listed in the legend.
    EXPECT_TRUE(f.Series(0)->IsVisibleInLegend());
    EXPECT_FALSE(f.Series(1)->IsVisibleInLegend());
}

TEST(ChartPercent, PieSlicesAnglesTiltAndDrag)
{
    // All zeros: each slice still sweeps 2^-23 radians.
    PercentChart zeros(ChartCategoryPie);
    zeros.Fill({0, 0, 0});
    zeros.Draw();
    ASSERT_EQ(zeros.Shapes("DrawPieEx").size(), 3u);
    for (int i = 0; i < 3; i++) {
        const CVizoPoint a = zeros.Series()->GetDataPointScreenPoint(i, 2);
        EXPECT_DOUBLE_EQ(a.y - a.x, std::ldexp(1.0, -23));
    }

    // A quarter from 12 o'clock: 90..0 degrees counter-clockwise from 3.
    PercentChart f(ChartCategoryPie);
    f.Fill({25, 75});
    f.Draw();
    const std::vector<ShapeCall> pies = f.Shapes("DrawPieEx");
    ASSERT_EQ(pies.size(), 2u);
    EXPECT_NEAR(pies[0].a1, 0, 1e-9);
    EXPECT_NEAR(pies[0].a2, 90, 1e-9);
    // A flat pie is round and centred in the plot.
    EXPECT_NEAR(pies[0].ellipse.radiusX, pies[0].ellipse.radiusY, 1e-9);
    EXPECT_NEAR(f.Series()->GetDataPointScreenPoint(0, 6).x, 200, 1e-9);

    // Tilt stays in 0..90; a drag never takes it below 1.
    auto* pie = dynamic_cast<CVizoChartPieSeries*>(f.Series());
    pie->SetAngle3D(120);
    EXPECT_EQ(pie->m_dblAngle3D, 90);
    pie->SetAngle3D(-5);
    EXPECT_EQ(pie->m_dblAngle3D, 0);
    VIZOChartRotationDrag drag;
    drag.m_nFlags = 2;
    drag.m_ptLast = CVizoPoint(10, 100);
    drag.m_ptNew = CVizoPoint(10, 50);
    EXPECT_TRUE(pie->RotateByDrag(drag));
    EXPECT_EQ(pie->m_dblAngle3D, 1);
    drag.m_ptNew = CVizoPoint(10, 1000);
    pie->RotateByDrag(drag);
    EXPECT_EQ(pie->m_dblAngle3D, 90);
    // Turning: from 3 o'clock to 6 o'clock around the centre is 90 degrees.
    const CVizoPoint c = pie->GetDataPointScreenPoint(0, 6);
    drag.m_nFlags = 1;
    drag.m_ptLast = CVizoPoint(c.x + 50, c.y);
    drag.m_ptNew = CVizoPoint(c.x, c.y + 50);
    pie->RotateByDrag(drag);
    EXPECT_EQ(pie->m_nStartAngle, 90);
    // Tilted flat and exploded, a 3D pie is still drawn as an edge-on disc.
    PercentChart flat(ChartCategoryPie3D);
    auto* flatPie = dynamic_cast<CVizoChartPieSeries*>(flat.Series());
    flatPie->SetAngle3D(1);
    flatPie->m_dblExplodeOffset = 4;
    flat.Fill({1, 2});
    flat.Draw();
    for (const ShapeCall& s : flat.Shapes("Draw3DPieEx")) {
        EXPECT_GT(s.ellipse.radiusX, 0);
        EXPECT_GE(s.ellipse.radiusY, 1) << "the primitives draw nothing under a pixel";
        EXPECT_GT(s.depth, 10);
    }
    // A first point left out (negative) still turns round the pie's centre.
    PercentChart skip(ChartCategoryPie);
    skip.Fill({-5, 25, 75});
    skip.Draw();
    auto* skipPie = dynamic_cast<CVizoChartPieSeries*>(skip.Series());
    const CVizoPoint sc = skipPie->GetDataPointScreenPoint(1, 6);
    drag.m_ptLast = CVizoPoint(sc.x + 50, sc.y);
    drag.m_ptNew = CVizoPoint(sc.x, sc.y + 50);
    EXPECT_TRUE(skipPie->RotateByDrag(drag));
    EXPECT_EQ(skipPie->m_nStartAngle, 90);
    // Through the chart, as its mouse rotation asks.
    EXPECT_TRUE(f.chart.RotateSeriesByDrag(drag));
    EXPECT_EQ(pie->m_nStartAngle, 180);
}

TEST(ChartPercent, HoleTorusAndKeys)
{
    struct Case {
        int category;
        int hole;
        const char* op;
        double fraction;
    };
    const Case cases[] = {{ChartCategoryDoughnut, 50, "DrawDoughnutEx", 0.5}, {ChartCategoryDoughnut, 0, "DrawPieEx", 0},
                          {ChartCategoryDoughnut3D, 30, "Draw3DDoughnutEx", 0.3}};
    for (const Case& c : cases) {
        PercentChart f(c.category);
        dynamic_cast<CVizoChartDoughnutSeries*>(f.Series())->m_nHolePercent = c.hole;
        f.Fill({1, 2});
        f.Draw();
        const std::vector<ShapeCall> calls = f.Shapes(c.op);
        ASSERT_FALSE(calls.empty()) << c.op;
        EXPECT_DOUBLE_EQ(calls[0].hole, c.fraction);
    }
    // A torus of vertical radius 60 is 40 thick.
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryTorus3D, 1, FALSE);
    CVizoChartSeries* s = chart.GetSeries(0, TRUE);
    s->AddDataPointY(1);
    for (int i = 2; i <= 6; i++) s->SetDataPointScreenPoint(0, i, CVizoPoint());
    s->SetDataPointScreenPoint(0, 2, CVizoPoint(0, 1));
    s->SetDataPointScreenPoint(0, 3, CVizoPoint(90, 60));
    ShapeRecorder gm;
    dynamic_cast<CVizoPieChartImpl*>(s->GetRenderer())->OnDrawSlice(&gm, nullptr, s, 0, FALSE, 0);
    ASSERT_EQ(gm.shapes.size(), 1u);
    EXPECT_EQ(gm.shapes[0].op, "DrawTorus");
    EXPECT_DOUBLE_EQ(gm.shapes[0].depth, 40);
    EXPECT_EQ(gm.shapes[0].faces & CVizoPieChartImpl::FacesCut, 0) << "cut faces only when asked";

    // The pie key: 26 x 26, 39 x 39 at scale 1.5.
    PercentChart f(ChartCategoryPie);
    EXPECT_EQ(f.Series()->GetRenderer()->GetLegendKeySize(f.Series(), 0), CVizoSize(26, 26));
    f.chart.SetScaleRatio(CVizoSize(1.5, 1.5));
    EXPECT_EQ(f.Series()->GetRenderer()->GetLegendKeySize(f.Series(), 0), CVizoSize(39, 39));
}

TEST(ChartPercent, ThreeDPieDrawsEachSliceOncePerPass)
{
    struct Case {
        double explode;
        int faces1, faces2;  // the masks of the two passes
    };
    // Plain: the curved faces; exploded: every face in both passes.
    const Case cases[] = {{0, 0x27 & ~0x7, 0x27 & ~0x38}, {5, ~0x7, ~0x38}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explode);
        PercentChart f(ChartCategoryPie3D);
        dynamic_cast<CVizoChartPieSeries*>(f.Series())->m_dblExplodeOffset = c.explode;
        f.Fill({10, 20, 30, 15, 25});
        f.Draw();
        const std::vector<ShapeCall> calls = f.Shapes("Draw3DPieEx");
        ASSERT_EQ(calls.size(), 10u) << "five slices, two passes";
        std::vector<double> starts1, starts2;
        for (size_t i = 0; i < calls.size(); i++) {
            EXPECT_EQ(calls[i].faces, i < 5 ? c.faces1 : c.faces2) << i;
            (i < 5 ? starts1 : starts2).push_back(calls[i].a1);
        }
        EXPECT_EQ(starts1, starts2) << "the second pass keeps the first one's order";
    }
    // One slice of 100 %: the big slice, not separated, drawn in both passes only.
    PercentChart one(ChartCategoryPie3D);
    dynamic_cast<CVizoChartPieSeries*>(one.Series())->m_dblExplodeOffset = 5;
    one.Fill({7});
    one.Draw();
    EXPECT_EQ(one.Shapes("Draw3DPieEx").size(), 2u);
}

TEST(ChartPercent, PyramidAndFunnelLayers)
{
    // Ten layers: the pyramid draws its last point first, the funnel its first.
    struct Case {
        int category;
        const char* op;
        int first;
    };
    const Case cases[] = {{ChartCategoryPyramid, "DrawPyramidEx", 9}, {ChartCategoryFunnel, "DrawFunnelEx", 0}};
    for (const Case& c : cases) {
        PercentChart f(c.category);
        for (int i = 1; i <= 10; i++) f.Series()->AddDataPointY(i);
        f.Draw();
        const std::vector<ShapeCall> calls = f.Shapes(c.op);
        ASSERT_EQ(calls.size(), 10u);
        const CVizoPoint layer = f.Series()->GetDataPointScreenPoint(c.first, 1);
        EXPECT_DOUBLE_EQ(calls[0].top, layer.x) << c.op;
        // Layers stack without gaps and fill the figure's height.
        const CVizoRect& r = calls[0].rect;
        double sum = 0;
        for (const ShapeCall& call : calls) sum += call.bottom - call.top;
        EXPECT_NEAR(sum, r.Height(), 1e-9);
        // The layer band is the point's bounds, and a click in it hits it.
        const CVizoRect& b = f.Series()->GetDataPointAt(c.first)->m_rectBounds;
        EXPECT_DOUBLE_EQ(b.top, r.top + layer.x);
        VIZOChartHitInfo info;
        EXPECT_TRUE(f.Series()->HitTest(CVizoPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2), &info));
        EXPECT_EQ(info.m_nIndex2, c.first);
    }
    // The funnel's neck is never narrower than 10.
    PercentChart f(ChartCategoryFunnel);
    auto* funnel = dynamic_cast<CVizoChartFunnelSeries*>(f.Series());
    funnel->m_nNeckWidthPercent = 0;
    f.Fill({1, 2, 3});
    f.Draw();
    EXPECT_EQ(funnel->m_dblNeckWidth, 10);
    EXPECT_EQ(f.Shapes("DrawFunnelEx")[0].neckWidth, 10);
}

TEST(ChartPercent, PieHitTestFindsTheSlice)
{
    PercentChart f(ChartCategoryPie);
    f.Fill({25, 75});
    f.Draw();
    const CVizoPoint c = f.Series()->GetDataPointScreenPoint(0, 6);
    VIZOChartHitInfo info;
    // The first quarter lies up and to the right of the centre.
    ASSERT_TRUE(f.Series()->HitTest(CVizoPoint(c.x + 20, c.y - 20), &info));
    EXPECT_EQ(info.m_nIndex2, 0);
    ASSERT_TRUE(f.Series()->HitTest(CVizoPoint(c.x - 20, c.y + 20), &info));
    EXPECT_EQ(info.m_nIndex2, 1);
    EXPECT_FALSE(f.Series()->HitTest(CVizoPoint(1, 1), &info)) << "outside the ellipse";
}

TEST(ChartPercent, BadValuesGiveFiniteGeometry)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        int category;
        std::vector<double> values;
    };
    const Case cases[] = {
        {ChartCategoryPie, {0, 0, 0}},       {ChartCategoryPie3D, {nan, 5, -3}},  {ChartCategoryDoughnut, {inf, -inf, 2}},
        {ChartCategoryPyramid, {4}},         {ChartCategoryPyramid3D, {-1, nan}}, {ChartCategoryFunnel3D, {DBL_MAX, DBL_MAX, 1}},
        {ChartCategoryTorus3D, {1e-300, 1}}, {ChartCategoryFunnel, {}},
    };
    auto finite = [](double v) { return std::isfinite(v); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        PercentChart f(c.category);
        for (double v : c.values) f.Series()->AddDataPointY(v);
        f.Series()->AddEmptyDataPoint();
        f.Draw();
        for (const ShapeCall& s : f.gm.shapes) {
            for (double v : {s.ellipse.point.x, s.ellipse.point.y, s.ellipse.radiusX, s.ellipse.radiusY, s.a1, s.a2, s.rect.left, s.rect.top,
                             s.rect.right, s.rect.bottom, s.top, s.bottom, s.depth, s.neckWidth, s.neckHeight})
                EXPECT_TRUE(finite(v)) << s.op;
        }
        CString title, text;
        f.Series()->GetDataPointToolTip(0, title, text);
    }
}

TEST(ChartPercent, LabelLayoutLeavesAlignedLayersAndValueArraysAlone)
{
    // Aligned layer labels stand in one column, close together: none is hidden.
    PercentChart f(ChartCategoryPyramid);
    f.Series()->m_formatSeries.m_dataLabelFormat.m_settings.m_bShow = TRUE;
    f.gm.textSize = CVizoSize(60, 14);
    for (int i = 1; i <= 10; i++) f.Series()->AddDataPointY(i);
    f.chart.m_rectDiagramArea = f.rect;
    f.chart.RecalcScreenPositions(&f.gm, TRUE);
    for (int i = 0; i < 10; i++) {
        const CVizoChartDataPoint* p = f.Series()->GetDataPointAt(i);
        EXPECT_TRUE(p->m_bDataLabelVisible) << i;
        EXPECT_FALSE(p->m_rectDataLabel.IsRectEmpty()) << i;
    }

    // Labels of a series in value arrays keep what they had.
    CVizoChartVisualObject chart;
    auto* s = new CVizoChartSeries(&chart, ChartCategoryLine, 1);
    chart.AddSeries(s);
    s->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    s->AddDataPointsOptimized({1}, nullptr, nullptr, TRUE);
    ASSERT_TRUE(s->IsValueArrayStorage());
    const CVizoRect kept(1, 2, 3, 4);
    s->SetDataPointLabelRect(0, kept);
    ShapeRecorder gm;
    chart.LayoutDataLabels(&gm);
    EXPECT_EQ(s->GetDataPointLabelRect(0), kept);
}

TEST(ChartPercent, FaceBitsEightAndSixteenAreTheCutFaces)
{
    // Each of the two bits adds one flat face from the centre down to the rim.
    struct Case {
        int added;
        size_t faces;
    };
    const Case cases[] = {{0, 0}, {8, 1}, {0x10, 1}, {0x18, 2}};
    const CVizoBrush fill(CVizoColor(1, 0, 0, 1)), side(CVizoColor(0.5, 0, 0, 1)), line(CVizoColor(0, 0, 0, 1));
    for (const Case& c : cases) {
        CRecordingGraphicsManager gm;
        gm.Draw3DPieEx(CVizoEllipse(CVizoPoint(100, 100), 80, 40), 20, 200, 340, fill, side, line, 0, CVizoPieChartImpl::FacesCurved | c.added, 1);
        size_t cut = 0;
        // A cut face is the quadrangle from the centre out to the rim and down.
        for (const RecordedCall& call : gm.Ops("FillGeometry"))
            if (call.points.size() == 4 && call.points[0] == CVizoPoint(100, 100)) cut++;
        EXPECT_EQ(cut, c.faces) << c.added;
    }
}

TEST(ChartPercent, TheRimOfA3DPieIsFilledOnEveryManager)
{
    VIZOGraphicsStartUp();
    // A whole pie and a front sector, as pie and as doughnut; the rim's
    // middle, below the top face, shows the side brush.
    struct Case {
        double hole, start, finish;
    };
    const Case cases[] = {{0, 0, 360}, {0, 200, 340}, {0.5, 0, 360}, {0.5, 200, 340}};
    const CVizoBrush fill(CVizoColor(1, 0, 0, 1)), line(CVizoColor(0, 0, 0, 1));
    const CVizoBrush sides[] = {CVizoBrush(CVizoColor(0, 0, 1, 1)), CVizoBrush(CVizoColor(0, 0, 0.6, 1), CVizoColor(0, 0, 1, 1), 3)};
    for (int kind : {CVizoGraphicsManager::KindD2D, CVizoGraphicsManager::KindGDI})
        for (const CVizoBrush& side : sides)
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " hole " << c.hole << " from " << c.start);
                std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(kind, FALSE));
                ASSERT_NE(gm, nullptr);
                CDrawTestCanvas canvas(200, 200);
                gm->BindDC(&canvas.Dc(), FALSE);
                ASSERT_TRUE(gm->BeginDraw());
                gm->Draw3DDoughnutEx(CVizoEllipse(CVizoPoint(100, 80), 80, 40), c.hole, 30, c.start, c.finish, fill, side, line, 0, 0xFFFF, 1);
                gm->EndDraw();
                // Straight below the centre, between the top face's front edge (y 120) and the base (y 150).
                for (int y : {128, 135, 142}) {
                    const COLORREF p = canvas.Color(100, y);
                    EXPECT_GT(GetBValue(p), 120) << y;
                    EXPECT_LT(GetRValue(p), 60) << y;
                }
            }
}

TEST(ChartPercent, TextsAndColumnTurnedPie)
{
    PercentChart f(ChartCategoryPie);
    f.Fill({12.3, 87.7});
    f.Series()->AddEmptyDataPoint();
    struct Case {
        int index;
        const wchar_t* text;
    };
    for (const Case& c : {Case{0, L"12.3%"}, Case{2, L"0%"}}) {
        CString s;
        f.Series()->FormatDataPointText(c.index, 0x8, s);
        EXPECT_EQ(s, CString(c.text));
    }
    CString title, text;
    EXPECT_TRUE(f.Series()->GetDataPointToolTip(1, title, text));
    // Number, the value in the Y axis' label format, the share.
    const std::wstring t(text.GetString());
    EXPECT_EQ(t.substr(0, 3), L"2: ");
    EXPECT_EQ(t.substr(t.size() - 8), L" (87.7%)");

    // A column series turned pie: a pie series with the same points, name, format and axes.
    CVizoChartVisualObject chart;
    chart.SetChartType(ChartCategoryColumn, 1, FALSE);
    CVizoChartSeries* col = chart.GetSeries(0, TRUE);
    chart.GetSeries(1, TRUE)->AddDataPointY(1);
    col->SetName(L"Sales");
    col->AddDataPointY(3);
    col->AddDataPointY(1);
    col->GetSeriesFormat().m_dataLabelFormat.m_settings.m_dblDistance = 33;
    CVizoChartAxis* x = col->GetAxis(0);
    CVizoChartAxis* y = col->GetAxis(1);
    CVizoChartSeries* pie = col->SetChartType(ChartCategoryPie, 1);
    ASSERT_NE(dynamic_cast<CVizoChartPieSeries*>(pie), nullptr);
    EXPECT_EQ(chart.GetSeries(0), pie);
    EXPECT_EQ(pie->GetName(), CString(L"Sales"));
    ASSERT_EQ(pie->GetDataPointCount(), 2);
    EXPECT_EQ(pie->GetDataPointValue(0, 0).GetValue(), 3);
    EXPECT_EQ(pie->GetSeriesFormat().m_dataLabelFormat.m_settings.m_dblDistance, 33);
    EXPECT_EQ(pie->GetAxis(0), x);
    EXPECT_EQ(pie->GetAxis(1), y);
    // Shares are there by the first layout.
    ShapeRecorder gm;
    pie->OnCalcScreenPoints(&gm, CVizoRect(0, 0, 400, 300));
    EXPECT_DOUBLE_EQ(pie->GetDataPointValue(0, 1).GetValue(), 75);
    // The whole chart turned pie: only the first series is in the legend.
    chart.SetChartType(ChartCategoryPie, 1, FALSE);
    ASSERT_NE(dynamic_cast<CVizoChartPieSeries*>(chart.GetSeries(1)), nullptr);
    EXPECT_TRUE(chart.GetSeries(0)->IsVisibleInLegend());
    EXPECT_FALSE(chart.GetSeries(1)->IsVisibleInLegend());
    // The chart's legend lists the first pie's points, each with its own key.
    std::vector<std::pair<CVizoChartSeries*, int>> entries;
    chart.GetSeries(0)->SetColorEachPoint(TRUE);
    chart.GetLegendEntries(entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(chart.GetSeries(0), 0));
    EXPECT_EQ(entries[1], std::make_pair(chart.GetSeries(0), 1));
}

TEST(ChartPercent, RingsGapsNameBandsAndAnchors)
{
    // Nested rings: each sits inside the rings of the series after it.
    PercentChart nested(ChartCategoryDoughnutNested, 2);
    struct Ring {
        int series;
        int hole;
        double radiusFactor;
    };
    for (const Ring& r : {Ring{0, 67, 0.75}, Ring{1, 75, 1.0}}) {
        auto* d = dynamic_cast<CVizoChartDoughnutSeries*>(nested.Series(r.series));
        d->GetRenderer();
        EXPECT_TRUE(d->IsNestedDoughnut());
        EXPECT_EQ(d->GetHolePercent(), r.hole) << r.series;
        double rx = 100, ry = 40;
        d->AdjustRadii(rx, ry);
        EXPECT_DOUBLE_EQ(rx, 100 * r.radiusFactor);
        EXPECT_DOUBLE_EQ(ry, 40 * r.radiusFactor);
        EXPECT_EQ(d->GetAxesRect().Width(), 400) << "nested rings share one figure";
    }

    // Gaps that do not fit in the figure shrink: (270 - 2 * 9) / 9 = 28.
    PercentChart gaps(ChartCategoryPyramid);
    auto* pyramid = dynamic_cast<CVizoChartPyramidSeries*>(gaps.Series());
    pyramid->m_nGap = 50;
    for (int i = 1; i <= 10; i++) pyramid->AddDataPointY(i);
    gaps.Draw();
    EXPECT_EQ(pyramid->m_nGapPixels, 28);

    // A single series shows its name band only when asked to.
    PercentChart named(ChartCategoryPie);
    named.gm.textSize = CVizoSize(60, 14);
    named.Series()->SetName(L"Share");
    named.Fill({1, 2});
    named.Draw();
    EXPECT_EQ(named.Series()->GetNameLabelRect(), CVizoRect());
    named.Series()->m_bNameLabelAlways = TRUE;
    named.Draw();
    const CVizoRect band = named.Series()->GetNameLabelRect();
    EXPECT_GT(band.Height(), 14);
    EXPECT_EQ(band.bottom, named.Series()->GetAxesRect().top);
    // The chart draws the name in its band.
    named.gm.calls.clear();
    named.chart.OnDrawChartSeries(&named.gm, named.rect);
    const std::vector<RecordedCall> texts = named.gm.Ops("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect, band);

    // Funnel anchors of a layer wholly in the neck: half the neck off the centre line.
    CVizoPoint left, right;
    CVizoFunnelChartImpl::CalcLabelAnchors(CVizoRect(0, 0, 100, 200), 0, 20, 50, 160, 180, left, right);
    EXPECT_EQ(left, CVizoPoint(40, 170));
    EXPECT_EQ(right, CVizoPoint(60, 170));
}

TEST(ChartPercent, LayerHitTestAndSliceLabelIn3D)
{
    // A 3D pyramid 40 high at depth 10 %: a depth of 4 counts as none.
    PercentChart f(ChartCategoryPyramid3D);
    CVizoChartSeries* s = f.Series();
    s->AddDataPointY(1);
    s->SetDataPointScreenPoint(0, 1, CVizoPoint(0, 40));
    s->SetDataPointScreenPoint(0, 2, CVizoPoint(0, 0));
    s->SetDataPointScreenPoint(0, 3, CVizoPoint(100, 40));
    EXPECT_TRUE(s->GetRenderer()->HitTestDataPoint(CVizoPoint(50, 39), s, 0));
    EXPECT_FALSE(s->GetRenderer()->HitTestDataPoint(CVizoPoint(5, 5), s, 0));

    // An outside label of a slice whose middle is at 135 degrees, in a 3D pie
    // 20 deep: its left edge is the outer point's x, its top 20 below it.
    PercentChart pie(ChartCategoryPie3D);
    pie.gm.textSize = CVizoSize(60, 14);
    CVizoChartSeries* p = pie.Series();
    p->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = TRUE;
    p->AddDataPointY(1);
    const double pi = 3.14159265358979323846, m = 135 * pi / 180;
    p->SetDataPointScreenPoint(0, 0, CVizoPoint());
    p->SetDataPointScreenPoint(0, 2, CVizoPoint(m - 0.2, m + 0.2));
    p->SetDataPointScreenPoint(0, 3, CVizoPoint(100, 50));
    p->SetDataPointScreenPoint(0, 4, CVizoPoint(200, 150));
    p->SetDataPointScreenPoint(0, 5, CVizoPoint(20, 20));
    auto* pPoint = const_cast<CVizoChartDataPoint*>(p->GetDataPointAt(0));
    p->GetRenderer()->CalcDataLabelRect(&pie.gm, pPoint, pie.rect, p, 0);
    // Anchor on the rim, then out by a tenth of each radius (distance 20 %) and the label's padding.
    const CVizoSize pad = p->GetSeriesFormat().m_dataLabelFormat.m_sizePadding;
    const CVizoPoint anchor(200 + std::sin(m) * 100, 150 - std::cos(m) * 50);
    const CVizoPoint outer(anchor.x + std::sin(m) * (10 + pad.cx), anchor.y - std::cos(m) * (5 + pad.cy));
    EXPECT_NEAR(pPoint->m_rectDataLabel.left, outer.x, 1e-9);
    EXPECT_NEAR(pPoint->m_rectDataLabel.top, outer.y + 20, 1e-9);
}
