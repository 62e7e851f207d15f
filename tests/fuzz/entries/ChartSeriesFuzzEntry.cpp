// Outside series values of every category and chart type: up to three
// series get points (single, bulk, plain arrays, historical), lose or move
// some, change category (any int, as a description may give), run an
// animation step and the chart is drawn off-screen (for a quarter of the
// inputs twice). Nothing may hang, every series index must stay valid, and
// nothing drawn may have a coordinate other than finite.
//
// Layout: category (4 bytes, little end), type byte, option bytes, then per
// series a count byte and that many values; then operations.
#include "../FuzzEntry.h"
#include "ChartFuzzReader.h"

#include "RecordingGraphicsManager.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

#include <malloc.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct MeasuringGM : CRecordingGraphicsManager {
    CVizoSize GetTextSize(const CString& s, const CVizoTextFormat&, double, BOOL) override
    {
        return s.IsEmpty() ? CVizoSize() : CVizoSize(7.0 * s.GetLength(), 12);
    }
};

bool Finite(const CVizoRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

void DrawChecked(CVizoChartVisualObject& chart, DWORD flags)
{
    chart.SetDirty(TRUE, FALSE);
    MeasuringGM gm;
    chart.OnDraw(&gm, CVizoRect(), flags);
    for (const RecordedCall& c : gm.calls) {
        for (const CVizoPoint& p : c.points) ChartFuzzRequire(std::isfinite(p.x) && std::isfinite(p.y));
        ChartFuzzRequire(Finite(c.rect) && std::isfinite(c.lineWidth));
        ChartFuzzRequire(std::isfinite(c.ellipse.point.x) && std::isfinite(c.ellipse.point.y) && std::isfinite(c.ellipse.radiusX) &&
                         std::isfinite(c.ellipse.radiusY));
    }
}

int Int32(ChartFuzzReader& in)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= static_cast<std::uint32_t>(in.Byte()) << (8 * i);
    int n = 0;
    std::memcpy(&n, &v, sizeof n);
    return n;
}

void AddValues(CVizoChartSeries* pSeries, ChartFuzzReader& in, unsigned mode, int count)
{
    std::vector<double> ys, xs;
    for (int i = 0; i < count && in.left > 0; i++) {
        switch (mode % 6) {
        case 0: pSeries->AddDataPointY(in.Double()); break;
        case 1: {
            const double y = in.Double();
            pSeries->AddDataPointYX(y, in.Double());
            break;
        }
        case 2: {
            const double y = in.Double(), x = in.Double();
            pSeries->AddDataPointYXY1(y, x, in.Double());
            break;
        }
        case 3:
            if (in.Byte() & 1)
                pSeries->AddEmptyDataPoint();
            else
                pSeries->AddDataPointWithCategory(L"C", in.Double());
            break;
        default:
            ys.push_back(in.Double());
            xs.push_back(static_cast<double>(i));
            break;
        }
    }
    if (ys.empty()) return;
    if (mode % 6 == 4)
        pSeries->AddDataPointsOptimized(ys, (mode & 0x8) != 0 ? &xs : nullptr, nullptr, TRUE);
    else
        pSeries->AddDataPoints(ys, nullptr, (mode & 0x8) != 0 ? &xs : nullptr, TRUE);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // A 3D surface reaching far past the chart fills polygons through masks
    // of up to millions of pixels, allocated and freed for each: kept in the
    // heap rather than mapped and faulted in anew every time (with the
    // default limits they were half the time of such inputs).
    static const bool heapKept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)heapKept;
    ChartFuzzReader in{data, size};
    CVizoChartVisualObject chart;
    chart.SetRect(CVizoRect(0, 0, 640, 480));
    const int category = Int32(in);
    const int type = static_cast<int>(in.Byte()) - 1;
    chart.SetChartType(category, type, FALSE, TRUE);
    const unsigned options = in.Byte();
    const int nSeries = 1 + options % 3;
    for (int s = 0; s < nSeries; s++) {
        CVizoChartSeries* pSeries = chart.GetSeries(s, TRUE);
        if (pSeries == nullptr) return 0;
        const unsigned mode = in.Byte();
        if (mode & 0x80) pSeries->EnableHistoricalMode(TRUE, static_cast<int>(in.Byte()) - 2, (mode & 0x40) != 0, (mode & 0x20) != 0, 1);
        if (mode & 0x10) pSeries->SetEmptyValueMode(1 + (mode & 1));
        AddValues(pSeries, in, mode, in.Byte());
    }
    // Operations: remove, move, change category of one series or all, animate.
    for (int op = 0; op < 8 && in.left > 0; op++) {
        const unsigned code = in.Byte();
        const int index = static_cast<int>(code >> 4) % nSeries;
        CVizoChartSeries* pSeries = chart.GetSeriesAt(index);
        if (pSeries == nullptr) continue;
        switch (code & 0x7) {
        case 0: pSeries->RemoveDataPoints(static_cast<int>(in.Byte()) - 1, static_cast<int>(in.Byte()) - 1); break;
        case 1: {
            const int from = static_cast<int>(in.Byte()) - 1;
            const int to = static_cast<int>(in.Byte()) - 1;
            pSeries->MoveDataPoints(from, to, static_cast<int>(in.Byte()) - 1);
            break;
        }
        case 2: {
            const int nCategory = Int32(in);
            CVizoChartSeries* pNow = pSeries->SetChartType(nCategory, static_cast<int>(in.Byte()) - 1);
            // The returned series stands in the same slot (or the old one stays).
            if (pNow != nullptr) ChartFuzzRequire(chart.GetSeriesAt(index) == pNow);
            break;
        }
        case 3: chart.SetChartType(Int32(in), static_cast<int>(in.Byte()) - 1, FALSE, (code & 0x8) != 0); break;
        case 4: {
            const int style = static_cast<int>(in.Byte() % 7) - 1;
            const int component = static_cast<int>(in.Byte() % 6) - 1;
            pSeries->m_nAnimatedComponent = component < 0 ? pSeries->GetAnimatedComponent(style) : component;
            pSeries->OnAnimationStep(in.Byte() / 255.0, FALSE);
            break;
        }
        case 5: pSeries->OnAnimationStep(0, TRUE); break;
        case 6: pSeries->SetDataPointValue(in.Byte(), CVizoChartValue(in.Double()), in.Byte() % 5); break;
        default: pSeries->RecalcMinMaxValues(); break;
        }
    }
    for (int s = 0; s < chart.GetSeriesCount(TRUE); s++)
        if (CVizoChartSeries* pSeries = chart.GetSeriesAt(s)) {
            pSeries->GetSeriesFormat().m_dataLabelFormat.m_settings.m_bShow = (options & 0x8) != 0;
            // Every index below the count answers without a crash.
            for (int i = 0; i < pSeries->GetDataPointCount() && i < 64; i++) {
                (void)pSeries->GetDataPointValue(i, 0);
                const CVizoPoint pt = pSeries->GetDataPointScreenPoint(i, 0);
                ChartFuzzRequire(std::isfinite(pt.x) && std::isfinite(pt.y));
            }
        }
    DrawChecked(chart, 3);
    // Drawn again after the animation ends and with another size when bits 4
    // and 7 of the options are clear: a quarter of the inputs (every seed) reach
    // what that drawing alone reaches, at a quarter of its cost.
    if ((options & 0x90) != 0) return 0;
    for (int s = 0; s < chart.GetSeriesCount(TRUE); s++)
        if (CVizoChartSeries* pSeries = chart.GetSeriesAt(s)) pSeries->OnAnimationStep(0, TRUE);
    chart.SetRect(CVizoRect(0, 0, 200 + in.Byte(), 100 + in.Byte()));
    DrawChecked(chart, 1);
    return 0;
}
