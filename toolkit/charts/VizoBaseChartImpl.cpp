// Renderer base: screen positions of the visible points, marker points,
// the point hit test and label placement helpers.
#include "VizoBaseChartImpl.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"

#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

// Lays out a series for drawing and mouse hits, keeping its results in the data points themselves.
// RecalcScreenPositions drives the pass: the series computes its screen points, CalcScreenPosition
// turns them into bounds, and CalcDataLabelRect then places the label through PrepareDataLabel,
// PlaceDataLabelAt and PlaceDataLabel. Each step reads what the one before stored, so bounds must
// be current before labels are placed or HitTestDataPoint is asked. Formats are looked up through
// GetPointFormat, so a point's own format beats that of its series. CVizoChartAnimationScope
// stands apart and changes the graphics manager's opacity or clip for as long as it lives.
IMPLEMENT_DYNAMIC(CVizoBaseChartImpl, CObject)

namespace {
void Shift(CVizoRect& r, double dx, double dy)
{
    r.SetRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}
} // namespace

// A point's format replaces the series format as a whole; nothing is merged. The result points
// into the point or series, so it must not be kept beyond them, and it is null when neither gives
// a format.
const VIZOChartFormatSeries* CVizoBaseChartImpl::GetPointFormat(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries)
{
    if (pPoint != nullptr && pPoint->GetFormat() != nullptr) return pPoint->GetFormat();
    return pSeries != nullptr ? &pSeries->GetSeriesFormat() : nullptr;
}

// A 7 by 8 key multiplied by the chart's scale ratio, so a ratio of 2 gives 14 by 16. Without a
// chart the size stays unscaled.
CVizoSize CVizoBaseChartImpl::GetLegendKeySize(const CVizoChartSeries* /*pSeries*/, int /*nIndex*/) const
{
    CVizoSize size(7, 8);
    if (m_pChart != nullptr) {
        const CVizoSize& ratio = m_pChart->GetScaleRatio();
        size = CVizoSize(size.cx * ratio.cx, size.cy * ratio.cy);
    }
    return size;
}

void CVizoBaseChartImpl::RecalcScreenPositions(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot, CVizoChartSeries* pSeries)
{
    if (pSeries == nullptr || m_pChart == nullptr) return;
    pSeries->OnCalcScreenPoints(pGM, rectPlot);
    // The error bars only get their screen points here; the loop below lays out the points of
    // pSeries alone.
    if (CVizoChartSeries* pBars = pSeries->GetErrorBars()) pBars->OnCalcScreenPoints(pGM, rectPlot);
    // The last index is read again each step: a label hook may change the data.
    for (int i = pSeries->GetFirstVisibleIndex(); i <= pSeries->GetLastVisibleIndex(); i++) {
        // The const is cast away because the layout results are written into the point.
        CVizoChartDataPoint* pPoint = const_cast<CVizoChartDataPoint*>(pSeries->GetDataPointAt(i));
        if (pPoint == nullptr) continue;
        CalcScreenPosition(pPoint, rectPlot, pSeries, i);
        // The label state is reset before the label is computed: PrepareDataLabel refuses a point
        // whose visible flag is off, and PlaceDataLabelAt prefers a point angle other than -1.
        // Values left from the last pass would otherwise steer this one. A point whose label is
        // switched off or refused keeps the empty rectangle.
        pPoint->m_rectDataLabel = CVizoRect();
        pPoint->m_nDataLabelAngle = -1;
        pPoint->m_bDataLabelVisible = TRUE;
        const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
        if (pFormat != nullptr && pFormat->m_dataLabelFormat.m_settings.m_bShow) CalcDataLabelRect(pGM, pPoint, rectPlot, pSeries, i);
    }
}

// By default the bounds are a rectangle of no size at the first screen point; a renderer whose
// points cover an area overrides this. A point without screen points keeps its former bounds.
void CVizoBaseChartImpl::CalcScreenPosition(CVizoChartDataPoint* pPoint, const CVizoRect& /*rectPlot*/, CVizoChartSeries* /*pSeries*/,
                                            int /*nIndex*/)
{
    if (pPoint == nullptr || pPoint->m_arScreenPoints.empty()) return;
    const CVizoPoint& pt = pPoint->m_arScreenPoints[0];
    pPoint->m_rectBounds = CVizoRect(pt.x, pt.y, pt.x, pt.y);
}

// The screen point of the series' first value serves as the marker centre, and also as the label
// anchor in PrepareDataLabel.
CVizoPoint CVizoBaseChartImpl::GetMarkerPoint(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pPoint == nullptr || pSeries == nullptr) return CVizoPoint();
    return pSeries->GetDataPointScreenPoint(nIndex, 0);
}

// The size is returned as the format holds it, without m_sizeScaleRatio.
int CVizoBaseChartImpl::GetMarkerSize(const VIZOChartFormatSeries& format, const CVizoChartSeries*, int) const
{
    return format.m_markerFormat.m_nSize;
}

// Tests the stored bounds, widened on each side and with the edges counted in. For bounds of no
// size at (100, 50) and a shown marker of size 8 at ratio 1, x from 92 to 108 and y from 42 to 58
// hit. Points with no values never hit.
BOOL CVizoBaseChartImpl::HitTestDataPoint(const CVizoPoint& pt, const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pSeries == nullptr) return FALSE;
    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(nIndex);
    if (pPoint == nullptr || pPoint->m_arValues.IsAllEmpty()) return FALSE;
    CVizoRect rect = pPoint->m_rectBounds;
    // The comparison below needs left <= right and top <= bottom. The copy is normalized, so the
    // stored bounds keep their direction.
    rect.Normalize();
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    double dx = 0;
    double dy = 0;
    if (pFormat != nullptr && pFormat->m_markerFormat.m_bShow) {
        // The whole marker size on each side, so a click on any part counts.
        dx = pFormat->m_markerFormat.m_sizeScaleRatio.cx * pFormat->m_markerFormat.m_nSize;
        dy = pFormat->m_markerFormat.m_sizeScaleRatio.cy * pFormat->m_markerFormat.m_nSize;
    } else if (m_pChart != nullptr) {
        // With no marker shown, the chart's own margin keeps thin or sizeless bounds clickable.
        dx = m_pChart->m_sizeHitTestMargin.cx * m_pChart->GetScaleRatio().cx;
        dy = m_pChart->m_sizeHitTestMargin.cy * m_pChart->GetScaleRatio().cy;
    }
    return rect.left - dx <= pt.x && pt.x <= rect.right + dx && rect.top - dy <= pt.y && pt.y <= rect.bottom + dy;
}

// Moves rect into rectBounds without resizing it. An axis on which rect is too large is left alone
// unless overflow is allowed there. The right and bottom tests run last, so they win for an
// oversized rect: with bounds 0 to 100 and rect -10 to 140, the first shift gives 0 to 150 and the
// second -50 to 100.
void CVizoBaseChartImpl::KeepRectInside(const CVizoRect& rectBounds, CVizoRect& rect, BOOL bAllowVertOverflow, BOOL bAllowHorzOverflow)
{
    const BOOL bHorz = rectBounds.Width() >= rect.Width() || bAllowHorzOverflow;
    const BOOL bVert = rectBounds.Height() >= rect.Height() || bAllowVertOverflow;
    if (bHorz && rect.left < rectBounds.left) Shift(rect, rectBounds.left - rect.left, 0);
    if (bHorz && rect.right > rectBounds.right) Shift(rect, rectBounds.right - rect.right, 0);
    if (bVert && rect.top < rectBounds.top) Shift(rect, 0, rectBounds.top - rect.top);
    if (bVert && rect.bottom > rectBounds.bottom) Shift(rect, 0, rectBounds.bottom - rect.bottom);
}

// Computes the line from label r to anchor a: pts[0] is where it meets the label, pts[1] the
// anchor and pts[2] the far end of the underline. pts[2] is written only for an underline without
// a box, so the caller must initialize the array. On FALSE nothing has been written.
BOOL CVizoBaseChartImpl::CalcLabelConnector(const CVizoRect& r, const CVizoPoint& a, BOOL bUnderline, BOOL bBorder, BOOL bConnector,
                                            CVizoPoint pts[3]) const
{
    // An anchor at exactly (0, 0) counts as not set.
    if (a.x == 0 && a.y == 0) return FALSE;
    if (r.PtInRect(a)) return FALSE;
    if (m_pChart != nullptr && m_pChart->Is3D()) return FALSE;
    if (!bUnderline && !bBorder && !bConnector) return FALSE;
    pts[1] = CVizoPoint(a.x, a.y);
    if (bBorder || bConnector) {
        // On each axis the line ends at the edge facing the anchor, or at the middle if the anchor
        // lies within the label's span. For a label from (10, 10) to (50, 30) and an anchor at
        // (80, 20) it ends at (50, 20).
        const double x = a.x > r.right ? r.right : (a.x < r.left ? r.left : (r.left + r.right) / 2);
        const double y = a.y > r.bottom ? r.bottom : (a.y < r.top ? r.top : (r.top + r.bottom) / 2);
        pts[0] = CVizoPoint(x, y);
    }
    // An underline without a box replaces the pts[0] found above, so that the connector runs into
    // the underline at the bottom edge.
    if (bUnderline && !bBorder) {
        if (a.x >= r.right) {
            pts[0] = CVizoPoint(r.right, r.bottom);
            pts[2] = CVizoPoint(r.left, r.bottom);
        } else if (a.x <= r.left) {
            pts[0] = CVizoPoint(r.left, r.bottom);
            pts[2] = CVizoPoint(r.right, r.bottom);
        } else {
            // The anchor is strictly between left and right here, so the nearer corner is taken,
            // the left one on a tie. It also means that cx - a.x below cannot be zero.
            const BOOL bLeft = a.x - r.left <= r.right - a.x;
            const double cx = bLeft ? r.left : r.right;
            const double ox = bLeft ? r.right : r.left;
            if (a.y > r.bottom) {
                pts[0] = CVizoPoint(cx, r.bottom);
            } else {
                // Continue the line from the anchor through the top corner to the bottom edge.
                const double s = (r.top - a.y) / (cx - a.x);
                // For a label from (10, 20) to (50, 30) and an anchor at (20, 10), cx is 10 and s
                // is -1, which gives x = 0. The line passes the corner (10, 20) and reaches (0,
                // 30), and the underline then runs from there to x = 50.
                pts[0] = CVizoPoint((r.bottom - (r.top - cx * s)) / s, r.bottom);
            }
            pts[2] = CVizoPoint(ox, r.bottom);
        }
    }
    return TRUE;
}

// Splits the visible range into runs to be drawn without a break, as parallel arrays of first and
// last index, both inclusive. In mode 2, points 0 to 5 with 2 and 3 empty give starts 0, 4 and
// ends 1, 5.
void CVizoBaseChartImpl::GetPointRuns(const CVizoChartSeries* pSeries, std::vector<int>& arStarts, std::vector<int>& arEnds)
{
    arStarts.clear();
    arEnds.clear();
    if (pSeries == nullptr) return;
    const int nFirst = pSeries->GetFirstVisibleIndex();
    const int nLast = pSeries->GetLastVisibleIndex();
    // In the other modes the whole visible range is one run, so it may contain empty points.
    if (pSeries->GetEmptyValueMode() != 2) {
        arStarts.push_back(nFirst);
        arEnds.push_back(nLast);
        return;
    }
    // -1 means that no run is open.
    int nStart = -1;
    for (int i = nFirst; i <= nLast; i++) {
        const BOOL bEmpty = pSeries->IsDataPointScreenEmpty(i);
        if (!bEmpty && nStart < 0) nStart = i;
        if (bEmpty && nStart >= 0) {
            arStarts.push_back(nStart);
            arEnds.push_back(i - 1);
            nStart = -1;
        }
    }
    // A run that reaches the end of the range meets no empty point to close it.
    if (nStart >= 0) {
        arStarts.push_back(nStart);
        arEnds.push_back(nLast);
    }
}

// Applies the running animation's state to pGM, and the destructor takes it back, so the object
// must live across the drawing it affects, and pGM must outlive it. With no running animation it
// changes nothing.
CVizoChartAnimationScope::CVizoChartAnimationScope(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries, const CVizoRect& rect,
                                                   const CVizoRect& rectClip)
    : m_pGM(pGM)
{
    if (pGM == nullptr || pSeries == nullptr || !pSeries->m_bRunning) return;
    // Progress outside 0 to 1 would give an invalid opacity or a clip larger than rect.
    const double value = std::clamp(pSeries->m_dblCurrentValue, 0.0, 1.0);
    const int nStyle = pSeries->GetAnimationStyle();
    if (nStyle == CVizoChartSeries::AnimationFade) {
        pGM->SetOpacityFactor(value);
        m_bOpacitySet = TRUE;
    } else if ((nStyle == CVizoChartSeries::AnimationWipeLeft || nStyle == CVizoChartSeries::AnimationWipeRight) && rect.Width() != 0 &&
               rect.Height() != 0) {
        CVizoRect clip = rect;
        // At a progress of 0.25 and a rect from 0 to 200, the left wipe shows 0 to 50 and the
        // right wipe 150 to 200.
        if (nStyle == CVizoChartSeries::AnimationWipeLeft) clip.right = clip.left + rect.Width() * value;
        else clip.left = clip.right - rect.Width() * value;
        // An all-zero rectClip means no outer clip; intersecting with it would hide the whole
        // series. The copy keeps the source separate from the rectangle being written.
        if (rectClip.left != 0 || rectClip.top != 0 || rectClip.right != 0 || rectClip.bottom != 0) clip.IntersectRect(CVizoRect(clip), rectClip);
        pGM->SetClipRect(clip);
        m_bClipSet = TRUE;
    }
}

CVizoChartAnimationScope::~CVizoChartAnimationScope()
{
    // Only what the constructor set is undone, which also keeps a null m_pGM from being used.
    if (m_bOpacitySet) m_pGM->SetOpacityFactor(-1);
    if (m_bClipSet) m_pGM->ReleaseClipArea();
}

// Turns an anchor and a label size into a rectangle. A centred label ignores angle and distance.
// Otherwise its centre moves away from the anchor: with marker size 8, distance 4, ratios of 1,
// angle 0 and a 40 by 20 label at (100, 100), r is 8, the centre is (100, 82) and the label spans
// y 72 to 92.
void CVizoBaseChartImpl::PlaceDataLabelAt(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, const CVizoPoint& a,
                                          const CVizoSize& size, BOOL bCentred) const
{
    if (pPoint == nullptr || pSeries == nullptr) return;
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    if (pFormat == nullptr) return;
    const VIZOChartDataLabelSettings& options = pFormat->m_dataLabelFormat.m_settings;
    CVizoRect rect;
    if (bCentred) {
        rect = CVizoRect(a.x - size.cx / 2, a.y - size.cy / 2, a.x + size.cx / 2, a.y + size.cy / 2);
    } else {
        // An angle in degrees set on the point beats the format's; -1 stands for none.
        const double angle = (pPoint->m_nDataLabelAngle != -1 ? pPoint->m_nDataLabelAngle : options.m_dblAngle) * M_PI / 180;
        const VIZOChartFormatMarker& marker = pFormat->m_markerFormat;
        const double m = std::max(marker.m_sizeScaleRatio.cx * marker.m_nSize, marker.m_sizeScaleRatio.cy * marker.m_nSize);
        // DBL_MAX marks a point without its own distance. The point's distance is used as it is,
        // while the format's is scaled.
        const double d = pPoint->m_dblDataLabelDistance != DBL_MAX ? pPoint->m_dblDataLabelDistance
                                                                  : options.m_dblDistance * options.m_sizeScaleRatio.cy;
        const double r = m / 2 + d;
        // Angle 0 puts the label above the anchor, 90 to its right.
        const double cx = a.x + r * std::sin(angle) + size.cx / 2 * std::sin(angle);
        const double cy = a.y - r * std::cos(angle) - size.cy / 2 * std::cos(angle);
        rect = CVizoRect(cx - size.cx / 2, cy - size.cy / 2, cx + size.cx / 2, cy + size.cy / 2);
    }
    PlaceDataLabel(pPoint, pSeries, rect, a);
}

// Stores the final rectangle and connector. The rectangle is moved first, because the shift can
// put the label over its anchor or change the side from which the line leaves.
void CVizoBaseChartImpl::PlaceDataLabel(CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, CVizoRect rect,
                                        const CVizoPoint& a) const
{
    if (pPoint == nullptr || pSeries == nullptr) return;
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    if (pFormat == nullptr) return;
    const VIZOChartDataLabelSettings& options = pFormat->m_dataLabelFormat.m_settings;
    rect.Normalize();
    if (m_pChart == nullptr || !m_pChart->Is3D()) {
        CVizoRect bounds = pSeries->GetAxesRect();
        // The label may lie wholly beside the axes, with one unit to spare, and stick out by half
        // its height above or below. Axes from (0, 0) to (300, 200) and a 40 by 20 label allow x
        // from -41 to 341 and y from -10 to 210.
        bounds.SetRect(bounds.left - rect.Width() - 1, bounds.top - rect.Height() / 2, bounds.right + rect.Width() + 1,
                       bounds.bottom + rect.Height() / 2);
        KeepRectInside(bounds, rect, FALSE, FALSE);
    }
    pPoint->m_rectDataLabel = rect;
    if (rect.PtInRect(a)) {
        // A label covering its anchor needs no line, so the points of an earlier layout are
        // cleared.
        for (CVizoPoint& pt : pPoint->m_ptDataLabelLine) pt = CVizoPoint();
        return;
    }
    CVizoPoint pts[3];
    if (CalcLabelConnector(rect, a, options.m_bUnderlineText, options.m_bDrawBox, options.m_bDrawConnector, pts))
        for (int i = 0; i < 3; i++) pPoint->m_ptDataLabelLine[i] = pts[i];
}

// Text set on the point wins. Otherwise the first value is written with up to nine significant
// digits: 1234.5 stays "1234.5", while 1234567890 becomes "1.23456789E+09". An empty value gives
// an empty string.
CString CVizoBaseChartImpl::GetDataLabelText(const CVizoChartDataPoint* pPoint, const CVizoChartSeries* pSeries, int nIndex)
{
    if (pPoint == nullptr || pSeries == nullptr) return CString();
    if (!pPoint->m_strDataLabelText.IsEmpty()) return pPoint->m_strDataLabelText;
    const CVizoChartValue value = pSeries->GetDataPointValue(nIndex, 0);
    if (value.IsEmpty()) return CString();
    CString str;
    // The number format is the user's; only "%.9G" is used as a printf format.
    str.Format(_T("%.9G"), value.GetValue());
    return str;
}

// Measures key and text side by side, so widths add up while the larger height counts, plus
// padding on both sides. It also records on the point whether the text was wrapped here.
CVizoSize CVizoBaseChartImpl::GetDataLabelSize(CVizoGraphicsManager* pGM, const CString& strText, CVizoChartDataPoint* pPoint,
                                               const CVizoChartSeries* pSeries, int nIndex) const
{
    if (pGM == nullptr || pPoint == nullptr) return CVizoSize();
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    if (pFormat == nullptr) return CVizoSize();
    const VIZOChartFormatDataLabel& label = pFormat->m_dataLabelFormat;
    const VIZOChartDataLabelSettings& options = label.m_settings;
    const CVizoSize key = options.m_bShowLegendKey ? GetLegendKeySize(pSeries, nIndex) : CVizoSize();
    double limit = 0;
    // A limit of 0 means that the text is measured without a set width.
    if (label.m_textFormat.IsWordWrap()) limit = label.m_dblWrapWidth * std::max(label.m_sizeScaleRatio.cx, label.m_sizeScaleRatio.cy);
    CVizoSize text = pGM->GetTextSize(strText, label.m_textFormat, limit);
    // Wraps long text that has no set width. A text of 300 by 15 has a ratio of 20; with a
    // permitted ratio of 10 and a divisor of 3 it is measured again at width 100. The tests for
    // zero height and divisor come before the divisions that need them.
    if (text.cy != 0 && limit == 0 && options.m_bWrapText && options.m_dblWrapAspectRatio > 0 &&
        text.cx / text.cy > options.m_dblWrapAspectRatio && options.m_dblWrapWidthDivisor > 0) {
        CVizoTextFormat wrapped = label.m_textFormat;
        wrapped.SetWordWrap(TRUE);
        text = pGM->GetTextSize(strText, wrapped, text.cx / options.m_dblWrapWidthDivisor);
        pPoint->SetLabelWrapped(TRUE);
    } else {
        pPoint->SetLabelWrapped(FALSE);
    }
    CVizoSize size(key.cx + text.cx + 2 * label.m_sizePadding.cx * label.m_sizeScaleRatio.cx,
                   std::max(key.cy, text.cy) + 2 * label.m_sizePadding.cy * label.m_sizeScaleRatio.cy);
    // The gap between key and text counts only when there is a key.
    if (key.cx > 0) size.cx += options.m_nLegendKeySpacing * std::max(options.m_sizeScaleRatio.cx, options.m_sizeScaleRatio.cy);
    return size;
}

// Decides whether a point gets a label and gathers what is needed to place it. info is filled only
// when the result is TRUE.
BOOL CVizoBaseChartImpl::PrepareDataLabel(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, CVizoChartDataPoint* pPoint,
                                          CVizoChartSeries* pSeries, int nIndex, DataLabelInfo& info) const
{
    if (pGM == nullptr || pSeries == nullptr || pPoint == nullptr || pPoint->m_arScreenPoints.empty()) return FALSE;
    if (pPoint->m_arValues.IsAllEmpty() || !pPoint->m_bDataLabelVisible) return FALSE;
    const VIZOChartFormatSeries* pFormat = GetPointFormat(pPoint, pSeries);
    if (pFormat == nullptr || !pFormat->m_dataLabelFormat.m_settings.m_bShow) return FALSE;
    const BOOL b3D = m_pChart != nullptr && m_pChart->Is3D();
    const CVizoPoint anchor = GetMarkerPoint(pPoint, pSeries, nIndex);
    if (!b3D) {
        // Outside 3D, both the anchor and the top left corner of the bounds must be in view, so a
        // point scrolled out of the plot leaves no label behind.
        if (!rectClip.PtInRect(anchor)) return FALSE;
        if (!pSeries->GetAxesRect().PtInRect(CVizoPoint(pPoint->m_rectBounds.left, pPoint->m_rectBounds.top))) return FALSE;
    }
    const CString strText = GetDataLabelText(pPoint, pSeries, nIndex);
    CVizoSize size;
    // The chart may supply the size itself; GetDataLabelSize is then skipped, and the point's
    // wrapped flag is not updated.
    if (m_pChart == nullptr || !m_pChart->OnGetDataLabelSize(pGM, strText, pSeries, nIndex, size))
        size = GetDataLabelSize(pGM, strText, pPoint, pSeries, nIndex);
    info.pFormat = pFormat;
    info.size = size;
    info.anchor = anchor;
    info.bounds = pPoint->m_rectBounds;
    return TRUE;
}

// Default placement around the marker point. Labels are centred on the anchor for position 1, and
// in 3D also for stacked series of the four listed categories.
void CVizoBaseChartImpl::CalcDataLabelRect(CVizoGraphicsManager* pGM, CVizoChartDataPoint* pPoint, const CVizoRect& rectClip,
                                           CVizoChartSeries* pSeries, int nIndex)
{
    DataLabelInfo info;
    if (!PrepareDataLabel(pGM, rectClip, pPoint, pSeries, nIndex, info)) return;
    const BOOL b3D = m_pChart != nullptr && m_pChart->Is3D();
    const int nCategory = pSeries->GetChartCategory();
    const int nType = pSeries->GetChartType();
    const BOOL bStacked = nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100;
    const BOOL bCentred = info.pFormat->m_dataLabelFormat.m_settings.m_nPosition == 1 ||
                          (bStacked && b3D && (nCategory == 21 || nCategory == 22 || nCategory == 29 || nCategory == 24));
    CVizoPoint anchor = info.anchor;
    // In 3D the corner of the stored bounds replaces the marker point as the anchor.
    if (b3D) anchor = CVizoPoint(pPoint->m_rectBounds.left, pPoint->m_rectBounds.top, 0);
    PlaceDataLabelAt(pPoint, pSeries, anchor, info.size, bCentred);
}

// Same base size as GetLegendKeySize, but scaled by the cell format's ratio instead of the
// chart's.
CVizoSize CVizoBaseChartImpl::GetLegendCellKeySize(const VIZOChartFormatLegendCell& format, const CVizoChartSeries*) const
{
    return CVizoSize(7 * format.m_sizeScaleRatio.cx, 8 * format.m_sizeScaleRatio.cy);
}

void CVizoBaseChartImpl::OnDrawLegendCellKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, CVizoChartLegendCell* pCell)
{
    if (pGM != nullptr && pCell != nullptr) pGM->FillRectangle(rectKey, pCell->m_format.m_brKeyFill);
}

// The key shows the marker's fill from the format passed in, so the caller decides whether a
// point's or the series' look appears.
void CVizoBaseChartImpl::OnDrawLegendKey(CVizoGraphicsManager* pGM, const CVizoRect& rectKey, const VIZOChartFormatSeries* pFormat,
                                         CVizoChartSeries* /*pSeries*/, int /*nIndex*/)
{
    if (pGM == nullptr || pFormat == nullptr) return;
    pGM->FillRectangle(rectKey, pFormat->m_markerFormat.m_brFill);
}
