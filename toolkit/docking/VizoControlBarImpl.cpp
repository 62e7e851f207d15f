/*
 * Lays out and paints the frame area around a control bar's client area. One path runs when the
 * window size is calculated and turns the bar's inside rectangle into insets on the proposed
 * window rectangle. The other paints that same border zone through the active visual manager, with
 * the gripper placed in the strip the insets left free. Both work on the single bar pointer held
 * by the object and return early when it is null.
 */
#include "VizoControlBarImpl.h"

#include "VizoControlBar.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

void CVizoControlBarImpl::CalcNcSize(CRect& rect)
{
    if (m_pBar == nullptr)
        return;
    CRect rectInsets;
    rectInsets.SetRectEmpty();
    const BOOL bHorz = m_pBar->IsHorizontal();
    m_pBar->CalcInsideRect(rectInsets, bHorz);
    const DWORD dwStyle = m_pBar->GetBarStyle();
    // OffsetRect shifts both horizontal insets, so room moves from the left edge to the right
    // without changing the client width: insets of 10 and -2 become 3 and -9.
    if (bHorz && (dwStyle & CBRS_VIZO_GRIPPER) != 0 && (dwStyle & CBRS_VIZO_FLOATING) == 0 &&
        m_pBar->GetSafeHwnd() != nullptr && (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        rectInsets.OffsetRect(-7, 0);
    // The insets are the inside rectangle of an empty one: left and top
    // come in, right and bottom go out.
    rect.left += rectInsets.left;
    rect.top += rectInsets.top;
    rect.right += rectInsets.right;
    rect.bottom += rectInsets.bottom;
}

void CVizoControlBarImpl::CalcNcSize(NCCALCSIZE_PARAMS* lpncsp)
{
    if (lpncsp == nullptr)
        return;
    CRect rect(lpncsp->rgrc[0]);
    CalcNcSize(rect);
    lpncsp->rgrc[0] = rect;
}

void CVizoControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoord)
{
    rectGripper.SetRectEmpty();
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr || m_pBar->GetParentDockBar() == nullptr)
        return;
    CRect rectWnd;
    m_pBar->GetWindowRect(&rectWnd);
    CRect rectClient;
    m_pBar->GetClientRect(&rectClient);
    m_pBar->ClientToScreen(&rectClient);
    rectGripper = rectWnd;
    // The gripper fills the strip between the window edge and the client edge: above the client on
    // a vertical bar, beside it on a horizontal one.
    if ((m_pBar->GetCurrentAlignment() & CBRS_VIZO_ORIENT_HORZ) == 0)
        rectGripper.bottom = rectClient.top - 1;
    else if ((m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        rectGripper.left = rectClient.right - 1;
    else
        rectGripper.right = rectClient.left - 1;
    if (bClientCoord)
        m_pBar->ScreenToClient(&rectGripper);
    else
        rectGripper.OffsetRect(-rectWnd.left, -rectWnd.top);
}

BOOL CVizoControlBarImpl::DrawParentBackground(CDC* pDC)
{
    if (m_pBar == nullptr || pDC == nullptr)
        return FALSE;
    return VIZOGetGlobalData().DrawParentBackground(m_pBar, pDC);
}

void CVizoControlBarImpl::DrawNcArea()
{
    if (m_pBar == nullptr || m_pBar->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(m_pBar);
    if (dc.GetSafeHdc() == nullptr)
        return;
    CRect rectWnd;
    m_pBar->GetWindowRect(&rectWnd);
    CRect rectClient;
    m_pBar->GetClientRect(&rectClient);
    m_pBar->ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWnd.left, -rectWnd.top);
    // The client area is clipped out first, so the background fill over the whole window rectangle
    // cannot paint over it.
    dc.ExcludeClipRect(rectClient);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);

    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    // A result above 1 means a region that is not empty; 0 is an error or no region, and 1 is an
    // empty one.
    if (hRgn != nullptr && ::GetWindowRgn(m_pBar->GetSafeHwnd(), hRgn) > 1)
        ::ExtSelectClipRgn(dc.GetSafeHdc(), hRgn, RGN_AND);

    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_pBar->m_nFifthBorder != 0) {
        DrawParentBackground(&dc);
    } else if (pVM != nullptr) {
        CRect rectBorder = rectWnd;
        pVM->OnDrawBarBorder(&dc, m_pBar, rectBorder);
        pVM->OnFillBarBackground(&dc, m_pBar, rectWnd, rectWnd, TRUE);
    }
    const DWORD dwStyle = m_pBar->GetBarStyle();
    if ((dwStyle & CBRS_VIZO_GRIPPER) != 0 && (dwStyle & CBRS_VIZO_FLOATING) == 0 && pVM != nullptr) {
        CRect rectGripper;
        GetGripperRect(rectGripper);
        if (!rectGripper.IsRectEmpty())
            pVM->OnDrawBarGripper(&dc, rectGripper, (dwStyle & CBRS_VIZO_ORIENT_HORZ) != 0, m_pBar);
    }
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
    if (hRgn != nullptr)
        ::DeleteObject(hRgn);
}
