// The tiles view's interaction: hit testing, mouse, drag and drop, keys,
// clicks and their notifications, views, accessibility and saved layout.
#include "VizoWinUITiles.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoFrameServices.h"
#include "VizoVisualItemNotice.h"
#include "VizoVisualXmlServices.h"
#include "VizoToolbarServices.h"

#include <algorithm>
#include <cmath>

namespace {

// The caller of the accessibility method owns the string and frees it. An empty CString gives a
// zero-length BSTR, not null.
BSTR TilesBstr(const CString& s)
{
    return SysAllocString(static_cast<LPCWSTR>(s));
}

int TruncCoord(double v)
{
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0;
}

} // namespace

// ---- hit testing ----

CVizoWinUITile* CVizoWinUITiles::GetTileAt(const CVizoPoint& pt) const
{
    // The first match in display order wins if two rectangles overlap. Hidden tiles are passed
    // over, so none can be hit while a view is open.
    for (CVizoWinUITile* p : m_lstTilesByOrder)
        if (p->m_bIsVisible && p->m_rect.PtInRect(pt))
            return p;
    return nullptr;
}

// Tests from the top layer down: scroll bar, caption buttons, caption strip, group captions,
// tiles. Null means there is nothing to click, so the hand cursor, the hot state and clicks all
// follow from this one answer.
CVizoWinUIBaseObject* CVizoWinUITiles::HitTestObject(const CVizoPoint& pt) const
{
    if (m_ScrollBar.GetRect().PtInRect(pt))
        return nullptr;
    // Must come before the test of the caption strip, which would otherwise swallow the points of
    // the buttons inside it.
    for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
        if (p->m_rect.PtInRect(pt))
            return p;
    if (m_rectCaption.PtInRect(pt))
        return nullptr;
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions)
        if (p->m_rect.PtInRect(pt))
            return p->m_bIsClickable ? p : nullptr;
    return GetTileAt(pt);
}

// RDW_UPDATENOW paints before this returns, so callers must change the hot, focus or drag state
// first, or the old look is painted again.
void CVizoWinUITiles::RedrawHostRect(const CVizoRect& rect)
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    const RECT rc{TruncCoord(rect.left), TruncCoord(rect.top), TruncCoord(rect.right), TruncCoord(rect.bottom)};
    m_pWndOwner->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoWinUITiles::RedrawObject(CVizoWinUIBaseObject* pItem)
{
    if (!pItem)
        return;
    // The extra unit makes up for truncation in RedrawHostRect. A right edge of 99.6 becomes 100.6
    // and then 100, which still covers pixel 99; without it the edge would be cut to 99 and that
    // pixel left out.
    const CVizoRect& r = pItem->m_rect;
    RedrawHostRect(CVizoRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1));
}

// ---- mouse ----

BOOL CVizoWinUITiles::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (VIZOGetOpenPopupMenu() || !HitTestObject(pt))
        return CVizoBaseVisualObject::OnSetMouseCursor(pt);
    ::SetCursor(VIZOGetGlobalData().GetHandCursor());
    return TRUE;
}

BOOL CVizoWinUITiles::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr)
{
    strToolTip.Empty();
    strDescr.Empty();
    if (VIZOGetOpenPopupMenu() || IsDragArmed())
        return FALSE;
    const CVizoWinUIBaseObject* p = HitTestObject(pt);
    if (!p)
        return FALSE;
    strToolTip = p->m_strToolTip;
    // An item with only a description uses its name as the tip's title; an item with neither tip
    // nor description shows no tip.
    if (strToolTip.IsEmpty()) {
        if (p->m_strDescription.IsEmpty())
            return FALSE;
        strToolTip = p->m_strName;
    }
    strDescr = p->m_strDescription;
    return TRUE;
}

// Returns TRUE only when the scroll bar or a tile drag takes the press. A plain press returns
// FALSE, yet it is remembered in m_pPressed for OnMouseUp.
BOOL CVizoWinUITiles::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    // An open toolkit menu has the mouse.
    if (nButton != 0 || VIZOGetOpenPopupMenu())
        return FALSE;
    if (m_ScrollBar.OnMouseDown(pt)) {
        m_pPressed = nullptr;
        return TRUE;
    }
    m_pPressed = HitTestObject(pt);
    m_bDragMoved = FALSE;
    if (m_bTilesDragAndDrop && m_pPressed && m_pPressed->IsKindOf(RUNTIME_CLASS(CVizoWinUITile))) {
        m_ptDrag = m_pPressed->m_rect.TopLeft();
        // For a tile at (100, 50) pressed at (130, 70) the offset is (30, 20); when the pointer
        // reaches (200, 90), the tile is drawn from (170, 70).
        m_ptGrabOffset = CVizoPoint(pt.x - m_ptDrag.x, pt.y - m_ptDrag.y);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return FALSE;
}

void CVizoWinUITiles::OnMouseMove(const CVizoPoint& pt)
{
    if (VIZOGetOpenPopupMenu())
        return;
    if (m_ScrollBar.OnDrag(pt)) {
        Redraw();
        return;
    }
    if (m_ScrollBar.OnMouseMove(pt))
        return;
    if (IsDragArmed() && m_pPressed) {
        // Scrolls one step for each mouse move outside the view, and only if there is a scroll
        // bar. The layout direction decides which edge counts as forward.
        if (!m_ScrollBar.GetRect().IsRectEmpty() && !m_rect.PtInRect(pt)) {
            const BOOL bForward = m_bHorizontalLayout ? pt.x > m_rect.right : pt.y > m_rect.bottom;
            ScrollStep(bForward);
        }
        const double w = m_pPressed->m_rect.Width(), h = m_pPressed->m_rect.Height();
        const CVizoPoint old = m_ptDrag;
        m_ptDrag = CVizoPoint(pt.x - m_ptGrabOffset.x, pt.y - m_ptGrabOffset.y);
        // m_ptDrag already holds the new place here, so painting the old rectangle erases the tile
        // there. The margin of 5 on each side covers more than the tile itself.
        RedrawHostRect(CVizoRect(old.x - 5, old.y - 5, old.x + w + 5, old.y + h + 5));
        RedrawHostRect(CVizoRect(m_ptDrag.x - 5, m_ptDrag.y - 5, m_ptDrag.x + w + 5, m_ptDrag.y + h + 5));
        // Compares with the tile's laid-out rectangle, not the dragged position, so small
        // movements within the tile still end as a click.
        if (!m_pPressed->m_rect.PtInRect(pt))
            m_bDragMoved = TRUE;
        UpdateOwner();
        return;
    }
    CVizoWinUIBaseObject* pHot = HitTestObject(pt);
    // Leaves early while the pointer stays on one item, so the two immediate repaints below happen
    // only on a change.
    if (pHot == m_pHot)
        return;
    CVizoWinUIBaseObject* pOld = m_pHot;
    m_pHot = pHot;
    RedrawObject(pOld);
    RedrawObject(pHot);
}

void CVizoWinUITiles::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (nButton != 0)
        return;
    // Saved first because EndDrag resets m_bDragMoved; without the copy a finished drag could look
    // like a click.
    const BOOL bMoved = m_bDragMoved;
    if (IsDragArmed())
        EndDrag(m_bDragMoved);
    CVizoWinUIBaseObject* pHot = m_pHot;
    CVizoWinUIBaseObject* pPressed = m_pPressed;
    // Cleared before the click is handled, since the handler may open or close a view, and the
    // repaint should not show the item as pressed.
    m_pHot = m_pPressed = nullptr;
    m_ScrollBar.ResetState();
    if (pHot && pHot == pPressed && !bMoved) {
        RedrawObject(pHot);
        OnClickObject(pHot);
    }
}

void CVizoWinUITiles::OnMouseLeave()
{
    m_ScrollBar.OnMouseLeave();
    // An armed drag goes on outside the window: EndDrag and the scrolling in OnMouseMove still
    // need m_pPressed.
    if (IsDragArmed())
        return;
    CVizoWinUIBaseObject* pHot = m_pHot;
    CVizoWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = nullptr;
    RedrawObject(pHot);
    RedrawObject(pPressed);
}

void CVizoWinUITiles::OnCancelMode()
{
    // Has to run before the pointers are cleared, as EndDrag returns at once without m_pPressed
    // and would leave the drag armed.
    EndDrag(FALSE);
    CVizoWinUIBaseObject* pHot = m_pHot;
    CVizoWinUIBaseObject* pPressed = m_pPressed;
    m_pHot = m_pPressed = nullptr;
    m_ScrollBar.ResetState();
    RedrawObject(pHot);
    RedrawObject(pPressed);
}

// Ends an armed drag. Without a drop it only resets the state and repaints; with one it puts the
// tile beside its nearest neighbour, takes over that tile's group and asks for a new layout.
void CVizoWinUITiles::EndDrag(BOOL bDrop)
{
    if (!IsDragArmed() || !m_pPressed)
        return;
    // The cast holds because OnMouseDown arms a drag only for an item it has checked to be a tile.
    auto* pTile = static_cast<CVizoWinUITile*>(m_pPressed);
    const double w = pTile->m_rect.Width(), h = pTile->m_rect.Height();
    if (!bDrop || !m_bDragMoved) {
        const CVizoPoint last = m_ptDrag;
        // Reset before the repaints, so that the tile is drawn back in its place and no longer at
        // the drag position.
        m_ptDrag = CVizoPoint(-1, -1);
        m_bDragMoved = FALSE;
        RedrawHostRect(CVizoRect(last.x, last.y, last.x + w, last.y + h));
        RedrawObject(pTile);
        return;
    }
    // Taken out first, or the tile could turn out to be its own nearest neighbour.
    m_lstTilesByOrder.remove(pTile);
    CVizoWinUITile* pNearest = nullptr;
    double best = 0;
    for (CVizoWinUITile* p : m_lstTilesByOrder) {
        // Measured between top left corners; on a tie the earlier tile in display order stays the
        // nearest.
        const double d = std::hypot(m_ptDrag.x - p->m_rect.left, m_ptDrag.y - p->m_rect.top);
        if (!pNearest || d < best) {
            pNearest = p;
            best = d;
        }
    }
    if (pNearest) {
        pTile->SetGroup(pNearest->m_nGroup, TRUE);
        const CVizoRect& n = pNearest->m_rect;
        const double a = m_bHorizontalLayout ? m_ptDrag.x + w / 2 : m_ptDrag.y + h / 2;
        const double b = m_bHorizontalLayout ? (n.left + n.right) / 2 : (n.top + n.bottom) / 2;
        auto it = std::find(m_lstTilesByOrder.begin(), m_lstTilesByOrder.end(), pNearest);
        // Centres along the layout axis decide the side. In a horizontal layout, a tile 100 wide
        // dropped at x = 300 has its centre at 350; a neighbour from 200 to 320 has its centre at
        // 260, so the tile goes after it. Equal centres put it before.
        if (a > b)
            ++it;
        m_lstTilesByOrder.insert(it, pTile);
    } else {
        // No other tile exists, so the tile goes back as the only entry and keeps its group.
        m_lstTilesByOrder.push_back(pTile);
    }
    m_ptDrag = CVizoPoint(-1, -1);
    m_bDragMoved = FALSE;
    // With both pointers null, OnMouseUp cannot turn the drop into a click.
    m_pPressed = m_pHot = nullptr;
    SetDirty(TRUE, TRUE);
    EnsureVisible(pTile);
}

// ---- keyboard ----

CVizoWinUITile* CVizoWinUITiles::FirstVisibleTile(BOOL bLast) const
{
    CVizoWinUITile* pFound = nullptr;
    // A tile with an empty rectangle has no place on the board and is skipped like a hidden one.
    // For the last tile the whole list is walked and the latest match kept.
    for (CVizoWinUITile* p : m_lstTilesByOrder) {
        if (!p->m_bIsVisible || p->m_rect.IsRectEmpty())
            continue;
        if (!bLast)
            return p;
        pFound = p;
    }
    return pFound;
}

// Walks from pt in steps of (dx, dy) until it meets a visible tile other than pFrom or passes the
// view's edge. One of the steps must be nonzero, or the point would never move.
CVizoWinUITile* CVizoWinUITiles::ProbeTile(CVizoPoint pt, double dx, double dy, const CVizoWinUIBaseObject* pFrom) const
{
    // An infinite coordinate could satisfy the edge test forever: with pt.x infinite and dx
    // negative, the point never gets past the left edge.
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(dx) || !std::isfinite(dy))
        return nullptr;
    auto inside = [&]() {
        // Only the edge ahead is tested, so a start point beyond the opposite edge may still walk
        // into the view.
        if (dx < 0)
            return pt.x > m_rect.left;
        if (dx > 0)
            return pt.x < m_rect.right;
        if (dy < 0)
            return pt.y > m_rect.top;
        return pt.y < m_rect.bottom;
    };
    while (inside()) {
        CVizoWinUITile* p = GetTileAt(pt);
        if (p && p != pFrom)
            return p;
        pt.x += dx;
        pt.y += dy;
    }
    return nullptr;
}

namespace {
// A quarter square, at least 1: a zero or NaN square size must not stall the probe.
double ProbeStep(double size)
{
    // A size of 150 gives steps of 37.5, and a size of 3 gives 0.75, which is raised to 1. NaN
    // fails the comparison and also ends up as 1.
    return size / 4 >= 1 ? size / 4 : 1.0;
}
} // namespace

// Finds the item a key leads to and gives it the focus. TRUE means that the focus moved or that
// Return or Space clicked an item; FALSE leaves the key to the caller, even if the board has
// scrolled.
BOOL CVizoWinUITiles::OnKeyboardDown(UINT nChar, UINT, UINT)
{
    // During a drag only Escape acts, and it cancels the drag; the other keys must not move the
    // focus under it.
    if (IsDragArmed()) {
        if (nChar == VK_ESCAPE) {
            OnCancelMode();
            Redraw();
        }
        return FALSE;
    }
    if (nChar < VK_TAB || nChar > VK_DOWN)
        return FALSE;
    const BOOL bForward = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0;
    const double sw = m_sizeSquare.cx, sh = m_sizeSquare.cy;
    CVizoWinUIBaseObject* f = m_pFocused;
    CVizoWinUIBaseObject* p = nullptr;
    auto* fTile = DYNAMIC_DOWNCAST(CVizoWinUITile, f);
    switch (nChar) {
    case VK_TAB:
        if (!f) {
            p = FirstVisibleTile();
        } else if (fTile) {
            // Tab from a tile leads to the next group's caption, and Shift+Tab to the caption of
            // its own group. From group 2 that is caption 3 or caption 2; if it is absent or not
            // clickable, the caption buttons are next.
            CVizoWinUITilesGroupCaption* g = FindGroupCaption(bForward ? fTile->m_nGroup + 1 : fTile->m_nGroup);
            if (g && g->m_bIsClickable) {
                EnsureVisible(g);
                p = g;
            } else if (!m_lstCaptionButtons.empty()) {
                p = bForward ? m_lstCaptionButtons.back() : m_lstCaptionButtons.front();
            }
        } else if (auto* g = DYNAMIC_DOWNCAST(CVizoWinUITilesGroupCaption, f)) {
            // From a caption, Tab enters its own group and Shift+Tab the group before it, at the
            // first visible tile in each case.
            const int d = bForward ? g->m_nGroup : g->m_nGroup - 1;
            for (CVizoWinUITile* t : m_lstTilesByOrder)
                if (t->m_bIsVisible && !t->m_rect.IsRectEmpty() && t->m_nGroup == d) {
                    EnsureVisible(t);
                    p = t;
                    break;
                }
        } else {
            auto it = std::find(m_lstCaptionButtons.begin(), m_lstCaptionButtons.end(), f);
            // Tab runs through the buttons from the back of the list to the front, matching the
            // entry from a tile at back(). Past either end the focus goes to the first group
            // caption if it is clickable, otherwise to the first visible tile.
            if (it != m_lstCaptionButtons.end() && bForward && it != m_lstCaptionButtons.begin()) {
                p = *std::prev(it);
            } else if (it != m_lstCaptionButtons.end() && !bForward && std::next(it) != m_lstCaptionButtons.end()) {
                p = *std::next(it);
            } else if (!m_lstGroupCaptions.empty() && m_lstGroupCaptions.front()->m_bIsClickable) {
                p = m_lstGroupCaptions.front();
                EnsureVisible(p);
            } else {
                p = FirstVisibleTile();
                EnsureVisible(p);
            }
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        // The focus can rest on an item that is now hidden, such as a tile behind an open view, so
        // the item must be visible and have an area to be clicked.
        if (f && f->m_bIsVisible && !f->m_rect.IsRectEmpty() && OnClickObject(f))
            return TRUE;
        return FALSE;
    case VK_END:
    case VK_HOME:
        p = FirstVisibleTile(nChar == VK_END);
        EnsureVisible(p);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (!f) {
            p = FirstVisibleTile();
            break;
        }
        // A reference, so the probe below starts from the item's current place if scrolling has
        // moved it.
        const CVizoRect& r = f->m_rect;
        const BOOL H = m_bHorizontalLayout;
        if (nChar == VK_LEFT) {
            // Near the edge the board scrolls before the probe, because ProbeTile looks only
            // inside the view and would miss a tile beyond it.
            if (H && r.left <= m_rectContent.left + sw) {
                ScrollStep(FALSE);
                ScrollStep(FALSE);
            }
            // For a large item in a horizontal layout the probe runs half a square above the
            // middle. With top 100, bottom 300 and squares 90 high that is y = 155, not 200, where
            // the line could run between two rows of small tiles.
            const double y = (r.top + r.bottom) / 2 - (H && f->IsLarge() ? sh / 2 : 0);
            p = ProbeTile(CVizoPoint(r.left - 1, y), -ProbeStep(sw), 0, f);
        } else if (nChar == VK_RIGHT) {
            if (H && r.right >= m_rectContent.right - sw) {
                ScrollStep(TRUE);
                ScrollStep(TRUE);
            }
            const double y = (r.top + r.bottom) / 2 - (H && f->IsLarge() ? sh / 2 : 0);
            p = ProbeTile(CVizoPoint(r.right + 1, y), ProbeStep(sw), 0, f);
        } else if (nChar == VK_UP) {
            if (!H && r.top <= m_rectContent.top + sh) {
                ScrollStep(FALSE);
                ScrollStep(FALSE);
            }
            // Starts above the item's first square, half a square in from its left edge, so a wide
            // item leads to the tile over its left part.
            p = ProbeTile(CVizoPoint(r.left + sw / 2, r.top - 1), 0, -ProbeStep(sh), f);
        } else {
            if (!H && r.bottom >= m_rectContent.bottom - sh) {
                ScrollStep(TRUE);
                ScrollStep(TRUE);
            }
            p = ProbeTile(CVizoPoint(r.left + sw / 2, r.bottom + 1), 0, ProbeStep(sh), f);
        }
        break;
    }
    default:
        return FALSE;
    }
    if (!p || p == f)
        return FALSE;
    SetFocusedObject(p);
    return TRUE;
}

// ---- focus, clicks and notifications ----

void CVizoWinUITiles::SetFocusedObject(CVizoWinUIBaseObject* pItem)
{
    if (pItem == m_pFocused)
        return;
    CVizoWinUIBaseObject* pOld = m_pFocused;
    // Changed before the repaints, which draw at once and need to see the new focus. Null is
    // allowed and just removes the focus.
    m_pFocused = pItem;
    RedrawObject(pOld);
    RedrawObject(pItem);
    NotifyAccessibleFocus(pItem);
}

void CVizoWinUITiles::NotifyAccessibleFocus(CVizoWinUIBaseObject* pItem)
{
    if (!VIZOGetGlobalData().m_bEnableAccessibility || !pItem || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pWndOwner->GetSafeHwnd(), OBJID_CLIENT,
                                       GetAccChildId(pItem));
}

BOOL CVizoWinUITiles::OnClickObject(CVizoWinUIBaseObject* pItem)
{
    if (auto* p = DYNAMIC_DOWNCAST(CVizoWinUITile, pItem)) {
        OnClickTile(p);
        return TRUE;
    }
    if (auto* p = DYNAMIC_DOWNCAST(CVizoWinUITilesGroupCaption, pItem)) {
        OnClickGroupCaption(p);
        return TRUE;
    }
    if (auto* p = DYNAMIC_DOWNCAST(CVizoWinUITilesCaptionButton, pItem)) {
        OnClickCaptionButton(p);
        return TRUE;
    }
    return FALSE;
}

void CVizoWinUITiles::NotifyOwner(UINT nMessage, WPARAM wParam, const void* pItem)
{
    VIZOPostVisualItemNotice(this, nMessage, wParam, pItem);
}

// Waits until the target has handled the message, so a window passed in lParam is still valid
// while the handler runs.
void CVizoWinUITiles::SendToOwner(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* pTarget = VIZOGetVisualNotifyTarget(m_pWndOwner))
        pTarget->SendMessage(nMessage, wParam, lParam);
}

void CVizoWinUITiles::OnClickTile(CVizoWinUITile* pTile)
{
    // A click moves an existing focus but does not create one, so the focus does not appear for
    // someone using only the mouse.
    if (m_pFocused && m_pFocused != pTile)
        SetFocusedObject(pTile);
    // A tile with a view class opens its view and sends no click notice; a tile has one or the
    // other effect.
    if (pTile->m_pViewClass)
        OpenView(pTile);
    else
        NotifyOwner(VIZOMSG_DOVO_ON_CLICK_WINUI_UI_TILE, static_cast<WPARAM>(m_nID), pTile);
}

void CVizoWinUITiles::OnClickGroupCaption(CVizoWinUITilesGroupCaption* pCaption)
{
    NotifyOwner(VIZOMSG_DOVO_ON_CLICK_WINUI_GROUP_CAPTION, static_cast<WPARAM>(m_nID), pCaption);
}

void CVizoWinUITiles::OnClickCaptionButton(CVizoWinUITilesCaptionButton* pButton)
{
    // Tested first because the back button is a caption button too and would otherwise go through
    // the ordinary click below. It closes an open view, or tells the owner if there is none.
    if (pButton->IsKindOf(RUNTIME_CLASS(CVizoWinUITilesNavigationButton))) {
        if (m_pOpenView)
            CloseView();
        else if (CWnd* pTarget = VIZOGetVisualNotifyTarget(m_pWndOwner))
            pTarget->PostMessage(VIZOMSG_DOVO_ON_CLICK_WINUI_NAV_BACK_BUTTON, static_cast<WPARAM>(m_nID), 0);
        return;
    }
    if (pButton->m_pViewClass)
        OpenView(pButton);
    else
        NotifyOwner(VIZOMSG_DOVO_ON_CLICK_WINUI_CAPTION_BUTTON, static_cast<WPARAM>(m_nID), pButton);
}

// ---- views ----

void CVizoWinUITiles::OpenView(CVizoWinUIBaseObject* pItem)
{
    if (!pItem)
        return;
    if (m_pOpenView) {
        if (pItem == m_pViewOpener)
            return;
        if (m_pOpenView->GetSafeHwnd())
            m_pOpenView->DestroyWindow();
        delete m_pOpenView;
        m_pOpenView = nullptr;
    }
    m_pViewOpener = nullptr;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    CWnd* pWnd = pItem->CreateViewWindow();
    if (!pWnd)
        return;
    // An object without a window is of no use as a view; it is deleted here because the caller of
    // CreateViewWindow owns it.
    if (!pWnd->GetSafeHwnd()) {
        delete pWnd;
        return;
    }
    m_pOpenView = pWnd;
    m_pViewOpener = pItem;
    // Noted now, as the focus may move while the view is open.
    m_bRefocusAfterView = pItem == m_pFocused;
    for (CVizoWinUITile* p : m_lstTiles)
        p->SetVisible(FALSE);
    // A board that shows no caption does not gain one by opening a view.
    if (!m_strDisplayedCaption.IsEmpty())
        m_strDisplayedCaption = pItem->m_strViewName.IsEmpty() ? pItem->m_strName : pItem->m_strViewName;
    EnableNavigationBackButton(TRUE);
    pWnd->SetFocus();
    // Sent while the window exists but has not yet been shown here, so the owner can prepare it
    // first.
    SendToOwner(VIZOMSG_DOVO_ON_CREATE_WINUI_VIEW, 0, reinterpret_cast<LPARAM>(pWnd));
    pWnd->ShowWindow(SW_SHOWNOACTIVATE);
    SetDirty(TRUE, TRUE);
}

// Also works when no view is open: the tiles are shown, the caption is restored and the owner is
// told all the same.
void CVizoWinUITiles::CloseView()
{
    if (m_pOpenView) {
        if (m_pOpenView->GetSafeHwnd())
            m_pOpenView->DestroyWindow();
        delete m_pOpenView;
        m_pOpenView = nullptr;
    }
    for (CVizoWinUITile* p : m_lstTiles)
        p->SetVisible(TRUE);
    m_strDisplayedCaption = m_strCaption;
    EnableNavigationBackButton(FALSE);
    SendToOwner(VIZOMSG_DOVO_ON_CLOSE_WINUI_VIEW, 0, 0);
    const BOOL bRefocus = m_bRefocusAfterView;
    // Assigned directly, without SetFocusedObject; the SetDirty below asks for the redraw.
    if (bRefocus && m_pViewOpener)
        m_pFocused = m_pViewOpener;
    m_pViewOpener = nullptr;
    SetDirty(TRUE, TRUE);
    if (bRefocus) {
        EnsureVisible(m_pFocused);
        m_bRefocusAfterView = FALSE;
    }
}

// ---- accessibility ----

long CVizoWinUITiles::GetAccChildId(const CVizoWinUIBaseObject* pItem) const
{
    if (!pItem || !pItem->m_bIsVisible)
        return 0;
    long n = m_pOpenView ? 2 : 1;
    for (const CVizoWinUIBaseObject* p : m_lstAccessible) {
        if (p == pItem)
            return n;
        ++n;
    }
    return 0;
}

CVizoWinUIBaseObject* CVizoWinUITiles::GetAccChildObject(long nId) const
{
    const long first = m_pOpenView ? 2 : 1;
    // The reverse of GetAccChildId. With a view open and three items, ids 2 to 4 are valid, and 0,
    // 1 and 5 give null.
    if (nId < first || nId - first >= static_cast<long>(m_lstAccessible.size()))
        return nullptr;
    return *std::next(m_lstAccessible.begin(), nId - first);
}

HRESULT CVizoWinUITiles::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = static_cast<long>(m_lstAccessible.size()) + (m_pOpenView ? 1 : 0);
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Only the open view, child 1, has an object of its own. The items answer S_FALSE and are read
    // through the other methods by their id.
    if (varChild.vt != VT_I4 || varChild.lVal != 1 || !m_pOpenView || !m_pOpenView->GetSafeHwnd())
        return S_FALSE;
    IAccessible* pAcc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(m_pOpenView->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&pAcc))) ||
        !pAcc)
        return S_FALSE;
    *ppdispChild = pAcc;
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal != CHILDID_SELF) {
        const CVizoWinUIBaseObject* p = GetAccChildObject(varChild.lVal);
        if (!p)
            return S_FALSE;
        *pszName = TilesBstr(p->GetAccName());
        return S_OK;
    }
    // Falls back in turn to the host window's text and a fixed word, so the board always has a
    // name.
    CString s = m_strDisplayedCaption;
    if (s.IsEmpty() && m_pWndOwner && m_pWndOwner->GetSafeHwnd())
        m_pWndOwner->GetWindowText(s);
    if (s.IsEmpty())
        s = _T("WinUITiles");
    *pszName = TilesBstr(s);
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    CString s = p->GetAccValue();
    if (s.IsEmpty()) {
        // A badge number stands in for a missing value. Zero is a number to report; a negative one
        // means there is none.
        if (auto* t = DYNAMIC_DOWNCAST(CVizoWinUITile, const_cast<CVizoWinUIBaseObject*>(p)); t && t->m_nBadgeNumber >= 0)
            s.Format(_T("%d"), t->m_nBadgeNumber);
    }
    if (s.IsEmpty())
        return S_FALSE;
    *pszValue = TilesBstr(s);
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription)
        return E_INVALIDARG;
    CString s;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        s = _T("WinUITiles Table");
    } else if (const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr) {
        s = p->GetAccDescription();
    }
    if (s.IsEmpty())
        return S_FALSE;
    *pszDescription = TilesBstr(s);
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarRole->lVal = ROLE_SYSTEM_TABLE;
        return S_OK;
    }
    const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    pvarRole->lVal = static_cast<LONG>(p->GetAccRole());
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
        return S_OK;
    const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    pvarState->lVal = static_cast<LONG>(p->GetAccState());
    return S_OK;
}

HRESULT CVizoWinUITiles::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    *pszDefaultAction = TilesBstr(p->GetAccDefaultAction());
    return S_OK;
}

HRESULT CVizoWinUITiles::accSelect(long flagsSelect, VARIANT varChild)
{
    CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    if (!p)
        return S_FALSE;
    // Focus and selection are the same thing here. Other flags change nothing and still return
    // S_OK for an existing item.
    if (flagsSelect & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION))
        SetFocusedObject(p);
    return S_OK;
}

HRESULT CVizoWinUITiles::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    CRect r;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        // The board itself is reported as the whole host window, already in screen coordinates;
        // items are converted from client coordinates below.
        m_pWndOwner->GetWindowRect(&r);
    } else {
        const CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
        if (!p)
            return S_FALSE;
        const CVizoRect& rc = p->m_rect;
        r = CRect(TruncCoord(rc.left), TruncCoord(rc.top), TruncCoord(rc.right), TruncCoord(rc.bottom));
        m_pWndOwner->ClientToScreen(&r);
    }
    *pxLeft = r.left;
    *pyTop = r.top;
    *pcxWidth = r.Width();
    *pcyHeight = r.Height();
    return S_OK;
}

HRESULT CVizoWinUITiles::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    pvarChild->vt = VT_EMPTY;
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return S_FALSE;
    POINT pt{static_cast<LONG>(xLeft), static_cast<LONG>(yTop)};
    // Must be done before ScreenToClient changes pt, since GetWindowRect also gives screen
    // coordinates.
    if (m_pOpenView && m_pOpenView->GetSafeHwnd()) {
        CRect rv;
        m_pOpenView->GetWindowRect(&rv);
        if (rv.PtInRect(pt)) {
            IAccessible* pAcc = nullptr;
            if (SUCCEEDED(AccessibleObjectFromWindow(m_pOpenView->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, reinterpret_cast<void**>(&pAcc))) &&
                pAcc) {
                pvarChild->vt = VT_DISPATCH;
                // The reference obtained above passes to the caller, who releases it.
                pvarChild->pdispVal = pAcc;
                return S_OK;
            }
        }
    }
    m_pWndOwner->ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = GetAccChildId(HitTestObject(CVizoPoint(pt.x, pt.y)));
    return S_OK;
}

HRESULT CVizoWinUITiles::accDoDefaultAction(VARIANT varChild)
{
    // Takes the same path as a mouse click. With a view open, id 1 is the view's window and not an
    // item, so it gives S_FALSE.
    CVizoWinUIBaseObject* p = varChild.vt == VT_I4 ? GetAccChildObject(varChild.lVal) : nullptr;
    return p && OnClickObject(p) ? S_OK : S_FALSE;
}

// ---- saved layout ----

namespace {

// Saving and loading both build the key here, so they agree on it. Index 3 with uiID 0x1A ends in
// "-31a", and without a uiID in "-3".
CString TilesSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString s;
    const CString strPath = VIZOGetRegPath(_T("VIZOWinUITiles"), lpszProfileName);
    if (uiID == static_cast<UINT>(-1))
        s.Format(_T("%sVIZOWinUITiles-%d"), static_cast<LPCTSTR>(strPath), nIndex);
    else
        s.Format(_T("%sVIZOWinUITiles-%d%x"), static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return s;
}

} // namespace

BOOL CVizoWinUITiles::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (nIndex == -1)
        nIndex = m_nID;
    const CString strSection = TilesSection(lpszProfileName, nIndex, uiID);
    // Makes the creation list follow the display order before the state is written. No tile is
    // lost as long as both lists hold the same tiles, but the former creation order is gone even
    // if the save then fails.
    m_lstTiles.assign(m_lstTilesByOrder.begin(), m_lstTilesByOrder.end());
    CString strXML;
    if (!VizoVisualXmlNeighbour::Get().SaveState(*this, strXML) || strXML.IsEmpty())
        return FALSE;
    CVizoRegistrySP reg;
    CVizoRegistry& r = reg.Create(FALSE, FALSE);
    if (!r.CreateKey(strSection))
        return FALSE;
    // TRUE only when the value is written.
    return r.Write(_T("CustomizationData"), static_cast<LPCTSTR>(strXML));
}

BOOL CVizoWinUITiles::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (nIndex == -1)
        nIndex = m_nID;
    const CString strSection = TilesSection(lpszProfileName, nIndex, uiID);
    CVizoRegistrySP reg;
    CVizoRegistry& r = reg.Create(FALSE, TRUE);
    // With no saved key the function leaves before it touches the board, so the layout built in
    // code stays in place.
    if (!r.Open(strSection))
        return FALSE;
    CString strXML;
    if (!r.Read(_T("CustomizationData"), strXML) || strXML.IsEmpty())
        return FALSE;
    return VizoVisualXmlNeighbour::Get().LoadState(*this, strXML);
}
