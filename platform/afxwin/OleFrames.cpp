/*
 * Lays out an in-place server's bars in a container frame and supplies a default border interface
 * for that frame. OnResizeBorder picks the main or document frame, measures its bars and
 * negotiates through the interface it is given. The default XContainerFrame answers from the
 * client area of m_pMainFrame and stores granted widths in the in-place frame that owns it. A
 * layout request on a wrapped container frame goes to the in-place frame, which guards against
 * re-entry.
 */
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
        // Children without a permanent CWnd, or of another class, give null and are skipped.
        auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
        if (pBar && (pBar->GetBarStyle() & CBRS_HIDE_INPLACE))
            pFrameWnd->ShowControlBar(pBar, bShow, TRUE);
    }
}

void COleServerDoc::OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame)
{
    if (!m_pInPlaceFrame || !lpUIWindow)
        return;
    CFrameWnd* pFrame = bFrame ? static_cast<CFrameWnd*>(m_pInPlaceFrame->m_pMainFrame)
                               : static_cast<CFrameWnd*>(m_pInPlaceFrame->m_pDocFrame);
    if (!pFrame || !pFrame->m_hWnd) {
        lpUIWindow->SetBorderSpace(nullptr); // no bars there: no space wanted
        return;
    }
    // 1.
    CRect rectBorder;
    if (lpRectBorder) {
        rectBorder = *lpRectBorder;
    } else if (lpUIWindow->GetBorder(&rectBorder) != S_OK) {
        OnShowControlBars(pFrame, FALSE);
        lpUIWindow->SetBorderSpace(nullptr);
        return;
    }
    // 2. The bars count only while visible. No leftover pane (id 0): the
    //    container's own view is not ours to move.
    OnShowControlBars(pFrame, TRUE);
    CRect rectLeft;
    // reposQuery only computes what the bars would leave free in rectLeft; no window moves yet, so
    // a refusal needs no layout undone.
    pFrame->RepositionBars(0, 0xFFFF, 0, CWnd::reposQuery, &rectLeft, &rectBorder);
    // These are widths per side, not a rectangle: a border of (0,0,800,600) with (0,50,800,580)
    // left over gives {0,50,0,20}.
    const RECT widths{rectLeft.left - rectBorder.left, rectLeft.top - rectBorder.top, rectBorder.right - rectLeft.right,
                      rectBorder.bottom - rectLeft.bottom};
    // 3.
    if (lpUIWindow->RequestBorderSpace(&widths) != S_OK) {
        OnShowControlBars(pFrame, FALSE);
        lpUIWindow->SetBorderSpace(nullptr);
        return;
    }
    // 4.
    pFrame->RepositionBars(0, 0xFFFF, 0, CWnd::reposDefault, nullptr, &rectBorder);
    lpUIWindow->SetBorderSpace(&widths);
}

COleIPFrameWnd::COleIPFrameWnd() : m_lpFrame(&m_xContainerFrame)
{
    // The interface methods follow m_pThis without a null test, so it is set before anyone can use
    // m_lpFrame.
    m_xContainerFrame.m_pThis = this;
}

HRESULT COleIPFrameWnd::XContainerFrame::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *ppv = static_cast<IOleInPlaceFrame*>(this);
        // No reference is counted; AddRef and Release answer a constant 1.
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleIPFrameWnd::XContainerFrame::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    COleCntrFrameWnd* pMain = m_pThis->m_pMainFrame;
    *phwnd = pMain ? pMain->m_hWnd : nullptr;
    return *phwnd ? S_OK : E_FAIL;
}

HRESULT COleIPFrameWnd::XContainerFrame::GetBorder(LPRECT lprectBorder)
{
    if (!lprectBorder)
        return E_POINTER;
    COleCntrFrameWnd* pMain = m_pThis->m_pMainFrame;
    if (!pMain || !::IsWindow(pMain->m_hWnd))
        return INPLACE_E_NOTOOLSPACE;
    ::GetClientRect(pMain->m_hWnd, lprectBorder);
    return S_OK;
}

HRESULT COleIPFrameWnd::XContainerFrame::RequestBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    if (!pborderwidths)
        return E_INVALIDARG;
    CRect rc;
    if (GetBorder(&rc) != S_OK)
        return INPLACE_E_NOTOOLSPACE;
    const RECT& w = *pborderwidths;
    // Opposite sides are added up: in an 800 by 600 client area, top 50 and bottom 20 fit, while
    // top 400 and bottom 250 make 650 and are refused.
    if (w.left < 0 || w.top < 0 || w.right < 0 || w.bottom < 0 || w.left + w.right > rc.Width() || w.top + w.bottom > rc.Height())
        return INPLACE_E_NOTOOLSPACE;
    return S_OK;
}

HRESULT COleIPFrameWnd::XContainerFrame::SetBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    // Null differs from four zero widths: null clears m_bBorderSpaceSet, zeros set it.
    if (!pborderwidths) {
        m_pThis->m_rectBorderSpace.SetRectEmpty();
        m_pThis->m_bBorderSpaceSet = FALSE;
        return S_OK;
    }
    // Checked again, since a caller may come here without asking first. A refusal leaves the
    // earlier widths in place.
    if (RequestBorderSpace(pborderwidths) != S_OK)
        return OLE_E_INVALIDRECT;
    m_pThis->m_rectBorderSpace = *pborderwidths;
    m_pThis->m_bBorderSpaceSet = TRUE;
    return S_OK;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    if (!lpPosRect || !lpClipRect)
        return;
    // Stored even before the window exists; only the move needs one.
    m_rectPos = *lpPosRect;
    m_rectClip = *lpClipRect;
    if (!m_hWnd)
        return;
    // The frame shows the part of its place that the clip lets through.
    CRect rc;
    // A place of (10,10,210,110) clipped by (0,0,100,100) shows as 90 by 90 at (10,10). Without
    // overlap the window shrinks to zero size at (0,0).
    if (!rc.IntersectRect(&m_rectPos, &m_rectClip))
        rc.SetRectEmpty();
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving bars can come back here through the container; once is enough.
    if (m_bInsideRecalc)
        return;
    // The flag spans the whole base call, so a nested call returns at once and the outer one
    // completes the layout.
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
    // The base layout is not run for the wrapped window; without a live in-place frame nothing
    // happens.
    if (m_pInPlaceFrame && m_pInPlaceFrame->m_hWnd)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}
