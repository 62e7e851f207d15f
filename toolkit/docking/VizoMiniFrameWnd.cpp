/*
 * Runs a popup frame around one floating bar: it draws its own caption, border and buttons, and
 * drags, rolls up, maximizes, saves and docks the bar. WindowProc passes messages to the handlers;
 * a caption press calls EnterMoveMode, moves go through OnMouseMoveFrame, and the release ends in
 * DockMiniFrame. The bar is kept as a window handle and looked up on each use, so a destroyed bar
 * reads as none. An emptied frame is hidden or destroyed by a posted check message or at once, and
 * PostNcDestroy then deletes the object.
 */
#include "VizoMiniFrameWnd.h"

#include "VizoBaseControlBar.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoControlBar.h"
#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoDragFrameImpl.h"
#include "VizoFloatRect.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoSmartDockingManager.h"
#include "VizoToolBar.h"
#include "VizoTooltipManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "VizoWindowRegistry.h"

#include "Archive.h"
#include "Resources.h"
#include "ToolTipCtrl.h"
#include "toolkit_resource.h"

#include <algorithm>

// WriteMiniFrame stores the runtime class, and ReadMiniFrame creates the object from it, so a
// derived frame comes back as its own type.
IMPLEMENT_SERIAL(CVizoMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 1)

BOOL CVizoMiniFrameWnd::s_bMovingMiniFrame = FALSE;
// DockMiniFrame raises this only around DockControlBarAtCursor, so it is TRUE just while a drop is
// being docked.
BOOL CVizoMiniFrameWnd::s_bDragEndsInDocking = FALSE;
BOOL CVizoMiniFrameWnd::s_bMaximizeFloatingPanes = FALSE;
BOOL CVizoMiniFrameWnd::s_bMaximizeByDblClick = FALSE;
BOOL CVizoMiniFrameWnd::s_bFloatingMenuButton = FALSE;
// Handles of the live frames: OnCreateFrame adds one and OnDestroyFrame takes it out.
std::vector<HWND> CVizoMiniFrameWnd::s_lstFrames;
// Keyed by control id with one handle each, so a later bar with the same id replaces the entry. A
// tabbed bar is entered through its tabs, not by itself.
std::map<UINT, HWND> CVizoMiniFrameWnd::s_mapFloatingBars;

namespace {

// Raises a flag for the length of a scope, also when it is left early.
class CMiniFrameFlagScope {
public:
    // The old value is kept, so an inner scope that ends leaves the flag raised for the outer one.
    explicit CMiniFrameFlagScope(BOOL& bFlag) : m_bFlag(bFlag), m_bOld(bFlag) { m_bFlag = TRUE; }
    ~CMiniFrameFlagScope() { m_bFlag = m_bOld; }
    CMiniFrameFlagScope(const CMiniFrameFlagScope&) = delete;
    CMiniFrameFlagScope& operator=(const CMiniFrameFlagScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bOld;
};

BOOL MiniFrameCtrlDown()
{
    // The high bit of the returned SHORT means the key is down, which makes the value negative.
    return ::GetKeyState(VK_CONTROL) < 0;
}

CRect MiniFrameWorkAreaAt(CPoint pt)
{
    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // A point off every screen gets the nearest monitor. The primary monitor's work area is the
    // fallback when the monitor cannot be queried.
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != nullptr && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

} // namespace

CVizoMiniFrameWnd::CVizoMiniFrameWnd()
{
    // The caption height must be known before the window exists, because WM_NCCALCSIZE already
    // needs it during creation.
    InitCaptionHeight();
}

CVizoMiniFrameWnd::~CVizoMiniFrameWnd()
{
    // The frame owns its caption buttons and the drag helper; the bar is not deleted here.
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons)
        delete pButton;
    m_lstCaptionButtons.clear();
    delete m_pDragFrameImpl;
    m_pDragFrameImpl = nullptr;
}

UINT CVizoMiniFrameWnd::GetCheckEmptyMessage()
{
    // Windows gives the same number for the same string during a session, so registering once is
    // enough. The message is posted rather than sent, which lets the code that emptied the frame
    // return before the frame goes.
    static const UINT s_nMsg = ::RegisterWindowMessageW(L"RAVAZAD_UDOZURUVUVODUZOVARO");
    return s_nMsg;
}

// ---- creation ----

BOOL CVizoMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               CCreateContext* pContext)
{
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

// Makes a hidden popup first, then registers it with the dock manager, attaches the drag helper
// and shows it last. FALSE comes back when the window cannot be made, or when a parent is given
// that is no frame window or has no dock manager.
BOOL CVizoMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, CCreateContext* /*pContext*/)
{
    dwStyle |= WS_POPUP;
    // A frame never loads as a child or disabled window.
    dwStyle &= ~static_cast<DWORD>(WS_CHILD | WS_DISABLED);
    // A parent with a right-to-left layout passes it on, so the frame is mirrored like its owner.
    if (pParentWnd != nullptr && (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dwStyleEx |= WS_EX_LAYOUTRTL;
    // Set before the window is made, because GetDockSite and through it GetDockManager depend on
    // this handle, also for messages that arrive during creation.
    m_hWndDockSite = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    // Shown only once the display knows it is a floating frame.
    const BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
    dwStyle &= ~static_cast<DWORD>(WS_VISIBLE);
    const CString strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZOMiniFrame");
    CRect rectWnd(rect);
    if (!CWnd::CreateEx(dwStyleEx, strClass, lpszWindowName, dwStyle, rectWnd.left, rectWnd.top, rectWnd.Width(),
                        rectWnd.Height(), m_hWndDockSite, nullptr))
        return FALSE;
    ::PlatformSetFloatingFrame(m_hWnd, TRUE);
    // Until a drag stores another, the frame floats where it was made: a
    // pane torn off and sent back floats there again, not at a stand-in.
    m_rectRecentFloating = rectWnd;
    if (pParentWnd != nullptr) {
        CVizoDockManager* pManager = pParentWnd->IsFrameWnd() ? GetDockManager() : nullptr;
        if (pManager == nullptr) {
            // The flag keeps PostNcDestroy from deleting the object during DestroyWindow, so the
            // caller still holds a valid pointer after FALSE.
            m_bCreateFailed = TRUE;
            DestroyWindow();
            return FALSE;
        }
        pManager->AddMiniFrame(this);
    }
    // A helper that is already there is kept and only attached to the new window.
    if (m_pDragFrameImpl == nullptr)
        m_pDragFrameImpl = new CVizoDragFrameImpl;
    m_pDragFrameImpl->AttachToWindow(this);
    if (bVisible)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CVizoMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= MFS_SYNCACTIVE;
    return CWnd::PreCreateWindow(cs);
}

CVizoDockManager* CVizoMiniFrameWnd::GetDockManager() const
{
    // A manager set directly wins. ReadMiniFrame sets it because a frame being loaded has no dock
    // site handle until CreateEx runs.
    if (m_pDockManager != nullptr)
        return m_pDockManager;
    CWnd* pSite = GetDockSite();
    if (pSite == nullptr)
        return nullptr;
    return dynamic_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pSite));
}

// Takes the margin off the window rectangle on both sides. With a non-client offset of 3 the
// margin is 4, so a 208 by 158 frame gives 200 by 150; a tiny frame gives zero rather than a
// negative size.
CSize CVizoMiniFrameWnd::GetDockedSize() const
{
    CRect rect;
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    GetWindowRect(&rect);
    int nMargin = 1;
    CWnd* pBar = GetFirstVisibleBar();
    if (pBar == nullptr)
        pBar = GetControlBar();
    if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar))
        nMargin += pPane->m_nNonClientOffset;
    return CSize(std::max(0, static_cast<int>(rect.Width()) - 2 * nMargin),
                 std::max(0, static_cast<int>(rect.Height()) - 2 * nMargin));
}

CWnd* CVizoMiniFrameWnd::GetDockSite() const
{
    // The site may be destroyed before the frame, so the stored handle is tested on each call.
    return m_hWndDockSite != nullptr && ::IsWindow(m_hWndDockSite) ? CWnd::FromHandle(m_hWndDockSite) : nullptr;
}

// ---- the bar ----

CVizoBaseControlBar* CVizoMiniFrameWnd::GetBar() const
{
    if (m_hWndBar == nullptr || !::IsWindow(m_hWndBar))
        return nullptr;
    // Only an object already attached to the handle is returned, not a temporary wrapper, and the
    // cast turns a window of another type into null.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWndBar);
    return DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd);
}

CWnd* CVizoMiniFrameWnd::GetControlBar() const
{
    return GetBar();
}

CWnd* CVizoMiniFrameWnd::GetFirstVisibleBar() const
{
    CVizoBaseControlBar* pBar = GetBar();
    // IsWindowVisible also looks at the parents, so a hidden frame reports no visible bar even
    // when the bar's own style bit is set. Callers that need the bar regardless use GetControlBar.
    return pBar != nullptr && pBar->IsWindowVisible() ? pBar : nullptr;
}

int CVizoMiniFrameWnd::HasControlBar() const
{
    return GetBar() != nullptr ? 1 : 0;
}

int CVizoMiniFrameWnd::GetVisibleBarCount() const
{
    return GetFirstVisibleBar() != nullptr ? 1 : 0;
}

BOOL CVizoMiniFrameWnd::HasDockingPane() const
{
    CVizoBaseControlBar* pBar = GetBar();
    return pBar != nullptr && pBar->IsDockingPaneFlag();
}

BOOL CVizoMiniFrameWnd::CanBeAcceptedBy(const CWnd* pWnd) const
{
    const auto* pTarget = DYNAMIC_DOWNCAST(CVizoBaseControlBar, const_cast<CWnd*>(pWnd));
    CVizoBaseControlBar* pBar = GetBar();
    return pTarget != nullptr && pBar != nullptr && pTarget->CanAcceptBar(pBar);
}

int CVizoMiniFrameWnd::GetDockingMode() const
{
    // The bar's own mode comes before the process-wide one, which counts only while the frame is
    // empty.
    if (CVizoBaseControlBar* pBar = GetBar())
        return pBar->GetDockingMode();
    return CVizoDockManager::GetDockMode();
}

void CVizoMiniFrameWnd::AddBarToFloatingMap(CWnd* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar)) {
        for (int i = 0; i < pTabbed->GetTabsNum(); ++i)
            if (CWnd* pTab = pTabbed->GetTabWnd(i))
                s_mapFloatingBars[pTab->GetDlgCtrlID()] = pTab->GetSafeHwnd();
        return;
    }
    s_mapFloatingBars[pBar->GetDlgCtrlID()] = pBar->GetSafeHwnd();
}

void CVizoMiniFrameWnd::RemoveBarFromFloatingMap(CWnd* pBar)
{
    if (pBar == nullptr)
        return;
    const HWND hBar = pBar->GetSafeHwnd();
    // Entries are matched by handle and not by id, so one that another bar has taken over under
    // the same id stays. The same pass drops the tabs of a tabbed bar and any handle whose window
    // is gone.
    for (auto it = s_mapFloatingBars.begin(); it != s_mapFloatingBars.end();) {
        BOOL bTab = FALSE;
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar))
            for (int i = 0; i < pTabbed->GetTabsNum() && !bTab; ++i)
                if (CWnd* pTab = pTabbed->GetTabWnd(i))
                    bTab = pTab->GetSafeHwnd() == it->second;
        if (it->second == hBar || bTab || !::IsWindow(it->second))
            it = s_mapFloatingBars.erase(it);
        else
            ++it;
    }
}

void CVizoMiniFrameWnd::AddControlBar(CVizoBaseControlBar* pBar)
{
    if (pBar == nullptr)
        return;
    // Set before the early return and before the buttons are built, because border width, hit
    // testing and the set of buttons all depend on it.
    m_bHoldsToolBar = pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar));
    if (pBar->GetSafeHwnd() == m_hWndBar)
        return;
    m_hWndBar = pBar->GetSafeHwnd();
    CString strName;
    if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar))
        pControlBar->GetBarName(strName);
    else
        pBar->GetWindowText(strName);
    SetWindowText(strName);
    // The frame shows the bar's small and big icon as its own; a zero answer clears the frame's
    // icon.
    for (WPARAM nSize : {ICON_SMALL, ICON_BIG}) {
        const LRESULT hIcon = pBar->SendMessage(WM_GETICON, nSize, 0);
        SendMessage(WM_SETICON, nSize, hIcon);
    }
    AddBarToFloatingMap(pBar);
    // A closable bar starts with just the close bit. SetCaptionButtons then adds or removes
    // maximize and menu by the process-wide switches, and StartRollUp may add the pin.
    DWORD dwButtons = m_dwCaptionButtons;
    if (pBar->CanBeClosed())
        dwButtons = VIZO_CAPTION_BTN_CLOSE;
    SetCaptionButtons(dwButtons);
    StartRollUp();
}

// Lets go of the bar, then ends the frame if nothing is left in it. With bDestroyWhenEmpty the
// window goes at once and the object with it, so the caller must not touch the frame afterwards;
// otherwise the check message decides later.
void CVizoMiniFrameWnd::RemoveControlBar(CVizoBaseControlBar* pBar, BOOL bDestroyWhenEmpty, BOOL bHideWhenEmpty)
{
    // Kept for OnCheckEmptyFrame, which runs after this call has returned and picks between hiding
    // and destroying.
    m_bHideWhenEmpty = bHideWhenEmpty;
    if (pBar != nullptr) {
        RemoveBarFromFloatingMap(pBar);
        if (pBar->GetSafeHwnd() == m_hWndBar) {
            m_hWndBar = nullptr;
            StopRollUp();
        }
    }
    // A bar other than the one held leaves the frame as it is, apart from the map entry removed
    // above.
    if (GetBar() != nullptr)
        return;
    if (bDestroyWhenEmpty)
        DestroyWindow();
    else if (GetSafeHwnd() != nullptr)
        PostMessage(GetCheckEmptyMessage());
}

// Swaps the held handle and the floating map entries. A null replacement changes nothing, while a
// null old bar only skips the removal.
void CVizoMiniFrameWnd::ReplaceControlBar(CVizoBaseControlBar* pBarOrg, CVizoBaseControlBar* pBarReplaceWith)
{
    if (pBarReplaceWith == nullptr)
        return;
    if (pBarOrg != nullptr)
        RemoveBarFromFloatingMap(pBarOrg);
    m_hWndBar = pBarReplaceWith->GetSafeHwnd();
    AddBarToFloatingMap(pBarReplaceWith);
    StartRollUp();
}

void CVizoMiniFrameWnd::ValidateControlBar()
{
    // A handle whose window died is cleared here, and the posted check then hides or destroys the
    // frame unless a new bar has come by that time.
    if (m_hWndBar != nullptr && !::IsWindow(m_hWndBar)) {
        m_hWndBar = nullptr;
        PostMessage(GetCheckEmptyMessage());
    }
}

CString CVizoMiniFrameWnd::GetCaptionText()
{
    CString strText;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);
    return strText;
}

CVizoBaseControlBar* CVizoMiniFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility)
{
    if (bCheckVisibility && !IsWindowVisible())
        return nullptr;
    CVizoBaseControlBar* pBar = GetBar();
    if (pBar == nullptr)
        return nullptr;
    CRect rect;
    GetWindowRect(&rect);
    // The whole frame stands for its bar, caption and border included. With a sensitivity of 15
    // and a left edge at 100, x = 85 still hits and x = 84 does not.
    rect.InflateRect(nSensitivity, nSensitivity);
    return rect.PtInRect(point) ? pBar : nullptr;
}

// ---- geometry ----

void CVizoMiniFrameWnd::InitCaptionHeight()
{
    // Starts from the small caption height or, with a large caption font, the normal one, adds the
    // visual manager's extra and never stays below the button height. A result of 20 makes the
    // smallest tracking size 35 by 35.
    int nHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager != nullptr && pManager->IsLargeCaptionFont())
        nHeight = ::GetSystemMetrics(SM_CYCAPTION);
    const int nExtra = pManager != nullptr ? pManager->GetCaptionButtonExtraSize().cy : 0;
    nHeight += nExtra;
    const int nButton = CVizoCaptionButton::GetSize().cy;
    if (nButton >= nHeight)
        nHeight = nButton;
    m_nCaptionHeight = nHeight;
    m_sizeMinTracking = CSize(nHeight + 15, nHeight + 15);
}

// Fills in four widths, not a rectangle on the screen. Client area, caption, hit testing and
// sizing all start from these values, so they must come from here to agree; a maximized frame has
// no border.
void CVizoMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const
{
    if (IsMaximized()) {
        rectBorderSize.SetRectEmpty();
        return;
    }
    const int n = m_bHoldsToolBar ? 3 : 4;
    rectBorderSize.SetRect(n, n, n, n);
}

void CVizoMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // The result is relative to the window's top left corner. A frame 200 wide with a border of 4
    // and a caption height of 20 gives (4, 4, 196, 24).
    rectCaption.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                        rectBorder.top + m_nCaptionHeight);
}

// The width must hold the bar or the visible buttons, whichever is wider. A 50 by 30 bar, buttons
// of 60 in all, borders of 4 and a caption of 20 give 68 by 58, provided the smallest tracking
// size is no larger.
void CVizoMiniFrameWnd::GetMinTrackSize(CSize& size) const
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CSize sizeBar(0, 0);
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar()))
        sizeBar = pBar->GetMinSize();
    int nButtons = 0;
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons)
        if (!pButton->IsHidden())
            nButtons += CVizoCaptionButton::GetSize().cx;
    size.cx = std::max(std::max<int>(sizeBar.cx, nButtons) + rectBorder.left + rectBorder.right,
                       static_cast<int>(m_sizeMinTracking.cx));
    size.cy = std::max<int>(m_nCaptionHeight + sizeBar.cy + rectBorder.top + rectBorder.bottom,
                            m_sizeMinTracking.cy);
}

void CVizoMiniFrameWnd::OnNcCalcSizeFrame(NCCALCSIZE_PARAMS* pParams)
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The first rectangle arrives as the new window rectangle and must leave as the client
    // rectangle.
    RECT& rc = pParams->rgrc[0];
    rc.left += rectBorder.left;
    rc.top += rectBorder.top + m_nCaptionHeight;
    rc.right -= rectBorder.right;
    rc.bottom -= rectBorder.bottom;
    // A frame smaller than its borders and caption gets an empty client area instead of an
    // inverted one.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (rc.right < rc.left)
        rc.right = rc.left;
}

// Takes a screen point and tests client area, caption and border in that order. With bCaptionOnly
// the caption answers HTCAPTION without looking at its buttons.
LRESULT CVizoMiniFrameWnd::HitTest(CPoint pt, BOOL bCaptionOnly) const
{
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    if (!rectWnd.PtInRect(pt))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    if (rectClient.PtInRect(pt))
        return HTCLIENT;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    if (rectCaption.PtInRect(pt)) {
        if (bCaptionOnly)
            return HTCAPTION;
        for (CVizoCaptionButton* pButton : m_lstCaptionButtons) {
            CRect rect = pButton->GetRect();
            rect.OffsetRect(rectWnd.TopLeft());
            if (!pButton->IsHidden() && rect.PtInRect(pt))
                return pButton->GetHit();
        }
        // The bare caption answers as client area, so a press arrives as WM_LBUTTONDOWN and starts
        // the frame's own drag instead of the system's move loop.
        return HTCLIENT;
    }
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // Without a border, as when maximized, there is no edge to size by.
    if (rectBorder.IsRectNull())
        return HTCLIENT;
    const BOOL bLeft = pt.x < rectWnd.left + rectBorder.left;
    const BOOL bRight = pt.x >= rectWnd.right - rectBorder.right;
    const BOOL bTop = pt.y < rectWnd.top + rectBorder.top;
    const BOOL bBottom = pt.y >= rectWnd.bottom - rectBorder.bottom;
    // Corners reach half a cursor along each edge. With a 32 pixel cursor and a border of 4, a
    // point on the top border 10 pixels from the left is the corner, and one 20 pixels in is the
    // plain top edge.
    if (!m_bHoldsToolBar) {
        const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2;
        const int cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
        const BOOL bNearLeft = pt.x < rectWnd.left + cx;
        const BOOL bNearRight = pt.x >= rectWnd.right - cx;
        const BOOL bNearTop = pt.y < rectWnd.top + cy;
        const BOOL bNearBottom = pt.y >= rectWnd.bottom - cy;
        if ((bTop || bLeft) && bNearLeft && bNearTop)
            return HTTOPLEFT;
        if (bTop && !bNearLeft && !bNearRight)
            return HTTOP;
        if ((bTop || bRight) && bNearRight && bNearTop)
            return HTTOPRIGHT;
        if (bRight && !bNearTop && !bNearBottom)
            return HTRIGHT;
        if ((bBottom || bRight) && bNearRight && bNearBottom)
            return HTBOTTOMRIGHT;
        if (bBottom && !bNearLeft && !bNearRight)
            return HTBOTTOM;
        if ((bBottom || bLeft) && bNearLeft && bNearBottom)
            return HTBOTTOMLEFT;
        if (bLeft)
            return HTLEFT;
    } else {
        // A toolbar frame has no corner hits, so it is sized along one direction at a time; at a
        // corner the top edge wins, then the left.
        if (bTop)
            return HTTOP;
        if (bLeft)
            return HTLEFT;
        if (bBottom)
            return HTBOTTOM;
        if (bRight)
            return HTRIGHT;
    }
    return HTCLIENT;
}

BOOL CVizoMiniFrameWnd::OnSetCursorFrame(UINT nHitTest)
{
    LPCWSTR idc = nullptr;
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT:
        idc = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        idc = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        idc = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        idc = IDC_SIZENESW;
        break;
    default:
        // FALSE lets WindowProc go on to the default handling, which sets the cursor for all hits
        // other than the sizing ones.
        return FALSE;
    }
    ::SetCursor(::LoadCursorW(nullptr, idc));
    return TRUE;
}

// ---- caption buttons ----

CVizoCaptionButton* CVizoMiniFrameWnd::FindCaptionButton(UINT nHit) const
{
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons)
        if (pButton->GetHit() == nHit)
            return pButton;
    return nullptr;
}

void CVizoMiniFrameWnd::AddCaptionButton(CVizoCaptionButton* pButton)
{
    // New buttons go to the front, so the list runs in reverse order of adding. The list owns the
    // button from here on, and SetCaptionButtons or the destructor deletes it.
    if (pButton != nullptr)
        m_lstCaptionButtons.insert(m_lstCaptionButtons.begin(), pButton);
}

// Deletes all buttons and builds them anew, so no pointer to a button may be kept across this
// call. The order of the additions below fixes their places from right to left.
void CVizoMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons)
        delete pButton;
    m_lstCaptionButtons.clear();
    // The hot and pressed codes refer to buttons just deleted.
    m_nHotButton = m_nPressedButton = 0;
    // The maximize bit follows the process-wide switch whatever the caller passed, and a toolbar
    // frame never gets it. The menu bit is forced the same way, except that a toolbar frame keeps
    // the caller's choice.
    if (m_bHoldsToolBar || !s_bMaximizeFloatingPanes)
        dwButtons &= ~VIZO_CAPTION_BTN_MAXIMIZE;
    else
        dwButtons |= VIZO_CAPTION_BTN_MAXIMIZE;
    if (!m_bHoldsToolBar) {
        if (s_bFloatingMenuButton)
            dwButtons |= VIZO_CAPTION_BTN_MENU;
        else
            dwButtons &= ~VIZO_CAPTION_BTN_MENU;
    }
    CVizoBaseControlBar* pBar = GetBar();
    if ((dwButtons & VIZO_CAPTION_BTN_CLOSE) && (pBar == nullptr || pBar->CanBeClosed()))
        AddCaptionButton(new CVizoCaptionButton(VIZO_HT_CLOSE));
    if (dwButtons & VIZO_CAPTION_BTN_MAXIMIZE)
        AddCaptionButton(new CVizoCaptionButton(IsMaximized() ? VIZO_HT_RESTORE : VIZO_HT_MAXIMIZE));
    if (dwButtons & VIZO_CAPTION_BTN_PIN)
        AddCaptionButton(new CVizoCaptionButton(VIZO_HT_PIN));
    if (dwButtons & VIZO_CAPTION_BTN_AUTOHIDE)
        AddCaptionButton(new CVizoCaptionButton(VIZO_HT_AUTOHIDE));
    if (dwButtons & VIZO_CAPTION_BTN_MENU)
        AddCaptionButton(new CVizoCaptionButton(VIZO_HT_MENU));
    m_dwCaptionButtons = dwButtons;
    // The tools are made with the new buttons' texts first; LayoutCaptionButtons then places the
    // buttons and moves the tool rectangles after them.
    UpdateToolTips();
    LayoutCaptionButtons();
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CVizoMiniFrameWnd::LayoutCaptionButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    const CSize size = CVizoCaptionButton::GetSize();
    const int y = rectCaption.top + std::max<int>(0, (rectCaption.Height() - size.cy) / 2);
    // One pixel stays free at the right. With the caption ending at 196 and buttons 16 wide, the
    // right-aligned ones start at 179, 163 and 147.
    int x = rectCaption.right - 1;
    // The first button added (close) sits rightmost.
    for (auto it = m_lstCaptionButtons.rbegin(); it != m_lstCaptionButtons.rend(); ++it) {
        if ((*it)->IsLeftAligned())
            continue;
        // Move's second argument turns true once a button would start left of the caption, that
        // is, when there is no room for it.
        x -= size.cx;
        (*it)->SetRect(CRect(CPoint(x, y), size));
        (*it)->Move(CPoint(x, y), x < rectCaption.left);
    }
    // Left-aligned ones run from the left in list order (the last added
    // leftmost) and give way to the right-aligned ones.
    const int xRight = x;
    x = rectCaption.left + 1;
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons) {
        if (!pButton->IsLeftAligned())
            continue;
        pButton->SetRect(CRect(CPoint(x, y), size));
        pButton->Move(CPoint(x, y), x + size.cx > xRight);
        x += size.cx;
    }
    // The tools keep their own rectangles, so they have to follow each layout.
    UpdateToolTipRects();
}

CString CVizoMiniFrameWnd::GetCaptionButtonTooltip(UINT nHit) const
{
    UINT nID = 0;
    switch (nHit) {
    case VIZO_HT_AUTOHIDE:
    case VIZO_HT_PIN:
        nID = IDS_VIZO_MINIFRAME_AUTOHIDE;
        break;
    case VIZO_HT_CLOSE:
        nID = IDS_VIZO_MINIFRAME_CLOSE;
        break;
    case VIZO_HT_MENU:
        nID = m_bHoldsToolBar ? IDS_VIZO_MINIFRAME_TOOLBAR_OPTIONS : IDS_VIZO_MINIFRAME_WINDOW_POSITION;
        break;
    case VIZO_HT_MAXIMIZE:
        nID = IDS_VIZO_MINIFRAME_MAXIMIZE;
        break;
    case VIZO_HT_RESTORE:
        nID = IDS_VIZO_MINIFRAME_RESTORE;
        break;
    default:
        return CString();
    }
    wchar_t buffer[256] = {};
    const int n = PlatformLoadStringFromChain(nID, buffer, 256);
    // When no string was loaded the length is zero and the tooltip text is empty.
    return CString(buffer, n > 0 ? n : 0);
}

void CVizoMiniFrameWnd::UpdateToolTips()
{
    // The texts stand at the same positions as the buttons, which is how CreateCaptionToolTip
    // pairs them.
    m_lstToolTips.clear();
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons)
        m_lstToolTips.push_back(GetCaptionButtonTooltip(pButton->GetHit()));
    // Made at creation and gone at destruction: only a live one is renewed.
    if (GetSafeHwnd() != nullptr && m_pToolTip != nullptr)
        CreateCaptionToolTip();
}

void CVizoMiniFrameWnd::CreateCaptionToolTip()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_MINIFRAME) || m_pToolTip == nullptr ||
        m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    for (size_t i = 0; i < m_lstCaptionButtons.size() && i < m_lstToolTips.size(); ++i) {
        const CRect rect = m_lstCaptionButtons[i]->GetRect();
        // Tool ids are the button index plus one, and UpdateToolTipRects uses the same numbering
        // to find them again.
        m_pToolTip->AddTool(this, m_lstToolTips[i], &rect, static_cast<UINT_PTR>(i + 1));
    }
}

void CVizoMiniFrameWnd::UpdateToolTipRects()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Buttons and tools are counted separately, so only the positions both have are updated.
    const int nTools = m_pToolTip->GetToolCount();
    for (int i = 0; i < static_cast<int>(m_lstCaptionButtons.size()) && i < nTools; ++i) {
        const CRect rect = m_lstCaptionButtons[static_cast<size_t>(i)]->GetRect();
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), &rect);
    }
}

void CVizoMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons) {
        if (pButton->IsHidden())
            continue;
        const BOOL bPin = pButton->GetHit() == VIZO_HT_PIN;
        // A pinned frame shows its pin pressed. The flag is put back after drawing because it also
        // records a real mouse press.
        const BOOL bPushed = pButton->m_bPushed;
        if (bPin && m_bPinned)
            pButton->m_bPushed = TRUE;
        pButton->OnDraw(pDC, m_bActive && !m_bHoldsToolBar, TRUE, TRUE, FALSE);
        pButton->m_bPushed = bPushed;
    }
}

// Takes a screen point, moves the hot state to the button under it and repaints only when that
// changes.
void CVizoMiniFrameWnd::TrackCaptionButtons(CPoint point)
{
    const UINT nHit = static_cast<UINT>(HitTest(point, FALSE));
    CVizoCaptionButton* pHot = FindCaptionButton(nHit);
    const UINT nNewHot = pHot != nullptr ? nHit : 0;
    if (nNewHot != m_nHotButton) {
        if (CVizoCaptionButton* pOld = FindCaptionButton(m_nHotButton))
            pOld->m_bFocused = FALSE;
        if (pHot != nullptr)
            pHot->m_bFocused = TRUE;
        m_nHotButton = nNewHot;
        SendMessage(WM_NCPAINT);
    }
    // While a button is hot the capture brings in mouse moves from outside the frame, without
    // which the button would stay lit after the pointer left. It is given up again once nothing is
    // hot, pressed or being dragged.
    if (m_nHotButton != 0 && m_nPressedButton == 0 && ::GetCapture() != m_hWnd)
        SetCapture();
    else if (m_nHotButton == 0 && m_nPressedButton == 0 && !m_bMoving && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CVizoMiniFrameWnd::ReleaseCaptionButtons()
{
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons) {
        pButton->m_bPushed = FALSE;
        pButton->m_bFocused = FALSE;
    }
    // Remembered before the codes are cleared, so that an idle frame neither repaints nor gives up
    // a capture. During a drag the capture stays.
    const BOOL bHad = m_nHotButton != 0 || m_nPressedButton != 0;
    m_nHotButton = m_nPressedButton = 0;
    if (bHad && !m_bMoving && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bHad && GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CVizoMiniFrameWnd::OnCaptionButtonClick(CVizoCaptionButton* /*pButton*/)
{
    // The toolbar options menu belongs to the toolbars; nothing here.
}

// Runs on the release, once OnLButtonUpFrame has found that the mouse went down and up on the same
// button.
void CVizoMiniFrameWnd::PressCaptionButton(UINT nHit)
{
    switch (nHit) {
    case VIZO_HT_PIN:
        m_bPinned = !m_bPinned;
        SendMessage(WM_NCPAINT);
        break;
    case VIZO_HT_CLOSE:
        if (CanClose())
            HideFrame();
        break;
    case VIZO_HT_MAXIMIZE:
        Maximize();
        break;
    case VIZO_HT_RESTORE:
        Restore();
        break;
    case VIZO_HT_MENU:
        if (!m_bHoldsToolBar) {
            // A frame's own menu button (a tasks pane's pages) answers
            // first; the pane's position menu follows as for any frame.
            const HWND hWnd = GetSafeHwnd();
            OnCaptionButtonClick(FindCaptionButton(nHit));
            // The click handler may have destroyed the frame, so the saved handle is tested before
            // any member is used.
            if (!::IsWindow(hWnd))
                break;
            if (CVizoBaseControlBar* pBar = GetBar()) {
                // Button rectangles are relative to the window, so the frame's position is added.
                // The notification gets the lower left corner of the button in screen coordinates.
                CRect rect = FindCaptionButton(nHit)->GetRect();
                CRect rectWnd;
                GetWindowRect(&rectWnd);
                pBar->SendDockPointNotification(this, rectWnd.left + rect.left, rectWnd.top + rect.bottom);
            }
            break;
        }
        OnCaptionButtonClick(FindCaptionButton(nHit));
        break;
    default:
        OnCaptionButtonClick(FindCaptionButton(nHit));
        break;
    }
}

// ---- close, hide ----

BOOL CVizoMiniFrameWnd::CanClose()
{
    // Every toolkit frame lets its mini frames close; a frame that vetoes
    // a pane's close does so through the pane's own close command.
    return TRUE;
}

// Hides the bar as well as the frame. Both windows stay alive, so closing through the caption
// button or WM_CLOSE destroys nothing here.
void CVizoMiniFrameWnd::HideFrame()
{
    if (CVizoBaseControlBar* pBar = GetBar())
        pBar->ShowControlBar(FALSE, FALSE, FALSE);
    ShowWindow(SW_HIDE);
}

// ---- roll-up ----

BOOL CVizoMiniFrameWnd::IsCursorOverFrame() const
{
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(&rect);
    return rect.PtInRect(pt);
}

BOOL CVizoMiniFrameWnd::IsCursorOutside() const
{
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(&rect);
    // The docking sensitivity widens the frame on all sides, which leaves a band where the cursor
    // is neither over the frame nor outside. At a value of 10, a cursor 5 pixels off the edge
    // neither rolls the frame up nor opens it.
    const int n = CVizoDockManager::m_nDockSensitivity;
    rect.InflateRect(n, n);
    return !rect.PtInRect(pt);
}

void CVizoMiniFrameWnd::StartRollUp()
{
    CVizoBaseControlBar* pBar = GetBar();
    // A bar without style bit 0x10 does not roll up, and a roll-up left from an earlier bar is
    // undone.
    if (pBar == nullptr || (pBar->GetControlBarStyle() & 0x10) == 0) {
        StopRollUp();
        return;
    }
    // One timer is enough, so a repeated call leaves a running one alone.
    if (m_nRollUpTimerID == 0 && GetSafeHwnd() != nullptr)
        m_nRollUpTimerID = SetTimer(VIZO_MINIFRAME_ROLLUP_TIMER, kRollUpInterval, nullptr);
    if ((m_dwCaptionButtons & VIZO_CAPTION_BTN_PIN) == 0)
        SetCaptionButtons(m_dwCaptionButtons | VIZO_CAPTION_BTN_PIN);
}

// Stops the polling, gives a rolled-up frame its full height back and takes the pin away. The last
// step rebuilds all caption buttons.
void CVizoMiniFrameWnd::StopRollUp()
{
    if (m_nRollUpTimerID != 0 && GetSafeHwnd() != nullptr)
        KillTimer(m_nRollUpTimerID);
    m_nRollUpTimerID = 0;
    if (m_bRolledUp && GetSafeHwnd() != nullptr) {
        CRect rect;
        GetWindowRect(&rect);
        SetWindowPos(nullptr, 0, 0, rect.Width(), m_nHeightBeforeRollUp, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bRolledUp = FALSE;
    }
    if (m_dwCaptionButtons & VIZO_CAPTION_BTN_PIN)
        SetCaptionButtons(m_dwCaptionButtons & ~VIZO_CAPTION_BTN_PIN);
}

// Called by the roll-up timer. A rolled-up frame opens when the cursor is over it, and an open one
// closes when the cursor is outside and the frame is not pinned; during a drag neither happens.
void CVizoMiniFrameWnd::CheckRollUp()
{
    if (GetSafeHwnd() == nullptr || m_bMoving)
        return;
    CRect rect;
    GetWindowRect(&rect);
    if (m_bRolledUp) {
        if (IsCursorOverFrame()) {
            SetWindowPos(nullptr, 0, 0, rect.Width(), m_nHeightBeforeRollUp,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_bRolledUp = FALSE;
        }
        return;
    }
    if (IsCursorOutside() && !m_bPinned) {
        CRect rectClient;
        GetClientRect(&rectClient);
        m_nHeightBeforeRollUp = rect.Height();
        // Must be set before the resize: WM_GETMINMAXINFO allows a height below the normal minimum
        // only while this flag is up.
        m_bRolledUp = TRUE;
        // What remains is the non-client part. A frame 150 high with a client height of 122
        // shrinks to 28, and the 150 is kept for opening it again.
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() - rectClient.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- maximize ----

void CVizoMiniFrameWnd::Maximize()
{
    if (IsMaximized() || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    m_rectRestore = rect;
    // The button stays the same object and only changes its hit code, so the next press restores
    // instead.
    if (CVizoCaptionButton* pButton = FindCaptionButton(VIZO_HT_MAXIMIZE))
        pButton->m_nHit = VIZO_HT_RESTORE;
    // The monitor is the one nearest to the frame's top left corner, and its work area leaves the
    // taskbar free.
    const CRect rectWork = MiniFrameWorkAreaAt(m_rectRestore.TopLeft());
    SetWindowPos(CWnd::FromHandle(HWND_TOP), rectWork.left, rectWork.top, rectWork.Width(), rectWork.Height(),
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateToolTips();
}

void CVizoMiniFrameWnd::Restore()
{
    if (!IsMaximized() || GetSafeHwnd() == nullptr)
        return;
    if (CVizoCaptionButton* pButton = FindCaptionButton(VIZO_HT_RESTORE))
        pButton->m_nHit = VIZO_HT_MAXIMIZE;
    // Copied first, because the member is emptied before the window goes back to this place.
    const CRect rect = m_rectRestore;
    m_rectRestore.SetRectEmpty();
    // SWP_FRAMECHANGED makes Windows ask for the client area again, so that border and client fit
    // the new state.
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    UpdateToolTips();
}

// ---- painting ----

void CVizoMiniFrameWnd::DrawBorder(CDC* pDC, const CRect& rectWnd)
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    // A toolbar frame is filled with the bar face colour before the visual manager draws on it.
    // For other frames the manager does all the drawing, and the plain fill is used only when none
    // is active.
    if (m_bHoldsToolBar) {
        pDC->FillRect(&rectWnd, &VIZOGetGlobalData().m_brBarFace);
        if (pManager != nullptr)
            pManager->OnDrawFloatingToolbarBorder(pDC, DYNAMIC_DOWNCAST(CVizoToolBar, GetBar()), rectWnd);
        return;
    }
    if (pManager != nullptr)
        pManager->OnDrawMiniFrameBorder(pDC, this, rectWnd, rectBorder.left, rectBorder.top);
    else
        pDC->FillRect(&rectWnd, &VIZOGetGlobalData().m_brBarFace);
}

void CVizoMiniFrameWnd::OnNcPaintFrame()
{
    CWindowDC dc(this);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // The DC covers the whole window, so its drawing coordinates begin at the window's top left
    // corner.
    rectWnd.OffsetRect(-rectWnd.TopLeft());
    if (rectWnd.IsRectEmpty())
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    CRect rectWndScreen;
    GetWindowRect(&rectWndScreen);
    rectClient.OffsetRect(-rectWndScreen.TopLeft());
    // The client area is cut out so that the final copy does not paint over the bar.
    dc.ExcludeClipRect(&rectClient);

    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    // Everything is drawn into a bitmap and copied in one go, so no half-drawn caption shows.
    bmp.CreateCompatibleBitmap(&dc, rectWnd.Width(), rectWnd.Height());
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);

    DrawBorder(&dcMem, rectWnd);
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    COLORREF clrText = VIZOGetGlobalData().m_clrBarText;
    if (pManager != nullptr)
        clrText = pManager->OnFillMiniFrameCaption(&dcMem, rectCaption, this, m_bActive);
    CString strText = GetCaptionText();
    if (pManager != nullptr && pManager->IsCaptionTextUpperCase())
        strText.MakeUpper();
    const BOOL bBold = pManager != nullptr && pManager->IsMiniFrameCaptionBold(this);
    CFont* pOldFont = dcMem.SelectObject(bBold ? &VIZOGetGlobalData().m_fontBold : &VIZOGetGlobalData().m_fontRegular);
    dcMem.SetBkMode(TRANSPARENT);
    dcMem.SetTextColor(clrText);
    CRect rectText = rectCaption;
    rectText.DeflateRect(4, 0);
    // The text gets the space the visible buttons leave, with a gap of 2. A right-aligned button
    // starting at 147 limits the text to 145, and longer text ends in an ellipsis.
    for (CVizoCaptionButton* pButton : m_lstCaptionButtons) {
        if (pButton->IsHidden())
            continue;
        if (pButton->IsLeftAligned())
            rectText.left = std::max(rectText.left, pButton->GetRect().right + 2);
        else
            rectText.right = std::min(rectText.right, pButton->GetRect().left - 2);
    }
    dcMem.DrawText(strText, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dcMem.SelectObject(pOldFont);
    DrawCaptionButtons(&dcMem);

    dc.BitBlt(0, 0, rectWnd.Width(), rectWnd.Height(), &dcMem, 0, 0, SRCCOPY);
    // GDI cannot delete a bitmap that is still selected, and bmp is destroyed before dcMem.
    dcMem.SelectObject(pOldBmp);
}

void CVizoMiniFrameWnd::SetActive(BOOL bActive)
{
    // Any nonzero value becomes TRUE, so that the comparison below catches an unchanged state.
    bActive = bActive ? TRUE : FALSE;
    if (bActive == m_bActive)
        return;
    m_bActive = bActive;
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CVizoMiniFrameWnd::CreateShadow()
{
}

void CVizoMiniFrameWnd::DeleteShadow()
{
}

// ---- layout ----

void CVizoMiniFrameWnd::LayoutControlBar()
{
    // The bar fills the client area. Without a bar or a window there is nothing to lay out.
    CVizoBaseControlBar* pBar = GetBar();
    if (pBar == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    pBar->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoMiniFrameWnd::RecalcFrameLayout()
{
    LayoutControlBar();
    LayoutCaptionButtons();
}

// Sizes the frame around the bar and leaves its position alone. A 100 by 50 bar with borders of 4
// and a caption height of 20 needs a window of 108 by 78.
void CVizoMiniFrameWnd::SizeToControlBar(CWnd* pBar)
{
    auto* pControlBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
    if (pControlBar == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rectBar;
    pControlBar->GetWindowRect(&rectBar);
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    SetWindowPos(nullptr, 0, 0, rectBar.Width() + rectBorder.left + rectBorder.right,
                 rectBar.Height() + rectBorder.top + rectBorder.bottom + m_nCaptionHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoMiniFrameWnd::OnSizeFrame()
{
    if (CVizoBaseControlBar* pBar = GetBar()) {
        // The bar gets its new size first and only then arranges its own content by it.
        LayoutControlBar();
        pBar->RecalcBarLayout();
    }
    LayoutCaptionButtons();
    SendMessage(WM_NCPAINT);
}

// ---- state ----

BOOL CVizoMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    // Back to the normal size first, so that the bar does not save the size it has in a maximized
    // frame.
    Restore();
    CVizoBaseControlBar* pBar = GetBar();
    return pBar != nullptr && pBar->SaveState(lpszProfileName, static_cast<int>(uiID), static_cast<UINT>(-1));
}

BOOL CVizoMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    CVizoBaseControlBar* pBar = GetBar();
    return pBar != nullptr && pBar->LoadState(lpszProfileName, static_cast<int>(uiID), static_cast<UINT>(-1));
}

// Writes and reads the same fields in the same order: style, rectangle, visible flag, bar id,
// buttons, pinned flag. A change on one side needs the same change on the other. Loading also
// creates the window.
void CVizoMiniFrameWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        DWORD dwStyle = GetSafeHwnd() != nullptr ? GetStyle() : 0;
        if (HasSystemCaption())
            dwStyle &= ~static_cast<DWORD>(WS_CAPTION);
        CRect rect;
        if (GetSafeHwnd() != nullptr)
            GetWindowRect(&rect);
        // The normal place is saved: the restore rectangle of a maximized frame, or the full
        // height of a rolled-up one. A frame rolled up to 28 with a stored height of 150 is
        // written 150 high.
        if (IsMaximized())
            rect = m_rectRestore;
        else if (m_bRolledUp)
            rect.bottom = rect.top + m_nHeightBeforeRollUp;
        const LONG coords[4] = {rect.left, rect.top, rect.right, rect.bottom};
        ar << dwStyle;
        ar.Write(coords, sizeof(coords));
        CVizoBaseControlBar* pBar = GetBar();
        ar << static_cast<DWORD>(GetSafeHwnd() != nullptr && IsWindowVisible() ? 1 : 0);
        ar << static_cast<DWORD>(pBar != nullptr ? pBar->GetDlgCtrlID() : 0);
        ar << static_cast<DWORD>(m_dwCaptionButtons);
        ar << static_cast<DWORD>(m_bPinned ? 1 : 0);
        return;
    }
    DWORD dwStyle = 0;
    ar >> dwStyle;
    LONG coords[4] = {0, 0, 0, 0};
    // A short read raises an exception, so that coordinates which were never read are not used.
    if (ar.Read(coords, sizeof(coords)) < sizeof(coords))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    DWORD dwVisible = 0;
    DWORD dwBarID = 0;
    DWORD dwButtons = 0;
    DWORD dwPinned = 0;
    ar >> dwVisible >> dwBarID >> dwButtons >> dwPinned;
    // Only the id is known at this point; AttachBarAfterLoad looks the bar up and puts it into the
    // frame.
    m_nRestoredBarID = dwBarID;
    // Just the low five bits of the stored button mask are kept.
    m_dwCaptionButtons = dwButtons & 0x1F;
    m_bPinned = dwPinned != 0;
    CVizoDockManager* pManager = GetDockManager();
    CWnd* pSite = pManager != nullptr ? pManager->GetDockSite() : nullptr;
    // Damaged rectangles float at the default place; any keeps 16 pixels
    // on a work area.
    CRect rect(coords[0], coords[1], coords[2], coords[3]);
    rect = CVizoFloatRect::Sanitize(rect, CRect(10, 10, 110, 110), MiniFrameWorkAreaAt(rect.TopLeft()));
    // The saved style is forced back to a hidden popup, whatever state bits it had. The visible
    // flag read above decides on showing the frame at the end.
    dwStyle = (dwStyle | WS_POPUP) & ~static_cast<DWORD>(WS_CHILD | WS_DISABLED | WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    if (!CreateEx(0, L"", dwStyle, rect, pSite))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (dwVisible != 0)
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CVizoMiniFrameWnd::WriteMiniFrame(CArchive& ar, CVizoMiniFrameWnd* pFrame)
{
    ar.WriteClass(pFrame->GetRuntimeClass());
    pFrame->Serialize(ar);
}

CVizoMiniFrameWnd* CVizoMiniFrameWnd::ReadMiniFrame(CArchive& ar, CVizoDockManager* pDockManager)
{
    CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CVizoMiniFrameWnd));
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoMiniFrameWnd)))
        return nullptr;
    // The class check above accepts this frame class and those derived from it, so CreateObject
    // makes a frame of the saved type.
    CObject* pObject = pClass->CreateObject();
    auto* pFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Serialize finds its dock site through this manager, so it has to be set first.
    pFrame->m_pDockManager = pDockManager;
    try {
        pFrame->Serialize(ar);
    } catch (...) {
        // With a window, DestroyWindow also frees the object through PostNcDestroy; without one
        // nothing else would, so it is deleted directly. The exception then goes on to the caller.
        if (pFrame->GetSafeHwnd() != nullptr)
            pFrame->DestroyWindow(); // deletes the object
        else
            delete pFrame;
        throw;
    }
    return pFrame;
}

void CVizoMiniFrameWnd::ReleaseBarForLoad(CVizoBaseControlBar* pBar)
{
    // The application docked its bars before the layout was read: a bar
    // this frame takes leaves a tabbed pane, auto-hide mode, its dock (the
    // group it was docked in, the dock manager's list) or another mini
    // frame, so that this frame is its one home.
    CWnd* pSite = GetDockSite();
    auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
    if (pPane != nullptr) {
        // A tabbed bar is handed to the dock site before its tab is removed, and this happens only
        // when the site still exists.
        if (CVizoBaseTabbedBar* pTabbed = pPane->GetParentTabbedBar(); pTabbed != nullptr && pSite != nullptr) {
            pPane->SetParent(pSite);
            pTabbed->RemoveControlBarTab(pPane);
            pPane->SetCaptionExtraHeight(TRUE);
            pPane->ShowWindow(SW_SHOWNOACTIVATE);
        }
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, FALSE);
    }
    if (CVizoMiniFrameWnd* pOld = pBar->GetParentMiniFrame(TRUE)) {
        // With both flags FALSE the other frame only posts itself the check message, and destroys
        // itself later if it is still empty.
        if (pOld != this)
            pOld->RemoveControlBar(pBar, FALSE, FALSE);
    } else if (pBar->GetParent() != this) {
        pBar->UndockControlBar(TRUE);
    }
}

// Finishes a load once the bars exist: it finds the bar by the saved id and moves it here. On
// FALSE the frame has been destroyed and its pointer must not be used again.
BOOL CVizoMiniFrameWnd::AttachBarAfterLoad(CVizoDockManager* pDockManager)
{
    CVizoBaseControlBar* pBar = pDockManager != nullptr ? pDockManager->FindBarByID(m_nRestoredBarID, TRUE) : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !pBar->CanFloat()) {
        DestroyWindow();
        return FALSE;
    }
    // The bar has to leave its former home before it gets this frame as its parent.
    ReleaseBarForLoad(pBar);
    pBar->SetParent(this);
    AddControlBar(pBar);
    LayoutControlBar();
    // The bar's own remembered state decides whether it shows, separately from the frame's
    // visibility.
    pBar->ShowWindow(pBar->GetRecentVisibleState() ? SW_SHOWNOACTIVATE : SW_HIDE);
    SetCaptionButtons(m_dwCaptionButtons);
    StartRollUp();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// ---- process-wide ----

CWnd* CVizoMiniFrameWnd::FindFloatingBarByID(UINT nID)
{
    auto it = s_mapFloatingBars.find(nID);
    // An entry whose window is gone counts as not found, even before it is cleaned out of the map.
    if (it == s_mapFloatingBars.end() || !::IsWindow(it->second))
        return nullptr;
    return CWnd::FromHandlePermanent(it->second);
}

// Adds to lstBars and skips what is already in it, so that several calls can build one list. With
// a class given, a plain bar must be exactly of that class, since derived ones do not match; null
// takes all.
void CVizoMiniFrameWnd::CollectFloatingBars(std::vector<CWnd*>& lstBars, CRuntimeClass* pRTC, BOOL bTabs)
{
    for (const auto& entry : s_mapFloatingBars) {
        if (!::IsWindow(entry.second))
            continue;
        CWnd* pBar = CWnd::FromHandlePermanent(entry.second);
        if (pBar == nullptr)
            continue;
        // With bTabs a tabbed bar is replaced by the bars in its tabs, and the tabbed bar itself
        // is not added.
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar); pTabbed != nullptr && bTabs) {
            std::vector<CWnd*> lstTabs;
            pTabbed->GetControlBarList(lstTabs, pRTC);
            for (CWnd* pTab : lstTabs)
                if (std::find(lstBars.begin(), lstBars.end(), pTab) == lstBars.end())
                    lstBars.push_back(pTab);
            continue;
        }
        if (pRTC != nullptr && pBar->GetRuntimeClass() != pRTC)
            continue;
        if (std::find(lstBars.begin(), lstBars.end(), pBar) == lstBars.end())
            lstBars.push_back(pBar);
    }
}

void CVizoMiniFrameWnd::RedrawAllMiniFrames()
{
    // Works on a copy, because RDW_UPDATENOW paints before the call returns and the list may
    // change meanwhile. Each handle is tested again for the same reason.
    for (HWND hWnd : std::vector<HWND>(s_lstFrames))
        if (::IsWindow(hWnd))
            ::RedrawWindow(hWnd, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---- moving and docking ----

CVizoSmartDockingManager* CVizoMiniFrameWnd::GetStartedSmartDocking() const
{
    CVizoDockManager* pManager = GetDockManager();
    CVizoSmartDockingManager* pSD = pManager != nullptr ? pManager->GetSmartDockingManager() : nullptr;
    // Null covers a missing manager as well as markers that are not running, so callers need only
    // one test.
    return pSD != nullptr && pSD->IsStarted() ? pSD : nullptr;
}

void CVizoMiniFrameWnd::OnDragModeChanged(BOOL bEnter)
{
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar()))
        pBar->SetDragMode(bEnter);
    if (!bEnter && m_hWndTracking != nullptr) {
        // The frame takes care of the tracking window and destroys it when the drag ends, unless
        // the handle is its own.
        if (m_hWndTracking != m_hWnd && ::IsWindow(m_hWndTracking))
            ::DestroyWindow(m_hWndTracking);
        m_hWndTracking = nullptr;
    }
}

// Starts a drag from the current cursor position. A second call during a drag does nothing, and
// m_bDragStarted stays FALSE until the mouse really moves.
void CVizoMiniFrameWnd::EnterMoveMode(HWND hWndTracking)
{
    if (m_bMoving || GetSafeHwnd() == nullptr)
        return;
    SetCapture();
    if (m_hWndTracking == nullptr)
        m_hWndTracking = hWndTracking;
    m_bMoving = TRUE;
    m_bDragStarted = FALSE;
    OnDragModeChanged(TRUE);
    CPoint pt;
    ::GetCursorPos(&pt);
    m_ptLastCursor = pt;
    if (m_pDragFrameImpl != nullptr) {
        // The drag helper measures from this point and this rectangle, so both must describe the
        // frame before its first move.
        m_pDragFrameImpl->m_ptOffset = pt;
        GetWindowRect(&m_pDragFrameImpl->m_rectDrag);
        // A new drag: an earlier one's end on a tab no longer counts.
        m_pDragFrameImpl->m_bDockToTab = FALSE;
    }
    const int nMode = GetDockingMode();
    if ((nMode & VIZO_DT_IMMEDIATE) && !(nMode & VIZO_DT_SMART))
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    if (CVizoDockManager* pManager = GetDockManager())
        pManager->SortMiniFramesByZOrder();
}

void CVizoMiniFrameWnd::EndMoving()
{
    const BOOL bWasMoving = m_bMoving;
    // Cleared before the capture is released: WM_CAPTURECHANGED during a move would be taken for a
    // cancelled drag and lead back here through OnCancelModeFrame.
    m_bMoving = FALSE;
    m_bDragStarted = FALSE;
    KillDockTimer();
    if (GetSafeHwnd() != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Leaving drag mode also destroys the tracking window, so it runs only if a drag was really
    // going on.
    if (bWasMoving)
        OnDragModeChanged(FALSE);
}

// Starts an ordinary drag for a bar torn off a menu, and remembers the menu, the focus and whether
// the bar was made for this, so that EndTearOff can finish or undo it.
void CVizoMiniFrameWnd::TrackTearOff(HWND hMenu, BOOL bNewBar)
{
    m_bTearOff = TRUE;
    m_hTearOffMenu = hMenu;
    m_bTearOffNewBar = bNewBar;
    m_hWndTearOffFocus = ::GetFocus();
    // The keyboard goes back to the application, not to this frame.
    if (m_hWndTearOffFocus == m_hWnd || ::IsChild(m_hWnd, m_hWndTearOffFocus) || m_hWndTearOffFocus == hMenu)
        m_hWndTearOffFocus = m_hWndDockSite;
    EnterMoveMode();
}

void CVizoMiniFrameWnd::EndTearOff(BOOL bCancel)
{
    // Copied because the members are cleared before anything below sends messages. A nested call
    // then finds m_bTearOff FALSE and returns.
    const HWND hMenu = m_hTearOffMenu;
    const HWND hFocus = m_hWndTearOffFocus;
    const BOOL bNewBar = m_bTearOffNewBar;
    if (!m_bTearOff)
        return;
    m_bTearOff = FALSE;
    m_hTearOffMenu = nullptr;
    m_hWndTearOffFocus = nullptr;
    m_bTearOffNewBar = FALSE;
    // A completed tear-off closes the menu and gives the focus back; the bar stays where the drag
    // leaves it.
    if (!bCancel) {
        if (hMenu != nullptr && ::IsWindow(hMenu))
            ::SendMessageW(hMenu, WM_CLOSE, 0, 0);
        if (hFocus != nullptr && ::IsWindow(hFocus))
            ::SetFocus(hFocus);
        return;
    }
    if (CVizoSmartDockingManager* pSD = GetStartedSmartDocking())
        pSD->Stop();
    if (m_pDragFrameImpl != nullptr)
        m_pDragFrameImpl->EndDrawDragFrame();
    EndMoving();
    // After a cancel the menu shows again, as before the bar was torn off.
    if (hMenu != nullptr && ::IsWindow(hMenu))
        ::ShowWindow(hMenu, SW_SHOWNOACTIVATE);
    auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar());
    // A bar torn off before stays: only the one this tear-off made goes.
    if (!bNewBar || pBar == nullptr)
        return;
    // Destroying the bar may take the frame with it, so the handle is saved for the test at the
    // end.
    const HWND hSelf = m_hWnd;
    // The frame implementation drops the bar from its records before the object is deleted.
    if (CWnd* pSite = GetDockSite())
        if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pSite))
            pImpl->RemoveTearOffBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
    if (::IsWindow(hSelf))
        PostMessage(GetCheckEmptyMessage());
}

void CVizoMiniFrameWnd::SetDockTimer(UINT nElapse)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // A running timer is stopped first, so the new interval replaces the old one.
    KillDockTimer();
    m_nDockTimerID = SetTimer(VIZO_MINIFRAME_DOCK_TIMER, nElapse, nullptr);
}

void CVizoMiniFrameWnd::KillDockTimer()
{
    if (m_nDockTimerID != 0 && GetSafeHwnd() != nullptr)
        KillTimer(m_nDockTimerID);
    m_nDockTimerID = 0;
}

void CVizoMiniFrameWnd::MoveFrame(CPoint ptOffset)
{
    if (GetSafeHwnd() == nullptr || (ptOffset.x == 0 && ptOffset.y == 0))
        return;
    CRect rect;
    GetWindowRect(&rect);
    rect.OffsetRect(ptOffset);
    SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CVizoMiniFrameWnd::StoreRecentFloatingRect()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // A maximized frame stores the place it would return to, not the work area it covers.
    if (IsMaximized())
        rect = m_rectRestore;
    m_rectRecentFloating = rect;
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar())) {
        pBar->GetRecentDockInfo().m_rectRecentFloatingRect = rect;
        CPoint pt;
        ::GetCursorPos(&pt);
        // The cursor in the bar's client coordinates becomes the bar's drag offset.
        pBar->ScreenToClient(&pt);
        pBar->m_ptHot = pt;
    }
}

// Holding Ctrl always keeps the frame floating. Otherwise the dock manager must offer a docked
// rectangle or a tab at the cursor; without a manager the answer is TRUE.
BOOL CVizoMiniFrameWnd::CanBeDockedAtCursor()
{
    if (MiniFrameCtrlDown())
        return FALSE;
    CVizoDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return TRUE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    BOOL bDrawTab = FALSE;
    CVizoDockingControlBar* pTarget = nullptr;
    pManager->CalcExpectedDockedRect(this, pt, rect, bDrawTab, &pTarget);
    return !rect.IsRectEmpty() || bDrawTab;
}

// TRUE means that there was nothing to dock to and the drag may go on. FALSE means that the bar
// was refused or the docking was tried. A floating target always gives TRUE.
BOOL CVizoMiniFrameWnd::DockToTarget(int nKind, CVizoBaseControlBar* pTarget, int /*nDockMethod*/)
{
    if (nKind == 0 || (nKind == 2 && (pTarget == nullptr || !pTarget->IsDockingPaneFlag())) ||
        (pTarget != nullptr && pTarget->IsFloating()))
        return TRUE;
    CVizoBaseControlBar* pBar = GetBar();
    if (pBar == nullptr || (pTarget != nullptr && !pTarget->CanAcceptBar(pBar)))
        return FALSE;
    const BOOL bWasMoving = m_bMoving;
    // The drag ends before docking, since docking can destroy this frame; the earlier state is
    // kept for the step after it.
    EndMoving();
    // DockMiniFrame takes its target from these two members in immediate mode and clears them.
    m_nPendingDockKind = nKind;
    m_pPendingDockTarget = pTarget;
    const HWND hBar = pBar->GetSafeHwnd();
    BOOL bDocked = FALSE;
    CVizoBaseControlBar* pDocked = DockMiniFrame(bDocked);
    if (pDocked != nullptr && ::IsWindow(hBar)) {
        pDocked->RecalcParentFrameLayout();
        // A drag that was under way continues on the docked bar, so it can be pulled away again in
        // the same movement.
        if (bWasMoving && bDocked)
            if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pDocked))
                pControlBar->EnterDragModeDefault();
    }
    return FALSE;
}

BOOL CVizoMiniFrameWnd::DockToRecentPosition()
{
    // Normal size first, so that the floating place stored below is the one a later undocking
    // should use.
    Restore();
    auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar());
    if (pBar == nullptr || pBar->GetEnabledAlignment() == 0)
        return FALSE;
    StoreRecentFloatingRect();
    // Fetched before docking, because the frame may be gone afterwards; the manager is then found
    // through the site and not through a member.
    CWnd* pSite = GetDockSite();
    const BOOL bDocked = pBar->DockByMethod(nullptr, nullptr, VIZO_DM_DBL_CLICK);
    if (bDocked && pSite != nullptr)
        if (CVizoDockManager* pManager = dynamic_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pSite)))
            pManager->AdjustDockingLayout();
    return bDocked;
}

CVizoBaseControlBar* CVizoMiniFrameWnd::DockControlBarAtCursor(DWORD /*dwFlags*/)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar());
    if (pBar == nullptr || !pBar->IsDockingPaneFlag() || !CanBeDockedAtCursor())
        return nullptr;
    // A standard drag can leave the bar hidden, so it is shown before it docks.
    if (!pBar->IsWindowVisible() && (GetDockingMode() & VIZO_DT_STANDARD))
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    CVizoDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return nullptr;
    CPoint pt;
    ::GetCursorPos(&pt);
    CVizoBaseControlBar* pTarget = nullptr;
    const int nStatus = pManager->DetermineDockTarget(pt.x, pt.y, CVizoDockManager::m_nDockSensitivity, 0xF000,
                                                      pTarget, pBar, pBar);
    // A zero status means that the cursor is over no docking place, and the bar keeps floating.
    if (nStatus == 0)
        return nullptr;
    return pBar->DockByMethod(pTarget, nullptr, VIZO_DM_MOUSE) ? pBar : nullptr;
}

// Ends a drag by docking or dropping the frame. Not null with bDocked FALSE means the bar is still
// floating and has been dealt with. With standard or smart docking the cursor decides; in plain
// immediate mode the target set by DockToTarget does.
CVizoBaseControlBar* CVizoMiniFrameWnd::DockMiniFrame(BOOL& bDocked)
{
    bDocked = FALSE;
    auto* pPane = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar());
    const int nMode = GetDockingMode();
    CVizoSmartDockingManager* pSD = GetStartedSmartDocking();
    if (!(nMode & VIZO_DT_IMMEDIATE) || pSD != nullptr) {
        if (!(nMode & (VIZO_DT_STANDARD | VIZO_DT_SMART)))
            return nullptr;
        CRect rectDrag;
        // The rectangle is copied first, because EndDrawDragFrame clears the helper's rectangles
        // by default.
        if (m_pDragFrameImpl != nullptr) {
            rectDrag = m_pDragFrameImpl->m_rectDrag;
            if (pPane != nullptr)
                m_pDragFrameImpl->EndDrawDragFrame();
        }
        CVizoBaseControlBar* pDocked = nullptr;
        CVizoDockManager* pManager = GetDockManager();
        const HWND hSelf = m_hWnd;
        // With the markers up only a lit one docks: the screen showed no
        // place for a drop anywhere else, a pane's caption or edges too.
        if (pSD == nullptr || pSD->GetHighlightedMarkerNo() != -1) {
            CMiniFrameFlagScope scope(s_bDragEndsInDocking);
            pDocked = DockControlBarAtCursor();
        }
        // From here on the markers are no longer needed; stopping them comes after the docking,
        // which depends on the lit one.
        bDocked = pDocked != nullptr;
        if (pSD != nullptr)
            pSD->Stop();
        if (pManager != nullptr)
            pManager->AdjustDockingLayout();
        // A group that merged into another or docked whole is gone now.
        if (!::IsWindow(hSelf))
            return pDocked;
        // A docked bar, or one that now lives in another frame, must not be followed by moving
        // this frame.
        if (rectDrag.IsRectEmpty() || bDocked || (pPane != nullptr && pPane->GetParentMiniFrame(TRUE) != this))
            return pDocked != nullptr ? pDocked : pPane;
        // Nothing was docked, so the frame jumps to where the drag rectangle ended.
        SetWindowPos(nullptr, rectDrag.left, rectDrag.top, rectDrag.Width(), rectDrag.Height(),
                     SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
        // A standard drag hid the pane with its frame; it floats where the
        // drag rectangle ended. Its own style bit says whether it is shown:
        // while the frame is hidden no child counts as visible.
        if (pPane != nullptr && (nMode & VIZO_DT_STANDARD) && !(pPane->GetStyle() & WS_VISIBLE))
            pPane->ShowWindow(SW_SHOWNOACTIVATE);
        if (!IsWindowVisible() && pPane != nullptr && (pPane->GetStyle() & WS_VISIBLE))
            ShowWindow(SW_SHOWNOACTIVATE);
        return pPane;
    }
    if (m_nPendingDockKind == 1 && pPane != nullptr && m_pPendingDockTarget != nullptr) {
        bDocked = pPane->DockByMethod(m_pPendingDockTarget, nullptr, VIZO_DM_MOUSE);
    } else if (m_nPendingDockKind == 2 && pPane != nullptr && m_pPendingDockTarget != nullptr &&
               m_pPendingDockTarget->IsDockingPaneFlag()) {
        bDocked = TRUE;
        if (pSD != nullptr)
            pSD->Stop();
        CVizoBaseControlBar* pTarget = m_pPendingDockTarget;
        // The pending target is cleared before the move, which may destroy this frame.
        m_nPendingDockKind = 0;
        m_pPendingDockTarget = nullptr;
        return pPane->MoveToTarget(pTarget, nullptr, VIZO_DM_MOUSE) ? pPane : nullptr;
    }
    if (pSD != nullptr)
        pSD->Stop();
    m_nPendingDockKind = 0;
    m_pPendingDockTarget = nullptr;
    return pPane;
}

// Hands the bar to the main frame's document tabs. The frame left behind is checked by the posted
// message and goes if it is empty.
void CVizoMiniFrameWnd::ConvertToMDITab()
{
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar()))
        pBar->AttachToMDIFrameTabs(TRUE);
    if (GetSafeHwnd() != nullptr)
        PostMessage(GetCheckEmptyMessage());
}

void CVizoMiniFrameWnd::OnLButtonDownFrame(CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const UINT nHit = static_cast<UINT>(HitTest(ptScreen, FALSE));
    // A press only marks the button and takes the capture. The action waits for the release, so
    // moving off the button before letting go calls it off.
    if (CVizoCaptionButton* pButton = FindCaptionButton(nHit)) {
        m_nPressedButton = nHit;
        pButton->m_bPushed = TRUE;
        SendMessage(WM_NCPAINT);
        if (::GetCapture() != m_hWnd)
            SetCapture();
        return;
    }
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    // Only the caption starts a drag; a press elsewhere in the client area does nothing here.
    if (!rectCaption.PtInRect(ptScreen))
        return;
    EnterMoveMode();
    // The place before the drag is kept, and OnEscapeFrame hands it back to the bar.
    StoreRecentFloatingRect();
    // The markers are made now, while the button goes down, so that the
    // drag's first move only shows them.
    if ((GetDockingMode() & VIZO_DT_SMART) != 0)
        if (CVizoDockManager* pManager = GetDockManager())
            pManager->GetSmartDockingManager();
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar())) {
        pBar->m_bMiniFrameDrag = TRUE;
        if (!m_bHoldsToolBar)
            SetWindowPos(CWnd::FromHandle(HWND_TOP), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CVizoMiniFrameWnd::OnMouseMoveFrame(CPoint point)
{
    // Windows sends a mouse move when a window appears under a resting cursor, so the first one
    // after creation is ignored.
    if (m_bCreating) {
        m_bCreating = FALSE;
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!m_bMoving) {
        if (m_nPressedButton == 0)
            TrackCaptionButtons(ptScreen);
        return;
    }
    CMiniFrameFlagScope scope(s_bMovingMiniFrame);
    // Dragging a maximized frame first restores it and puts the cursor in the middle of its
    // caption. A restore rectangle from x 100 to 300 with top 50 and a caption height of 20 puts
    // the cursor at (200, 60).
    if (IsMaximized() && ptScreen != m_ptLastCursor) {
        const CRect rect = m_rectRestore;
        Restore();
        CPoint ptCentre((rect.left + rect.right) / 2, rect.top + m_nCaptionHeight / 2);
        ::SetCursorPos(ptCentre.x, ptCentre.y);
        m_ptLastCursor = ptCentre;
        if (m_pDragFrameImpl != nullptr)
            m_pDragFrameImpl->m_ptOffset = ptCentre;
        return;
    }
    // A mouse move may come without any movement; until the position has changed once, the drag
    // does not begin.
    if (ptScreen == m_ptLastCursor && !m_bDragStarted)
        return;
    const int nMode = GetDockingMode();
    CVizoDockManager* pManager = GetDockManager();
    auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, GetBar());
    // Only the first real move starts the markers, and only for a bar that may dock somewhere.
    if (!m_bDragStarted) {
        m_bDragStarted = TRUE;
        if ((nMode & VIZO_DT_SMART) && pManager != nullptr && pBar != nullptr && pBar->GetEnabledAlignment() != 0) {
            if (CVizoSmartDockingManager* pSD = pManager->GetSmartDockingManager()) {
                CRect rectArea = pManager->GetDockBarsBounds();
                // Without any docked bars around the edge the site's whole client area is used.
                if (rectArea.IsRectEmpty() && GetDockSite() != nullptr)
                    GetDockSite()->GetClientRect(&rectArea);
                pSD->OnPosChange(rectArea);
                pSD->Start(this);
            }
        }
    }
    if (CVizoSmartDockingManager* pSD = GetStartedSmartDocking())
        pSD->OnMouseMove(ptScreen);
    // In standard mode the helper draws the feedback and the frame itself is not moved here; in
    // immediate mode the window follows the cursor.
    if ((nMode & VIZO_DT_STANDARD) && !(nMode & VIZO_DT_IMMEDIATE)) {
        if (m_pDragFrameImpl != nullptr)
            m_pDragFrameImpl->MoveDragFrame();
        m_ptLastCursor = ptScreen;
    } else if (nMode & VIZO_DT_IMMEDIATE) {
        MoveImmediate(ptScreen);
    } else {
        m_ptLastCursor = ptScreen;
    }
    if (!(nMode & VIZO_DT_SMART))
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
}

void CVizoMiniFrameWnd::MoveImmediate(CPoint ptScreen)
{
    CVizoSmartDockingManager* pSD = GetStartedSmartDocking();
    // Ctrl hides the markers, because with it held the drop will not dock.
    if (pSD != nullptr && MiniFrameCtrlDown()) {
        pSD->Show(FALSE);
    } else if (pSD != nullptr) {
        // The markers around the pane under the cursor, or the frame's.
        CVizoDockManager* pManager = GetDockManager();
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, GetBar());
        CVizoBaseControlBar* pUnder =
            pManager != nullptr ? pManager->ControlBarFromPoint(ptScreen, CVizoDockManager::m_nDockSensitivity, TRUE,
                                                                nullptr, TRUE, pBar)
                                : nullptr;
        pSD->Show(TRUE);
        if (pUnder != nullptr && pUnder->IsDockingPaneFlag() && pUnder != pBar) {
            CRect rect;
            pUnder->GetWindowRect(&rect);
            // The centre marker for a pane of the same enabled sides, and
            // only where a drop there tabs the pane in: a docked target
            // must stand at a side the pane may take.
            const BOOL bCentre = pBar != nullptr && pUnder->GetEnabledAlignment() == pBar->GetEnabledAlignment() &&
                                 (pUnder->IsFloating() ||
                                  (pBar->GetEnabledAlignment() & pUnder->GetCurrentAlignment()) != 0) &&
                                 pUnder->CanAcceptBar(pBar);
            pSD->MoveCentralGroup(rect, bCentre ? 1 : 0, 0xF000);
            pSD->ShowCentralGroup(TRUE, 0xF000);
        } else {
            pSD->ShowCentralGroup(FALSE, 0);
        }
        pSD->OnMouseMove(ptScreen);
    }
    if (pSD != nullptr && pSD->GetHighlightedMarkerNo() != -1) {
        // Over a marker the frame stays put and the place marker shows
        // where the drop puts it. The last cursor stays where the frame
        // last moved, so that leaving the marker brings the frame back
        // under the pointer.
        ShowSmartDockingPlace(pSD, ptScreen);
        return;
    }
    if (pSD != nullptr)
        pSD->HidePlace();
    // The dock manager may dock the bar during this move, which can destroy the frame or empty it.
    // The handle saved here shows whether any member can still be used.
    const HWND hWnd = m_hWnd;
    if (!MiniFrameCtrlDown())
        if (CVizoDockManager* pManager = GetDockManager())
            pManager->OnMoveMiniFrame(this);
    if (!::IsWindow(hWnd) || GetBar() == nullptr || GetBar()->GetParentMiniFrame(TRUE) != this)
        return;
    // The frame moves by the distance since the last handled point. From (100, 100) to (104, 97)
    // that is 4 right and 3 up.
    MoveFrame(ptScreen - m_ptLastCursor);
    m_ptLastCursor = ptScreen;
    if (m_pDragFrameImpl != nullptr)
        GetWindowRect(&m_pDragFrameImpl->m_rectDrag);
}

void CVizoMiniFrameWnd::ShowSmartDockingPlace(CVizoSmartDockingManager* pSD, CPoint ptScreen)
{
    CVizoDockManager* pManager = GetDockManager();
    if (pManager == nullptr)
        return;
    CRect rect;
    BOOL bTab = FALSE;
    CVizoDockingControlBar* pTarget = nullptr;
    pManager->CalcExpectedDockedRect(this, ptScreen, rect, bTab, &pTarget);
    // An empty rectangle means that a drop here would not dock, so an earlier place marker is
    // taken away.
    if (rect.IsRectEmpty())
        pSD->HidePlace();
    else if (bTab)
        pSD->ShowTabbedPlaceAt(rect);
    else
        pSD->ShowPlaceAt(rect);
}

void CVizoMiniFrameWnd::OnLButtonUpFrame(CPoint point)
{
    if (m_nPressedButton != 0) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        const UINT nHit = static_cast<UINT>(HitTest(ptScreen, FALSE));
        // Kept because ReleaseCaptionButtons resets the member, and the action may destroy the
        // frame.
        const UINT nPressed = m_nPressedButton;
        ReleaseCaptionButtons();
        if (nHit == nPressed)
            PressCaptionButton(nHit);
        return;
    }
    if (!m_bMoving)
        return;
    const HWND hWnd = m_hWnd;
    // No longer moving before the capture goes: a capture lost while moving
    // cancels the drag, which would stop the markers this release docks by.
    m_bMoving = FALSE;
    m_bDragStarted = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillDockTimer();
    OnDragModeChanged(FALSE);
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar()))
        pBar->m_bMiniFrameDrag = FALSE;
    // The button is up, so a tear-off counts as completed: its menu closes before the bar is
    // docked or dropped.
    EndTearOff(FALSE);
    CVizoSmartDockingManager* pSD = GetStartedSmartDocking();
    // Dropping on marker 8 turns the bar into a document tab, provided the main frame uses MDI
    // tabs or tab groups and Ctrl is not held.
    if (!MiniFrameCtrlDown() && pSD != nullptr && pSD->GetHighlightedMarkerNo() == 8 &&
        (VizoFrameNeighbour::Get().AreMDITabs(GetDockSite()) ||
         VizoFrameNeighbour::Get().AreMDITabGroups(GetDockSite()))) {
        ConvertToMDITab();
        pSD->Stop();
        return;
    }
    // Where the frame stands now is where its panes last floated: a double
    // click on a pane the drop docks floats it here again. A pane torn off
    // by its docked caption has no floating place of its own yet. Its drag
    // offset stays the one its press gave it.
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar())) {
        const CPoint ptHot = pBar->m_ptHot;
        StoreRecentFloatingRect();
        pBar->m_ptHot = ptHot;
    } else {
        StoreRecentFloatingRect();
    }
    BOOL bDocked = FALSE;
    CVizoBaseControlBar* pDocked = DockMiniFrame(bDocked);
    // Docking may have destroyed the frame together with this object.
    if (!::IsWindow(hWnd))
        return;
    // The bar is still floating and DockMiniFrame has already placed it, so no docking layout
    // needs to change.
    if (pDocked != nullptr && !bDocked)
        return;
    if (pDocked == nullptr && !bDocked) {
        if (m_pDragFrameImpl != nullptr)
            m_pDragFrameImpl->EndDrawDragFrame();
        return;
    }
    if (CVizoDockManager* pManager = GetDockManager())
        pManager->AdjustDockingLayout();
}

void CVizoMiniFrameWnd::OnLButtonDblClkFrame(CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A quick second click on a caption button is another press.
    if (FindCaptionButton(static_cast<UINT>(HitTest(ptScreen, FALSE))) != nullptr) {
        OnLButtonDownFrame(point);
        return;
    }
    // By default a double click docks the bar where it last was. Only with the process-wide switch
    // set does a frame without a toolbar maximize or restore instead.
    if (m_bHoldsToolBar || !s_bMaximizeByDblClick) {
        DockToRecentPosition();
        return;
    }
    if (IsMaximized())
        Restore();
    else
        Maximize();
}

void CVizoMiniFrameWnd::OnCancelModeFrame()
{
    ReleaseCaptionButtons();
    if (!m_bMoving)
        return;
    // FALSE completes the tear-off, so a bar made by it is kept even though the drag is cancelled.
    EndTearOff(FALSE);
    const int nMode = GetDockingMode();
    if (CVizoSmartDockingManager* pSD = GetStartedSmartDocking())
        pSD->Stop();
    if (m_pDragFrameImpl != nullptr)
        m_pDragFrameImpl->EndDrawDragFrame();
    // In standard mode the frame can be hidden during the drag. Its bar goes back to its last
    // docked place, so that it does not vanish with the frame.
    if ((nMode & VIZO_DT_STANDARD) && !(nMode & VIZO_DT_IMMEDIATE) && !IsWindowVisible())
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar())) {
            pBar->DockByMethod(nullptr, nullptr, VIZO_DM_DBL_CLICK);
            pBar->ShowWindow(SW_SHOWNOACTIVATE);
        }
    EndMoving();
}

// Unlike a plain cancel, Escape in immediate mode sends the bar back to its last docked place, if
// it may dock at all. Standard mode uses the cancel path.
void CVizoMiniFrameWnd::OnEscapeFrame()
{
    if (!m_bMoving)
        return;
    EndTearOff(FALSE);
    const int nMode = GetDockingMode();
    if ((nMode & VIZO_DT_STANDARD) && !(nMode & VIZO_DT_IMMEDIATE)) {
        OnCancelModeFrame();
        return;
    }
    if (CVizoSmartDockingManager* pSD = GetStartedSmartDocking())
        pSD->Stop();
    EndMoving();
    auto* pBar = DYNAMIC_DOWNCAST(CVizoControlBar, GetBar());
    if (pBar != nullptr && pBar->GetEnabledAlignment() != 0) {
        // The bar gets back the floating place it had before this drag, not the one where Escape
        // was pressed.
        pBar->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloating;
        const HWND hWnd = m_hWnd;
        // The return value alone is not enough, because a successful docking can also destroy this
        // frame.
        if (pBar->DockByMethod(nullptr, nullptr, VIZO_DM_DBL_CLICK) && ::IsWindow(hWnd)) {
            if (CVizoDockManager* pManager = GetDockManager())
                pManager->AdjustDockingLayout();
            // The pane went back: the emptied frame goes too, as after a
            // double click.
            PostMessage(GetCheckEmptyMessage());
        }
    }
}

void CVizoMiniFrameWnd::OnTimerFrame(UINT_PTR nIDEvent)
{
    if (nIDEvent == VIZO_MINIFRAME_DOCK_TIMER) {
        // The dock timer gives the manager another look at the frame while the mouse rests.
        if (CVizoDockManager* pManager = GetDockManager())
            pManager->OnMoveMiniFrame(this);
    } else if (nIDEvent == VIZO_MINIFRAME_ROLLUP_TIMER) {
        CheckRollUp();
    }
}

void CVizoMiniFrameWnd::OnCheckEmptyFrame()
{
    // A bar may have arrived between the posting and the handling of the message, so the frame is
    // looked at again.
    if (GetBar() != nullptr)
        return;
    if (m_bHideWhenEmpty)
        ShowWindow(SW_HIDE);
    else
        DestroyWindow();
}

int CVizoMiniFrameWnd::OnCreateFrame(LPCREATESTRUCT /*lpcs*/)
{
    // Makes OnMouseMoveFrame drop the first mouse move.
    m_bCreating = TRUE;
    s_lstFrames.push_back(m_hWnd);
    VIZOGetMiniFrameList().Add(m_hWnd);
    CreateCaptionToolTip();
    return 0;
}

void CVizoMiniFrameWnd::OnDestroyFrame()
{
    // Ends a running drag while the window handle still exists, so capture, timer and tracking
    // window are released.
    EndMoving();
    if (m_nRollUpTimerID != 0)
        KillTimer(m_nRollUpTimerID);
    m_nRollUpTimerID = 0;
    // After this the manager and the process-wide lists no longer hold the frame, whose object is
    // about to be deleted.
    if (CVizoDockManager* pManager = GetDockManager())
        pManager->RemoveMiniFrame(this);
    s_lstFrames.erase(std::remove(s_lstFrames.begin(), s_lstFrames.end(), m_hWnd), s_lstFrames.end());
    VIZOGetMiniFrameList().Remove(m_hWnd);
    // A bar that moved on to another frame keeps its entry there.
    if (CWnd* pBar = GetBar(); pBar != nullptr && ::IsChild(m_hWnd, pBar->GetSafeHwnd()))
        RemoveBarFromFloatingMap(pBar);
    DeleteShadow();
    if (m_pToolTip != nullptr)
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
}

BOOL CVizoMiniFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // The tooltip sees mouse messages only if they are passed on to it, both for the caption
        // and for the client area.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    // Caught here as well as in WindowProc, because the focus may be in a child window that would
    // otherwise get the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bMoving) {
        OnEscapeFrame();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CVizoMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message gets its number at run time, so it cannot be a case label below.
    if (message == GetCheckEmptyMessage()) {
        OnCheckEmptyFrame();
        return 0;
    }
    // Zero would mean that the message was not registered, and WM_NULL must not be taken for it.
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
        if ((static_cast<UINT>(wParam) & VIZO_TOOLTIP_MINIFRAME) != 0)
            CreateCaptionToolTip();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // The default handling may refuse the creation, and the frame then stays out of the lists.
        if (lResult == -1)
            return -1;
        return OnCreateFrame(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
        OnDestroyFrame();
        break;
    case WM_NCCALCSIZE:
        OnNcCalcSizeFrame(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), FALSE);
    case WM_NCPAINT:
        OnNcPaintFrame();
        return 0;
    case WM_NCACTIVATE:
        // TRUE allows the activation change without the default handling, which would draw a
        // system caption over the frame's own.
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SETCURSOR:
        if (OnSetCursorFrame(LOWORD(lParam)))
            return TRUE;
        break;
    case WM_SIZE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // Bar and buttons are arranged after the default handling, when the new size is in place.
        OnSizeFrame();
        return lResult;
    }
    case WM_SIZING:
        // A rolled-up frame leaves out the default handling of a sizing drag.
        if (m_bRolledUp)
            return TRUE;
        break;
    case WM_GETMINMAXINFO: {
        CWnd::WindowProc(message, wParam, lParam);
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        CSize size;
        GetMinTrackSize(size);
        pInfo->ptMinTrackSize.x = size.cx;
        // Without the zero Windows would hold a rolled-up frame at its normal minimum height.
        pInfo->ptMinTrackSize.y = m_bRolledUp ? 0 : size.cy;
        return 0;
    }
    case WM_WINDOWPOSCHANGING:
        // Moving or sizing must not take the activation away from the window the user works in.
        reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOACTIVATE;
        break;
    case WM_NCMOUSEMOVE:
        if (!m_bMoving && m_nPressedButton == 0)
            TrackCaptionButtons(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_NCLBUTTONDOWN:
        // For a non-client press wParam holds the hit code, which for a caption button is the
        // button's own code.
        if (FindCaptionButton(static_cast<UINT>(wParam)) != nullptr) {
            CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // Non-client messages carry screen coordinates, while the button handlers expect
            // client ones.
            ScreenToClient(&pt);
            OnLButtonDownFrame(pt);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDownFrame(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUpFrame(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveFrame(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClkFrame(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_RBUTTONDOWN:
        // The right button cancels a tear-off in progress and removes a bar made for it.
        if (m_bMoving && m_bTearOff) {
            EndTearOff(TRUE);
            return 0;
        }
        break;
    case WM_CANCELMODE:
        OnCancelModeFrame();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the release of the button would never arrive here;
        // the drag is cancelled instead.
        if (m_bMoving && reinterpret_cast<HWND>(lParam) != m_hWnd)
            OnCancelModeFrame();
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_bMoving) {
            OnEscapeFrame();
            return 0;
        }
        break;
    case WM_CHAR:
        // 27 is the Escape character, for the case where the key arrives only as WM_CHAR.
        if (wParam == 27 && m_bMoving) {
            OnEscapeFrame();
            return 0;
        }
        break;
    case WM_TIMER:
        OnTimerFrame(wParam);
        return 0;
    case WM_CLOSE:
        // Closing hides the frame, and the default handling, which would destroy it, is not
        // reached.
        if (CanClose())
            HideFrame();
        return 0;
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A settings change can alter the system caption metrics that the height is built from.
        InitCaptionHeight();
        return lResult;
    }
    case WM_SETFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A toolbar frame notes which window lost the focus, while other frames pass the focus on
        // to their visible bar.
        if (m_bHoldsToolBar)
            m_hWndLastFocus = reinterpret_cast<HWND>(wParam);
        else if (CVizoBaseControlBar* pBar = GetBar(); pBar != nullptr && pBar->IsWindowVisible())
            pBar->SetFocus();
        SetActive(TRUE);
        return lResult;
    }
    case WM_KILLFOCUS:
        SetActive(FALSE);
        break;
    case WM_MOVING: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        // A system move loop does not go through MoveImmediate, so the dock manager is told from
        // here.
        if (CVizoDockManager* pManager = GetDockManager())
            pManager->OnMoveMiniFrame(this);
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVizoMiniFrameWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // The object deletes itself with its window, so it must be allocated with new. After a failed
    // creation the caller still owns it.
    if (!m_bCreateFailed)
        delete this;
}
