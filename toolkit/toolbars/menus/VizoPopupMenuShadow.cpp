// The popup menu's shadow: the drawn shadow kept in step with the screen
// under it, and the layered shadow window of ribbon popups.
#include "VizoPopupMenu.h"

#include "VizoGlobalData.h"
#include "VizoPopupMenuBar.h"
#include "VizoShadowWnd.h"

#include <initializer_list>

// Gives a popup its shadow in one of two ways: strips drawn inside its own window, or a separate
// shadow window. m_nShadowDepth sets the width of the drawn strips, and zero turns them off:
// CreateShadowWnd clears it, after which UpdateShadow returns at once. For drawn strips,
// UpdateAllShadows walks from the active popup up through its parents, and each one briefly
// shrinks, lets the window below repaint and captures the screen again. A shadow window instead
// follows its popup through OnWindowPosChanged, except while it waits for the animation to end.
void CVizoPopupMenu::CreateShadowWnd()
{
    if (m_nShadowDepth <= 0 || !VIZOGetGlobalData().m_bIsOSAlphaBlendingSupport || m_pWndShadow != nullptr)
        return;
    auto* pShadow = new CVizoShadowWnd(this, m_nShadowDepth);
    // The window replaces the drawn shadow, made or not.
    m_nShadowDepth = 0;
    if (!pShadow->Create()) {
        delete pShadow;
        return;
    }
    m_pWndShadow = pShadow;
}

void CVizoPopupMenu::DestroyShadowWnd()
{
    CVizoShadowWnd* pShadow = m_pWndShadow;
    // Cleared before the window goes, so a handler that runs during the destruction finds no
    // shadow to use.
    m_pWndShadow = nullptr;
    if (pShadow == nullptr)
        return;
    if (pShadow->GetSafeHwnd() != nullptr) {
        pShadow->ShowWindow(SW_HIDE);
        pShadow->DestroyWindow(); // a frame window: deletes itself
    } else {
        // Without a window nothing triggers the self-deletion, so the object is freed here.
        delete pShadow;
    }
}

LRESULT CVizoPopupMenu::OnDestroyShadow(WPARAM, LPARAM)
{
    // The shadow window never outlives its popup.
    DestroyShadowWnd();
    CMiniFrameWnd::OnDestroy();
    return 0;
}

void CVizoPopupMenu::ReleaseShadowBitmaps()
{
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
}

void CVizoPopupMenu::KeepScreenUnderShadow(const CRect& rectScreen)
{
    m_bmpUnderShadow.DeleteObject();
    // Stays empty on each early return, and is set only after the copy: a filled rectangle means
    // that a bitmap was made for it.
    m_rectUnderShadow.SetRectEmpty();
    if (rectScreen.IsRectEmpty())
        return;
    CWindowDC dcScreen(nullptr);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen) ||
        !m_bmpUnderShadow.CreateCompatibleBitmap(&dcScreen, rectScreen.Width(), rectScreen.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpUnderShadow);
    dcMem.BitBlt(0, 0, rectScreen.Width(), rectScreen.Height(), &dcScreen, rectScreen.left, rectScreen.top, SRCCOPY);
    dcMem.SelectObject(pOld);
    m_rectUnderShadow = rectScreen;
}

BOOL CVizoPopupMenu::IsShadowWndWaiting() const
{
    return m_bShowShadowWndAfterAnimation && !m_bAnimationDone;
}

void CVizoPopupMenu::SetShadowAlpha(BYTE nAlpha)
{
    // An alpha that arrives during the wait is dropped, not kept for later.
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr && !IsShadowWndWaiting())
        m_pWndShadow->SetAlpha(nAlpha);
}

void CVizoPopupMenu::UpdateShadow(LPRECT lprectScreen)
{
    const int nDepth = m_nShadowDepth;
    if (nDepth == 0 || GetSafeHwnd() == nullptr)
        return;
    CWnd* pTop = GetTopLevelParent();
    if (pTop == nullptr || pTop == this || pTop->GetSafeHwnd() == nullptr)
        return;
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;

    // The strips in client coordinates: the last columns (the first in
    // right-to-left layout) and the last rows.
    CRect rectClient;
    GetClientRect(&rectClient);
    // Each strip is one pixel wider than the depth: with a 200 x 300 client area and a depth of 4,
    // columns 195 to 199 and rows 295 to 299.
    CRect rectRight = rectClient;
    if (bRTL)
        rectRight.right = rectClient.left + nDepth + 1;
    else
        rectRight.left = rectClient.right - nDepth - 1;
    CRect rectBottom = rectClient;
    rectBottom.top = rectClient.bottom - nDepth - 1;
    if (lprectScreen != nullptr) {
        CRect rectGiven(*lprectScreen);
        ScreenToClient(&rectGiven);
        // IntersectRect takes a rectangle with left beyond right as empty, which a mirrored window
        // could otherwise produce.
        rectGiven.NormalizeRect();
        if (!rectRight.IntersectRect(rectRight, rectGiven))
            rectRight.SetRectEmpty();
        if (!rectBottom.IntersectRect(rectBottom, rectGiven))
            rectBottom.SetRectEmpty();
        if (rectRight.IsRectEmpty() && rectBottom.IsRectEmpty())
            return;
    }
    // The strips on the screen, taken while the window still has its size.
    CRect rectRightScreen = rectRight;
    CRect rectBottomScreen = rectBottom;
    ClientToScreen(&rectRightScreen);
    ClientToScreen(&rectBottomScreen);
    rectRightScreen.NormalizeRect();
    rectBottomScreen.NormalizeRect();

    CVizoPopupMenuBar* pBar = GetMenuBar();
    // Zero until the capture is done, so a nested UpdateShadow call returns at its first test.
    m_nShadowDepth = 0;
    ReleaseShadowBitmaps();
    if (pBar != nullptr)
        pBar->SetLayoutLocked(TRUE);

    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // SWP_NOREDRAW leaves the uncovered strips unpainted, hence the explicit RedrawWindow calls
    // below.
    const UINT uiFlags = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOSENDCHANGING;
    // The right edge stays put: a window from 100 to 300 with depth 4 becomes 104 to 300.
    if (bRTL)
        SetWindowPos(nullptr, rectWindow.left + nDepth, rectWindow.top, rectWindow.Width() - nDepth,
                     rectWindow.Height() - nDepth, uiFlags);
    else
        SetWindowPos(nullptr, 0, 0, rectWindow.Width() - nDepth, rectWindow.Height() - nDepth, uiFlags | SWP_NOMOVE);

    // What lies under the strips paints itself with the popup out of the way.
    for (CRect rect : {rectRightScreen, rectBottomScreen}) {
        if (rect.IsRectEmpty())
            continue;
        pTop->ScreenToClient(&rect);
        // RDW_UPDATENOW paints before the call returns; a merely queued paint would come too late
        // for the capture.
        pTop->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    pTop->UpdateWindow();
    KeepScreenUnderShadow(rectWindow);

    // Restored before the strips are painted again, since that paint needs the depth.
    m_nShadowDepth = nDepth;
    SetWindowPos(nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                 bRTL ? uiFlags : uiFlags | SWP_NOMOVE);
    // Painting the strips again captures the new background.
    if (!rectRight.IsRectEmpty())
        InvalidateRect(rectRight);
    if (!rectBottom.IsRectEmpty())
        InvalidateRect(rectBottom);
    UpdateWindow();
    if (pBar != nullptr)
        pBar->SetLayoutLocked(FALSE);
}

void CVizoPopupMenu::UpdateAllShadows(LPRECT lprectScreen)
{
    for (CVizoPopupMenu* pPopup = GetSafeActivePopupMenu(); pPopup != nullptr;
         pPopup = pPopup->GetParentPopupMenu()) {
        // Skips a popup whose window is gone, as a null handle maps to no object.
        if (CWnd::FromHandlePermanent(pPopup->GetSafeHwnd()) == pPopup)
            pPopup->UpdateShadow(lprectScreen);
    }
}

void CVizoPopupMenu::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    // What WM_SIZE would do: the popup's own WM_SIZE keeps the frame's
    // layout out of the way.
    CRect rectClient;
    GetClientRect(&rectClient);
    if (rectClient.Size() != m_sizeLastClient) {
        // Stored before the call, so a nested position change at the same size does not repeat it.
        m_sizeLastClient = rectClient.Size();
        OnPopupSizeChanged();
    }
    if (lpwndpos == nullptr || m_bResizing || m_pWndShadow == nullptr || m_pWndShadow->GetSafeHwnd() == nullptr)
        return;
    if (lpwndpos->flags & SWP_HIDEWINDOW) {
        m_pWndShadow->ShowWindow(SW_HIDE);
        return;
    }
    const BOOL bMovedAndSized = (lpwndpos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == 0;
    if ((bMovedAndSized || (lpwndpos->flags & SWP_SHOWWINDOW) != 0) && !IsShadowWndWaiting())
        m_pWndShadow->Reposition();
}
