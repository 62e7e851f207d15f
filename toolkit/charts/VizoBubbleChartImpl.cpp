// Bubble renderer: bubbles drawn as markers of their own size, labels
// placed at a distance in percent of the bubble's radius.
#include "VizoBubbleChartImpl.h"

#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoEllipse.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// A bubble size as a marker size; sizes past an int are not drawable.
int BubbleMarkerSize(double dblSize)
{
    // Both tests must come before the cast, since converting NaN or a value beyond int is
    // undefined in C++. The cast cuts the fraction: 7.9 becomes 7.
    return std::isfinite(dblSize) && std::fabs(dblSize) < INT_MAX ? static_cast<int>(dblSize) : 0;
}
} // namespace

IMPLEMENT_DYNCREATE(CVizoBubbleChartImpl, CVizoBaseChartImpl)

void CVizoBubbleChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect&, CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr || pSeries == nullptr) return;
    // Component 0 gives the centre of the bubble; the x of component 1 is not a position but its
    // diameter in pixels.
    const CVizoPoint P = pSeries->GetDataPointScreenPoint(nIndex, 0);
    const double r = pSeries->GetDataPointScreenPoint(nIndex, 1).x;
    // Whole pixels: trunc(r) / 2 in integer division.
    const double h = BubbleMarkerSize(r) / 2;
    // A diameter of 25.8 gives h = 12 and bounds 24 wide. Below 2 pixels h is 0, and OnDraw skips
    // the empty bounds.
    pPoint->m_rectBounds = CVizoRect(P.x - h, P.y - h, P.x + h, P.y + h);
}

void CVizoBubbleChartImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, CVizoChartSeries* pSeries)
{
    if (m_pChart == nullptr || pSeries == nullptr || pGM == nullptr) return;
    CVizoChartAnimationScope scope(pGM, pSeries, CVizoRect(), m_rectClip);
    // One point either side of the visible range, so bubbles reaching in are drawn.
    const int nFirst = std::max(0, pSeries->GetFirstVisibleIndex() - 1);
    // The cap also handles a series without points: nLast is then -1 while nFirst is at least 0,
    // so the loop does not run.
    const int nLast = std::min(pSeries->GetDataPointCount() - 1, pSeries->GetLastVisibleIndex() + 1);
    for (int i = nFirst; i <= nLast; i++) {
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(i);
        if (pPoint == nullptr) continue;
        const CVizoRect& b = pPoint->m_rectBounds;
        if (b.left == b.right || b.top == b.bottom) continue;
        auto* pFormat = const_cast<VIZOChartFormatSeries*>(pSeries->GetDataPointFormatEx(i, FALSE));
        if (pFormat == nullptr) continue;
        // The format can be one object shared by many points, so the size has to be written again
        // right before each bubble is drawn. The const_cast above exists for this write.
        pFormat->m_markerFormat.m_nSize = GetMarkerSize(*pFormat, pSeries, i);
        m_pChart->OnDrawMarker(pGM, CVizoPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2), *pFormat, pSeries, i, TRUE);
    }
}

int CVizoBubbleChartImpl::GetMarkerSize(const VIZOChartFormatSeries&, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (m_pChart == nullptr || pSeries == nullptr) return 0;
    const double scaleY = m_pChart->GetScaleRatio().cy;
    // Takes the vertical scale out of the screen diameter: 50 pixels at a scale of 2 give 25. A
    // scale of 0 gives size 0 instead of a division.
    return scaleY != 0 ? BubbleMarkerSize(pSeries->GetDataPointScreenPoint(nIndex, 1).x / scaleY) : 0;
}

void CVizoBubbleChartImpl::CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip,
                                             CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr || pSeries == nullptr || pPoint->m_arScreenPoints.empty()) return;
    DataLabelInfo info;
    if (!PrepareDataLabel(pGM, rectClip, pPoint, pSeries, nIndex, info)) return;
    const double w = info.size.cx, h = info.size.cy;
    const CVizoPoint A = info.anchor;
    CVizoPoint centre = A;
    // Position 1 keeps the label centred on the anchor; every other position moves it out along
    // the label angle.
    if (info.pFormat->m_dataLabelFormat.m_settings.m_nPosition != 1) {
        // Degrees to radians, counted clockwise from straight up: 0 puts the label above the
        // bubble, 90 to its right.
        const double a = pSeries->GetDataLabelAngle(nIndex) * M_PI / 180;
        const double rb = pSeries->GetDataPointScreenPoint(nIndex, 1).x / 2;
        double dist = pSeries->GetDataLabelDistance(nIndex);
        const double mid = m_pChart != nullptr ? m_pChart->GetScaleRatioMid() : 0;
        if (mid != 0) dist /= mid;
        // The distance is a percentage of the bubble's radius.
        const double u = rb + rb * dist / 100;
        // Half the label's size is added so that the label, not just its centre, clears the
        // distance u. With radius 20 and distance 50, u is 30; a label 40 wide and 10 high then
        // sits 35 above the anchor at angle 0, or 50 to the right at 90.
        centre = CVizoPoint(A.x + (u + w / 2) * std::sin(a), A.y - (u + h / 2) * std::cos(a));
    }
    PlaceDataLabel(pPoint, pSeries, CVizoRect(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2), A);
}

void CVizoBubbleChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries*,
                                           CVizoChartSeries* pSeries, int nIndex)
{
    if (m_pChart == nullptr || pSeries == nullptr) return;
    auto* pFormat = const_cast<VIZOChartFormatSeries*>(pSeries->GetDataPointFormatEx(nIndex, FALSE));
    // Index -1 falls back to the format of the series itself; for any other index a missing format
    // means no key.
    if (pFormat == nullptr && nIndex == -1) pFormat = &pSeries->GetSeriesFormat();
    if (pFormat == nullptr) return;
    CVizoRect key = rectKey;
    key.Normalize();
    const double scaleY = m_pChart->GetScaleRatio().cy;
    // The key's height becomes the diameter. Writing it into a possibly shared format does not
    // disturb the plot, as OnDraw sets the size anew for each bubble.
    pFormat->m_markerFormat.m_nSize = scaleY != 0 ? BubbleMarkerSize(key.Height() / scaleY) : 0;
    m_pChart->OnDrawMarker(pGM, key.CenterPoint(), *pFormat, pSeries, nIndex, TRUE);
}

void CVizoBubbleChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM == nullptr || pCell == nullptr) return;
    const VIZOChartFormatLegendCell& f = pCell->m_format;
    CVizoRect key = rectKey;
    key.Normalize();
    // Both radii come from the height, so the key stays a circle in a wide rectangle.
    const CVizoEllipse bubble(key.CenterPoint(), key.Height() / 2, key.Height() / 2);
    pGM->FillEllipse(bubble, f.m_brKeyFill);
    const double scale = std::max(f.m_keyOutline.m_sizeScaleRatio.cx, f.m_keyOutline.m_sizeScaleRatio.cy);
    // The outline never gets thinner than 1: a width of 0.3 at scale 2 would be 0.6 and is raised
    // to 1.
    pGM->DrawEllipse(bubble, f.m_keyOutline.m_brLine, std::max(1.0, f.m_keyOutline.m_dblWidth * scale));
}
