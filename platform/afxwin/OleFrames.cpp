#include "OleFrames.h"

#include "ControlBar.h"

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleFrameHook, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd*)
{
    return nullptr;
}

void COleServerDoc::OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow)
{
    // Bars of the given frame follow bShow; the layout waits for idle time.
    if (!pFrameWnd || !pFrameWnd->m_hWnd)
        return;
    for (HWND h = ::GetWindow(pFrameWnd->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
        if (pBar && (pBar->GetBarStyle() & CBRS_HIDE_INPLACE))
            pFrameWnd->ShowControlBar(pBar, bShow, TRUE);
    }
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (!lpPosRect || !lpClipRect)
        return;
    m_rectPos = *lpPosRect;
    m_rectClip = *lpClipRect;
    if (!m_hWnd)
        return;
    // The frame shows the part of its place that the clip lets through.
    CRect rc;
    if (!rc.IntersectRect(&m_rectPos, &m_rectClip))
        rc.SetRectEmpty();
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving bars can come back here through the container; once is enough.
    if (m_bInsideRecalc)
        return;
    m_bInsideRecalc = TRUE;
    CFrameWnd::RecalcLayout(bNotify);
    m_bInsideRecalc = FALSE;
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    // Not ours to destroy.
    if (m_hWnd)
        Detach();
}

void COleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_pInPlaceFrame && m_pInPlaceFrame->m_hWnd)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}
