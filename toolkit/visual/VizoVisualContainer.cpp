/*
 * Keeps an ordered list of visual objects for one owner window and passes drawing, mouse,
 * keyboard, gesture, scaling and accessibility calls on to them. List order is depth order:
 * drawing walks it forwards and hit testing backwards, so the last object lies on top. Changes to
 * the list or to the view rectangle end in AdjustLayout, which drops the cached image, runs the
 * optional layout object and lets AdjustScrollBars derive the bars from the objects' extents. The
 * scroll offset is held here and copied to each object, so a change to it must be followed by
 * ApplyScrollOffset. In edit mode, input that objects and bars leave over goes to the OnEdit
 * methods.
 */
#include "VizoVisualContainer.h"

#include "VizoControlsLayout.h"
#include "VizoDrawingHelpers.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoBaseVisualCtrl.h"
#include "ToolTipCtrl.h"
#include "VizoDiagramConnector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CVizoVisualContainer, CVizoBaseAccessibleObject)

namespace {

// The id a child object answers for itself.
VARIANT SelfId()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// RDW_UPDATENOW paints before RedrawWindow returns, so OnDraw can run inside a call to Redraw;
// finish state changes before calling it.
constexpr UINT kContainerRedrawFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;

// Edges count as inside: a rectangle ending at 100 meets one starting at 100. An empty rectangle
// can therefore meet too, which is why callers test for emptiness separately.
bool Meets(const CVizoRect& a, const CVizoRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Works on a copy, so an object whose right edge lies left of its left edge keeps that direction
// in its stored rectangle.
CVizoRect Normalized(CVizoRect r)
{
    r.Normalize();
    return r;
}

// Returns true when the repaint has been done through the layered host, so the caller must skip
// RedrawWindow. The window pointer must not be null; both callers check it first.
bool LayeredRedraw(CWnd* pWnd)
{
    if ((pWnd->GetExStyle() & WS_EX_LAYERED) == 0)
        return false;
    auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, pWnd);
    if (!pHost)
        return false;
    pHost->UpdateLayered();
    return true;
}

} // namespace

CVizoVisualContainer::CVizoVisualContainer(CWnd* pWndOwner)
    : m_pWndOwner(pWndOwner), m_brSelFill(CVizoColor(RGB(173, 216, 230), 1.0), 0.5),
      m_brSelOutline(CVizoColor(RGB(70, 130, 180), 1.0), 1.0), m_brGridLine(CVizoColor(RGB(245, 245, 245), 1.0)),
      m_brGridDot(CVizoColor(RGB(100, 149, 237), 1.0))
{
    // The system's own drag distances, so a small tremble during a click need not count as a drag.
    m_sizeDragThreshold = CVizoSize(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    m_ScrollBarV.SetHorizontal(FALSE);
    m_ScrollBarH.SetHorizontal(TRUE);
}

CVizoVisualContainer::~CVizoVisualContainer()
{
    // Must be set before RemoveAll, whose AdjustLayout call would otherwise go on to resize and
    // repaint the owner window during destruction.
    m_bIsDestroying = TRUE;
    delete m_pNewObject;
    m_pNewObject = nullptr;
    // The layout goes before the objects and its pointer is cleared, so nothing can run it on a
    // list that is being emptied.
    delete m_pLayout;
    m_pLayout = nullptr;
    RemoveAll();
}

// Returns the previous owner, also when nothing changes. The objects are switched without a redraw
// of their own; one repaint at the end covers them.
CWnd* CVizoVisualContainer::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pOld = m_pWndOwner;
    if (pWndOwner == m_pWndOwner)
        return pOld;
    m_pWndOwner = pWndOwner;
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SetOwner(pWndOwner, FALSE);
    if (bRedraw && pWndOwner && pWndOwner->GetSafeHwnd())
        Redraw();
    return pOld;
}

// An index of -1 means the default place: 0 for a connector, the end for anything else. With
// bAutoDestroy set the container owns the object and deletes it in Remove or RemoveAll; otherwise
// the caller keeps ownership and only the parent pointer is cleared there.
BOOL CVizoVisualContainer::InsertAt(CVizoBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy)
{
    if (!pObject)
        return FALSE;
    // Connectors go under the shapes.
    if (nIndex == -1)
        nIndex = pObject->IsKindOf(RUNTIME_CLASS(CVizoDiagramConnector)) ? 0 : GetCount();
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;
    // An object that is already listed keeps its place, whatever index was passed, but still takes
    // the owner, ownership flag, scroll offset and theme below. A second entry would lead to a
    // double delete in RemoveAll.
    if (Find(pObject) < 0)
        m_arObjects.insert(m_arObjects.begin() + nIndex, pObject);
    pObject->m_pParentContainer = this;
    pObject->SetOwner(m_pWndOwner, FALSE);
    pObject->m_bIsAutoDestroy = bAutoDestroy;
    // A late arrival must start with the current offset, or it would be drawn and hit as if the
    // view were not scrolled.
    pObject->SetScrollOffset(m_ptScrollOffset);
    if (!m_arColorThemes.empty()) {
        // The count goes first so that the object knows how many themes there are when one of them
        // is selected.
        pObject->SetColorThemeCount(GetColorThemeCount());
        if (m_nColorTheme >= 0)
            pObject->SetColorTheme(m_nColorTheme, FALSE);
    }
    OnAddObject(pObject);
    pObject->OnRepositionHook(this);
    AdjustLayout();
    return TRUE;
}

BOOL CVizoVisualContainer::Remove(CVizoBaseVisualObject* pObject, BOOL bRedraw)
{
    const int n = Find(pObject);
    if (n < 0)
        return FALSE;
    // The host's tip may show the text of the object that goes.
    if (auto* pCtrl = dynamic_cast<CVizoBaseVisualCtrl*>(GetOwner()))
        if (CToolTipCtrl* pTip = pCtrl->GetToolTip(); pTip != nullptr && pTip->GetSafeHwnd() != nullptr)
            pTip->Pop();
    // Called while the object is still listed and alive, so the hook can drop it from the
    // selection before the pointer may become invalid.
    OnRemoveObject(pObject);
    m_arObjects.erase(m_arObjects.begin() + n);
    // After the delete the caller's pointer is dangling; an object without auto-destroy survives
    // and merely loses its parent.
    if (pObject->m_bIsAutoDestroy)
        delete pObject;
    else
        pObject->m_pParentContainer = nullptr;
    AdjustLayout();
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Brings a new object to the container's scale. Its top left corner stays where the caller put it
// and only the size grows: going from ratio 1 to 2, a rectangle of 10, 10, 60, 30 becomes 10, 10,
// 110, 50. OnScaleRatioChanged, by contrast, scales positions as well.
void CVizoVisualContainer::OnAddObject(CVizoBaseVisualObject* pObject)
{
    const CVizoSize old = pObject->GetScaleRatio();
    if (old != m_sizeScaleRatio) {
        // The new ratio is stored before the hook runs, because the hook receives only the old
        // one.
        pObject->m_sizeScaleRatio = m_sizeScaleRatio;
        pObject->OnScaleRatioChanged(old);
    }
    const CVizoRect r = pObject->GetRect();
    // A zero old ratio would divide by zero below, and an empty rectangle has no size to scale.
    if (r.IsRectEmpty() || old.cx == 0 || old.cy == 0)
        return;
    const double fx = m_sizeScaleRatio.cx / old.cx, fy = m_sizeScaleRatio.cy / old.cy;
    pObject->SetRect(CVizoRect(r.left, r.top, r.left + r.Width() * fx, r.top + r.Height() * fy), FALSE);
}

void CVizoVisualContainer::OnRemoveObject(CVizoBaseVisualObject* pObject)
{
    m_lstSelected.erase(std::remove(m_lstSelected.begin(), m_lstSelected.end(), pObject), m_lstSelected.end());
}

void CVizoVisualContainer::RemoveAll()
{
    m_lstSelected.clear();
    std::vector<CVizoBaseVisualObject*> objects;
    // The list is emptied before the first delete, so a destructor that calls back into the
    // container finds no half-deleted objects in it.
    objects.swap(m_arObjects);
    for (CVizoBaseVisualObject* p : objects) {
        if (p->m_bIsAutoDestroy)
            delete p;
        else
            p->m_pParentContainer = nullptr;
    }
    AdjustLayout();
}

int CVizoVisualContainer::Find(const CVizoBaseVisualObject* pObject) const
{
    auto it = std::find(m_arObjects.begin(), m_arObjects.end(), pObject);
    return it == m_arObjects.end() ? -1 : static_cast<int>(it - m_arObjects.begin());
}

CVizoBaseVisualObject* CVizoVisualContainer::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arObjects[static_cast<size_t>(nIndex)];
}

// Returns the topmost visible object under a client point, or null when there is none or when a
// scroll bar inside the client area covers it.
CVizoBaseVisualObject* CVizoVisualContainer::HitTestObject(const CPoint& point) const
{
    const CVizoPoint pt(point.x, point.y);
    // Bars in the client area lie above the objects and hide them from the mouse. Bars in the
    // non-client area use window coordinates, so comparing them with a client point would be
    // meaningless.
    if (!m_bNcScrollBars &&
        (m_ScrollBarV.GetRect().PtInRect(pt) || m_ScrollBarH.GetRect().PtInRect(pt) ||
         (!m_rectCorner.IsRectEmpty() && m_rectCorner.PtInRect(pt))))
        return nullptr;
    // While this flag is set, a selected object wins over others lying above it. OnMouseUp and
    // OnCancelMode clear the flag.
    if (m_bHitTestSelectedFirst)
        for (CVizoBaseVisualObject* p : m_lstSelected)
            if (p->HitTest(pt) != 0)
                return p;
    for (auto it = m_arObjects.rbegin(); it != m_arObjects.rend(); ++it) {
        CVizoBaseVisualObject* p = *it;
        if (!p->IsVisible())
            continue;
        // A cheap rejection before the object's own test. Objects with handles skip it, as a
        // handle may reach outside the rectangle. The tolerance widens the rectangle on each side:
        // with 3, an object spanning 10 to 50 passes from 7 to 53.
        if (p->GetHandles().empty()) {
            CVizoRect r = p->ScrolledRect(Normalized(p->GetRect()));
            const double tol = p->GetHitTestTolerance();
            if (tol > 0) {
                r.left -= tol;
                r.top -= tol;
                r.right += tol;
                r.bottom += tol;
            }
            if (!r.PtInRect(pt))
                continue;
        }
        if (p->HitTest(pt) != 0)
            return p;
    }
    return nullptr;
}

CVizoRect CVizoVisualContainer::GetBoundsRect(BOOL bVisibleOnly) const
{
    CVizoRect bounds;
    for (const CVizoBaseVisualObject* p : m_arObjects) {
        if (bVisibleOnly && !p->IsVisible())
            continue;
        const CVizoRect& r = p->GetRect();
        // An empty union cannot be merged, since its zero edges would pull the result towards the
        // origin; the next rectangle replaces it instead. For example 10, 10, 50, 50 and 40, 0,
        // 90, 30 give 10, 0, 90, 50.
        if (bounds.IsRectEmpty()) {
            bounds = r;
            continue;
        }
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

BOOL CVizoVisualContainer::IsAnyObjectDirty() const
{
    return std::any_of(m_arObjects.begin(), m_arObjects.end(), [](const CVizoBaseVisualObject* p) { return p->IsDirty(); });
}

void CVizoVisualContainer::SetObjectsDirty(BOOL bDirty)
{
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SetDirty(bDirty, FALSE);
}

void CVizoVisualContainer::SetObjectsEnabled(int nEnabled)
{
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SetEnabled(nEnabled);
}

void CVizoVisualContainer::SetEditMode(BOOL bSet)
{
    // The negations compare truth values, so a BOOL of 2 counts as equal to TRUE.
    if (!m_bIsEditMode == !bSet)
        return;
    // The selection is cleared while edit mode is still on, and without a redraw, as the Redraw
    // below shows the final state once.
    if (!bSet)
        ClearSelection(FALSE);
    m_bIsEditMode = bSet;
    m_ImageCache.Destroy();
    Redraw();
}

// Moves the view and, on request, the objects with it. Their rectangles are shifted directly
// rather than through SetRect, so overrides of SetRect are not told of the move.
void CVizoVisualContainer::SetRect(const CVizoRect& rect, BOOL bMoveObjects, BOOL bRedraw)
{
    if (rect == m_rect)
        return;
    const CVizoRect old = m_rect;
    m_rect = rect;
    if (bMoveObjects) {
        // From an empty rectangle the objects move by the full new position, as though they had
        // been placed relative to 0, 0. Later moves use the difference: a left edge going from 10
        // to 25 shifts them by 15.
        const double dx = old.IsRectEmpty() ? rect.left : rect.left - old.left;
        const double dy = old.IsRectEmpty() ? rect.top : rect.top - old.top;
        for (CVizoBaseVisualObject* p : m_arObjects) {
            p->m_rect.left += dx;
            p->m_rect.right += dx;
            p->m_rect.top += dy;
            p->m_rect.bottom += dy;
        }
    }
    AdjustLayout();
    if (bRedraw)
        Redraw();
}

void CVizoVisualContainer::SetDrawDynamicObjectsOnTop(BOOL bSet)
{
    m_bDrawDynamicObjectsOnTop = bSet;
    SetObjectsDirty(TRUE);
}

void CVizoVisualContainer::EnableScrollBars(BOOL bEnable, const CVizoVisualScrollBarColorTheme* pTheme, int nStyle)
{
    m_bScrollBars = bEnable;
    if (bEnable) {
        if (pTheme) {
            m_ScrollBarV.m_ColorTheme.CopyFrom(*pTheme);
            m_ScrollBarH.m_ColorTheme.CopyFrom(*pTheme);
        }
        // The style is applied after the copied theme, so it has the last word on whatever both of
        // them set.
        m_ScrollBarV.SetColorTheme(nStyle);
        m_ScrollBarH.SetColorTheme(nStyle);
    }
    AdjustLayout();
}

// Does nothing while redraw is disallowed, without a live window or with an empty view, so it can
// be called during setup.
void CVizoVisualContainer::Redraw()
{
    if (!m_bIsRedrawAllowed || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd() || m_rect.IsRectEmpty())
        return;
    if (LayeredRedraw(m_pWndOwner))
        return;
    m_pWndOwner->RedrawWindow(nullptr, nullptr, kContainerRedrawFlags);
}

void CVizoVisualContainer::RedrawRect(const CVizoRect& rect)
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd() || m_rect.IsRectEmpty())
        return;
    // A layered host is refreshed through UpdateLayered, which takes no rectangle, so the
    // requested area matters only for ordinary windows.
    if (LayeredRedraw(m_pWndOwner))
        return;
    const RECT rc = static_cast<RECT>(rect);
    m_pWndOwner->RedrawWindow(&rc, nullptr, kContainerRedrawFlags);
}

void CVizoVisualContainer::OnChangeVisualManager()
{
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->OnChangeVisualManager();
    m_ScrollBarV.OnChangeVisualManager();
    m_ScrollBarH.OnChangeVisualManager();
}

void CVizoVisualContainer::EndUpdate()
{
    // A surplus call is ignored, since the lock does not go below zero. With nested updates only
    // the outermost call lays out, and only if some AdjustLayout was held back meanwhile.
    if (m_nUpdateLock > 0 && --m_nUpdateLock == 0 && m_bLayoutPending) {
        m_bLayoutPending = FALSE;
        AdjustLayout();
    }
}

void CVizoVisualContainer::AdjustLayout()
{
    // The cached image is dropped even while updates are locked, so a paint before EndUpdate
    // cannot show an outdated picture.
    m_ImageCache.Destroy();
    if (m_nUpdateLock > 0) {
        m_bLayoutPending = TRUE;
        return;
    }
    // Printing and rendering must not move objects or touch the window halfway through their
    // output.
    if (m_bIsPrinting || m_bIsRendering || m_bIsDestroying)
        return;
    if (m_pLayout) {
        m_pLayout->AdjustLayout();
    } else if (m_pWndOwner && m_pWndOwner->GetSafeHwnd() && m_bNcScrollBars) {
        // SWP_FRAMECHANGED makes Windows work out the non-client area again without moving or
        // resizing the window; GetNonClientMargins supplies the matching widths.
        m_pWndOwner->SetWindowPos(nullptr, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    AdjustScrollBars(TRUE);
}

void CVizoVisualContainer::SetScrollOffset(const CVizoPoint& pt)
{
    m_ptScrollOffset = pt;
    ApplyScrollOffset();
}

void CVizoVisualContainer::ApplyScrollOffset()
{
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SetScrollOffset(m_ptScrollOffset);
}

// Rebuilds both bars from the objects' unscrolled extents, then brings the container's offset, the
// bars' offsets and the objects' offsets into agreement. It runs in that order because the limits
// depend on the extents, and the bars' own clamping depends on their rectangles.
void CVizoVisualContainer::AdjustScrollBars(BOOL bRedraw)
{
    CVizoRect R = m_rect;
    // Non-client bars are placed in window coordinates starting at 0, 0, whereas client bars
    // follow the view rectangle.
    if (m_bNcScrollBars && m_pWndOwner && m_pWndOwner->GetSafeHwnd()) {
        CRect rw;
        m_pWndOwner->GetWindowRect(&rw);
        R = CVizoRect(0, 0, rw.Width(), rw.Height());
    }
    m_ScrollBarV.SetOwnerContainer(this);
    m_ScrollBarH.SetOwnerContainer(this);
    // Saved before Reset, so that the user's scroll position can be restored further down.
    const double oldV = m_ScrollBarV.m_dblOffset, oldH = m_ScrollBarH.m_dblOffset;
    m_ScrollBarV.Reset();
    m_ScrollBarH.Reset();
    m_rectCorner.SetRectEmpty();
    m_dblExtentWidth = m_dblExtentHeight = 0;

    CVizoRect rectH, rectV;
    if (m_bScrollBars) {
        double maxRight = 0, maxBottom = 0;
        for (const CVizoBaseVisualObject* p : m_arObjects) {
            const CVizoRect& r = p->GetRect();
            // NaN edges count as nothing.
            if (std::max(r.left, r.right) > maxRight)
                maxRight = std::max(r.left, r.right);
            if (std::max(r.top, r.bottom) > maxBottom)
                maxBottom = std::max(r.top, r.bottom);
        }
        const double cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
        // Each test leaves room for the other bar, whether or not it will show. With a view ending
        // at 300 and a bar 17 wide, an object reaching 283 already brings up the horizontal bar.
        const bool needH = maxRight >= m_rect.right - cxV;
        const bool needV = maxBottom >= m_rect.bottom - cyH;
        if (needH) {
            m_dblExtentWidth = maxRight;
            // One unit is left at the edge for the frame. In a 300 by 200 area with 17-unit bars,
            // the horizontal one is 1, 182, 299, 199, and its right edge moves to 282 when both
            // show, so that the two do not overlap.
            rectH = CVizoRect(R.left + 1, R.bottom - 1 - cyH, R.right - 1, R.bottom - 1);
            if (needV)
                rectH.right -= cxV;
        }
        if (needV) {
            m_dblExtentHeight = maxBottom;
            rectV = CVizoRect(R.right - 1 - cxV, R.top + 1, R.right - 1, R.bottom - 1);
            if (needH)
                rectV.bottom -= cyH;
        }
        if (needH && needV) {
            // Starts one unit before the bars' ends, at 281, 181 in the example above. The corner
            // is filled before the bars are drawn, so they cover the overlap and no gap is left.
            m_rectCorner = CVizoRect(R.right - 1 - cxV - 1, R.bottom - 1 - cyH - 1, R.right - 1, R.bottom - 1);
        }
    }
    m_ScrollBarH.m_dblTotal = m_dblExtentWidth;
    m_ScrollBarV.m_dblTotal = m_dblExtentHeight;
    const CVizoPoint oldOffset = m_ptScrollOffset;
    // The negated test also turns a NaN offset into 0. With the bars switched off both extents are
    // 0, so the view returns to its origin.
    auto clamp = [](double v, double hi) { return !(v > 0) ? 0.0 : std::min(v, hi); };
    m_ptScrollOffset.x = clamp(m_ptScrollOffset.x, m_dblExtentWidth);
    m_ptScrollOffset.y = clamp(m_ptScrollOffset.y, m_dblExtentHeight);
    if (!(m_ptScrollOffset == oldOffset))
        ApplyScrollOffset();
    // Without bars the work ends here: the objects are not marked dirty and no redraw follows, so
    // callers that need one must ask for it.
    if (!m_bScrollBars)
        return;
    m_ScrollBarH.m_dblOffset = clamp(oldH, m_ScrollBarH.m_dblTotal);
    m_ScrollBarV.m_dblOffset = clamp(oldV, m_ScrollBarV.m_dblTotal);
    m_ScrollBarH.SetRect(rectH);
    m_ScrollBarV.SetRect(rectV);
    // Keep the bars and the offset the same.
    m_ScrollBarH.m_dblOffset = m_ScrollBarH.ClampOffset(m_ScrollBarH.m_dblOffset);
    m_ScrollBarV.m_dblOffset = m_ScrollBarV.ClampOffset(m_ScrollBarV.m_dblOffset);
    // The thumbs depend on total, rectangle and offset, so they are recalculated after all three
    // are settled.
    m_ScrollBarH.RecalcThumb();
    m_ScrollBarV.RecalcThumb();
    // The bar's limit can be tighter than the full extent used above, so its clamped offset
    // replaces the container's. A hidden bar has no say.
    if (m_ScrollBarH.IsVisible() && m_ptScrollOffset.x != m_ScrollBarH.m_dblOffset) {
        m_ptScrollOffset.x = m_ScrollBarH.m_dblOffset;
        ApplyScrollOffset();
    }
    if (m_ScrollBarV.IsVisible() && m_ptScrollOffset.y != m_ScrollBarV.m_dblOffset) {
        m_ptScrollOffset.y = m_ScrollBarV.m_dblOffset;
        ApplyScrollOffset();
    }
    SetObjectsDirty(TRUE);
    if (bRedraw)
        Redraw();
}

// Adds the change without clamping it. The caller must pass the difference between two offsets the
// bar allows, as OnGesturePan does, or the container and the bar drift apart.
void CVizoVisualContainer::OnScroll(CVizoVisualScrollBar* pScrollBar, double dblDelta)
{
    if (pScrollBar == &m_ScrollBarV)
        m_ptScrollOffset.y += dblDelta;
    else if (pScrollBar == &m_ScrollBarH)
        m_ptScrollOffset.x += dblDelta;
    ApplyScrollOffset();
    // Dirty objects make OnDraw rebuild a cached image, which would otherwise still show the old
    // position.
    SetObjectsDirty(TRUE);
    Redraw();
}

// Scales the objects about the origin of the coordinates, but leaves the repaint to the caller;
// OnMouseWheel, for instance, calls Redraw itself.
void CVizoVisualContainer::SetScaleRatio(const CVizoSize& ratio)
{
    // Zero, negative and non-finite ratios are refused: they would collapse
    // or blow up every rectangle.
    if (!(ratio.cx > 0) || !(ratio.cy > 0) || !std::isfinite(ratio.cx) || !std::isfinite(ratio.cy))
        return;
    if (ratio == m_sizeScaleRatio)
        return;
    const CVizoSize old = m_sizeScaleRatio;
    // Stored before OnScaleRatioChanged, which reads the new ratio from this member and gets only
    // the old one as an argument.
    m_sizeScaleRatio = ratio;
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SetScaleRatio(ratio);
    OnScaleRatioChanged(old);
    if (m_bScrollBars)
        AdjustScrollBars(FALSE);
}

void CVizoVisualContainer::OnScaleRatioChanged(const CVizoSize& old)
{
    if (old.cx == 0 || old.cy == 0)
        return;
    // Only the step between the ratios is applied, since the rectangles already hold the old
    // scale. From 1.5 to 3 the factor is 2, so 10, 20, 30, 40 becomes 20, 40, 60, 80.
    const double fx = m_sizeScaleRatio.cx / old.cx, fy = m_sizeScaleRatio.cy / old.cy;
    for (CVizoBaseVisualObject* p : m_arObjects) {
        const CVizoRect r = p->GetRect();
        p->SetRect(CVizoRect(r.left * fx, r.top * fy, r.right * fx, r.bottom * fy), FALSE);
    }
}

void CVizoVisualContainer::OnFillBackground(CVizoGraphicsManager* pGM)
{
    if (!pGM)
        return;
    // An empty fill leaves the background untouched, though edit option 0x2 still brings the grid.
    if (m_brFill.IsEmpty()) {
        if (m_bIsEditMode && (m_dwEditOptions & 0x2))
            OnDrawGrid(pGM);
        return;
    }
    CVizoRect r = m_rect;
    if (m_bScaleBackground) {
        // Unequal ratios are averaged, so the background keeps its proportions: 1 and 2 scale both
        // directions by 1.5.
        const double s = m_sizeScaleRatio.cx == m_sizeScaleRatio.cy ? m_sizeScaleRatio.cx
                                                                    : (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2;
        r = CVizoRect(r.left * s, r.top * s, r.right * s, r.bottom * s);
    }
    r.left -= m_ptScrollOffset.x;
    r.top -= m_ptScrollOffset.y;
    pGM->FillRectangle(r, m_brFill);
    if (m_bIsEditMode && (m_dwEditOptions & 0x2))
        OnDrawGrid(pGM);
}

void CVizoVisualContainer::OnDrawFrame(CVizoGraphicsManager* pGM)
{
    if (!pGM || (m_bNcScrollBars && m_bScrollBars))
        return;
    CVizoRect frame = m_rect;
    // Kinds other than GDI get the frame one unit further in at the right and bottom: a view of
    // 200 by 100 puts those lines at 199 and 99.
    if (pGM->GetType() != CVizoGraphicsManager::KindGDI) {
        frame.right -= 1;
        frame.bottom -= 1;
    }
    if (!m_brOutline.IsEmpty()) {
        pGM->DrawRectangle(frame, m_brOutline, 1.0);
        // An opaque outline is the whole frame. Otherwise a visible bar calls for a frame in a
        // solid colour, taken from the fill first and then from the outline.
        if (m_brOutline.GetOpacity() == 1.0)
            return;
    }
    if (!m_ScrollBarV.IsVisible() && !m_ScrollBarH.IsVisible())
        return;
    const CVizoColor c = !m_brFill.IsEmpty() ? m_brFill.GetColor()
                         : !m_brOutline.IsEmpty() ? m_brOutline.GetColor()
                                                  : CVizoColor(1, 1, 1);
    pGM->DrawRectangle(frame, CVizoBrush(c, 1.0), 1.0);
}

// One pass over the objects, bottom to top. OnDraw uses flags 3 for a single full pass, or 1
// followed later by 2 when dynamic objects go on top. Each object's rectangle and cache flag are
// changed for the call and put back afterwards, so an early exit added to this loop must restore
// them too.
void CVizoVisualContainer::DrawObjects(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags,
                                       const CVizoPoint& ptOffset)
{
    for (CVizoBaseVisualObject* p : m_arObjects) {
        const BOOL bCache = p->m_bCacheImage;
        // An object's own image cache is used only when the container does not cache and dynamic
        // objects are drawn separately.
        if (m_bCacheImage || !m_bDrawDynamicObjectsOnTop)
            p->m_bCacheImage = FALSE;
        const CVizoRect saved = p->m_rect;
        const bool bOffset = ptOffset.x != 0 || ptOffset.y != 0 || ptOffset.z != 0;
        // The rectangle is shifted directly, since SetRect could have side effects in an override.
        // SetDrawOffset passes the same shift on for coordinates the object keeps elsewhere.
        if (bOffset)
            p->m_rect = CVizoRect(saved.left - ptOffset.x, saved.top - ptOffset.y, saved.right - ptOffset.x,
                                  saved.bottom - ptOffset.y);
        const CVizoRect r = Normalized(p->m_rect);
        // Objects outside the clip are skipped and keep their dirty flag, which is cleared only
        // after real drawing.
        if (!r.IsRectEmpty() && p->IsVisible() && Meets(r, rectClip)) {
            p->SetDrawOffset(CVizoPoint(-ptOffset.x, -ptOffset.y, -ptOffset.z));
            p->OnDraw(pGM, rectClip, dwFlags);
            p->ResetDrawOffset();
            p->SetDirty(FALSE, FALSE);
        }
        p->m_bCacheImage = bCache;
        p->m_rect = saved;
    }
}

void CVizoVisualContainer::DrawTrackingRects(CVizoGraphicsManager* pGM)
{
    if (!m_bIsEditMode || m_bIsPrinting || m_bIsRendering)
        return;
    for (CVizoBaseVisualObject* p : m_lstSelected)
        p->OnDrawTrackingRect(pGM, m_brSelOutline, m_brSelFill);
}

// Draws from the cached image when there is one, else directly; then come dynamic objects, edit
// marks, the object being added, the frame and the client scroll bars. This order decides what
// covers what.
void CVizoVisualContainer::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip)
{
    if (!pGM)
        return;
    // Edit mode draws directly each time, so the picture follows every change without a rebuild of
    // the image.
    if (m_bIsEditMode)
        m_ImageCache.Destroy();
    const DWORD dwFlags = m_bDrawDynamicObjectsOnTop ? 1 : 3;
    // The image is made anew when it is missing or an object is dirty. A manager that already
    // draws into a target image does not start a rebuild.
    if (m_bCacheImage && pGM->GetTargetImage() == nullptr && !m_bIsEditMode &&
        (m_ImageCache.IsEmpty() || IsAnyObjectDirty())) {
        m_ImageCache.Destroy();
        const CVizoRect bounds = GetBoundsRect(TRUE);
        // The image covers at least the view and runs one unit past the visible objects on the
        // right and below, so their last line is not cut off.
        CVizoRect rectImage = m_rect;
        rectImage.right = std::max(m_rect.right, bounds.right + 1);
        rectImage.bottom = std::max(m_rect.bottom, bounds.bottom + 1);
        CVizoGraphicsManager* pOff = pGM->CreateOffScreenManager(rectImage, &m_ImageCache);
        if (pOff) {
            const CVizoRect saved = m_rect;
            // The background and frame methods read this member, so it is moved to the image's
            // origin for the time being and must be restored before anything is drawn on the
            // screen.
            m_rect = CVizoRect(0, 0, rectImage.Width(), rectImage.Height());
            if (pOff->BeginDraw()) {
                OnFillBackground(pOff);
                // Shifting by the view's corner moves the objects into the image: with the view at
                // 100, 50, an object at 120, 60 lands at 20, 10.
                DrawObjects(pOff, m_rect, dwFlags, saved.TopLeft());
                OnDrawFrame(pOff);
                pOff->EndDraw();
            }
            delete pOff;
            m_rect = saved;
        }
    }
    // Tested again here, because the off-screen manager may not have been created or may have
    // failed to begin; the direct path below then does the drawing.
    const bool bCached = m_bCacheImage && !m_ImageCache.IsEmpty();
    if (bCached) {
        pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
    } else {
        OnFillBackground(pGM);
        // The feature bit decides the depth of the rubber band: without it the band is painted
        // here, under the objects; with it, further down and over them.
        if ((pGM->GetFeatureMask() & 1) == 0 && !RubberBand().IsRectEmpty())
            DrawSelectionRect(pGM, RubberBand());
        DrawObjects(pGM, rectClip, dwFlags, m_ptScrollOffset);
    }
    if (m_bDrawDynamicObjectsOnTop)
        DrawObjects(pGM, rectClip, 2, m_ptScrollOffset);
    if (m_bScrollOffsetValid) {
        if (!bCached)
            DrawTrackingRects(pGM);
        if ((pGM->GetFeatureMask() & 1) != 0 && !RubberBand().IsRectEmpty())
            DrawSelectionRect(pGM, RubberBand());
        if (m_pNewObject)
            m_pNewObject->OnDraw(pGM, rectClip, 3);
        // A cached image already contains the frame.
        if (!bCached)
            OnDrawFrame(pGM);
    }
    if (!m_bNcScrollBars) {
        // Emptiness of the clip is tested on its own, because Meets accepts an empty rectangle
        // that touches.
        if (!m_rectCorner.IsRectEmpty() && !rectClip.IsRectEmpty() && Meets(m_rectCorner, rectClip))
            pGM->FillRectangle(m_rectCorner, m_ScrollBarV.m_ColorTheme.m_brFace);
        for (CVizoVisualScrollBar* pBar : {&m_ScrollBarV, &m_ScrollBarH})
            if (pBar->IsVisible() && !rectClip.IsRectEmpty() && Meets(pBar->GetRect(), rectClip))
                pBar->Draw(pGM);
    }
}

// The rectangle receives four border widths, not coordinates, and stays as it was when the bars do
// not live in the non-client area.
void CVizoVisualContainer::GetNonClientMargins(CRect& rect)
{
    if (!m_bNcScrollBars || !m_bScrollBars)
        return;
    // Bar visibility depends on the current extents, so it is settled before the widths are read.
    // No redraw is requested, as this is only a measurement.
    AdjustScrollBars(FALSE);
    rect.left = 1;
    rect.top = 1;
    // The two extra units are the frame outside the bar and the gap between bar and view: a bar 17
    // wide takes 19.
    rect.right = m_ScrollBarV.IsVisible() ? ::GetSystemMetrics(SM_CXVSCROLL) + 2 : 1;
    rect.bottom = m_ScrollBarH.IsVisible() ? ::GetSystemMetrics(SM_CYHSCROLL) + 2 : 1;
}

void CVizoVisualContainer::OnDrawNonClient(CVizoGraphicsManager* pGM, const CVizoRect& rectWindow)
{
    if (!pGM || !m_bNcScrollBars || !m_bScrollBars)
        return;
    if (!m_rectCorner.IsRectEmpty())
        pGM->FillRectangle(m_rectCorner, m_ScrollBarV.m_ColorTheme.m_brFace);
    // The column and row between the view and its bars are frame too: in
    // the view's colour, or a stale line would run along the view. One unit
    // more on each side and at the start, so a manager that fills between
    // pixel centres still covers every pixel: the client area is clipped
    // out, and the bars and the frame, drawn next, cover their part.
    const CVizoBrush brGap(!m_brFill.IsEmpty() ? m_brFill.GetColor() : m_ScrollBarV.m_ColorTheme.m_brFace.GetColor(), 1.0);
    if (m_ScrollBarV.IsVisible()) {
        const CVizoRect& r = m_ScrollBarV.GetRect();
        pGM->FillRectangle(CVizoRect(r.left - 2, r.top - 1, r.left + 1, r.bottom), brGap);
    }
    if (m_ScrollBarH.IsVisible()) {
        const CVizoRect& r = m_ScrollBarH.GetRect();
        pGM->FillRectangle(CVizoRect(r.left - 1, r.top - 2, r.right, r.top + 1), brGap);
    }
    m_ScrollBarV.Draw(pGM);
    m_ScrollBarH.Draw(pGM);
    // The frame comes last, over the ends of the gap strips, which were made longer on purpose.
    CVizoRect frame = rectWindow;
    if (pGM->GetType() != CVizoGraphicsManager::KindGDI) {
        frame.right -= 1;
        frame.bottom -= 1;
    }
    if (!m_brOutline.IsEmpty() && m_brOutline.GetOpacity() == 1.0) {
        pGM->DrawRectangle(frame, m_brOutline, 1.0);
        return;
    }
    const CVizoColor c = !m_brOutline.IsEmpty() ? m_brOutline.GetColor()
                         : !m_brFill.IsEmpty()  ? m_brFill.GetColor()
                                                : CVizoColor(1, 1, 1);
    pGM->DrawRectangle(frame, CVizoBrush(c, 1.0), 1.0);
}

BOOL CVizoVisualContainer::OnNcMouseDown(int nButton, const CVizoPoint& pt)
{
    if (nButton != 0 || !m_bNcScrollBars)
        return FALSE;
    return m_ScrollBarV.OnMouseDown(pt) || m_ScrollBarH.OnMouseDown(pt);
}

BOOL CVizoVisualContainer::OnNcMouseUp(int, const CVizoPoint&)
{
    // Read before ResetState wipes it, so that a redraw happens only if a bar was really being
    // dragged or pressed.
    const bool bWas = m_ScrollBarV.IsDragging() || m_ScrollBarH.IsDragging() || m_ScrollBarV.IsButton1Pressed() ||
                      m_ScrollBarV.IsButton2Pressed() || m_ScrollBarH.IsButton1Pressed() ||
                      m_ScrollBarH.IsButton2Pressed();
    m_ScrollBarV.ResetState();
    m_ScrollBarH.ResetState();
    if (bWas)
        Redraw();
    return TRUE;
}

void CVizoVisualContainer::OnNcMouseMove(const CPoint& ptScreen)
{
    if (!m_bNcScrollBars || !m_bScrollBars || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    // The bars lie in window coordinates.
    CRect rw;
    m_pWndOwner->GetWindowRect(&rw);
    // For a window at 500, 300, the screen point 510, 320 becomes 10, 20.
    const CVizoPoint pt(ptScreen.x - rw.left, ptScreen.y - rw.top);
    m_ScrollBarV.OnMouseMove(pt);
    m_ScrollBarH.OnMouseMove(pt);
}

// Offers the press to the object under the pointer first, then to the client bars and last to the
// editing code. HitTestObject finds nothing over a client bar, so an object below it cannot take
// the press.
BOOL CVizoVisualContainer::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    m_ptPressed = pt;
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    if (p && p->OnMouseDown(nButton, pt))
        return TRUE;
    if (!m_bNcScrollBars && nButton == 0 && (m_ScrollBarV.OnMouseDown(pt) || m_ScrollBarH.OnMouseDown(pt)))
        return TRUE;
    if (!m_bIsEditMode)
        return FALSE;
    return OnEditMouseDown(nButton, pt, p);
}

void CVizoVisualContainer::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    // Cleared before the hit test, so the release goes by depth order again.
    m_bHitTestSelectedFirst = FALSE;
    m_ScrollBarV.ResetState();
    m_ScrollBarH.ResetState();
    // A captured object gets the release wherever the pointer is. The loop is left at once after
    // the call, so it does not go on over a list the handler may have changed.
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->IsCaptured()) {
            p->OnMouseUp(nButton, pt);
            return;
        }
    if (CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y))))
        p->OnMouseUp(nButton, pt);
    if (m_bIsEditMode)
        OnEditMouseUp(nButton, pt);
    // A press without a drag ends here; -1, -1 stands for no point. While a drag start is set, the
    // press point is kept.
    if (!IsNone(m_ptPressed) && IsNone(m_ptDragStart))
        m_ptPressed = CVizoPoint(-1, -1);
}

// Tries the possible takers in order of priority: a bar being dragged, a bar under the pointer, a
// captured object, and finally the object under the pointer. Each of the first three ends the
// handling, so objects do not react while a bar is in use.
void CVizoVisualContainer::OnMouseMove(const CVizoPoint& pt)
{
    if (m_ScrollBarH.OnDrag(pt) || m_ScrollBarV.OnDrag(pt))
        return;
    if (m_bScrollBars && (m_ScrollBarV.OnMouseMove(pt) || m_ScrollBarH.OnMouseMove(pt)))
        return;
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->IsCaptured()) {
            p->OnMouseMove(pt);
            return;
        }
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->IsHovered() && !Normalized(p->GetRect()).PtInRect(pt)) {
            // Cleared before the call, so a redraw started by the handler already sees the object
            // as not hovered.
            p->m_bIsHovered = FALSE;
            p->OnMouseLeave();
        }
    if (m_bAddMode && IsNone(m_ptDragStart)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        return;
    }
    if (CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)))) {
        p->OnMouseMove(pt);
        // Set after the call, so during OnMouseMove the object can still tell its first move from
        // later ones.
        p->m_bIsHovered = TRUE;
    }
    if (m_bIsEditMode)
        OnEditMouseMove(pt);
}

void CVizoVisualContainer::OnMouseLeave()
{
    m_ScrollBarV.OnMouseLeave();
    m_ScrollBarH.OnMouseLeave();
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->IsHovered()) {
            p->m_bIsHovered = FALSE;
            p->OnMouseLeave();
        }
}

BOOL CVizoVisualContainer::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (m_bAddMode) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        return TRUE;
    }
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    return p ? p->OnSetMouseCursor(pt) : FALSE;
}

// Ctrl with the wheel zooms, if enabled; otherwise a visible bar scrolls; the object under the
// pointer gets the wheel only when neither applies.
BOOL CVizoVisualContainer::OnMouseWheel(const CVizoPoint& pt, short zDelta)
{
    if (m_bZoomByCtrlWheel && (::GetKeyState(VK_CONTROL) & 0x8000)) {
        const double mid = m_sizeScaleRatio.cx == m_sizeScaleRatio.cy ? m_sizeScaleRatio.cx
                                                                      : (m_sizeScaleRatio.cx + m_sizeScaleRatio.cy) / 2;
        // Each message changes the ratio by 0.1 whatever the size of the turn, and both axes end
        // up equal: ratios of 1 and 2 average 1.5 and go to 1.6 or 1.4.
        double ratio = mid + (zDelta > 0 ? 0.1 : -0.1);
        ratio = std::min(std::max(ratio, m_dblZoomMin), m_dblZoomMax);
        // At a zoom limit the ratio does not change, so there is no repaint and no notification,
        // yet the wheel is still consumed.
        if (CVizoSize(ratio, ratio) != m_sizeScaleRatio) {
            SetScaleRatio(CVizoSize(ratio, ratio));
            Redraw();
            if (m_pWndOwner && m_pWndOwner->GetSafeHwnd()) {
                CWnd* pNotify = m_pWndOwner->GetOwner();
                if (!pNotify)
                    pNotify = m_pWndOwner->GetParent();
                if (pNotify && pNotify->GetSafeHwnd())
                    pNotify->SendMessage(VIZOMSG_DOVO_CONTAINER_SCALE_CHANGED, 0, reinterpret_cast<LPARAM>(this));
            }
        }
        return TRUE;
    }
    if (m_bScrollBars && (m_ScrollBarV.IsVisible() || m_ScrollBarH.IsVisible())) {
        // 120 is one wheel notch. Smaller turns from fine wheels still count as one step, and 300
        // gives two, the remainder being dropped.
        const int steps = std::max(std::abs(static_cast<int>(zDelta)), 120) / 120;
        const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // The vertical bar is preferred; Shift picks the horizontal one if it is visible. When
        // just one bar shows, it is used regardless of Shift.
        CVizoVisualScrollBar* pBar =
            m_ScrollBarV.IsVisible() && (!shift || !m_ScrollBarH.IsVisible()) ? &m_ScrollBarV : &m_ScrollBarH;
        for (int i = 0; i < steps; ++i)
            pBar->ScrollStep(zDelta < 0);
        return TRUE;
    }
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    return p ? p->OnMouseWheel(pt, zDelta) : FALSE;
}

BOOL CVizoVisualContainer::OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(ptFrom.x), VIZOTruncInt(ptFrom.y)));
    if (p && p->OnGesturePan(ptFrom, ptTo, sizeOverPan))
        return TRUE;
    const BOOL bVert = m_ScrollBarV.IsVisible();
    if (!bVert && !m_ScrollBarH.IsVisible())
        return FALSE;
    // A pan that a bar takes as a drag of its own must not also move the content the opposite way.
    if (m_ScrollBarV.PanDrag(ptFrom, ptTo) || m_ScrollBarH.PanDrag(ptFrom, ptTo))
        return TRUE;
    CVizoVisualScrollBar& bar = bVert ? m_ScrollBarV : m_ScrollBarH;
    const double move = bVert ? ptTo.y - ptFrom.y : ptTo.x - ptFrom.x;
    // A NaN or infinite distance is swallowed, because it would spoil the offset and could not be
    // converted to an integer.
    if (!std::isfinite(move))
        return TRUE;
    const double old = bar.m_dblOffset;
    // The content follows the finger, so the offset goes the other way. At offset 50, a move of 80
    // down asks for -30; ClampOffset gives 0, the overpan is 30 and OnScroll receives -50.
    const double wanted = old - move;
    const double offset = bar.ClampOffset(wanted);
    // Limited first, since converting a double beyond the range of int is undefined.
    const int over = static_cast<int>(std::clamp(offset - wanted, -1e9, 1e9));
    if (bVert)
        sizeOverPan.cy = over;
    else
        sizeOverPan.cx = over;
    if (offset != old) {
        // The bar is updated before OnScroll, which changes only the container's offset and then
        // repaints with both.
        bar.m_dblOffset = offset;
        bar.RecalcThumb();
        OnScroll(&bar, offset - old);
    }
    return TRUE;
}

BOOL CVizoVisualContainer::OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(ptCenter.x), VIZOTruncInt(ptCenter.y)));
    return p && p->OnGestureZoom(ptCenter, dblZoomFactor);
}

BOOL CVizoVisualContainer::OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(ptCenter.x), VIZOTruncInt(ptCenter.y)));
    return p && p->OnGestureRotate(ptCenter, dblAngle);
}

BOOL CVizoVisualContainer::OnGestureTwoFingerTap(const CVizoPoint& pt)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    return p && p->OnGestureTwoFingerTap(pt);
}

BOOL CVizoVisualContainer::OnGesturePressAndTap(const CVizoPoint& pt, long lDelta)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    return p && p->OnGesturePressAndTap(pt, lDelta);
}

void CVizoVisualContainer::OnCancelMode()
{
    m_bHitTestSelectedFirst = FALSE;
    m_ScrollBarV.ResetState();
    m_ScrollBarH.ResetState();
    // Each object is told, not just a captured one, so any of them can drop a half-finished
    // action.
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->OnCancelMode();
}

BOOL CVizoVisualContainer::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    return p ? p->OnGetToolTip(pt, strToolTip, strDescr) : FALSE;
}

COLORREF CVizoVisualContainer::GetColor(const CVizoPoint& pt, int nKind)
{
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    // The value -1 becomes 0xFFFFFFFF, which is CLR_INVALID and so cannot be mistaken for a real
    // colour.
    return p ? p->GetColor(pt, nKind) : static_cast<COLORREF>(-1);
}

// Objects are asked from the bottom up until one handles the key. In edit mode the editing code
// sees it first, and nobody does during a drag.
BOOL CVizoVisualContainer::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bIsEditMode) {
        if (!IsNone(m_ptDragStart) && m_nDragMode != 0)
            return FALSE;
        OnEditKeyboardDown(nChar);
        // This edit option keeps keys from the objects; here and in OnKeyboardUp it also reports
        // them as handled.
        if (m_dwEditOptions & 0x8)
            return TRUE;
    }
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->OnKeyboardDown(nChar, nRepCnt, nFlags))
            return TRUE;
    return FALSE;
}

BOOL CVizoVisualContainer::OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Key releases do not reach the objects in edit mode, and during a drag they are reported as
    // not handled.
    if (m_bIsEditMode)
        return m_ptDragStart.x != -1 ? FALSE : (m_dwEditOptions & 0x8) != 0;
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (p->OnKeyboardUp(nChar, nRepCnt, nFlags))
            return TRUE;
    return FALSE;
}

void CVizoVisualContainer::OnClickAndHold(UINT nID, const CVizoPoint& pt)
{
    // The bars come first: holding the first button steps back and holding the second steps
    // forward, one step per call.
    for (CVizoVisualScrollBar* pBar : {&m_ScrollBarV, &m_ScrollBarH}) {
        if (pBar->GetButton1Rect().PtInRect(pt)) {
            pBar->ScrollStep(FALSE);
            return;
        }
        if (pBar->GetButton2Rect().PtInRect(pt)) {
            pBar->ScrollStep(TRUE);
            return;
        }
    }
    // Each object with such a rectangle is called, even if the point lies elsewhere, so the object
    // has to check the point itself.
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (!p->GetClickAndHoldRect().IsRectEmpty())
            p->OnClickAndHold(nID, pt);
}

// Ids are list positions plus one, since 0 is CHILDID_SELF. Null, unknown and hidden objects give
// 0. Inserting or removing an object shifts the ids after it.
long CVizoVisualContainer::GetChildId(const CVizoBaseVisualObject* pObject) const
{
    const int n = Find(pObject);
    return n >= 0 && pObject->IsVisible() ? n + 1 : 0;
}

CVizoBaseVisualObject* CVizoVisualContainer::GetObjectFromChildId(long nId) const
{
    // Id 1 is index 0. Ids outside the list, CHILDID_SELF among them, yield null through the range
    // check in GetAt.
    return GetAt(static_cast<int>(nId) - 1);
}

// Hidden objects are counted too, because ids are positions in the full list.
HRESULT CVizoVisualContainer::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = GetCount();
    return S_OK;
}

// Answers for the container itself or passes the question to a child, which is then asked about
// itself through SelfId. The other accessibility getters follow the same pattern, but differ in
// the code they return for a variant that is not VT_I4.
HRESULT CVizoVisualContainer::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        CString str;
        if (m_pWndOwner && m_pWndOwner->GetSafeHwnd()) {
            m_pWndOwner->GetWindowText(str);
            if (str.IsEmpty())
                str = L"Visual Container";
        }
        *pszName = SysAllocString(static_cast<LPCWSTR>(str));
        return S_OK;
    }
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    return p->get_accName(SelfId(), pszName);
}

HRESULT CVizoVisualContainer::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription)
        return E_INVALIDARG;
    *pszDescription = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) {
        *pszDescription = SysAllocString(L"WinUITiles Table");
        return S_OK;
    }
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    return p->get_accDescription(SelfId(), pszDescription);
}

HRESULT CVizoVisualContainer::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_GROUPING;
        return S_OK;
    }
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    return p->get_accRole(SelfId(), pvarRole);
}

HRESULT CVizoVisualContainer::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        pvarState->vt = VT_I4;
        // Zero is STATE_SYSTEM_NORMAL: no special state.
        pvarState->lVal = 0;
        return S_OK;
    }
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    return p->get_accState(SelfId(), pvarState);
}

HRESULT CVizoVisualContainer::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    POINT pt{static_cast<LONG>(xLeft), static_cast<LONG>(yTop)};
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // Over empty space the hit test gives null and the id becomes 0, which is CHILDID_SELF, so a
    // miss reports the container itself.
    pvarChild->lVal = GetChildId(HitTestObject(CPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CVizoVisualContainer::accSelect(long flagsSelect, VARIANT varChild)
{
    if (varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    // Exact comparison: one of the two flags is accepted and both have the same effect, but a
    // combination of them is refused.
    if (flagsSelect != SELFLAG_TAKEFOCUS && flagsSelect != SELFLAG_TAKESELECTION)
        return S_FALSE;
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    Select(p, FALSE);
    return S_OK;
}

HRESULT CVizoVisualContainer::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF) {
        if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
            return S_FALSE;
        // The container reports its owner's whole window in screen coordinates, not just its own
        // view rectangle.
        CRect rw;
        m_pWndOwner->GetWindowRect(&rw);
        *pxLeft = rw.left;
        *pyTop = rw.top;
        *pcxWidth = rw.Width();
        *pcyHeight = rw.Height();
        return S_OK;
    }
    CVizoBaseVisualObject* p = GetObjectFromChildId(varChild.lVal);
    if (!p)
        return S_FALSE;
    return p->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, SelfId());
}

HRESULT CVizoVisualContainer::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    *pszValue = nullptr;
    // The container has no value of its own: CHILDID_SELF finds no object and ends in S_FALSE, as
    // does an id outside the list.
    CVizoBaseVisualObject* p = varChild.vt == VT_I4 ? GetObjectFromChildId(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    return p->get_accValue(SelfId(), pszValue);
}

HRESULT CVizoVisualContainer::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    CVizoBaseVisualObject* p = varChild.vt == VT_I4 ? GetObjectFromChildId(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    return p->get_accDefaultAction(SelfId(), pszDefaultAction);
}

// Returns an empty string when all the rules hold, else one phrase for each breach. Counting
// duplicates scans the list once per object, so the time grows with the square of the list's
// length.
std::string CVizoVisualContainer::CheckInvariants() const
{
    std::string out;
    for (size_t i = 0; i < m_arObjects.size(); ++i) {
        const CVizoBaseVisualObject* p = m_arObjects[i];
        if (p->GetParentContainer() != this)
            out += "object " + std::to_string(i) + " does not point to its container; ";
        if (p->GetOwner() != m_pWndOwner)
            out += "object " + std::to_string(i) + " has another owner window; ";
        if (!(p->GetScrollOffset() == m_ptScrollOffset))
            out += "object " + std::to_string(i) + " has another scroll offset; ";
        if (std::count(m_arObjects.begin(), m_arObjects.end(), p) != 1)
            out += "object " + std::to_string(i) + " is listed twice; ";
    }
    for (const CVizoBaseVisualObject* p : m_lstSelected)
        if (Find(p) < 0)
            out += "a selected object is not in the list; ";
    // Written as a negated range test so that a NaN offset is reported as well; plain comparisons
    // for being outside would all be false for it.
    if (!(m_ptScrollOffset.x >= 0 && m_ptScrollOffset.x <= std::max(0.0, m_dblExtentWidth)))
        out += "horizontal scroll offset outside 0 ... extent; ";
    if (!(m_ptScrollOffset.y >= 0 && m_ptScrollOffset.y <= std::max(0.0, m_dblExtentHeight)))
        out += "vertical scroll offset outside 0 ... extent; ";
    for (const CVizoVisualScrollBar* pBar : {&m_ScrollBarV, &m_ScrollBarH})
        if (!(pBar->m_dblOffset >= 0) || pBar->m_dblOffset > std::max(0.0, pBar->m_dblTotal))
            out += "scroll bar offset outside 0 ... total; ";
    return out;
}
