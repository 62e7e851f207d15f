// The host window's tips (tooltip control or info popup), gestures,
// floating-popup status and non-client printing.
#include "VizoBaseVisualCtrl.h"

#include "DC.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoPopupDlg.h"
#include "VizoPopupWindow.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"

#include <algorithm>
#include <climits>

namespace {

// Pixels the popup sits right of and below the pointer. ShowInfoPopup subtracts the same value to
// get the pointer back, so both sides must use this constant: a pointer at (100, 50) gives a popup
// at (120, 70), and taking 20 off each returns (100, 50).
constexpr int kPopupOffset = 20;

// The tip text handed to the tooltip control lives until the next request.
CStringW& TipBuffer()
{
    // Static because the tooltip control is handed a bare pointer to these characters, which must
    // outlive the handler that fills them. One buffer serves every host window.
    static CStringW buffer;
    return buffer;
}

} // namespace

void CVizoBaseVisualCtrl::CreateToolTipControl()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_BUTTON)) {
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    // With the callback text the control asks for the tip each time it is about to show one, and
    // OnNeedToolTipText answers. Tool id 1 covers the whole client area; OnMouseMoveTips deletes
    // and adds the tool under that same id.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rc, 1);
    m_pToolTip->Activate(TRUE);
}

void CVizoBaseVisualCtrl::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pToolTip || !m_pToolTip->GetSafeHwnd())
        return;
    MSG msg{m_hWnd, message, wParam, lParam, 0, {}};
    m_pToolTip->RelayEvent(&msg);
}

void CVizoBaseVisualCtrl::CloseInfoPopup()
{
    if (!m_pInfoPopup)
        return;
    CVizoPopupWindow* pPopup = m_pInfoPopup;
    // Cleared before the window is destroyed, so a message handled during destruction finds no
    // popup and a nested call returns at once instead of deleting twice.
    m_pInfoPopup = nullptr;
    // The popup may have closed its window itself; the object is ours.
    if (::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->DestroyWindow();
    delete pPopup;
}

void CVizoBaseVisualCtrl::OnMouseMoveTips(const CVizoPoint& pt)
{
    if (!m_pToolTip && !m_bPopupTips)
        return;
    CString strText, strDescr;
    // The result is not needed: with no tip at the point the strings stay empty, and empty text
    // counts as a tip value of its own in the comparison below.
    OnGetToolTip(pt, strText, strDescr);
    POINT ptScreen{static_cast<LONG>(pt.x), static_cast<LONG>(pt.y)};
    ClientToScreen(&ptScreen);
    const CPoint ptPopup(ptScreen.x + kPopupOffset, ptScreen.y + kPopupOffset);
    // Same tip as the stored one: only the popup follows the pointer. In tooltip mode there is no
    // popup and nothing happens.
    if (strText == m_strStoredTip && strDescr == m_strStoredTipDescr) {
        MoveInfoPopup(ptPopup);
        return;
    }
    if (m_bPopupTips) {
        // Tips show in one place: a tooltip from before the switch goes.
        if (m_pToolTip && m_pToolTip->GetSafeHwnd())
            m_pToolTip->Pop();
        // The text alone decides; a description without text still closes the popup.
        if (strText.IsEmpty())
            CloseInfoPopup();
        else
            ShowInfoPopup(strText, strDescr, ptPopup);
        // Stored here because the popup never asks for its text. On the tooltip path below,
        // OnNeedToolTipText stores the pair once the control has asked for it.
        m_strStoredTip = strText;
        m_strStoredTipDescr = strDescr;
        return;
    }
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        if (m_bUpdateTipInsteadOfPop) {
            m_pToolTip->Update();
        } else {
            m_pToolTip->Pop();
            // A popped tool stays silent until the pointer leaves it, and
            // this one covers the whole window: made again, it shows the
            // next object's tip after the usual delay.
            CRect rc;
            GetClientRect(&rc);
            m_pToolTip->DelTool(this, 1);
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rc, 1);
            RelayToToolTip(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
        }
    }
    // While this is set, OnNeedToolTipText refuses a tip equal to the stored one; handing out a
    // different tip clears it.
    if (!strText.IsEmpty() && !strDescr.IsEmpty())
        m_bTipRepeatGuard = TRUE;
}

void CVizoBaseVisualCtrl::MoveInfoPopup(const CPoint& ptScreen)
{
    if (!m_pInfoPopup || !::IsWindow(m_pInfoPopup->GetSafeHwnd()) || !m_pInfoPopup->IsWindowVisible())
        return;
    CRect rw;
    m_pInfoPopup->GetWindowRect(&rw);
    CPoint pt = ptScreen;
    // The popup never leaves the desktop.
    const CRect desk(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // Clamps so the whole popup fits: on a desktop from 0 to 1920 a popup 300 wide asked to 1800
    // lands at 1620. The outer max wins when the popup is larger than the desktop, keeping its
    // left and top edges visible. The desktop's left or top may be negative with several monitors.
    pt.x = std::max(desk.left, std::min(pt.x, desk.right - rw.Width()));
    pt.y = std::max(desk.top, std::min(pt.y, desk.bottom - rw.Height()));
    m_pInfoPopup->SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoBaseVisualCtrl::ShowInfoPopup(const CString& strText, const CString& strDescr, const CPoint& ptScreen)
{
    CString strShown = strText;
    if (!strDescr.IsEmpty())
        strShown += L"\r\n\r\n" + strDescr;
    // A living popup gets only new text and position; colours and callout stay as they were when
    // it was created.
    if (m_pInfoPopup && ::IsWindow(m_pInfoPopup->GetSafeHwnd())) {
        m_pInfoPopup->UpdateMessageText(strShown, ptScreen);
        return;
    }
    // Reached with an object whose window is already gone, or with none; the old object is freed
    // before the pointer is replaced.
    CloseInfoPopup();
    auto* pPopup = new CVizoPopupWindow;
    pPopup->m_nAnimationType = m_bPopupTipAnimation ? 7 : 0;
    pPopup->SetCallout(m_nPopupCalloutKind, m_nPopupCalloutSize > 0 ? m_nPopupCalloutSize : 0, kPopupOffset);
    pPopup->m_nTransparency = m_nPopupTipTransparency;
    pPopup->m_bHasCloseButton = FALSE;
    pPopup->m_bHasPinButton = FALSE;
    pPopup->m_bMovable = FALSE;
    POINT ptClient = ptScreen;
    ScreenToClient(&ptClient);
    // Back to the pointer's own client position, so GetToolTipColor is asked about the object the
    // tip belongs to and not about the spot under the popup.
    const CVizoPoint ptTip(ptClient.x - kPopupOffset, ptClient.y - kPopupOffset);
    CVizoPopupWindow::Colors colors;
    // A colour set on the host wins, then the one for this point; if both are -1, that value is
    // passed on.
    colors.clrBackground = m_clrPopupFill != static_cast<COLORREF>(-1) ? m_clrPopupFill : GetToolTipColor(ptTip, 1);
    colors.clrText = m_clrPopupText != static_cast<COLORREF>(-1) ? m_clrPopupText : GetToolTipColor(ptTip, 2);
    colors.clrBorder = m_clrPopupBorder;
    if (colors.clrBorder == static_cast<COLORREF>(-1)) {
        colors.clrBorder = GetToolTipColor(ptTip, 3);
        // Only a border obtained from GetToolTipColor is shifted, and only with a callout; a
        // border set through SetPopupTipColors is used unchanged.
        if (colors.clrBorder != static_cast<COLORREF>(-1) && m_nPopupCalloutKind != 0)
            colors.clrBorder = CVizoDrawManager::IsDarkColor(colors.clrBorder)
                                   ? CVizoDrawManager::ColorMakeLighter(colors.clrBorder, 0.4)
                                   : CVizoDrawManager::ColorMakeDarker(colors.clrBorder, 0.4);
    }
    pPopup->SetColors(colors);
    CVizoPopupWndParams params;
    params.m_strText = strShown;
    params.m_nMarginHorz = m_nPopupSpacing1;
    params.m_nMarginVert = m_nPopupSpacing2;
    // The member is set only after the window exists, so a failed popup is deleted here and
    // CloseInfoPopup never meets it.
    if (!pPopup->CreateFromParams(this, params, nullptr, ptScreen.x, ptScreen.y)) {
        delete pPopup;
        return;
    }
    m_pInfoPopup = pPopup;
}

BOOL CVizoBaseVisualCtrl::OnNeedToolTipText(NMHDR* pHdr)
{
    // The request carries no mouse position, so the current cursor is used; it may have moved
    // since the last mouse message.
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CString strText, strDescr;
    if (!OnGetToolTip(CVizoPoint(pt.x, pt.y), strText, strDescr))
        return FALSE;
    if (m_bTipRepeatGuard && strText == m_strStoredTip && strDescr == m_strStoredTipDescr)
        return FALSE;
    // Tips of several lines (a chart point's values, a stock record) show
    // whole: the toolkit's control draws the description under the title;
    // a plain control, or one told not to draw descriptions, gets it as
    // further lines of its text.
    CString strShown = strText;
    auto* pTip = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, m_pToolTip);
    if (pTip && pTip->GetParams().m_bDrawDescription)
        pTip->SetDescription(strDescr);
    else if (!strDescr.IsEmpty())
        strShown += L"\n" + strDescr;
    // The platform's control keeps to one line until it has a maximum width.
    if (!pTip && strShown.Find(L'\n') >= 0 && m_pToolTip->GetMaxTipWidth() < 0)
        m_pToolTip->SetMaxTipWidth(SHRT_MAX);
    TipBuffer() = strShown;
    // The record is treated as the wide-character form, so the caller must pass only wide text
    // requests.
    reinterpret_cast<NMTTDISPINFOW*>(pHdr)->lpszText = const_cast<LPWSTR>(TipBuffer().GetString());
    m_bTipRepeatGuard = FALSE;
    m_strStoredTip = strText;
    m_strStoredTipDescr = strDescr;
    return TRUE;
}

LRESULT CVizoBaseVisualCtrl::OnFloatStatus(WPARAM wParam)
{
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // When both bits of a pair are set, show wins over hide, and below enable wins over disable.
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0, flags | ((wParam & FS_SHOW) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    const BOOL bSync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) && bSync) {
        // The style bit is off while the activation message is handled and is put back afterwards.
        // bSync was read beforehand, so the result still reflects the original style.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return bSync && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CVizoBaseVisualCtrl::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM)
{
    return VIZOGetGlobalData().m_bDisableTabletGestures ? 1 : 0;
}

void CVizoBaseVisualCtrl::PrintNonClient(CDC* pDC)
{
    CVizoGraphicsManager* pGM = GetGraphicsManager();
    if (!pDC || !pGM)
        return;
    CRect rw;
    GetWindowRect(&rw);
    // Window coordinates start at the frame's corner: a window from (200, 100) to (500, 300)
    // becomes (0, 0) to (300, 200).
    rw.OffsetRect(-rw.left, -rw.top);
    pGM->BindDCRect(pDC, CVizoRect(rw));
    if (pGM->BeginDraw()) {
        OnDrawNonClient(pGM, CVizoRect(rw));
        pGM->EndDraw();
    }
    // Runs even when drawing could not begin, so the manager does not keep the caller's DC. The
    // clip region is then removed, including one the caller had set.
    pGM->BindDC(nullptr);
    ::SelectClipRgn(pDC->GetSafeHdc(), nullptr);
}

BOOL CVizoBaseVisualCtrl::OnGestureZoom(const POINT& ptCenter, double dblZoomFactor)
{
    // The CVizoPoint argument selects the host's own overload; passing the POINT on would call
    // this method again.
    return OnGestureZoom(CVizoPoint(ptCenter.x, ptCenter.y), dblZoomFactor);
}

BOOL CVizoBaseVisualCtrl::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan)
{
    // The host's overload takes a CSize reference, so a copy goes in and is written back whatever
    // the result.
    CSize over(sizeOverPan);
    const BOOL b = OnGesturePan(CVizoPoint(ptFrom.x, ptFrom.y), CVizoPoint(ptTo.x, ptTo.y), over);
    sizeOverPan = over;
    return b;
}

BOOL CVizoBaseVisualCtrl::OnGestureRotate(const POINT& ptCenter, double dblAngle)
{
    return OnGestureRotate(CVizoPoint(ptCenter.x, ptCenter.y), dblAngle);
}

BOOL CVizoBaseVisualCtrl::OnGestureTwoFingerTap(const POINT& ptCenter)
{
    return OnGestureTwoFingerTap(CVizoPoint(ptCenter.x, ptCenter.y));
}

BOOL CVizoBaseVisualCtrl::OnGesturePressAndTap(const POINT& ptPress, DWORD dwDelta)
{
    return OnGesturePressAndTap(CVizoPoint(ptPress.x, ptPress.y), static_cast<long>(dwDelta));
}
