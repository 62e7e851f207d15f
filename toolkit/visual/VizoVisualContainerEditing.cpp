// Edit (design) mode of the visual container: selection, rubber band,
// moving and resizing through tracking rectangles, the grid and snapping,
// arrow keys, copies and add mode.
#include "VizoVisualContainer.h"

#include "VizoDrawingHelpers.h"
#include "VizoEllipse.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// Works on its by-value copy, so the caller's rectangle keeps its direction. A band dragged from
// (50, 40) to (10, 20) comes back as (10, 20) to (50, 40).
CVizoRect NormalizedCopy(CVizoRect r)
{
    r.Normalize();
    return r;
}

bool KeyDown(int vk)
{
    // The high bit means the key is down; the low bit is only the toggle state. GetKeyState
    // follows the messages already read, so the answer fits the event being handled.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// Grid lines or dots beyond this many per axis are not drawn: a huge
// container at a tiny step would otherwise draw for ever.
constexpr double kMaxGridSteps = 20000;

} // namespace

// Objects come in the order in which they were selected, and an index out of range gives null.
CVizoBaseVisualObject* CVizoVisualContainer::GetSelectedObject(int n) const
{
    if (n < 0 || n >= static_cast<int>(m_lstSelected.size()))
        return nullptr;
    return m_lstSelected[static_cast<size_t>(n)];
}

BOOL CVizoVisualContainer::IsSelected(const CVizoBaseVisualObject* pObject) const
{
    return std::find(m_lstSelected.begin(), m_lstSelected.end(), pObject) != m_lstSelected.end();
}

// Fails only for null or for an object that is not in this container. With bAdd an object that is
// already selected is taken out again, and the result is still TRUE. Without bAdd it stays as it
// is, along with the others, so pressing on one of several selected objects can drag them all. No
// message is sent; callers use OnSelectionChanged.
BOOL CVizoVisualContainer::Select(CVizoBaseVisualObject* pObject, BOOL bAdd)
{
    if (!pObject || Find(pObject) < 0)
        return FALSE;
    if (!IsSelected(pObject)) {
        // Option bit 0x1 allows one selected object at a time, so the rest are cleared even when
        // adding.
        if (!bAdd || (m_dwEditOptions & 0x1))
            ClearSelection(TRUE);
        pObject->SetEditMode(TRUE);
        m_lstSelected.push_back(pObject);
    } else if (bAdd) {
        pObject->SetEditMode(FALSE);
        m_lstSelected.erase(std::remove(m_lstSelected.begin(), m_lstSelected.end(), pObject), m_lstSelected.end());
    }
    return TRUE;
}

void CVizoVisualContainer::ClearSelection(BOOL bRedraw)
{
    // Outside edit mode the list is left alone too.
    if (!m_bIsEditMode)
        return;
    for (CVizoBaseVisualObject* p : m_arObjects) {
        // Read first, because the next call switches the object's edit state off.
        const BOOL bWas = p->IsSelected();
        p->SetEditMode(FALSE);
        if (bWas && !p->GetRect().IsRectEmpty()) {
            CVizoRect r = p->ScrolledRect(p->GetRect());
            // The area grows by 5 on each side so that anything drawn just outside the edge is
            // repainted too: 10 to 50 becomes 5 to 55.
            r.left -= 5;
            r.top -= 5;
            r.right += 5;
            r.bottom += 5;
            p->InvalidateRect(r);
        }
    }
    m_lstSelected.clear();
    // UpdateWindow paints the invalidated areas at once instead of waiting for the next paint
    // message.
    if (bRedraw && m_pWndOwner && m_pWndOwner->GetSafeHwnd())
        m_pWndOwner->UpdateWindow();
}

void CVizoVisualContainer::RemoveSelected()
{
    std::vector<CVizoBaseVisualObject*> selected;
    // The member list is emptied before anything is deleted, so it never holds a pointer to a dead
    // object.
    selected.swap(m_lstSelected);
    for (CVizoBaseVisualObject* p : selected) {
        const int n = Find(p);
        if (n < 0)
            continue;
        m_arObjects.erase(m_arObjects.begin() + n);
        // Objects without the auto-destroy flag belong to someone else. They are only detached, so
        // they don't keep a pointer to this container.
        if (p->m_bIsAutoDestroy)
            delete p;
        else
            p->m_pParentContainer = nullptr;
    }
    AdjustLayout();
}

// Notifications go to the owner of the host window, not to the host itself. If either has no
// window handle the result is null and the messages are silently dropped.
CWnd* CVizoVisualContainer::GetNotifyWnd() const
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return nullptr;
    CWnd* pWnd = m_pWndOwner->GetOwner();
    return pWnd && pWnd->GetSafeHwnd() ? pWnd : nullptr;
}

void CVizoVisualContainer::OnSelectionChanged()
{
    // SendMessage waits for the handler, so the handler's changes to the container are in place
    // when this returns.
    if (CWnd* pWnd = GetNotifyWnd())
        pWnd->SendMessage(VIZOMSG_DOVO_CONTAINER_SELCHANGED, 0, reinterpret_cast<LPARAM>(this));
}

// Sent in pairs around a move or resize. bChanged matters only in the second message.
void CVizoVisualContainer::NotifyObjectsMove(BOOL bAfter, BOOL bChanged)
{
    CWnd* pWnd = GetNotifyWnd();
    if (!pWnd)
        return;
    if (bAfter)
        pWnd->SendMessage(VIZOMSG_DOVO_CONTAINER_OBJECT_MOVED, bChanged, reinterpret_cast<LPARAM>(this));
    else
        pWnd->SendMessage(VIZOMSG_DOVO_CONTAINER_BEFORE_OBJECT_MOVE, 0, reinterpret_cast<LPARAM>(this));
}

void CVizoVisualContainer::DrawSelectionRect(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    // The outline is drawn second so that the fill doesn't cover it.
    pGM->FillRectangle(rect, m_brSelFill);
    pGM->DrawRectangle(rect, m_brSelOutline, 1.0);
}

// Empty unless a drag is under way that neither hit an object nor creates one. The points carry no
// scroll offset; OnEditMouseUp adds it before comparing with the objects.
CVizoRect CVizoVisualContainer::RubberBand() const
{
    if (!m_bIsEditMode || IsNone(m_ptDragStart) || m_nDragMode != 0 || m_pNewObject)
        return CVizoRect();
    return NormalizedCopy(CVizoRect(m_ptDragStart.x, m_ptDragStart.y, m_ptDragCurr.x, m_ptDragCurr.y));
}

void CVizoVisualContainer::OnDrawGrid(CVizoGraphicsManager* pGM)
{
    const CVizoBrush& br = m_bGridDots ? m_brGridDot : m_brGridLine;
    if (!pGM || br.IsEmpty())
        return;
    // Dots and line widths need a single size, so unequal scales are averaged: 1 and 2 give 1.5.
    const double mid = m_sizeScaleRatio.cx == m_sizeScaleRatio.cy ? m_sizeScaleRatio.cx
                                                                  : (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2;
    // The steps follow the scale, so a grid of 10 at scale 2 is drawn every 20 units. The negated
    // comparisons below also turn away a step that is not a number.
    const double sx = m_sizeGrid.cx * m_sizeScaleRatio.cx, sy = m_sizeGrid.cy * m_sizeScaleRatio.cy;
    // A step below one unit means no grid (a step of 0 would never end).
    if (!(sx >= 1) || !(sy >= 1))
        return;
    CVizoRect area = m_rect;
    if (m_bScaleBackground)
        area = CVizoRect(area.left * mid, area.top * mid, area.right * mid, area.bottom * mid);
    // An infinite edge would keep the loops from ending, so it is ruled out before the steps are
    // counted.
    if (!std::isfinite(area.left) || !std::isfinite(area.right) || !std::isfinite(area.top) ||
        !std::isfinite(area.bottom) || (area.right - area.left) / sx > kMaxGridSteps ||
        (area.bottom - area.top) / sy > kMaxGridSteps)
        return;
    if (m_bGridDots) {
        // Dots multiply across both axes. 2000 by 2000 passes the limit for each axis, but its 4
        // million dots exceed the 1 million allowed here.
        if ((area.right - area.left) / sx * ((area.bottom - area.top) / sy) > kMaxGridSteps * 50)
            return;
        // Dots include the edges, while the lines below leave them out. From 0 to 100 at step 25,
        // dots stand at 0, 25, 50, 75 and 100 but lines only at 25, 50 and 75.
        for (double x = area.left; x <= area.right; x += sx)
            for (double y = area.top; y <= area.bottom; y += sy)
                pGM->FillEllipse(CVizoEllipse(CVizoPoint(x, y), mid, mid), br);
        return;
    }
    for (double x = area.left + sx; x < area.right; x += sx)
        pGM->DrawLineXY(x, area.top, x, area.bottom, br, mid);
    for (double y = area.top + sy; y < area.bottom; y += sy)
        pGM->DrawLineXY(area.left, y, area.right, y, br, mid);
}

namespace {

// With step 10, 14 and 15 give 10 and 16 gives 20. Rounding down with floor keeps this right below
// zero, where -3 lies between -10 and 0 and gives 0. The step must not be 0, which SnapToGrid
// checks first.
double SnapValue(double v, int step)
{
    // The nearer of the two grid lines around v; a tie goes to the lower.
    const double b = step * std::floor(v / step);
    return v - b <= b + step - v ? b : b + step;
}

double Whole(double v)
{
    return static_cast<double>(VIZOTruncInt(v));
}

} // namespace

// Returns TRUE only when the rectangle really changed, and otherwise leaves it untouched. The drag
// mode decides which edges may snap.
BOOL CVizoVisualContainer::SnapToGrid(CVizoRect& rect) const
{
    // Both bits, 0x20 and 0x2, must be set.
    if ((m_dwEditOptions & 0x22) != 0x22)
        return FALSE;
    const int stepX = VIZOTruncInt(m_sizeGrid.cx * m_sizeScaleRatio.cx);
    const int stepY = VIZOTruncInt(m_sizeGrid.cy * m_sizeScaleRatio.cy);
    if (stepX < 1 || stepY < 1)
        return FALSE;
    CVizoRect r = rect;
    // Modes 10 to 17 are the edges and corners as MoveTrackedObjects uses them: 13 is top left, 14
    // top right, 16 bottom left and 17 bottom right. Only the dragged edges snap; the others are
    // just made whole.
    const bool snapLeft = m_nDragMode == 10 || m_nDragMode == 13 || m_nDragMode == 16;
    const bool snapRight = m_nDragMode == 11 || m_nDragMode == 14 || m_nDragMode == 17;
    const bool snapTop = m_nDragMode == 12 || m_nDragMode == 13 || m_nDragMode == 14;
    const bool snapBottom = m_nDragMode == 15 || m_nDragMode == 16 || m_nDragMode == 17;
    const bool sizing = m_nDragMode >= 10 && m_nDragMode <= 17;
    if (sizing) {
        r.left = Whole(snapLeft ? SnapValue(rect.left, stepX) : rect.left);
        r.right = Whole(snapRight ? SnapValue(rect.right, stepX) : rect.right);
        r.top = Whole(snapTop ? SnapValue(rect.top, stepY) : rect.top);
        r.bottom = Whole(snapBottom ? SnapValue(rect.bottom, stepY) : rect.bottom);
    } else {
        // A move keeps the size: the left and top edges snap and the far edges follow. With step
        // 10, 14 to 44 becomes 10 to 40.
        const double w = rect.right - rect.left, h = rect.bottom - rect.top;
        r.right = Whole(Whole(SnapValue(rect.left, stepX)) + Whole(w));
        r.left = Whole(r.right - w);
        r.bottom = Whole(Whole(SnapValue(rect.top, stepY)) + Whole(h));
        r.top = Whole(r.bottom - h);
    }
    if (r == rect)
        return FALSE;
    rect = r;
    return TRUE;
}

// A size that is too small is not trimmed; the whole previous rectangle comes back. With a minimum
// of 10 by 10, going from 40 by 40 to 8 by 40 gives 40 by 40 again. Sizes are compared without
// sign because a rectangle may be turned over.
void CVizoVisualContainer::ClampToMinSize(const CVizoRect& rectPrev, CVizoRect& rect, CVizoSize sizeMin,
                                          BOOL bForceOneUnit)
{
    // A zero in either direction replaces the whole minimum with 1 by 1.
    if ((sizeMin.cx == 0 || sizeMin.cy == 0) && bForceOneUnit)
        sizeMin = CVizoSize(1, 1);
    if (std::fabs(rect.Width()) < sizeMin.cx || std::fabs(rect.Height()) < sizeMin.cy)
        rect = rectPrev;
}

BOOL CVizoVisualContainer::CloneObject(CVizoBaseVisualObject* pObject, const CVizoRect& rect)
{
    if (!pObject)
        return FALSE;
    CVizoBaseVisualObject* pCopy = pObject->CreateCopy();
    // An object that can't copy itself is replaced by a new one of the same runtime class, which
    // takes over only the rectangle set below.
    if (!pCopy) {
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        CObject* p = pClass ? pClass->CreateObject() : nullptr;
        pCopy = dynamic_cast<CVizoBaseVisualObject*>(p);
        if (!pCopy) {
            delete p;
            return FALSE;
        }
    }
    pCopy->SetRect(rect, FALSE);
    return Add(pCopy, TRUE);
}

// Moves only the tracking rectangles; the objects stay where they are until OnEditMouseUp. The
// distance is measured from the last point handled, as OnEditMouseMove advances m_ptDragStart
// after each call.
void CVizoVisualContainer::MoveTrackedObjects(const CVizoPoint& pt)
{
    if (m_nDragMode == 0 || IsNone(m_ptDragStart))
        return;
    double dx = pt.x - m_ptDragStart.x, dy = pt.y - m_ptDragStart.y;
    for (CVizoBaseVisualObject* p : m_lstSelected) {
        const CVizoRect old = p->GetTrackingRect();
        CVizoRect r = old;
        const bool keep = (p->GetEditFlags() & VIZO_EDIT_KEEP_PROPORTIONS) != 0;
        // At the top left and bottom right corners both directions must change alike, and the
        // larger step sets both: 8 and 3 become 8 and 8.
        if (keep && (m_nDragMode == 13 || m_nDragMode == 17)) {
            if (std::fabs(dy) < std::fabs(dx))
                dy = dx;
            else
                dx = dy;
        } else if (keep && (m_nDragMode == 14 || m_nDragMode == 16)) {
            // At the other two corners width and height grow with opposite signs. At the top
            // right, steps of 4 and -9 become 4 and -4, so the object grows by 4 both ways.
            if (std::fabs(dy) > std::fabs(dx))
                dy = -dx;
            else
                dx = -dy;
        }
        // Mode 2 moves the whole rectangle, and the others move the edges they are named for in
        // SnapToGrid.
        switch (m_nDragMode) {
        case 2: r.left += dx; r.right += dx; r.top += dy; r.bottom += dy; break;
        case 13: r.left += dx; r.top += dy; break;
        case 14: r.right += dx; r.top += dy; break;
        case 16: r.left += dx; r.bottom += dy; break;
        case 17: r.right += dx; r.bottom += dy; break;
        // With proportions kept, a side drag changes the other dimension by the same number of
        // units: moving the left edge by -5 widens the object by 5 and lowers its bottom by 5.
        case 10: r.left += dx; if (keep) r.bottom -= dx; break;
        case 11: r.right += dx; if (keep) r.bottom += dx; break;
        case 12: r.top += dy; if (keep) r.right -= dy; break;
        case 15: r.bottom += dy; if (keep) r.right += dy; break;
        default: break;
        }
        CVizoSize sizeMin;
        p->GetMinSize(sizeMin);
        // A step that would make the object too small is dropped, and its tracking rectangle stays
        // as it was.
        ClampToMinSize(old, r, sizeMin, TRUE);
        p->SetTrackingRect(r);
    }
}

// TRUE means that a drag has begun, with m_ptDragStart set for the move and release handlers. The
// mode is 0 for a rubber band or a new object, and otherwise comes from the hit object.
BOOL CVizoVisualContainer::OnEditMouseDown(int nButton, const CVizoPoint& pt, CVizoBaseVisualObject* pHit)
{
    if (nButton == 1 && !pHit) {
        ClearSelection(TRUE);
        OnSelectionChanged();
        return FALSE;
    }
    if (nButton != 0)
        return FALSE;
    m_nDragMode = 0;
    // Kept so that the change message at the end is sent only when the selection differs.
    const std::vector<CVizoBaseVisualObject*> before = m_lstSelected;
    if (pHit && !m_bAddMode) {
        const BOOL bWas = IsSelected(pHit);
        // With bit 0x10 Ctrl also means copying on release. Selecting again with Ctrl down would
        // unselect the object before it could be dragged, so a selected one is left alone.
        if (!((m_dwEditOptions & 0x10) && bWas)) {
            Select(pHit, KeyDown(VK_CONTROL));
            pHit->Redraw();
        }
        m_nDragMode = pHit->HitTest(pt);
    } else {
        ClearSelection(TRUE);
        // Where only one object may be selected a rubber band has no use, so no drag is started.
        if ((m_dwEditOptions & 0x1) && !m_bAddMode) {
            Redraw();
            OnSelectionChanged();
            return FALSE;
        }
    }
    m_ptDragCurr = m_ptDragStart = pt;
    if (m_bAddMode) {
        // A new object left from an unfinished drag is deleted before its pointer is replaced.
        delete m_pNewObject;
        m_pNewObject = CreateNewObject(pt);
        // Creation may give null, and the drag then acts as a rubber band.
        if (m_pNewObject)
            m_pNewObject->SetRect(CVizoRect(pt.x, pt.y, pt.x + 1, pt.y + 1), FALSE);
    }
    Redraw();
    if (before != m_lstSelected)
        OnSelectionChanged();
    return TRUE;
}

void CVizoVisualContainer::OnEditMouseMove(const CVizoPoint& pt)
{
    if (IsNone(m_ptDragStart))
        return;
    // Small movements near the press point are ignored so that a shaky click moves nothing. With a
    // threshold of 4, a shift of 3 and 4 is ignored, while 5 in either direction counts. Once an
    // object drag has advanced the start point this test no longer applies.
    if (m_ptDragStart == m_ptPressed && std::fabs(pt.x - m_ptPressed.x) <= m_sizeDragThreshold.cx &&
        std::fabs(pt.y - m_ptPressed.y) <= m_sizeDragThreshold.cy)
        return;
    if (m_nDragMode != 0) {
        MoveTrackedObjects(pt);
        if (m_bScrollBars) {
            // Each move event beyond an edge scrolls one step, and the argument is TRUE towards
            // the bottom or the right.
            if (m_ScrollBarV.IsVisible() && (pt.y > m_rect.bottom || pt.y < m_rect.top))
                m_ScrollBarV.ScrollStep(pt.y > m_rect.bottom);
            if (m_ScrollBarH.IsVisible() && (pt.x > m_rect.right || pt.x < m_rect.left))
                m_ScrollBarH.ScrollStep(pt.x > m_rect.right);
        }
        // The next event must add only its own distance: going from 10 to 15 and then 18 adds 5
        // and then 3.
        m_ptDragStart = pt;
    } else if (m_pNewObject) {
        CVizoRect r(m_ptDragStart.x, m_ptDragStart.y, m_ptDragCurr.x, m_ptDragCurr.y);
        if ((m_pNewObject->GetEditFlags() & VIZO_EDIT_KEEP_ORIENTATION) == 0)
            r.Normalize();
        m_pNewObject->SetRect(r, FALSE);
    }
    m_ptDragCurr = pt;
    if (m_nDragMode == 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
    Redraw();
}

void CVizoVisualContainer::OnEditMouseUp(int nButton, const CVizoPoint& pt)
{
    if (IsNone(m_ptDragStart))
        return;
    bool bSelChanged = false;
    if (m_nDragMode == 0) {
        // Mouse points are relative to the view and object rectangles to the content, so the
        // scroll offset is added: with an offset of 200, y = 30 becomes 230.
        CVizoRect band(m_ptDragStart.x + m_ptScrollOffset.x, m_ptDragStart.y + m_ptScrollOffset.y,
                       m_ptDragCurr.x + m_ptScrollOffset.x, m_ptDragCurr.y + m_ptScrollOffset.y);
        if (m_pNewObject) {
            CVizoBaseVisualObject* pNew = m_pNewObject;
            // Cleared before the object is handed over, so the member no longer points to an
            // object that the container holds or that is deleted below.
            m_pNewObject = nullptr;
            if ((pNew->GetEditFlags() & VIZO_EDIT_KEEP_ORIENTATION) == 0)
                band.Normalize();
            if (CanAddNewObject(pNew, band)) {
                pNew->SetRect(band, FALSE);
                // Add must come before Select, which refuses objects not in the container.
                Add(pNew, TRUE);
                Select(pNew, FALSE);
                bSelChanged = true;
            } else {
                delete pNew;
            }
            // Add mode ends after one attempt, whether or not the object was accepted.
            m_bAddMode = FALSE;
        } else {
            band.Normalize();
            for (CVizoBaseVisualObject* p : m_arObjects) {
                const CVizoRect r = NormalizedCopy(p->GetRect());
                // A partial overlap is enough, but touching is not: an object from 0 to 50 and a
                // band from 50 to 80 overlap by 0.
                const double w = std::min(r.right, band.right) - std::max(r.left, band.left);
                const double h = std::min(r.bottom, band.bottom) - std::max(r.top, band.top);
                if (w > 0 && h > 0) {
                    // Adding would unselect an object already selected, but the press that began
                    // the band has cleared the selection.
                    Select(p, TRUE);
                    bSelChanged = true;
                }
            }
        }
    } else {
        // True if an earlier move advanced the start point or the release itself is beyond the
        // threshold. A plain click sends no move messages.
        const bool bMoved = !(m_ptDragStart == m_ptPressed) ||
                            std::fabs(pt.x - m_ptPressed.x) > m_sizeDragThreshold.cx ||
                            std::fabs(pt.y - m_ptPressed.y) > m_sizeDragThreshold.cy;
        if (bMoved) {
            // A copy is walked because message handlers and added objects may change the selection
            // during the loop.
            const std::vector<CVizoBaseVisualObject*> selected = m_lstSelected;
            if (!selected.empty())
                NotifyObjectsMove(FALSE, FALSE);
            BOOL bChanged = FALSE;
            const bool bCopy = KeyDown(VK_CONTROL) && (m_dwEditOptions & 0x10);
            for (CVizoBaseVisualObject* p : selected) {
                const CVizoRect tracking = p->GetTrackingRect();
                if (tracking.IsRectEmpty())
                    continue;
                CVizoRect target = tracking;
                if ((p->GetEditFlags() & VIZO_EDIT_KEEP_ORIENTATION) == 0)
                    target.Normalize();
                bool bSnapped = false;
                if (p->HasTrackingRect()) {
                    const CVizoRect unsnapped = target;
                    bSnapped = SnapToGrid(target) != FALSE;
                    if (bSnapped) {
                        CVizoSize sizeMin;
                        p->GetMinSize(sizeMin);
                        // If snapping made the object too small, the unsnapped rectangle is used
                        // instead.
                        ClampToMinSize(unsnapped, target, sizeMin, TRUE);
                    }
                }
                // The object is already in place, but its tracking rectangle may still show the
                // unsnapped position.
                if (target == p->GetRect()) {
                    if (bSnapped && target != tracking)
                        p->SetTrackingRect(target);
                    continue;
                }
                // Keep the object reachable: never wholly above or left of the container.
                const double top = m_rect.top * m_sizeScaleRatio.cy, left = m_rect.left * m_sizeScaleRatio.cx;
                // The size is kept and 2 units stay in view: with the top at 0, -50 to -10 becomes
                // -38 to 2.
                if (top >= target.bottom) {
                    const double h = target.bottom - target.top;
                    target.bottom = top + 2;
                    target.top = target.bottom - h;
                }
                if (left >= target.right) {
                    const double w = target.right - target.left;
                    target.right = left + 2;
                    target.left = target.right - w;
                }
                if (bCopy) {
                    // The original keeps its rectangle, so copying alone does not set bChanged.
                    CloneObject(p, target);
                    if (bSnapped)
                        p->SetTrackingRect(target);
                } else {
                    const CVizoRect old = p->GetRect();
                    p->SetRect(target, FALSE);
                    // Compared again because the two shifts above may have brought the target back
                    // to the old rectangle.
                    if (old != target)
                        bChanged = TRUE;
                }
            }
            if (!selected.empty())
                NotifyObjectsMove(TRUE, bChanged);
        }
        // Windows recalculates the non-client area only when told that the frame changed. The
        // other flags keep size, position and order.
        if (m_bNcScrollBars && m_pWndOwner && m_pWndOwner->GetSafeHwnd())
            m_pWndOwner->SetWindowPos(nullptr, 0, 0, 0, 0,
                                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        AdjustScrollBars(TRUE);
    }
    // This value marks that no drag is active, so later moves and releases return at once until
    // the next press.
    m_ptDragStart = m_ptDragCurr = m_ptPressed = CVizoPoint(-1, -1);
    Redraw();
    // Sent last, so the handler finds the drag finished and the new selection complete.
    if (bSelChanged)
        OnSelectionChanged();
}

// Needs option bit 0x4. An arrow key is then taken even when nothing is selected; other keys
// return FALSE.
BOOL CVizoVisualContainer::OnEditKeyboardDown(UINT nChar)
{
    if ((m_dwEditOptions & 0x4) == 0)
        return FALSE;
    double dx = 0, dy = 0;
    switch (nChar) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    default: return FALSE;
    }
    // Shift turns the one-unit move into a one-unit resize.
    const bool bResize = KeyDown(VK_SHIFT);
    const std::vector<CVizoBaseVisualObject*> selected = m_lstSelected;
    if (!selected.empty())
        NotifyObjectsMove(FALSE, FALSE);
    BOOL bChanged = FALSE;
    for (CVizoBaseVisualObject* p : selected) {
        const DWORD f = p->GetEditFlags();
        if (!p->IsVisible() || (f & VIZO_EDIT_LOCKED))
            continue;
        CVizoRect r = p->GetRect();
        if (!bResize) {
            if (f & VIZO_EDIT_NOMOVE)
                continue;
            r.left += dx;
            r.right += dx;
            r.top += dy;
            r.bottom += dy;
        } else {
            if (f & VIZO_EDIT_NOSIZE)
                continue;
            double rx = dx, ry = dy;
            // Only one of the two steps is non-zero, and it is used for both directions: Left and
            // Up each shrink width and height by 1.
            if (f & VIZO_EDIT_KEEP_PROPORTIONS)
                rx = ry = dx != 0 ? dx : dy;
            // The left and top edges stay put while resizing.
            r.right += rx;
            r.bottom += ry;
            if ((f & VIZO_EDIT_KEEP_ORIENTATION) == 0)
                r.Normalize();
            CVizoSize sizeMin;
            p->GetMinSize(sizeMin);
            if (sizeMin.cx == 0 || sizeMin.cy == 0)
                sizeMin = CVizoSize(1, 1);
            // The object is skipped and the others still change: with a minimum width of 10, a
            // width of 10 can't go to 9.
            if (std::fabs(r.Width()) < sizeMin.cx || std::fabs(r.Height()) < sizeMin.cy)
                continue;
        }
        if (r != p->GetRect()) {
            // Both rectangles are set, because OnEditMouseUp takes its target from the tracking
            // one and must not find the old position there.
            p->SetTrackingRect(r);
            p->SetRect(r, FALSE);
            bChanged = TRUE;
        }
    }
    // Follows every "before" message, even when no object could be changed.
    if (!selected.empty())
        NotifyObjectsMove(TRUE, bChanged);
    if (bChanged)
        Redraw();
    return TRUE;
}
