/*
 * Connects a form view's window messages to m_Impl, which does the shared dialog work: theming,
 * info tips, edit keys and group boxes. Most handlers ask m_Impl first and fall back to the base
 * class when it declines. A Tab key press travels through several methods: PreTranslateMessage
 * posts a message, the base class moves the focus, and OnScrollOnChangeFocus then scrolls the
 * focused control into view. Touch pans end in the same OnScrollBy call as that focus scroll.
 */
#include "VizoFormView.h"

#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CVizoFormView, CFormView)

BEGIN_MESSAGE_MAP(CVizoFormView, CFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnNeedInfoTipText)
    ON_MESSAGE(WM_GESTURE, OnGesture)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, OnTabletQueryGestureStatus)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CHANGEVISUALMANAGER, OnChangeVisualManagerMessage)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_SCROLLONCHANGEFOCUS, OnScrollOnChangeFocus)
END_MESSAGE_MAP()

namespace {

// The view paints its own page: white only when asked for and the theme
// is a light, ordinary one (high contrast and dark themes keep theirs).
BOOL VizoFormViewWantsWhitePage(const CVizoDlgImpl& impl)
{
    // OnCtlColor and OnEraseBkgnd both ask this, so controls and page agree on when the background
    // is white.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    return impl.m_bIsWhiteBackground && !gd.m_bIsBlackHighContrast && !gd.m_bIsWhiteHighContrast &&
           !(pVM != nullptr && pVM->IsDarkTheme());
}

} // namespace

CVizoFormView::CVizoFormView(UINT nIDTemplate) : CVizoFormViewBase(nIDTemplate), m_Impl(*this) {}

CVizoFormView::CVizoFormView(LPCTSTR lpszTemplateName) : CVizoFormViewBase(lpszTemplateName), m_Impl(*this) {}

CVizoFormView::~CVizoFormView() = default;

BOOL CVizoFormView::IsFormView(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoFormView));
}

BOOL CVizoFormView::EnableVisualManagerStyle(BOOL bEnable, const std::vector<UINT>* pExcludedIDs)
{
    const BOOL bResult = m_Impl.EnableVisualManagerStyle(bEnable, FALSE, pExcludedIDs);
    // Set after the call, so this value holds whatever the call did to the flag.
    m_Impl.m_bTransparentStaticCtrls = FALSE;
    return bResult;
}

void CVizoFormView::EnableThemedScrollBars(BOOL bEnable)
{
    // An unchanged setting costs no frame recalculation. Before the window exists only the flag is
    // stored.
    if (m_bThemedScrollBars == bEnable)
        return;
    m_bThemedScrollBars = bEnable;
    // The wrapper reserves (or gives back) the bar areas at the next frame calculation.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CVizoFormView::IsInternalScrollBarThemed()
{
    // Both must agree: bit 0x4 of the application-wide mask and this view's own flag.
    return (VIZOGetGlobalData().m_dwControlScrollMask & 0x4) && m_bThemedScrollBars;
}

void CVizoFormView::OnChangeVisualManager()
{
    m_Impl.OnChangeVisualManager();
}

// ---------------------------------------------------------------- keys and updates

BOOL CVizoFormView::PreTranslateMessage(MSG* pMsg)
{
    // 1. The info-tip tooltip sees keys and mouse buttons.
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tooltip may not exist yet or may have lost its window; the message then goes on
        // without it.
        if (m_Impl.m_pToolTipInfo != nullptr && m_Impl.m_pToolTipInfo->GetSafeHwnd() != nullptr)
            m_Impl.m_pToolTipInfo->RelayEvent(pMsg);
        break;
    default:
        break;
    }

    // A separate switch after the relay, so a key that is consumed here has already reached the
    // tooltip.
    switch (pMsg->message) {
    case WM_KEYDOWN:
        // 2. Edit keys for a focused edit; Tab remembers where the focus was
        // and, once the dialog keys have moved it, scrolls the new control in.
        if (m_Impl.ProcessEditShortcuts(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
        // Tab is not consumed: it goes on to the base class, which moves the focus before the
        // posted message is handled.
        if (m_bScrollToFocusOnTab && pMsg->wParam == VK_TAB) {
            m_hwndFocusBeforeTab = ::GetFocus();
            PostMessage(VIZOMSG_DOVO_SCROLLONCHANGEFOCUS);
        }
        break;
    case WM_SYSKEYDOWN:
        // 3. Alt shows the mnemonic underlines.
        m_Impl.NotifyDescendants(1, 1);
        break;
    default:
        break;
    }
    // 4. An open menu's keys go on to the frame, which hands them to it.
    if (CVizoPopupMenu::IsKeyForActivePopup(pMsg))
        return FALSE;
    return CVizoFormViewBase::PreTranslateMessage(pMsg);
}

void CVizoFormView::OnInitialUpdate()
{
    // 1. Panning in every direction, once.
    if (!m_bInitialUpdateDone)
        m_Impl.SetupGestureConfig(TRUE);
    // 2.
    m_bInitialUpdateDone = TRUE;
    // The base class goes first, and only then are the controls themed and set up. The gesture
    // setup above is skipped on later calls, but these steps run each time.
    CVizoFormViewBase::OnInitialUpdate();
    // 3. Controls a derived view made since get the theme too.
    if (m_Impl.m_bVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, nullptr);
    // 4.
    m_Impl.InitControls();
    // 5.
    if (m_Impl.m_bRedrawAfterInit)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Alt sends 1 as the first argument; losing activation sends 0.
    if (!bActivate)
        m_Impl.NotifyDescendants(0, 1);
    CVizoFormViewBase::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

LRESULT CVizoFormView::OnScrollOnChangeFocus(WPARAM, LPARAM)
{
    int dx = 0, dy = 0;
    // Both offsets stay 0 when no scrolling is needed, and then the view is left where it is.
    m_Impl.GetScrollOffsetForFocus(dx, dy);
    if (dx != 0 || dy != 0)
        OnScrollBy(CSize(dx, dy), TRUE);
    return 0;
}

// ---------------------------------------------------------------- window messages

int CVizoFormView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 makes window creation fail, so m_Impl is not started on a view that is about
    // to go away. Its own result is passed on and can stop creation in the same way.
    if (CVizoFormViewBase::OnCreate(lpCreateStruct) == -1)
        return -1;
    return m_Impl.OnCreate();
}

void CVizoFormView::OnDestroy()
{
    // Before the base class handler, while the view and its child controls still exist.
    m_Impl.OnDestroy();
    CVizoFormViewBase::OnDestroy();
}

void CVizoFormView::OnSize(UINT nType, int cx, int cy)
{
    CVizoFormViewBase::OnSize(nType, cx, cy);
    // Runs on every size change, even with theming off, whereas the handler for the registered
    // message tests the flag first.
    OnChangeVisualManager();
    m_Impl.UpdateInfoTipToolRect();
}

HBRUSH CVizoFormView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // With neither theming nor a white page the controls get their standard colours. Otherwise
    // m_Impl chooses, and a null brush from it means that the base class decides after all.
    if (!m_Impl.m_bVisualManagerStyle && !VizoFormViewWantsWhitePage(m_Impl))
        return CVizoFormViewBase::OnCtlColor(pDC, pWnd, nCtlColor);
    if (HBRUSH hbr = m_Impl.OnCtlColor(pDC, pWnd, nCtlColor))
        return hbr;
    return CVizoFormViewBase::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CVizoFormView::OnEraseBkgnd(CDC* pDC)
{
    BOOL bResult = TRUE;
    // 1. The theme's page, or white.
    if (!VizoFormViewWantsWhitePage(m_Impl)) {
        CRect rectClient;
        GetClientRect(&rectClient);
        // The base class erases the page both when theming is off and when the visual manager
        // declines to fill it.
        if (!m_Impl.m_bVisualManagerStyle ||
            !CVizoVisualManager::GetActive()->OnFillDialogBackground(pDC, this, rectClient))
            bResult = CVizoFormViewBase::OnEraseBkgnd(pDC);
    } else {
        CRect rectClient;
        GetClientRect(&rectClient);
        // White wins over the theme here, even when the visual manager style is on.
        pDC->FillSolidRect(rectClient, RGB(255, 255, 255));
    }
    // 2.
    m_Impl.DrawGroupBoxes(pDC);
    // Group boxes and info tip marks are painted onto the background, so they have to come after
    // the fill, which would cover them.
    m_Impl.DrawControlInfoTips(pDC);
    return bResult;
}

void CVizoFormView::OnMouseMove(UINT nFlags, CPoint point)
{
    CVizoFormViewBase::OnMouseMove(nFlags, point);
    if (m_Impl.m_pToolTipInfo == nullptr || m_Impl.m_pToolTipInfo->GetSafeHwnd() == nullptr ||
        m_Impl.m_mapCtrlInfoTip.empty())
        return;
    const HWND hHit = m_Impl.HitTestInfoTip(point);
    // Moving to another control, or off all of them, hides the tip on show; otherwise the old text
    // would linger. Moves within one control leave it alone.
    if (hHit != m_Impl.m_hwndLastInfoTip) {
        m_Impl.m_pToolTipInfo->SendMessage(TTM_POP);
        m_Impl.m_hwndLastInfoTip = hHit;
    }
}

BOOL CVizoFormView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_Impl.OnSetCursor())
        return TRUE;
    return CVizoFormViewBase::OnSetCursor(pWnd, nHitTest, message);
}

void CVizoFormView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click that m_Impl takes as one on an info tip ends here, and the base class does not see
    // it.
    if (m_Impl.ProcessInfoTipClick(point))
        return;
    CVizoFormViewBase::OnLButtonUp(nFlags, point);
}

BOOL CVizoFormView::OnNeedInfoTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    // For this kind of map entry FALSE means not handled, so a tip that m_Impl does not know goes
    // on to other handlers.
    return m_Impl.OnInfoTipNeedText(pNMH);
}

LRESULT CVizoFormView::OnGesture(WPARAM wParam, LPARAM lParam)
{
    // A nonzero answer passes the message on to default handling; otherwise it ends here.
    if (ProcessGestureEvent(this, wParam, lParam))
        return Default();
    return 0;
}

LRESULT CVizoFormView::OnTabletQueryGestureStatus(WPARAM, LPARAM)
{
    return VIZOGetGlobalData().m_bDisableTabletGestures ? 1 : 0;
}

LRESULT CVizoFormView::OnChangeVisualManagerMessage(WPARAM, LPARAM)
{
    if (m_Impl.m_bVisualManagerStyle)
        m_Impl.OnChangeVisualManager();
    return 0;
}

LRESULT CVizoFormView::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Only bit 0 concerns the info tips; updates without it are ignored.
    if (wParam & 1)
        m_Impl.InitControlInfoTips();
    return 0;
}

// ---------------------------------------------------------------- touch

BOOL CVizoFormView::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan)
{
    // 1. An open popup menu keeps the gesture from the view.
    if (CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr)
        return FALSE;
    // 2. Whatever a descendant was tracking ends.
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, TRUE, FALSE);

    // 3. A vertical pan, 4. else a horizontal one; past the end of the
    // range one line step of over-pan, towards the finger's direction.
    BOOL bScrolled = FALSE;
    // Only an unchanged x makes the pan vertical; with any sideways movement the change in y is
    // ignored.
    if (ptFrom.x == ptTo.x) {
        if (ptFrom.y == ptTo.y)
            return FALSE;
        // The content follows the finger: a drag up from y = 300 to 260 scrolls by +40, further
        // down the page.
        bScrolled = OnScrollBy(CSize(0, ptFrom.y - ptTo.y), TRUE);
        if (!bScrolled) {
            // At the end of the range a drag downwards gives a positive over-pan and one upwards a
            // negative one; cx is left as the caller set it.
            sizeOverPan.cy = ptFrom.y < ptTo.y ? m_lineDev.cy : -m_lineDev.cy;
            return FALSE;
        }
    } else {
        bScrolled = OnScrollBy(CSize(ptFrom.x - ptTo.x, 0), TRUE);
        if (!bScrolled) {
            sizeOverPan.cx = ptFrom.x < ptTo.x ? m_lineDev.cx : -m_lineDev.cx;
            return FALSE;
        }
    }
    // 5.
    UpdateWindow();
    // Reached only after a successful scroll, so the answer is TRUE here.
    return bScrolled;
}
