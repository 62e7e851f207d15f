// CVizoDlgImpl, second half: control info tips, pre-translation and the
// frame the theme draws (caption buttons, hit testing, regions).
#include "VizoDlgImpl.h"

#include "VizoFrameCaptionButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoShadowManager.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

namespace {
// One tool covers the whole client area for all glyphs. InitControlInfoTips adds it under this id
// and UpdateInfoTipToolRect resizes it by the same id.
constexpr UINT kInfoTipToolId = 101;
constexpr int kCustomGlyph = 999;
// The text of the tip shown last; the tooltip reads it after we return.
CString g_strInfoTipText;
// A tip's text is its label, then after a line feed its description.
CVizoControlInfoTip MakeInfoTip(LPCTSTR lpszInfoTip, int nVertAlign, int nImage, BOOL bClickable, CPoint ptOffset)
{
    // Only the first line feed splits: "Name\nFull name" breaks at 4 and gives the text "Name" and
    // the description "Full name"; later line feeds stay in the description. The window handle and
    // glyph rectangle are not set here: the handle comes from the caller, the rectangle from
    // DrawControlInfoTips.
    CVizoControlInfoTip tip;
    const CString strText(lpszInfoTip);
    const int nBreak = strText.Find(L'\n');
    tip.m_strText = nBreak < 0 ? strText : strText.Left(nBreak);
    tip.m_strDescription = nBreak < 0 ? CString() : strText.Mid(nBreak + 1);
    tip.m_nVertAlign = nVertAlign;
    tip.m_nImage = nImage;
    tip.m_bClickable = bClickable;
    tip.m_ptOffset = ptOffset;
    return tip;
}

} // namespace

// ---------------------------------------------------------------- info tips

void CVizoDlgImpl::SetControlInfoTip(UINT nCtrlID, LPCTSTR lpszInfoTip, int nVertAlign, BOOL bRedraw, int nImage,
                                     BOOL bClickable, CPoint ptOffset)
{
    // -1 is the id that static controls commonly share, so it cannot name one control.
    if (nCtrlID == 0 || nCtrlID == static_cast<UINT>(-1))
        return;
    // With a window present the tip is stored by control handle at once; if GetDlgItem finds no
    // such control, the other overload drops it. Before that there is nothing to look up, so the
    // tip waits by id until InitControlInfoTips.
    if (m_Dlg.GetSafeHwnd() != nullptr) {
        SetControlInfoTip(m_Dlg.GetDlgItem(static_cast<int>(nCtrlID)), lpszInfoTip, nVertAlign, bRedraw, nImage,
                          bClickable, ptOffset);
        return;
    }
    if (lpszInfoTip == nullptr || lpszInfoTip[0] == 0) {
        m_mapCtrlInfoTipByID.erase(nCtrlID);
        return;
    }
    m_mapCtrlInfoTipByID[nCtrlID] = MakeInfoTip(lpszInfoTip, nVertAlign, nImage, bClickable, ptOffset);
}

// Stores the tip under the control's handle, replacing an earlier one; null or empty text removes
// it. A new record gets its glyph rectangle at the next DrawControlInfoTips, and HitTestInfoTip
// relies on that rectangle.
void CVizoDlgImpl::SetControlInfoTip(CWnd* pWndCtrl, LPCTSTR lpszInfoTip, int nVertAlign, BOOL bRedraw, int nImage,
                                     BOOL bClickable, CPoint ptOffset)
{
    const HWND hCtrl = pWndCtrl != nullptr ? pWndCtrl->GetSafeHwnd() : nullptr;
    if (hCtrl == nullptr || !::IsWindow(hCtrl))
        return;
    if (lpszInfoTip == nullptr || lpszInfoTip[0] == 0) {
        m_mapCtrlInfoTip.erase(hCtrl);
    } else {
        CVizoControlInfoTip tip = MakeInfoTip(lpszInfoTip, nVertAlign, nImage, bClickable, ptOffset);
        tip.m_hWnd = hCtrl;
        m_mapCtrlInfoTip[hCtrl] = tip;
    }
    // The rectangle is worked out from the arguments, not from the stored tip. When removing a
    // tip, pass the alignment and offset it was set with, so that the place of the old glyph is
    // the one repainted.
    if (bRedraw && m_Dlg.GetSafeHwnd() != nullptr) {
        CRect rect;
        GetInfoTipGlyphRect(pWndCtrl, rect, nVertAlign, ptOffset);
        ::RedrawWindow(m_Dlg.GetSafeHwnd(), &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Creates the tooltip once and moves the tips waiting by id to the map by handle, which is the one
// drawn and hit-tested. Call it when the controls exist; calling it again only moves tips added
// since.
void CVizoDlgImpl::InitControlInfoTips()
{
    if (m_pToolTipInfo == nullptr && m_Dlg.GetSafeHwnd() != nullptr &&
        CVizoTooltipManager::CreateToolTip(m_pToolTipInfo, &m_Dlg, 1) && m_pToolTipInfo != nullptr) {
        // A maximum width also makes a Windows tooltip break its text into several lines.
        m_pToolTipInfo->SendMessage(TTM_SETMAXTIPWIDTH, 0, 640);
        // The text callback makes the tooltip ask for its text each time, and OnInfoTipNeedText
        // answers for the glyph under the cursor. The empty rectangle is replaced by the call that
        // follows.
        m_pToolTipInfo->AddTool(&m_Dlg, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), kInfoTipToolId);
        UpdateInfoTipToolRect();
    }
    for (const auto& [nID, tip] : m_mapCtrlInfoTipByID) {
        const HWND hCtrl = ::GetDlgItem(m_Dlg.GetSafeHwnd(), static_cast<int>(nID));
        if (hCtrl == nullptr)
            continue; // a tip for a control the template does not have
        CVizoControlInfoTip copy = tip;
        copy.m_hWnd = hCtrl;
        m_mapCtrlInfoTip[hCtrl] = copy;
    }
    // Tips whose control was not found are dropped here too, so they are not tried again.
    m_mapCtrlInfoTipByID.clear();
}

// The tooltip keeps the rectangle it was given, so this has to run again after the client area
// changes size; OnActivate also calls it.
void CVizoDlgImpl::UpdateInfoTipToolRect()
{
    if (m_pToolTipInfo == nullptr || m_pToolTipInfo->GetSafeHwnd() == nullptr || m_Dlg.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    m_pToolTipInfo->SetToolRect(&m_Dlg, kInfoTipToolId, rectClient);
}

// Gives the glyph's square in the dialog's client coordinates, or an empty one when a window is
// missing. With a 16 pixel glyph, a control at (10, 20)-(110, 44), alignment 4 and no offset, left
// is 110 + 5 = 115 and top is 20 + (24 - 16) / 2 = 24, so the result is (115, 24)-(131, 40). A
// control lower than the glyph gets a negative shift, which keeps the glyph centred on it.
void CVizoDlgImpl::GetInfoTipGlyphRect(CWnd* pWndCtrl, CRect& rect, int nVertAlign, CPoint ptOffset) const
{
    rect.SetRectEmpty();
    if (pWndCtrl == nullptr || pWndCtrl->GetSafeHwnd() == nullptr || m_Dlg.GetSafeHwnd() == nullptr)
        return;
    CRect rectCtrl;
    pWndCtrl->GetWindowRect(&rectCtrl);
    ::MapWindowPoints(nullptr, m_Dlg.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rectCtrl), 2);
    const int s = CVizoGlobalUtils::ScaleByDPI(16);
    int top = rectCtrl.top + ptOffset.y;
    if (nVertAlign == 4)
        top += (rectCtrl.Height() - s) / 2;
    else if (nVertAlign == 8)
        top += rectCtrl.Height() - s;
    const int left = rectCtrl.right + s / 3 + ptOffset.x;
    rect = CRect(left, top, left + s, top + s);
}

// Drawing also records where each glyph lies. HitTestInfoTip, and through it the tooltip, cursor
// and click handling, works from these rectangles.
void CVizoDlgImpl::DrawControlInfoTips(CDC* pDC)
{
    if (pDC == nullptr || m_mapCtrlInfoTip.empty())
        return;
    for (auto& [hCtrl, tip] : m_mapCtrlInfoTip) {
        // The control's own style bit is tested rather than IsWindowVisible, which would also
        // depend on the parents being visible.
        if (!::IsWindow(hCtrl) || !(::GetWindowLongW(hCtrl, GWL_STYLE) & WS_VISIBLE))
            continue;
        CWnd* pCtrl = CWnd::FromHandle(hCtrl);
        GetInfoTipGlyphRect(pCtrl, tip.m_rectGlyph, tip.m_nVertAlign, tip.m_ptOffset);
        if (tip.m_nImage == kCustomGlyph) {
            // The dialog gets the whole record, with its rectangle just computed. An answer of
            // zero means it drew nothing, and the visual manager's sign is used instead.
            if (m_Dlg.SendMessage(VIZOMSG_DOVO_ONDRAWCUSTOMINFOTIP, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                                  reinterpret_cast<LPARAM>(&tip)) == 0)
                CVizoVisualManager::GetActive()->OnDrawDialogInfoSign(pDC, tip.m_rectGlyph, pCtrl);
            continue;
        }
        // The strip is loaded on first use, since the loader only fills an empty one. If nothing
        // loads, the glyph is not painted but its rectangle is already set, so the tip can still
        // be hit.
        if (LoadInfoTipImages(m_InfoTipImages).cx > 0)
            m_InfoTipImages.DrawEx(pDC, tip.m_rectGlyph, tip.m_nImage, CVizoToolBarImages::ImageAlignHorzCenter,
                                   CVizoToolBarImages::ImageAlignVertCenter);
    }
}

// Expects client coordinates and returns the control whose glyph holds the point. On a miss the
// output arguments are left untouched, so callers must initialise them. Should two glyphs overlap,
// the first in handle order wins.
HWND CVizoDlgImpl::HitTestInfoTip(CPoint pt, CString* pstrText, CString* pstrDescription, BOOL* pbClickable) const
{
    for (const auto& [hCtrl, tip] : m_mapCtrlInfoTip) {
        if (!tip.m_rectGlyph.PtInRect(pt))
            continue;
        if (pstrText != nullptr)
            *pstrText = tip.m_strText;
        if (pstrDescription != nullptr)
            *pstrDescription = tip.m_strDescription;
        if (pbClickable != nullptr)
            *pbClickable = tip.m_bClickable;
        return hCtrl;
    }
    return nullptr;
}

// The one tool spans all glyphs, so the request does not tell which tip is meant; the cursor
// position decides. FALSE means the request is not for this tooltip, a popup menu is open or no
// glyph is under the cursor. A glyph with empty text still answers TRUE but supplies nothing.
BOOL CVizoDlgImpl::OnInfoTipNeedText(NMHDR* pNMH)
{
    if (pNMH == nullptr || m_mapCtrlInfoTip.empty() || m_pToolTipInfo == nullptr ||
        pNMH->hwndFrom != m_pToolTipInfo->GetSafeHwnd() || GetDialogPopupMenu() != nullptr)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    m_Dlg.ScreenToClient(&pt);
    CString strText, strDescription;
    if (HitTestInfoTip(pt, &strText, &strDescription) == nullptr)
        return FALSE;
    if (!strText.IsEmpty()) {
        // Only the toolkit's own tooltip class can show a description; with another class it is
        // left out.
        if (auto* pTip = dynamic_cast<CVizoToolTipCtrl*>(m_pToolTipInfo))
            pTip->SetDescription(strDescription);
        g_strInfoTipText = strText;
        reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(g_strInfoTipText.GetString());
    }
    return TRUE;
}

// Glyphs are painted, not windows with a cursor of their own, so the cursor is chosen by position.
// TRUE means the hand cursor has been set and must not be replaced by the default.
BOOL CVizoDlgImpl::OnSetCursor()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    m_Dlg.ScreenToClient(&pt);
    BOOL bClickable = FALSE;
    if (HitTestInfoTip(pt, nullptr, nullptr, &bClickable) == nullptr || !bClickable)
        return FALSE;
    ::SetCursor(VIZOGetGlobalData().GetHandCursor());
    return TRUE;
}

// Takes a client point. The dialog is told with a sent message, so its handler has finished before
// TRUE comes back; the message carries the control's handle, not the glyph's position.
BOOL CVizoDlgImpl::ProcessInfoTipClick(CPoint point)
{
    BOOL bClickable = FALSE;
    const HWND hCtrl = HitTestInfoTip(point, nullptr, nullptr, &bClickable);
    if (hCtrl == nullptr || !bClickable)
        return FALSE;
    m_Dlg.SendMessage(VIZOMSG_DOVO_ONCLICKINFOTIP, 0, reinterpret_cast<LPARAM>(hCtrl));
    return TRUE;
}

namespace {

// One axis of the scroll that shows a control [lo, hi) in a client span [clo, chi).
int ScrollToShow(int clo, int chi, int lo, int hi)
{
    // Starts before the span: scroll back to its start. With a span of 0 to 100, a control at -30
    // to 10 gives -30.
    if (lo < clo)
        return lo - clo;
    // Wholly past the end and longer than the span: show its start. For 120 to 260 the result is
    // 120; lining up the ends would give 160 and hide the start.
    if (chi < lo && (chi - clo) < (hi - lo))
        return lo - clo;
    // Ends past the span and starts beyond its middle: line up the ends, so 120 to 150 gives 50. A
    // control at 40 to 130 starts before the middle, 50, and is left where it is although its end
    // is cut off.
    if (chi < hi && (clo + chi) / 2 < lo)
        return hi - chi;
    return 0;
}

} // namespace

// Positive offsets mean the control lies to the right or below. Each newly focused child is
// answered once: m_hwndLastFocused makes repeated calls return (0, 0), so a later scroll by the
// user is not undone while the focus stays. A focus outside the direct children gives (0, 0) and
// leaves the remembered child as it was.
void CVizoDlgImpl::GetScrollOffsetForFocus(int& dx, int& dy)
{
    dx = dy = 0;
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    const HWND hFocus = ::GetFocus();
    if (hDlg == nullptr || hFocus == nullptr || ::GetParent(hFocus) != hDlg || hFocus == m_hwndLastFocused)
        return;
    m_hwndLastFocused = hFocus;
    CRect rectClient, rectCtrl;
    ::GetClientRect(hDlg, &rectClient);
    ::GetWindowRect(hFocus, &rectCtrl);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rectCtrl), 2);
    dx = ScrollToShow(rectClient.left, rectClient.right, rectCtrl.left, rectCtrl.right);
    dy = ScrollToShow(rectClient.top, rectClient.bottom, rectCtrl.top, rectCtrl.bottom);
}

// ---------------------------------------------------------------- own-drawn frame

BOOL CVizoDlgImpl::IsOwnFrameDrawing() const
{
    // Nearly all the frame code below depends on this answer. It is worked out anew each time and
    // can change with the active visual manager; OnChangeVisualManager then brings the border,
    // region and buttons into line. A window with a menu bar keeps the system frame.
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (m_bBackstageMode || (hDlg != nullptr && ::GetMenu(hDlg) != nullptr))
        return FALSE;
    return m_bVisualManagerStyle && m_bVisualManagerNCArea && CVizoVisualManager::GetActive()->IsThemedFrameNonClient();
}

int CVizoDlgImpl::GetCaptionHeight() const
{
    if (m_Dlg.GetSafeHwnd() == nullptr)
        return 0;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared.
    // OnChangeVisualManager may take WS_BORDER away on an own-drawn frame; m_bHasCaption then
    // keeps the height from falling to 0.
    if ((m_Dlg.GetStyle() & WS_CAPTION) == WS_CAPTION || m_bHasCaption)
        return ::GetSystemMetrics((m_Dlg.GetExStyle() & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    return 0;
}

// The result is in window coordinates, counted from the window's top left corner, as are the
// button rectangles. For a window 400 wide with borders of 8 and a caption of 23 it is (8,
// 8)-(392, 31). Without a caption it is empty.
void CVizoDlgImpl::GetCaptionRect(CRect& rect) const
{
    rect.SetRectEmpty();
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return;
    const DWORD dwStyle = m_Dlg.GetStyle();
    if ((dwStyle & WS_CAPTION) == 0 && !m_bHasCaption)
        return;
    const bool bMinimized = ::IsIconic(hDlg) != FALSE;
    CSize b = CVizoGlobalUtils::GetSystemBorders(&m_Dlg);
    // A maximised or minimised window is laid out without borders, so its caption starts at the
    // window's edge.
    if (bMinimized || (dwStyle & WS_MAXIMIZE))
        b = CSize(0, 0);
    const int nCaption = GetCaptionHeight();
    CRect rectWindow;
    m_Dlg.GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    rect = CRect(rectWindow.left + b.cx, rectWindow.top + b.cy, rectWindow.right - b.cx,
                 rectWindow.top + b.cy + nCaption);
    // A minimised window is little more than its caption, which is centred in the height: at 31
    // high with a caption of 23, it runs from 4 to 27.
    if (bMinimized) {
        const int cxFrame = ::GetSystemMetrics(SM_CXFIXEDFRAME);
        rect.left += cxFrame;
        rect.right -= cxFrame;
        const int top = (rectWindow.Height() - nCaption) / 2;
        rect.top = top;
        rect.bottom = top + nCaption;
    }
}

// 0 stands for no button in the hot and pressed fields. The standard codes OnNcHitTest returns
// differ from the toolkit's button codes, so its result can be passed straight in and gives null
// off the buttons.
CVizoFrameCaptionButton* CVizoDlgImpl::FindCaptionButton(UINT nHit) const
{
    if (nHit == 0)
        return nullptr;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetHit() == nHit)
            return pButton;
    }
    return nullptr;
}

void CVizoDlgImpl::RedrawFrame(BOOL bErase) const
{
    // Without bErase the child windows are left out of the repaint; with it the background is
    // erased and they are no longer excluded.
    if (m_Dlg.GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_Dlg.GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE | (bErase ? RDW_ERASE : RDW_NOCHILDREN));
}

// Builds and places the caption buttons. With bRecreate FALSE existing buttons keep their state
// and only get new rectangles, but an empty list is still filled.
void CVizoDlgImpl::UpdateCaptionButtons(BOOL bRedraw, BOOL bRecreate)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr || !IsOwnFrameDrawing())
        return;
    if (bRecreate)
        DeleteCaptionButtons();
    const DWORD dwStyle = m_Dlg.GetStyle();
    const bool bToolWindow = (m_Dlg.GetExStyle() & WS_EX_TOOLWINDOW) != 0;
    // The order matters, because the layout below goes from right to left: close comes first and
    // ends up rightmost. A tool window gets only the close button, and help appears only when
    // there is neither a maximise nor a minimise box.
    if (m_lstCaptionSysButtons.IsEmpty() && (dwStyle & WS_SYSMENU) && ::GetSystemMenu(hDlg, FALSE) != nullptr) {
        m_lstCaptionSysButtons.AddTail(new CVizoFrameCaptionButton(HitClose));
        if (!bToolWindow) {
            if (dwStyle & WS_MAXIMIZEBOX)
                m_lstCaptionSysButtons.AddTail(new CVizoFrameCaptionButton(HitMaximize));
            if (dwStyle & WS_MINIMIZEBOX)
                m_lstCaptionSysButtons.AddTail(new CVizoFrameCaptionButton(HitMinimize));
            if (!(dwStyle & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) && (m_Dlg.GetExStyle() & WS_EX_CONTEXTHELP))
                m_lstCaptionSysButtons.AddTail(new CVizoFrameCaptionButton(HitHelp));
        }
    }
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The visual manager may place the buttons itself; this is the fallback. With a caption of 23
    // at top 8 and right 392, buttons of 30 by 19 and no shadow offset, top is 8 + 2 = 10, close
    // spans 362 to 392 and the next button 332 to 362.
    if (!pVM->OnLayoutFrameCaptionButtons(&m_Dlg, m_lstCaptionSysButtons, rectCaption)) {
        const int nCaption = GetCaptionHeight();
        CSize size = pVM->GetFrameCaptionButtonSize(bToolWindow);
        size.cy = std::min<int>(size.cy, nCaption - 2);
        const CSize offset = pVM->GetFrameShadowOffset();
        int right = rectCaption.right + offset.cx;
        const int top = rectCaption.top + offset.cy + std::max(0, (nCaption - size.cy) / 2);
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            pButton->SetRect(CRect(right - size.cx, top, right, top + size.cy));
            right -= size.cx;
        }
    }
    // Either way the dialog gets the after-update message once, as UpdateCaptionButtonsState sends
    // it itself. It is told not to redraw, so the frame is painted once, below.
    if (bRecreate)
        UpdateCaptionButtonsState(FALSE);
    else
        m_Dlg.SendMessage(VIZOMSG_DOVO_ONAFTERUPDATECAPTION, 0, 0);
    if (bRedraw)
        RedrawFrame();
}

// Takes each button's enabled state from the system menu, so a command greyed there greys its
// button. Without a system menu the buttons are deleted.
void CVizoDlgImpl::UpdateCaptionButtonsState(BOOL bRedraw)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return;
    HMENU hSysMenu = (m_Dlg.GetStyle() & WS_SYSMENU) ? ::GetSystemMenu(hDlg, FALSE) : nullptr;
    if (hSysMenu != nullptr) {
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            UINT nCmd = 0;
            switch (pButton->GetHit()) {
            case HitClose:
                nCmd = SC_CLOSE;
                break;
            case HitMaximize:
                nCmd = SC_MAXIMIZE;
                break;
            case HitMinimize:
                nCmd = SC_MINIMIZE;
                break;
            default:
                break;
            }
            // Help has no command here and stays enabled. For a command missing from the menu
            // GetMenuState returns all bits set, so the grey bit is found and the button is
            // disabled.
            pButton->m_bEnabled =
                nCmd == 0 || (::GetMenuState(hSysMenu, nCmd, MF_BYCOMMAND) & MF_GRAYED) == 0;
        }
    } else {
        DeleteCaptionButtons();
    }
    m_Dlg.SendMessage(VIZOMSG_DOVO_ONAFTERUPDATECAPTION, 0, 0);
    if (bRedraw)
        RedrawFrame();
}

BOOL CVizoDlgImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!IsOwnFrameDrawing())
        return FALSE;
    // On entry the first rectangle is the proposed window; moving its top down reserves the
    // caption, so a top of 100 with a caption of 23 becomes 123.
    if (lpncsp != nullptr)
        lpncsp->rgrc[0].top += GetCaptionHeight();
    // TRUE only for a maximised window, for which GetCaptionRect counts no borders either.
    return (m_Dlg.GetStyle() & WS_MAXIMIZE) != 0;
}

// Client coordinates would not do here: the caption lies above the client area, and the button
// rectangles count from the window's corner.
CPoint CVizoDlgImpl::ScreenToWindowPoint(CPoint ptScreen) const
{
    CRect rectWindow;
    m_Dlg.GetWindowRect(&rectWindow);
    return CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top);
}

// Takes a screen point and returns a standard hit code, one of the toolkit's button codes, or 0 to
// leave the decision to the owner's default. The order counts: the gripper and client dragging
// also work without an own-drawn frame, and buttons must be tested before the caption they lie on.
UINT CVizoDlgImpl::OnNcHitTest(CPoint point)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return 0;
    const DWORD dwStyle = m_Dlg.GetStyle();
    const bool bSized = (dwStyle & (WS_MINIMIZE | WS_MAXIMIZE)) != 0 || ::IsIconic(hDlg);
    // 1. The size gripper.
    CPoint ptClient = point;
    m_Dlg.ScreenToClient(&ptClient);
    if (!m_rectResizeBox.IsRectEmpty() && !bSized && m_rectResizeBox.PtInRect(ptClient))
        return (m_Dlg.GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    // 2. Dragging by the client area (not on a child or a glyph).
    if (m_bDragClientArea && !(dwStyle & WS_CHILD) && !bSized) {
        CRect rectClient;
        m_Dlg.GetClientRect(&rectClient);
        // ChildWindowFromPoint also finds hidden and disabled children, so a drag does not start
        // over a disabled control. Glyphs are not windows and need their own test. HTCAPTION makes
        // the system move the window as if by its caption.
        if (rectClient.PtInRect(ptClient) && ::ChildWindowFromPoint(hDlg, ptClient) == hDlg &&
            HitTestInfoTip(ptClient) == nullptr)
            return HTCAPTION;
    }
    // 3. Without an own frame the owner's default decides.
    if (!IsOwnFrameDrawing())
        return 0;
    // 4. Caption buttons are in window coordinates.
    const CPoint pt = ScreenToWindowPoint(point);
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoFrameCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        // A disabled button returns its code as well, so the press does not count as a caption
        // drag; OnNcMouseMove sorts it out.
        if (pButton->GetRect().PtInRect(pt))
            return pButton->GetHit();
    }
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    if (!rectCaption.PtInRect(pt))
        return 0;
    if (!(dwStyle & WS_SYSMENU) || (m_Dlg.GetExStyle() & WS_EX_TOOLWINDOW))
        return HTCAPTION;
    // The left end of the caption acts as the system menu icon. With a small icon of 16 and the
    // caption starting at 8, x from 8 to 25 gives HTSYSMENU. When maximised, the caption rectangle
    // starts at the window's edge, so the border width is added.
    int cxIcon = ::GetSystemMetrics(SM_CXSMICON) + 2;
    if (dwStyle & WS_MAXIMIZE)
        cxIcon += CVizoGlobalUtils::GetSystemBorders(&m_Dlg).cx;
    return pt.x < rectCaption.left + cxIcon ? HTSYSMENU : HTCAPTION;
}

// FALSE leaves the painting to the owner's default. m_rectRedraw is set only while
// RepaintCaptionButton runs; otherwise it is empty.
BOOL CVizoDlgImpl::OnNcPaint()
{
    if (VIZOGetGlobalData().m_bInSettingsChange || !IsOwnFrameDrawing())
        return FALSE;
    return CVizoVisualManager::GetActive()->OnDrawFrameNonClientArea(&m_Dlg, m_lstCaptionSysButtons, m_rectRedraw);
}

// WF_STAYACTIVE is taken off while the frame is redrawn, which happens at once, and put back
// before ActivateShadow, which reads it. A disabled window counts as inactive, and the caller sees
// that through bActive.
void CVizoDlgImpl::OnNcActivate(BOOL& bActive)
{
    const UINT nStayActive = m_Dlg.m_nFlags & WF_STAYACTIVE;
    m_Dlg.m_nFlags &= ~WF_STAYACTIVE;
    if (!m_Dlg.IsWindowEnabled())
        bActive = FALSE;
    if (IsOwnFrameDrawing()) {
        CVizoVisualManager::GetActive()->OnNcActivate(&m_Dlg, bActive);
        RedrawFrame((m_Dlg.GetStyle() & WS_MAXIMIZE) != 0);
    }
    m_Dlg.m_nFlags |= nStayActive;
    ActivateShadow(bActive);
}

void CVizoDlgImpl::OnActivate(UINT nState, CWnd* pWndOther)
{
    m_Dlg.m_nFlags &= ~WF_STAYACTIVE;
    // On activation the dialog stands in for the other window, so the test below sets
    // WF_STAYACTIVE. On deactivation the flag returns only if the window taking over answers that
    // it keeps this caption active.
    if (nState != WA_INACTIVE)
        pWndOther = &m_Dlg;
    if (pWndOther != nullptr && pWndOther->GetSafeHwnd() != nullptr) {
        if (pWndOther->GetSafeHwnd() == m_Dlg.GetSafeHwnd() || pWndOther->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE))
            m_Dlg.m_nFlags |= WF_STAYACTIVE;
    } else if (m_Dlg.GetSafeHwnd() != nullptr) {
        m_Dlg.SendMessage(WM_NCPAINT, 1, 0);
    }
    if (nState == WA_INACTIVE && IsOwnFrameDrawing() && m_Dlg.GetSafeHwnd() != nullptr)
        ::RedrawWindow(m_Dlg.GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW);
    // Must follow the flag's update: ActivateShadow keeps the shadow when WF_STAYACTIVE is set,
    // even though the dialog is no longer active.
    ActivateShadow(nState != WA_INACTIVE);
    UpdateInfoTipToolRect();
    if (nState == WA_INACTIVE)
        NotifyDescendants(0, 1);
}

// Walks up the owners of hOther, so a window owned by another window of the dialog counts too. The
// message is sent only after that, and unrelated windows are not asked.
BOOL CVizoDlgImpl::IsKeptActiveBy(HWND hOther) const
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hOther == nullptr || hDlg == nullptr || hOther == hDlg || !::IsWindow(hOther))
        return FALSE;
    // Owner chains are short; the bound only guards against a loop.
    HWND hOwner = ::GetWindow(hOther, GW_OWNER);
    for (int n = 0; hOwner != nullptr && hOwner != hDlg && n < 64; ++n)
        hOwner = ::GetWindow(hOwner, GW_OWNER);
    return hOwner == hDlg && ::SendMessageW(hOther, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
}

// The rectangle reaches OnNcPaint through m_rectRedraw. The paint message is sent, not posted, so
// the field is valid throughout and can be cleared afterwards; left set, it would go along with
// the next full frame paint. Null is accepted, so callers can pass a lookup result directly.
void CVizoDlgImpl::RepaintCaptionButton(CVizoFrameCaptionButton* pButton)
{
    if (pButton == nullptr || m_Dlg.GetSafeHwnd() == nullptr)
        return;
    m_rectRedraw = pButton->GetRect();
    m_Dlg.SendMessage(WM_NCPAINT, 0, 0);
    m_rectRedraw.SetRectEmpty();
    m_Dlg.UpdateWindow();
}

// Tracks the button under a screen point. Both the button entered and the one left are repainted,
// and only when the hot button changes. A disabled button never becomes hot, which also keeps it
// from being pressed.
void CVizoDlgImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point)
{
    if (!IsOwnFrameDrawing() || GetDialogPopupMenu() != nullptr)
        return;
    const UINT nOldHot = m_nHotSysButton;
    CVizoFrameCaptionButton* pHot = FindCaptionButton(OnNcHitTest(point));
    if (pHot != nullptr && !pHot->m_bEnabled)
        pHot = nullptr;
    m_nHotSysButton = pHot != nullptr ? pHot->GetHit() : 0;
    if (m_nHotSysButton != nOldHot) {
        if (pHot != nullptr) {
            pHot->m_bFocused = TRUE;
            RepaintCaptionButton(pHot);
        }
        // The old button can be gone if the list was rebuilt meanwhile, hence a lookup by code
        // rather than a kept pointer.
        if (CVizoFrameCaptionButton* pOld = FindCaptionButton(nOldHot)) {
            pOld->m_bFocused = FALSE;
            RepaintCaptionButton(pOld);
        }
    }
    if (m_nHitSysButton != 0)
        return; // a pressed button keeps the capture
    // Capture starts on entering the first button, so that leaving the window is noticed as well;
    // the moves then arrive at OnMouseMove. Going from one button to another keeps it, and leaving
    // the buttons releases it.
    if (m_nHotSysButton != 0 && nOldHot == 0)
        m_Dlg.SetCapture();
    else if (m_nHotSysButton == 0 && nOldHot != 0 && ::GetCapture() == m_Dlg.GetSafeHwnd())
        ::ReleaseCapture();
}

void CVizoDlgImpl::OnMouseMove(CPoint point)
{
    if (!IsOwnFrameDrawing())
        return;
    // Moves under capture come in client coordinates, while OnNcMouseMove expects screen ones.
    m_Dlg.ClientToScreen(&point);
    OnNcMouseMove(0, point);
}

// The hot button holds the mouse capture, so a press on it arrives as a client message. The hot
// code decides what was pressed, not the point.
void CVizoDlgImpl::OnLButtonDown(CPoint /*point*/)
{
    if (CVizoFrameCaptionButton* pHot = FindCaptionButton(m_nHotSysButton)) {
        m_nHitSysButton = m_nHotSysButton;
        pHot->m_bPushed = TRUE;
        RepaintCaptionButton(pHot);
    }
}

void CVizoDlgImpl::OnLButtonUp(CPoint point)
{
    // Glyph clicks come first because they also work without an own-drawn frame.
    if (ProcessInfoTipClick(point) || !IsOwnFrameDrawing())
        return;
    const UINT nHit = m_nHitSysButton;
    if (nHit != HitClose && nHit != HitMaximize && nHit != HitMinimize && nHit != HitHelp)
        return;
    // Kept before the fields are cleared: the command runs only if the mouse is released on the
    // button that was pressed.
    const bool bOnPressed = m_nHotSysButton == nHit;
    for (UINT n : {nHit, m_nHotSysButton}) {
        if (CVizoFrameCaptionButton* pButton = FindCaptionButton(n)) {
            pButton->m_bPushed = FALSE;
            pButton->m_bFocused = FALSE;
        }
    }
    // The fields are cleared before the capture is released and the buttons are repainted, since
    // both can send messages to the dialog.
    m_nHitSysButton = 0;
    const UINT nHot = m_nHotSysButton;
    m_nHotSysButton = 0;
    if (::GetCapture() == m_Dlg.GetSafeHwnd())
        ::ReleaseCapture();
    RepaintCaptionButton(FindCaptionButton(nHit));
    if (nHot != nHit)
        RepaintCaptionButton(FindCaptionButton(nHot));
    if (!bOnPressed)
        return;
    const DWORD dwStyle = m_Dlg.GetStyle();
    UINT nCmd = 0;
    switch (nHit) {
    case HitClose:
        nCmd = SC_CLOSE;
        break;
    case HitMaximize:
        // A maximised window is restored by the same button; minimise below switches in the same
        // way.
        nCmd = (dwStyle & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
        break;
    case HitMinimize:
        nCmd = ::IsIconic(m_Dlg.GetSafeHwnd()) ? SC_RESTORE : SC_MINIMIZE;
        break;
    default:
        nCmd = SC_CONTEXTHELP;
        break;
    }
    // Posted, so this handler has returned before a close command can destroy the dialog.
    m_Dlg.PostMessage(WM_SYSCOMMAND, nCmd, 0);
}

void CVizoDlgImpl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos == nullptr || m_bWindowPosChanging || !IsOwnFrameDrawing())
        return;
    // A pure move leaves the region valid; only a new size or a changed frame needs a new one.
    if ((lpwndpos->flags & SWP_NOSIZE) && !(lpwndpos->flags & SWP_FRAMECHANGED))
        return;
    // Setting a region can itself report a position change; the flag makes that nested call return
    // at once.
    m_bWindowPosChanging = TRUE;
    m_bHasWindowRgn = CVizoVisualManager::GetActive()->OnSetWindowRegion(&m_Dlg, lpwndpos->cx, lpwndpos->cy);
    m_bWindowPosChanging = FALSE;
}

void CVizoDlgImpl::OnSysCommand(UINT nID)
{
    // The system uses the low four bits of the command itself, so 0xF022 must still match
    // SC_MINIMIZE, 0xF020.
    if (m_pShadow != nullptr && (nID & 0xFFF0) == SC_MINIMIZE)
        m_pShadow->Show(FALSE);
}

void CVizoDlgImpl::ActivateShadow(BOOL bActive)
{
    if (m_pShadow == nullptr)
        return;
    // A disabled dialog, such as one behind a modal window, shows no shadow even when it is active
    // or kept active.
    const BOOL bShow = (bActive || (m_Dlg.m_nFlags & WF_STAYACTIVE)) && m_Dlg.IsWindowEnabled();
    m_pShadow->Show(bShow);
}

// Adapts the window to the active visual manager in order: shadow, border style, region, buttons,
// then the descendants. A child window has no such frame and only passes the message on.
void CVizoDlgImpl::OnChangeVisualManager()
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!(m_Dlg.GetStyle() & WS_CHILD)) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        if (m_bVisualManagerNCArea)
            gd.EnableNonClientRendering(hDlg, pVM->IsDwmCompositionEnabled());
        const BOOL bOwnFrame = IsOwnFrameDrawing();
        if (!m_bShadowIsDisabled) {
            if (pVM->IsFrameShadowEnabled() && m_bVisualManagerNCArea && bOwnFrame) {
                if (m_pShadow != nullptr) {
                    m_pShadow->UpdateShadowImage();
                } else {
                    m_pShadow = new CVizoShadowManager(&m_Dlg, (m_Dlg.GetStyle() & WS_THICKFRAME) || m_pLayout);
                    // After a failed creation the pointer must be null again, as the other methods
                    // take a non-null one for a working shadow.
                    if (!m_pShadow->Create(SIZE{6, 6}, -1, -1, 0.0, 0.0)) {
                        delete m_pShadow;
                        m_pShadow = nullptr;
                    }
                }
            } else {
                delete m_pShadow;
                m_pShadow = nullptr;
            }
        }
        // Measured before any style change, so the original size can be given back below.
        CRect rectWindow;
        m_Dlg.GetWindowRect(&rectWindow);
        const bool bMaximized = (m_Dlg.GetStyle() & WS_MAXIMIZE) != 0;
        if (bOwnFrame) {
            bool bBorderRemoved = false;
            // m_bHasBorder remembers that the dialog had a border, so the other branch can put it
            // back. The flag keeps OnWindowPosChanged from setting a region in the middle of the
            // change; it is set once afterwards.
            if ((m_Dlg.GetStyle() & WS_BORDER) && m_bHasBorder) {
                m_bWindowPosChanging = TRUE;
                m_Dlg.ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
                m_bWindowPosChanging = FALSE;
                bBorderRemoved = true;
            }
            m_bWindowPosChanging = TRUE;
            m_bHasWindowRgn = pVM->OnSetWindowRegion(&m_Dlg, rectWindow.Width(), rectWindow.Height());
            m_bWindowPosChanging = FALSE;
            // The window leaves the maximised state and enters it again, so that its maximised
            // size is worked out with the new style.
            if (bMaximized && bBorderRemoved) {
                m_Dlg.ShowWindow(pVM->IsOwnFrameDrawing() ? SW_RESTORE : SW_MINIMIZE);
                m_Dlg.ShowWindow(SW_MAXIMIZE);
            }
        } else {
            if (!(m_Dlg.GetStyle() & WS_BORDER) && m_bHasBorder) {
                m_bWindowPosChanging = TRUE;
                m_Dlg.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
                m_bWindowPosChanging = FALSE;
                // Nudge the size so the system recomputes the frame.
                m_Dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                m_Dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Only a region set through the visual manager is removed.
            if (m_bHasWindowRgn) {
                ::SetWindowRgn(hDlg, nullptr, TRUE);
                m_bHasWindowRgn = FALSE;
            }
            DeleteCaptionButtons(); // they exist only on an own-drawn frame
        }
        // Returns at once when the frame is not own-drawn, so the list just emptied stays empty.
        UpdateCaptionButtons(TRUE, TRUE);
    }
    m_Dlg.SendMessageToDescendants(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0, TRUE, TRUE);
}

// Continues a client area that touches the top or bottom edge into the frame around it. FALSE
// means nothing was painted. Kind 0 asks the dialog to draw, 1 and 2 fill a bottom area, and the
// rest draw the background image; for kind 3, an image in a mode other than tiling is refused.
BOOL CVizoDlgImpl::DrawNcSpecialArea(CRect rectArea, int nKind)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr || rectArea.IsRectEmpty() || !IsOwnFrameDrawing() || !m_bVisualManagerStyle ||
        gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode() ||
        (nKind == 3 && m_BackgroundImage.GetCount() > 0 && m_nBackgroundImageMode != 0))
        return FALSE;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CSize border = pVM->GetFrameCornerSize();
    if (border.cx <= 0 || border.cy <= 0)
        return FALSE;
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    // rectArea comes in client coordinates and must meet an edge exactly. An area touching both
    // edges is treated as a top one.
    const bool bTop = rectArea.top == rectClient.top;
    const bool bBottom = rectArea.bottom == rectClient.bottom;
    if (!bTop && !bBottom)
        return FALSE;
    CRect rectWindow;
    m_Dlg.GetWindowRect(&rectWindow);
    CPoint ptClientOrigin(0, 0);
    m_Dlg.ClientToScreen(&ptClientOrigin);
    // The client origin in window coordinates: a window at (100, 100) whose client starts at (108,
    // 131) gives (8, 31).
    const CPoint delta(ptClientOrigin.x - rectWindow.left, ptClientOrigin.y - rectWindow.top);
    rectArea.OffsetRect(delta);
    const int h = rectWindow.Height();
    // The sides stay clear of the frame corners. With corners of 8, a 400 by 300 window and a
    // bottom area starting at client 221 with that delta, the band is (8, 252)-(392, 292).
    CRect rectBand(border.cx, 0, rectWindow.Width() - border.cx, 0);
    if (bTop) {
        CRect rectCaption;
        GetCaptionRect(rectCaption);
        rectBand.top = m_bHasCaption ? rectCaption.top : border.cy;
        rectBand.bottom = nKind == 3 ? h - border.cy : rectArea.bottom;
    } else {
        rectBand.top = rectArea.top;
        rectBand.bottom = h - border.cy;
    }
    rectBand.IntersectRect(rectBand, CRect(0, 0, rectWindow.Width(), h));
    // A window device context reaches the frame too and has its origin at the window's corner,
    // which is why the band was converted.
    CWindowDC dc(&m_Dlg);
    switch (nKind) {
    case 0:
        m_Dlg.SendMessage(VIZOMSG_DOVO_ONDRAWNCSPECIALAREA, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                          reinterpret_cast<LPARAM>(&rectBand));
        break;
    case 1:
        pVM->OnFillDialogBottomArea(&dc, &m_Dlg, rectBand);
        break;
    case 2:
        pVM->OnFillDialogBottomAreaShaded(&dc, &m_Dlg, rectBand);
        break;
    default:
        m_ptBackgroundImageOffset = CPoint(0, 0);
        DrawBackgroundImage(&dc, rectBand);
        // The band is drawn with no offset; afterwards its start is kept in client coordinates. A
        // band at (8, 8) with a delta of (8, 31) gives (0, -23).
        m_ptBackgroundImageOffset = CPoint(rectBand.left - delta.x, rectBand.top - delta.y);
        break;
    }
    return TRUE;
}
