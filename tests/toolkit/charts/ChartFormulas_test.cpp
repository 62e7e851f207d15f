// Trend and virtual formulas: fits, values, equation texts, curves over the
// X axis, and what happens to a formula whose input series is deleted.
#include <gtest/gtest.h>

#include "../foundation/DrawTestCanvas.h"
#include "ChartAxisTestSupport.h"
#include "VizoChartAdvancedFormula.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoChartLineSeries.h"
#include "VizoChartVirtualFormula.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsStartUp.h"
#include "VizoMatrix.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A chart whose series 0 holds the data and series 1 the trend of it.
struct TrendFixture : ChartAxisFixture {
    explicit TrendFixture(int nKind)
    {
        trendSeries = chart.GetSeries(1, TRUE);
        trend = new CVizoChartTrendFormula;
        trend->SetTrendKind(nKind);
        trend->SetInputSeries(series);
        trendSeries->SetFormula(trend);
    }
    // Y values only when x is empty, else (y, x) pairs.
    void Data(const std::vector<double>& y, const std::vector<double>& x)
    {
        series->RemoveAllDataPoints();
        for (size_t i = 0; i < y.size(); i++) {
            if (x.empty())
                series->AddDataPointY(y[i]);
            else
                series->AddDataPointYX(y[i], x[i]);
        }
    }
    // The X axis laid over 600 pixels with a computed scale.
    void LayOut()
    {
        // The categories 1 .. 10 as the chart's layout would show them.
        x->SetValuesBetweenTicks(FALSE);
        x->SetFixedMinimum(1);
        x->SetFixedMaximum(10);
        x->CalcDataRange();
        x->CalcScale(nullptr);
        y->CalcDataRange();
        y->CalcScale(nullptr);
    }

    CVizoChartSeries* trendSeries = nullptr;
    CVizoChartTrendFormula* trend = nullptr;
};

} // namespace

TEST(ChartFormulas, FitsGiveTheirCoefficientsAndEquations)
{
    struct Case {
        int kind;
        std::vector<double> y, x;
        std::vector<double> coefficients;
        const wchar_t* text;
    } cases[] = {
        {ChartTrendLinear, {2, 4, 6}, {}, {2, 0}, L"y = 2 x"},
        {ChartTrendLinear, {1, 3}, {}, {2, -1}, L"y = 2 x - 1"},
        {ChartTrendLinear, {3, 5}, {}, {2, 1}, L"y = 2 x + 1"},
        {ChartTrendLinear, {4, 4, 4}, {}, {0, 4}, L"y = 4"},
        // Points with y <= 0 leave the exponential fit: y = 2 e^(0.5 x).
        {ChartTrendExponential, {2 * std::exp(0.5), -1, 2 * std::exp(1.5)}, {1, 2, 3}, {2, 0.5}, L"y = 2 e^0.5x"},
        // x <= 0 leaves the logarithmic fit: y = 3 ln(x) + 1.
        {ChartTrendLogarithmic, {7, 1, 1 + 3 * std::log(4.0)}, {-2, 1, 4}, {3, 1}, L"y = 3 ln(x) + 1"},
        // y = 2 x^3 over positive points only.
        {ChartTrendPower, {2, 16, 0, 54}, {1, 2, 5, 3}, {2, 3}, L"y = 2 x^3"},
        // Exact quadratic y = x^2 - 2 x + 3 at order 2.
        {ChartTrendPolynomial, {2, 3, 6, 11}, {}, {1, -2, 3}, L"y = 1 x^2 - 2 x + 3"},
    };
    for (const Case& c : cases) {
        TrendFixture f(c.kind);
        f.Data(c.y, c.x);
        f.trend->CalcCoefficients();
        const std::vector<double>& k = f.trend->GetCoefficients();
        ASSERT_EQ(k.size(), c.coefficients.size()) << c.text;
        for (size_t i = 0; i < k.size(); i++) EXPECT_NEAR(k[i], c.coefficients[i], 1e-9) << c.text << " coefficient " << i;
        EXPECT_EQ(f.trend->GetEquationText(), CString(c.text));
    }
}

TEST(ChartFormulas, PolynomialDegreeFollowsOrderAndPointCount)
{
    const struct {
        int order;
        int points;
        size_t coefficients;
    } cases[] = {{10, 20, 7}, {3, 3, 3}, {0, 5, 2}, {2, 1, 0}};
    for (const auto& c : cases) {
        TrendFixture f(ChartTrendPolynomial);
        f.trend->SetPolynomialOrder(c.order);
        f.series->RemoveAllDataPoints();
        for (int i = 0; i < c.points; i++) f.series->AddDataPointY(std::sin(i * 0.3) * 10 + i);
        f.trend->CalcCoefficients();
        EXPECT_EQ(f.trend->GetCoefficients().size(), c.coefficients) << "order " << c.order << " on " << c.points;
    }
    // The order is usable before anyone sets it.
    EXPECT_EQ(CVizoChartTrendFormula().m_nPolynomialOrder, 2);
}

TEST(ChartFormulas, EquationTextsKeepTheirSignsAndSpaces)
{
    CVizoChartTrendFormula f;
    const struct {
        int kind;
        std::vector<double> k;
        const wchar_t* text;
    } cases[] = {
        {ChartTrendPolynomial, {-1.5, 0, 3}, L"y =  - 1.5 x^2 + 3"},
        {ChartTrendPolynomial, {}, L"y = "},
        {ChartTrendPolynomial, {2, -0.123456, 0}, L"y = 2 x^2 - 0.12346 x"},
        {ChartTrendLinear, {1, -2}, L"y = x - 2"},
        {ChartTrendLinear, {0, -2}, L"y = -2"},
        {ChartTrendLinear, {0, 0}, L"y = 0"},
        {ChartTrendExponential, {1, 2}, L"y = e^2x"},
        {ChartTrendLogarithmic, {0, -2}, L"y = -2"},
        {ChartTrendLogarithmic, {1, 0}, L"y = ln(x)"},
        {ChartTrendPower, {1, 1}, L"y = x"},
        {ChartTrendPower, {3, 0}, L"y = 3"},
        {ChartTrendNone, {1, 2}, L""},
    };
    for (const auto& c : cases) {
        f.SetTrendKind(c.kind);
        f.SetCoefficients(c.k);
        EXPECT_EQ(f.GetEquationText(), CString(c.text));
    }
}

TEST(ChartFormulas, CurveHasAPointPerAxisPixelOrTwoForALine)
{
    for (int kind : {ChartTrendLinear, ChartTrendPolynomial}) {
        TrendFixture f(kind);
        for (int i = 0; i < 10; i++) f.series->AddDataPointY(i * i * 0.5 + 1);
        f.LayOut();
        f.trendSeries->OnCalcScreenPoints(nullptr, CVizoRect());
        const CVizoPointsArray& pts = f.trend->GetCurvePoints();
        if (kind == ChartTrendLinear) {
            EXPECT_EQ(pts.size(), 2u);
        } else {
            EXPECT_NEAR(static_cast<double>(pts.size()), 600.0, 2.0);
            // From the first point's x to the last's, left to right.
            EXPECT_LT(pts.front().x, pts.back().x);
        }
        for (const CVizoPoint& pt : pts) EXPECT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y));
    }
    // An own range whose pixel step is lost in the values' precision ends at once.
    TrendFixture f(ChartTrendPolynomial);
    for (int i = 0; i < 10; i++) f.series->AddDataPointY(i);
    f.LayOut();
    f.trend->SetRange(1e17, 1e17 + 10);
    f.trendSeries->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_LE(f.trend->GetCurvePoints().size(), 2u);
}

// Zoomed far into the data, a curve is walked a pixel at a time over what is
// shown, not over the data's whole range at that step (once a million points).
TEST(ChartFormulas, CurveOfANarrowZoomKeepsToTheShownSpan)
{
    TrendFixture f(ChartTrendPolynomial);
    for (int i = 0; i < 10; i++) f.series->AddDataPointY(i * i * 0.5 + 1);
    f.LayOut();
    f.x->SetFixedMinimum(2);
    f.x->SetFixedMaximum(2.0001);
    f.x->CalcScale(nullptr);
    f.trendSeries->OnCalcScreenPoints(nullptr, CVizoRect());
    const CVizoPointsArray& pts = f.trend->GetCurvePoints();
    EXPECT_GE(pts.size(), 500u);
    EXPECT_LE(pts.size(), 606u);
    // From a step before the axis to a step past it.
    const double left = f.x->ValueToScreen(2), right = f.x->ValueToScreen(2.0001);
    const auto outside = std::count_if(pts.begin(), pts.end(), [&](const CVizoPoint& pt) {
        return pt.x < std::min(left, right) - 2 || pt.x > std::max(left, right) + 2;
    });
    EXPECT_EQ(outside, 0);
}

// Too few points, or all at one x, fit nothing: no coefficients that are not
// numbers and no curve drawn from them.
TEST(ChartFormulas, UnfittableDataGivesNoCoefficientsAndNoCurve)
{
    const struct {
        int kind;
        std::vector<double> y, x;
    } cases[] = {
        {ChartTrendLinear, {5}, {}},
        {ChartTrendLinear, {1, 2, 3}, {4, 4, 4}},
        {ChartTrendExponential, {-1, 2}, {1, 2}},
        {ChartTrendLogarithmic, {1, 2}, {-1, 3}},
        {ChartTrendPower, {1, 2}, {2, 2}},
        {ChartTrendPolynomial, {1, 2, 3}, {0.1, 0.1, 0.1}},
        {ChartTrendPolynomial, {7}, {}},
    };
    for (const auto& c : cases) {
        TrendFixture f(c.kind);
        f.Data(c.y, c.x);
        f.LayOut();
        f.trendSeries->OnCalcScreenPoints(nullptr, CVizoRect());
        EXPECT_TRUE(f.trend->GetCoefficients().empty()) << "kind " << c.kind;
        EXPECT_TRUE(f.trend->GetCurvePoints().empty()) << "kind " << c.kind;
    }
    // Where the curve has no finite value there is no point.
    CVizoChartTrendFormula log;
    log.SetTrendKind(ChartTrendLogarithmic);
    log.SetCoefficients({1, 0});
    EXPECT_TRUE(log.CalcYValue(0).IsEmpty());
    EXPECT_TRUE(log.CalcYValue(-1).IsEmpty());
    EXPECT_NEAR(log.CalcYValue(std::exp(2.0)).GetValue(), 2.0, 1e-12);
    CVizoChartTrendFormula exp;
    exp.SetTrendKind(ChartTrendExponential);
    exp.SetCoefficients({1, 1000});
    EXPECT_TRUE(exp.CalcYValue(10).IsEmpty());
}

TEST(ChartFormulas, DeletingAnInputSeriesTakesItOutOfEveryFormula)
{
    TrendFixture f(ChartTrendLinear);
    for (double v : {1.0, 2.0, 4.0}) f.series->AddDataPointY(v);
    CVizoChartLegendVisualObject legend;
    legend.AddChart(&f.chart);
    EXPECT_EQ(legend.GetLegendSize(FALSE, nullptr).cx > 0, true);
    EXPECT_EQ(legend.GetEntries().size(), 2u);

    f.chart.CleanUpSeries(0);
    EXPECT_EQ(f.trend->GetInputSeriesCount(), 0);
    EXPECT_EQ(f.trend->FindInputSeries(f.series), -1);
    // The legend drops entries that pointed at the deleted series.
    EXPECT_TRUE(legend.GetEntries().empty());
    legend.GetLegendSize(FALSE, nullptr);
    EXPECT_EQ(legend.GetEntries().size(), 1u);
    // The curve is made without reading the deleted series.
    f.LayOut();
    f.trendSeries->OnCalcScreenPoints(nullptr, CVizoRect());
    EXPECT_TRUE(f.trend->GetCurvePoints().empty());
}

TEST(ChartFormulas, VirtualFormulaAsksTheSeriesThenTheCallback)
{
    struct CHookedSeries : CVizoChartLineSeries {
        using CVizoChartLineSeries::CVizoChartLineSeries;
        BOOL OnGetVirtualValue(double x, CVizoChartValue& value, LPARAM lUserData) override
        {
            if (x != 2) return FALSE;
            value.SetValue(100 + static_cast<double>(lUserData));
            return TRUE;
        }
    };
    CVizoChartVisualObject chart;
    auto* pSeries = new CHookedSeries(&chart, ChartCategoryLine, 1);
    chart.AddSeries(pSeries);
    auto* pFormula = new CVizoChartVirtualFormula;
    pFormula->SetCallback([](double x, CVizoChartSeries*, LPARAM l) { return CVizoChartValue(x * 10 + static_cast<double>(l)); }, 5);
    pSeries->SetFormula(pFormula);
    const auto pfnTens = pFormula->m_pfnCallback;
    EXPECT_EQ(pFormula->GetParentSeries(), pSeries);
    EXPECT_TRUE(pSeries->HasOwnCurve());
    EXPECT_TRUE(pSeries->IsVirtualMode());
    EXPECT_FALSE(pSeries->IsFormulaSeries());
    EXPECT_EQ(pSeries->GetFormula(), nullptr);
    EXPECT_DOUBLE_EQ(pFormula->CalcYValue(2).GetValue(), 105);
    EXPECT_DOUBLE_EQ(pFormula->CalcYValue(3).GetValue(), 35);
    pFormula->SetCallback([](double, CVizoChartSeries*, LPARAM) { return CVizoChartValue(NAN); });
    EXPECT_TRUE(pFormula->CalcYValue(3).IsEmpty());
    pFormula->SetCallback(pfnTens, 5);
    EXPECT_TRUE(CVizoChartVirtualFormula().CalcYValue(1).IsEmpty());

    // Copies go through the class and keep the callback; a trend source
    // leaves a virtual formula as it was.
    std::unique_ptr<CObject> pCopy(pFormula->GetRuntimeClass()->CreateObject());
    auto* pVirtual = dynamic_cast<CVizoChartVirtualFormula*>(pCopy.get());
    ASSERT_NE(pVirtual, nullptr);
    pVirtual->CopyFrom(*pFormula);
    EXPECT_EQ(pVirtual->m_pfnCallback, pFormula->m_pfnCallback);
    EXPECT_EQ(pVirtual->m_lUserData, 5);
    CVizoChartTrendFormula trend;
    trend.SetTrendKind(ChartTrendLinear);
    pVirtual->CopyFrom(trend);
    EXPECT_EQ(pVirtual->GetTrendKind(), ChartTrendNone);
    EXPECT_FALSE(RUNTIME_CLASS(CVizoChartVirtualFormula)->IsDerivedFrom(RUNTIME_CLASS(CVizoChartAdvancedFormula)));
}

TEST(ChartFormulas, SingularSystemsAreRefused)
{
    CVizoMatrix m(2, 2);
    m.Fill(0);
    std::vector<double> b{1, 1}, solution;
    EXPECT_FALSE(CVizoChartTrendFormula::SolveLinearSystem(m, b, solution));
    // A zero pivot repaired by a row swap still solves.
    m.At(0, 1) = 1;
    m.At(1, 0) = 1;
    b = {3, 4};
    ASSERT_TRUE(CVizoChartTrendFormula::SolveLinearSystem(m, b, solution));
    EXPECT_DOUBLE_EQ(solution[0], 4);
    EXPECT_DOUBLE_EQ(solution[1], 3);
    EXPECT_EQ(m.Create(0, 3), nullptr);
    EXPECT_TRUE(CVizoMatrix().IsEmpty());
}

namespace {

// A 400 x 300 chart drawn offscreen on the default manager.
struct DrawnChart {
    DrawnChart() : canvas(400, 300)
    {
        VIZOGraphicsStartUp();
        gm.reset(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
        chart.EnableImageCache(FALSE);
        chart.SetRect(CVizoRect(0, 0, 400, 300));
    }
    void Draw()
    {
        canvas.Fill(0xFFFFFFFF);
        gm->BindDC(&canvas.Dc(), FALSE);
        ASSERT_TRUE(gm->BeginDraw());
        chart.OnDraw(gm.get(), CVizoRect(), 1);
        gm->EndDraw();
    }
    static void Red(CVizoChartSeries* pSeries)
    {
        pSeries->GetSeriesFormat().m_elementFormat.m_outline.m_brLine.SetColor(CVizoColor(1, 0, 0));
        pSeries->GetSeriesFormat().m_elementFormat.m_outline.m_dblWidth = 2;
    }
    // Columns of the plot with a red pixel, and the rows they reach.
    void RedExtent(int& nColumns, int& nTop, int& nBottom)
    {
        const CVizoRect d = chart.m_rectDiagramArea;
        nColumns = 0;
        nTop = 300;
        nBottom = -1;
        for (int x = static_cast<int>(d.left); x < static_cast<int>(d.right); x++) {
            BOOL bAny = FALSE;
            for (int y = static_cast<int>(d.top); y < static_cast<int>(d.bottom); y++) {
                const COLORREF c = canvas.Color(x, y);
                if (GetRValue(c) > 200 && GetGValue(c) < 90 && GetBValue(c) < 90) {
                    bAny = TRUE;
                    nTop = std::min(nTop, y);
                    nBottom = std::max(nBottom, y);
                }
            }
            nColumns += bAny;
        }
    }

    CDrawTestCanvas canvas;
    std::unique_ptr<CVizoGraphicsManager> gm;
    CVizoChartVisualObject chart;
};

} // namespace

TEST(ChartFormulas, TrendAndVirtualCurvesAreDrawnAcrossThePlot)
{
    // A linear trend over a rising line: a straight red line from left to
    // right, rising.
    {
        DrawnChart c;
        CVizoChartSeries* pData = c.chart.GetSeries(0, TRUE);
        for (double v : {3, 7, 5, 10, 12, 9, 15, 14}) pData->AddDataPointY(v);
        CVizoChartSeries* pTrendSeries = c.chart.GetSeries(1, TRUE);
        pTrendSeries->SetName(L"Trend");
        auto* pTrend = new CVizoChartTrendFormula;
        pTrend->SetTrendKind(ChartTrendLinear);
        pTrend->SetInputSeries(pData);
        pTrendSeries->SetFormula(pTrend);
        DrawnChart::Red(pTrendSeries);
        ASSERT_NO_FATAL_FAILURE(c.Draw());
        int nColumns = 0, nTop = 0, nBottom = 0;
        c.RedExtent(nColumns, nTop, nBottom);
        const double dblWidth = c.chart.m_rectDiagramArea.Width();
        EXPECT_GT(nColumns, dblWidth * 0.7) << "the trend runs across the categories";
        EXPECT_GT(nBottom - nTop, c.chart.m_rectDiagramArea.Height() * 0.3) << "and rises with the data";
        ASSERT_EQ(pTrend->GetCurvePoints().size(), 2u);
        EXPECT_GT(pTrend->GetCurvePoints()[0].y, pTrend->GetCurvePoints()[1].y);
    }
    // A virtual series alone: its curve and the axes that carry it.
    {
        DrawnChart c;
        CVizoChartSeries* pSeries = c.chart.GetSeries(0, TRUE);
        auto* pVirtual = new CVizoChartVirtualFormula;
        pVirtual->SetCallback([](double x, CVizoChartSeries*, LPARAM) { return CVizoChartValue(20 + 10 * std::sin(x)); });
        pVirtual->SetRange(0, 10);
        pSeries->SetFormula(pVirtual);
        DrawnChart::Red(pSeries);
        ASSERT_NO_FATAL_FAILURE(c.Draw());
        EXPECT_TRUE(c.chart.GetChartAxis(0)->IsShown());
        EXPECT_TRUE(c.chart.GetChartAxis(2)->IsShown());
        EXPECT_GT(pSeries->GetVirtualPoints().size(), 100u);
        int nColumns = 0, nTop = 0, nBottom = 0;
        c.RedExtent(nColumns, nTop, nBottom);
        const CVizoRect d = c.chart.m_rectDiagramArea;
        EXPECT_GT(nColumns, d.Width() * 0.8);
        EXPECT_GT(nBottom - nTop, d.Height() * 0.5) << "the wave spans the scale made for it";
        // Axis labels stand left of and below the plot.
        int nLabels = 0;
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < static_cast<int>(d.left) - 2; x++) nLabels += GetRValue(c.canvas.Color(x, y)) < 128;
        EXPECT_GT(nLabels, 20);
    }
}
