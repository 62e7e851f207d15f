// Outside series values and axis options through the chart's window-free
// cores: data ranges, scale, scale breaks, layout of the axes, mapping and
// label texts on a 640 x 480 chart. The first byte is the category (bit 5:
// zoomed and scrolled before it is drawn), the next two hold axis options
// (logarithmic, reversed, fixed ends and step, interval mode, breaks, date
// axis, divisor, interlace step, no zero base);
// then the log base, fixed values, and the rest doubles (Y values; with
// option 0x8000, Y and X pairs). Nothing may hang, no walk may run away,
// and a ready scale must be finite and map to finite coordinates. Then the
// chart is laid out and drawn whole into a recording manager: no
// coordinate, size or line width that reaches it may be other than finite.
#include "../FuzzEntry.h"
#include "ChartFuzzReader.h"

#include "RecordingGraphicsManager.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <cmath>
#include <vector>

namespace {

void CheckAxis(CVizoChartAxis* pAxis)
{
    if (!pAxis->IsScaleReady() || pAxis->GetMajorSteps() == 0) return;
    ChartFuzzRequire(std::isfinite(pAxis->GetMinDisplayedValue()) && std::isfinite(pAxis->GetMaxDisplayedValue()));
    // Kept for the process: a walk of a tiny step fills up to a million
    // values, and a fresh buffer was mapped and faulted in every time.
    static std::vector<double> values;
    pAxis->GetMajorValues(values);
    // range / step + 2 values at most, and never more than the walk's bound.
    ChartFuzzRequire(values.size() <= 1000003);
    // The first and the last values, where a range's ends overflow; the
    // first 200 alone never reached the far end of a long walk, and each
    // label formatted cost more than the rest of the check.
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; i = (i + 1 == 32 && n > 64) ? n - 32 : i + 1) {
        const double v = values[i];
        const double c = pAxis->ValueToScreen(v);
        if (!pAxis->IsLogarithmic() || v > 0) ChartFuzzRequire(std::isfinite(c));
        CString text;
        pAxis->GetLabelText(v, text);
        ChartFuzzRequire(text.GetLength() < 4096);
        if (std::isfinite(c)) {
            const CVizoPoint pt = pAxis->IsVertical() ? CVizoPoint(100, c) : CVizoPoint(c, 400);
            for (int rounding = 0; rounding < 4; rounding++) (void)pAxis->ScreenToValue(pt, rounding);
        }
    }
}

bool Finite(const CVizoRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Texts take a size, so layout has labels to place. An axis walks up to a
// million steps, each a tick, a grid line and a label: those are checked as
// they come rather than kept (kept, one input held 2 GB and ran a minute).
struct MeasuringGM : CRecordingGraphicsManager {
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat&, double, BOOL) override
    {
        return s.IsEmpty() ? CVizoSize() : CVizoSize(7.0 * s.GetLength(), 12);
    }
    void DrawLine(const CVizoPoint& a, const CVizoPoint& b, const CVizoBrush&, double w, const CVizoStrokeStyle*) override
    {
        ChartFuzzRequire(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
                         std::isfinite(w));
    }
    void DrawText(const CString&, const CVizoRect& r, const CVizoTextFormat&, const CVizoBrush&) override
    {
        ChartFuzzRequire(Finite(r));
    }
    // Outlines are flattened as a back end would, but not kept: a 3D pie's
    // torus makes hundreds of slices, each copied point by point.
    void DrawGeometry(const CVizoGeometry& g, const CVizoBrush& brush, double w, const CVizoStrokeStyle*) override
    {
        ChartFuzzRequire(std::isfinite(w));
        Flatten(g, brush);
    }
    void FillGeometry(const CVizoGeometry& g, const CVizoBrush& brush) override { Flatten(g, brush); }
    void Flatten(const CVizoGeometry& g, const CVizoBrush& brush)
    {
        COpacityScope scope(*this, brush);
        if (!brush.GetNative()) CreateBrush(brush);
        g.GetPolygonPoints(outline, figures);
    }
    std::vector<POINT> outline;
    std::vector<int> figures;
};

// Drawn once: as laid out, or (bZoomed) laid out, zoomed and scrolled, which
// lays it out again. Drawing both for every input doubled the run for no
// further check.
void DrawWhole(CVizoChartVisualObject& chart, bool bZoomed)
{
    chart.SetRect(CVizoRect(0, 0, 640, 480));
    chart.m_strTitle = L"Fuzz";
    chart.SetDirty(TRUE, FALSE);
    MeasuringGM gm;
    if (bZoomed) {
        chart.RecalcLayout(&gm);
        chart.RecalcScreenPositions(&gm, TRUE);
        CVizoChartAxis* pX = chart.GetChartAxis(2);
        if (pX != nullptr) {
            pX->Zoom(1, CVizoPoint());
            pX->Scroll(1, FALSE);
        }
    }
    chart.OnDraw(&gm, CVizoRect(), 3);
    for (const RecordedCall& c : gm.calls) {
        for (const CVizoPoint& p : c.points) ChartFuzzRequire(std::isfinite(p.x) && std::isfinite(p.y));
        ChartFuzzRequire(Finite(c.rect) && std::isfinite(c.lineWidth));
        ChartFuzzRequire(std::isfinite(c.ellipse.point.x) && std::isfinite(c.ellipse.point.y) && std::isfinite(c.ellipse.radiusX) &&
              std::isfinite(c.ellipse.radiusY));
    }
}

}  // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    ChartFuzzReader in{data, size};
    CVizoChartVisualObject chart;
    const unsigned kind = in.Byte();
    chart.SetChartType(kind % 32, CVizoChartSeries::ChartTypeSimple, FALSE, TRUE);
    const unsigned low = in.Byte();
    const unsigned options = low | (static_cast<unsigned>(in.Byte()) << 8);
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    if (pSeries == nullptr) return 0;
    CVizoChartAxis* y = pSeries->GetAxis(1);
    CVizoChartAxis* x = pSeries->GetAxis(0);
    if (y == nullptr || x == nullptr) return 0;

    y->m_bLogarithmic = (options & 0x1) != 0;
    y->m_dblLogBase = 2 + in.Byte() % 15;
    y->m_bReversed = (options & 0x2) != 0;
    if (options & 0x4) y->SetFixedMinimum(in.Double());
    if (options & 0x8) y->SetFixedMaximum(in.Double());
    if (options & 0x10) y->SetMajorUnit(in.Double(), TRUE);
    if (options & 0x20) {
        const int width = in.Byte();
        x->SetIntervalPixelWidth(width, static_cast<int>(in.Byte()) - 1);
    }
    if (options & 0x40) y->m_bDateTimeAxis = TRUE;
    if (options & 0x80) y->m_dblValueDivisor = in.Double();
    y->m_nInterlaceStep = static_cast<int>(in.Byte()) - 1;
    y->m_bNoZeroBase = (options & 0x100) != 0;
    if (options & 0x200) y->m_dblMinStep = in.Double();
    y->m_bScrollEnabled = (options & 0x400) == 0;
    if (options & 0x800) {
        CVizoChartAxisScaleBreak brk;
        brk.m_dblStart = in.Double();
        brk.m_dblEnd = in.Double();
        brk.m_dblPosition = in.Byte() % 101;
        y->m_breakOptions.m_bAutomatic = (options & 0x1000) != 0;
        y->AddScaleBreak(brk);
    }
    // Enough points to matter, few enough to stay fast.
    for (int i = 0; i < 256 && in.left >= 8; i++) {
        const double v = in.Double();
        if (options & 0x8000)
            pSeries->AddDataPointYX(v, in.Double());
        else
            pSeries->AddDataPointY(v);
    }
    if (options & 0x2000) y->EnableScaleBreaks(TRUE);

    const CVizoRect bounds(0, 0, 640, 480);
    CVizoRect plot(40, 20, 620, 450);
    for (CVizoChartAxis* pAxis : {x, y}) {
        pAxis->AdjustAxisLine(plot);
        pAxis->CalcDataRange();
        pAxis->CalcScale(nullptr);
    }
    for (CVizoChartAxis* pAxis : {x, y}) {
        pAxis->CalcTitleRect(nullptr, plot, bounds);
        pAxis->ReservePlotSpace(plot, bounds);
    }
    for (CVizoChartAxis* pAxis : {x, y}) {
        pAxis->CalcLabelArea(plot);
        pAxis->CalcScale(nullptr);
        CheckAxis(pAxis);
        ChartFuzzRequire(pAxis->GetInterlaceStep() >= 1);
    }
    y->m_bInterlace = (options & 0x4000) != 0;
    if (pSeries->GetDataPointCount() > 0) {
        pSeries->GetSeriesFormat().m_markerFormat.m_bShow = (options & 0x1) == 0;
        pSeries->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = (options & 0x2) != 0;
    }
    DrawWhole(chart, (kind & 0x20) != 0);
    return 0;
}
