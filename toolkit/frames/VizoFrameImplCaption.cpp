// The frame implementation's other half: the own-drawn caption and border,
// the non-client geometry when a ribbon replaces the caption, the themed
// caption buttons, the maximized size, the window region and shadow, and
// the frame's activation.
#include "VizoFrameImpl.h"

#include "VizoDockManager.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoLightBoxDialog.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoShadowManager.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

#include "ShellApi.h"

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kCaptionBarId = 0xE807;
constexpr DWORD kCaptionBarStyle = 0x50002800;
// What is left free on the edge of an auto-hiding taskbar, so that the
// pointer can still reach it past a maximized frame.
constexpr int kAutoHideStrip = 2;

// The last test matters for a handle whose window is already destroyed while the object still
// holds it. Null is accepted, so optional members can be passed as they are.
BOOL CaptionWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// Only the visual manager's side of composition. CaptionCompositionInUse also asks the global
// data, so the two can differ, and callers choose between them on purpose.
BOOL CaptionVmComposition()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM != nullptr && pVM->IsDwmCompositionEnabled();
}

// Composition both on and used by the visual manager.
BOOL CaptionCompositionInUse()
{
    return CaptionVmComposition() && VIZOGetGlobalData().IsDwmCompositionEnabled();
}

BOOL CaptionVmOwnFrame()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM != nullptr && pVM->IsOwnFrameDrawing();
}

// Without an active visual manager the size is zero, but CaptionVmOwnFrame is then false too, so
// the geometry code falls back to the system borders.
CSize CaptionVmBorder()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM != nullptr ? pVM->GetOwnFrameBorderSize() : CSize(0, 0);
}

// Every descendant at any depth with a toolkit window object. The window
// tree is finite and enumeration snapshots it, so no loop guard is needed.
BOOL CALLBACK CaptionCollectToolkitChild(HWND hWnd, LPARAM lParam)
{
    // The permanent lookup makes no temporary wrapper objects: windows with no toolkit or
    // application object attached are skipped.
    if (CWnd::FromHandlePermanent(hWnd) != nullptr)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

// A positive nBy shrinks the rectangle at the named edge: with ABE_BOTTOM and 2, a bottom of 1080
// becomes 1078. An unknown edge leaves the rectangle as it is.
void CaptionMoveEdge(RECT& rect, UINT uEdge, int nBy)
{
    switch (uEdge) {
    case ABE_LEFT:
        rect.left += nBy;
        break;
    case ABE_TOP:
        rect.top += nBy;
        break;
    case ABE_RIGHT:
        rect.right -= nBy;
        break;
    case ABE_BOTTOM:
        rect.bottom -= nBy;
        break;
    default:
        break;
    }
}

} // namespace

// ---------------------------------------------------------------- conditions

BOOL CVizoFrameImpl::IsThemedNonClient() const
{
    // Worked out afresh at each call. The field m_bIsThemedNonClient is only the answer of the
    // last look change, kept by OnChangeVisualManager for comparison. A TRUE result also implies
    // that a visual manager is active.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return pVM != nullptr && pVM->IsThemedFrameNonClient() && !m_bIsOleInPlaceActive && !m_bHasWindowsMenu;
}

// A visible ribbon that replaces the caption counts in both forms. A child window reads as
// invisible while its parent is hidden, so the sizing form also accepts a hidden ribbon when the
// frame itself is not shown yet; otherwise the first non-client calculation would reserve a
// caption. Full screen is accepted there for the same geometry.
BOOL CVizoFrameImpl::IsRibbonCaption(BOOL bSizing) const
{
    if (!CaptionWndAlive(m_pRibbonBar) || !m_pRibbonBar->IsReplaceFrameCaption())
        return FALSE;
    if (m_pRibbonBar->IsWindowVisible())
        return TRUE;
    if (!bSizing)
        return FALSE;
    return m_FullScreenMgr.IsFullScreen() || m_pFrame == nullptr || !m_pFrame->IsWindowVisible();
}

BOOL CVizoFrameImpl::IsOwnCaption() const
{
    // Frame kinds without the query (mini frames, plain frames) have none.
    const auto* pSDI = dynamic_cast<const CVizoFrameWnd*>(m_pFrame);
    return pSDI != nullptr && pSDI->IsOwnCaptionMode();
}

BOOL CVizoFrameImpl::IsNonClientOwnerDrawn() const
{
    // RouteCaptionMessage uses this to decide whether the system's own caption and frame drawing
    // messages are swallowed.
    return (IsThemedNonClient() || IsRibbonCaption()) && !CaptionVmComposition();
}

int CVizoFrameImpl::GetCaptionHeight() const
{
    // Tool windows have the small caption, so the height depends on the extended style and not
    // only on the system metric.
    const BOOL bTool = m_pFrame != nullptr && (m_pFrame->GetExStyle() & WS_EX_TOOLWINDOW) != 0;
    return ::GetSystemMetrics(bTool ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The border the hit test shifts by.
CSize CVizoFrameImpl::GetNcBorder() const
{
    // OnNcHitTest adds this border to a client point to get a window point, so it has to describe
    // the border that is really in use. The visual manager's own size applies only to a frame that
    // is neither maximized nor composed.
    if (m_pFrame->IsIconic())
        return CSize(0, 0);
    if (CaptionCompositionInUse() || !CaptionVmOwnFrame() || m_pFrame->IsZoomed())
        return CVizoGlobalUtils::GetSystemBorders(m_pFrame);
    return CaptionVmBorder();
}

// ---------------------------------------------------------------- geometry

BOOL CVizoFrameImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // Runs after the platform's handling, so the first rectangle already holds the standard client
    // area and is only corrected here. Nothing but rgrc[0] is touched, which keeps the cast in
    // RouteCaptionMessage valid when the message carries a single RECT instead of the full
    // structure. The return value becomes the message result.
    if (lpncsp == nullptr || !CaptionWndAlive(m_pFrame))
        return FALSE;
    const BOOL bRibbon = IsRibbonCaption(TRUE);
    const BOOL bThemed = IsThemedNonClient();
    // 1.
    if (!bRibbon && !bThemed)
        return FALSE;
    RECT& rc = lpncsp->rgrc[0];
    const DWORD dwStyle = m_pFrame->GetStyle();
    const BOOL bBordered = (dwStyle & WS_BORDER) != 0;
    const BOOL bMaximized = m_pFrame->IsZoomed();
    const CSize sizeSystem = CVizoGlobalUtils::GetSystemBorders(m_pFrame);
    const CSize sizeOwn = CaptionVmBorder();
    const BOOL bOwnFrameNoComposition = CaptionVmOwnFrame() && !CaptionCompositionInUse();
    // Swaps the system border, already taken off by the platform, for the visual manager's. With a
    // system border of 8 and an own border of 4, left and top move by -4 and right and bottom by
    // +4, so the client area grows by 4 on each side.
    auto moveByBorderDifference = [&]() {
        rc.left += sizeOwn.cx - sizeSystem.cx;
        rc.right += sizeSystem.cx - sizeOwn.cx;
        rc.top += sizeOwn.cy - sizeSystem.cy;
        rc.bottom += sizeSystem.cy - sizeOwn.cy;
    };

    // 2.
    if (bRibbon && bBordered) {
        // The ribbon takes the caption's place, so the height the platform reserved for the
        // caption goes back to the client area.
        if (dwStyle & WS_CAPTION)
            rc.top -= GetCaptionHeight();
        UINT uEdge = ABE_BOTTOM;
        BOOL bAutoHide = FALSE;
        if (bMaximized && !GetTaskbarEdge(m_pFrame->GetSafeHwnd(), uEdge, bAutoHide))
            bAutoHide = FALSE;
        // The three cases exclude each other. Under composition the top border goes as well: with
        // a border of 8 and a caption of 23 the client top goes from 31 to 8 above and to 0 here,
        // so the ribbon starts at the window's upper edge.
        if (CaptionCompositionInUse())
            rc.top -= sizeSystem.cy;
        else if (!bMaximized && IsThemedNonClient() && bOwnFrameNoComposition)
            moveByBorderDifference();
        else if (bAutoHide && uEdge == ABE_TOP)
            rc.top += kAutoHideStrip;
        // The strip for a taskbar on the left, right or bottom is independent of the cases above;
        // only the top edge is settled there, because the caption correction moves the same edge.
        if (bAutoHide && uEdge != ABE_TOP)
            CaptionMoveEdge(rc, uEdge, kAutoHideStrip);
    }

    // 3.
    if (CaptionWndAlive(m_pRibbonStatusBar) &&
        (m_pRibbonStatusBar->IsWindowVisible() || !m_pFrame->IsWindowVisible())) {
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        // When the visual manager draws the caption of a bordered, not maximized frame, the client
        // area is extended down over the bottom border, and the status bar is told through
        // m_bBottomFrame that it now reaches that far.
        const BOOL bBottom = bThemed && pVM != nullptr && pVM->IsOwnFrameCaption() && bBordered && !bMaximized;
        if (bBottom)
            rc.bottom += CaptionVmOwnFrame() ? sizeOwn.cy : sizeSystem.cy;
        // This runs at each non-client calculation, so the status bar is laid out again only when
        // the flag really changes.
        if (m_pRibbonStatusBar->m_bBottomFrame != bBottom) {
            m_pRibbonStatusBar->m_bBottomFrame = bBottom;
            m_pRibbonStatusBar->ForceRecalcLayout();
        }
    }

    // 4.
    if (bRibbon)
        return TRUE;
    // 5.
    if (bBordered && !bMaximized) {
        // An MDI child keeps the platform's rectangle; the border exchange below is for other
        // frames.
        if (m_bIsMDIChildFrame)
            return TRUE;
        if (bThemed && bOwnFrameNoComposition)
            moveByBorderDifference();
    }
    // 6.
    return m_bIsMDIChildFrame || m_pFrame->IsWindowVisible();
}

// The result is in window coordinates, with the window's upper left corner as origin, not in
// screen or client ones. A window 800 wide with a border of 8 and a caption of 23 gives left 8,
// top 8, right 792, bottom 31. It is empty for a dead frame or one without a caption.
void CVizoFrameImpl::GetCaptionRect(CRect& rectCaption) const
{
    rectCaption.SetRectEmpty();
    if (!CaptionWndAlive(m_pFrame) || (m_pFrame->GetStyle() & WS_CAPTION) == 0)
        return;
    const BOOL bMinimized = m_pFrame->IsIconic();
    CSize border;
    if (bMinimized)
        border = CSize(0, 0);
    else if (CaptionVmOwnFrame() && !CaptionCompositionInUse() && !m_bIsMDIChildFrame && !m_pFrame->IsZoomed())
        border = CaptionVmBorder();
    else
        border = CVizoGlobalUtils::GetSystemBorders(m_pFrame);
    CRect rectWindow;
    m_pFrame->GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int nCaption = GetCaptionHeight();
    rectCaption = CRect(rectWindow.left + border.cx, rectWindow.top + border.cy, rectWindow.right - border.cx,
                        rectWindow.top + border.cy + nCaption);
    // A minimized frame has no caption row at its top: the caption is centred in the window's
    // height. A height of 31 and a caption of 23 give top 4 and bottom 27.
    if (bMinimized) {
        const int cxDlg = ::GetSystemMetrics(SM_CXDLGFRAME);
        rectCaption.left += cxDlg;
        rectCaption.right -= cxDlg;
        rectCaption.top = (rectWindow.Height() - nCaption) / 2;
        rectCaption.bottom = rectCaption.top + nCaption;
    }
}

// Takes a screen point. Zero means no answer of its own, and RouteCaptionMessage then asks the
// platform. With a transparent ribbon caption under composition the question goes to the desktop
// window manager, which owns the system buttons there.
UINT CVizoFrameImpl::OnNcHitTest(CPoint point)
{
    if (!CaptionWndAlive(m_pFrame))
        return 0;
    // 1.
    if (m_FullScreenMgr.IsFullScreen() && IsRibbonCaption())
        return 0;
    // 2.
    if (IsRibbonCaption() && m_pRibbonBar->m_bIsTransparentCaption && CaptionCompositionInUse())
        return static_cast<UINT>(VIZOGetGlobalData().DwmDefWindowProc(m_pFrame->GetSafeHwnd(), WM_NCHITTEST, 0,
                                                                      MAKELPARAM(point.x, point.y)));
    // 3.
    if (!IsThemedNonClient())
        return 0;
    // 4.
    const CSize border = GetNcBorder();
    // Client to window coordinates: the client origin lies below the border and the caption. With
    // a border of 8 and a caption of 23, client point (0, -20) becomes (8, 11), which is inside
    // the caption. The button rectangles and GetCaptionRect use the same origin. The buttons are
    // tested first because they lie within the caption and would otherwise read as HTCAPTION.
    CPoint pt = point;
    m_pFrame->ScreenToClient(&pt);
    pt.Offset(border.cx, border.cy + (m_pFrame->IsIconic() ? 0 : GetCaptionHeight()));
    // 5.
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        if (pButton->GetRect().PtInRect(pt))
            return pButton->GetHit();
    // 6.
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    if (!rectCaption.PtInRect(pt))
        return 0;
    // Without a system menu there is no icon to hit, so the whole caption drags the frame.
    if ((m_pFrame->GetStyle() & WS_SYSMENU) == 0)
        return HTCAPTION;
    // The icon zone is a small icon plus two pixels, so 18 for a 16 pixel icon. A maximized frame
    // gets its border width added.
    int cxIcon = ::GetSystemMetrics(SM_CXSMICON) + 2;
    if (m_pFrame->IsZoomed())
        cxIcon += CVizoGlobalUtils::GetSystemBorders(m_pFrame).cx;
    return pt.x < rectCaption.left + cxIcon ? HTSYSMENU : HTCAPTION;
}

// ---------------------------------------------------------------- painting and activation

BOOL CVizoFrameImpl::OnNcPaint()
{
    // FALSE makes RouteCaptionMessage fall back to the platform's painting. That is wanted during
    // a settings change and for a caption that is not drawn here.
    if (VIZOGetGlobalData().m_bInSettingsChange || !CaptionWndAlive(m_pFrame))
        return FALSE;
    if (!IsThemedNonClient() && !(IsRibbonCaption() && !CaptionVmComposition()))
        return FALSE;
    CObList list;
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        list.AddTail(pButton);
    // m_rectRedraw is empty for a normal paint and holds one button's rectangle while
    // RedrawCaptionButton is sending the message.
    return CVizoVisualManager::GetActive()->OnDrawFrameNonClientArea(m_pFrame, list, m_rectRedraw);
}

BOOL CVizoFrameImpl::OnNcActivate(BOOL bActive)
{
    // 1.
    if (m_bIsOleInPlaceActive || !CaptionWndAlive(m_pFrame))
        return FALSE;
    const BOOL bRibbonVisible = CaptionWndAlive(m_pRibbonBar) && m_pRibbonBar->IsWindowVisible();
    // 2.
    if (!bActive && bRibbonVisible) {
        // Key tips and the ribbon's keyboard focus belong to an active frame; they are dropped
        // before anything is repainted as inactive.
        m_pRibbonBar->HideKeyTips();
        m_pRibbonBar->DeactivateKeyboardFocus(FALSE);
    }
    // 4.
    if (!m_pFrame->IsWindowVisible()) {
        // A hidden frame has nothing to draw. Its remembered active state is reset, except while
        // the frame is loading.
        if (!m_bLoadingFrame)
            CVizoVisualManager::GetActive()->ResetFrameActiveState(m_pFrame);
        return FALSE;
    }
    // 3.
    const BOOL bDrawn = CVizoVisualManager::GetActive()->OnNcActivate(m_pFrame, bActive);
    if (IsRibbonCaption()) {
        // WF_STAYACTIVE is the flag with which the foundation keeps a frame looking active
        // although another window has the activation, so the ribbon's caption must honour it too.
        m_pRibbonBar->SetActiveCaption(bActive || (m_pFrame->m_nFlags & WF_STAYACTIVE) != 0);
        if (bDrawn) {
            // The ribbon is repainted with its children, then the frame without them, so the panes
            // and views do not flicker on each activation.
            m_pRibbonBar->RedrawWindow(nullptr, nullptr,
                                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN | RDW_FRAME);
        }
    }
    if (CaptionWndAlive(m_pRibbonStatusBar))
        m_pRibbonStatusBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    UpdateShadow(bActive);
    return bDrawn && !CaptionVmComposition();
}

void CVizoFrameImpl::OnActivateApp(BOOL bActive)
{
    if (m_bIsOleInPlaceActive || !CaptionWndAlive(m_pFrame))
        return;
    CVizoVisualManager::GetActive()->OnSetFrameActivation(m_pFrame, bActive);
    if (!bActive) {
        if (CaptionWndAlive(m_pRibbonBar) && m_pRibbonBar->IsWindowVisible())
            m_pRibbonBar->OnFrameDeactivated();
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // The underlines are switched off again only where the system setting does not ask for
        // them at all times. The toolbars must then repaint, since the underlines are part of
        // their button text.
        if (!gd.m_bSysUnderlineKeyboardShortcuts && gd.m_bUnderlineKeyboardShortcuts) {
            gd.m_bUnderlineKeyboardShortcuts = FALSE;
            // Works on a copy, so a change to the global list during the loop cannot invalidate
            // the iteration.
            for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList))
                if (CWnd* pBar = pItem->GetToolBarWnd(); CaptionWndAlive(pBar))
                    pBar->Invalidate();
        }
    }
    UpdateShadow(bActive && m_pFrame->IsWindowEnabled());
    // The navigator is closed on activation as well as on deactivation. The handle is cleared even
    // if its window is already gone, so a stale value is not kept.
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        ::DestroyWindow(m_hwndNavigator);
    m_hwndNavigator = nullptr;
}

void CVizoFrameImpl::UpdateShadow(BOOL bActive)
{
    if (m_pShadowManager == nullptr || !CaptionWndAlive(m_pFrame))
        return;
    // A disabled frame shows no shadow, even when it is active or flagged to stay active.
    m_pShadowManager->Show((bActive || (m_pFrame->m_nFlags & WF_STAYACTIVE) != 0) && m_pFrame->IsWindowEnabled());
}

// ---------------------------------------------------------------- caption buttons

CVizoFrameCaptionButton* CVizoFrameImpl::GetCaptionButton(UINT nHit) const
{
    // Zero is the value for no button in m_nHotSysButton and m_nHitSysButton, so callers may pass
    // those fields unchecked and test the result for null.
    if (nHit == 0)
        return nullptr;
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        if (pButton->GetHit() == nHit)
            return pButton;
    return nullptr;
}

// The list owns its buttons. The hot and pressed codes are reset with it, because they are looked
// up in the list and would otherwise match buttons made later.
void CVizoFrameImpl::DeleteCaptionButtons()
{
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        delete pButton;
    m_lstCaptionSysButtons.clear();
    m_nHotSysButton = 0;
    m_nHitSysButton = 0;
}

void CVizoFrameImpl::UpdateCaption()
{
    if (!CaptionWndAlive(m_pFrame) || !IsThemedNonClient())
        return;
    const DWORD dwStyle = m_pFrame->GetStyle();
    // Buttons are made only when the list is empty. Whoever changes the set of buttons must
    // therefore empty it first, as OnStyleChanged does; otherwise the old set stays. The order
    // close, maximize, minimize is also the layout order from the right.
    if (m_lstCaptionSysButtons.empty() && (dwStyle & WS_SYSMENU) && m_pFrame->GetSystemMenu(FALSE) != nullptr) {
        m_lstCaptionSysButtons.push_back(new CVizoFrameCaptionButton(CVizoFrameCaptionButton::HitClose));
        if (dwStyle & WS_MAXIMIZEBOX)
            m_lstCaptionSysButtons.push_back(new CVizoFrameCaptionButton(CVizoFrameCaptionButton::HitMaximize));
        if (dwStyle & WS_MINIMIZEBOX)
            m_lstCaptionSysButtons.push_back(new CVizoFrameCaptionButton(CVizoFrameCaptionButton::HitMinimize));
    }
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CObList list;
    for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons)
        list.AddTail(pButton);
    // The visual manager may place the buttons itself. The layout below is the fallback when it
    // declines or when there is no caption rectangle.
    if (rectCaption.IsRectEmpty() || !pVM->OnLayoutFrameCaptionButtons(m_pFrame, list, rectCaption)) {
        CSize size = pVM->GetFrameCaptionButtonSize((m_pFrame->GetExStyle() & WS_EX_TOOLWINDOW) != 0);
        if (size == CSize(0, 0))
            size = CVizoGlobalUtils::GetSystemCaptionButtonSize(m_pFrame, SC_CLOSE);
        const int nCaption = GetCaptionHeight();
        // At least two pixels of the caption stay free: with a caption of 23 a button is at most
        // 21 high.
        size.cy = std::min<int>(size.cy, nCaption - 2);
        // A minimized MDI child is narrow, so its buttons are made no wider than they are high.
        if (m_bIsMDIChildFrame && m_pFrame->IsIconic())
            size.cx = std::min<int>(size.cx, size.cy);
        const CSize offset = IsRibbonCaption() ? CSize(0, 0) : pVM->GetFrameShadowOffset();
        int top = rectCaption.top + offset.cy;
        // Centred in the caption unless maximized: a caption of 23 and a height of 17 give an
        // offset of 3. A maximized frame keeps its buttons at the upper edge.
        if (!m_pFrame->IsZoomed())
            top += std::max(0, (nCaption - size.cy) / 2);
        int right = rectCaption.right + offset.cx;
        // Laid out from right to left without gaps. With a right edge of 792 and a width of 30,
        // close takes 762 to 792, maximize 732 to 762 and minimize 702 to 732.
        for (CVizoFrameCaptionButton* pButton : m_lstCaptionSysButtons) {
            pButton->SetRect(CRect(right - size.cx, top, right, top + size.cy));
            right -= size.cx;
        }
    }
    // Sent, not posted, and before the repaint, so whatever a handler changes in the finished
    // layout is already in the picture.
    m_pFrame->SendMessage(VIZOMSG_DOVO_ONAFTERUPDATECAPTION, 0, 0);
    // During a look change the change's own repaint draws the caption.
    const UINT nNow = m_bInChangeVisualManager ? 0 : RDW_UPDATENOW;
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | nNow | RDW_NOCHILDREN | RDW_FRAME);
}

void CVizoFrameImpl::RedrawCaptionButton(CVizoFrameCaptionButton* pButton)
{
    if (pButton == nullptr || !CaptionWndAlive(m_pFrame))
        return;
    // The rectangle travels in the field: WM_NCPAINT comes back through RouteCaptionMessage to
    // OnNcPaint, which hands it to the visual manager. SendMessage returns after the painting, so
    // it can be emptied at once; left set, it would restrict the next full paint to this button.
    m_rectRedraw = pButton->GetRect();
    m_pFrame->SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    m_pFrame->UpdateWindow();
}

// Takes a screen point and keeps three things in step: the hot code, the buttons' m_bFocused flags
// and the mouse capture. While a toolkit popup menu is open nothing is changed.
void CVizoFrameImpl::TrackCaptionButtons(CPoint point)
{
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr || !CaptionWndAlive(m_pFrame))
        return;
    const UINT nOldHot = m_nHotSysButton;
    CVizoFrameCaptionButton* pHot = GetCaptionButton(OnNcHitTest(point));
    if (pHot != nullptr && !pHot->m_bEnabled)
        pHot = nullptr;
    // The hit test is pure geometry and does not know that another window may cover an MDI child.
    // Only a point where this frame is really on top makes a button hot.
    if (pHot != nullptr && m_bIsMDIChildFrame && ::WindowFromPoint(point) != m_pFrame->GetSafeHwnd())
        pHot = nullptr;
    m_nHotSysButton = pHot != nullptr ? static_cast<int>(pHot->GetHit()) : 0;
    // The code is stored before the redraws, and only a change repaints, so moving within one
    // button causes no painting. The old code may be 0 or name a button that no longer exists; the
    // lookup then gives null.
    if (static_cast<UINT>(m_nHotSysButton) != nOldHot) {
        if (pHot != nullptr) {
            pHot->m_bFocused = TRUE;
            RedrawCaptionButton(pHot);
        }
        if (CVizoFrameCaptionButton* pOld = GetCaptionButton(nOldHot)) {
            pOld->m_bFocused = FALSE;
            RedrawCaptionButton(pOld);
        }
    }
    if (m_nHitSysButton != 0)
        return; // a pressed button keeps the capture until the release
    // The buttons lie outside the client area, so without the capture the pointer could leave the
    // window unnoticed and a button would stay lit. The capture is taken on entering the first
    // button, kept when moving from one button to the next, and given back when none is hot.
    // Captured moves arrive as WM_MOUSEMOVE, which OnMouseMove feeds in here.
    if (m_nHotSysButton != 0 && nOldHot == 0)
        m_pFrame->SetCapture();
    else if (m_nHotSysButton == 0 && nOldHot != 0 && ::GetCapture() == m_pFrame->GetSafeHwnd())
        ::ReleaseCapture();
}

void CVizoFrameImpl::StopCaptionButtonsTracking()
{
    // Both buttons are looked up before the codes are cleared, since the lookup depends on them.
    // The codes in turn are cleared before ReleaseCapture, which sends a message at once, so a
    // handler finds the tracking already ended.
    CVizoFrameCaptionButton* pPressed = GetCaptionButton(m_nHitSysButton);
    CVizoFrameCaptionButton* pHot = GetCaptionButton(m_nHotSysButton);
    for (CVizoFrameCaptionButton* pButton : {pPressed, pHot})
        if (pButton != nullptr) {
            pButton->m_bPushed = FALSE;
            pButton->m_bFocused = FALSE;
        }
    m_nHitSysButton = 0;
    m_nHotSysButton = 0;
    if (CaptionWndAlive(m_pFrame) && ::GetCapture() == m_pFrame->GetSafeHwnd())
        ::ReleaseCapture();
    RedrawCaptionButton(pPressed);
    // When the pressed button is also the hot one, it has just been redrawn.
    if (pHot != pPressed)
        RedrawCaptionButton(pHot);
}

void CVizoFrameImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint point)
{
    if (IsThemedNonClient())
        TrackCaptionButtons(point);
}

void CVizoFrameImpl::OnMouseMove(CPoint point)
{
    if (!IsThemedNonClient() || !CaptionWndAlive(m_pFrame))
        return;
    // WM_MOUSEMOVE carries client coordinates, while the tracking and its hit test expect screen
    // ones.
    m_pFrame->ClientToScreen(&point);
    TrackCaptionButtons(point);
}

void CVizoFrameImpl::OnLButtonDown(CPoint point)
{
    // Relies on the tracking having set the hot button and taken the capture: that is how a press
    // on a non-client button gets here as a client message. With no hot button the click is none
    // of the caption's.
    CVizoFrameCaptionButton* pHot = GetCaptionButton(m_nHotSysButton);
    if (pHot == nullptr || !CaptionWndAlive(m_pFrame))
        return;
    if (m_bIsMDIChildFrame) {
        CPoint ptScreen = point;
        m_pFrame->ClientToScreen(&ptScreen);
        // Covered by another window at this point: the press belongs to that window, so the hot
        // state and the capture are given up.
        if (::WindowFromPoint(ptScreen) != m_pFrame->GetSafeHwnd()) {
            StopCaptionButtonsTracking();
            return;
        }
    }
    // From here TrackCaptionButtons leaves the capture alone until the release, although the hot
    // button may still change as the pointer moves.
    m_nHitSysButton = m_nHotSysButton;
    pHot->m_bPushed = TRUE;
    RedrawCaptionButton(pHot);
}

void CVizoFrameImpl::OnLButtonUp(CPoint /*point*/)
{
    if (!IsThemedNonClient() || !CaptionWndAlive(m_pFrame))
        return;
    const UINT nHit = static_cast<UINT>(m_nHitSysButton);
    if (nHit != CVizoFrameCaptionButton::HitClose && nHit != CVizoFrameCaptionButton::HitMaximize &&
        nHit != CVizoFrameCaptionButton::HitMinimize)
        return;
    // The hot button is the one under the pointer: released over the
    // pressed one means a click.
    const BOOL bOnPressed = static_cast<UINT>(m_nHotSysButton) == nHit;
    CVizoFrameCaptionButton* pButton = GetCaptionButton(nHit);
    // The command depends on whether the frame is maximized or minimized, so it is asked for now.
    // It and the comparison above must come before StopCaptionButtonsTracking, which zeroes both
    // codes.
    const UINT nCmd = pButton != nullptr ? pButton->GetSysCommand(m_pFrame->IsZoomed(), m_pFrame->IsIconic()) : 0;
    StopCaptionButtonsTracking();
    if (!bOnPressed || nCmd == 0)
        return;
    // The handle is kept in a local because a handler called below may destroy the frame, and this
    // object with it. After that only the handle may be used, and the command is posted to it so
    // that closing starts after this method has returned.
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (nHit == CVizoFrameCaptionButton::HitClose) {
        std::vector<HWND> children;
        ::EnumChildWindows(hFrame, CaptionCollectToolkitChild, reinterpret_cast<LPARAM>(&children));
        // The windows were collected first, as a handler may destroy others on the list; each
        // handle is therefore checked again right before its message.
        for (HWND hChild : children)
            if (::IsWindow(hChild))
                ::SendMessageW(hChild, VIZOMSG_DOVO_PRECLOSEFRAME, 0, 0);
        if (!::IsWindow(hFrame))
            return;
    }
    ::PostMessageW(hFrame, WM_SYSCOMMAND, nCmd, 0);
}

// ---------------------------------------------------------------- region, style, text

void CVizoFrameImpl::UpdateWindowRegion(const WINDOWPOS* lpwndpos)
{
    if (lpwndpos == nullptr || m_bChangingStyle || m_bIsOleInPlaceActive || !CaptionWndAlive(m_pFrame))
        return;
    const BOOL bRibbon = CaptionWndAlive(m_pRibbonBar);
    // During a look change the ribbon only measures itself: the frame's
    // size handler lays the frame out next, and whoever changed the look
    // repaints the whole frame once, so a repaint here would be drawn again.
    if (!(lpwndpos->flags & SWP_NOSIZE) && bRibbon && !m_pFrame->IsIconic())
        m_pRibbonBar->ForceRecalcLayout(!m_bInChangeVisualManager);
    // Neither the size nor the frame changed, so the region still fits.
    if ((lpwndpos->flags & SWP_NOSIZE) && !(lpwndpos->flags & SWP_FRAMECHANGED))
        return;
    if (!bRibbon && !IsThemedNonClient())
        return;
    // No pane layout while the region changes: SetWindowRgn sends size
    // messages of its own.
    const BOOL bLayout = m_pDockManager != nullptr ? m_pDockManager->m_bEnableAdjustLayout : FALSE;
    if (m_pDockManager != nullptr)
        m_pDockManager->m_bEnableAdjustLayout = FALSE;
    // A maximized frame carries no region. It is removed only if one was set, which
    // m_bHasWindowRegion records.
    if (!m_pFrame->IsZoomed()) {
        m_bHasWindowRegion =
            CVizoVisualManager::GetActive()->OnSetWindowRegion(m_pFrame, lpwndpos->cx, lpwndpos->cy);
    } else if (m_bHasWindowRegion) {
        ::SetWindowRgn(m_pFrame->GetSafeHwnd(), nullptr, FALSE);
        m_bHasWindowRegion = FALSE;
    }
    // Put back to the saved value and not simply to TRUE, so a caller that had switched the layout
    // off keeps it off.
    if (m_pDockManager != nullptr)
        m_pDockManager->m_bEnableAdjustLayout = bLayout;
}

BOOL CVizoFrameImpl::OnStyleChanged(int nStyleType, const STYLESTRUCT* lpStyleStruct)
{
    if (lpStyleStruct == nullptr || nStyleType != GWL_STYLE || !IsThemedNonClient())
        return FALSE;
    constexpr DWORD kButtonBits = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The exclusive or leaves the bits that differ. If only WS_MAXIMIZEBOX was dropped, that bit
    // remains and the buttons are discarded; a change of WS_BORDER alone leaves zero here and
    // keeps them.
    if (((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & kButtonBits) == 0)
        return FALSE;
    DeleteCaptionButtons();
    // TRUE asks RouteCaptionMessage to post a look change, whose UpdateCaption can rebuild the
    // emptied list for the new style.
    return TRUE;
}

void CVizoFrameImpl::OnSetText()
{
    if (!CaptionWndAlive(m_pFrame))
        return;
    if (IsRibbonCaption()) {
        // Where the title goes beside the context captions depends on its
        // width: the caption row is laid out again for the new one.
        m_pRibbonBar->RecalcBarLayout();
        m_pRibbonBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else if (IsThemedNonClient())
        m_pFrame->SendMessage(WM_NCPAINT);
}

void CVizoFrameImpl::OnSysCommand(UINT nID)
{
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing. RouteCaptionMessage calls this ahead of the platform, so the shadow is gone
    // before the frame shrinks.
    if ((nID & 0xFFF0) == SC_MINIMIZE && m_pShadowManager != nullptr)
        m_pShadowManager->Show(FALSE);
}

// Removes style bits or puts them back. Removed bits are collected in m_dwRemovedCaptionStyle
// across calls, so taking the border and then the caption in two calls is undone by a single
// restore. A restore with nothing collected does nothing.
void CVizoFrameImpl::SetFrameCaptionStyle(BOOL bRestore, DWORD dwParts)
{
    if (!CaptionWndAlive(m_pFrame))
        return;
    if (bRestore) {
        if (m_dwRemovedCaptionStyle == 0)
            return;
        // The field is cleared and the pending flag set before ModifyStyle, which sends its
        // messages at once: code running inside it must already see the finished state.
        // OnChangeVisualManager reads the flag for its shadow decision and then clears it.
        const DWORD dwBits = m_dwRemovedCaptionStyle;
        m_dwRemovedCaptionStyle = 0;
        m_bOwnStyleChangePending = TRUE;
        m_pFrame->ModifyStyle(0, dwBits, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        return;
    }
    const DWORD dwStyle = m_pFrame->GetStyle();
    DWORD dwRemove = 0;
    if (dwParts & 2) {
        if ((dwStyle & WS_BORDER) || m_bHadBorder)
            dwRemove |= WS_BORDER;
        dwRemove |= dwStyle & WS_THICKFRAME;
    }
    if (dwParts & 1) {
        // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the comparison needs
        // both; a frame with a plain border does not count as having a caption.
        if ((dwStyle & WS_CAPTION) == WS_CAPTION || m_bHadCaption)
            dwRemove |= WS_CAPTION;
        dwRemove |= dwStyle & WS_SYSMENU;
    }
    if (dwRemove == 0)
        return;
    // Only what the frame had comes back.
    m_dwRemovedCaptionStyle |= dwRemove & dwStyle;
    m_pFrame->ModifyStyle(dwRemove, 0, SWP_FRAMECHANGED);
}

// ---------------------------------------------------------------- visual manager and composition

void CVizoFrameImpl::OnChangeVisualManager()
{
    if (!CaptionWndAlive(m_pFrame))
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    // 1.
    m_bInChangeVisualManager = TRUE;
    const BOOL bRibbonWide = IsRibbonCaption(TRUE);
    // The narrow form is used here, so a ribbon that is hidden in full screen counts as no ribbon.
    const BOOL bFullScreenNoRibbon = m_FullScreenMgr.IsFullScreen() && !IsRibbonCaption();
    const DWORD dwStyle = m_pFrame->GetStyle();
    const BOOL bBordered = (dwStyle & WS_BORDER) != 0;
    // 2.
    gd.EnableNonClientRendering(hFrame, pVM->IsDwmCompositionEnabled());
    // 3.
    const BOOL bShadow = pVM->IsFrameShadowEnabled() && !m_bIsMDIChildFrame && !(dwStyle & WS_CHILD) &&
                         !m_bHasWindowsMenu && !m_bIsOleInPlaceActive && !bFullScreenNoRibbon &&
                         (!m_bOwnStyleChangePending || bBordered || (dwStyle & WS_THICKFRAME));
    // The shadow manager is rebuilt at each look change, as its resizable setting depends on the
    // present style. If its windows cannot be made the pointer stays null, which the other methods
    // check for.
    delete m_pShadowManager;
    m_pShadowManager = nullptr;
    if (bShadow) {
        // Two kinds of shadow exclude each other: separate shadow windows, or the one the system
        // gives the frame's window. The global setting chooses, and only the second kind has to be
        // switched off explicitly when no shadow is wanted.
        if (gd.m_bShadowWindows) {
            m_pShadowManager = new CVizoShadowManager(m_pFrame, (dwStyle & WS_THICKFRAME) != 0);
            if (!m_pShadowManager->Create()) {
                delete m_pShadowManager;
                m_pShadowManager = nullptr;
            }
        } else {
            CVizoGlobalUtils::EnableWindowShadow(m_pFrame, TRUE);
        }
    } else if (!gd.m_bShadowWindows) {
        CVizoGlobalUtils::EnableWindowShadow(m_pFrame, FALSE);
    }
    // 4.
    m_bOwnStyleChangePending = FALSE;
    BOOL bSkipRest = FALSE;
    if (CaptionWndAlive(m_pRibbonBar)) {
        // The ribbon takes up the new look before it is measured and before the region and caption
        // steps ask about it.
        m_pRibbonBar->SendMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
        if (IsRibbonCaption()) {
            m_pRibbonBar->ForceRecalcLayout();
            // With the ribbon as caption under composition, the region, the buttons and the
            // caption update are skipped; the comparison in the last step still runs.
            bSkipRest = CaptionVmComposition();
        }
    }
    if (!bSkipRest) {
        // 5.
        const BOOL bThemed = IsThemedNonClient();
        // These states have no region: full screen without a ribbon caption, a maximized frame,
        // and one where neither ribbon nor theme shapes the border.
        if (bFullScreenNoRibbon || m_pFrame->IsZoomed() || (!bRibbonWide && !bThemed)) {
            if (m_bHasWindowRegion) {
                ::SetWindowRgn(hFrame, nullptr, FALSE);
                m_bHasWindowRegion = FALSE;
            }
            if (bFullScreenNoRibbon) {
                CRect rectWindow;
                m_pFrame->GetWindowRect(&rectWindow);
                constexpr UINT kFlags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE;
                // Setting an unchanged size would produce no size message, so the window grows by
                // one pixel each way and shrinks back, for example 1920 by 1080 to 1921 by 1081
                // and back. That forces a new layout.
                m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1, kFlags);
                m_pFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(), kFlags);
            }
        } else {
            CRect rectWindow;
            m_pFrame->GetWindowRect(&rectWindow);
            m_bHasWindowRegion = pVM->OnSetWindowRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
        }
        // The buttons belong to the look that made them.
        if (!bThemed)
            DeleteCaptionButtons();
        // 6.
        UpdateCaption();
    }
    // 7.
    const BOOL bWasThemed = m_bIsThemedNonClient;
    // The fields still hold the answers of the previous look. Both are saved before being
    // overwritten, as a change in either one calls for measuring the client area again.
    const BOOL bWasOwnFrame = m_bIsOwnFrameDrawing;
    m_bIsThemedNonClient = IsThemedNonClient();
    m_bIsOwnFrameDrawing = pVM->IsOwnFrameDrawing();
    // A look that draws the frame itself has other borders than one that
    // leaves it to the system: the client area is measured again. The size
    // handler lays the frame out; its paint is left to the look change's
    // own repaint (see UpdateWindowRegion).
    if (bWasThemed != m_bIsThemedNonClient || bWasOwnFrame != m_bIsOwnFrameDrawing)
        m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Cleared only after the last SetWindowPos: UpdateCaption and UpdateWindowRegion read the flag
    // during the messages sent above and hold back their repaints.
    m_bInChangeVisualManager = FALSE;
}

void CVizoFrameImpl::OnDwmCompositionChanged()
{
    if (IsRibbonCaption())
        m_pRibbonBar->SendMessage(WM_DWMCOMPOSITIONCHANGED, 0, 0);
    OnChangeVisualManager();
}

// ---------------------------------------------------------------- position

BOOL CVizoFrameImpl::OnWindowPosChanging()
{
    // The flag is set by RouteCaptionMessage around the platform call, so a nested message is
    // recognised here.
    return !m_bInPosChanging;
}

void CVizoFrameImpl::OnWindowPosChanged(const WINDOWPOS* lpwndpos)
{
    if (lpwndpos == nullptr || !CaptionWndAlive(m_pFrame))
        return;
    if (m_pShadowManager != nullptr)
        m_pShadowManager->RepositionShadows();
    if (!(lpwndpos->flags & SWP_NOSIZE))
        RepositionBackstageView();
    // True unless both flags are set. A pure move has SWP_NOSIZE only: the light box follows it,
    // while the backstage view, tested above for size alone, is left as it is.
    if ((lpwndpos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
        if (CVizoLightBoxDialog* pBox = GetLightBoxPopup(); CaptionWndAlive(pBox))
            pBox->RecalcLayout();
}

// ---------------------------------------------------------------- maximized size

BOOL CVizoFrameImpl::GetTaskbarEdge(const CRect& rect, UINT& uEdge, BOOL& bAutoHide)
{
    APPBARDATA abd{};
    abd.cbSize = sizeof(abd);
    // On FALSE, here or below, the output arguments are not written, so callers preset them.
    if (SHAppBarMessage(ABM_GETTASKBARPOS, &abd) == 0)
        return FALSE;
    CRect rectBar(abd.rc);
    CRect rectInter;
    // A taskbar that does not overlap the given rectangle, for instance one on another monitor,
    // does not count.
    if (!rectInter.IntersectRect(&rectBar, &rect))
        return FALSE;
    uEdge = abd.uEdge;
    APPBARDATA abdState{};
    abdState.cbSize = sizeof(abdState);
    bAutoHide = SHAppBarMessage(ABM_GETSTATE, &abdState) == ABS_AUTOHIDE;
    return TRUE;
}

BOOL CVizoFrameImpl::GetTaskbarEdge(HMONITOR hMonitor, UINT& uEdge, BOOL& bAutoHide)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    CRect rect;
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        rect = mi.rcMonitor;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    return GetTaskbarEdge(rect, uEdge, bAutoHide);
}

BOOL CVizoFrameImpl::GetTaskbarEdge(HWND hWnd, UINT& uEdge, BOOL& bAutoHide)
{
    return GetTaskbarEdge(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), uEdge, bAutoHide);
}

void CVizoFrameImpl::GetMaximizedWorkArea(CRect& rectWork) const
{
    rectWork.SetRectEmpty();
    if (!CaptionWndAlive(m_pFrame))
        return;
    HMONITOR hMonitor = ::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi)) {
        // The taskbar is out of the work area but the origin is the monitor's corner. A second
        // monitor from 1920 to 3840 with a work area 1040 high gives 0, 0, 1920, 1040.
        const CRect rectMonitor(mi.rcMonitor);
        const CRect rectArea(mi.rcWork);
        // Relative to the monitor: the maximized position is given so.
        rectWork.left = std::abs(rectArea.left - rectMonitor.left);
        rectWork.top = std::abs(rectArea.top - rectMonitor.top);
        rectWork.right = rectWork.left + rectArea.Width();
        rectWork.bottom = rectWork.top + rectArea.Height();
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    }
    // With the ribbon as caption under composition only the size is kept; the position becomes 0,
    // 0.
    if (IsRibbonCaption(TRUE) && CaptionVmComposition())
        rectWork.OffsetRect(-rectWork.left, -rectWork.top);
    UINT uEdge = ABE_BOTTOM;
    BOOL bAutoHide = FALSE;
    // An auto-hiding taskbar takes nothing off the work area, so a maximized frame would cover the
    // edge that calls it up. A bottom of 1080 becomes 1078.
    if (GetTaskbarEdge(hMonitor, uEdge, bAutoHide) && bAutoHide)
        CaptionMoveEdge(rectWork, uEdge, kAutoHideStrip);
}

void CVizoFrameImpl::GetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (lpMMI == nullptr || !CaptionWndAlive(m_pFrame))
        return;
    const BOOL bBordered = (m_pFrame->GetStyle() & WS_BORDER) != 0;
    const BOOL bFullScreen = m_FullScreenMgr.IsFullScreen();
    const BOOL bRibbonWide = IsRibbonCaption(TRUE);
    // An ordinary bordered frame keeps the values the platform has filled in.
    if (bBordered && !bFullScreen && !bRibbonWide)
        return;
    GetMaximizedWorkArea(m_rectWorkArea);
    BOOL bApply = !bBordered || bFullScreen;
    // A bordered frame with a ribbon caption gets the computed size only when it is already
    // maximized and an auto-hiding taskbar lies on its monitor; otherwise the platform's values
    // stand. The work area field is updated either way.
    if (!bApply && bRibbonWide && m_pFrame->IsZoomed()) {
        UINT uEdge = ABE_BOTTOM;
        BOOL bAutoHide = FALSE;
        bApply = GetTaskbarEdge(m_pFrame->GetSafeHwnd(), uEdge, bAutoHide) && bAutoHide;
    }
    if (!bApply)
        return;
    lpMMI->ptMaxSize.x = m_rectWorkArea.Width();
    lpMMI->ptMaxSize.y = m_rectWorkArea.Height();
    lpMMI->ptMaxPosition.x = m_rectWorkArea.left;
    lpMMI->ptMaxPosition.y = m_rectWorkArea.top;
    if (IsRibbonCaption(TRUE) && !CaptionVmComposition()) {
        lpMMI->ptMinTrackSize.x = ::GetSystemMetrics(SM_CXMINTRACK);
        lpMMI->ptMinTrackSize.y = ::GetSystemMetrics(SM_CYMINTRACK);
    }
}

// ---------------------------------------------------------------- caption bar

void CVizoFrameImpl::CreateCaptionBar()
{
    // Does nothing when there is no bar object, when its window exists or when the frame has no
    // window yet. EnableCaptionBar and the frame's creation handler can therefore both call it, in
    // either order.
    if (m_pCaptionBar == nullptr || m_pCaptionBar->GetSafeHwnd() != nullptr || !CaptionWndAlive(m_pFrame))
        return;
    // A bar whose window cannot be made stays owned, but is no ribbon.
    if (!m_pCaptionBar->Create(m_pFrame, kCaptionBarStyle, kCaptionBarId))
        return;
    // The caption bar now plays the ribbon's part: IsRibbonCaption and the other methods here find
    // it through this pointer. EnableCaptionBar takes the equality of both pointers as the sign of
    // success.
    m_pRibbonBar = m_pCaptionBar;
}

void CVizoFrameImpl::EnableCaptionBar(BOOL bEnable, CRuntimeClass* pRTC, DWORD dwOptionA, DWORD dwOptionB)
{
    const BOOL bFrame = CaptionWndAlive(m_pFrame);
    auto recomputeNonClient = [this]() {
        m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    };
    if (!bEnable) {
        if (m_pCaptionBar == nullptr)
            return;
        // The dock manager drops the bar while its window still exists; then the window goes, and
        // last the object, which this class owns.
        if (m_pDockManager != nullptr && m_pCaptionBar->GetSafeHwnd() != nullptr)
            m_pDockManager->RemoveControlBar(m_pCaptionBar);
        if (m_pCaptionBar->GetSafeHwnd() != nullptr)
            m_pCaptionBar->DestroyWindow();
        delete m_pCaptionBar;
        m_pCaptionBar = nullptr;
        // It pointed to the bar just deleted. EnableCaptionBar refuses to make a bar beside an
        // existing ribbon.
        m_pRibbonBar = nullptr;
        if (bFrame) {
            // The look change comes first, as it settles shadow, region and buttons without the
            // ribbon. The frame change then makes the system calculate the client area again.
            OnChangeVisualManager();
            recomputeNonClient();
        }
        return;
    }
    // One bar at a time: a second call, or a frame that already has a ribbon, changes nothing. To
    // replace a caption bar, disable it first.
    if (m_pCaptionBar != nullptr || m_pRibbonBar != nullptr)
        return;
    if (pRTC != nullptr && !pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoRibbonFrameCaptionBar)))
        return;
    m_pCaptionBarRTC = pRTC;
    m_dwCaptionBarOptionA = dwOptionA;
    m_dwCaptionBarOptionB = dwOptionB;
    CVizoRibbonFrameCaptionBar* pBar = nullptr;
    if (pRTC != nullptr) {
        CObject* pObject = pRTC->CreateObject();
        pBar = dynamic_cast<CVizoRibbonFrameCaptionBar*>(pObject);
        if (pBar == nullptr) {
            // Creation can fail or give an object of another type. Deleting null does no harm, and
            // the frame is left without a caption bar.
            delete pObject;
            return;
        }
    } else {
        pBar = new CVizoRibbonFrameCaptionBar;
    }
    // The options are set before the window is made, so the bar has them during its own creation.
    pBar->m_dwOptionA = dwOptionA;
    pBar->m_dwOptionB = dwOptionB;
    m_pCaptionBar = pBar;
    if (!bFrame)
        return; // the frame's creation handler makes the window
    CreateCaptionBar();
    if (m_pRibbonBar == m_pCaptionBar) {
        OnChangeVisualManager();
        recomputeNonClient();
    }
}

// ---------------------------------------------------------------- the frames' caption messages

BOOL CVizoFrameImpl::RouteCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                         const std::function<LRESULT()>& platform)
{
    // The platform's handling may close the frame (a click on its close
    // button, SC_CLOSE), and the object goes with its window.
    CFrameWnd* pFrame = m_pFrame;
    const HWND hFrame = pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
    // Being a window is not enough, because a handle can be reused: it must still belong to the
    // same frame object. Handle and pointer are captured by value and not through this, so the
    // test can be called after the object has gone. Members may be used after platform() only once
    // it has said yes.
    auto alive = [hFrame, pFrame]() { return ::IsWindow(hFrame) && CWnd::FromHandlePermanent(hFrame) == pFrame; };
    if (pFrame == nullptr)
        return FALSE;
    // The cast to short keeps the sign: on a monitor left of the primary one 0xFFF6 means -10 and
    // not 65526. The point has a meaning only for the cases whose lParam is a screen position.
    const CPoint ptScreen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_NCCALCSIZE:
        // The platform goes first since OnNcCalcSize corrects its rectangle; its return value is
        // replaced.
        platform();
        lResult = OnNcCalcSize(wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return TRUE;
    case WM_NCHITTEST:
        lResult = OnNcHitTest(ptScreen);
        if (lResult == 0)
            lResult = platform();
        return TRUE;
    case WM_NCPAINT:
        lResult = OnNcPaint() ? 0 : platform();
        return TRUE;
    case WM_NCMOUSEMOVE: {
        OnNcMouseMove(static_cast<UINT>(wParam), ptScreen);
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        // A maximized themed frame does not move by its caption.
        if (wParam == HTCAPTION && m_pFrame->IsZoomed() && !IsRibbonCaption() && pVM != nullptr &&
            pVM->IsThemedFrameNonClient())
            lResult = 0;
        else
            lResult = platform();
        return TRUE;
    }
    case WM_NCLBUTTONDOWN:
        // The platform may run the whole move, size or close loop in this call, so the frame is
        // checked before the light box is asked for. The box is then raised again, without being
        // activated, in case the click put the frame above it.
        lResult = platform();
        if (!alive())
            return TRUE;
        if (CVizoLightBoxDialog* pBox = GetLightBoxPopup(); CaptionWndAlive(pBox))
            ::SetWindowPos(pBox->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message == WM_MOUSEMOVE)
            OnMouseMove(pt);
        else if (message == WM_LBUTTONDOWN)
            OnLButtonDown(pt);
        else
            OnLButtonUp(pt);
        lResult = platform();
        return TRUE;
    }
    case 0x00AE: // WM_NCUAHDRAWCAPTION
    case 0x00AF: // WM_NCUAHDRAWFRAME
        // Zero keeps the system from painting its standard caption over the one drawn here.
        lResult = IsNonClientOwnerDrawn() ? 0 : platform();
        return TRUE;
    case WM_STYLECHANGED: {
        const BOOL bPost = OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam));
        lResult = platform();
        // Posted, so the look change runs after the style change has been fully handled.
        if (bPost && alive())
            m_pFrame->PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
        return TRUE;
    }
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam));
        lResult = platform();
        if ((wParam & 0xFFF0) == SC_RESTORE && alive())
            if (CVizoLightBoxDialog* pBox = GetLightBoxPopup(); CaptionWndAlive(pBox))
                ::SetWindowPos(pBox->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        return TRUE;
    case WM_SETTEXT:
        // The platform stores the new text first; the layout in OnSetText depends on it.
        lResult = platform();
        if (alive())
            OnSetText();
        return TRUE;
    case WM_DWMCOMPOSITIONCHANGED:
        OnDwmCompositionChanged();
        lResult = 0;
        return TRUE;
    case WM_WINDOWPOSCHANGING:
        // A nested message must not reach the lines below: resetting the flag there would end the
        // outer call's protection too early.
        if (!OnWindowPosChanging()) {
            lResult = platform();
            return TRUE;
        }
        m_bInPosChanging = TRUE;
        lResult = platform();
        m_bInPosChanging = FALSE;
        return TRUE;
    case WM_WINDOWPOSCHANGED: {
        const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // The region is set before the platform's handling, which sends the size message that lays
        // the frame out.
        if (pPos != nullptr && (pPos->flags & SWP_FRAMECHANGED))
            UpdateWindowRegion(pPos);
        lResult = platform();
        if (alive())
            OnWindowPosChanged(pPos);
        return TRUE;
    }
    case WM_GETMINMAXINFO:
        if (m_FullScreenMgr.IsFullScreen())
            return FALSE; // the full-screen object's
        // The platform fills in its defaults first, so that GetMinMaxInfo can overwrite just the
        // members it decides on.
        lResult = platform();
        if (alive())
            GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}
