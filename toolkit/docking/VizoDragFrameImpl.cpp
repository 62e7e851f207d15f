#include "VizoDragFrameImpl.h"

#include "VizoControlBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoSDPlaceMarkerWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoSmartDockingManager.h"

#include "AfxWin.h"

#include <cstdlib>

namespace {

// The outline drawn on the screen, as a one-pixel-wider frame than a
// window border so that it shows on any background.
const SIZE kDragFrameOutline = {4, 4};

} // namespace

CVizoDragFrameImpl::CVizoDragFrameImpl()
{
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_rectShown.SetRectEmpty();
}

CVizoDragFrameImpl::~CVizoDragFrameImpl()
{
    EraseShownOutline();
    if (m_pPlaceholderPane != nullptr) {
        if (m_pPlaceholderPane->GetSafeHwnd() != nullptr)
            m_pPlaceholderPane->DestroyWindow();
        delete m_pPlaceholderPane;
        m_pPlaceholderPane = nullptr;
    }
    if (m_pWndDummy != nullptr) {
        if (m_pWndDummy->GetSafeHwnd() != nullptr)
            m_pWndDummy->DestroyWindow();
        delete m_pWndDummy;
        m_pWndDummy = nullptr;
    }
}

void CVizoDragFrameImpl::AttachToWindow(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = nullptr;
    if (pDraggedWnd == nullptr || pDraggedWnd->GetSafeHwnd() == nullptr)
        return;
    CWnd* pFrame = nullptr;
    if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd))) {
        pFrame = pDraggedWnd->GetOwner();
    } else if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar))) {
        auto* pBar = static_cast<CVizoBaseControlBar*>(pDraggedWnd);
        if (CVizoMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE))
            pFrame = pMiniFrame->GetOwner();
        else
            pFrame = pBar->GetDockSiteFrameWnd();
    }
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        m_pDockManager = static_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pFrame));
}

BOOL CVizoDragFrameImpl::IsSmartDocking() const
{
    if (m_pDockManager == nullptr)
        return FALSE;
    CVizoSmartDockingManager* pSDManager = m_pDockManager->GetSmartDockingManager();
    return pSDManager != nullptr && pSDManager->IsStarted();
}

void CVizoDragFrameImpl::ResetState()
{
    m_ptOffset = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pOldTargetBar = nullptr;
    m_pTargetBar = nullptr;
    m_bDragStarted = FALSE;
    m_nInsertedTabID = -1;
}

void CVizoDragFrameImpl::CreatePlaceholderPane()
{
    // Placeholder tabs are not shown yet: a tab target shows its window
    // rectangle instead (see MoveDragFrame).
}

void CVizoDragFrameImpl::MoveDragFrame(BOOL bForceMove)
{
    if (m_pDraggedWnd == nullptr || m_pDraggedWnd->GetSafeHwnd() == nullptr || m_pDockManager == nullptr)
        return;
    m_pOldTargetBar = nullptr;
    if (m_pPlaceholderPane == nullptr)
        CreatePlaceholderPane();

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const CSize delta = ptCursor - m_ptOffset;
    if (std::abs(delta.cx) < ::GetSystemMetrics(SM_CXDRAG) && std::abs(delta.cy) < ::GetSystemMetrics(SM_CYDRAG) &&
        m_rectDrag.IsRectEmpty() && !bForceMove)
        return;

    m_bDragStarted = TRUE;

    if (m_rectDrag.IsRectEmpty()) {
        m_pDraggedWnd->GetWindowRect(&m_rectDrag);
        if (m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoControlBar))) {
            auto* pBar = static_cast<CVizoControlBar*>(m_pDraggedWnd);
            if (pBar->IsDocked()) {
                const CSize sizeFloat = pBar->GetRecentDockInfo().m_rectRecentFloatingRect.Size();
                m_rectDrag = CRect(m_rectDrag.TopLeft(), sizeFloat);
                if (!m_rectDrag.PtInRect(m_ptOffset))
                    m_rectDrag.OffsetRect(m_ptOffset.x - 5 - m_rectDrag.left, 0);
            }
        }
    }

    CRect rectDocked;
    rectDocked.SetRectEmpty();
    BOOL bDrawTab = FALSE;
    CVizoDockingControlBar* pTarget = nullptr;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectDocked, bDrawTab, &pTarget);
    if (m_nInsertedTabID != -1 && (pTarget != m_pTargetBar || !bDrawTab))
        RemovePlaceholderTab(m_pTargetBar);
    m_pFinalTargetBar = pTarget;
    const BOOL bConsiderTarget = m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd)) ||
                                 !m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar)) ||
                                 static_cast<CVizoBaseControlBar*>(m_pDraggedWnd)->IsDockingPaneKind();
    if (bConsiderTarget && pTarget != nullptr && bDrawTab) {
        // A pane (or tabbed pane) that takes the window as a tab.
        if (!m_bTargetShown || m_pTargetBar != pTarget) {
            m_pTargetBar = pTarget;
            ShowDockTarget(pTarget, FALSE);
            m_nInsertedTabID = 1;
        }
        m_ptOffset = ptCursor;
        return;
    }

    m_rectDrag.OffsetRect(delta);
    m_ptOffset = ptCursor;
    m_rectExpectedDocked = rectDocked;
    CRect rectShow = m_rectExpectedDocked;
    if (rectShow.IsRectEmpty()) {
        rectShow = m_rectDrag;
        if (!rectShow.PtInRect(ptCursor)) {
            const int cx = rectShow.Width();
            const int cy = rectShow.Height();
            rectShow = CRect(CPoint(ptCursor.x - cx / 2, ptCursor.y - 5), CSize(cx, cy));
        }
    }
    if (!(IsSmartDocking() && m_rectExpectedDocked.IsRectEmpty()))
        ShowOutline(rectShow, 1);
}

void CVizoDragFrameImpl::EraseShownOutline()
{
    if (m_rectShown.IsRectEmpty())
        return;
    CWindowDC dc(nullptr);
    if (dc.GetSafeHdc() != nullptr) {
        // Drawing the same frame again erases it.
        dc.DrawDragRect(&m_rectShown, kDragFrameOutline, nullptr, kDragFrameOutline);
    }
    m_rectShown.SetRectEmpty();
}

void CVizoDragFrameImpl::ShowOutline(const CRect& rect, int /*nStyle*/)
{
    if (IsSmartDocking()) {
        if (!rect.IsRectEmpty())
            m_pDockManager->GetSmartDockingManager()->ShowPlaceAt(rect);
        else
            m_pDockManager->GetSmartDockingManager()->HidePlace();
        return;
    }
    if (rect.IsRectEmpty()) {
        EraseShownOutline();
        return;
    }
    if (rect == m_rectShown)
        return;
    CWindowDC dc(nullptr);
    if (dc.GetSafeHdc() == nullptr)
        return;
    if (m_rectShown.IsRectEmpty())
        dc.DrawDragRect(&rect, kDragFrameOutline, nullptr, kDragFrameOutline);
    else
        dc.DrawDragRect(&rect, kDragFrameOutline, &m_rectShown, kDragFrameOutline);
    m_rectShown = rect;
}

void CVizoDragFrameImpl::ShowDockTarget(CWnd* pTarget, BOOL bErase)
{
    if (bErase) {
        EraseShownOutline();
        m_bTargetShown = FALSE;
        return;
    }
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pTarget->GetWindowRect(&rect);
    ShowOutline(rect, 3);
    m_bTargetShown = TRUE;
}

void CVizoDragFrameImpl::AddPlaceholderTab(CVizoBaseTabbedBar* pTabbedBar, BOOL bFirstTime)
{
    // Placeholder tabs are not shown yet; the tabbed pane is shown as a
    // docking target instead.
    (void)bFirstTime;
    if (m_nInsertedTabID == -1 && pTabbedBar != nullptr) {
        ShowDockTarget(pTabbedBar, FALSE);
        m_nInsertedTabID = 1;
        m_pTargetBar = pTabbedBar;
    }
}

void CVizoDragFrameImpl::ShowTargetForWindow(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar))) {
        AddPlaceholderTab(static_cast<CVizoBaseTabbedBar*>(pWnd), TRUE);
    } else if (!m_bTargetShown) {
        ShowDockTarget(pWnd, FALSE);
        m_nInsertedTabID = 1;
        m_pTargetBar = pWnd;
    }
}

void CVizoDragFrameImpl::RemovePlaceholderTab(CWnd* pTarget)
{
    if (pTarget == nullptr)
        pTarget = m_pTargetBar;
    if (pTarget == nullptr) {
        m_nInsertedTabID = -1;
        m_pTargetBar = nullptr;
        return;
    }
    if (m_nInsertedTabID != -1) {
        ShowDockTarget(pTarget, TRUE);
    }
    m_nInsertedTabID = -1;
    m_pTargetBar = nullptr;
}

void CVizoDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects)
{
    if (m_pDockManager == nullptr)
        return;
    if (IsSmartDocking())
        m_pDockManager->GetSmartDockingManager()->HidePlace();
    if (m_nInsertedTabID != -1)
        m_bDockToTab = TRUE;
    if (bClearInternalRects) {
        RemovePlaceholderTab();
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        m_pOldTargetBar = m_pFinalTargetBar;
        m_pFinalTargetBar = nullptr;
    }
    EraseShownOutline();
    m_bDragStarted = FALSE;
}
