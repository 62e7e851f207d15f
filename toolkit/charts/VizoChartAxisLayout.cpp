// Axis layout: room beside the plot area, the axis line at its crossing,
// the labels area, and hit testing of the axis parts.
#include "VizoChartAxis.h"

#include "VizoChartHitInfo.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

namespace {
// Works on a copy, so const methods can order a stored rectangle without changing it. Axis
// rectangles often arrive with swapped edges, since a vertical axis normally starts at the bottom
// and ends at the top.
CVizoRect Normalized(CVizoRect r)
{
    r.Normalize();
    return r;
}
}

// The gap is stored unscaled and scaled at each use, so a change of scale ratio needs no update of
// the field.
double CVizoChartAxis::GetSplitGapPixels() const { return m_nSplitGap * GetScaleRatioAlong(); }

void CVizoChartAxis::SetSplitOffsets(double dblStart, double dblEnd, int nGap)
{
    // The start share is clamped first and the end share gets at most what is left, so together
    // they stay within 100 percent. A call with 70 and 50 stores 70 and 30. Swapping the two lines
    // would break this, as the second reads the first.
    m_dblSplitStart = std::clamp(dblStart, 0.0, 100.0);
    m_dblSplitEnd = std::clamp(dblEnd, 0.0, 100.0 - m_dblSplitStart);
    m_nSplitGap = nGap;
}

// The result is a value on the cross axis, not on this one. Without a cross axis it is 0, as it is
// for modes that have no case in the switch.
double CVizoChartAxis::GetDefaultCrossValue() const
{
    const CVizoChartAxis* pCross = GetCrossAxis();
    if (pCross == nullptr) return 0;
    double lo = pCross->m_dblViewMin, hi = pCross->m_dblViewMax;
    // In interval mode the visible range is read back from the screen ends of the cross axis, so
    // that axis must have its line laid out before this is called.
    if (pCross->m_bIntervalMode) {
        lo = pCross->ScreenToValue(pCross->m_ptStart);
        hi = pCross->ScreenToValue(pCross->m_ptEnd);
    }
    switch (m_nCrossMode) {
    case CrossAuto:
        // CrossAuto picks the visible value nearest zero. A range of -20 to 80 crosses at 0 on a
        // value scale and at 1 on other scales, 10 to 50 crosses at 10, and -50 to -10 crosses at
        // -10.
        if (lo < 0 && hi > 0) return pCross->IsValueScale() ? 0 : 1;
        if (lo >= 0) return lo;
        return hi;
    case CrossMaximum: return hi;
    case CrossMinimum: return lo;
    case CrossValue: return m_dblCrossValue;
    default: return 0;
    }
}

// Gives the crossing as a cross axis value, or as a screen coordinate when bAsScreen is set. The 0
// returned without a cross axis can't be told from a real crossing at 0, so AdjustAxisLine checks
// for the cross axis first.
double CVizoChartAxis::GetCrossPosition(BOOL bAsScreen) const
{
    const CVizoChartAxis* pCross = GetCrossAxis();
    if (pCross == nullptr) return 0;
    double value;
    // A 3D chart ignores the crossing mode: primary and depth axes stand at the view minimum of
    // the cross axis, the other kinds at the value found at its screen end.
    if (m_nCrossMode == CrossStart || Is3D()) {
        if (m_nPlacement == KindPrimaryVertical || m_nPlacement == KindPrimaryHorizontal || m_nPlacement == KindDepth)
            value = pCross->m_dblViewMin;
        else
            value = pCross->ScreenToValue(pCross->m_ptEnd);
    } else {
        value = GetDefaultCrossValue();
    }
    return bAsScreen ? pCross->ValueToScreen(value, TRUE, TRUE) : value;
}

// In 2D a full pass shrinks rectPlot where the name lacks room and places the name against the new
// edge. With bPositionOnly the plot stays as it is and the name is merely centred again along the
// finished axis line.
void CVizoChartAxis::CalcTitleRect(CVizoChartAxis*, CVizoRect& rectPlot, const CVizoRect& rectBounds, BOOL bPositionOnly)
{
    if (!bPositionOnly) m_rectName.SetRectEmpty();
    if (m_pOwnerChart == nullptr) return;
    CVizoRect imposed;
    // When the chart supplies its own area for the name, no room is taken here and, on a full
    // pass, m_rectName stays empty.
    if (m_pOwnerChart->GetAxisNameAreaRect(this, imposed) || !m_bShowName || !IsShown()) return;
    const CVizoSize size = m_pOwnerChart->CalcAxisNameSize(m_pOwnerChart->GetLayoutManager(), this);
    const double w = size.cx, h = size.cy;
    if (Is3D()) {
        // A vertical name in 3D takes the same width from both sides, which keeps the plot
        // centred.
        if (IsVertical()) {
            rectPlot.left += m_dblLabelGap + w + m_dblNameGapExtra;
            rectPlot.right -= m_dblLabelGap + w + m_dblNameGapExtra;
        } else if (GetDirection() != 2) {
            // The axis at index 4 also needs its name below the plot, so the bottom gives way by
            // the taller of the two names instead of by their sum.
            CVizoChartAxis* pDepth = m_pOwnerChart->GetChartAxis(4);
            const double depthName = pDepth != nullptr ? m_pOwnerChart->CalcAxisNameSize(m_pOwnerChart->GetLayoutManager(), pDepth).cy : 0;
            rectPlot.bottom -= m_dblNameGapExtra + std::max(h, depthName) + m_dblLabelGap;
        }
        // In 3D the rectangle carries just the size of the name. Its corner at the origin is not a
        // final position.
        m_rectName = CVizoRect(0, 0, w, h);
        return;
    }
    const BOOL bVertical = IsVertical();
    double room;
    if (bVertical)
        room = m_bSecondary ? rectBounds.right - rectPlot.right : rectPlot.left - rectBounds.left;
    else
        room = m_bSecondary ? rectPlot.top - rectBounds.top : rectBounds.bottom - rectPlot.bottom;
    // Counts just the shortfall, so free room outside the plot is used first. A name 20 wide with
    // 12 free takes 8 from the plot, and with 30 free it takes nothing.
    const double missing = std::max(0.0, (bVertical ? w : h) - room);
    if (bPositionOnly) {
        // Two coordinates change here, those along the axis. The ones across it keep their values
        // from the earlier full pass, so that pass has to come first.
        const double len = GetLength();
        if (bVertical) {
            const double cy = m_ptStart.y - len / 2;
            m_rectName.top = cy - h / 2;
            m_rectName.bottom = cy + h / 2;
        } else {
            const double cx = m_ptStart.x + len / 2;
            m_rectName.left = cx - w / 2;
            m_rectName.right = cx + w / 2;
        }
        return;
    }
    const double midY = (rectPlot.top + rectPlot.bottom) / 2, midX = (rectPlot.left + rectPlot.right) / 2;
    if (bVertical) {
        if (m_bSecondary) {
            // The plot edge moves before the name is placed, because the name is measured from the
            // moved edge. The other three sides keep the same order.
            rectPlot.right -= missing;
            m_rectName = CVizoRect(rectPlot.right + 1, midY - h / 2, rectPlot.right + w + 1, midY + h / 2);
        } else {
            rectPlot.left += missing;
            m_rectName = CVizoRect(rectPlot.left - w, midY - h / 2, rectPlot.left - 1, midY + h / 2);
        }
    } else {
        if (m_bSecondary) {
            rectPlot.top += missing;
            m_rectName = CVizoRect(midX - w / 2, rectPlot.top - h + 1, midX + w / 2, rectPlot.top + 1);
        } else {
            rectPlot.bottom -= missing;
            m_rectName = CVizoRect(midX - w / 2, rectPlot.bottom + 1, midX + w / 2, rectPlot.bottom + h + 1);
        }
    }
    m_rectName.Normalize();
}

// Moves one edge of rectPlot inwards until labels and scroll bar fit between it and rectBounds. It
// reads m_szMaxLabel, so the labels must be measured beforehand. TRUE means that the axis wants a
// strip, even if enough room was already there and no edge moved.
BOOL CVizoChartAxis::ReservePlotSpace(CVizoRect& rectPlot, const CVizoRect& rectBounds)
{
    const CVizoChartAxis* pCross = GetCrossAxis();
    const int placement = GetLabelPlacement();
    // An axis without labels still goes on when it shows a scroll bar, as the bar needs room of
    // its own.
    if (!IsShown() || pCross == nullptr || (placement == 0 && !IsScrollBarShown())) return FALSE;
    double needed = placement != 0 ? GetLabelDistance() + (IsVertical() ? m_szMaxLabel.cx : m_szMaxLabel.cy) : 0;
    if (IsScrollBarShown()) needed += m_szScrollBar.cx * GetScaleRatioAlong();

    enum { None, Left, Right, Top, Bottom } side = None;
    const BOOL bVertical = IsVertical();
    // Placement 3 fixes the labels to the left or bottom and placement 2 to the right or top. Any
    // other placement follows the side on which the axis line stands.
    if (placement == 3) {
        side = bVertical ? Left : Bottom;
    } else if (placement == 2) {
        side = bVertical ? Right : Top;
    } else if ((m_nCrossMode == CrossMaximum && !pCross->m_bReversed) || (pCross->m_bReversed && !m_bSecondary)) {
        // Covers a crossing at the maximum of an unreversed cross axis, and a primary axis against
        // a reversed one.
        side = bVertical ? Right : Top;
    } else if (m_nCrossMode == CrossMaximum) {
        // What remains here is a secondary axis crossing at the maximum of a reversed cross axis,
        // where the maximum lies at the left or bottom.
        side = bVertical ? Left : Bottom;
    } else {
        switch (m_nPlacement) {
        // A value axis lies along the bottom under horizontal bars.
        case KindPrimaryVertical: side = bVertical ? Left : Bottom; break;
        case KindPrimaryHorizontal: side = bVertical ? Left : Bottom; break;
        case KindSecondaryVertical: side = bVertical ? Right : Top; break;
        case KindSecondaryHorizontal: side = bVertical ? Right : Top; break;
        // Kinds without a side of their own, such as the depth axis, reserve nothing.
        default: return FALSE;
        }
    }
    switch (side) {
    case Left: {
        const double room = rectPlot.left - rectBounds.left;
        // Room the data table's row headers already give is not taken twice.
        const double headers = m_pOwnerChart != nullptr ? m_pOwnerChart->m_dblDataTableHeaderWidth : 0;
        // With 60 needed, 20 free and headers of 35 the edge moves by 25 rather than 40. Headers
        // of 60 or more leave it where it is.
        if (room < needed && needed > headers) rectPlot.left += needed - std::max(room, headers);
        break;
    }
    case Right:
        // The edge moves by the shortfall alone: 40 needed with 15 free moves it by 25. A second
        // call with the same bounds then finds enough room and changes nothing.
        if (rectBounds.right - rectPlot.right < needed) rectPlot.right -= needed - (rectBounds.right - rectPlot.right);
        break;
    case Top:
        if (rectPlot.top - rectBounds.top < needed) rectPlot.top += needed - (rectPlot.top - rectBounds.top);
        break;
    case Bottom:
        if (rectBounds.bottom - rectPlot.bottom < needed) rectPlot.bottom -= needed - (rectBounds.bottom - rectPlot.bottom);
        break;
    default: return FALSE;
    }
    return needed > 0;
}

// Sets the line ends along the axis. The coordinate across it is left as the caller set it, except
// for CrossFixed, so AdjustAxisLine must store that coordinate before calling.
void CVizoChartAxis::CalcAxisLine(const CVizoRect& P)
{
    const BOOL bVertical = IsVertical();
    if (m_bSecondary) {
        // A secondary axis copies its extent, splits and reversal included, from the opposite
        // axis, which therefore has to be laid out first. Without an opposite axis the ends
        // already stored remain.
        const CVizoChartAxis* pOpposite = GetOppositeAxis();
        if (pOpposite != nullptr) {
            if (bVertical) {
                m_ptStart.y = pOpposite->m_ptStart.y;
                m_ptEnd.y = pOpposite->m_ptEnd.y;
            } else {
                m_ptStart.x = pOpposite->m_ptStart.x;
                m_ptEnd.x = pOpposite->m_ptEnd.x;
            }
        }
    } else {
        // The gap belongs to the end split and drops out when that split is 0, so an unsplit axis
        // reaches the plot edge.
        const double g = m_dblSplitEnd != 0 ? GetSplitGapPixels() : 0;
        double low, high;
        if (bVertical) {
            const double L = P.Height();
            // For a plot from top 100 to bottom 300 with splits of 25 and 50 and a gap of 10, low
            // is 300 - 50 = 250 and high is 100 + 100 + 10 = 210.
            low = P.bottom - m_dblSplitStart * L / 100;
            high = P.top + m_dblSplitEnd * L / 100 + g;
        } else {
            const double L = P.Width();
            low = P.left + m_dblSplitStart * L / 100;
            high = P.right - (m_dblSplitEnd * L / 100 + g);
        }
        // Swapping after the split arithmetic keeps the start split at the bottom or left of the
        // plot, even on a reversed axis.
        if (m_bReversed) std::swap(low, high);
        if (bVertical) {
            m_ptStart.y = low;
            m_ptEnd.y = high;
        } else {
            m_ptStart.x = low;
            m_ptEnd.x = high;
        }
    }
    // CrossFixed pins the line to the plot edge of its kind and overrides the crossing or label
    // offset the caller worked out.
    if (m_nCrossMode == CrossFixed) {
        switch (m_nPlacement) {
        case KindPrimaryVertical: m_ptStart.x = m_ptEnd.x = P.left; break;
        case KindPrimaryHorizontal: m_ptStart.y = m_ptEnd.y = P.bottom; break;
        case KindSecondaryVertical: m_ptStart.x = m_ptEnd.x = P.right; break;
        case KindSecondaryHorizontal: m_ptStart.y = m_ptEnd.y = P.top; break;
        default: break;
        }
    }
    // Must stay last, after both line ends have their new values.
    if (AreScaleBreaksEnabled() && !m_lstParts.empty()) CalcPartScreenPositions();
}

// Places the axis line, first across and then along the axis, and lays the scroll bar beside it.
// With bKeepPrevious the old ends are kept in m_ptPrevStart and m_ptPrevEnd. In 3D nothing is
// touched.
void CVizoChartAxis::AdjustAxisLine(const CVizoRect& P, BOOL bKeepPrevious)
{
    if (Is3D()) return;
    CVizoPoint start, end;
    const BOOL bVertical = IsVertical();
    if (bVertical) {
        start = CVizoPoint(P.left, P.bottom);
        end = CVizoPoint(P.left, P.top);
    } else {
        start = CVizoPoint(P.left, P.bottom);
        end = CVizoPoint(P.right, P.bottom);
    }
    if (m_pOwnerChart != nullptr && GetCrossAxis() != nullptr) {
        double c = GetCrossPosition(TRUE);
        // A crossing that can't be mapped to the screen falls back to the left or bottom edge,
        // because the clamp below can't repair a NaN.
        if (!std::isfinite(c)) c = bVertical ? P.left : P.bottom;
        // The min and max calls keep the clamp limits in order even when P has swapped edges. A
        // crossing outside the plot ends up on its nearest edge.
        if (bVertical)
            start.x = end.x = std::clamp(c, std::min(P.left, P.right), std::max(P.left, P.right));
        else
            start.y = end.y = std::clamp(c, std::min(P.top, P.bottom), std::max(P.top, P.bottom));
    }
    // A secondary axis whose labels share a side with its opposite axis'
    // labels stands outside those, one major tick further.
    const CVizoChartAxis* pOpposite = m_bSecondary ? GetOppositeAxis() : nullptr;
    const int placement = GetLabelPlacement();
    // Reads the label rectangle of the opposite axis, so that axis must have been through
    // CalcLabelArea before this one.
    if (pOpposite != nullptr && pOpposite->IsShown() && !pOpposite->m_rectLabels.IsRectNull() && (placement == 2 || placement == 3)) {
        const CVizoRect labels = Normalized(pOpposite->m_rectLabels);
        const double tick = m_nMajorTickLength * GetScaleRatioAlong();
        const int oppositePlacement = pOpposite->GetLabelPlacement();
        if (oppositePlacement == placement) {
            if (bVertical)
                start.x = end.x = placement == 2 ? labels.right + tick : labels.left - tick;
            else
                start.y = end.y = placement == 2 ? labels.top - tick : labels.bottom + tick;
        }
    }
    // Saved before the ends are overwritten, for the comparison after CalcAxisLine.
    const CVizoPoint prevEnd = m_ptEnd;
    if (bKeepPrevious) {
        m_ptPrevStart = m_ptStart;
        m_ptPrevEnd = m_ptEnd;
    }
    m_ptStart = start;
    m_ptEnd = end;
    CalcAxisLine(P);
    // When the line end moves in interval mode, a fixed range with a saved zoom is released. A
    // call that keeps the previous ends skips this.
    if (!bKeepPrevious && prevEnd != m_ptEnd && m_bIntervalMode && m_bFixedRange && m_bZoomSaved) m_bFixedRange = m_bFixedMin = FALSE;

    m_rectScrollBar.SetRectEmpty();
    m_bScrollBarFar = FALSE;
    if (IsScrollBarShown()) {
        const double t = m_szScrollBar.cx * GetScaleRatioAlong();
        if (bVertical) {
            // The bar lies outside the line, to the right once the line stands at or past the
            // right plot edge and otherwise to the left. CalcLabelArea reads this flag to keep
            // labels clear of the bar.
            m_bScrollBarFar = m_ptStart.x >= P.right;
            const double x = m_ptStart.x;
            m_rectScrollBar = m_bScrollBarFar ? CVizoRect(x, m_ptStart.y, x + t, m_ptEnd.y) : CVizoRect(x - t, m_ptStart.y, x, m_ptEnd.y);
        } else {
            m_bScrollBarFar = m_ptStart.y <= P.top;
            const double y = m_ptStart.y;
            m_rectScrollBar = m_bScrollBarFar ? CVizoRect(m_ptStart.x, y - t, m_ptEnd.x, y) : CVizoRect(m_ptStart.x, y, m_ptEnd.x, y + t);
        }
        m_rectScrollBar.Normalize();
    }
}

// Places the line first, since the label strip is measured from its ends and from the scroll bar
// side set there. Then it builds a strip as long as the line and as deep as the largest label.
void CVizoChartAxis::CalcLabelArea(const CVizoRect& P)
{
    AdjustAxisLine(P, TRUE);
    const int p = GetLabelPlacement();
    const CVizoChartAxis* pCross = GetCrossAxis();
    if (!IsShown() || p == 0 || pCross == nullptr) {
        // An empty rectangle tells GetBounds, the hit tests and the opposite axis that there are
        // no labels here.
        m_rectLabels.SetRectEmpty();
        return;
    }
    const BOOL bVertical = IsVertical();
    const double b = bVertical ? m_szMaxLabel.cx : m_szMaxLabel.cy;
    const double c = GetLabelDistance();
    // Starts from the extent of the line. The branches below replace just the two coordinates
    // across the axis.
    CVizoRect r(std::min(m_ptStart.x, m_ptEnd.x), std::min(m_ptStart.y, m_ptEnd.y), std::max(m_ptStart.x, m_ptEnd.x),
                std::max(m_ptStart.y, m_ptEnd.y));
    const CVizoChartAxis* pOpposite = GetOppositeAxis();
    const BOOL bOppositeLabels = pOpposite != nullptr && pOpposite->IsShown() && !pOpposite->m_rectLabels.IsRectNull();
    const BOOL reversed = pCross->m_bReversed;
    if (p == 1) {
        // The far side is right or top. A crossing at the maximum or a reversed cross axis leads
        // there, but a secondary axis against a reversed cross axis stays on the near side.
        const BOOL bFar = (m_nCrossMode == CrossMaximum || reversed) && !(reversed && m_bSecondary);
        if (bVertical) {
            // With the line at 100, a distance of 5 and labels 30 wide, the strip runs from 105 to
            // 135 on the far side and from 65 to 95 on the near side.
            r.left = bFar ? m_ptStart.x + c : m_ptStart.x - c - b;
            r.right = r.left + b;
        } else {
            r.top = bFar ? m_ptStart.y - c - b : m_ptStart.y + c;
            r.bottom = r.top + b;
        }
    } else if (p == 2) {
        if (bVertical) {
            // If the opposite labels already stand right of the plot, a secondary axis puts its
            // own beyond them with twice the distance between. Otherwise both strips would start
            // at the same place.
            r.left = m_bSecondary && bOppositeLabels && pOpposite->m_rectLabels.left >= P.right ? pOpposite->m_rectLabels.right + 2 * c
                                                                                               : P.right + c;
            r.right = r.left + b;
        } else {
            r.top = m_bSecondary && bOppositeLabels && pOpposite->m_rectLabels.bottom <= P.top ? pOpposite->m_rectLabels.top - 2 * c - b
                                                                                              : P.top - c - b;
            r.bottom = r.top + b;
        }
    } else {
        if (bVertical) {
            r.left = m_bSecondary && bOppositeLabels && pOpposite->m_rectLabels.right <= P.left ? pOpposite->m_rectLabels.left - 2 * c - b
                                                                                               : P.left - c - b;
            r.right = r.left + b;
        } else {
            r.top = m_bSecondary && bOppositeLabels && pOpposite->m_rectLabels.top >= P.bottom ? pOpposite->m_rectLabels.bottom + 2 * c
                                                                                              : P.bottom + c;
            r.bottom = r.top + b;
        }
    }
    r.Normalize();
    if (IsScrollBarShown() && !Is3D()) {
        const double t = m_szScrollBar.cx * GetScaleRatioAlong();
        if (bVertical) {
            const BOOL labelsRight = r.left >= m_ptStart.x;
            // Equal flags mean that labels and bar are on the same side of the line. The bar
            // touches the line, so the labels move out by its thickness: a bar of 12 turns 105 to
            // 135 into 117 to 147.
            if (labelsRight == m_bScrollBarFar) {
                r.left += labelsRight ? t : -t;
                r.right += labelsRight ? t : -t;
            }
        } else {
            const BOOL labelsAbove = r.bottom <= m_ptStart.y;
            if (labelsAbove == m_bScrollBarFar) {
                r.top += labelsAbove ? -t : t;
                r.bottom += labelsAbove ? -t : t;
            }
        }
    }
    m_rectLabels = r;
    OnAfterCalcLabelArea(m_rectLabels, P, m_fmtLabels.m_textFormat);
}

// The tick length is added on both sides of the line, whichever side the ticks are drawn on. This
// also gives the line, which has no thickness, an area that can be hit.
void CVizoChartAxis::GetBounds(CVizoRect& rect, BOOL bWithLabels, BOOL bWithTicks, BOOL) const
{
    rect = Normalized(CVizoRect(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y));
    if (bWithTicks) {
        const double t = m_nMajorTickLength * (m_pOwnerChart != nullptr ? m_pOwnerChart->GetScaleRatioMid() : 1.0);
        if (IsVertical()) {
            rect.left -= t;
            rect.right += t;
        } else {
            rect.top -= t;
            rect.bottom += t;
        }
    }
    if (bWithLabels && GetLabelPlacement() != 0 && !m_rectLabels.IsRectNull()) {
        // A null rectangle is replaced rather than joined, so that the origin does not become part
        // of the bounds.
        if (rect.IsRectNull())
            rect = Normalized(m_rectLabels);
        else
            rect.Union(Normalized(m_rectLabels));
    }
}

// Takes the horizontal extent from one axis and the vertical extent from the other, so a split
// axis yields just its own pane. The result is empty without a cross axis or chart, or when the
// pane misses the plot area.
void CVizoChartAxis::GetPlotRect(CVizoRect& rect) const
{
    rect.SetRectEmpty();
    const CVizoChartAxis* pCross = GetCrossAxis();
    if (pCross == nullptr || m_pOwnerChart == nullptr) return;
    const CVizoChartAxis* pHorz = IsVertical() ? pCross : this;
    const CVizoChartAxis* pVert = IsVertical() ? this : pCross;
    CVizoRect box = Normalized(CVizoRect(pHorz->m_ptStart.x, pVert->m_ptStart.y, pHorz->m_ptEnd.x, pVert->m_ptEnd.y));
    const CVizoRect& plot = m_pOwnerChart->m_rectPlotArea;
    if (!plot.IsRectNull() && !box.IntersectWith(Normalized(plot))) {
        rect.SetRectEmpty();
        return;
    }
    rect = box;
}

// Joins the panes of the axes that run in another direction and cross this one. The union also
// covers the gaps between panes, and pRects receives the separate rectangles for callers that must
// tell them apart.
void CVizoChartAxis::GetCombinedPlotRect(CVizoRect& rect, std::vector<CVizoRect>* pRects) const
{
    std::vector<CVizoRect> rects;
    if (m_pOwnerChart != nullptr) {
        for (int i = 0; i < m_pOwnerChart->GetAxisCount(); i++) {
            const CVizoChartAxis* pAxis = m_pOwnerChart->GetChartAxis(i);
            if (pAxis == nullptr || pAxis == this || pAxis->GetDirection() == GetDirection() || pAxis->GetCrossAxis() != this) continue;
            CVizoRect r;
            pAxis->GetPlotRect(r);
            rects.push_back(Normalized(r));
        }
    }
    // With no such axis the pane of this axis stands in, so the list has at least one entry when
    // front() is called.
    if (rects.empty()) {
        CVizoRect r;
        GetPlotRect(r);
        rects.push_back(r);
    }
    rect = rects.front();
    for (size_t i = 1; i < rects.size(); i++) rect.Union(rects[i]);
    if (pRects != nullptr) *pRects = rects;
}

BOOL CVizoChartAxis::IsPointOnAxisLine(const CVizoPoint& pt) const
{
    if (Is3D()) return IsPointOnAxisLine3D(pt);
    CVizoRect bounds;
    GetBounds(bounds, FALSE, TRUE);
    return bounds.PtInRect(pt);
}

BOOL CVizoChartAxis::IsPointInLabelArea(const CVizoPoint& pt) const
{
    if (GetLabelPlacement() == 0 || m_rectLabels.IsRectNull()) return FALSE;
    return Normalized(m_rectLabels).PtInRect(pt);
}

// The first match wins, so the order of the tests sets the priority where parts overlap. On a miss
// hit is left unchanged.
BOOL CVizoChartAxis::HitTest(const CVizoPoint& pt, DWORD dwFlags, VIZOChartHitInfo& hit) const
{
    // Scale breaks come before the IsShown check, so they can be hit across the plot even when the
    // axis itself is hidden.
    if ((dwFlags & VIZOChartHitInfo::HitAxisScaleBreak) && AreScalePartsActive()) {
        CVizoRect area;
        GetPlotRect(area);
        if (!m_rectLabels.IsRectNull()) area.Union(Normalized(m_rectLabels));
        if (area.PtInRect(pt)) {
            const double c = IsVertical() ? pt.y : pt.x;
            // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
            // Each step looks at the space between two neighbouring parts.
            for (size_t i = 0; i + 1 < m_lstParts.size(); i++) {
                const double a = m_lstParts[i].m_dblScreenEnd, b = m_lstParts[i + 1].m_dblScreenStart;
                // On a vertical or reversed axis the screen coordinates can fall as values rise,
                // hence the min and max.
                if (c >= std::min(a, b) && c <= std::max(a, b)) {
                    hit.m_nHitType = VIZOChartHitInfo::HitAxisScaleBreak;
                    hit.m_nIndex1 = m_nAxisIndex;
                    hit.m_dblValue1 = m_lstParts[i].DisplayedMax();
                    hit.m_dblValue2 = m_lstParts[i + 1].DisplayedMin();
                    return TRUE;
                }
            }
        }
    }
    if (!IsShown()) return FALSE;
    auto found = [&](DWORD type, int extra = -1) {
        hit.m_nHitType = type;
        hit.m_nIndex1 = m_nAxisIndex;
        hit.m_nIndex2 = extra;
        return TRUE;
    };
    if ((dwFlags & VIZOChartHitInfo::HitAxisName) && m_bShowName && !m_rectName.IsRectNull() && Normalized(m_rectName).PtInRect(pt))
        return found(VIZOChartHitInfo::HitAxisName);
    if ((dwFlags & VIZOChartHitInfo::HitAxis) && IsPointInLabelArea(pt)) return found(VIZOChartHitInfo::HitAxis);
    if (IsScrollBarShown()) {
        if ((dwFlags & VIZOChartHitInfo::HitAxisThumb) && !m_rectThumb.IsRectNull() && Normalized(m_rectThumb).PtInRect(pt)) {
            // A handle: 0 start, 1 end, with the distance from its outer edge.
            const CVizoRect s = Normalized(m_rectThumbStartHandle), e = Normalized(m_rectThumbEndHandle);
            // Handles are tested before the plain thumb, which would otherwise claim a point lying
            // on both. A plain thumb hit reports -1 as its second index.
            if (m_bThumbHandles && !s.IsRectEmpty() && s.PtInRect(pt)) {
                found(VIZOChartHitInfo::HitAxisThumb, 0);
                // Inside the handle this offset is zero or positive for the start and zero or
                // negative for the end. A start handle at 40 hit at 43 gives 3, and an end handle
                // with its right edge at 90 hit at 86 gives -4.
                hit.m_dblValue1 = IsVertical() ? s.bottom - pt.y : pt.x - s.left;
                return TRUE;
            }
            if (m_bThumbHandles && !e.IsRectEmpty() && e.PtInRect(pt)) {
                found(VIZOChartHitInfo::HitAxisThumb, 1);
                hit.m_dblValue1 = IsVertical() ? e.top - pt.y : pt.x - e.right;
                return TRUE;
            }
            return found(VIZOChartHitInfo::HitAxisThumb);
        }
        if ((dwFlags & VIZOChartHitInfo::HitAxisScrollBar) && Normalized(m_rectScrollBar).PtInRect(pt))
            return found(VIZOChartHitInfo::HitAxisScrollBar);
    }
    // Comes after the scroll bar because the line bounds are widened by the ticks and reach into
    // the bar beside it.
    if ((dwFlags & VIZOChartHitInfo::HitAxis) && IsPointOnAxisLine(pt)) return found(VIZOChartHitInfo::HitAxis);
    if ((m_dblSplitStart != 0 || m_dblSplitEnd != 0) && m_pOwnerChart != nullptr && m_pOwnerChart->m_bEnableAxisResize) {
        CVizoRect plot;
        GetPlotRect(plot);
        const double w = m_nSplitGripWidth;
        // The grips lie just outside the pane, next to the edge they resize. The second index is 1
        // for the end split and 0 for the start split.
        if (m_dblSplitEnd != 0) {
            const CVizoRect grip = IsVertical() ? CVizoRect(plot.left, plot.top - w, plot.right, plot.top)
                                                : CVizoRect(plot.right, plot.top, plot.right + w, plot.bottom);
            if (grip.PtInRect(pt)) return found(VIZOChartHitInfo::HitAxisResizeGrip, 1);
        }
        if (m_dblSplitStart != 0) {
            const CVizoRect grip = IsVertical() ? CVizoRect(plot.left, plot.bottom, plot.right, plot.bottom + w)
                                                : CVizoRect(plot.left - w, plot.top, plot.left, plot.bottom);
            if (grip.PtInRect(pt)) return found(VIZOChartHitInfo::HitAxisResizeGrip, 0);
        }
    }
    return FALSE;
}

BOOL CVizoChartAxis::HitTestGridLines(const CVizoPoint& pt, VIZOChartHitInfo& hit) const
{
    const POINT p = {static_cast<LONG>(pt.x), static_cast<LONG>(pt.y)};
    // All four edges count as inside, unlike the Windows PtInRect, so a grid line rectangle of
    // zero width or height can still be hit.
    auto inside = [&p](const RECT& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; };
    // Major lines go first and win where a minor line shares the same pixels.
    for (int major = 1; major >= 0; major--) {
        for (const RECT& r : major ? m_arMajorGridRects : m_arMinorGridRects) {
            if (!inside(r)) continue;
            hit.m_nHitType = VIZOChartHitInfo::HitGridLine;
            hit.m_nIndex1 = m_nAxisIndex;
            hit.m_nIndex2 = major;
            return TRUE;
        }
    }
    return FALSE;
}

// Tells whether more than 10 units of the axis remain after moving one end by ptOffset. On a
// vertical axis of length 50, moving the upper end down by 42 leaves 8 and gives FALSE.
BOOL CVizoChartAxis::HasRoomBeside(const CVizoPoint& ptOffset, BOOL bAfter) const
{
    const double len = std::fabs(GetLength());
    if (IsVertical()) {
        const double d = ptOffset.y;
        return (bAfter ? len - d : len + d) > 10;
    }
    const double d = ptOffset.x;
    return (bAfter ? d + len : len - d) > 10;
}

// Turns a drag of one line end into a new split percentage, the reverse of the arithmetic in
// CalcAxisLine. It stores the percentage alone, so the line stays put until the next layout.
BOOL CVizoChartAxis::SetSplitOffsetFromDrag(const CVizoPoint& ptDrag, BOOL bEnd, const CVizoRect& P)
{
    const double d = IsVertical() ? ptDrag.y : ptDrag.x;
    if (d == 0) return FALSE;
    CVizoRect b;
    // Ticks widen the bounds across the axis, so the edges used below are still the exact line
    // ends, in order even when the axis is reversed.
    GetBounds(b, FALSE, TRUE);
    const double g = m_dblSplitEnd != 0 ? GetSplitGapPixels() : 0;
    const double L = IsVertical() ? P.Height() : P.Width();
    if (L <= 0) return FALSE;
    double distance;
    // The gap is taken off the end side because the line stops short by split plus gap. With the
    // plot top at 100, height 200, gap 10 and the line end at 210, a drag of -20 gives 80, which
    // is 40 percent.
    if (IsVertical())
        distance = bEnd ? (b.top + d - g) - P.top : P.bottom - (b.bottom + d);
    else
        distance = bEnd ? P.right - (b.right + d + g) : (b.left + d) - P.left;
    const double percent = std::clamp(distance / L * 100, 0.0, 100.0);
    if (bEnd)
        m_dblSplitEnd = percent;
    else
        m_dblSplitStart = percent;
    return TRUE;
}
