// Chart interaction in 2D: the hit test, mouse notifications, selection
// zoom, wheel zoom and scroll, dragging the plot or a scroll-bar thumb,
// gestures, tooltips and the accessible name.
#include "VizoChartVisualObject.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxis.h"
#include "VizoChartAxisX.h"
#include "VizoChartDiagram3D.h"
#include "VizoChartRotationDrag.h"
#include "VizoGlobalData.h"
#include "Resources.h"
#include "SplitterWnd.h"
#include "VizoChartSeries.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// A binding of 0 needs no key; -1 is never down.
BOOL KeyDown(int nKey)
{
    // The high bit of GetAsyncKeyState means the key is down at this moment; the low bit, which
    // can tell of an earlier press, is masked off.
    return nKey > 0 && (::GetAsyncKeyState(nKey) & 0x8000) != 0;
}

// A binding of -1 fails here as well, so it turns the action off, while 0 lets it run without a
// key.
BOOL KeyDownOrUnbound(int nKey)
{
    return nKey == 0 || KeyDown(nKey);
}

// Gives a rectangle with left <= right and top <= bottom whichever way the mouse was dragged.
CVizoRect Sorted(const CVizoPoint& a, const CVizoPoint& b)
{
    return CVizoRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
} // namespace

BOOL CVizoChartVisualObject::HitTestChart(const CVizoPoint& pt, VIZOChartHitInfo* pHit, DWORD dwMask)
{
    if (m_bThumbnailMode) return FALSE;
    const DWORD saved = m_dwMouseTrackHitTypes;
    // OnHitTestChart takes its mask from the tracking member, so the caller's mask is lent to it
    // for one call. The old mask has to come back before returning, or mouse tracking would go on
    // with the wrong types.
    m_dwMouseTrackHitTypes = dwMask;
    const BOOL bResult = OnHitTestChart(pt, pHit);
    m_dwMouseTrackHitTypes = saved;
    return bResult;
}

// Tests the parts in a fixed order and stops at the first hit: title, data table, legend, labels
// and points, axes, grid lines, plot area. Where parts overlap, this order decides which one is
// reported. A null pHit, a dirty chart or a point outside the chart gives FALSE.
BOOL CVizoChartVisualObject::OnHitTestChart(const CVizoPoint& ptIn, VIZOChartHitInfo* pHit)
{
    if (pHit == nullptr || IsDirty()) return FALSE;
    pHit->m_nHitType = 0;
    pHit->m_nIndex1 = pHit->m_nIndex2 = -1;
    const DWORD mask = m_dwMouseTrackHitTypes;
    // The scroll offset is added because the areas tested below are held in unscrolled chart
    // coordinates.
    const CVizoPoint pt(ptIn.x + GetScrollOffset().x, ptIn.y + GetScrollOffset().y);
    CVizoRect object = m_rect;
    object.Normalize();
    if (!object.PtInRect(pt)) return FALSE;
    auto hit = [&](DWORD type, int a = -1, int b = -1) {
        pHit->m_nHitType = type;
        pHit->m_nIndex1 = a;
        pHit->m_nIndex2 = b;
        return TRUE;
    };
    if ((mask & 0x40) && !m_rectTitleArea.IsRectEmpty() && m_rectTitleArea.PtInRect(pt)) return hit(0x40);
    if (mask & 0x10000) {
        int nSeries = -1, nPoint = -1;
        if (HitTestDataTable(pt, nSeries, nPoint)) return hit(0x10000, nSeries, nPoint);
    }
    // A single legend entry (0x20) is looked for only when the mask also holds 0x10; a point
    // between the entries falls back to 0x10.
    if (m_nLegendPosition != 0 && !m_bThumbnailMode && (mask & 0x10) && m_rectLegendArea.PtInRect(pt) && !m_rectLegendArea.IsRectEmpty()) {
        if (mask & 0x20) {
            const VIZOChartFormatArea& f = m_formatLegendArea;
            // Key and label rectangles count from the legend's padded corner. With a legend left
            // of 100, a padding of 4 and a scale of 1.5, ox is 106, so a key at 10 is tested at
            // 116.
            const double ox = m_rectLegendArea.left + f.m_sizePadding.cx * f.m_sizeScaleRatio.cx;
            const double oy = m_rectLegendArea.top + f.m_sizePadding.cy * f.m_sizeScaleRatio.cy;
            std::vector<std::pair<CVizoChartSeries*, int>> entries;
            GetLegendEntries(entries);
            for (const auto& [pSeries, nIndex] : entries) {
                CVizoRect r = LegendKeyRect(pSeries, nIndex);
                // Joining key and label makes the gap between them part of the entry.
                r.Union(LegendLabelRect(pSeries, nIndex));
                r.SetRect(r.left + ox, r.top + oy, r.right + ox, r.bottom + oy);
                if (r.PtInRect(pt)) return hit(0x20, FindSeriesIndex(pSeries, FALSE), nIndex);
            }
        }
        return hit(0x10);
    }
    if ((mask & 0x600) && m_nCategory != ChartCategoryLongData && m_nCategory != ChartCategoryHistoricalLine) {
        // Series and points are walked from last to first, so among overlapping ones the later
        // wins. Within one series the labels are tested before the points.
        for (int i = GetSeriesCount(TRUE) - 1; i >= 0; i--) {
            const CVizoChartSeries* pSeries = GetSeriesAt(i);
            if (pSeries == nullptr || !pSeries->IsVisible()) continue;
            if (mask & 0x400) {
                for (int j = pSeries->GetLastVisibleIndex(); j >= pSeries->GetFirstVisibleIndex(); j--) {
                    const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(j);
                    if (pPoint != nullptr && !pPoint->m_rectDataLabel.IsRectEmpty() && pPoint->m_rectDataLabel.PtInRect(pt))
                        return hit(0x400, i, j);
                }
            }
            VIZOChartHitInfo info;
            // Points are tested in 2D only, while the label test above also runs in 3D. A separate
            // info keeps the series' own findings out of pHit; only its point index is taken over.
            if ((mask & 0x200) && !Is3D() && pSeries->HitTest(pt, &info)) return hit(0x200, i, info.m_nIndex2);
        }
    }
    // 0xA884 joins HitAxis, HitAxisName, HitAxisScrollBar, HitAxisResizeGrip and
    // HitAxisScaleBreak. HitAxisThumb (0x1000) is not in it, so a caller that wants the thumb must
    // ask for the scroll bar too, as OnSetMouseCursor does.
    if (mask & 0xA884) {
        for (CVizoChartAxis* pAxis : m_arAxes)
            if (pAxis != nullptr && pAxis->HitTest(pt, mask, *pHit)) return TRUE;
    }
    if (mask & 0x8) {
        for (CVizoChartAxis* pAxis : m_arAxes)
            if (pAxis != nullptr && pAxis->HitTestGridLines(pt, *pHit)) return TRUE;
    }
    if ((mask & 0x100) && m_rectPlotArea.PtInRect(pt)) {
        for (CVizoChartAxis* pAxis : m_arAxes) {
            if (pAxis == nullptr || !pAxis->HasSeriesData()) continue;
            CVizoRect r;
            pAxis->GetPlotRect(r);
            if (!r.PtInRect(pt)) continue;
            const CVizoChartAxis* pCross = pAxis->GetCrossAxis();
            // A plot area hit names a pair of axes: the X axis' ID in the first index and the
            // other axis' ID in the second. Without a crossing axis both indices hold the same ID.
            const int other = pCross != nullptr ? pCross->GetAxisID() : pAxis->GetAxisID();
            if (dynamic_cast<const CVizoChartAxisX*>(pAxis) != nullptr) return hit(0x100, pAxis->GetAxisID(), other);
            return hit(0x100, other, pAxis->GetAxisID());
        }
        return hit(0x100);
    }
    // Inside the chart this is the answer whatever the mask asks for. A TRUE result therefore does
    // not mean that a wanted part was hit; callers must compare m_nHitType.
    return hit(0x2);
}

// Sends m_hitMouse by address and returns TRUE when the receiver answers nonzero, which
// OnMouseDown, OnMouseMove and OnMouseUp take as a request to skip their own handling.
BOOL CVizoChartVisualObject::FireMouseEvent(UINT nMessage, int nButton, const CVizoPoint& pt, BOOL bSkipHitTest)
{
    if (GetOwner() == nullptr || GetOwner()->GetSafeHwnd() == nullptr) return FALSE;
    // With bSkipHitTest the hit that the caller has already stored in m_hitMouse is sent; only the
    // button and the point are filled in below.
    if (!bSkipHitTest) OnHitTestChart(pt, &m_hitMouse);
    m_hitMouse.m_nMouseButton = nButton;
    m_hitMouse.m_ptHit = pt;
    return SendChartMessage(nMessage, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(&m_hitMouse)) != 0;
}

void CVizoChartVisualObject::BeginSelection(const CVizoPoint& pt)
{
    m_ptSelectionStart = m_ptSelectionEnd = pt;
    // Direction 0 selects along x and spans the diagram's full height, 1 selects along y and spans
    // its full width. Other values leave both coordinates free.
    if (m_nSelectionDirection == 0) {
        m_ptSelectionStart.y = m_rectDiagramArea.top;
        m_ptSelectionEnd.y = m_rectDiagramArea.bottom;
    } else if (m_nSelectionDirection == 1) {
        m_ptSelectionStart.x = m_rectDiagramArea.left;
        m_ptSelectionEnd.x = m_rectDiagramArea.right;
    }
    m_rectSelection = Sorted(m_ptSelectionStart, m_ptSelectionEnd);
    m_bSelecting = TRUE;
}

void CVizoChartVisualObject::UpdateSelection(const CVizoPoint& pt, BOOL bRedraw)
{
    // The first call without a running selection only anchors it at pt.
    if (!m_bSelecting) {
        BeginSelection(pt);
        return;
    }
    // The coordinate that BeginSelection fixed to the diagram's edge is left alone. With direction
    // 0, a diagram from y 10 to 200, a start at x 40 and the mouse at (90, 70), the rectangle is
    // 40, 10, 90, 200.
    if (m_nSelectionDirection != 1) m_ptSelectionEnd.x = pt.x;
    if (m_nSelectionDirection != 0) m_ptSelectionEnd.y = pt.y;
    m_rectSelection = Sorted(m_ptSelectionStart, m_ptSelectionEnd);
    if (bRedraw) Redraw();
}

// Takes in the last point and ends the drag but keeps m_rectSelection, because ZoomByRect still
// reads it after this call.
void CVizoChartVisualObject::EndSelection(const CVizoPoint& pt)
{
    if (m_nSelectionDirection != 1) m_ptSelectionEnd.x = pt.x;
    if (m_nSelectionDirection != 0) m_ptSelectionEnd.y = pt.y;
    m_rectSelection = Sorted(m_ptSelectionStart, m_ptSelectionEnd);
    m_bSelecting = FALSE;
}

void CVizoChartVisualObject::BeginMouseScroll(const CVizoPoint& pt)
{
    if (!m_bEnableMouseScroll) return;
    // One start point per axis, at the same index as in m_arAxes: OnMouseMove advances each axis'
    // start on its own, when that axis has really scrolled. The axis array must not change its
    // size or order during the drag.
    m_arScrollDragStarts.assign(m_arAxes.size(), pt);
    m_ptScrollStart = m_ptScrollCurrent = pt;
    m_bMouseScrolling = TRUE;
}

// Returns TRUE at once if a drag is already running, without changing the axis. The axis pointer
// is kept until EndScrollThumbDrag, so the axis has to live that long.
BOOL CVizoChartVisualObject::BeginScrollThumbDrag(int nAxisID)
{
    if (m_bThumbDragging) return TRUE;
    CVizoChartAxis* pAxis = GetChartAxis(nAxisID);
    if (pAxis == nullptr || !m_bEnableScroll || !pAxis->IsScrollBarShown()) return FALSE;
    m_bThumbDragging = TRUE;
    m_pThumbAxis = pAxis;
    return TRUE;
}

void CVizoChartVisualObject::EndScrollThumbDrag()
{
    m_bThumbDragging = FALSE;
    m_pThumbAxis = nullptr;
}

void CVizoChartVisualObject::RedrawAfterAxisChange()
{
    RecalcSeries();
    SetDirty(TRUE, TRUE);
}

// Offers the press to the receiver first, then to the scroll bars, the resize grips, the selection
// and the plot scroll. TRUE means the press was used. The mouse capture is not taken here, yet
// OnMouseMove continues a drag only while the owner window holds it.
BOOL CVizoChartVisualObject::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (GetOwner() == nullptr) return FALSE;
    if (FireMouseEvent(VIZOMSG_DOVO_ON_CHART_MOUSE_DOWN, nButton, pt, FALSE) || m_bThumbnailMode) return FALSE;
    if (m_bEnableScroll && nButton == 0) {
        VIZOChartHitInfo hit;
        // 0xFFFF covers every named type except HitDataTable, so a title, legend or data point
        // lying over a scroll bar is hit before it.
        if (HitTestChart(pt, &hit, 0xFFFF)) {
            // m_nIndex1 is an axis ID only for axis hits; for a data point it is a series index.
            // The axis found here may be used only after the hit type has been checked.
            CVizoChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
            if (hit.m_nHitType == VIZOChartHitInfo::HitAxisScrollBar && pAxis != nullptr) {
                // A press on the bar beside the thumb scrolls straight to the value at that place.
                // The press counts as used even when the axis did not move.
                if (pAxis->ScrollTo(pAxis->ScrollBarPointToValue(pt, 0))) RedrawAfterAxisChange();
                return TRUE;
            }
            if (hit.m_nHitType == VIZOChartHitInfo::HitAxisThumb && pAxis != nullptr) {
                // A negative second index is the body of the thumb, which is dragged; otherwise a
                // handle was hit, and 1 stands for the end handle.
                if (hit.m_nIndex2 < 0) return BeginScrollThumbDrag(hit.m_nIndex1);
                return BeginThumbResize(hit.m_nIndex1, hit.m_nIndex2 == 1, pt, hit.m_dblValue1);
            }
        }
    }
    if (m_bEnableAxisResize && nButton == 0) {
        VIZOChartHitInfo hit;
        // Asking for the grip alone keeps points and labels from hiding it. The type is still
        // compared, because the test also returns TRUE for a plain spot of the chart.
        if (HitTestChart(pt, &hit, VIZOChartHitInfo::HitAxisResizeGrip) && hit.m_nHitType == VIZOChartHitInfo::HitAxisResizeGrip)
            return BeginAxisResize(hit.m_nIndex1, hit.m_nIndex2 == 1, pt);
    }
    // A second button pressed during a selection must not start it anew.
    if (m_bSelecting || (m_bEnableClickZoom && m_MouseBinding.nClickZoomInKey == -1)) return FALSE;
    const MouseBinding& b = m_MouseBinding;
    if (HasAxes() && (nButton == b.nSelectButton || nButton == b.nSelectButton2 || nButton == b.nScrollButton)) {
        // A held key is enough to select. Without one, the zoom or the selection must be enabled
        // and its key bound to 0.
        const BOOL bSelect = KeyDown(b.nZoomKey) || KeyDown(b.nZoomOutKey) || KeyDown(b.nSelectKey) || (m_bEnableZoom && b.nZoomKey == 0) ||
                             (m_bEnableSelection && b.nSelectKey == 0);
        const BOOL bScroll = m_bEnableMouseScroll && KeyDownOrUnbound(b.nScrollKey);
        // Selection is tried before scrolling, so it wins when both are bound to the same button
        // and both conditions hold.
        if ((nButton == b.nSelectButton || nButton == b.nSelectButton2) && bSelect) {
            BeginSelection(pt);
            return TRUE;
        }
        if (nButton == b.nScrollButton && bScroll) {
            BeginMouseScroll(pt);
            return TRUE;
        }
    }
    return FALSE;
}

void CVizoChartVisualObject::OnMouseMove(const CVizoPoint& pt)
{
    if (m_dwMouseTrackHitTypes != 0) {
        VIZOChartHitInfo hit;
        OnHitTestChart(pt, &hit);
        // The hit type may be one that was not asked for, so it is checked against the mask before
        // anything is sent.
        if (hit.m_nHitType & m_dwMouseTrackHitTypes) {
            m_hitMouse = hit;
            // The hit was just stored in m_hitMouse, so the second hit test is skipped. A receiver
            // that handles the event also stops the drag step for this move.
            if (FireMouseEvent(VIZOMSG_DOVO_ON_CHART_MOUSE_TRACK, -1, pt, TRUE)) return;
        }
    }
    CWnd* pOwner = GetOwner();
    // The drags below run only while the owner has the mouse capture; without it a move changes
    // nothing.
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr || ::GetCapture() != pOwner->GetSafeHwnd()) return;
    if (m_bSelecting) {
        UpdateSelection(pt, TRUE);
    } else if (m_bAxisResizing) {
        // The start point moves on only after an accepted step. A refused step keeps it, so the
        // next offset again counts from the last accepted position.
        if (OnAxisResize(pt)) m_ptResize = pt;
    } else if (m_bMouseScrolling && m_bEnableScroll) {
        m_ptScrollCurrent = pt;
        BOOL bMoved = FALSE;
        for (size_t i = 0; i < m_arAxes.size(); i++) {
            CVizoChartAxis* pAxis = m_arAxes[i];
            if (pAxis == nullptr || !pAxis->IsScaleReady() || !IsAxisOfShownDiagram(pAxis)) continue;
            std::vector<CVizoRect> rects;
            CVizoRect combined;
            pAxis->GetCombinedPlotRect(combined, &rects);
            BOOL bInside = FALSE;
            // An axis may have several plot rectangles; it scrolls only while the mouse is inside
            // one of them, not in a gap between them.
            for (const CVizoRect& r : rects) bInside |= r.PtInRect(pt);
            if (!bInside) continue;
            // The difference brings the value taken at the start back under the mouse. If the
            // start shows 30 and the mouse is now over 25, delta is 5.
            double delta = pAxis->ScreenToValue(m_arScrollDragStarts[i]) - pAxis->ScreenToValue(pt);
            if (!std::isfinite(delta) || delta == 0) continue;
            // On index and interval axes less than half a step is ignored. The start point stays
            // where it was, so slow movement adds up until it reaches 0.5.
            if ((pAxis->IsIndexMode() || pAxis->m_bIntervalMode) && std::fabs(delta) < 0.5) continue;
            if (pAxis->Scroll(delta, TRUE)) {
                bMoved = TRUE;
                // Only the coordinate along the axis is moved on, and only after Scroll succeeded;
                // otherwise the travel is kept for the next move.
                if (pAxis->IsVertical())
                    m_arScrollDragStarts[i].y = pt.y;
                else
                    m_arScrollDragStarts[i].x = pt.x;
            }
        }
        // The series are recalculated once after all axes have moved, not once per axis.
        if (bMoved) RedrawAfterAxisChange();
    } else if (m_bThumbResizing && m_pResizeThumbAxis != nullptr) {
        // The handle's grip stays where the mouse took it.
        if (m_pResizeThumbAxis->ResizeThumb(pt, !m_bResizeThumbEnd, m_dblResizeThumbDistance)) RedrawAfterAxisChange();
    } else if (m_bThumbDragging && m_pThumbAxis != nullptr) {
        if (m_pThumbAxis->ScrollTo(m_pThumbAxis->ScrollBarPointToValue(pt, 0))) RecalcSeries();
        SetDirty(TRUE, TRUE);
    }
}

void CVizoChartVisualObject::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (GetOwner() == nullptr) return;
    if (FireMouseEvent(VIZOMSG_DOVO_ON_CHART_MOUSE_UP, nButton, pt, FALSE) || m_bThumbnailMode) return;
    // These drags end with the release of any button, before the button and the axes are looked
    // at. The FALSE for EndAxisResize keeps the new axis sizes.
    m_bMouseScrolling = FALSE;
    EndScrollThumbDrag();
    EndThumbResize();
    EndAxisResize(FALSE);
    if (!HasAxes()) return;
    if (nButton == m_MouseBinding.nSelectButton && m_bSelecting) {
        if (::GetCapture() == GetOwner()->GetSafeHwnd()) ::ReleaseCapture();
        EndSelection(pt);
        // The zoom keys are read at the release, not at the press. With neither condition met the
        // selection is dropped without a zoom.
        const BOOL bOut = KeyDown(m_MouseBinding.nZoomOutKey);
        if (m_bEnableZoom && (KeyDownOrUnbound(m_MouseBinding.nZoomKey) || bOut)) {
            ZoomByRect(bOut);
            // ZoomByRect sets the ranges without recalculating the series, so that is done here.
            RecalcSeries();
        }
        m_bSelecting = FALSE;
        // The selection may be cleared only now, since ZoomByRect works from m_rectSelection.
        m_ptSelectionStart = m_ptSelectionEnd = CVizoPoint();
        m_rectSelection = CVizoRect();
        SetDirty(TRUE, TRUE);
        return;
    }
    if (m_bSelecting || !m_bEnableClickZoom) return;
    VIZOChartHitInfo hit;
    // A click on a scroll bar has already scrolled the chart on the press and must not zoom it as
    // well.
    if (HitTestChart(pt, &hit, 0x800) && hit.m_nHitType == VIZOChartHitInfo::HitAxisScrollBar) return;
    if (nButton == m_MouseBinding.nClickZoomInButton && KeyDownOrUnbound(m_MouseBinding.nClickZoomInKey))
        ZoomByWheel(m_MouseBinding.nZoomSteps, pt);
    else if (nButton == m_MouseBinding.nClickZoomOutButton && KeyDownOrUnbound(m_MouseBinding.nClickZoomOutKey))
        ZoomByWheel(-m_MouseBinding.nZoomSteps, pt);
}

void CVizoChartVisualObject::OnMouseLeave()
{
    if (m_dwMouseTrackHitTypes == 0) return;
    // An empty hit with the point (-1, -1) tells the receiver that nothing of the chart is under
    // the mouse any more.
    m_hitMouse.Reset();
    FireMouseEvent(VIZOMSG_DOVO_ON_CHART_MOUSE_TRACK, -1, CVizoPoint(-1, -1), TRUE);
}

BOOL CVizoChartVisualObject::OnMouseWheel(const CVizoPoint& pt, short zDelta)
{
    // Wheel mode 0 turns the wheel off, 1 zooms and 2 scrolls. Once this test is passed the method
    // returns TRUE, even if no axis moved.
    if ((!HasAxes() && !Is3D()) || GetOwner() == nullptr || !m_bEnableScroll || m_MouseBinding.nWheelMode == 0) return FALSE;
    const double notches = CVizoGlobalUtils::NormalizeWheelDeltaFloat(static_cast<float>(zDelta), TRUE);
    if (m_MouseBinding.nWheelMode == 2) {
        const BOOL bVertical = KeyDown(m_MouseBinding.nWheelDirectionKey);
        BOOL bMoved = FALSE;
        for (CVizoChartAxis* pAxis : m_arAxes) {
            // Without the direction key the wheel scrolls the horizontal axes, with it the
            // vertical ones. Both sides are compared with FALSE first, because a BOOL may hold any
            // nonzero value for true.
            if (pAxis == nullptr || !pAxis->IsScaleReady() || !IsAxisOfShownDiagram(pAxis) ||
                (pAxis->IsVertical() != FALSE) != (bVertical != FALSE))
                continue;
            CVizoRect r;
            pAxis->GetPlotRect(r);
            // Here Scroll gets a count of wheel notches and FALSE, whereas the mouse drag hands it
            // a difference in axis values and TRUE.
            if (r.PtInRect(pt) && pAxis->Scroll(notches, FALSE)) bMoved = TRUE;
        }
        if (bMoved) RedrawAfterAxisChange();
    } else if (m_MouseBinding.nWheelMode == 1) {
        // The cast cuts off the fraction: 3 steps at half a notch give 1.5 and zoom by 1.
        ZoomByWheel(static_cast<int>(m_MouseBinding.nZoomSteps * notches), pt);
    }
    // The wheel can change what lies under a resting mouse, so tracking is repeated here. If the
    // chart is still dirty the hit type stays 0 and nothing is sent.
    if (m_dwMouseTrackHitTypes != 0) {
        VIZOChartHitInfo hit;
        OnHitTestChart(pt, &hit);
        if (hit.m_nHitType & m_dwMouseTrackHitTypes) {
            m_hitMouse = hit;
            FireMouseEvent(VIZOMSG_DOVO_ON_CHART_MOUSE_TRACK, -1, pt, TRUE);
        }
    }
    return TRUE;
}

// Positive steps zoom in and negative ones out, as the click bindings in OnMouseUp use it. Only
// axes whose area holds pt are zoomed.
void CVizoChartVisualObject::ZoomByWheel(int nSteps, const CVizoPoint& pt)
{
    if (!m_bEnableZoom) return;
    BOOL bInterval = FALSE;
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr || !pAxis->IsScaleReady() || !IsAxisOfShownDiagram(pAxis)) continue;
        CVizoRect r;
        // With m_bZoomOverAxisOnly the mouse has to be over the axis itself; over its plot area
        // the axis keeps its range.
        if (pAxis->m_bZoomOverAxisOnly)
            pAxis->GetBounds(r, TRUE, TRUE);
        else
            pAxis->GetPlotRect(r);
        r.Normalize();
        if (r.PtInRect(pt)) pAxis->Zoom(nSteps, pt);
        // Interval mode is collected from all ready axes, including those not under the mouse. One
        // such axis is enough to leave out the recalculation below.
        bInterval |= pAxis->m_bIntervalMode;
    }
    if (!bInterval) RecalcSeries();
    SetDirty(TRUE, TRUE);
}

void CVizoChartVisualObject::ZoomByRect(BOOL bZoomOut)
{
    CVizoRect sel = m_rectSelection;
    sel.Normalize();
    // A click without a drag leaves a selection of no width or height, which must not zoom. This
    // is tested before the selection is widened to the diagram.
    if (!m_bEnableZoom || sel.Width() == 0 || sel.Height() == 0) return;
    if (m_nSelectionDirection == 0) {
        sel.top = m_rectDiagramArea.top;
        sel.bottom = m_rectDiagramArea.bottom;
    } else if (m_nSelectionDirection == 1) {
        sel.left = m_rectDiagramArea.left;
        sel.right = m_rectDiagramArea.right;
    }
    // ValuesFromPoint reads the selection it is to stay inside.
    const CVizoRect saved = m_rectSelection;
    m_rectSelection = sel;
    // The bottom left corner gives the low ends and the top right corner the high ends, for
    // horizontal and vertical axes at once.
    CVizoChartValueArray arLow = ValuesFromPoint(CVizoPoint(sel.left, sel.bottom), TRUE, TRUE, TRUE);
    CVizoChartValueArray arHigh = ValuesFromPoint(CVizoPoint(sel.right, sel.top), TRUE, TRUE, FALSE);
    m_rectSelection = saved;
    // Both arrays are read by the same index. If the second corner gave fewer values, the added
    // ones are empty and fail the test for usable pairs.
    arHigh.resize(arLow.size());
    std::vector<CVizoChartAxis*> zoomed;
    for (size_t i = 0; i < arLow.size(); i++) {
        CVizoChartValue& low = arLow[i];
        CVizoChartValue& high = arHigh[i];
        CVizoChartAxis* pAxis = low.m_pAxis;
        double lo = low.GetValue(), hi = high.GetValue();
        // A reversed axis delivers its ends the other way round.
        if (lo > hi) std::swap(lo, hi);
        const BOOL bUsable = pAxis != nullptr && !low.IsEmpty() && !high.IsEmpty() && pAxis->CanZoom() && std::isfinite(lo) &&
                             std::isfinite(hi) && hi > lo;
        if (bUsable && bZoomOut) {
            const double shown = pAxis->GetMaxDisplayedValue() - pAxis->GetMinDisplayedValue();
            // Zooming out widens the range around the middle of the selection. With 0 to 100
            // shown, 20 to 40 selected and 2 steps, span is (2 + 0.2) * 100 = 220 and the new
            // range is -80 to 140. If the shown width is 0 the result is not finite and is dropped
            // below.
            const double span = (m_MouseBinding.nZoomSteps + (hi - lo) / shown) * shown, c = (lo + hi) / 2;
            lo = c - span / 2;
            hi = c + span / 2;
        }
        // Past the axis' largest zoom the range stays as it is.
        const BOOL bTooDeep = bUsable && !bZoomOut && pAxis->m_dblScrollMax - pAxis->m_dblScrollMin > (hi - lo) * pAxis->m_dblMaxZoomRatio;
        if (!bUsable || bTooDeep || !std::isfinite(lo) || !std::isfinite(hi)) {
            // An empty pair makes SetDisplayRanges leave this axis alone, and the axis is not
            // reported as zoomed.
            low = CVizoChartValue();
            high = CVizoChartValue();
            continue;
        }
        low = CVizoChartValue(lo, pAxis);
        high = CVizoChartValue(hi, pAxis);
        zoomed.push_back(pAxis);
    }
    SetDisplayRanges(arLow, arHigh, nullptr, FALSE, TRUE);
    // The axes are reported after all ranges are set, so a receiver does not meet a half-finished
    // zoom.
    for (CVizoChartAxis* pAxis : zoomed) OnAxisZoomed(pAxis);
    SetDirty(TRUE, TRUE);
}

BOOL CVizoChartVisualObject::IsAxisOfShownDiagram(const CVizoChartAxis* pAxis) const
{
    if (pAxis == nullptr || !pAxis->HasSeriesData()) return FALSE;
    // An axis of direction 2 counts only in 3D.
    return pAxis->GetDirection() != 2 || Is3D();
}

CVizoChartValueArray CVizoChartVisualObject::ValuesFromPoint(const CVizoPoint& pt, BOOL bSnap, BOOL bInsideSelection, BOOL bLowEnd) const
{
    CVizoChartValueArray values;
    CVizoRect sel = m_rectSelection;
    sel.Normalize();
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr || !pAxis->IsScaleReady() || !IsAxisOfShownDiagram(pAxis)) continue;
        if (bInsideSelection) {
            CVizoRect combined;
            pAxis->GetCombinedPlotRect(combined);
            combined.Normalize();
            CVizoRect part = sel;
            // An axis whose plot the selection does not touch is left out, so selecting in one
            // pane does not zoom the others.
            if (!part.IntersectWith(combined)) continue;
            // A selection along x says nothing about vertical axes, and one along y nothing about
            // horizontal ones.
            if ((m_nSelectionDirection == 0 && pAxis->IsVertical()) || (m_nSelectionDirection == 1 && !pAxis->IsVertical())) continue;
        }
        // 1 rounds down, 2 up: the selection widens to whole steps.
        int nSnap = 0;
        // On a reversed axis the screen's low end holds the larger value, so the rounding is
        // swapped. On a category axis 2.3 to 4.6 becomes 2 to 5; reversed, the low corner turns
        // 4.6 into 5 and the high corner 2.3 into 2. A value scale that is not reversed is not
        // rounded.
        if (bSnap && pAxis->m_bReversed)
            nSnap = bLowEnd ? 2 : 1;
        else if (bSnap && !pAxis->IsValueScale())
            nSnap = bLowEnd ? 1 : 2;
        const double v = pAxis->ScreenToValue(pt, nSnap);
        if (!std::isfinite(v)) continue;
        // Values are stored under the axis ID, which lets ZoomByRect pair the results of two
        // calls.
        values.SetValue(pAxis->GetAxisID(), CVizoChartValue(v, pAxis));
    }
    return values;
}

void CVizoChartVisualObject::SetDisplayRanges(const CVizoChartValueArray& arLow, const CVizoChartValueArray& arHigh, CVizoChartAxis* pAxisHint,
                                              BOOL bRedraw, BOOL bClamp)
{
    // Sorting and dropping pairs is done on copies, so the caller's arrays stay as they were.
    CVizoChartValueArray low = arLow, high = arHigh;
    if (bClamp) {
        const size_t n = std::max(low.size(), high.size());
        low.resize(n);
        high.resize(n);
        for (size_t i = 0; i < n; i++) {
            if (low[i].IsEmpty() || high[i].IsEmpty()) continue;
            if (low[i].GetValue() > high[i].GetValue()) {
                const double v = low[i].GetValue();
                low[i].SetValue(high[i].GetValue());
                high[i].SetValue(v);
            }
            // A pair wholly outside what the axis can show is dropped.
            const CVizoChartAxis* pAxis = low[i].m_pAxis != nullptr ? low[i].m_pAxis : high[i].m_pAxis;
            // -DBL_MAX and DBL_MAX mean that the axis has no limits. With limits 0 and 100 a pair
            // 120 to 150 is dropped, while 80 to 150 overlaps them and goes on to the axis.
            if (pAxis != nullptr && pAxis->m_dblScrollMin != -DBL_MAX && pAxis->m_dblScrollMax != DBL_MAX &&
                pAxis->m_dblScrollMin < pAxis->m_dblScrollMax &&
                (high[i].GetValue() < pAxis->m_dblScrollMin || low[i].GetValue() > pAxis->m_dblScrollMax)) {
                low[i] = CVizoChartValue();
                high[i] = CVizoChartValue();
            }
        }
    }
    ApplyDisplayRange(low, TRUE, pAxisHint, bClamp);
    ApplyDisplayRange(high, FALSE, pAxisHint, bClamp);
    // The data ranges are updated only after both ends are set, so they are never derived from a
    // new minimum with an old maximum.
    UpdateAxesDataRanges();
    if (bRedraw) {
        const BOOL bWas = m_bRecalcValueArraySeries;
        // The flag is switched off for this one recalculation and then put back to what it was,
        // not simply to TRUE.
        m_bRecalcValueArraySeries = FALSE;
        RecalcSeries();
        m_bRecalcValueArraySeries = bWas;
        SetDirty(TRUE, TRUE);
    }
}

void CVizoChartVisualObject::ApplyDisplayRange(const CVizoChartValueArray& arValues, BOOL bLowEnd, CVizoChartAxis* pAxisHint, BOOL bClamp)
{
    BOOL bAny = FALSE;
    for (const CVizoChartValue& v : arValues) bAny |= !v.IsEmpty();
    if (!bAny) return;
    for (size_t i = 0; i < arValues.size(); i++) {
        const CVizoChartValue& v = arValues[i];
        if (v.IsEmpty()) continue;
        CVizoChartAxis* pAxis = v.m_pAxis;
        // The axis comes from the value itself, then from the hint, then from the position:
        // entries 0, 1 and 2 stand for axis IDs 0, 2 and 4. Later entries without an axis are
        // skipped.
        if (pAxis == nullptr) pAxis = pAxisHint;
        if (pAxis == nullptr && i < 3) pAxis = GetChartAxis(i == 0 ? 0 : i == 1 ? 2 : 4);
        if (pAxis == nullptr || (bClamp && !pAxis->CanZoom())) continue;
        if (bLowEnd)
            pAxis->SetFixedMinimum(v.GetValue(), bClamp);
        else
            pAxis->SetFixedMaximum(v.GetValue(), bClamp);
        SetDirty(TRUE, FALSE);
    }
}

namespace {
// The application's own cursor resource first, else the platform's drawing of it.
HCURSOR ChartResourceCursor(UINT nID)
{
    // AfxFindResourceHandle may name a module that does not hold this cursor, so the result of
    // LoadCursor decides whether the fallback is needed.
    LPCTSTR name = MAKEINTRESOURCE(nID);
    if (HINSTANCE hInst = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
        if (HCURSOR h = ::LoadCursor(hInst, name)) return h;
    return AfxDrawnResourceCursor(nID);
}
} // namespace

BOOL CVizoChartVisualObject::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (CVizoBaseVisualObject::OnSetMouseCursor(pt)) return TRUE;
    if (m_pDiagram3D != nullptr && m_pDiagram3D->IsMouseRotating()) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    const BOOL bZoomOrScroll = m_bEnableClickZoom || m_bEnableZoom || m_bEnableMouseScroll;
    if ((!bZoomOrScroll && !m_bEnableAxisResize) || GetOwner() == nullptr) return FALSE;
    // Loaded at the first use and then shared by all charts; the thumb cursors below are looked up
    // on each call.
    static HCURSOR hZoom = ChartResourceCursor(AFX_IDC_CHART_ZOOM);
    HCURSOR hCursor = nullptr;
    const BOOL b3D = Is3D();
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr || (!b3D && !pAxis->HasSeriesData())) continue;
        CVizoRect r;
        pAxis->GetPlotRect(r);
        // The scroll bar may lie outside the plot, so its rectangle is added to the area that is
        // tested.
        if (pAxis->IsScrollBarShown()) r.Union(pAxis->m_rectScrollBar);
        if (bZoomOrScroll && (b3D || r.PtInRect(pt))) {
            VIZOChartHitInfo hit;
            HitTestChart(pt, &hit, VIZOChartHitInfo::HitAxisScrollBar | VIZOChartHitInfo::HitAxisThumb);
            const BOOL bBar = hit.m_nHitType == VIZOChartHitInfo::HitAxisScrollBar || hit.m_nHitType == VIZOChartHitInfo::HitAxisThumb;
            if (!b3D && hit.m_nHitType == VIZOChartHitInfo::HitAxisThumb && hit.m_nIndex2 >= 0) {
                hCursor = ChartResourceCursor(pAxis->IsVertical() ? AFX_IDC_THUMB_RESIZE_VERT : AFX_IDC_THUMB_RESIZE_HORZ);
                break;
            }
            // FALSE leaves the cursor to the caller, since a click on the scroll bar scrolls and
            // does not zoom.
            if (m_bEnableClickZoom && bBar) return FALSE;
            if (m_bEnableClickZoom) {
                hCursor = hZoom;
                break;
            }
            // In 2D the hand appears only over the plot of a zoomed axis; otherwise the search
            // goes on with the next axis.
            if (m_bEnableMouseScroll && (b3D || pAxis->IsZoomed())) {
                hCursor = VIZOGetGlobalData().GetHandCursor();
                break;
            }
        } else if (m_bEnableAxisResize) {
            VIZOChartHitInfo hit;
            // 0xB884 is the axis mask of OnHitTestChart with HitAxisThumb added.
            HitTestChart(pt, &hit, 0xB884);
            if (hit.m_nHitType == VIZOChartHitInfo::HitAxisResizeGrip) {
                CVizoChartAxis* pGrip = GetChartAxis(hit.m_nIndex1);
                hCursor = CVizoGlobalUtils::GetSizeCursor(pGrip != nullptr && !pGrip->IsVertical());
                break;
            }
        }
        // In 3D the tests above do not depend on the axis' rectangle, so one axis is enough.
        if (b3D) break;
    }
    if (hCursor == nullptr) return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

BOOL CVizoChartVisualObject::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // Escape cancels an axis resize only; the other drags go on.
    if (nChar != VK_ESCAPE || !m_bAxisResizing) return FALSE;
    EndAxisResize(TRUE);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CVizoChartVisualObject::BeginThumbResize(int nAxisID, BOOL bEnd, const CVizoPoint&, double dblDistance)
{
    if (m_bThumbResizing) return TRUE;
    CVizoChartAxis* pAxis = GetChartAxis(nAxisID);
    if (pAxis == nullptr || !m_bEnableZoom || !pAxis->IsScrollBarShown() || !pAxis->m_bThumbHandles) return FALSE;
    m_bThumbResizing = TRUE;
    m_pResizeThumbAxis = pAxis;
    m_bResizeThumbEnd = bEnd;
    // The distance goes to ResizeThumb unchanged on each move.
    m_dblResizeThumbDistance = dblDistance;
    return TRUE;
}

void CVizoChartVisualObject::EndThumbResize()
{
    // OnMouseUp calls this on every release, so without this test each click would mark the chart
    // dirty.
    if (!m_bThumbResizing) return;
    m_bThumbResizing = FALSE;
    m_pResizeThumbAxis = nullptr;
    SetDirty(TRUE, TRUE);
}

BOOL CVizoChartVisualObject::BeginAxisResize(int nAxisID, BOOL bEnd, const CVizoPoint& pt)
{
    CVizoChartAxis* pAxis = GetChartAxis(nAxisID);
    if (!m_bEnableAxisResize || pAxis == nullptr) return FALSE;
    m_pResizeAxis = pAxis;
    // The end grip is shared with the next axis and the start grip with the previous one. At the
    // outer edge there is no neighbour and the pointer is null.
    m_pResizeNeighbour = bEnd ? pAxis->m_pSplitNext : pAxis->m_pSplitPrev;
    m_bResizeEnd = bEnd;
    m_ptResize = pt;
    // The split positions of the axis and its neighbour are kept so that EndAxisResize can restore
    // them on a cancel.
    m_arResizeSaved[0] = pAxis->m_dblSplitStart;
    m_arResizeSaved[1] = pAxis->m_dblSplitEnd;
    m_arResizeSaved[2] = m_pResizeNeighbour != nullptr ? m_pResizeNeighbour->m_dblSplitStart : 0;
    m_arResizeSaved[3] = m_pResizeNeighbour != nullptr ? m_pResizeNeighbour->m_dblSplitEnd : 0;
    m_bAxisResizing = TRUE;
    return TRUE;
}

BOOL CVizoChartVisualObject::OnAxisResize(const CVizoPoint& pt)
{
    if (!m_bAxisResizing || m_pResizeAxis == nullptr) return FALSE;
    const CVizoPoint offset(pt.x - m_ptResize.x, pt.y - m_ptResize.y);
    if (!m_pResizeAxis->SetSplitOffsetFromDrag(offset, m_bResizeEnd, m_rectDiagramArea)) return FALSE;
    // The neighbour's opposite end moves by the same offset, which keeps the shared edge together.
    if (m_pResizeNeighbour != nullptr && !m_pResizeNeighbour->SetSplitOffsetFromDrag(offset, !m_bResizeEnd, m_rectDiagramArea)) return FALSE;
    SetDirty(TRUE, TRUE);
    return TRUE;
}

void CVizoChartVisualObject::EndAxisResize(BOOL bCancel)
{
    // Only a cancelled resize restores the saved splits. The state is cleared in either case, so
    // the method may be called with no resize running.
    if (bCancel && m_bAxisResizing && m_pResizeAxis != nullptr) {
        m_pResizeAxis->m_dblSplitStart = m_arResizeSaved[0];
        m_pResizeAxis->m_dblSplitEnd = m_arResizeSaved[1];
        if (m_pResizeNeighbour != nullptr) {
            m_pResizeNeighbour->m_dblSplitStart = m_arResizeSaved[2];
            m_pResizeNeighbour->m_dblSplitEnd = m_arResizeSaved[3];
        }
        SetDirty(TRUE, TRUE);
    }
    m_bAxisResizing = FALSE;
    m_pResizeAxis = m_pResizeNeighbour = nullptr;
}

BOOL CVizoChartVisualObject::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    if (m_dwToolTipHitTypes == 0) return FALSE;
    strToolTip.Empty();
    strDescr.Empty();
    VIZOChartHitInfo hit;
    // A miss still returns TRUE, with both strings emptied above.
    if (!HitTestChart(pt, &hit, m_dwToolTipHitTypes)) return TRUE;
    if (hit.m_nHitType == VIZOChartHitInfo::HitAxis) {
        CVizoChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
        if (pAxis == nullptr || pAxis->IsLogarithmic()) return TRUE;
        CString format;
        // The text comes from the string table, with a built-in one if the resource cannot be
        // loaded.
        if (!format.LoadString(17215)) format = L"Axis Name: %s";
        strToolTip.Format(format, static_cast<LPCTSTR>(pAxis->m_strName));
        CString label;
        pAxis->GetLabelText(pAxis->ScreenToValue(pt), label);
        if (!format.LoadString(17240)) format = L"Value: %s";
        strDescr.Format(format, static_cast<LPCTSTR>(label));
        return TRUE;
    }
    if (hit.m_nHitType == VIZOChartHitInfo::HitDataPoint || hit.m_nHitType == VIZOChartHitInfo::HitDataTable) {
        CVizoChartSeries* pSeries = GetSeriesAt(hit.m_nIndex1);
        if (pSeries == nullptr || hit.m_nIndex2 < 0) return FALSE;
        // A point in the plot needs a visible series, a cell of the data table one that the table
        // lists.
        if (hit.m_nHitType == VIZOChartHitInfo::HitDataPoint ? !pSeries->IsVisible() : !pSeries->IsListedInDataTable()) return FALSE;
        const BOOL bResult = pSeries->GetDataPointToolTip(hit.m_nIndex2, strToolTip, strDescr);
        if (hit.m_nHitType == VIZOChartHitInfo::HitDataPoint && strToolTip.IsEmpty()) strToolTip = L" ";
        return bResult;
    }
    if (hit.m_nHitType == VIZOChartHitInfo::HitAxisScaleBreak) {
        CVizoChartAxis* pAxis = GetChartAxis(hit.m_nIndex1);
        if (pAxis == nullptr) return TRUE;
        CString a, b;
        pAxis->GetLabelText(hit.m_dblValue1, a);
        pAxis->GetLabelText(hit.m_dblValue2, b);
        strToolTip = L"Axis Scale Break";
        strDescr.Format(L"%s - %s", static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b));
    }
    return TRUE;
}

BOOL CVizoChartVisualObject::OnGestureZoom(const CVizoPoint& ptCenter, double dblFactor)
{
    if (dblFactor != 1 && std::isfinite(dblFactor))
        ZoomByWheel(static_cast<int>(dblFactor > 1 ? (dblFactor - 1) * 2 : (dblFactor + 1) * -2), ptCenter);
    return TRUE;
}

BOOL CVizoChartVisualObject::OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan)
{
    // More than one unit of vertical travel makes the whole pan vertical, whatever its horizontal
    // part.
    const BOOL bVertical = std::fabs(ptFrom.y - ptTo.y) > 1;
    const double diff = bVertical ? ptTo.y - ptFrom.y : ptTo.x - ptFrom.x;
    BOOL bMoved = FALSE;
    for (CVizoChartAxis* pAxis : m_arAxes) {
        if (pAxis == nullptr || !pAxis->IsScaleReady() || (pAxis->IsVertical() != FALSE) != (bVertical != FALSE)) continue;
        // A pan drags the plot: the values under the finger follow it.
        const double delta = pAxis->ScreenToValue(ptFrom) - pAxis->ScreenToValue(ptTo);
        if (std::isfinite(delta) && delta != 0 && pAxis->Scroll(delta, TRUE)) bMoved = TRUE;
    }
    if (bMoved) {
        RedrawAfterAxisChange();
        return TRUE;
    }
    // When no axis could scroll, the travel is handed back with its sign turned: a pan from y 100
    // to 130 gives (0, -30).
    sizeOverPan = bVertical ? CSize(0, static_cast<int>(-diff)) : CSize(static_cast<int>(-diff), 0);
    return TRUE;
}

HRESULT CVizoChartVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr) return E_INVALIDARG;
    // Only the chart itself, child 0, has a name here. The title comes first, then the base class'
    // name, then a fixed text.
    if (varChild.vt != VT_I4 || varChild.lVal != 0) return S_FALSE;
    if (!m_strTitle.IsEmpty()) {
        *pszName = ::SysAllocString(m_strTitle);
        return S_OK;
    }
    *pszName = nullptr;
    // The pointer was set to null before this call, so if the base leaves it untouched the
    // SysFreeString below gets null, which it accepts.
    if (CVizoBaseVisualObject::get_accName(varChild, pszName) == S_OK && *pszName != nullptr && ::SysStringLen(*pszName) > 0) return S_OK;
    // An empty name from the base is ours to free.
    ::SysFreeString(*pszName);
    *pszName = ::SysAllocString(L"ChartControl");
    return S_OK;
}

HRESULT CVizoChartVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoBaseVisualObject::get_accRole(varChild, pvarRole);
    // The base runs first, and its role is replaced only when it succeeded.
    if (SUCCEEDED(hr) && pvarRole != nullptr) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = 17;
    }
    return hr;
}

BOOL CVizoChartVisualObject::RotateSeriesByDrag(const VIZOChartRotationDrag& drag)
{
    // The visible series are gathered first because their number decides whether the drag has to
    // start on a series.
    std::vector<CVizoChartSeries*> visible;
    for (int i = 0; i < GetSeriesCount(TRUE); i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i); pSeries != nullptr && pSeries->IsVisible()) visible.push_back(pSeries);
    for (CVizoChartSeries* pSeries : visible) {
        // With several series only the one under the drag's start turns.
        if (visible.size() > 1 && !pSeries->HitTest(drag.m_ptStart, nullptr)) continue;
        // The first series that accepts the drag ends the search, so one drag turns one series.
        if (pSeries->RotateByDrag(drag)) {
            SetDirty(TRUE, TRUE);
            return TRUE;
        }
    }
    return FALSE;
}
