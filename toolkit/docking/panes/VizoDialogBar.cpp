/*
 * Runs a docking pane as a dialog. Messages enter at WindowProc, which hands dialog work such as
 * control colours, info tips and the background to m_Impl and passes most of the rest to the
 * docking base class. Scrolling is split: m_Scroll holds the position and does the arithmetic,
 * while ScrollClient moves the child windows by the same delta, so the two must change together.
 * WM_INITDIALOG records the template size; layout and scroll codes are ignored while m_Scroll has
 * no template.
 */
#include "VizoDialogBar.h"

#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "ToolTipCtrl.h"


IMPLEMENT_DYNCREATE(CVizoDialogBar, CVizoDockingControlBar)

CVizoDialogBar::CVizoDialogBar() : m_Impl(*this) {}

CVizoDialogBar::~CVizoDialogBar() = default;

BOOL CVizoDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate,
                            UINT nStyle, UINT nID, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    // Stored before CreateEx because WM_CREATE is handled inside that call, so the template id is
    // already set for anything that asks for it during creation.
    m_uiDlgTemplateID = nIDTemplate;
    // The base takes the id before the style, the reverse of this method's own order. Both are
    // UINT, so a swap would compile without a word.
    return CVizoDockingControlBar::CreateEx(0, lpszWindowName, pParentWnd, CRect(0, 0, 0, 0), bHasGripper, nID,
                                            nStyle, dwTabbedStyle, dwControlBarStyle, nullptr);
}

BOOL CVizoDialogBar::SetOccDialogInfo(void* pOccDialogInfo)
{
    // Only the pointer is kept; the data behind it is neither copied nor freed here.
    m_pOccDialogInfo = pOccDialogInfo;
    return TRUE;
}

void CVizoDialogBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CVizoDockingControlBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
}

void CVizoDialogBar::OnActiveStateChanged(BOOL bActive)
{
    // Only losing the activation is passed to the descendants; becoming active does nothing here.
    if (!bActive)
        m_Impl.NotifyDescendants(0, 1);
}

void CVizoDialogBar::FillNonClientBackground(CDC* pDC, CRect rect)
{
    // The base class fills the area when the themed look is off, no visual manager is active, or
    // the manager returns FALSE.
    if (m_Impl.m_bVisualManagerStyle) {
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            if (pVM->OnFillDialogBackground(pDC, this, rect))
                return;
    }
    CVizoDockingControlBar::FillNonClientBackground(pDC, rect);
}

CSize CVizoDialogBar::ClientSize() const
{
    CRect rect;
    GetClientRect(rect);
    return rect.Size();
}

// ---- scrolling ----

void CVizoDialogBar::OnPaneLayoutChanged()
{
    // m_bInLayoutUpdate stops re-entry: moving children and buttons below can lead back here, and
    // a nested call then returns at once.
    if (GetSafeHwnd() == nullptr || !m_Scroll.HasTemplate() || m_bInLayoutUpdate)
        return;
    m_bInLayoutUpdate = TRUE;
    // Taken before Layout, because Layout may change the position and range these answers are
    // derived from.
    const BOOL bBothHorz = HasHorzScrollButton(TRUE) && HasHorzScrollButton(FALSE);
    const BOOL bBothVert = HasVertScrollButton(TRUE) && HasVertScrollButton(FALSE);
    // The range is computed first; the children then follow the clamp.
    const CPoint old = m_Scroll.m_ptPos;
    m_Scroll.Layout(ClientSize(), GetScrollButtonSize(), bBothHorz != FALSE, bBothVert != FALSE);
    const CPoint now = m_Scroll.m_ptPos;
    if (now != old) {
        // The old position is put back because ScrollClient applies the delta itself. If Layout
        // clamps y from 40 to 25, the delta is -15; ScrollClient must start from 40 to end at 25
        // and shift the children down by 15. Starting from 25 would count the move twice.
        m_Scroll.m_ptPos = old;
        ScrollClient(now.x - old.x, now.y - old.y);
    }
    RepositionScrollButtons();
    m_bInLayoutUpdate = FALSE;
}

BOOL CVizoDialogBar::HasHorzScrollButton(BOOL bBack) const
{
    // Without a window there is no extended style to read, so the pane counts as left-to-right.
    const BOOL bRTL = GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    return m_Scroll.HasHorzButton(bBack != FALSE, bRTL != FALSE);
}

BOOL CVizoDialogBar::HasVertScrollButton(BOOL bUp) const
{
    return m_Scroll.HasVertButton(bUp != FALSE);
}

void CVizoDialogBar::OnScrollClient(UINT uiScrollCode)
{
    if (GetSafeHwnd() == nullptr || !m_Scroll.HasTemplate())
        return;
    // The core moves the position; the children follow by the same delta.
    const CPoint old = m_Scroll.m_ptPos;
    const CSize moved = m_Scroll.OnScrollCode(uiScrollCode, ClientSize(), GetScrollButtonSize());
    if (moved.cx == 0 && moved.cy == 0)
        return;
    // Rolled back for the same reason as in OnPaneLayoutChanged: ScrollClient repeats the move and
    // takes the children along.
    m_Scroll.m_ptPos = old;
    ScrollClient(moved.cx, moved.cy);
}

void CVizoDialogBar::ScrollClient(int dx, int dy)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The children follow the distance the core reports, not the one requested, so they stay in
    // step with the position when the two differ.
    const CSize moved = m_Scroll.Scroll(dx, dy);
    if (moved.cx == 0 && moved.cy == 0)
        return;
    // Only one window in the system can be locked at a time. The result is kept so that a failed
    // call does not end a lock held by someone else.
    const BOOL bLocked = ::LockWindowUpdate(m_hWnd);
    // Walks the direct children in z-order; SWP_NOZORDER below keeps that order unchanged while
    // the walk goes on.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(h, &r);
        // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
        // coordinates. A child at top 100 scrolled by dy 20 lands at 80.
        ScreenToClient(r);
        ::SetWindowPos(h, nullptr, r.left - moved.cx, r.top - moved.cy, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (bLocked)
        ::LockWindowUpdate(nullptr);
    // One synchronous repaint after the lock is released shows all the moved children together.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_ERASE);
}

BOOL CVizoDialogBar::OnGesturePan(CPoint ptDelta)
{
    if (!m_Scroll.HasTemplate() || (ptDelta.x == 0 && ptDelta.y == 0))
        return FALSE;
    // Remembered so that the frame is recalculated only if the scroll changes the state of the
    // buttons.
    const BOOL bBefore = GetScrollButtonsState();
    BOOL bUsed = FALSE;
    // A movement with any x part is handled as horizontal: (3, -40) goes to the other branch. One
    // call sends one scroll code, however long the movement is.
    if (ptDelta.x == 0) {
        // Content follows the finger: moving down shows what lies above.
        const BOOL bUp = ptDelta.y > 0;
        if (HasVertScrollButton(bUp)) {
            // In the vertical codes the low byte is 0xFF and the high byte tells up from down; the
            // horizontal codes below have the two bytes the other way round.
            OnScrollClient(bUp ? 0x00FF : 0x01FF);
            bUsed = TRUE;
        }
    } else {
        const BOOL bLeft = ptDelta.x > 0;
        if (HasHorzScrollButton(bLeft)) {
            OnScrollClient(bLeft ? 0xFF00 : 0xFF01);
            bUsed = TRUE;
        }
    }
    RepositionScrollButtons();
    // SWP_FRAMECHANGED makes Windows recalculate the non-client area even though neither size nor
    // position changes.
    if (bBefore != GetScrollButtonsState())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return bUsed;
}

// ---- messages ----

BOOL CVizoDialogBar::OnInitDialogBar()
{
    // No ActiveX control site: the stored dialog info has nothing to create.
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.EnableVisualManagerStyle(TRUE, FALSE, nullptr);
    if (m_bScrollEnabled) {
        // The client size at this moment becomes the template size that later scrolling is
        // measured against, so it has to be read before the pane is resized.
        m_Scroll.m_sizeTemplate = ClientSize();
        m_Impl.SetupGestureConfig(TRUE);
    }
    m_Impl.InitControls();
    return TRUE;
}

BOOL CVizoDialogBar::OnEraseBackground(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    BOOL bFilled = FALSE;
    if (m_Impl.m_bVisualManagerStyle)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            bFilled = pVM->OnFillDialogBackground(pDC, this, rect);
    // The system button face is the fallback when theming is off or the manager did not fill.
    // Group boxes and info tips are drawn after the fill, which would otherwise cover them.
    if (!bFilled)
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_BTNFACE)));
    m_Impl.DrawGroupBoxes(pDC);
    m_Impl.DrawControlInfoTips(pDC);
    return TRUE;
}

void CVizoDialogBar::OnWindowPosChanging(WINDOWPOS* pPos)
{
    // The limits below apply only to a pane that cannot be resized. A horizontal pane has its
    // height raised to the minimum, another pane its width; the other dimension is left alone.
    if (CanBeResized())
        return;
    const CSize sizeMin = GetMinSize();
    if ((pPos->flags & SWP_NOSIZE) == 0) {
        if (IsHorizontal()) {
            if (pPos->cy < sizeMin.cy)
                pPos->cy = sizeMin.cy;
        } else if (pPos->cx < sizeMin.cx) {
            pPos->cx = sizeMin.cx;
        }
    }
    // Set even when the size is not changing; Windows ignores it if the caller passed
    // SWP_NOZORDER.
    pPos->hwndInsertAfter = HWND_BOTTOM;
}

LRESULT CVizoDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        // -1 means creation failed and the window is about to go, so the dialog implementation is
        // set up only after the base succeeds.
        if (lResult != -1)
            m_Impl.OnCreate();
        return lResult;
    }
    case WM_INITDIALOG:
        return OnInitDialogBar();
    case WM_DESTROY:
        m_Impl.OnDestroy();
        break;
    case WM_SIZE: {
        // The base handles the new size first, so the gripper and the info tip area are updated
        // afterwards.
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        UpdateGripper();
        m_Impl.UpdateInfoTipToolRect();
        return lResult;
    }
    case WM_ERASEBKGND: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        return pDC != nullptr && OnEraseBackground(pDC);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The seven messages have consecutive values, so the subtraction yields the CTLCOLOR_ type
        // from 0 for a message box to 6 for a static. A null brush falls through to Default(),
        // which skips the docking base class.
        if (m_Impl.m_bVisualManagerStyle) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            if (HBRUSH hbr = m_Impl.OnCtlColor(pDC, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                               message - WM_CTLCOLORMSGBOX))
                return reinterpret_cast<LRESULT>(hbr);
        }
        return Default();
    case WM_SETCURSOR:
        if (m_Impl.OnSetCursor())
            return TRUE;
        return Default();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Only the caption, its buttons and the scroll buttons are the pane's.
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&pt);
        // A double click on the menu, pin or close button is not the pane's, while a single press
        // is. The range test needs the scroll hit codes to stay consecutive.
        const int nHit = HitTestNonClient(pt, TRUE);
        const bool bPane = nHit == HTCAPTION || (nHit >= VIZO_HTSCROLLUP && nHit <= VIZO_HTSCROLLRIGHT) ||
                           (message == WM_LBUTTONDOWN &&
                            (nHit == VIZO_HTMENU || nHit == VIZO_HTPIN || nHit == VIZO_HTCLOSE));
        if (bPane)
            break;
        return Default();
    }
    case WM_LBUTTONUP:
        if (m_Impl.ProcessInfoTipClick(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_MOUSEMOVE: {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (m_Impl.m_pToolTipInfo != nullptr && m_Impl.m_pToolTipInfo->GetSafeHwnd() != nullptr &&
            !m_Impl.m_mapCtrlInfoTip.empty()) {
            const HWND hTip = m_Impl.HitTestInfoTip(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            // The tip is popped only when the pointer moves onto another control's tip or off them
            // all; popping on each move would keep it from staying up.
            if (hTip != m_Impl.m_hwndLastInfoTip) {
                m_Impl.m_pToolTipInfo->SendMessage(TTM_POP);
                m_Impl.m_hwndLastInfoTip = hTip;
            }
        }
        return lResult;
    }
    case WM_NOTIFY:
        if (lParam != 0 && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTW &&
            m_Impl.OnInfoTipNeedText(reinterpret_cast<NMHDR*>(lParam)))
            return TRUE;
        break;
    case WM_WINDOWPOSCHANGING: {
        // The base runs first so that the limits set here have the last word on the position.
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (lParam != 0)
            OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        return lResult;
    }
    default:
        // These ids are compared here instead of as case labels. The zero test keeps an id that
        // was never obtained from matching WM_NULL.
        if (message != 0 && message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            if (m_Impl.m_bVisualManagerStyle)
                m_Impl.OnChangeVisualManager();
        } else if (message != 0 && message == VIZOMSG_DOVO_UPDATETOOLTIPS) {
            if ((wParam & 0x1) != 0)
                m_Impl.InitControlInfoTips();
        }
        break;
    }
    return CVizoDockingControlBar::WindowProc(message, wParam, lParam);
}

BOOL CVizoDialogBar::PreTranslateMessage(MSG* pMsg)
{
    // Relayed before the shortcut test, whose early return would otherwise hide the message from
    // the tooltip.
    if (VIZOIsToolTipRelayMessage(pMsg->message) && m_Impl.m_pToolTipInfo != nullptr &&
        m_Impl.m_pToolTipInfo->GetSafeHwnd() != nullptr)
        m_Impl.m_pToolTipInfo->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    if (pMsg->message == WM_KEYDOWN && m_Impl.ProcessEditShortcuts(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    // The descendants are notified, but the key is not consumed and goes on to the base class.
    if (pMsg->message == WM_SYSKEYDOWN && IsActive())
        m_Impl.NotifyDescendants(1, 1);
    return CVizoDockingControlBar::PreTranslateMessage(pMsg);
}
