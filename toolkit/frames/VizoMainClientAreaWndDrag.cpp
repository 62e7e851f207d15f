// The client area's side of a tab drag: the drop zone while the tab moves,
// the drop itself (join a group, split off a new one, or tear the documents
// off into a detached frame) and the cancel.
#include "VizoMainClientAreaWnd.h"

#include "VizoMDIChildDragWnd.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBackstageView.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoTabWnd.h"

#include "AfxWin.h"

namespace {

CVizoMainClientAreaWnd* MdiDragClientAreaAt(CPoint ptScreen)
{
    for (HWND h = ::WindowFromPoint(ptScreen); h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVizoMainClientAreaWnd)))
            return static_cast<CVizoMainClientAreaWnd*>(pWnd);
    }
    return nullptr;
}

// Hides the marker of whichever other client area shows one and forgets it.
void MdiDragHideOtherMarker(HWND hKeep)
{
    const HWND hShowing = CVizoMainClientAreaWnd::GetMarkerClient();
    if (!hShowing || hShowing == hKeep)
        return;
    CWnd* pWnd = CWnd::FromHandlePermanent(hShowing);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVizoMainClientAreaWnd)))
        static_cast<CVizoMainClientAreaWnd*>(pWnd)->ShowFrameDropMarker(nullptr);
}

} // namespace

HWND CVizoMainClientAreaWnd::GetMarkerClient()
{
    if (s_hWndMarkerClient && !::IsWindow(s_hWndMarkerClient))
        s_hWndMarkerClient = nullptr;
    return s_hWndMarkerClient;
}

void CVizoMainClientAreaWnd::ShowFrameDropMarker(CWnd* pDoc)
{
    auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetParent());
    CWnd* pBackstage = pFrame ? static_cast<CWnd*>(pFrame->GetFrameImpl().GetBackstageView()) : nullptr;
    if (!pDoc || (pBackstage && pBackstage->GetSafeHwnd() && pBackstage->IsWindowVisible())) {
        HideDropMarker();
        if (s_hWndMarkerClient == m_hWnd)
            s_hWndMarkerClient = nullptr;
        return;
    }
    // The documents would join this frame: the marker covers its whole MDI area.
    CRect rect;
    GetWindowRect(&rect);
    ShowDropMarker(&rect);
    m_rectNewTabGroup = rect;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CVizoMainClientAreaWnd::TrackFrameDropMarker(CVizoTabWnd* pSource, CPoint ptScreen)
{
    // The marker window itself may be under the cursor; look beneath it.
    CVizoMainClientAreaWnd* pTarget = nullptr;
    for (HWND h = ::WindowFromPoint(ptScreen); h && !pTarget; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CVizoMainClientAreaWnd)))
            pTarget = static_cast<CVizoMainClientAreaWnd*>(pWnd);
    }
    if (pTarget == this || (pTarget && !dynamic_cast<CVizoMDIFrameWnd*>(pTarget->GetParent())))
        pTarget = nullptr;
    MdiDragHideOtherMarker(pTarget ? pTarget->m_hWnd : nullptr);
    if (!pTarget)
        return;
    const std::vector<CWnd*> docs = DraggedDocuments(pSource);
    pTarget->ShowFrameDropMarker(docs.empty() ? nullptr : docs.front());
}

void CVizoMainClientAreaWnd::ShowDropMarker(const CRect* pRect)
{
    if (!pRect) {
        if (m_pPlaceMarker) {
            if (m_pPlaceMarker->GetSafeHwnd())
                m_pPlaceMarker->DestroyWindow();
            delete m_pPlaceMarker;
            m_pPlaceMarker = nullptr;
        }
        return;
    }
    if (s_hWndMarkerClient && s_hWndMarkerClient != m_hWnd) {
        CWnd* pOther = CWnd::FromHandlePermanent(s_hWndMarkerClient);
        if (pOther && pOther->IsKindOf(RUNTIME_CLASS(CVizoMainClientAreaWnd)))
            if (CVizoSDPlaceMarkerWnd* pMarker = static_cast<CVizoMainClientAreaWnd*>(pOther)->m_pPlaceMarker)
                pMarker->Hide();
    }
    s_hWndMarkerClient = m_hWnd;
    if (!m_pPlaceMarker) {
        m_pPlaceMarker = new CVizoSDPlaceMarkerWnd;
        if (!m_pPlaceMarker->Create(this, kDropMarkerColor, kDropMarkerTransparency)) {
            delete m_pPlaceMarker;
            m_pPlaceMarker = nullptr;
            return;
        }
    }
    if (pRect->IsRectEmpty())
        // An empty proposal keeps the marker, with nothing to show.
        m_pPlaceMarker->Hide();
    else
        m_pPlaceMarker->ShowAt(*pRect);
}

void CVizoMainClientAreaWnd::HideDropMarker()
{
    if (m_pPlaceMarker)
        m_pPlaceMarker->Hide();
    m_rectNewTabGroup.SetRectEmpty();
}

void CVizoMainClientAreaWnd::ProposeDropZone(CVizoTabWnd* pGroup, CVizoTabWnd* pSource, CPoint ptScreen)
{
    CRect rectGroup;
    pGroup->GetWindowRect(&rectGroup);
    CPoint ptGroup = ptScreen;
    pGroup->ScreenToClient(&ptGroup);
    CRect rectDocs = pGroup->GetWndArea();
    pGroup->ClientToScreen(&rectDocs);
    const CVizoMDIGroupLayout::DropZone zone = CVizoMDIGroupLayout::ComputeDropZone(
        rectGroup, ptScreen, m_nGroupAlignment, pGroup == pSource, pSource->GetTabsNum(),
        pGroup->IsPtInTabArea(ptGroup), rectDocs, m_nNewGroupMargin);
    ShowDropMarker(&zone.m_rect);
    m_rectNewTabGroup = zone.m_rect;
    m_bNewVericalGroup = zone.m_bVertical;
}

LRESULT CVizoMainClientAreaWnd::OnTabGroupMouseMove(WPARAM /*wParam*/, LPARAM lParam)
{
    // 1. Only a tab window's drag, and not the lone tab of the lone group
    //    unless it may be torn off.
    CWnd* pCapture = CWnd::GetCapture();
    if (!pCapture || !pCapture->IsKindOf(RUNTIME_CLASS(CVizoTabWnd)))
        return 0;
    CVizoTabWnd* pSource = static_cast<CVizoTabWnd*>(pCapture);
    m_bDragWithoutNewGroup = FALSE;
    if (m_lstTabbedGroups.size() == 1 && m_lstTabbedGroups.front()->GetTabsNum() == 1) {
        if (!m_bEnableDetaching)
            return 0;
        m_bDragWithoutNewGroup = TRUE;
    }
    if (m_bEnableDetaching && !m_bDragging) {
        m_bDragging = TRUE;
        s_hWndMarkerClient = m_hWnd;
    }
    if (m_bEnableDetaching && !GetDragWnd())
        StartDragWnd(pSource);

    const CPoint ptClient(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // 2. On the source's own strip the tab window reorders its tabs.
    if (pSource->IsPtInTabArea(ptClient) && s_hWndMarkerClient == m_hWnd) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        HideDropMarker();
        HideDragWnd();
        m_bDragOutside = FALSE;
        return 0;
    }

    // 3. Inside this client area: a zone over the group under the cursor.
    CPoint ptScreen = ptClient;
    pSource->ClientToScreen(&ptScreen);
    CRect rectClient;
    GetWindowRect(&rectClient);
    m_ptDragLast = ptScreen;
    m_pDragSource = pSource;
    if (rectClient.PtInRect(ptScreen)) {
        m_bDragOutside = FALSE;
        MdiDragHideOtherMarker(m_hWnd);
        CVizoTabWnd* pGroup = GroupFromPoint(ptScreen);
        if (!pGroup) {
            HideDropMarker();
            if (CVizoMDIChildDragWnd* pDragWnd = GetDragWnd())
                pDragWnd->TrackCursor(ptScreen);
            return 0;
        }
        if (!m_bDragWithoutNewGroup)
            ProposeDropZone(pGroup, pSource, ptScreen);
        HideDragWnd();
        return TRUE;
    }

    // 4. Outside: nothing to propose here; with detaching the documents
    //    would go to another frame or into a new one.
    HideDropMarker();
    m_bDragOutside = m_bEnableDetaching;
    if (CVizoMDIChildDragWnd* pDragWnd = GetDragWnd())
        pDragWnd->TrackCursor(ptScreen);
    else if (m_bEnableDetaching)
        TrackFrameDropMarker(pSource, ptScreen);
    return TRUE;
}

CVizoMDIChildDragWnd* CVizoMainClientAreaWnd::GetDragWnd() const
{
    // The window frees itself when destroyed; only the live one counts.
    return m_pDragWnd && m_pDragWnd == CVizoMDIChildDragWnd::GetDragWnd() ? m_pDragWnd : nullptr;
}

void CVizoMainClientAreaWnd::StartDragWnd(CVizoTabWnd* pSource)
{
    std::vector<CVizoMDIChildWnd*> docs;
    for (CWnd* pWnd : DraggedDocuments(pSource))
        if (auto* pDoc = dynamic_cast<CVizoMDIChildWnd*>(pWnd); pDoc && pDoc->CanBeDetached())
            docs.push_back(pDoc);
    if (docs.empty())
        return;
    DestroyDragWnd(); // one drag image in the process
    if (CVizoMDIChildDragWnd* pOther = CVizoMDIChildDragWnd::GetDragWnd())
        pOther->DestroyWindow();
    auto* pDragWnd = new CVizoMDIChildDragWnd;
    if (!pDragWnd->Create(docs, pSource)) {
        // Without the image the drag stays inside this frame.
        if (pDragWnd->GetSafeHwnd())
            pDragWnd->DestroyWindow();
        else
            delete pDragWnd;
        return;
    }
    m_pDragWnd = pDragWnd;
    s_hWndMarkerClient = m_hWnd;
}

void CVizoMainClientAreaWnd::HideDragWnd()
{
    if (CVizoMDIChildDragWnd* pDragWnd = GetDragWnd(); pDragWnd && pDragWnd->IsWindowVisible())
        pDragWnd->ShowWindow(SW_HIDE);
}

void CVizoMainClientAreaWnd::DestroyDragWnd()
{
    if (CVizoMDIChildDragWnd* pDragWnd = GetDragWnd())
        pDragWnd->DestroyWindow();
    m_pDragWnd = nullptr;
}

CRect CVizoMainClientAreaWnd::DetachedFrameRect(CVizoTabWnd* pSource, CWnd* pDoc, CPoint ptScreen) const
{
    // Where the drag image stood: the document's client size plus the tab
    // strip, held by the cursor at its middle across and at the middle of
    // the caption's height.
    CRect rectDoc;
    pDoc->GetClientRect(&rectDoc);
    const int cy = rectDoc.Height() + (pSource ? pSource->GetTabsHeight() : 0);
    CRect rect(CPoint(ptScreen.x - rectDoc.Width() / 2, ptScreen.y - ::GetSystemMetrics(SM_CYCAPTION) / 2),
               CSize(rectDoc.Width(), cy));
    // Room for the frame's caption and borders around it.
    rect.top -= ::GetSystemMetrics(SM_CYCAPTION);
    rect.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    return rect;
}

std::vector<CWnd*> CVizoMainClientAreaWnd::DraggedDocuments(CVizoTabWnd* pSource) const
{
    std::vector<CWnd*> docs;
    if (!pSource)
        return docs;
    std::vector<int> tabs = pSource->GetSelectedTabs();
    if (tabs.empty() && pSource->GetActiveTab() >= 0)
        tabs.push_back(pSource->GetActiveTab());
    for (int i : tabs)
        if (CWnd* pDoc = pSource->GetTabWnd(i); pDoc && pDoc->GetSafeHwnd())
            docs.push_back(pDoc);
    return docs;
}

LRESULT CVizoMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam)
{
    CVizoTabWnd* pSource = reinterpret_cast<CVizoTabWnd*>(wParam);
    if (pSource && !IsTabGroup(pSource) && pSource != m_pWndTab.get())
        pSource = nullptr;
    // 1. The proposal is taken and the marker goes.
    const CRect rectProposal = m_rectNewTabGroup;
    HideDropMarker();
    MdiDragHideOtherMarker(m_hWnd);
    if (s_hWndMarkerClient == m_hWnd)
        s_hWndMarkerClient = nullptr;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL bOutside = m_bDragOutside;
    DestroyDragWnd();
    m_bDragOutside = FALSE;
    m_bDragging = FALSE;
    m_pDragSource = nullptr;
    if (!pSource)
        return 0;

    CPoint ptScreen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    pSource->ClientToScreen(&ptScreen);

    // 2. Released outside this client: into another frame's MDI area, or
    //    torn off into one new detached frame.
    if (bOutside) {
        const std::vector<CWnd*> docs = DraggedDocuments(pSource);
        if (docs.empty())
            return 0;
        CVizoMainClientAreaWnd* pTargetClient = MdiDragClientAreaAt(ptScreen);
        if (pTargetClient == this)
            return 0;
        CWnd* pTarget = pTargetClient ? pTargetClient->GetParent() : nullptr;
        for (CWnd* pDoc : docs) {
            if (!pTarget) {
                pTarget = CreateDetachedFrame(pDoc, DetachedFrameRect(pSource, pDoc, ptScreen));
                if (!pTarget)
                    break;
            } else
                AttachMDIChild(pTarget, pDoc);
        }
        if (pTarget && pTarget->GetSafeHwnd())
            pTarget->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        return 0;
    }

    // 3. Within this client area.
    if (m_bDragWithoutNewGroup)
        return 0;
    CVizoTabWnd* pTarget = GroupFromPoint(ptScreen);
    if (!pTarget)
        return 0;
    if (rectProposal.IsRectEmpty()) {
        if (const DWORD dwItems = GetContextMenuItems(); dwItems != 0)
            if (OnShowMDITabContextMenu(ptScreen, dwItems, TRUE))
                return 0;
    }
    if (!rectProposal.IsRectEmpty()) {
        CRect rectDocs = pTarget->GetWndArea();
        pTarget->ClientToScreen(&rectDocs);
        if (rectProposal != rectDocs) {
            CVizoTabWnd* pNew = CreateNewTabGroup(pTarget, rectProposal, m_bNewVericalGroup);
            if (!pNew)
                return 0; // the document stays where it was
            pTarget = pNew;
        }
    } else if (pTarget == pSource) {
        if (pSource->GetTabsNum() < 2)
            return 0;
        CRect rect;
        pSource->GetWindowRect(&rect);
        const BOOL bVert = m_nGroupAlignment != CVizoMDIGroupLayout::ORIENT_HORZ;
        if (bVert)
            rect.left = rect.right - rect.Width() / 2;
        else
            rect.top = rect.bottom - rect.Height() / 2;
        CVizoTabWnd* pNew = CreateNewTabGroup(pSource, rect, bVert);
        if (!pNew)
            return 0;
        pTarget = pNew;
    }
    if (pTarget != pSource)
        MoveToTabGroup(pSource, pTarget, -1);
    return 0;
}

void CVizoMainClientAreaWnd::OnCancelTabMove()
{
    MdiDragHideOtherMarker(m_hWnd);
    ShowDropMarker(nullptr);
    m_rectNewTabGroup.SetRectEmpty();
    DestroyDragWnd();
    if (s_hWndMarkerClient == m_hWnd)
        s_hWndMarkerClient = nullptr;
    m_bDragOutside = FALSE;
    m_bDragging = FALSE;
    m_pDragSource = nullptr;
}

LRESULT CVizoMainClientAreaWnd::OnCancelTabMoveMsg(WPARAM, LPARAM)
{
    OnCancelTabMove();
    return 0;
}

BOOL CVizoMainClientAreaWnd::AttachMDIChild(CWnd* pFrame, CWnd* pChild)
{
    auto* pTarget = dynamic_cast<CVizoMDIFrameWnd*>(pFrame);
    auto* pDoc = dynamic_cast<CVizoMDIChildWnd*>(pChild);
    return pTarget && pDoc ? pTarget->AttachMDIChild(pDoc) : FALSE;
}
