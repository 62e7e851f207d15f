// Polar and ternary series: their screen points, ranges and texts.
#include "VizoChartPolarSeries.h"
#include "VizoChartTernarySeries.h"

#include "VizoChartAxisPolarX.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"
#include "VizoGeometryMath.h"
#include "VizoPolarChartImpl.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include <cmath>

// Turns the values of polar and ternary points into screen positions and, for ternary points, into
// percentages, label texts and tooltips. A polar point is placed by radius and angle around a
// centre taken from one end of the Y axis, while a ternary point's values go to the X axis as a
// set. Layout runs through OnCalcScreenPoints, which writes the points' screen slots, and
// ScreenPointFromValues answers for loose values without storing anything. Both need axes of the
// matching class, bound beforehand by SetDefaultAxes or SetAxes. The ternary labels, tooltips and
// percent ranges share GetComponentPercent, so their shares agree.
IMPLEMENT_DYNCREATE(CVizoChartPolarSeries, CVizoChartLineSeries)
IMPLEMENT_DYNCREATE(CVizoChartTernarySeries, CVizoChartLineSeries)

namespace {

constexpr double kPolarSeriesPi = 3.14159265358979323846;

} // namespace

CVizoChartPolarSeries::CVizoChartPolarSeries(CVizoChartVisualObject* pChart) : CVizoChartLineSeries(pChart, ChartCategoryPolar, ChartTypeDefault)
{
    SetClosedShape(TRUE);
    SetFilledShape(FALSE);
}

void CVizoChartPolarSeries::SetDefaultAxes(BOOL)
{
    // A series made by the default constructor has no chart, so there are no axes to look up.
    if (m_pChart == nullptr) return;
    // The axis bound as X has to be a CVizoChartAxisPolarX, because the placement code casts to
    // that class and gives up on anything else. The null clears the Z role.
    SetAxes(m_pChart->GetChartAxis(7), m_pChart->GetChartAxis(6), nullptr);
}

// The Y axis turns the radius value into a screen coordinate, and its distance from the centre is
// the radius in pixels. The X axis then finds the point at that distance and angle. With a
// vertical axis, a centre at y 200 and a value at y 140, the radius is 60.
CVizoPoint CVizoChartPolarSeries::PolarPointFromValues(const CVizoChartValue& radius, const CVizoChartValue& angle, int nIndex) const
{
    const auto* pX = dynamic_cast<const CVizoChartAxisPolarX*>(m_pXAxis);
    if (pX == nullptr || m_pYAxis == nullptr) return CVizoPoint();
    CVizoPoint ptStart, ptEnd;
    m_pYAxis->GetAxisPoints(ptStart, ptEnd);
    // The centre is the start of the Y axis, or its end when the axis is reversed.
    // OnCalcScreenPoints has to choose it the same way, or loose and stored points would part.
    const CVizoPoint c = m_pYAxis->m_bReversed ? ptEnd : ptStart;
    const double s = m_pYAxis->ValueToScreen(radius.GetValue());
    // Screen y falls as values rise on an upright axis, so the difference may be negative; only
    // its length counts as the radius.
    const double r = std::fabs((m_pYAxis->IsVertical() ? c.y : c.x) - s);
    // Both sources are in degrees. An empty angle takes the vertex angle of the point's index,
    // which spreads category points around the circle.
    const double deg = angle.IsEmpty() ? pX->GetVertexAngle(nIndex) : angle.GetValue();
    CVizoPoint pt = c;
    pX->PointOnCircle(pt, r, r, deg * kPolarSeriesPi / 180);
    return pt;
}

// Component 0 is the radius and component 1 the angle, the same slots that OnCalcScreenPoints
// reads.
CVizoPoint CVizoChartPolarSeries::ScreenPointFromValues(const CVizoChartValueArray& values, int nIndex, BOOL& bEmpty) const
{
    bEmpty = FALSE;
    return PolarPointFromValues(values.GetValue(0), values.GetValue(1), nIndex);
}

// Fills the slots of the points in the visible index range: 0 is the position, 1 the pixel radius
// in both coordinates, and in sector mode 2 and 3 are the two ends of the arc. The geometry
// follows PolarPointFromValues but starts from the animated values.
void CVizoChartPolarSeries::OnCalcScreenPoints(CVizoGraphicsManager*, const CVizoRect&)
{
    // A formula with its own curve is left to the base class, which gets no graphics manager and a
    // default rectangle here and so must not count on either.
    if (m_pChart != nullptr && m_pFormula != nullptr && HasOwnCurve()) {
        CVizoChartSeries::OnCalcScreenPoints(nullptr, CVizoRect());
        return;
    }
    const auto* pX = dynamic_cast<const CVizoChartAxisPolarX*>(m_pXAxis);
    if (pX == nullptr || m_pYAxis == nullptr) return;
    CVizoPoint ptStart, ptEnd;
    m_pYAxis->GetAxisPoints(ptStart, ptEnd);
    const CVizoPoint c = m_pYAxis->m_bReversed ? ptEnd : ptStart;
    const int last = GetLastVisibleIndex();
    for (int i = GetFirstVisibleIndex(); i <= last; i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr) continue;
        // Cleared before the tests below, so that a point skipped this time doesn't keep its
        // position from the last layout.
        pPoint->m_arScreenPoints.clear();
        const CVizoChartValue radius = GetDataPointAnimatedValue(i, 0);
        const CVizoChartValue angle = GetDataPointAnimatedValue(i, 1);
        // In mode 0 an empty radius is not skipped but placed by the number its cell holds.
        if (radius.IsEmpty() && m_nEmptyValueMode != 0) continue;
        const double s = m_pYAxis->ValueToScreen(radius.GetValue());
        const double r = std::fabs((m_pYAxis->IsVertical() ? c.y : c.x) - s);
        // A radius or angle that is infinite or not a number leaves the point without any screen
        // points.
        if (!std::isfinite(r)) continue;
        const double a = (angle.IsEmpty() ? pX->GetVertexAngle(i) : angle.GetValue()) * kPolarSeriesPi / 180;
        if (!std::isfinite(a)) continue;
        CVizoPoint pt = c;
        pX->PointOnCircle(pt, r, r, a);
        SetDataPointScreenPoint(i, 0, pt);
        SetDataPointScreenPoint(i, 1, CVizoPoint(r, r));
        if (m_bSectorMode) {
            // The sector's width is the stored component 3, not an animated value, so only radius
            // and angle follow the animation.
            const CVizoChartValue width = pPoint->GetStoredValue(3);
            // The width is in degrees, its sign is dropped, and half of it goes to each side of
            // the angle: a width of 60 at angle 90 gives edges at 60 and 120. An empty or
            // non-finite width gives a sector with no opening.
            const double half = width.IsEmpty() || !std::isfinite(width.GetValue())
                                    ? 0.0
                                    : VIZONormalizeAngleRadians(std::fabs(width.GetValue() * kPolarSeriesPi / 180)) / 2;
            CVizoPoint p2 = c, p3 = c;
            pX->PointOnCircle(p2, r, r, a - half);
            pX->PointOnCircle(p3, r, r, a + half);
            SetDataPointScreenPoint(i, 2, p2);
            SetDataPointScreenPoint(i, 3, half == 0 ? p2 : p3);
        }
    }
}

// ---------------------------------------------------------------------------

CVizoChartTernarySeries::CVizoChartTernarySeries(CVizoChartVisualObject* pChart)
    : CVizoChartLineSeries(pChart, ChartCategoryTernary, ChartTypeDefault)
{
    // These two flags go together, as in SetColorEachPoint: when every point has its own colour,
    // the legend needs an entry for each to explain it.
    m_bLegendEntryPerPoint = TRUE;
    m_bColorEachPoint = TRUE;
    SetClosedShape(TRUE);
    SetFilledShape(FALSE);
    m_formatSeries.m_nCurveType = 0;
    m_formatSeries.m_markerFormat.m_bShow = TRUE;
    m_formatSeries.m_nLegendContent = 0;
}

void CVizoChartTernarySeries::SetDefaultAxes(BOOL)
{
    if (m_pChart == nullptr) return;
    // Only the X axis is used for placing points, through a cast to CVizoChartTernaryAxis.
    // GetDataPointToolTip asks the chart for the same three axes to get their names.
    SetAxes(m_pChart->GetChartAxis(8), m_pChart->GetChartAxis(9), m_pChart->GetChartAxis(10));
}

// The three parts go to slots 0, 3 and 4 because the series core treats slot 1 as an X value and
// slot 2 as a Z value. All are set before the hand-over, since AddDataPointObject reads them for
// the ranges, takes ownership and may delete the point.
int CVizoChartTernarySeries::AddTernaryPoint(double a, double b, double c, const CString& strCategory)
{
    auto* pPoint = new CVizoChartDataPoint;
    pPoint->SetCategoryName(strCategory);
    pPoint->m_arValues.SetValue(0, CVizoChartValue(a));
    pPoint->m_arValues.SetValue(3, CVizoChartValue(b));
    pPoint->m_arValues.SetValue(4, CVizoChartValue(c));
    return AddDataPointObject(pPoint);
}

// Returns one part's share of the three. Values 2, 3 and 5 add up to 10 and give 20, 30 and 50. A
// negative part counts by its size, and an empty or non-finite one counts as 0.
double CVizoChartTernarySeries::GetComponentPercent(int nIndex, int nComponent) const
{
    auto share = [&](int c) {
        const CVizoChartValue v = GetDataPointValue(nIndex, c);
        return v.IsEmpty() || !std::isfinite(v.GetValue()) ? 0.0 : std::fabs(v.GetValue());
    };
    const double a = share(0), b = share(3), c = share(4);
    const double sum = a + b + c;
    // Three zero parts would mean dividing by zero, and huge finite parts can add up to infinity;
    // both give 0.
    if (!(sum > 0) || !std::isfinite(sum)) return 0;
    // Any component other than 0 and 3 is taken as 4.
    const double v = nComponent == 0 ? a : (nComponent == 3 ? b : c);
    return v / sum * 100;
}

CVizoChartValue CVizoChartTernarySeries::GetMinPercent(int nComponent) const { return nComponent < 0 ? CVizoChartValue() : m_arMinPercents.GetValue(nComponent); }
CVizoChartValue CVizoChartTernarySeries::GetMaxPercent(int nComponent) const { return nComponent < 0 ? CVizoChartValue() : m_arMaxPercents.GetValue(nComponent); }

// Only ever widens the range. The first percentage sets both ends, because an empty cell has no
// number to compare with.
void CVizoChartTernarySeries::UpdatePercentRange(double dblPercent, int nComponent)
{
    if (nComponent < 0) return;
    const CVizoChartValue lo = m_arMinPercents.GetValue(nComponent), hi = m_arMaxPercents.GetValue(nComponent);
    m_arMinPercents.SetValue(nComponent, CVizoChartValue(lo.IsEmpty() ? dblPercent : std::fmin(lo.GetValue(), dblPercent)));
    m_arMaxPercents.SetValue(nComponent, CVizoChartValue(hi.IsEmpty() ? dblPercent : std::fmax(hi.GetValue(), dblPercent)));
}

// Unlike the base version this ignores the chart type: each component gets a plain range of its
// own. The point has to be stored under nIndex already, because the percentages are read back from
// it.
void CVizoChartTernarySeries::UpdateMinMaxValues(const CVizoChartValue& value, int nComponent, int nIndex)
{
    if (!std::isfinite(value.GetValue()) || nComponent < 0) return;
    if (value.IsEmpty() && m_nEmptyValueMode != 0) return;
    UpdateMinMaxSimple(value.GetValue(), nComponent, nIndex);
    // The shares depend on all three parts, and callers that walk a point pass component 4 last,
    // so the percent ranges are updated once at that step.
    if (nComponent == 4)
        for (int c : {0, 3, 4}) UpdatePercentRange(GetComponentPercent(nIndex, c), c);
}

// Walks all point objects rather than a visible range, and hands each point's values to the axis
// in one call.
void CVizoChartTernarySeries::OnCalcScreenPoints(CVizoGraphicsManager*, const CVizoRect&)
{
    const auto* pAxis = dynamic_cast<const CVizoChartTernaryAxis*>(m_pXAxis);
    // Points kept as plain value arrays have no point objects: the count
    // of those can pass the objects'.
    for (int i = 0; i < static_cast<int>(m_arDataPoints.size()); i++) {
        CVizoChartDataPoint* pPoint = m_arDataPoints[static_cast<size_t>(i)];
        if (pPoint == nullptr) continue;
        pPoint->m_arScreenPoints.clear();
        const CVizoChartValueArray& stored = pPoint->m_arValues;
        // With all three parts empty there is nothing to place, so the point also leaves the
        // legend. This comes before the axis test and so works without an axis.
        if (stored.GetValue(0).IsEmpty() && stored.GetValue(3).IsEmpty() && stored.GetValue(4).IsEmpty() && m_nEmptyValueMode != 0) {
            pPoint->m_bInLegend = FALSE;
            continue;
        }
        if (pAxis == nullptr) continue;
        // The animated values replace the stored ones as a whole set, never part by part.
        const CVizoChartValueArray& values = pPoint->m_arAnimatedValues.IsAllEmpty() ? stored : pPoint->m_arAnimatedValues;
        const CVizoPoint pt = pAxis->ValuesToPoint(values);
        if (std::isfinite(pt.x) && std::isfinite(pt.y)) SetDataPointScreenPoint(i, 0, pt);
    }
}

CVizoPoint CVizoChartTernarySeries::ScreenPointFromValues(const CVizoChartValueArray& values, int, BOOL& bEmpty) const
{
    bEmpty = FALSE;
    const auto* pAxis = dynamic_cast<const CVizoChartTernaryAxis*>(m_pXAxis);
    return pAxis != nullptr ? pAxis->ValuesToPoint(values) : CVizoPoint();
}

// The chart may supply the text first. Otherwise the parts are added in a fixed order: series
// name, category, then number and percentage of each component. They are appended to strText,
// which is not cleared here.
BOOL CVizoChartTernarySeries::FormatDataPointText(int nIndex, DWORD dwContent, CString& strText)
{
    if (m_pChart != nullptr && m_pChart->OnGetDataPointLabelText(strText, this, nIndex, dwContent)) return TRUE;
    const VIZOChartFormatSeries* pFormat = GetDataPointFormatEx(nIndex, FALSE);
    if (pFormat == nullptr) return FALSE;
    // A custom format is used only if AfxCheckFormat accepts it, because CString::Format passes a
    // double here and a specifier such as %s would misread it.
    CString strNumber = pFormat->m_strValueFormat.IsEmpty() || !AfxCheckFormat(pFormat->m_strValueFormat, L"f") ? CString(L"%.9G")
                                                                                                                 : pFormat->m_strValueFormat;
    const CString strSeparator = pFormat->m_strValueSeparator.IsEmpty() ? CString(L", ") : pFormat->m_strValueSeparator;
    // 778 is 0x2 + 0x8 + 0x100 + 0x200: the category name and the three percentages. For category
    // A with 2, 3 and 5 this gives "A, 20.00%, 30.00%, 50.00%".
    if (dwContent == 0) dwContent = 778;
    BOOL bAny = FALSE;
    // The separator goes before a part once some part has counted. An empty name doesn't count, so
    // a text can't begin with a separator because of it.
    auto append = [&](const CString& part, BOOL bCounts) {
        if (bAny) strText += strSeparator;
        strText += part;
        if (bCounts) bAny = TRUE;
    };
    auto number = [&](int c) {
        CString s;
        s.Format(strNumber, GetDataPointValue(nIndex, c).GetValue());
        return s;
    };
    auto percent = [&](int c) {
        CString s;
        s.Format(L"%.2f%%", GetComponentPercent(nIndex, c));
        return s;
    };
    if (dwContent & 0x1) append(m_strName, !m_strName.IsEmpty());
    if (dwContent & 0x2) {
        const CVizoChartDataPoint* pPoint = GetDataPointAt(nIndex);
        const CString name = pPoint != nullptr ? pPoint->GetCategoryName() : CString();
        append(name, !name.IsEmpty());
    }
    // The bits don't follow the component order: 0x4, 0x40 and 0x80 ask for the numbers of
    // components 0, 3 and 4, and 0x8, 0x100 and 0x200 for their percentages.
    if (dwContent & 0x4) append(number(0), TRUE);
    if (dwContent & 0x8) append(percent(0), TRUE);
    if (dwContent & 0x40) append(number(3), TRUE);
    if (dwContent & 0x100) append(percent(3), TRUE);
    if (dwContent & 0x80) append(number(4), TRUE);
    if (dwContent & 0x200) append(percent(4), TRUE);
    return TRUE;
}

BOOL CVizoChartTernarySeries::GetDataPointToolTip(int nIndex, CString& strTitle, CString& strText)
{
    if (m_pChart == nullptr) return FALSE;
    CVizoChartAxis* axes[3] = {m_pChart->GetChartAxis(8), m_pChart->GetChartAxis(9), m_pChart->GetChartAxis(10)};
    // Each line of the tooltip starts with an axis name, so all three axes have to exist before
    // any text is touched.
    for (CVizoChartAxis* pAxis : axes)
        if (pAxis == nullptr) return FALSE;
    if (!m_pChart->OnGetDataPointToolTipTitle(strTitle, this, nIndex)) strTitle = m_strName.IsEmpty() ? m_strDefaultName : m_strName;
    const VIZOChartFormatSeries* pFormat = GetDataPointFormatEx(nIndex, TRUE);
    CString strNumber = L"%.2f%%";
    // Percentages have a fixed format. Plain values use the data label's own format when it passes
    // the check for a floating-point number.
    if (!m_bShowPercents) {
        const CString& f = pFormat->m_dataLabelFormat.m_settings.m_strFormat;
        strNumber = f.IsEmpty() || !AfxCheckFormat(f, L"f") ? CString(L"%.9G") : f;
    }
    CString parts[3];
    const int comps[3] = {0, 3, 4};
    for (int k = 0; k < 3; k++) {
        const double v = m_bShowPercents ? GetComponentPercent(nIndex, comps[k]) : GetDataPointValue(nIndex, comps[k]).GetValue();
        parts[k].Format(strNumber, v);
    }
    CString strFormat;
    {
        CVizoLocalResource local;
        if (!strFormat.LoadString(IDS_VIZO_CHART_TOOLTIP_TERNARY)) strFormat.Empty();
    }
    // The loaded text has to take six strings, a name and a value for each axis; otherwise the
    // built-in layout with one line per axis is used.
    if (!AfxCheckFormat(strFormat, L"ssssss")) strFormat = L"%s: %s\n%s: %s\n%s: %s";
    // Format takes variable arguments, so raw string pointers are passed. Axes 8, 9 and 10 pair
    // with components 0, 3 and 4 in that order.
    strText.Format(strFormat, axes[0]->m_strName.GetString(), parts[0].GetString(), axes[1]->m_strName.GetString(), parts[1].GetString(),
                   axes[2]->m_strName.GetString(), parts[2].GetString());
    return TRUE;
}
