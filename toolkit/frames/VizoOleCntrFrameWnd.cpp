/*
 * Forwards bar operations to a dock manager and, where they change the space the bars take, lets
 * the active server document negotiate its border again. RecalcLayout runs the full sequence:
 * negotiation, docking layout, then the preview view and the in-place frame's own layout. The
 * message handler filters size messages and passes idle updates on to mini frames and bars.
 * Negotiation needs an in-place frame with a window and an active server document, and is skipped
 * without them.
 */
#include "VizoOleCntrFrameWnd.h"

#include "VizoBaseControlBar.h"
#include "VizoToolBar.h"

#include "OleFrames.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoOleCntrFrameWnd, CFrameWnd)

namespace {

// An object can outlast its window, so the pointer, the stored handle and the system's view of
// that handle are each tested.
BOOL OleCntrAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

CVizoOleCntrFrameWnd::CVizoOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame)
{
    // No window is attached yet. The in-place frame attaches the container's handle after
    // construction and then sets the frame again.
    m_dockManager.SetFrame(this);
}

// The window is the container's: only the server's bars that live in it
// go with the wrapper, never the container's own children (its view, the
// in-place frame).
CVizoOleCntrFrameWnd::~CVizoOleCntrFrameWnd()
{
    // Destroying bars must not start a new docking layout in a wrapper that is going away.
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        std::vector<HWND> children;
        // FromHandlePermanent finds only windows that have a lasting object in this program's map,
        // so the container's own children fail the cast. Handles are collected first because
        // destroying a window alters the chain being walked.
        for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            if (dynamic_cast<CVizoBaseControlBar*>(CWnd::FromHandlePermanent(h)) != nullptr)
                children.push_back(h);
        // Destroying one bar may destroy or move another, so each handle is checked again.
        for (HWND h : children)
            if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
                ::DestroyWindow(h);
    }
    // Toolbars whose window no longer belongs to them leave the list.
    g_ToolbarList.erase(std::remove_if(g_ToolbarList.begin(), g_ToolbarList.end(),
                                       [](IVizoToolBar* pItem) {
                                           CWnd* pBar = pItem->GetToolBarWnd();
                                           const HWND h = pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
                                           // An entry goes only when it still holds a handle that
                                           // now maps to another object or to none. A toolbar that
                                           // has no window yet stays.
                                           return h != nullptr && CWnd::FromHandlePermanent(h) != pBar;
                                       }),
                        g_ToolbarList.end());
}

// Adding or inserting a bar does not negotiate border space, whereas docking and removing do.
BOOL CVizoOleCntrFrameWnd::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail)
{
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

void CVizoOleCntrFrameWnd::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustDockingLayout(nullptr);
}

BOOL CVizoOleCntrFrameWnd::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CVizoOleCntrFrameWnd::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy,
                                                           BOOL bAdjustLayout, BOOL bAutoHide,
                                                           CVizoBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
    AdjustDockingLayout(nullptr);
}

CVizoBaseControlBar* CVizoOleCntrFrameWnd::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

void CVizoOleCntrFrameWnd::ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CVizoOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

BOOL CVizoOleCntrFrameWnd::OnShowControlBars(BOOL bShow)
{
    // Bars that are hidden or shown change the border the server needs, so negotiation follows in
    // both directions.
    const BOOL bResult = m_dockManager.HideForInPlaceActivation(bShow);
    AdjustDockingLayout(nullptr);
    return bResult;
}

// The deferred-position handle is ignored. Only an active document that is a COleServerDoc can
// negotiate; for any other the call does nothing.
void CVizoOleCntrFrameWnd::AdjustDockingLayout(HDWP /*hdwp*/)
{
    if (m_pInPlaceFrame == nullptr || m_pInPlaceFrame->GetSafeHwnd() == nullptr)
        return;
    auto* pDoc = dynamic_cast<COleServerDoc*>(m_pInPlaceFrame->GetActiveDocument());
    // TRUE says that the border belongs to the container's frame window and not to its document
    // window.
    if (pDoc != nullptr)
        pDoc->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpFrame, TRUE);
}

BOOL CVizoOleCntrFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

void CVizoOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    // The negotiation can move bars, which may lay out again: once is enough.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Negotiation comes first, so that the dock manager then arranges the bars with the border
    // already settled. The in-place frame is laid out last, after the bars have their places.
    AdjustDockingLayout(nullptr);
    m_dockManager.AdjustDockingLayout(nullptr);
    m_dockManager.RecalcLayout(bNotify);
    if (m_pInPlaceFrame != nullptr && OleCntrAlive(m_pInPlaceFrame)) {
        CView* pView = m_pInPlaceFrame->GetActiveView();
        if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)) && m_dockManager.IsPrintPreviewValid()) {
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_pInPlaceFrame->RecalcLayout(bNotify);
    }
    m_bInRecalcLayout = FALSE;
}

void CVizoOleCntrFrameWnd::OnIdleUpdateCmdUI()
{
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
    // The loop runs over a copy, so an update handler that adds or removes bars cannot upset the
    // iteration.
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_dockManager.GetControlBars()))
        if (OleCntrAlive(pBar))
            pBar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE, FALSE);
}

LRESULT CVizoOleCntrFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimized frame has no useful client area, so the base class gets no chance to lay it
        // out.
        if (wParam == SIZE_MINIMIZED)
            return 0;
        break;
    case WM_SIZING: {
        // Only a real change of size renegotiates.
        const auto* pRect = reinterpret_cast<const RECT*>(lParam);
        // The proposed rectangle is compared by size only. For an 800 by 600 window, another 800
        // by 600 rectangle is answered at once, while 810 by 600 goes to default processing.
        CRect rectNow;
        GetWindowRect(&rectNow);
        if (pRect == nullptr ||
            (pRect->right - pRect->left == rectNow.Width() && pRect->bottom - pRect->top == rectNow.Height()))
            return TRUE;
        return DefWindowProc(message, wParam, lParam);
    }
    case WM_IDLEUPDATECMDUI: {
        const LRESULT lr = COleCntrFrameWnd::WindowProc(message, wParam, lParam);
        OnIdleUpdateCmdUI();
        return lr;
    }
    default:
        break;
    }
    return COleCntrFrameWnd::WindowProc(message, wParam, lParam);
}
