/*
 * Runs a diagram on top of the general visual container: it numbers items and connectors, finds
 * them by id, and handles dragging of connector ends and in-place text editing. Objects enter
 * through OnAddObject and leave through OnRemoveObject, which keep the two id tables in step with
 * the object list. Anchors name an item by id, so positions and links are resolved through those
 * tables, and an item has to stay in its table until its links are detached. Mouse and keyboard
 * input goes to the base class unless a connector end is being dragged or an edit has to end
 * first.
 */
#include "VizoDiagramVisualContainer.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoDrawingHelpers.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNCREATE(CVizoDiagramVisualContainer, CVizoVisualContainer)

namespace {

CVizoDiagramVisualObject* AsItem(CVizoBaseVisualObject* p)
{
    return dynamic_cast<CVizoDiagramVisualObject*>(p);
}

// A connector is a diagram item as well, so AsItem accepts it too. Code that must tell the two
// apart has to ask here.
CVizoDiagramConnector* AsConnector(CVizoBaseVisualObject* p)
{
    return dynamic_cast<CVizoDiagramConnector*>(p);
}

// Sets a flag for the life of a scope, then puts the old value back.
class CFlagScope {
public:
    // The old value is read before the body overwrites the flag, so nested scopes on one flag
    // unwind to the right value.
    CFlagScope(BOOL& flag, BOOL value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~CFlagScope() { m_flag = m_old; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    BOOL& m_flag;
    BOOL m_old;
};

} // namespace

CVizoDiagramVisualContainer::CVizoDiagramVisualContainer(CWnd* pWndOwner)
    : CVizoVisualContainer(pWndOwner), m_brAttachedFill(CVizoColor(1.0, 0.5490196, 0.0, 1.0), 0.5),
      m_brAttachedOutline(CVizoColor(0.6980392, 0.1333333, 0.1333333, 1.0), 1.0)
{
}

CVizoDiagramVisualContainer::~CVizoDiagramVisualContainer()
{
    // The edit ends and the connectors go while the items are still in their table, since both
    // steps may need to reach an item.
    EndEditItemText(FALSE);
    m_bIsDestroying = TRUE;
    RemoveAllConnectors(FALSE);
    // Items go with the base container; their tables go first.
    m_mapItems.clear();
}

// ---- ids and tables ----

CVizoDiagramItemID CVizoDiagramVisualContainer::GenerateItemID(BOOL bConnector)
{
    // Both kinds share the counter but are checked against their own table. With the counter at 4
    // and item 5 present, a new item gets 6, while a new connector would get 5.
    for (;;) {
        ++m_nLastID;
        const bool bTaken = bConnector ? m_mapConnectors.count(m_nLastID) != 0 : m_mapItems.count(m_nLastID) != 0;
        if (!bTaken)
            return CVizoDiagramItemID(m_nLastID, bConnector);
    }
}

void CVizoDiagramVisualContainer::OnAddObject(CVizoBaseVisualObject* pObject)
{
    CVizoDiagramConnector* pConnector = AsConnector(pObject);
    if (pConnector) {
        // The connector scales its own points with the ratio; resizing its
        // rectangle as well would scale them twice.
        const CVizoSize old = pObject->GetScaleRatio();
        if (old != m_sizeScaleRatio) {
            // It scales what its rectangle holds: the rectangle of its points.
            if (pObject->m_rect.IsRectEmpty())
                pObject->m_rect = pConnector->CalcBoundingRect();
            pObject->m_sizeScaleRatio = m_sizeScaleRatio;
            pObject->OnScaleRatioChanged(old);
        }
    } else {
        CVizoVisualContainer::OnAddObject(pObject);
    }
    CVizoDiagramVisualObject* pItem = AsItem(pObject);
    if (!pItem)
        return;
    const BOOL bConnector = pConnector != nullptr;
    CVizoDiagramItemID id = pItem->GetItemID();
    if (id.IsNull()) {
        id = GenerateItemID(bConnector);
    } else {
        // The flag follows the real type of the object, whatever the caller put in the id, because
        // FindItem and OnRemoveObject choose the table by it.
        id.m_bConnector = bConnector;
        CVizoDiagramVisualObject* pHolder = FindItem(id);
        if (pHolder && pHolder != pItem) {
            // Taking the other object's entry would make its removal delete ours.
            const int nAsked = id.m_nId;
            id = GenerateItemID(bConnector);
            std::fprintf(stderr, "diagram: id %d is taken; the %s gets %d\n", nAsked, bConnector ? "connector" : "item",
                         id.m_nId);
        }
    }
    // The id is stored and entered in the table before the anchors are collected, so the container
    // can already find the object when CollectAnchorPoints is handed a pointer to it.
    pItem->SetItemID(id);
    if (pConnector) {
        m_mapConnectors[id.m_nId] = pConnector;
        pConnector->CollectAnchorPoints(this);
        // The rectangle is computed last, from the points as they are after the anchors were
        // collected and the ratio applied.
        pConnector->SetRect(pConnector->CalcBoundingRect(), FALSE);
    } else {
        m_mapItems[id.m_nId] = pItem;
        pItem->CollectAnchorPoints(this);
    }
}

void CVizoDiagramVisualContainer::OnRemoveObject(CVizoBaseVisualObject* pObject)
{
    if (CVizoDiagramVisualObject* pItem = AsItem(pObject)) {
        // The edit is dropped while the item still exists. Otherwise m_pEditedItem would go on
        // pointing at an object that the caller may delete next.
        if (pItem == m_pEditedItem)
            EndEditItemText(FALSE);
        // Links are detached before the table entry goes, because the container resolves the ends
        // by id and could no longer find the item afterwards.
        pItem->DetachLinks(this);
        const CVizoDiagramItemID& id = pItem->GetItemID();
        if (id.m_bConnector) {
            auto it = m_mapConnectors.find(id.m_nId);
            // The entry is erased only if it holds this very object, since an equal number alone
            // does not prove that the entry is its own.
            if (it != m_mapConnectors.end() && it->second == pItem)
                m_mapConnectors.erase(it);
        } else {
            auto it = m_mapItems.find(id.m_nId);
            if (it != m_mapItems.end() && it->second == pItem)
                m_mapItems.erase(it);
        }
        // OnItemTextChanged posts records that carry a pointer to the item, so those still waiting
        // must not outlive it.
        CVizoBaseVisualCtrl::DropRelayedNotificationsOf(m_pWndOwner, pItem);
    }
    CVizoVisualContainer::OnRemoveObject(pObject);
}

void CVizoDiagramVisualContainer::OnScaleRatioChanged(const CVizoSize& old)
{
    // The old ratio is the divisor below, so a zero in either direction leaves the rectangles
    // alone.
    if (old.cx == 0 || old.cy == 0)
        return;
    // A connector has scaled its free points and rectangle with its own ratio
    // already; scaling its rectangle again would move them twice. The items'
    // new rectangles re-lay the attached ends.
    const double fx = m_sizeScaleRatio.cx / old.cx, fy = m_sizeScaleRatio.cy / old.cy;
    for (CVizoBaseVisualObject* p : m_arObjects) {
        if (AsConnector(p))
            continue;
        // Going from ratio 1.0 to 1.5 gives fx = 1.5, and a rectangle from 10 to 50 becomes one
        // from 15 to 75.
        const CVizoRect r = p->GetRect();
        p->SetRect(CVizoRect(r.left * fx, r.top * fy, r.right * fx, r.bottom * fy), FALSE);
    }
}

CVizoDiagramItemID CVizoDiagramVisualContainer::AddItem(CVizoDiagramVisualObject* pItem, BOOL bAutoDestroy)
{
    if (!Add(pItem, bAutoDestroy))
        return CVizoDiagramItemID();
    // The id is read after adding, because one that was null or taken is replaced on the way in.
    return pItem->GetItemID();
}

CVizoDiagramItemID CVizoDiagramVisualContainer::AddConnector(CVizoDiagramConnector* pConnector, BOOL bAutoDestroy)
{
    if (!Add(pConnector, bAutoDestroy))
        return CVizoDiagramItemID();
    return pConnector->GetItemID();
}

CVizoDiagramVisualObject* CVizoDiagramVisualContainer::FindItem(const CVizoDiagramItemID& id) const
{
    // Numbers are unique only within a kind: item 5 and connector 5 can exist together, and the
    // flag decides which one is meant.
    if (id.m_bConnector) {
        auto it = m_mapConnectors.find(id.m_nId);
        return it == m_mapConnectors.end() ? nullptr : it->second;
    }
    auto it = m_mapItems.find(id.m_nId);
    return it == m_mapItems.end() ? nullptr : it->second;
}

CVizoDiagramConnector* CVizoDiagramVisualContainer::FindConnector(const CVizoDiagramItemID& id) const
{
    if (!id.m_bConnector)
        return nullptr;
    auto it = m_mapConnectors.find(id.m_nId);
    return it == m_mapConnectors.end() ? nullptr : it->second;
}

void CVizoDiagramVisualContainer::RemoveAll()
{
    EndEditItemText(FALSE);
    RemoveAllConnectors(FALSE);
    // Connectors are gone: what the items still list are dead links.
    for (auto& [n, pItem] : m_mapItems) {
        pItem->DetachLinks(this);
        CVizoBaseVisualCtrl::DropRelayedNotificationsOf(m_pWndOwner, pItem);
    }
    m_mapItems.clear();
    m_mapConnectors.clear();
    // GenerateItemID counts up before it tries a number, so the next generated id is 1.
    m_nLastID = 0;
    // The base class comes last, because the loop above still needs the items alive.
    CVizoVisualContainer::RemoveAll();
}

void CVizoDiagramVisualContainer::RemoveSelected()
{
    // The walk uses a copy, so it stays valid if a removal changes the selection.
    std::vector<CVizoBaseVisualObject*> selected = m_lstSelected;
    for (CVizoBaseVisualObject* p : selected) {
        // The index is looked up for each object, since earlier removals shift the list. An object
        // that is no longer listed is skipped before its pointer is used.
        const int n = Find(p);
        if (n < 0)
            continue;
        OnRemoveObject(p);
        m_arObjects.erase(m_arObjects.begin() + n);
        // Objects without the auto-destroy flag outlive the container's list, so they only lose
        // their parent pointer.
        if (p->IsAutoDestroy())
            delete p;
        else
            p->m_pParentContainer = nullptr;
    }
    m_lstSelected.clear();
    AdjustLayout();
}

void CVizoDiagramVisualContainer::RemoveAllConnectors(BOOL bCompact)
{
    for (size_t i = 0; i < m_arObjects.size();) {
        CVizoBaseVisualObject* p = m_arObjects[i];
        if (!AsConnector(p)) {
            ++i;
            continue;
        }
        OnRemoveObject(p);
        // The index stays where it is, because the next object moves into this place. For an item
        // followed by two connectors, i stays at 1 for both removals and the loop ends at size 1.
        m_arObjects.erase(m_arObjects.begin() + static_cast<std::ptrdiff_t>(i));
        if (p->IsAutoDestroy())
            delete p;
        else
            p->m_pParentContainer = nullptr;
    }
    m_mapConnectors.clear();
    if (bCompact)
        RemoveNullEntries();
    AdjustLayout();
}

void CVizoDiagramVisualContainer::RemoveNullEntries()
{
    std::erase(m_arObjects, nullptr);
}

// ---- anchors and links ----

CVizoPoint CVizoDiagramVisualContainer::GetAnchorPointPosition(const CVizoDiagramAnchorPoint& anchor,
                                                               BOOL bTracking) const
{
    // A free end has its position stored in the anchor. The same stored point serves when the id
    // no longer leads to an item.
    if (anchor.IsNullAnchor())
        return anchor.m_ptNullAnchor;
    CVizoDiagramVisualObject* pItem = FindItem(anchor.m_idObject);
    if (!pItem)
        return anchor.m_ptNullAnchor;
    // The item's drawing offset is taken off the result: a port at x = 120 with an offset of 20 is
    // reported at 100.
    const CVizoPoint& off = pItem->GetDrawOffset();
    CVizoPoint pt;
    if (pItem->GetPortPosition(anchor.m_nConnectionPort, pt, bTracking))
        return CVizoPoint(pt.x - off.x, pt.y - off.y, pt.z - off.z);
    // A port the item cannot place falls back to the centre of its rectangle. The rectangle has no
    // depth, so z starts from 0.
    const CVizoPoint c = pItem->GetRect().CenterPoint();
    return CVizoPoint(c.x - off.x, c.y - off.y, 0 - off.z);
}

BOOL CVizoDiagramVisualContainer::IsAnchorItemSelected(const CVizoDiagramAnchorPoint& anchor) const
{
    if (anchor.IsNullAnchor())
        return FALSE;
    CVizoDiagramVisualObject* pItem = FindItem(anchor.m_idObject);
    return pItem ? pItem->IsSelected() : FALSE;
}

void CVizoDiagramVisualContainer::UpdateItemLink(const CVizoDiagramAnchorPoint& anchor,
                                                 const CVizoDiagramItemID& idConnector, BOOL bAdd)
{
    if (anchor.IsNullAnchor())
        return;
    CVizoDiagramVisualObject* pItem = FindItem(anchor.m_idObject);
    if (!pItem)
        return;
    if (bAdd)
        pItem->AddLink(anchor.m_nConnectionPort, idConnector);
    else
        pItem->RemoveLink(anchor.m_nConnectionPort, idConnector);
}

void CVizoDiagramVisualContainer::DetachConnectorEnds(const CVizoDiagramItemID& idItem,
                                                      const CVizoDiagramItemID& idConnector)
{
    CVizoDiagramConnector* pConnector = FindConnector(idConnector);
    if (!pConnector)
        return;
    // The loop does not stop at the first match, because several ends of one connector may sit on
    // the same item.
    for (int i = 0; i < pConnector->GetAnchorCount(); ++i) {
        const CVizoDiagramAnchorPoint& a = pConnector->GetAnchor(i);
        // The position is worked out before the anchor is replaced, so the freed end stays where
        // it was. This needs the item to be in its table still; without it the stored point of the
        // anchor would be used.
        if (a.m_idObject == idItem)
            pConnector->SetAnchor(i, CVizoDiagramAnchorPoint::NullAnchor(GetAnchorPointPosition(a, FALSE)));
    }
}

void CVizoDiagramVisualContainer::UpdateConnectors(const std::vector<CVizoDiagramItemID>& lstIds, BOOL bRedraw)
{
    // A call that arrives while an update is running returns at once, so objects linked in a ring
    // cannot send updates round without end.
    if (m_bUpdatingConnectors)
        return;
    CFlagScope guard(m_bUpdatingConnectors, TRUE);
    for (const CVizoDiagramItemID& id : lstIds) {
        CVizoDiagramVisualObject* pItem = FindItem(id);
        if (!pItem)
            continue;
        // A connector gets a new rectangle because its points follow the items it is attached to.
        // Other items keep their rectangle and are only marked dirty.
        if (CVizoDiagramConnector* pConnector = AsConnector(pItem))
            pConnector->SetRect(pConnector->CalcBoundingRect(), bRedraw);
        else
            pItem->SetDirty(TRUE, bRedraw);
    }
}

// Whether something was hit shows in pConnector, not in the returned code: a hit can have code 0,
// and a miss returns 0 too, with a null connector and a free anchor at the point.
int CVizoDiagramVisualContainer::HitTestConnectorAnchor(const CVizoPoint& pt, CVizoDiagramAnchorPoint& anchor,
                                                        CVizoDiagramConnector*& pConnector) const
{
    auto probe = [&](CVizoBaseVisualObject* p) -> int {
        CVizoDiagramConnector* pC = AsConnector(p);
        if (!pC)
            return 0;
        int nIndex = -1;
        const int code = pC->HitTestAnchor(pt, nIndex);
        if (nIndex < 0 || nIndex >= pC->GetAnchorCount())
            return 0;
        anchor = pC->GetAnchor(nIndex);
        pConnector = pC;
        // A hit with code 0 is passed on as -1, so that the loops below can tell it from a miss.
        // They turn it back into 0 for the caller.
        return code == 0 ? -1 : code;
    };
    if (m_bHitTestSelectedFirst)
        for (CVizoBaseVisualObject* p : m_lstSelected)
            if (const int code = probe(p))
                return code < 0 ? 0 : code;
    for (CVizoBaseVisualObject* p : m_arObjects)
        if (const int code = probe(p))
            return code < 0 ? 0 : code;
    anchor = CVizoDiagramAnchorPoint::NullAnchor(pt);
    pConnector = nullptr;
    return 0;
}

CVizoDiagramAnchorPoint CVizoDiagramVisualContainer::HitTestItemPort(const CVizoPoint& pt, const DWORD* pdwOptions) const
{
    const DWORD dw = pdwOptions ? *pdwOptions : 0x2;
    for (CVizoBaseVisualObject* p : m_arObjects) {
        CVizoDiagramVisualObject* pItem = AsItem(p);
        // The options add up: 0x3 skips both selected objects and connectors. The first object in
        // list order that reports a hit wins.
        if (!pItem || ((dw & 0x1) && pItem->IsSelected()) || ((dw & 0x2) && AsConnector(pItem)))
            continue;
        const int code = pItem->HitTestShape(pt);
        if (code == 0)
            continue;
        CVizoDiagramAnchorPoint anchor;
        return pItem->MakePortAnchor(anchor, code, &pt);
    }
    return CVizoDiagramAnchorPoint::NullAnchor(pt);
}

// ---- mouse ----

BOOL CVizoDiagramVisualContainer::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    EndEditItemText(TRUE);
    CVizoDiagramConnector* pConnector = nullptr;
    CVizoDiagramAnchorPoint anchor;
    int code = 0;
    if (m_bIsEditMode && nButton == 0 && !m_bAddMode) {
        // The flag holds for this block only. It lets a selected connector win where several ends
        // lie on top of each other.
        CFlagScope selectedFirst(m_bHitTestSelectedFirst, TRUE);
        code = HitTestConnectorAnchor(pt, anchor, pConnector);
    }
    // The pointer is tested, not the code, since 0 is also a valid code for a hit end.
    if (!pConnector)
        return CVizoVisualContainer::OnMouseDown(nButton, pt);
    if (!pConnector->IsSelected()) {
        Select(pConnector, FALSE);
        OnSelectionChanged();
    }
    // Codes 1 and 2 only select the connector. Other codes start tracking the end, and m_nDragMode
    // keeps the code for the move and release handlers.
    if (code != 1 && code != 2) {
        pConnector->BeginTrackAnchor(anchor);
        pConnector->Redraw();
        if (CVizoDiagramVisualObject* pItem = FindItem(anchor.m_idObject))
            pItem->Redraw();
        m_bDraggingAnchors = TRUE;
        m_nDragMode = code;
        m_ptDragStart = m_ptDragCurr = pt;
    }
    Redraw();
    return TRUE;
}

void CVizoDiagramVisualContainer::MoveTrackedAnchors(const CVizoPoint& pt)
{
    // The pointer position is moved by the scroll offset before hit testing: x = 50 in a view
    // scrolled by 200 becomes 250.
    const CVizoPoint ptView(pt.x + m_ptScrollOffset.x, pt.y + m_ptScrollOffset.y, pt.z + m_ptScrollOffset.z);
    const std::vector<CVizoBaseVisualObject*> selected = m_lstSelected;
    for (CVizoBaseVisualObject* p : selected) {
        CVizoDiagramConnector* pConnector = AsConnector(p);
        if (!pConnector)
            continue;
        if (pConnector->IsElbowRouting()) {
            if (!pConnector->RecalcElbowPoints(ptView))
                continue;
        } else {
            if (pConnector->GetTrackedAnchorIndex() < 0)
                continue;
            CVizoDiagramAnchorPoint old;
            // The old anchor is fetched before the move, because the item the end leaves has to be
            // redrawn as well as the one it reaches.
            pConnector->GetTrackedAnchor(old);
            // Skips selected objects and connectors, so the end cannot attach to the connector
            // being dragged, which is itself selected.
            const DWORD dw = 0x3;
            const CVizoDiagramAnchorPoint candidate = HitTestItemPort(ptView, &dw);
            if (pConnector->MoveTrackedAnchor(candidate)) {
                if (CVizoDiagramVisualObject* pOld = FindItem(old.m_idObject))
                    pOld->Redraw();
                if (CVizoDiagramVisualObject* pNew = FindItem(candidate.m_idObject))
                    pNew->Redraw();
            }
        }
        pConnector->Redraw();
    }
}

void CVizoDiagramVisualContainer::OnMouseMove(const CVizoPoint& pt)
{
    if (m_bDraggingAnchors && m_nDragMode != 0) {
        MoveTrackedAnchors(pt);
        m_ptDragStart = m_ptDragCurr = pt;
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        Redraw();
        return;
    }
    // The base class runs its move handling with the same preference for selected objects that
    // OnMouseDown uses, and the flag falls back on return.
    CFlagScope selectedFirst(m_bHitTestSelectedFirst, TRUE);
    CVizoVisualContainer::OnMouseMove(pt);
}

void CVizoDiagramVisualContainer::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (!(m_bDraggingAnchors && m_nDragMode != 0)) {
        CVizoVisualContainer::OnMouseUp(nButton, pt);
        return;
    }
    m_bDraggingAnchors = FALSE;
    const std::vector<CVizoBaseVisualObject*> selected = m_lstSelected;
    for (CVizoBaseVisualObject* p : selected)
        if (CVizoDiagramConnector* pConnector = AsConnector(p); pConnector && pConnector->GetTrackedAnchorIndex() >= 0) {
            // Releasing the button ends tracking with TRUE, while leaving the window or cancelling
            // ends it with FALSE.
            pConnector->EndTrackAnchor(TRUE);
            pConnector->Redraw();
        }
    m_nDragMode = 0;
    m_ptDragStart = m_ptDragCurr = CVizoPoint(-1, -1, 0);
    Redraw();
}

void CVizoDiagramVisualContainer::OnMouseLeave()
{
    for (CVizoBaseVisualObject* p : m_lstSelected)
        if (CVizoDiagramConnector* pConnector = AsConnector(p); pConnector && pConnector->GetTrackedAnchorIndex() >= 0) {
            pConnector->EndTrackAnchor(FALSE);
            pConnector->Redraw();
        }
    // Clearing this flag is enough to stop the drag, since OnMouseMove and OnMouseUp require it
    // together with a drag mode other than 0.
    m_bDraggingAnchors = FALSE;
    CVizoVisualContainer::OnMouseLeave();
}

void CVizoDiagramVisualContainer::OnCancelMode()
{
    for (CVizoBaseVisualObject* p : m_lstSelected)
        if (CVizoDiagramConnector* pConnector = AsConnector(p); pConnector && pConnector->GetTrackedAnchorIndex() >= 0) {
            pConnector->EndTrackAnchor(FALSE);
            pConnector->Redraw();
        }
    m_bDraggingAnchors = FALSE;
    // A cancelled mode discards the edited text, whereas a mouse press or a turn of the wheel
    // tries to apply it.
    EndEditItemText(FALSE);
    CVizoVisualContainer::OnCancelMode();
}

BOOL CVizoDiagramVisualContainer::OnMouseWheel(const CVizoPoint& pt, short zDelta)
{
    EndEditItemText(TRUE);
    return CVizoVisualContainer::OnMouseWheel(pt, zDelta);
}

// ---- in-place editing ----

BOOL CVizoDiagramVisualContainer::OnMouseDblClick(int nButton, const CVizoPoint& pt)
{
    if (!m_bInPlaceEditOnDblClick)
        return FALSE;
    CVizoBaseVisualObject* p = HitTestObject(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y)));
    if (!p)
        return FALSE;
    // The object may handle the double click itself, and the text editor opens only if it does
    // not.
    if (p->OnMouseDblClick(nButton, pt))
        return TRUE;
    CVizoDiagramVisualObject* pItem = AsItem(p);
    return pItem ? BeginEditItemText(pItem, pt) : FALSE;
}

BOOL CVizoDiagramVisualContainer::BeginEditItemText(CVizoDiagramVisualObject* pItem, const CVizoPoint& pt)
{
    // The running edit is ended first, even when pItem is null. If its text is refused, that edit
    // stays open and no new one starts.
    if (!EndEditItemText(TRUE) || !pItem)
        return FALSE;
    if (!pItem->BeginEditText(pt))
        return FALSE;
    m_pEditedItem = pItem;
    pItem->Redraw();
    // With the capture, mouse presses outside the window arrive here too, so that OnMouseDown can
    // end the edit. EndEditItemText releases it.
    if (m_pWndOwner && m_pWndOwner->GetSafeHwnd())
        m_pWndOwner->SetCapture();
    return TRUE;
}

BOOL CVizoDiagramVisualContainer::EndEditItemText(BOOL bApply)
{
    // Having nothing to end counts as success, so callers need not check for an edit first.
    if (!m_pEditedItem)
        return TRUE;
    CVizoDiagramVisualObject* pItem = m_pEditedItem;
    // Validation comes before the text is taken over. A refusal at either step returns with
    // m_pEditedItem unchanged, so the edit goes on.
    if (bApply && (!pItem->ValidateEditText() || !pItem->EndEditText()))
        return FALSE;
    // This step runs after applying as well as on discarding, and the edit counts as over only
    // once it succeeds.
    if (!pItem->CancelEditText())
        return FALSE;
    m_pEditedItem = nullptr;
    // The capture is released only if this window holds it, so one taken by another window
    // meanwhile is not disturbed.
    if (m_pWndOwner && m_pWndOwner->GetSafeHwnd() && ::GetCapture() == m_pWndOwner->GetSafeHwnd())
        ::ReleaseCapture();
    pItem->Redraw();
    return TRUE;
}

BOOL CVizoDiagramVisualContainer::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_ESCAPE)
        return CVizoVisualContainer::OnKeyboardDown(nChar, nRepCnt, nFlags);
    // The base class sees Escape before the edit is discarded. Its result is ignored, as the key
    // counts as handled either way.
    CVizoVisualContainer::OnKeyboardDown(nChar, nRepCnt, nFlags);
    EndEditItemText(FALSE);
    return TRUE;
}

BOOL CVizoDiagramVisualContainer::IsEditCommitKey(UINT nChar, UINT, UINT)
{
    // The high bit of GetKeyState means that the key is down, so Enter commits only without Shift
    // and Ctrl.
    return nChar == VK_RETURN && (::GetKeyState(VK_SHIFT) & 0x8000) == 0 && (::GetKeyState(VK_CONTROL) & 0x8000) == 0;
}

BOOL CVizoDiagramVisualContainer::OnEditKeyMessage(const MSG* pMsg)
{
    if (!pMsg || pMsg->wParam != VK_RETURN)
        return FALSE;
    // For a key message the low word of lParam is the repeat count and the high word holds the
    // flags.
    if (!IsEditCommitKey(static_cast<UINT>(pMsg->wParam), LOWORD(pMsg->lParam), HIWORD(pMsg->lParam)))
        return FALSE;
    // TRUE tells the caller that the key is used up. If the text is refused, the user hears a beep
    // and the edit stays open.
    if (EndEditItemText(TRUE))
        return TRUE;
    ::MessageBeep(static_cast<UINT>(-1));
    return FALSE;
}

void CVizoDiagramVisualContainer::OnItemTextChanged(CVizoDiagramVisualObject* pItem, int nTextPart)
{
    m_ItemChanged.pItem = pItem;
    m_ItemChanged.id = pItem ? pItem->GetItemID() : CVizoDiagramItemID();
    m_ItemChanged.nTextPart = nTextPart;
    m_ItemChanged.nReserved = 0;
    // Relayed by the host with a copy of the record, and only while the item exists.
    auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, m_pWndOwner);
    // The record above is filled in any case, but it is posted only when the owner is a
    // CVizoBaseVisualCtrl with a window.
    if (pHost && pHost->GetSafeHwnd())
        pHost->PostRelayedNotification(VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED, static_cast<WPARAM>(pHost->GetDlgCtrlID()),
                                       m_ItemChanged, pItem);
}

void CVizoDiagramVisualContainer::OnItemPosSizeChanged(CVizoDiagramVisualObject*, const CRect&)
{
    if (!m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    // This message is sent, not posted, so the receiver has handled it before the call returns.
    if (CWnd* pWnd = GetNotifyWnd(); pWnd && pWnd->GetSafeHwnd())
        pWnd->SendMessage(VIZOMSG_DOVO_DIAGRAM_POS_SIZE_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

// ---- invariants ----

std::string CVizoDiagramVisualContainer::CheckInvariants() const
{
    std::string out = CVizoVisualContainer::CheckInvariants();
    size_t nItems = 0, nConnectors = 0;
    for (CVizoBaseVisualObject* p : m_arObjects) {
        CVizoDiagramVisualObject* pItem = AsItem(p);
        if (!pItem)
            continue;
        const CVizoDiagramItemID& id = pItem->GetItemID();
        const bool bConnector = AsConnector(pItem) != nullptr;
        (bConnector ? nConnectors : nItems)++;
        if ((id.m_bConnector != FALSE) != bConnector || FindItem(id) != pItem)
            out += "item " + std::to_string(id.m_nId) + " is not in its table; ";
        // Links are checked from both sides. Here every link an item lists must match an end of
        // that connector; further down, every attached end must be listed by its item.
        for (const auto& edge : pItem->GetLinkEntries()) {
            CVizoDiagramConnector* pC = FindConnector(edge.m_idConnector);
            if (!pC || pC->FindAnchor(CVizoDiagramAnchorPoint(id, edge.m_nPort)) < 0)
                out += "item " + std::to_string(id.m_nId) + " links a connector end that is not there; ";
        }
        if (CVizoDiagramConnector* pC = AsConnector(pItem))
            for (const CVizoDiagramAnchorPoint& a : pC->GetAnchors()) {
                if (a.IsNullAnchor())
                    continue;
                CVizoDiagramVisualObject* pTo = FindItem(a.m_idObject);
                // An anchor whose item is not found gets an empty list, so it is reported by the
                // same test.
                const auto& links = pTo ? pTo->GetLinkEntries() : std::vector<CVizoDiagramVisualObject::IncidentEdge>();
                if (std::find(links.begin(), links.end(), CVizoDiagramVisualObject::IncidentEdge{a.m_nConnectionPort, id}) ==
                    links.end())
                    out += "connector " + std::to_string(id.m_nId) + " has an end its item does not list; ";
            }
    }
    // The loop sees only listed objects, so a leftover table entry shows up in the totals: 3 items
    // in the list against 4 in the table.
    if (nItems != m_mapItems.size() || nConnectors != m_mapConnectors.size())
        out += "the tables and the list differ in size; ";
    if (m_pEditedItem && Find(m_pEditedItem) < 0)
        out += "the edited item is not in the list; ";
    return out;
}
