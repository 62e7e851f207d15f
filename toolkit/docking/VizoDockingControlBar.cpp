/*
 * Runs a dockable pane: its caption and buttons in the non-client area, docking beside other panes
 * or as a tab, floating, and sliding in and out of auto-hide. A docked pane hangs on a slider,
 * held as a window handle in m_hDefaultSlider, so moving a pane means leaving the old slider or
 * mini frame as well as joining the new one. Mouse messages work on caption buttons through
 * m_nHotHit and m_nPressedHit, and on drags through m_bPrepareToFloat. A changed caption height or
 * set of scroll buttons is applied with SWP_FRAMECHANGED, which brings OnNcCalcSize to lay out the
 * frame again.
 */
#include "VizoDockingControlBar.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBarContainerManager.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoCaptionButton.h"
#include "VizoDockManager.h"
#include "VizoDockingBarScrollButton.h"
#include "VizoBarContainer.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoSlideSteps.h"
#include "VizoSlider.h"
#include "VizoTabbedControlBar.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "ToolTipCtrl.h"
#include "WindowSystem.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoDockingControlBar, CVizoControlBar, VERSIONABLE_SCHEMA | 2)

int CVizoDockingControlBar::m_nScrollTimeOutDefault = 50;
// When TRUE, LayoutCaptionButtons hides the pin button of a pane that cannot auto-hide and the
// close button of one that cannot be closed; when FALSE both keep their places.
BOOL CVizoDockingControlBar::m_bHideDisabledButtons = TRUE;
int CVizoDockingControlBar::m_nCaptionVertMargin = 2;
int CVizoDockingControlBar::m_nCaptionHorzMargin = 2;
// Milliseconds between two looks at whether a slid-out pane may go back; CheckAutoHideCondition
// does the looking.
int CVizoDockingControlBar::m_nAutoHideCheckInterval = 700;
int CVizoDockingControlBar::m_nSlideSteps = VIZO_SLIDE_STEPS;
// Together with m_nSlideStepTime this sets the pace of a slide: RunDueSlideSteps gives one step
// the larger of the two, 6 ms with the values here.
int CVizoDockingControlBar::m_nSlideTimerInterval = 1;
int CVizoDockingControlBar::m_nSlideStepTime = 6;
int CVizoDockingControlBar::m_nDefaultSliderWidth = 6;
int CVizoDockingControlBar::m_nDefaultSlideStyle = VIZO_SLIDE_STYLE_MOVE;
// Distance in pixels from a pane's edge within which the cursor docks beside it. GetBarAndIndex
// replaces it by -1 in smart docking mode, where markers decide instead.
int CVizoDockingControlBar::m_nDockSensitivity = 15;
// When TRUE, a pane torn off by the mouse floats from where it stands; when FALSE it takes its
// recent floating rectangle.
BOOL CVizoDockingControlBar::m_bFloatAtCurrentPosition = TRUE;
CRuntimeClass* CVizoDockingControlBar::m_pDefaultSliderRTC = nullptr;
BOOL CVizoDockingControlBar::m_bHideInPlace = FALSE;
// When TRUE, HitTestNonClient passes over the caption buttons, so a point on one counts as caption
// or client area.
BOOL CVizoDockingControlBar::m_bSuppressCaptionButtonHits = FALSE;

namespace {

// The frame above asks whether a pane may close; TRUE without such a frame.
BOOL PaneFrameAllowsClose(CWnd* pFrame, CWnd* pPane)
{
    if (pFrame == nullptr)
        return TRUE;
    return VizoFrameNeighbour::Get().CanCloseDockingBar(pFrame, pPane);
}

// Tool ids of the caption buttons' tooltips: button index + 1.
constexpr UINT kPaneToolClose = 1;
// The ids follow the order in which SetCaptionButtons adds close, pin and menu. OnNeedTipText
// turns an id back into an index by taking 1 off, so a new button has to keep both orders in step.
constexpr UINT kPaneToolPin = 2;
constexpr UINT kPaneToolMenu = 3;
// The tooltip kind of docking panes.
constexpr UINT kPaneTooltipKind = 0x10;

BOOL PaneKeyDown(int vk)
{
    // The high bit says the key is down; the low bit only tells the toggle state and is masked
    // out.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

BOOL PanePopupMenuOpen()
{
    return CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr;
}

// The window rectangle of a window in the client coordinates of another.
CRect PaneRectIn(CWnd* pWnd, CWnd* pIn)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (pIn != nullptr)
        pIn->ScreenToClient(rect);
    return rect;
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoDockingControlBar, CVizoControlBar)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_MESSAGE(VIZO_WM_PANE_REDRAW_FRAME, OnRedrawFrame)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CHANGEVISUALMANAGER, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CANCELMODE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CVizoDockingControlBar::CVizoDockingControlBar()
{
    // The style is copied when the pane is constructed, so a later change of the static default
    // reaches only panes made after it.
    m_nSlideStyle = m_nDefaultSlideStyle;
}

CVizoDockingControlBar::~CVizoDockingControlBar()
{
    // OnDestroy has already emptied the caption buttons of a pane that had a window; this call
    // serves a pane whose window was never created. The scroll buttons are freed only here.
    RemoveCaptionButtons();
    for (CVizoDockingBarScrollButton* p : m_arrScrollButtons)
        delete p;
    m_arrScrollButtons.clear();
    if (m_pToolTip != nullptr)
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CVizoDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const CSize& sizeDefault, BOOL bHasCaption,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle)
{
    return CreateEx(0, lpszCaption, pParentWnd, CRect(0, 0, sizeDefault.cx, sizeDefault.cy), bHasCaption, nID,
                    dwStyle, dwTabbedStyle, dwControlBarStyle, nullptr);
}

BOOL CVizoDockingControlBar::CreateInRect(LPCTSTR lpszCaption, CWnd* pParentWnd, const CRect& rect, BOOL bHasCaption,
                                          UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                                          CCreateContext* pContext)
{
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasCaption, nID, dwStyle, dwTabbedStyle, dwControlBarStyle,
                    pContext);
}

BOOL CVizoDockingControlBar::CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const CRect& rect,
                                      BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                      DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // The mini frame class is settled before the window exists, so a pane with this style floats
    // in a frame that can hold several panes.
    if ((dwStyle & CBRS_VIZO_FLOAT_MULTI) != 0)
        m_pMiniFrameRTC = RUNTIME_CLASS(CVizoMultiMiniFrameWnd);
    if ((dwTabbedStyle & VIZO_CBRS_VIZO_OUTLOOK_TABBED) != 0) {
        // The Outlook bar lives in a later library; by name, when linked.
        if (CRuntimeClass* pOutlook = CRuntimeClass::FromName("CVizoOutlookBar"))
            m_pTabbedControlBarRTC = pOutlook;
    } else if ((dwTabbedStyle & VIZO_CBRS_VIZO_TABBED) != 0) {
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CVizoTabbedControlBar);
    }

    // A caption may be asked for by the window style or by the parameter. WS_CAPTION is taken off
    // again because the pane draws its own caption in the non-client area and the system must not
    // add a second one.
    if ((dwStyle & WS_CAPTION) != 0 || bHasCaption) {
        m_bHasCaption = TRUE;
        dwStyle &= ~WS_CAPTION;
        bHasCaption = TRUE;
    }

    if (!CreateControlBarEx(dwStyleEx, nullptr, dwStyle, rect, pParentWnd, nID, dwControlBarStyle, pContext))
        return FALSE;

    m_rectRestored = rect;
    SetAlignment(dwStyle & CBRS_VIZO_ALIGN_ANY);
    SetCaptionExtraHeight(bHasCaption);

    // A pane made from a dialog template takes its size from the template and not from the
    // caller's rectangle, with the caption added on top. A template of 200 by 150 with a 22 pixel
    // caption gives a restored rectangle 200 wide and 172 high.
    if (m_uiDlgTemplateID != 0) {
        m_nTemplateHeight += GetCaptionHeight();
        m_rectRestored =
            CRect(rect.left, rect.top, rect.left + m_nTemplateWidth, rect.top + m_nTemplateHeight);
    }

    // The title goes in last: OnSetText reacts to it with a frame change, and by now alignment and
    // caption height are set.
    SetWindowText(lpszCaption != nullptr ? lpszCaption : L"");
    return TRUE;
}

// ---------------------------------------------------------------------------
// Slots

BOOL CVizoDockingControlBar::IsDocked() const
{
    // Docked here means sharing a place, not only lying on the main frame. Outside a mini frame
    // the answer is TRUE. Inside one it depends on the count of bars: alone gives FALSE, two panes
    // side by side in a multi mini frame give TRUE for both.
    CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame == nullptr)
        return TRUE;
    if (DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMiniFrame) != nullptr)
        return pMiniFrame->GetVisibleBarCount() != 1;
    return pMiniFrame->HasControlBar() != 1;
}

BOOL CVizoDockingControlBar::CanAcceptBar(const CVizoBaseControlBar* pBar) const
{
    // Only docking panes are taken, and only by a pane that is docked or stands in a multi mini
    // frame. A pane alone in a plain mini frame refuses, which makes AttachToTabWnd and
    // DockByMethod give up before they change anything.
    if (pBar == nullptr || !pBar->IsDockingPaneKind())
        return FALSE;
    return IsDocked() || IsInMultiMiniFrame();
}

int CVizoDockingControlBar::GetCaptionHeight() const
{
    // The answer is 0 for a floating pane, a hidden caption or a pane made without one. Otherwise
    // the look's extras are added to the stored height: 20 stored, 2 extra for the caption and 0
    // for the buttons give 22. Layout and hit testing use this value, not m_nCaptionHeight itself.
    if (IsFloating() || IsCaptionHidden() || m_nCaptionHeight == 0)
        return 0;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    int nExtra = 0;
    if (pVM != nullptr)
        nExtra = pVM->GetDockingBarCaptionExtraHeight() + pVM->GetCaptionButtonExtraSize().cy;
    return nExtra + m_nCaptionHeight;
}

BOOL CVizoDockingControlBar::IsInMultiMiniFrame() const
{
    return DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, GetParentMiniFrame(TRUE)) != nullptr;
}

// Sets the height the pane reserves for its caption, or 0 to drop it, as for a pane that becomes a
// tab. The frame change at the end makes the system ask OnNcCalcSize again; without it the client
// area would keep its old top.
void CVizoDockingControlBar::SetCaptionExtraHeight(int bShow)
{
    m_nCaptionHeight = bShow ? CalcCaptionHeight() : 0;
    // The main window's layout restore refreshes every bar at its end.
    if (g_bVizoRestoringDockLayout || GetSafeHwnd() == nullptr)
        return;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVizoDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    // Before the pane moves to a mini frame, a tab window or an MDI child it has to leave its
    // present home. Other parents, and a null one, go straight to the base class with the docking
    // untouched.
    if (pWndNewParent != nullptr) {
        const BOOL bToMiniFrame = pWndNewParent->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
        const BOOL bToTabWnd = pWndNewParent->IsKindOf(RUNTIME_CLASS(CVizoBaseTabWnd));
        // An MDI child is told from the main frame by being a frame window with the child style.
        const BOOL bToMDIChild = (pWndNewParent->GetStyle() & WS_CHILD) != 0 && pWndNewParent->IsFrameWnd();
        // The place is recorded before the undocking below, because StoreRecentDockInfo reads it
        // from the slider, and UndockControlBar clears the slider.
        if (bToMDIChild)
            StoreRecentDockInfo();
        if (bToMiniFrame || bToTabWnd || bToMDIChild)
            UndockControlBar(bDelay);
    }
    CVizoControlBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}

void CVizoDockingControlBar::OnAfterChangeParent(CWnd* pWndOldParent)
{
    CVizoControlBar::OnAfterChangeParent(pWndOldParent);
    if (auto* pOldMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pWndOldParent)) {
        if (::IsWindow(pOldMulti->GetSafeHwnd()) && pOldMulti->HasControlBar() == 1)
            pOldMulti->RecalcFrameLayout();
    }
    // A floating frame this pane left empty goes (or hides, as it was told)
    // once the move is over; docking back by program left one behind each
    // time.
    if (auto* pOldFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pWndOldParent))
        if (::IsWindow(pOldFrame->GetSafeHwnd()) && pOldFrame->GetControlBar() == nullptr)
            pOldFrame->PostMessage(CVizoMiniFrameWnd::GetCheckEmptyMessage());
    // A pane now in a mini frame joins the floating-bar map when the mini
    // frame adds it.
}

// Takes the pane out of its present home. In a mini frame it only leaves that frame; otherwise it
// drops its slider and its entry in the dock manager, while the window itself lives on.
void CVizoDockingControlBar::UndockControlBar(BOOL bDelay)
{
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->RemoveControlBar(this);
        return;
    }
    RemoveDefaultSlider();
    if (CVizoDockManager* pManager = GetDockSiteManager())
        pManager->RemoveControlBarFromDockManager(this, FALSE, !bDelay);
    // With bDelay the layout is left to the caller. DockNextToPane passes TRUE, since it inserts
    // the pane elsewhere at once and lays out the frame a single time at the end.
    if (!bDelay && !IsFloating())
        RecalcParentFrameLayout();
}

void CVizoDockingControlBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CVizoControlBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
    RecomputeActive();
}

// A pane is active while the keyboard focus is on it or on a window inside it. The look is
// refreshed only when the answer changes, so the repeated calls from UpdateCommandUI and the
// auto-hide timer do not repaint the caption each time.
void CVizoDockingControlBar::RecomputeActive()
{
    if (GetSafeHwnd() == nullptr)
        return;
    HWND hFocus = ::GetFocus();
    const BOOL bActive = hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bActive != m_bActive) {
        m_bActive = bActive;
        OnActiveStateChanged(m_bActive);
        SendMessage(WM_NCPAINT);
    }
}

// A pane reports the size it has now, whatever stretch or direction is asked for; 0 by 0 without a
// window.
CSize CVizoDockingControlBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

BOOL CVizoDockingControlBar::CanFloatByDrag(CRect /*rectFloat*/, int nDockMethod)
{
    // A drag by mouse has now turned into floating, so the waiting state set at the button press
    // ends.
    if (nDockMethod == VIZO_DM_MOUSE)
        m_bPrepareToFloat = FALSE;
    return TRUE;
}

void CVizoDockingControlBar::DrawDragFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirstTime)
{
    const CSize size(1, 1);
    const HWND hDesktop = ::GetDesktopWindow();
    // The frame is drawn on the desktop itself. DCX_LOCKWINDOWUPDATE lets that drawing through
    // even while LockWindowUpdate holds back other output.
    const HDC hdc = ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (hdc == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(hdc);
    // DrawDragRect draws by inverting, so the old rectangle must be exactly the one drawn last for
    // it to vanish. A null new rectangle becomes an empty one and only wipes the old frame; the
    // first call has nothing to wipe and passes no old rectangle.
    const CRect rectNew = lpRectNew != nullptr ? CRect(*lpRectNew) : CRect();
    pDC->DrawDragRect(rectNew, size, bFirstTime ? nullptr : lpRectOld, size);
    ::ReleaseDC(hDesktop, hdc);
}

BOOL CVizoDockingControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    m_bPrepareToFloat = TRUE;
    return CVizoControlBar::EnterDragMode(bChangeHotPoint);
}

// Remembers where the pane stands so that it can come back later. In a multi mini frame the frame
// records the place; a plain mini frame records nothing. A docked pane leaves it to its slider, so
// this has to run before the slider is dropped.
void CVizoDockingControlBar::StoreRecentDockInfo()
{
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMiniFrame))
            pMulti->StoreRecentDockInfo(this);
        return;
    }
    if (CVizoSlider* pSlider = GetDefaultSlider())
        pSlider->StoreRecentDockInfo(this);
}

void CVizoDockingControlBar::Serialize(CArchive& ar)
{
    CVizoControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        // The rectangles are brought up to date before they are written: the floating one from the
        // mini frame around the pane, or the docked one from the pane itself. The one that does
        // not apply keeps its last value.
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectRecentFloatingRect);
        else if (GetSafeHwnd() != nullptr)
            UpdateRecentDockedRect();
        // Nine LONGs follow the base class's data: the floating rectangle in 0 to 3, the docked
        // one in 4 to 7 and the floating state in 8. Loading reads them back by position alone, so
        // number and order must stay equal on both sides.
        const CRect& rf = m_recentDockInfo.m_rectRecentFloatingRect;
        const CRect& rd = m_recentDockInfo.GetRecentRect(TRUE);
        ar << static_cast<LONG>(rf.left) << static_cast<LONG>(rf.top) << static_cast<LONG>(rf.right)
           << static_cast<LONG>(rf.bottom);
        ar << static_cast<LONG>(rd.left) << static_cast<LONG>(rd.top) << static_cast<LONG>(rd.right)
           << static_cast<LONG>(rd.bottom);
        ar << static_cast<LONG>(m_bRecentFloatingState);
    } else {
        LONG v[9] = {};
        for (LONG& x : v)
            ar >> x;
        m_recentDockInfo.m_rectRecentFloatingRect = CRect(v[0], v[1], v[2], v[3]);
        // The docked rectangle goes both into the pane's own field and into the dock info, the
        // place DockByMethod reads it from.
        m_rectRecentDocked = CRect(v[4], v[5], v[6], v[7]);
        m_recentDockInfo.GetRecentRect(TRUE) = m_rectRecentDocked;
        m_bRecentFloatingState = v[8];
    }
}

void CVizoDockingControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    // A pane without tabs has no tab area. HitTest relies on the empty rectangles: no point lies
    // in them and they do not shrink the docking area.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

BOOL CVizoDockingControlBar::CanAcceptMiniFrame(CWnd* pMiniFrame) const
{
    auto* pFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, pMiniFrame);
    return pFrame != nullptr && pFrame->CanBeAcceptedBy(this);
}

void CVizoDockingControlBar::CopyDockingPaneState(CVizoDockingControlBar* pOther)
{
    if (pOther == nullptr)
        return;
    CopyControlBarState(pOther);
    m_rectRestored = pOther->m_rectRestored;
    m_nSlideStyle = pOther->m_nSlideStyle;
    m_nLastPercent = pOther->m_nLastPercent;
    m_bEnableAutoHideAll = pOther->CanAutoHideAll();
}

void CVizoDockingControlBar::GetTabDisplayInfo(CString& strLabel, CString& strToolTip, HICON& hIcon, UINT& uiExtra)
{
    GetPaneText(strLabel, 4);
    strToolTip.Empty();
    hIcon = GetBarIcon(FALSE);
    uiExtra = 0;
}

CVizoMDIChildWnd* CVizoDockingControlBar::CreateTabbedDocumentFrame()
{
    // The MDI frame makes the child itself (its tabbed-document operation).
    return nullptr;
}

void CVizoDockingControlBar::GetPaneText(CString& strText, int /*nKind*/) const
{
    // The kind is not used here, so the window text serves them all. Callers pass 0 for the
    // caption, 2 for a tab label and 4 for the tab display. Without a window the text is empty.
    strText.Empty();
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);
}

void CVizoDockingControlBar::GetBarText(CWnd* pWnd, CString& strText, int nKind)
{
    strText.Empty();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pWnd))
        pPane->GetPaneText(strText, nKind);
    else
        pWnd->GetWindowText(strText);
}

// Records which tab group the pane belongs to. The slider asked is the group's, not the pane's,
// because the group is what stands in the docking layout. Outside a tab group nothing happens.
void CVizoDockingControlBar::StoreRecentTabRelation()
{
    CVizoBaseTabbedBar* pTabbed = GetParentTabbedBar();
    if (pTabbed == nullptr)
        return;
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pMiniFrame))
            pMulti->StoreRecentTabRelation(this, pTabbed);
        return;
    }
    if (CVizoSlider* pSlider = pTabbed->GetDefaultSlider())
        pSlider->StoreRecentTabRelation(this, pTabbed);
}

// Writes a pane's label onto its tab; a null pane means this one. With bRefresh the label is first
// taken from the pane's text, without it the stored label is used. An empty label or a pane that
// is not a tab changes nothing.
void CVizoDockingControlBar::UpdateTabLabel(CVizoDockingControlBar* pBar, BOOL bRefresh)
{
    if (pBar == nullptr)
        pBar = this;
    if (bRefresh)
        pBar->GetPaneText(pBar->m_strTabLabel, 2);
    HWND hWndTab = nullptr;
    CVizoBaseTabWnd* pTabWnd = pBar->GetParentTabWnd(hWndTab);
    if (pTabWnd == nullptr || pBar->m_strTabLabel.IsEmpty())
        return;
    const int nTab = pTabWnd->GetTabFromHwnd(hWndTab);
    if (nTab >= 0) {
        pTabWnd->SetTabLabel(nTab, pBar->m_strTabLabel);
        pTabWnd->RedrawWindow();
    }
}

void CVizoDockingControlBar::UpdateSizeShareForShow()
{
    // Raises the share by 1 at each showing and holds it at 50: 10 becomes 11, 49 becomes 50, and
    // both 50 and 80 become 50.
    m_nLastPercent = m_nLastPercent >= 50 ? 50 : m_nLastPercent + 1;
}

// ---------------------------------------------------------------------------
// Caption, buttons and the non-client area

int CVizoDockingControlBar::CalcCaptionHeight() const
{
    if (!m_bHasCaption)
        return 0;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // The global data record keeps one set of text metrics; the large
    // caption font of some looks uses the same height.
    const int nText = 2 * m_nCaptionVertMargin + gd.m_nTextHeightHorz - gd.m_nTextMarginsHorz + 3;
    return std::max(nText, static_cast<int>(GetCaptionButtonSize().cy));
}

// The menu image with its margins on both sides, plus whatever the look adds. Caption height and
// button layout both start from this size, which is why a button fits the caption.
CSize CVizoDockingControlBar::GetCaptionButtonSize()
{
    CSize size = CVizoMenuImages::GetImageSize();
    size.cx += 2 * CVizoCaptionButton::m_nButtonMargin;
    size.cy += 2 * CVizoCaptionButton::m_nButtonMarginVert;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        const CSize extra = pVM->GetCaptionButtonExtraSize();
        size.cx += extra.cx;
        size.cy += extra.cy;
    }
    return size;
}

// The longer side of the menu image plus 4 pixels scaled by DPI. It is the thickness of a scroll
// button; the length follows the pane.
int CVizoDockingControlBar::GetScrollButtonSize()
{
    const CSize size = CVizoMenuImages::GetImageSize();
    return std::max(size.cx, size.cy) + CVizoGlobalUtils::ScaleByDPI(4);
}

void CVizoDockingControlBar::SetCaptionButtons()
{
    // Old buttons go first, so a repeated call does not double them. The order of the three is
    // also their order on screen, from the right edge inwards.
    RemoveCaptionButtons();
    m_arrButtons.push_back(new CVizoCaptionButton(VIZO_HTCLOSE));
    m_arrButtons.push_back(new CVizoCaptionButton(VIZO_HTPIN));
    m_arrButtons.push_back(new CVizoCaptionButton(VIZO_HTMENU));
    // The scroll buttons are made once and kept. Their order of up, down, left and right is used
    // as index 0 to 3 by the layout and as bit number by GetScrollButtonsState. They start hidden
    // until RepositionScrollButtons finds something to scroll.
    if (m_arrScrollButtons.empty()) {
        for (UINT nHit : {VIZO_HTSCROLLUP, VIZO_HTSCROLLDOWN, VIZO_HTSCROLLLEFT, VIZO_HTSCROLLRIGHT}) {
            auto* p = new CVizoDockingBarScrollButton(nHit);
            p->m_bIsLeft = nHit == VIZO_HTSCROLLUP || nHit == VIZO_HTSCROLLLEFT;
            p->m_bHidden = TRUE;
            m_arrScrollButtons.push_back(p);
        }
    }
}

void CVizoDockingControlBar::RemoveCaptionButtons()
{
    for (CVizoCaptionButton* p : m_arrButtons)
        delete p;
    m_arrButtons.clear();
    // Both codes are cleared with the buttons, so a later mouse message or timer tick does not
    // take a deleted button for hot or pressed.
    m_nHotHit = 0;
    m_nPressedHit = 0;
}

// Looks through the caption buttons first, then the scroll buttons. The arrays keep ownership, so
// the pointer is good only until RemoveCaptionButtons or the destructor runs.
CVizoCaptionButton* CVizoDockingControlBar::FindButtonById(UINT nHit) const
{
    for (CVizoCaptionButton* p : m_arrButtons)
        if (p->m_nHit == nHit)
            return p;
    for (CVizoDockingBarScrollButton* p : m_arrScrollButtons)
        if (p->m_nHit == nHit)
            return p;
    return nullptr;
}

void CVizoDockingControlBar::EnableCaptionButton(UINT nHit, BOOL bEnable)
{
    if (CVizoCaptionButton* p = FindButtonById(nHit))
        p->m_bEnabled = bEnable;
}

void CVizoDockingControlBar::RedrawCaptionButton(CVizoCaptionButton* pButton)
{
    if (pButton == nullptr || !pButton->m_bEnabled || GetSafeHwnd() == nullptr)
        return;
    // m_rectRedraw tells DrawNonClientArea to limit its output to this one button. It works only
    // because SendMessage paints before it returns: a posted message would find the rectangle
    // already empty and repaint the whole frame.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

CVizoCaptionButton* CVizoDockingControlBar::HitTestButtons(CPoint ptScreen) const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Button rectangles count from the window's top left corner and are moved to the screen for
    // the test. A button at (170, 3) in a window at (500, 300) is hit from (670, 303) on. Hidden
    // buttons are passed over, and a caption button wins over a scroll button.
    for (CVizoCaptionButton* p : m_arrButtons) {
        if (p->m_bHidden)
            continue;
        CRect r = p->GetRect();
        r.OffsetRect(rectWnd.TopLeft());
        if (r.PtInRect(ptScreen))
            return p;
    }
    const int nBorder = 0;
    for (CVizoDockingBarScrollButton* p : m_arrScrollButtons) {
        if (p->m_bHidden)
            continue;
        CRect r = p->GetRect();
        r.OffsetRect(rectWnd.left, rectWnd.top - nBorder);
        if (r.PtInRect(ptScreen))
            return p;
    }
    return nullptr;
}

void CVizoDockingControlBar::UpdateTooltipRects()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Tooltip areas are in client coordinates, where the caption lies above the origin. Under a 20
    // pixel caption the window's corner becomes (0, -20), and a button at y 3 gets an area that
    // starts at y -17.
    ScreenToClient(rectWnd);
    const int nTools = m_pToolTip->GetToolCount();
    // The loop also stops at the number of tools, since the tooltip may have been made with fewer
    // entries than there are buttons now.
    for (int i = 0; i < static_cast<int>(m_arrButtons.size()) && i < nTools; ++i) {
        CRect r = m_arrButtons[static_cast<size_t>(i)]->GetRect();
        r.OffsetRect(rectWnd.TopLeft());
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), r);
    }
}

void CVizoDockingControlBar::CreateCaptionToolTip()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kPaneTooltipKind) || m_pToolTip == nullptr)
        return;
    // The tools start with empty areas and no text. UpdateTooltipRects gives them their places,
    // and LPSTR_TEXTCALLBACK makes the tooltip ask for each text through WM_NOTIFY, which
    // WindowProc hands to OnNeedTipText.
    for (size_t i = 0; i < m_arrButtons.size(); ++i)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), static_cast<UINT_PTR>(i + 1));
}

// The caption strip with the window's own corner as origin; empty when the pane shows no caption
// or has no window.
CRect CVizoDockingControlBar::GetCaptionRectInWindow() const
{
    const int nHeight = GetCaptionHeight();
    if (nHeight <= 0 || GetSafeHwnd() == nullptr)
        return CRect();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    return CRect(rectWnd.left, rectWnd.top, rectWnd.right, rectWnd.top + nHeight);
}

// Places the caption buttons in two passes: the first sets the right-aligned ones from the right
// edge inwards, the second hides those that are not wanted and sets the left-aligned ones in the
// room that is left. Coordinates count from the window's corner, as HitTestButtons and the drawing
// expect.
void CVizoDockingControlBar::LayoutCaptionButtons(const CRect& rectWindow, int nCaptionHeight)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bShowMenu = pVM != nullptr && pVM->m_bCaptionMenuButton;
    const CSize sizeButton = GetCaptionButtonSize();
    // Centres the button in the caption: 22 high with a button of 18 leaves 2 above it, less the
    // non-client offset.
    const int y = rectWindow.top + (nCaptionHeight - sizeButton.cy) / 2 - m_nNonClientOffset;
    int xRight = rectWindow.right - m_nCaptionHorzMargin - sizeButton.cx;
    int xLeft = rectWindow.left + m_nCaptionHorzMargin;
    // A hidden button takes no slot. With the right edge at 200, a margin of 2 and buttons 18
    // wide, close stands at 180, pin at 160 and menu at 140; without the pin, the menu button
    // moves up to 160.
    for (CVizoCaptionButton* p : m_arrButtons) {
        p->m_bPushed = FALSE;
        p->m_bFocused = FALSE;
        BOOL bHide = nCaptionHeight < 1;
        if (m_bHideDisabledButtons) {
            if (p->m_nHit == VIZO_HTPIN && !CanAutoHide())
                bHide = TRUE;
            if (p->m_nHit == VIZO_HTCLOSE && !CanBeClosed())
                bHide = TRUE;
        }
        if (p->m_nHit == VIZO_HTMENU && !bShowMenu)
            bHide = TRUE;
        if (bHide || p->m_bLeftAlign)
            continue;
        p->Move(CPoint(xRight, y), FALSE);
        xRight -= sizeButton.cx + 2;
    }
    // The same test for hiding is made again because the first pass only skips unwanted buttons.
    // They must also be moved to a hidden state here, or they would keep their old place and still
    // answer the mouse.
    for (CVizoCaptionButton* p : m_arrButtons) {
        BOOL bHide = nCaptionHeight < 1;
        if (m_bHideDisabledButtons) {
            if (p->m_nHit == VIZO_HTPIN && !CanAutoHide())
                bHide = TRUE;
            if (p->m_nHit == VIZO_HTCLOSE && !CanBeClosed())
                bHide = TRUE;
        }
        if (p->m_nHit == VIZO_HTMENU && !bShowMenu)
            bHide = TRUE;
        if (!p->m_bLeftAlign) {
            if (bHide)
                p->Move(CPoint(0, 0), TRUE);
            continue;
        }
        // Left-aligned buttons give way to the right-aligned ones.
        if (bHide || xLeft + sizeButton.cx > xRight + sizeButton.cx) {
            p->Move(CPoint(0, 0), TRUE);
            continue;
        }
        p->Move(CPoint(xLeft, y), FALSE);
        xLeft += sizeButton.cx + 2;
    }
}

void CVizoDockingControlBar::RepositionScrollButtons()
{
    // All four are hidden first, so that each early return below leaves the pane without scroll
    // buttons instead of with stale ones.
    for (CVizoDockingBarScrollButton* p : m_arrScrollButtons) {
        p->m_bHidden = TRUE;
        p->m_rect.SetRectEmpty();
    }
    if (GetSafeHwnd() == nullptr || m_arrScrollButtons.size() < 4)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    const int s = GetScrollButtonSize();
    // A pane less than three button sizes wide or high gets no scroll buttons: with a size of 20
    // that is anything under 60 pixels.
    if (rectWnd.Width() < 3 * s || rectWnd.Height() < 3 * s)
        return;
    const int nTop = rectWnd.top + GetCaptionHeight() - m_nNonClientOffset;
    CVizoDockingBarScrollButton* pUp = m_arrScrollButtons[0];
    CVizoDockingBarScrollButton* pDown = m_arrScrollButtons[1];
    CVizoDockingBarScrollButton* pLeft = m_arrScrollButtons[2];
    CVizoDockingBarScrollButton* pRight = m_arrScrollButtons[3];
    const BOOL bLeft = HasHorzScrollButton(TRUE);
    const BOOL bRight = HasHorzScrollButton(FALSE);
    // The up and down buttons run between the side buttons, and the side buttons between them, so
    // no two overlap. In a pane 200 wide with a size of 20 and all four shown, the upper one spans
    // 20 to 180. Where a side button is missing, the upper one reaches the edge.
    const int xFrom = rectWnd.left + (bLeft ? s : 0);
    const int xTo = rectWnd.right - (bRight ? s : 0);
    const BOOL bUp = HasVertScrollButton(TRUE);
    const BOOL bDown = HasVertScrollButton(FALSE);
    if (bUp) {
        pUp->m_rect = CRect(xFrom, nTop, xTo, nTop + s);
        pUp->m_bHidden = FALSE;
    }
    if (bDown) {
        pDown->m_rect = CRect(xFrom, rectWnd.bottom - s, xTo, rectWnd.bottom);
        pDown->m_bHidden = FALSE;
    }
    // The side buttons start below the caption and the upper button and end above the lower one.
    const int yFrom = nTop + (bUp ? s : 0);
    const int yTo = rectWnd.bottom - (bDown ? s : 0);
    if (bLeft) {
        pLeft->m_rect = CRect(rectWnd.left, yFrom, rectWnd.left + s, yTo);
        pLeft->m_bHidden = FALSE;
    }
    if (bRight) {
        pRight->m_rect = CRect(rectWnd.right - s, yFrom, rectWnd.right, yTo);
        pRight->m_bHidden = FALSE;
    }
}

// Cuts the visible scroll buttons off the client rectangle. It reads the rectangles that
// RepositionScrollButtons has just set, so that call must come first.
void CVizoDockingControlBar::TakeScrollButtonsOff(CRect& rectClient) const
{
    if (m_arrScrollButtons.size() < 4)
        return;
    if (!m_arrScrollButtons[0]->m_bHidden)
        rectClient.top += m_arrScrollButtons[0]->m_rect.Height();
    if (!m_arrScrollButtons[1]->m_bHidden)
        rectClient.bottom -= m_arrScrollButtons[1]->m_rect.Height();
    if (!m_arrScrollButtons[2]->m_bHidden)
        rectClient.left += m_arrScrollButtons[2]->m_rect.Width();
    if (!m_arrScrollButtons[3]->m_bHidden)
        rectClient.right -= m_arrScrollButtons[3]->m_rect.Width();
    // A pane smaller than its buttons would end with its right edge left of its left one; it gets
    // an empty client area instead.
    rectClient.right = std::max(rectClient.right, rectClient.left);
    rectClient.bottom = std::max(rectClient.bottom, rectClient.top);
}

BOOL CVizoDockingControlBar::GetScrollButtonsState() const
{
    // One bit for each visible button: up 1, down 2, left 4, right 8, so up and left together give
    // 5. Callers compare the value before and after a change, because a different set of buttons
    // means a different client area.
    BOOL bState = 0;
    int nBit = 1;
    for (CVizoDockingBarScrollButton* p : m_arrScrollButtons) {
        if (!p->m_bHidden)
            bState |= nBit;
        nBit <<= 1;
    }
    return bState;
}

void CVizoDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The buttons go by the new window rectangle: while the window is sized
    // GetWindowRect still answers the old one.
    CRect rectWnd(lpncsp->rgrc[0]);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    // The base class cuts its borders first; caption and scroll buttons then come off what is
    // left.
    CVizoControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    CRect rectClient(lpncsp->rgrc[0]);
    // A floating pane shows no caption of its own, so its buttons are hidden and the client area
    // keeps that height.
    if (IsFloating()) {
        for (CVizoCaptionButton* p : m_arrButtons)
            p->Move(CPoint(0, 0), TRUE);
    } else {
        const int nHeight = GetCaptionHeight();
        rectClient.top += nHeight;
        LayoutCaptionButtons(rectWnd, nHeight);
    }
    rectClient.right = std::max(rectClient.right, rectClient.left);
    rectClient.bottom = std::max(rectClient.bottom, rectClient.top);
    // First the buttons get their places, then the client area gives up the room. With a caption
    // of 22 and an upper scroll button of 20 the client area starts 42 below the pane's top.
    // OnSize places the buttons again once the window has its new size.
    RepositionScrollButtons();
    TakeScrollButtonsOff(rectClient);
    lpncsp->rgrc[0] = rectClient;
    // The buttons have moved, so the tooltip areas follow them.
    UpdateTooltipRects();
}

void CVizoDockingControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    DrawNonClientArea(&dc);
}

void CVizoDockingControlBar::OnPaint()
{
    // The client area belongs to the pane's children: painting only
    // validates it.
    CPaintDC dc(this);
}

void CVizoDockingControlBar::FillNonClientBackground(CDC* pDC, CRect rect)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillBarBackground(pDC, this, rect, rect, TRUE);
}

void CVizoDockingControlBar::DrawNonClientArea(CDC* pDCPaint)
{
    if (pDCPaint == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // The client rectangle has to be shifted first: the next line sets the window's origin to
    // zero, and the offset would be lost.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);

    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = pDCPaint;
    CBitmap* pOldBmp = nullptr;
    // The frame is put together in a bitmap and copied in one go. If the bitmap or its DC cannot
    // be made, pDC stays the window's own DC and the drawing goes straight to the screen.
    if (dcMem.CreateCompatibleDC(pDCPaint) &&
        bmp.CreateCompatibleBitmap(pDCPaint, rectWindow.Width(), rectWindow.Height())) {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }

    // The clipping sits on the target DC, so the copy of the full bitmap at the end leaves the
    // child windows alone. During RedrawCaptionButton it is narrowed further to that one button.
    pDCPaint->ExcludeClipRect(rectClient);
    if (!m_rectRedraw.IsRectEmpty())
        pDCPaint->IntersectClipRect(m_rectRedraw);

    FillNonClientBackground(pDC, rectWindow);

    const int nHeight = GetCaptionHeight();
    if (nHeight > 0) {
        int nLeftScroll = 0;
        if (m_arrScrollButtons.size() >= 4 && !m_arrScrollButtons[2]->m_bHidden)
            nLeftScroll = m_arrScrollButtons[2]->m_rect.Width();
        CRect rectCaption = rectWindow;
        rectCaption.DeflateRect(0, 1);
        // The caption strip begins at the client area's left edge, moved out by a visible left
        // scroll button, so that it spans that button too. It ends 2 pixels short of the caption
        // height: a height of 22 gives a strip from 0 to 20.
        rectCaption.left = rectClient.left - nLeftScroll;
        rectCaption.top = rectWindow.top;
        rectCaption.bottom = rectWindow.top + nHeight - 2;
        DrawCaption(pDC, rectCaption);

        for (CVizoCaptionButton* p : m_arrButtons) {
            // The flag that a caption button knows as maximized is used here to carry the pin
            // state, so the pin button can tell whether the pane is in auto-hide.
            BOOL bMax = FALSE;
            if (p->m_nHit == VIZO_HTMENU)
                bMax = 1;
            else if (p->m_nHit == VIZO_HTPIN)
                bMax = m_bPinState;
            p->OnDraw(pDC, m_bActive, IsHorizontal(), bMax, FALSE);
            // DrawCaption lent the button its text colour for this one painting; -1 takes it back.
            p->m_clrForeground = static_cast<COLORREF>(-1);
        }
    }

    // Scroll buttons under the mouse are drawn in the second pass, over their neighbours.
    for (int nPass = 0; nPass < 2; ++nPass)
        for (CVizoDockingBarScrollButton* p : m_arrScrollButtons)
            if ((p->m_bFocused != 0) == (nPass == 1))
                p->OnDraw(pDC, m_bActive, IsHorizontal(), FALSE, FALSE);

    if (pDC == &dcMem) {
        pDCPaint->BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &dcMem, 0, 0, SRCCOPY);
        // The bitmap must leave the DC before the function ends: bmp is destroyed before dcMem,
        // and GDI does not delete a bitmap that is still selected.
        dcMem.SelectObject(pOldBmp);
    }
    pDCPaint->SelectClipRgn(nullptr);
}

void CVizoDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pVM == nullptr)
        return;
    // The title gets the room between the visible buttons. In a strip from 0 to 200 with buttons
    // at 160 and 180 the text area ends at 160, and after the 4 pixel margin it runs from 4 to
    // 156.
    CRect rectText = rectCaption;
    for (CVizoCaptionButton* p : m_arrButtons) {
        if (p->m_bHidden)
            continue;
        const CRect r = p->GetRect();
        if (p->m_bLeftAlign)
            rectText.left = std::max(rectText.left, r.right);
        else
            rectText.right = std::min(rectText.right, r.left);
    }
    // Font, colours and background mode set below, and whatever the look changes, are undone by
    // the RestoreDC at the end, so the buttons drawn next start from the old state.
    const int nSaved = pDC->SaveDC();
    const COLORREF clrText = pVM->OnFillDockingBarCaption(pDC, this, m_bActive, rectCaption);
    // The caption filling decides the text colour, and the buttons take it over. DrawNonClientArea
    // therefore has to call this before it draws them.
    for (CVizoCaptionButton* p : m_arrButtons)
        p->m_clrForeground = clrText;

    CString strText;
    GetPaneText(strText, 0);
    if (pVM->IsCaptionTextUpperCase())
        strText.MakeUpper();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->SelectObject(&VIZOGetGlobalData().m_fontRegular);
    rectText.OffsetRect(0, 1);
    rectText.DeflateRect(4, 0);
    pVM->OnDrawDockingBarCaptionText(pDC, this, m_bActive, strText, rectText);
    pDC->RestoreDC(nSaved);
}

// Takes a screen point and answers 0 for a point outside, the hit code of a button, HTCLIENT or
// HTCAPTION. The answer -2 means the pane has no opinion; OnNcHitTest then asks the default
// procedure.
int CVizoDockingControlBar::HitTestNonClient(CPoint point, BOOL bDetectCaption)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(point))
        return 0;
    // Buttons come before the client area, since the caption test further down would otherwise
    // claim their points.
    if (!m_bSuppressCaptionButtonHits) {
        if (CVizoCaptionButton* p = HitTestButtons(point))
            return static_cast<int>(p->m_nHit);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    if (!IsDocked())
        return -2;
    const int nHeight = GetCaptionHeight();
    // A docked pane reports its caption as client area unless the caller wants to know. Presses on
    // the caption then arrive as ordinary client messages, where OnLButtonDown starts the drag.
    // With the window's top at 300 and a height of 22 the caption covers y 301 to 322.
    if (point.y >= rectWnd.top + 1 && point.y < rectWnd.top + 1 + nHeight)
        return bDetectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CVizoDockingControlBar::OnNcHitTest(CPoint point)
{
    const int nHit = HitTestNonClient(point, FALSE);
    if (nHit == -2)
        return Default();
    return nHit;
}

// Follows the mouse over the buttons, given a screen point. It keeps m_nHotHit as the button under
// the mouse and repaints only the button left and the button entered.
void CVizoDockingControlBar::TrackCaptionButtons(CPoint point)
{
    if (PanePopupMenuOpen())
        return;
    CVizoCaptionButton* pHot = HitTestButtons(point);
    const UINT nNewHit = pHot != nullptr ? pHot->m_nHit : 0;
    // While one button is held down no other lights up: sliding off a pressed close button onto
    // the pin leaves the pin dark.
    if (pHot != nullptr)
        pHot->m_bFocused = m_nPressedHit == 0 || m_nPressedHit == nNewHit;
    if (nNewHit != m_nHotHit) {
        CVizoCaptionButton* pOld = FindButtonById(m_nHotHit);
        if (pOld != nullptr)
            pOld->m_bFocused = FALSE;
        m_nHotHit = nNewHit;
        RedrawCaptionButton(pOld);
        RedrawCaptionButton(pHot);
    }
    // The mouse is captured while it is over a button, because without capture the pane would not
    // hear that it has left the window and the button would stay lit. While a button is pressed
    // the capture is left alone.
    if (m_nPressedHit == 0) {
        if (m_nHotHit != 0 && !m_bCaptionButtonsCaptured) {
            SetCapture();
            m_bCaptionButtonsCaptured = TRUE;
        } else if (m_nHotHit == 0 && m_bCaptionButtonsCaptured) {
            m_bCaptionButtonsCaptured = FALSE;
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
        }
    }
}

// Puts all button state back: pressed, hot, scroll timer and capture. OnLButtonUp, OnCancelMode
// and OnContextMenu use it, so code that still needs the pressed or hot code has to copy it
// beforehand.
void CVizoDockingControlBar::StopCaptionButtonsTracking()
{
    if (m_nPressedHit != 0) {
        if (CVizoCaptionButton* p = FindButtonById(m_nPressedHit)) {
            p->m_bPushed = FALSE;
            RedrawCaptionButton(p);
        }
        KillTimer(VIZO_ID_TIMER_SCROLL);
        m_nPressedHit = 0;
    }
    if (m_nHotHit != 0) {
        if (CVizoCaptionButton* p = FindButtonById(m_nHotHit)) {
            p->m_bFocused = FALSE;
            RedrawCaptionButton(p);
        }
        m_nHotHit = 0;
    }
    // The capture may belong to a drag by now; then only the flag is cleared and the drag keeps
    // the mouse.
    if (m_bCaptionButtonsCaptured || ::GetCapture() == m_hWnd) {
        m_bCaptionButtonsCaptured = FALSE;
        if (::GetCapture() == m_hWnd && !m_bDragging)
            ReleaseCapture();
    }
    m_bCaptionButtonsCaptured = FALSE;
}

// ---------------------------------------------------------------------------
// Messages

int CVizoDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The buttons come before the tooltip, which adds one tool for each button it finds.
    SetCaptionButtons();
    CreateCaptionToolTip();
    return 0;
}

LRESULT CVizoDockingControlBar::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    // The message names the kinds of tooltip to renew as bits. If panes are among them, the
    // tooltip is made anew and its empty areas are filled in again.
    if ((static_cast<UINT>(wParam) & kPaneTooltipKind) != 0) {
        CreateCaptionToolTip();
        UpdateTooltipRects();
    }
    return 0;
}

BOOL CVizoDockingControlBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    auto* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    // The tooltip reads the text through a pointer after this function has returned, so the string
    // has to outlive the call. The next request overwrites it.
    static CString s_strPaneTip;
    const UINT nTool = static_cast<UINT>(pNMH->idFrom);
    s_strPaneTip.Empty();
    // A text set on the button itself goes before the standard one.
    if (nTool >= 1 && nTool <= m_arrButtons.size() &&
        m_arrButtons[nTool - 1]->GetCustomTooltip(s_strPaneTip)) {
        pTTT->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strPaneTip));
        return TRUE;
    }
    UINT nRes = 0;
    switch (nTool) {
    case kPaneToolClose:
        nRes = IDS_VIZO_CLOSEBAR;
        break;
    case kPaneToolPin:
        // With Ctrl held the pin acts on the whole side, as in OnPinButton, and the tip says so if
        // the pane takes part in that.
        nRes = PaneKeyDown(VK_CONTROL) && CanAutoHideAll() ? IDS_VIZO_AUTOHIDE_ALL : IDS_VIZO_AUTOHIDEBAR;
        break;
    case kPaneToolMenu:
        nRes = IDS_VIZO_MENU_BUTTON_TOOLTIP;
        break;
    default:
        return FALSE;
    }
    s_strPaneTip.LoadString(nRes);
    pTTT->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strPaneTip));
    return TRUE;
}

void CVizoDockingControlBar::OnSize(UINT nType, int cx, int cy)
{
    CVizoControlBar::OnSize(nType, cx, cy);
    // The set of scroll buttons is compared before and after the new layout. If it differs, the
    // client area has to change too, which only a frame change brings about.
    const BOOL bBefore = GetScrollButtonsState();
    RepositionScrollButtons();
    OnPaneLayoutChanged();
    const BOOL bAfter = GetScrollButtonsState();
    if (bBefore != bAfter) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The repaint is posted and not done here, so that it runs after the sizing in progress is
        // over.
        PostMessage(VIZO_WM_PANE_REDRAW_FRAME);
    } else if (bAfter != 0) {
        PostMessage(VIZO_WM_PANE_REDRAW_FRAME);
    }
}

LRESULT CVizoDockingControlBar::OnRedrawFrame(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return 0;
}

void CVizoDockingControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CVizoControlBar::OnSetFocus(pOldWnd);
}

LRESULT CVizoDockingControlBar::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The default procedure stores the text first; GetPaneText reads it back from the window
    // below. If storing fails, nothing is refreshed.
    const LRESULT lRes = Default();
    if (!lRes)
        return lRes;
    // The text shows in a different place in each state: on the tab, in the mini frame's title, on
    // the auto-hide bar or in the pane's own caption. Only that place is refreshed.
    if (IsTabbed() != nullptr) {
        CString strLabel;
        GetPaneText(strLabel, 2);
        if (m_strTabLabel.IsEmpty() || m_strTabLabel != strLabel) {
            HWND hWndTab = nullptr;
            CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab);
            if (pTabWnd != nullptr) {
                const int nTab = pTabWnd->GetTabFromHwnd(hWndTab);
                if (nTab >= 0) {
                    pTabWnd->SetTabLabel(nTab, strLabel);
                    pTabWnd->RedrawWindow();
                }
            }
        }
    } else if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else if (m_bPinState) {
        if (m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr)
            m_pAutoHideBar->RedrawWindow();
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RecalcParentFrameLayout();
    } else {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return lRes;
}

void CVizoDockingControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CVizoControlBar::OnSettingChange(uFlags, lpszSection);
    // New system settings may bring another text height, so the caption is measured again. A pane
    // without a caption, such as a tab, has height 0 here and must keep it.
    if (m_nCaptionHeight > 0)
        SetCaptionExtraHeight(TRUE);
}

LRESULT CVizoDockingControlBar::OnChangeVisualManager(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    VIZOGetGlobalData().UpdateSysColors();
    // The refresh puts the system's bar colours back: the look writes its
    // own over them again, or every bar would lose the look's palette.
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnUpdateSystemColors();
    if (m_nCaptionHeight > 0)
        SetCaptionExtraHeight(TRUE);
    return 0;
}

void CVizoDockingControlBar::OnClose()
{
    DestroyWindow();
}

void CVizoDockingControlBar::OnDestroy()
{
    // The timers and buttons go first, while the window still exists, so no tick reaches a pane
    // that is half taken down.
    KillTimer(VIZO_ID_TIMER_SLIDE_IN);
    KillTimer(VIZO_ID_TIMER_SLIDE_OUT);
    KillTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK);
    KillTimer(VIZO_ID_TIMER_SCROLL);
    RemoveCaptionButtons();
    // The pane has to leave its frame, or its slider and dock manager, before the handle is gone;
    // otherwise they would keep an entry for a dead window. The delayed form skips the layout by
    // the pane itself.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->RemoveControlBar(this);
    } else {
        UndockControlBar(TRUE);
    }
    // An MDI child made for this pane has no content left. Its WM_CLOSE is posted, so it closes
    // after the pane's destruction has run to its end.
    if (IsMDITabbed()) {
        if (CVizoDockManager* pManager = GetDockSiteManager())
            pManager->RemoveMDITabbedBar(this);
        if (CWnd* pChild = GetParent())
            pChild->PostMessage(WM_CLOSE);
    }
    if (m_pToolTip != nullptr)
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    CVizoControlBar::OnDestroy();
}

LRESULT CVizoDockingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The caption buttons' tooltip asks here before any reflection to it.
    if (message == WM_NOTIFY && lParam != 0) {
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        if (pNMH->code == TTN_GETDISPINFOW && m_pToolTip != nullptr &&
            pNMH->hwndFrom == m_pToolTip->GetSafeHwnd() && OnNeedTipText(0, pNMH, &lResult))
            return lResult;
    }
    return CVizoControlBar::WindowProc(message, wParam, lParam);
}

BOOL CVizoDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // The tooltip watches the mouse only through messages relayed to it. The non-client ones
        // are in the list because the caption buttons lie outside the client area.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }

    // Escape breaks off a drag. The cases are tried in turn: smart docking under way, a drag of
    // the tab group this pane belongs to, then this pane's own waiting drag. The first that
    // applies sends WM_CANCELMODE and swallows the key; if none does, the base class gets it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        const int nMode = GetDockingMode();
        if ((nMode & VIZO_DT_SMART) != 0) {
            if (CVizoDockManager* pManager = GetDockSiteManager()) {
                if (pManager->IsSmartDockingStarted()) {
                    HWND hCapture = ::GetCapture();
                    // The pane's own frame being dragged takes the key itself
                    // (next in the walk) and puts the torn-off pane back.
                    CVizoMiniFrameWnd* pOwnFrame = GetParentMiniFrame(TRUE);
                    if (pOwnFrame != nullptr && pOwnFrame->GetSafeHwnd() == hCapture && pOwnFrame->IsMoving())
                        hCapture = nullptr;
                    // WM_CANCELMODE goes to the window that holds the mouse capture, as that one
                    // is running the drag, which need not be this pane.
                    if (hCapture != nullptr) {
                        ::PostMessageW(hCapture, WM_CANCELMODE, 0, 0);
                        return TRUE;
                    }
                }
            }
        }
        // For a tab it is the group that is being dragged: either the mini frame around it is
        // moving, or the group itself is waiting to float.
        if (IsTabbed() != nullptr) {
            if (CVizoBaseTabbedBar* pTabbed = GetParentTabbedBar()) {
                CVizoMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame(TRUE);
                if (pMiniFrame != nullptr && pMiniFrame->IsMoving()) {
                    pMiniFrame->PostMessage(WM_CANCELMODE);
                    return TRUE;
                }
                if (auto* pTabbedPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTabbed)) {
                    if (pTabbedPane->m_bPrepareToFloat) {
                        pTabbedPane->PostMessage(WM_CANCELMODE);
                        return TRUE;
                    }
                }
            }
        }
        if ((nMode & VIZO_DT_STANDARD) != 0 && m_bPrepareToFloat) {
            PostMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    return CVizoControlBar::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Mouse

void CVizoDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on a hot button ends here, even when the button is disabled, so it does not start
    // dragging the pane.
    if (m_nHotHit != 0) {
        CVizoCaptionButton* p = FindButtonById(m_nHotHit);
        if (p != nullptr && p->m_bEnabled) {
            SetFocus();
            m_nPressedHit = m_nHotHit;
            p->m_bPushed = TRUE;
            RedrawCaptionButton(p);
            // The range test relies on the four scroll codes being consecutive, 29 to 32. For them
            // a timer starts, and each tick in OnTimer scrolls one step while the button is held.
            if (m_nPressedHit >= VIZO_HTSCROLLUP && m_nPressedHit <= VIZO_HTSCROLLRIGHT)
                SetTimer(VIZO_ID_TIMER_SCROLL, static_cast<UINT>(m_nScrollTimeOutDefault), nullptr);
        }
        return;
    }

    CWnd* pOnlyChild = GetWindow(GW_CHILD);
    if (pOnlyChild != nullptr && pOnlyChild->GetNextWindow() == nullptr)
        pOnlyChild->SetFocus();

    // An auto-hide pane cannot be dragged, and a tab is left to its tab window. For other panes
    // m_bPrepareToFloat marks a press that may become a drag; OnMouseMove decides about it.
    if (!m_bPinState && IsTabbed() == nullptr) {
        if (CanFloat())
            m_bPrepareToFloat = TRUE;
        CVizoControlBar::OnLButtonDown(nFlags, point);
    }
    // The base class has run by now, so the window is checked before it is given the focus.
    if (::IsWindow(m_hWnd))
        SetFocus();
}

void CVizoDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // No button was pressed, so the release ends a drag or a simple click and belongs to the base
    // class.
    if (m_nPressedHit == 0) {
        m_bPrepareToFloat = FALSE;
        CVizoControlBar::OnLButtonUp(nFlags, point);
        return;
    }

    // The pressed code, the hot test and the button are fetched before StopCaptionButtonsTracking
    // sets both codes to zero.
    const UINT nPressed = m_nPressedHit;
    const BOOL bOverPressed = m_nHotHit == nPressed;
    CVizoCaptionButton* pButton = FindButtonById(nPressed);
    StopCaptionButtonsTracking();
    // Closing the pane or a command from its menu can destroy the window. The handle is copied so
    // that the checks below do not have to touch the pane's members.
    const HWND hWnd = m_hWnd;

    // The action runs only if the mouse is released over the same button it pressed; sliding off
    // before the release cancels it.
    if (bOverPressed && pButton != nullptr) {
        switch (nPressed) {
        case VIZO_HTMENU: {
            CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
            if (pVM != nullptr && pVM->m_bCaptionMenuButton) {
                CRect rectWnd;
                GetWindowRect(rectWnd);
                CRect r = pButton->GetRect();
                r.OffsetRect(rectWnd.TopLeft());
                // The button is drawn as dropped down before the menu opens and put back
                // afterwards, provided the window is still there. The menu opens 1 pixel below the
                // button, at its right edge in a right-to-left layout.
                pButton->m_bDroppedDown = TRUE;
                RedrawCaptionButton(pButton);
                const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
                ShowBarContextMenu(bRTL ? r.right : r.left, r.bottom + 1);
                if (::IsWindow(hWnd)) {
                    pButton->m_bDroppedDown = FALSE;
                    RedrawCaptionButton(pButton);
                }
            }
            break;
        }
        case VIZO_HTPIN:
            OnPinButton();
            break;
        case VIZO_HTCLOSE: {
            // The top-level frame may refuse; then the pane stays as it is and no close message is
            // sent.
            if (PaneFrameAllowsClose(VIZOGetTopLevelFrame(), this))
                OnPressCloseButton();
            break;
        }
        default:
            OnCaptionButtonClick(nPressed);
            break;
        }
    }
    if (::IsWindow(hWnd))
        Default();
}

void CVizoDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CVizoCaptionButton* pHit = HitTestButtons(ptScreen);
    if (auto* pScroll = DYNAMIC_DOWNCAST(CVizoDockingBarScrollButton, pHit)) {
        if (!pScroll->m_bHidden) {
            // The high byte carries the vertical code and the low byte the horizontal one, with
            // 0xFF in the half that is not used. A double click sends 6 or 7 there, where the
            // repeat timer in OnTimer sends 0 or 1.
            UINT uiCode = 0;
            switch (pScroll->m_nHit) {
            case VIZO_HTSCROLLUP:
                uiCode = 0x06FF;
                break;
            case VIZO_HTSCROLLDOWN:
                uiCode = 0x07FF;
                break;
            case VIZO_HTSCROLLLEFT:
                uiCode = 0xFF06;
                break;
            default:
                uiCode = 0xFF07;
                break;
            }
            OnScrollClient(uiCode);
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            return;
        }
    }
    // A pane in auto-hide has no place to jump to, and a double click on a caption button is no
    // wish to move the pane.
    if (m_bPinState || pHit != nullptr)
        return;

    if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, GetParentMiniFrame(TRUE))) {
        // The first click of the pair may have started a drag; it has to end before the pane
        // changes its home.
        EndDrag();
        CVizoDockingControlBar* pBar = this;
        // For a tab the whole group goes back, not the single pane.
        if (CVizoBaseTabbedBar* pTabbed = GetParentTabbedBar())
            pBar = pTabbed;
        pMulti->DockPaneToRecent(pBar);
        return;
    }

    // The opposite way: a docked pane returns to the multi mini frame it last floated in. The
    // frame is looked up by handle, so one that has been destroyed gives null, and the base class
    // takes the double click.
    CVizoMultiMiniFrameWnd* pRecentMulti = DYNAMIC_DOWNCAST(
        CVizoMultiMiniFrameWnd, CWnd::FromHandlePermanent(m_recentDockInfo.m_hRecentMiniFrame));
    if (pRecentMulti != nullptr && m_recentDockInfo.GetRecentContainer(FALSE) != nullptr && !IsFloating()) {
        EndDrag();
        // The pane leaves its slider before the mini frame takes it, so it is not listed in two
        // places.
        UndockControlBar(FALSE);
        pRecentMulti->AddRecentControlBar(this);
        OnAfterFloat();
        if (IsListedInBarMenu())
            pRecentMulti->SetFocus();
        return;
    }
    CVizoControlBar::OnLButtonDblClk(nFlags, point);
}

void CVizoDockingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    const BOOL bButtonDown = PaneKeyDown(VK_LBUTTON);
    const BOOL bHasCapture = ::GetCapture() == m_hWnd;
    // Drag flags, mouse button and capture can fall out of step, for instance when the release
    // went to another window. Then the drag is dropped and all flags are cleared. A button press,
    // or capture held for the caption buttons, is a different matter and is left alone.
    if (((m_bDragging && !bHasCapture) || (bHasCapture && !m_bDragging && m_bPrepareToFloat) ||
         (!bButtonDown && (m_bDragging || m_bPrepareToFloat))) &&
        m_nPressedHit == 0 && !m_bCaptionButtonsCaptured) {
        if (bHasCapture)
            ReleaseCapture();
        m_bDragging = FALSE;
        SetDragMode(FALSE);
        m_bPrepareToFloat = FALSE;
        KillTimer(VIZO_ID_TIMER_SCROLL);
        return;
    }

    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const int nMode = GetDockingMode();

    // Without the standard mode the pane itself tears off, once the mouse has moved far enough
    // from m_ptHot. With a system limit of 4 pixels and a press at x 100, x 104 still does nothing
    // and x 105 starts the floating.
    if (m_bPrepareToFloat && (nMode & VIZO_DT_STANDARD) == 0) {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        // The move counts only after the mouse has been seen inside the pane's window since the
        // press.
        if (rectWnd.PtInRect(ptScreen))
            m_bReadyToFloat = TRUE;
        CPoint ptHotScreen = m_ptHot;
        ClientToScreen(&ptHotScreen);
        const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
        const int cyDrag = ::GetSystemMetrics(SM_CYDRAG);
        if (m_bReadyToFloat &&
            (std::abs(ptScreen.x - ptHotScreen.x) > cxDrag || std::abs(ptScreen.y - ptHotScreen.y) > cyDrag)) {
            // A tab is detached by its tab window, which has to give up the tab as well; other
            // panes float themselves.
            if (IsTabbed() != nullptr) {
                HWND hWndTab = nullptr;
                if (CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab))
                    pTabWnd->DetachTab(VIZO_DM_MOUSE, pTabWnd->GetTabFromHwnd(hWndTab));
            } else {
                CRect rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
                if (m_bFloatAtCurrentPosition) {
                    // The floating frame starts where the pane stands, grown on each side by the
                    // non-client offset and 1 pixel.
                    rectFloat = rectWnd;
                    rectFloat.InflateRect(m_nNonClientOffset + 1, m_nNonClientOffset + 1);
                }
                FloatControlBar(rectFloat, VIZO_DM_MOUSE, TRUE);
            }
            m_bPrepareToFloat = FALSE;
            m_bReadyToFloat = FALSE;
            return;
        }
        OffsetBarRect(0, 0);
        return;
    }
    // In the standard mode the base class watches the distance and runs the drag.
    if (m_bPrepareToFloat && (nMode & VIZO_DT_STANDARD) != 0) {
        CVizoControlBar::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bDragging) {
        CVizoControlBar::OnMouseMove(nFlags, point);
        return;
    }
    TrackCaptionButtons(ptScreen);
}

void CVizoDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // The point of a non-client message is already in screen coordinates, so it needs no
    // conversion as in OnMouseMove.
    if (!m_bPrepareToFloat)
        TrackCaptionButtons(point);
    CVizoControlBar::OnNcMouseMove(nHitTest, point);
}

void CVizoDockingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A docked pane must not be moved by the system's own caption handling; only a floating one
    // passes the press on.
    if (IsDocked())
        return;
    CVizoControlBar::OnNcLButtonDown(nHitTest, point);
}

void CVizoDockingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CVizoControlBar::OnRButtonDown(nFlags, point);
}

BOOL CVizoDockingControlBar::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // An open menu has the wheel to itself: the message counts as handled and the pane under it
    // stays still.
    if (PanePopupMenuOpen())
        return TRUE;
    if (PaneKeyDown(VK_SHIFT) || PaneKeyDown(VK_CONTROL))
        return FALSE;
    // The pane scrolls by wheel only where it shows there is something to scroll. Without vertical
    // scroll buttons the base class takes the message.
    const BOOL bUp = HasVertScrollButton(TRUE);
    const BOOL bDown = HasVertScrollButton(FALSE);
    if (!bUp && !bDown)
        return CVizoControlBar::OnMouseWheel(nFlags, zDelta, pt);
    const BOOL bBefore = GetScrollButtonsState();
    // A turn moves one step, whatever the size of zDelta. A turn in a direction that has no button
    // left is handed on to the shared wheel handling.
    if (zDelta > 0 && bUp)
        OnScrollClient(0x00FF);
    else if (zDelta < 0 && bDown)
        OnScrollClient(0x01FF);
    else
        return VIZOGetGlobalUtils().ProcessMouseWheel(MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
    RepositionScrollButtons();
    if (bBefore != GetScrollButtonsState())
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

void CVizoDockingControlBar::OnCancelMode()
{
    // The button state is put back and the waiting drag dropped before the base class ends its own
    // drag.
    StopCaptionButtonsTracking();
    m_bPrepareToFloat = FALSE;
    CVizoControlBar::OnCancelMode();
}

void CVizoDockingControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // A press that may still become a drag opens no menu.
    if (m_bPrepareToFloat)
        return;
    StopCaptionButtonsTracking();
    CVizoControlBar::OnContextMenu(pWnd, point);
}

// ---------------------------------------------------------------------------
// Timers

void CVizoDockingControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case VIZO_ID_TIMER_SLIDE_IN:
    case VIZO_ID_TIMER_SLIDE_OUT: {
        const BOOL bOut = nIDEvent == VIZO_ID_TIMER_SLIDE_OUT;
        m_bIsSlidingIn = !bOut;
        // TRUE means the slide has reached its end. The timer stops before anything else, so no
        // further tick moves the pane while it is being repainted or hidden.
        if (RunDueSlideSteps(bOut)) {
            KillTimer(m_nSlideTimer);
            m_nSlideTimer = 0;
            ResetSlideState();
            CVizoSlider* pSlider = GetDefaultSlider();
            if (bOut) {
                RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                if (pSlider != nullptr)
                    pSlider->Invalidate();
                // Watching for the mouse to leave starts only once the pane is fully out, so it
                // cannot turn back halfway.
                m_nAutoHideConditionTimerID = SetTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK,
                                                       static_cast<UINT>(m_nAutoHideCheckInterval), nullptr);
            } else {
                // Both windows are hidden only after the last step; until then they have to be
                // seen moving.
                ShowWindow(SW_HIDE);
                if (pSlider != nullptr)
                    pSlider->ShowWindow(SW_HIDE);
            }
        }
        break;
    }
    case VIZO_ID_TIMER_AUTOHIDE_CHECK:
        // A result other than 0 means CheckAutoHideCondition has begun the slide in, and the
        // watching is over.
        if (CheckAutoHideCondition()) {
            KillTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK);
            m_nAutoHideConditionTimerID = 0;
        }
        break;
    case VIZO_ID_TIMER_SCROLL: {
        CVizoCaptionButton* p = FindButtonById(m_nPressedHit);
        // Scrolling pauses while the mouse is off the held button, but the timer goes on, so it
        // resumes when the mouse comes back.
        if (p == nullptr || m_nHotHit != m_nPressedHit || p->m_bHidden)
            break;
        UINT uiCode = 0;
        switch (m_nPressedHit) {
        case VIZO_HTSCROLLUP:
            uiCode = 0x00FF;
            break;
        case VIZO_HTSCROLLDOWN:
            uiCode = 0x01FF;
            break;
        case VIZO_HTSCROLLLEFT:
            uiCode = 0xFF00;
            break;
        case VIZO_HTSCROLLRIGHT:
            uiCode = 0xFF01;
            break;
        default:
            break;
        }
        if (uiCode == 0)
            break;
        // A scroll step can make a button appear or vanish, for example the lower one at the end
        // of the content. The client area then changes, and the held button is marked as pressed
        // and hot again afterwards.
        const BOOL bBefore = GetScrollButtonsState();
        OnScrollClient(uiCode);
        RepositionScrollButtons();
        if (bBefore != GetScrollButtonsState()) {
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            if (CVizoCaptionButton* pAgain = FindButtonById(m_nPressedHit)) {
                pAgain->m_bPushed = TRUE;
                pAgain->m_bFocused = TRUE;
            }
        }
        break;
    }
    default:
        break;
    }
    CVizoControlBar::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------
// Close, pin and visibility

void CVizoDockingControlBar::OnPressCloseButton()
{
    CWnd* pFrame = GetDockSiteFrameWnd();
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    // The frame is asked first, and an answer other than 0 stops the closing.
    if (pFrame != nullptr &&
        pFrame->SendMessage(VIZOMSG_DOVO_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    // Auto-hide has to end before the hiding, because ShowControlBar treats a pane in that mode in
    // a different way and returns without hiding its window.
    if (m_bPinState)
        SetAutoHideMode(FALSE, GetCurrentAlignment());
    ShowControlBar(FALSE, FALSE, FALSE);
    RecalcParentFrameLayout();
}

void CVizoDockingControlBar::OnPinButton()
{
    CVizoDockManager* pManager = GetDockSiteManager();
    CVizoSlider* pSlider = GetDefaultSlider();
    // A plain click switches this pane alone, and only if the dock manager allows auto-hide on the
    // slider's side. Both values are alignment bits, so one common bit is enough.
    if (!PaneKeyDown(VK_CONTROL) || !CanAutoHideAll()) {
        if (pSlider != nullptr && pManager != nullptr &&
            (pManager->GetEnabledAutoHideAlignment() & pSlider->GetCurrentAlignment()) != 0)
            SetAutoHideMode(!m_bPinState, pSlider->GetCurrentAlignment(), nullptr, TRUE);
        return;
    }
    // Ctrl acts on the whole side. Redrawing is off while the panes move one by one; without that
    // each step would show.
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite != nullptr)
        pDockSite->SetRedraw(FALSE);
    if (m_bPinState) {
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, GetAutoHideDockBarWnd()))
            pDockBar->RestoreAutoHidePanes(nullptr);
    } else if (pSlider != nullptr) {
        // The side and the list of panes are taken before the first pane changes. Each
        // SetAutoHideMode takes a pane out of this slider, so walking the slider's own container
        // would lose its place.
        const DWORD dwAlign = pSlider->GetCurrentAlignment();
        CObList lstBars;
        pSlider->GetVisibleBars(lstBars);
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
            CObject* pObj = lstBars.GetNext(pos);
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pObj);
            if (pPane != nullptr && pPane->CanAutoHideAll())
                pPane->SetAutoHideMode(TRUE, dwAlign, nullptr, FALSE);
        }
    }
    // The frame is checked again and redrawing turned back on, followed by one layout and one
    // repaint for all the moves.
    if (pDockSite != nullptr && ::IsWindow(pDockSite->GetSafeHwnd())) {
        pDockSite->SetRedraw(TRUE);
        if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pDockSite))
            pFrame->RecalcLayout();
        pDockSite->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
}

void CVizoDockingControlBar::UpdateAutoHideState()
{
    CVizoDockManager* pManager = GetDockSiteManager();
    CVizoSlider* pSlider = GetDefaultSlider();
    if (!CanAutoHide() || pSlider == nullptr || pManager == nullptr)
        return;
    if ((pManager->GetEnabledAutoHideAlignment() & pSlider->GetCurrentAlignment()) != 0)
        SetAutoHideMode(!m_bPinState, pSlider->GetCurrentAlignment(), nullptr, TRUE);
}

BOOL CVizoDockingControlBar::CanAutoHide() const
{
    // Three things are needed: the style bit, a slider to slide with and a dock manager that
    // allows auto-hide on the slider's side. In a mini frame the manager is found through the
    // frame's owner.
    if ((m_dwControlBarStyle & VIZO_CBRS_AUTOHIDE) == 0)
        return FALSE;
    CVizoSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr)
        return FALSE;
    CWnd* pParent = GetParent();
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        pParent = pMiniFrame->GetOwner();
    auto* pManager = dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pParent));
    if (pManager == nullptr)
        return FALSE;
    return (pManager->GetEnabledAutoHideAlignment() & pSlider->GetCurrentAlignment()) != 0;
}

BOOL CVizoDockingControlBar::IsBarVisible() const
{
    // A pane in auto-hide counts as not visible, even while it is slid out. In the hide-in-place
    // mode its toolbar's visibility stands for it.
    if (!m_bPinState)
        return CVizoControlBar::IsBarVisible();
    if (IsHidingForInPlace() && m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr)
        return m_pAutoHideBar->IsWindowVisible();
    return FALSE;
}

void CVizoDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // In auto-hide the window is not shown or hidden here; the auto-hide button slides it. In the
    // hide-in-place mode a pane still out is slid in first, then its button appears or goes.
    if (m_bPinState) {
        if (IsHidingForInPlace()) {
            if (!bShow && IsWindowVisible() && m_pAutoHideButton != nullptr)
                m_pAutoHideButton->SlidePane(FALSE);
            if (m_pAutoHideBar != nullptr)
                m_pAutoHideBar->ShowPaneButton(this, bShow, bDelay);
            return;
        }
        if (m_pAutoHideButton != nullptr)
            m_pAutoHideButton->SlidePane(TRUE);
        if (bShow && bActivate) {
            SetFocus();
            m_bActive = TRUE;
            OnActiveStateChanged(TRUE);
        }
        return;
    }

    // The base class does the showing for floating panes and tabs. A multi mini frame is told as
    // well, so it can share out its room anew.
    if (IsFloating() || IsTabbed() != nullptr) {
        CVizoControlBar::ShowControlBar(bShow, bDelay, bActivate);
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, GetParentMiniFrame(TRUE)))
            pMulti->OnShowControlBar(this, bShow);
        if (bDelay && IsTabbed() != nullptr)
            if (CVizoBaseTabbedBar* pTabbed = GetParentTabbedBar())
                pTabbed->RecalcBarLayout();
    } else if (IsMDITabbed()) {
        CWnd* pChild = GetParent();
        if (bShow) {
            if (pChild != nullptr && !pChild->IsWindowVisible())
                AttachToMDIFrameTabs(TRUE);
            ShowWindow(SW_SHOW);
        } else if (pChild != nullptr) {
            pChild->SendMessage(WM_CLOSE);
        }
        return;
    } else if ((IsWindowVisible() != 0) != (bShow != 0)) {
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        CVizoSlider* pSlider = GetDefaultSlider();
        // The pane is brought inside its group before the slider hears of it, and its share is
        // raised first, so the slider lays out with the new value.
        if (bShow && pSlider != nullptr)
            FitToSliderRect(pSlider);
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, GetParentMiniFrame(TRUE)))
            pMulti->OnShowControlBar(this, bShow);
        if (pSlider != nullptr) {
            if (bShow)
                UpdateSizeShareForShow();
            pSlider->OnShowControlBar(this, bShow);
            if (!bDelay)
                RecalcParentFrameLayout();
        }
    }

    // The tab is selected last, after the group has made it visible.
    if (bShow && bActivate && IsTabbed() != nullptr) {
        HWND hWndTab = nullptr;
        if (CVizoBaseTabWnd* pTabWnd = GetParentTabWnd(hWndTab)) {
            const int nTab = pTabWnd->GetTabFromHwnd(hWndTab);
            if (nTab >= 0)
                pTabWnd->SetActiveTab(nTab);
        }
    }
}

void CVizoDockingControlBar::AttachToMDIFrameTabs(BOOL bAttach)
{
    // Turns a pane into a tabbed document, if its dock site is an MDI frame. A tab sends its whole
    // group instead, and for a single pane FALSE does nothing.
    if (m_bPinState)
        return;
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pDockSite == nullptr || !VizoFrameNeighbour::Get().IsMDIFrameWnd(pDockSite))
        return;
    if (IsTabbed() != nullptr) {
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoTabbedControlBar, GetParentTabbedBar()))
            pTabbed->AttachToMDIFrameTabs(bAttach);
        return;
    }
    if (bAttach)
        VizoFrameNeighbour::Get().MakeTabbedDocument(pDockSite, this);
}

// ---------------------------------------------------------------------------
// Auto-hide

void CVizoDockingControlBar::SetAutoHideParents(CVizoAutoHideToolBar* pToolBar, CVizoAutoHideButton* pBtn)
{
    m_pAutoHideBar = pToolBar;
    m_pAutoHideButton = pBtn;
}

CWnd* CVizoDockingControlBar::GetAutoHideDockBarWnd() const
{
    if (m_pAutoHideBar == nullptr || m_pAutoHideBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return m_pAutoHideBar->GetParentDockBar();
}

// Gives the rectangle of a window in the client coordinates of the dock site. The slide code
// compares pane, slider and auto-hide bar, which only works in one common system.
CRect CVizoDockingControlBar::GetRectInDockSite(CWnd* pWnd) const
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return CRect();
    return PaneRectIn(pWnd, GetDockSiteFrameWnd());
}

CVizoAutoHideToolBar* CVizoDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CVizoAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    // Asking for the state the pane is already in changes nothing and gives back the toolbar
    // passed in.
    if ((bMode != 0) == (m_bPinState != 0))
        return pCurrAutoHideBar;

    if (!bMode) {
        if (m_pAutoHideBar == nullptr)
            return pCurrAutoHideBar;
        // The auto-hide bar restores the panes of this toolbar. If there is no such bar window,
        // the pane leaves the mode by itself.
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, GetAutoHideDockBarWnd()))
            pDockBar->RestoreAutoHidePanes(m_pAutoHideBar);
        else
            LeaveAutoHideMode(nullptr);
        return pCurrAutoHideBar;
    }

    CVizoDockManager* pManager = GetDockSiteManager();
    CWnd* pDockSite = GetDockSiteFrameWnd();
    if (pManager == nullptr || pDockSite == nullptr)
        return nullptr;

    // The order matters: the rectangle and the recorded place are read while the pane is still
    // docked. Undocking drops the slider and lets the frame lay itself out over the freed room.
    m_bPinState = TRUE;
    const CRect rectBefore = GetRectInDockSite(this);
    StoreRecentDockInfo();
    UndockControlBar(FALSE);

    // The old slider belonged to the docked group, so the pane gets one of its own. If that fails,
    // the flag is taken back and the pane returns to the place recorded just before.
    CVizoSlider* pSlider = CreateDefaultSlider(dwAlignment, pDockSite);
    if (pSlider == nullptr) {
        m_bPinState = FALSE;
        MoveToTarget(this, nullptr, VIZO_DM_DBL_CLICK);
        return nullptr;
    }
    SetDefaultSlider(pSlider->GetSafeHwnd());
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddControlBar(this);
    SetAlignment(dwAlignment);
    pSlider->SetAlignment(dwAlignment);
    // A slide out opens the pane to this rectangle, so it keeps the size it had while docked.
    m_rectRestored = rectBefore;

    CVizoAutoHideToolBar* pToolBar = pManager->AutoHideBar(this, pCurrAutoHideBar);
    // The auto-hide bar may have just taken its strip: the view gives way.
    RecalcParentFrameLayout();

    if (IsWindowVisible()) {
        pSlider->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        pDockSite->RedrawWindow(rectBefore, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        ShowWindow(SW_SHOW);
    }

    // With the timer the pane slides away step by step and the dock site gets the focus, since a
    // pane that holds the focus counts as active and would not hide. Without it the pane goes in
    // one jump, as when a whole side is hidden.
    if (bUseTimer) {
        m_nAutoHideConditionTimerID =
            SetTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK, static_cast<UINT>(m_nAutoHideCheckInterval), nullptr);
        Slide(FALSE, TRUE);
        pDockSite->SetFocus();
    } else {
        Slide(FALSE, FALSE);
    }

    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED);
    return pToolBar;
}

BOOL CVizoDockingControlBar::LeaveAutoHideMode(CVizoDockingControlBar* pFirstBarInGroup)
{
    // Timers and slide state go first; a tick during the move would slide a pane that is being
    // docked.
    KillTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK);
    m_nAutoHideConditionTimerID = 0;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    m_nSlideTimer = 0;
    ResetSlideState();
    // Cleared before the pane is docked and shown, because ShowControlBar would otherwise only
    // slide it.
    m_bPinState = FALSE;

    BOOL bActivate = FALSE;
    if (m_pAutoHideBar != nullptr) {
        // The option is read from the toolbar before the button is removed, as the pointer is not
        // used after that.
        bActivate = m_pAutoHideBar->GetOptionWord3();
        m_pAutoHideBar->RemovePaneButton(this);
    }
    m_pAutoHideBar = nullptr;
    m_pAutoHideButton = nullptr;

    // The slider goes as an auto-hide slider: it leaves the auto-hide list.
    RemoveDefaultSlider();

    // A pane with a partner joins it as a tab; without one it goes back to its recorded place.
    // That is how a group comes back together: the first pane docks and the others follow it.
    if (pFirstBarInGroup != nullptr) {
        AttachToTabWnd(pFirstBarInGroup, VIZO_DM_SHOW, bActivate);
    } else if (!MoveToTarget(this, nullptr, VIZO_DM_DBL_CLICK)) {
        return FALSE;
    }

    if (m_bShowingFromAutoHide) {
        ShowControlBar(TRUE, FALSE, bActivate);
        RecalcParentFrameLayout();
    }
    m_bShowingFromAutoHide = FALSE;
    return TRUE;
}

void CVizoDockingControlBar::ResetSlideState()
{
    // The step count stays: the steps the last slide took.
    m_bIsSliding = FALSE;
    m_bIsSlidingIn = FALSE;
}

void CVizoDockingControlBar::Slide(BOOL bSlideOut, BOOL bUseTimer)
{
    // Sliding is only for a pane in auto-hide. A slide still running and the watch timer are
    // stopped before a new one starts, so two timers never move the pane at once.
    if (!m_bPinState || GetSafeHwnd() == nullptr)
        return;
    if (m_nSlideTimer != 0)
        KillTimer(m_nSlideTimer);
    m_nSlideTimer = 0;
    KillTimer(VIZO_ID_TIMER_AUTOHIDE_CHECK);
    m_nAutoHideConditionTimerID = 0;

    CVizoSlider* pSlider = GetDefaultSlider();
    CVizoDockManager* pManager = GetDockSiteManager();
    // In a remote session each step would travel over the line, so the slide is done in one.
    const BOOL bOneStep = !bUseTimer || VIZOGetGlobalData().m_bIsRemoteSession;
    const DWORD dwAlign = GetCurrentAlignment();

    // Without a timer the full rectangle is saved for the next slide out, one step covers the
    // whole extent, and pane and slider are hidden at once.
    if (!bUseTimer) {
        m_rectRestored = GetRectInDockSite(this);
        m_nSlideStep = VizoSlideStep(VizoSlideExtent(m_rectRestored, dwAlign), TRUE);
        OnSlide(FALSE);
        ShowWindow(SW_HIDE);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_HIDE);
        ResetSlideState();
        return;
    }

    // Before a pane comes out the dock manager puts the other auto-hide panes away and lines up
    // the slider. Both windows have to be visible before the first step.
    if (bSlideOut) {
        if (pManager != nullptr) {
            pManager->HideAutoHideBars(this, FALSE);
            if (pSlider != nullptr)
                pManager->AlignAutoHideSlider(pSlider, FALSE);
        }
        ShowWindow(SW_SHOW);
        if (pSlider != nullptr)
            pSlider->ShowWindow(SW_SHOW);
    }

    // The pane comes above the view and its slider above the pane. In the move style the bars on
    // that side are raised over both, so the pane appears from under them.
    BringWindowToTop();
    if (pSlider != nullptr)
        pSlider->BringWindowToTop();
    if (m_nSlideStyle == VIZO_SLIDE_STYLE_MOVE && pManager != nullptr)
        pManager->BringBarsToTop(dwAlign, TRUE);

    m_nSlideTimer = SetTimer(bSlideOut ? VIZO_ID_TIMER_SLIDE_OUT : VIZO_ID_TIMER_SLIDE_IN,
                             static_cast<UINT>(m_nSlideTimerInterval), nullptr);

    // In the grow style the pane's own size changes as it slides, so the step is worked out from
    // the saved full rectangle. That is taken anew only for a slide in from rest: in the middle of
    // a slide it would store a half-open size.
    if (m_nSlideStyle == VIZO_SLIDE_STYLE_GROW) {
        if (!bSlideOut && !m_bIsSliding)
            m_rectRestored = GetRectInDockSite(this);
        m_nSlideStep = VizoSlideStep(VizoSlideExtent(m_rectRestored, dwAlign), bOneStep, m_nSlideSteps);
    } else {
        m_nSlideStep = VizoSlideStep(VizoSlideExtent(GetRectInDockSite(this), dwAlign), bOneStep, m_nSlideSteps);
    }
    // RunDueSlideSteps measures from this count and this time, so both restart with each slide.
    m_nSlideStepCount = 0;
    m_nSlideStart = PlatformGetClock();
    m_bIsSliding = TRUE;
    m_bIsSlidingIn = !bSlideOut;
}

BOOL CVizoDockingControlBar::RunDueSlideSteps(BOOL bSlideOut)
{
    // Step n is due n step times after the start: a late or coarse timer
    // catches up instead of stretching the slide. One step at least a tick.
    const ULONGLONG nElapsed = PlatformGetClock() - m_nSlideStart;
    // With a step time of 6 ms and 20 ms gone, 20 / 6 + 1 = 4 steps are due. If only one has been
    // made, this tick makes three more and the slide still ends on time. The lower bound of 1
    // keeps the division valid.
    const int nStepTime = std::max(1, std::max(m_nSlideTimerInterval, m_nSlideStepTime));
    const ULONGLONG nDue = nElapsed / static_cast<ULONGLONG>(nStepTime) + 1;
    do {
        // The step comes before the test, so the end position is noticed in the same tick that
        // reaches it.
        if (OnSlide(bSlideOut) == 0 || CheckStopSlideCondition(bSlideOut))
            return TRUE;
    } while (static_cast<ULONGLONG>(m_nSlideStepCount) < nDue && m_nSlideStepCount < 0x7FFF);
    return FALSE;
}

// Moves pane and slider by one step and answers 1, or 0 when there is nothing left to slide.
// VizoSlideOneStep changes the two rectangles in place, and the windows are then set to them.
int CVizoDockingControlBar::OnSlide(BOOL bSlideOut)
{
    CVizoSlider* pSlider = GetDefaultSlider();
    if (!m_bPinState && pSlider == nullptr)
        return 0;
    ++m_nSlideStepCount;
    CWnd* pDockSite = GetDockSiteFrameWnd();
    CRect rectPane = GetRectInDockSite(this);
    CRect rectSlider = GetRectInDockSite(pSlider);
    const CRect rectDockBar = GetRectInDockSite(GetAutoHideDockBarWnd());
    const BOOL bRTL = pDockSite != nullptr && (pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    VizoSlideOneStep(rectPane, rectSlider, rectDockBar, m_rectRestored, GetCurrentAlignment(), m_nSlideStyle,
                     m_nSlideStep, bSlideOut, bRTL);
    SetWindowPos(nullptr, rectPane.left, rectPane.top, rectPane.Width(), rectPane.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (pSlider != nullptr)
        pSlider->SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

BOOL CVizoDockingControlBar::CheckStopSlideCondition(BOOL bSlideOut)
{
    // A pane that has left auto-hide ends its slide whatever its position; otherwise the positions
    // decide.
    if (!m_bPinState)
        return TRUE;
    CWnd* pDockSite = GetDockSiteFrameWnd();
    const BOOL bRTL = pDockSite != nullptr && (pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    return VizoSlideFinished(GetRectInDockSite(this), GetRectInDockSite(GetAutoHideDockBarWnd()), m_rectRestored,
                             GetCurrentAlignment(), m_nSlideStyle, bSlideOut, bRTL);
}

// Slides the pane in if nothing holds it open and answers 1; any reason to stay gives 0, and the
// timer asks again. Reasons are the focus, switched-off animation, an open menu, a visible
// tooltip, or the mouse on the pane, its slider or its auto-hide button.
int CVizoDockingControlBar::CheckAutoHideCondition()
{
    RecomputeActive();
    if (m_bActive || m_bDisableAnimation || !m_bPinState || PanePopupMenuOpen())
        return 0;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && m_pToolTip->IsWindowVisible())
        return 0;

    CPoint pt;
    ::GetCursorPos(&pt);
    CVizoSlider* pSlider = GetDefaultSlider();
    const HWND hSlider = pSlider != nullptr ? pSlider->GetSafeHwnd() : nullptr;
    // The walk goes from the window under the mouse up through its parents, so the mouse over a
    // control inside the pane counts as being on the pane.
    for (HWND h = ::WindowFromPoint(pt); h != nullptr; h = ::GetParent(h)) {
        if (h == m_hWnd || (hSlider != nullptr && h == hSlider))
            return 0;
        if (DYNAMIC_DOWNCAST(CVizoToolTipCtrl, CWnd::FromHandlePermanent(h)) != nullptr)
            return 0;
    }
    CRect rectPane;
    GetWindowRect(rectPane);
    // The joined rectangle also covers the case where another window lies over the pane and the
    // walk above did not meet it.
    CRect rectUnion = rectPane;
    if (pSlider != nullptr) {
        CRect rectSlider;
        pSlider->GetWindowRect(rectSlider);
        rectUnion.UnionRect(rectPane, rectSlider);
    }
    if (rectUnion.PtInRect(pt))
        return 0;
    if (m_pAutoHideButton != nullptr && m_pAutoHideBar != nullptr && m_pAutoHideBar->GetSafeHwnd() != nullptr) {
        // The button is drawn by its toolbar and has no window, so its rectangle is moved to the
        // screen and tested by hand.
        CRect rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(rectButton);
        if (rectButton.PtInRect(pt))
            return 0;
    }
    Slide(FALSE, TRUE);
    return 1;
}

// ---------------------------------------------------------------------------
// Tabs

CVizoDockingControlBar* CVizoDockingControlBar::AttachToTabWnd(CVizoDockingControlBar* pTargetBar, int nDockMethod,
                                                               BOOL bSetActive,
                                                               CVizoDockingControlBar** ppTabbedControlBar)
{
    // Cleared before the checks, so the caller finds null there whenever the attempt is refused.
    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = nullptr;
    if (pTargetBar == nullptr || pTargetBar == this || !pTargetBar->CanAcceptBar(this))
        return nullptr;

    // The target may be a tab group itself or a tab in one; then that group is used. A single pane
    // has to be turned into a group first.
    CVizoBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pTargetBar);
    if (pTabbed == nullptr)
        pTabbed = pTargetBar->GetParentTabbedBar();

    BOOL bMade = FALSE;
    CRect rectTarget;
    if (pTabbed == nullptr) {
        // The place is recorded and the rectangle kept before the group takes over, because the
        // target loses both when it becomes a tab.
        pTargetBar->StoreRecentDockInfo();
        pTargetBar->GetWindowRect(rectTarget);
        if (CWnd* pParent = pTargetBar->GetParent())
            pParent->ScreenToClient(rectTarget);
        CVizoDockingControlBar* pNewPane = pTargetBar->CreateTabbedControlBar();
        pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pNewPane);
        if (pTabbed == nullptr && pNewPane != nullptr) {
            pNewPane->DestroyWindow();
            return nullptr;
        }
        if (pTabbed == nullptr)
            return nullptr;
        if (CVizoDockManager* pManager = pTargetBar->GetDockSiteManager())
            pManager->InsertControlBar(pTabbed, pTargetBar, TRUE);
        // The group steps into the target's place in its mini frame or slider. If that fails, it
        // is taken out of the dock manager again or destroyed, and the target stays where it was.
        if (!pTargetBar->ReplacePane(pTabbed, 0, FALSE)) {
            if (CVizoDockManager* pManager = pTargetBar->GetDockSiteManager())
                pManager->RemoveControlBarFromDockManager(pTabbed, TRUE, FALSE);
            else
                pTabbed->DestroyWindow();
            return nullptr;
        }
        pTabbed->SetEnabledAlignment(pTargetBar->GetEnabledAlignment());
        pTabbed->SetAlignment(pTargetBar->GetCurrentAlignment());
        // The target leaves the docking layout before it becomes the first tab, and its caption
        // goes, as the group shows one for all its tabs.
        pTargetBar->UndockControlBar(TRUE);
        pTabbed->AddTab(pTargetBar, TRUE, bSetActive, TRUE);
        pTargetBar->SetCaptionExtraHeight(FALSE);
        bMade = TRUE;
    }

    if (ppTabbedControlBar != nullptr)
        *ppTabbedControlBar = pTabbed;

    SetCaptionExtraHeight(FALSE);
    PrepareMove(pTabbed, nullptr, nDockMethod);
    // The old parent is noted now; after the change it could not be asked for any more, and
    // OnAfterChangeParent needs it to clean up an empty mini frame.
    CWnd* pOldParent = GetParent();
    OnBeforeChangeParent(pTabbed, TRUE);
    ChangeParentToDockBar(pTabbed, nDockMethod);
    const BOOL bAdded = pTabbed->AddTab(this, TRUE, bSetActive, TRUE);
    if (bAdded) {
        OnAfterChangeParent(pOldParent);
        // A tab lies on the side its group lies on, not where it floated.
        if (!pTabbed->IsFloating())
            SetAlignment(pTabbed->GetCurrentAlignment());
        OnDockedToBar(pTabbed, nullptr, nDockMethod);
    }
    if (bMade) {
        // A new group ends up at the rectangle the target had, so the panes around it keep their
        // sizes.
        pTabbed->SetWindowPos(nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        if (bAdded)
            pTabbed->RecalcParentFrameLayout();
    }
    pTabbed->RecalcBarLayout();
    // Not null means a group exists, and the pane itself is returned only if it was added. Callers
    // that must know whether it became a tab have to compare the result with the pane.
    return bAdded ? this : pTabbed;
}

// Makes an empty tab group of the pane's size under the same parent. The class is the one chosen
// in CreateEx or the standard one; an object of another kind is deleted and null returned.
CVizoDockingControlBar* CVizoDockingControlBar::CreateTabbedControlBar()
{
    CRuntimeClass* pRTC = m_pTabbedControlBarRTC != nullptr ? m_pTabbedControlBarRTC
                                                             : RUNTIME_CLASS(CVizoTabbedControlBar);
    CObject* pObj = pRTC->CreateObject();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pObj);
    if (pTabbed == nullptr) {
        delete pObj;
        return nullptr;
    }
    pTabbed->SetAutoDestroy(TRUE);
    CRect rect;
    GetWindowRect(rect);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->ScreenToClient(rect);
    // The group takes the pane's style with the multi-float bit added, so it can float together
    // with others. Where the window cannot be created, the object has no owner yet and is deleted
    // here.
    if (!pTabbed->CreateInRect(L"", pParent, rect, TRUE, static_cast<UINT>(-1), GetStyle() | CBRS_VIZO_FLOAT_MULTI,
                               VIZO_CBRS_VIZO_TABBED, VIZO_CBRS_ALL)) {
        delete pTabbed;
        return nullptr;
    }
    // The group inherits the recent rectangles, so it floats and docks back at the size the pane
    // would have had.
    pTabbed->m_recentDockInfo.m_rectRecentFloatingRect = m_recentDockInfo.m_rectRecentFloatingRect;
    pTabbed->m_recentDockInfo.GetRecentRect(TRUE) = m_recentDockInfo.GetRecentRect(TRUE);
    pTabbed->m_recentDockInfo.GetRecentRect(FALSE) = m_recentDockInfo.GetRecentRect(FALSE);
    return pTabbed;
}

// ---------------------------------------------------------------------------
// Sliders

CVizoSlider* CVizoDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite, CRuntimeClass* pSliderRTC)
{
    if (pDockSite == nullptr)
        return nullptr;
    CVizoSlider* pSlider = nullptr;
    // The class comes from the argument, then from the static default, then from the slider's own
    // factory. An object that is not a slider is deleted, and the null result is caught below.
    if (pSliderRTC != nullptr) {
        CObject* pObj = pSliderRTC->CreateObject();
        pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pObj);
        if (pSlider == nullptr)
            delete pObj;
        else
            pSlider->Init(TRUE, pDockSite);
    } else if (m_pDefaultSliderRTC != nullptr) {
        CObject* pObj = m_pDefaultSliderRTC->CreateObject();
        pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pObj);
        if (pSlider == nullptr)
            delete pObj;
        else
            pSlider->Init(TRUE, pDockSite);
    } else {
        pSlider = CVizoSlider::CreateSliderObject(TRUE, pDockSite);
    }
    if (pSlider == nullptr)
        return nullptr;
    // Left and right docking needs an upright slider between pane and view, top and bottom a level
    // one.
    const BOOL bVert = (dwAlignment & (CBRS_VIZO_ALIGN_LEFT | CBRS_VIZO_ALIGN_RIGHT)) != 0;
    const DWORD dwStyle = WS_VISIBLE | (bVert ? CVizoSlider::SLIDER_VERTICAL : CVizoSlider::SLIDER_HORIZONTAL);
    const CRect rect(0, 0, m_nDefaultSliderWidth, m_nDefaultSliderWidth);
    if (!pSlider->CreateEx(0, dwStyle, rect, pDockSite, static_cast<UINT>(-1), nullptr)) {
        delete pSlider;
        return nullptr;
    }
    pSlider->SetAlignment(dwAlignment & CBRS_VIZO_ALIGN_ANY);
    return pSlider;
}

// The slider is held by handle and looked up at each use, so one destroyed in the meantime gives
// null and not a stale pointer. FromHandlePermanent finds only windows that have a real object.
CVizoSlider* CVizoDockingControlBar::GetDefaultSlider() const
{
    if (m_hDefaultSlider == nullptr || !::IsWindow(m_hDefaultSlider))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

void CVizoDockingControlBar::SetDefaultSlider(HWND hSliderWnd)
{
    if (hSliderWnd == m_hDefaultSlider)
        return;
    // The old slider gives up the pane before the handle changes. Code that joins a slider which
    // already holds the pane writes the handle directly and skips this step.
    if (CVizoSlider* pOld = GetDefaultSlider())
        pOld->RemoveControlBar(this);
    m_hDefaultSlider = hSliderWnd;
}

void CVizoDockingControlBar::RemoveDefaultSlider()
{
    // A live slider is told to let the pane go; for a dead one only the handle is forgotten.
    if (GetDefaultSlider() != nullptr)
        SetDefaultSlider(nullptr);
    else
        m_hDefaultSlider = nullptr;
}

void CVizoDockingControlBar::FitToSliderRect(CVizoSlider* pSlider)
{
    if (pSlider == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rectSlider;
    pSlider->GetRootContainerRect(rectSlider);
    if (rectSlider.IsRectEmpty())
        return;
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectSlider);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(rectWnd);
    CRect rectCheck;
    // A pane that lies wholly inside its group's rectangle keeps its place. One that sticks out
    // takes the full rectangle until the group divides it: in a group from 0 to 200, a pane from
    // 50 to 150 stays and one from 150 to 300 is moved.
    if (rectCheck.IntersectRect(rectWnd, rectSlider) && rectCheck == rectWnd)
        return;
    SetWindowPos(nullptr, rectSlider.left, rectSlider.top, rectSlider.Width(), rectSlider.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CVizoDockingControlBar::ReplacePane(CVizoDockingControlBar* pBarToReplaceWith, int /*nUnused*/,
                                         BOOL bRegisterWithFrame)
{
    if (pBarToReplaceWith == nullptr)
        return FALSE;
    // Puts another pane into this one's place. In a mini frame the frame swaps them; otherwise the
    // slider does, and only then is this pane taken off the dock manager's list. FALSE means that
    // nothing was swapped.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
        pMiniFrame->ReplaceControlBar(this, pBarToReplaceWith);
        return TRUE;
    }
    CVizoSlider* pSlider = GetDefaultSlider();
    if (pSlider == nullptr || !pSlider->ReplaceControlBar(this, pBarToReplaceWith))
        return FALSE;
    if (CVizoDockManager* pManager = GetDockSiteManager())
        pManager->RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE,
                                                  bRegisterWithFrame ? pBarToReplaceWith : nullptr);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Docking

BOOL CVizoDockingControlBar::DockControlBar(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    return DockByMethod(pTarget, lpRect, nDockMethod);
}

BOOL CVizoDockingControlBar::DockControlBar(DWORD dwAlignment, LPCRECT lpRect, int /*nUnusedA*/, int /*nUnusedB*/,
                                            int /*nUnusedC*/, BOOL bOuterEdge)
{
    CWnd* pDockSite = GetDockSiteFrameWnd();
    CVizoDockManager* pManager = GetDockSiteManager();
    if (pDockSite == nullptr || pManager == nullptr)
        return FALSE;
    // Only the side is kept; other style bits in the value would confuse the slider and the
    // recorded alignment.
    dwAlignment &= CBRS_VIZO_ALIGN_ANY;

    ::LockWindowUpdate(pDockSite->GetSafeHwnd());
    if (GetParent() != pDockSite)
        SetParent(pDockSite);
    // The pane lets go of its old slider before it gets a new one; both hang on the same handle.
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(FALSE);

    CVizoSlider* pSlider = CreateDefaultSlider(dwAlignment, pDockSite);
    // The screen was locked above, so this exit has to unlock it as the normal one does. The pane
    // is shown because the way back from a floating frame may have hidden it.
    if (pSlider == nullptr) {
        ::LockWindowUpdate(nullptr);
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    SetDefaultSlider(pSlider->GetSafeHwnd());

    CRect rectWnd;
    GetWindowRect(rectWnd);
    CRect rectNew = rectWnd;
    const CSize sizeMin = GetMinSize();
    // The size is raised to the minimum and then limited by the dock manager: 80 by 300 with a
    // minimum of 120 by 50 becomes 120 by 300 before that limit.
    rectNew.right = rectNew.left + std::max(static_cast<int>(rectNew.Width()), static_cast<int>(sizeMin.cx));
    rectNew.bottom = rectNew.top + std::max(static_cast<int>(rectNew.Height()), static_cast<int>(sizeMin.cy));
    pManager->ClampDockedRect(rectNew, dwAlignment);
    if (rectNew.Size() != rectWnd.Size())
        SetWindowPos(nullptr, 0, 0, rectNew.Width(), rectNew.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    pSlider->AddControlBar(this);
    // At the outer edge the slider is entered before the pane; otherwise the pane joins the frame
    // first and the slider follows it.
    if (bOuterEdge) {
        pManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
        pManager->AddControlBar(this, FALSE, FALSE, TRUE);
    } else {
        AddToParentFrame(TRUE);
        pManager->AddControlBar(pSlider, TRUE, FALSE, FALSE);
    }

    SetAlignment(dwAlignment);
    pSlider->SetAlignment(dwAlignment);
    // The side is remembered here, and DockByMethod docks there again after a double click.
    m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment;
    SetCaptionExtraHeight(TRUE);
    // Only the size of the rectangle is used; the position follows from the side and the layout.
    if (lpRect != nullptr) {
        const CRect r(*lpRect);
        SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ::LockWindowUpdate(nullptr);
    RecalcParentFrameLayout();
    OnDockedToBar(this, nullptr, VIZO_DM_UNKNOWN);
    return TRUE;
}

BOOL CVizoDockingControlBar::DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    // The refusals come before anything is changed, so FALSE here leaves the pane as it was.
    if (pTarget != nullptr && pTarget != this && !pTarget->CanAcceptBar(this))
        return FALSE;
    if (nDockMethod == VIZO_DM_RECT && lpRect == nullptr)
        return FALSE;
    m_bPrepareToFloat = FALSE;

    // These two methods bring the pane back to where it was docked last. They try its old tab
    // group, then its old slider, and last a new slider on the recorded side.
    if (nDockMethod == VIZO_DM_DBL_CLICK || nDockMethod == VIZO_DM_SHOW) {
        CWnd* pDockSite = GetDockSiteFrameWnd();
        CVizoDockManager* pManager = GetDockSiteManager();
        if (pDockSite == nullptr || pManager == nullptr)
            return FALSE;
        // Hidden while it changes parent and size; each way out below shows it again.
        ShowWindow(SW_HIDE);
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            pMiniFrame->RemoveControlBar(this);
        if (GetParent() != pDockSite) {
            CWnd* pOld = GetParent();
            SetParent(pDockSite);
            OnAfterChangeParent(pOld);
        }
        const DWORD dwRecentAlign = m_recentDockInfo.m_dwRecentAlignmentToFrame & CBRS_VIZO_ALIGN_ANY;
        SetAlignment(dwRecentAlign);
        CVizoSlider* pRecentSlider = m_recentDockInfo.GetRecentDefaultSlider();
        if (pRecentSlider != nullptr) {
            // A slider that died with its pane group is no home any more.
            if (!::IsWindow(pRecentSlider->GetSafeHwnd()))
                pRecentSlider = nullptr;
        }
        // The handle is set directly: SetDefaultSlider would first make the old slider remove the
        // pane.
        if (pRecentSlider != nullptr)
            m_hDefaultSlider = pRecentSlider->GetSafeHwnd();

        // The pane it was a tab of: the recorded tab container's part on
        // the recorded side.
        CVizoDockingControlBar* pTabPartner = nullptr;
        if (CVizoBarContainer* pTabContainer = m_recentDockInfo.GetRecentTabContainer(TRUE)) {
            pTabPartner = m_recentDockInfo.GetRecentSideFlag(TRUE) ? pTabContainer->GetLeftBar()
                                                                   : pTabContainer->GetRightBar();
            if (pTabPartner == this)
                pTabPartner = nullptr;
        }
        if (pTabPartner != nullptr && ::IsWindow(pTabPartner->GetSafeHwnd())) {
            if (AttachToTabWnd(pTabPartner, VIZO_DM_DBL_CLICK, TRUE) != nullptr) {
                ShowControlBar(TRUE, FALSE, TRUE);
                RecalcParentFrameLayout();
                return TRUE;
            }
        }
        // Nothing is left of the old place, so the pane docks anew on the recorded side. Its
        // recorded docked rectangle gives the size, unless the caller brought one.
        if (pRecentSlider == nullptr) {
            m_hDefaultSlider = nullptr;
            ShowWindow(SW_SHOW);
            CRect rectDocked = m_recentDockInfo.GetRecentRect(TRUE);
            return DockControlBar(dwRecentAlign, lpRect != nullptr ? lpRect : &rectDocked);
        }
        SetCaptionExtraHeight(TRUE);
        // Back at the size it had there (the floating size is the mini
        // frame's client, smaller by its borders); the group may then trim it.
        if (const CRect rectRecent = m_recentDockInfo.GetRecentRect(TRUE); !rectRecent.IsRectEmpty())
            SetWindowPos(nullptr, rectRecent.left, rectRecent.top, rectRecent.Width(), rectRecent.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        FitToSliderRect(pRecentSlider);
        pManager->InsertControlBar(this, pRecentSlider, FALSE);
        ShowWindow(SW_SHOW);
        // The slider answers with this pane if it went back to its recorded spot, with another
        // pane if that one now stands for it, or with null if no spot is recorded.
        CVizoDockingControlBar* pBack = pRecentSlider->AddRecentControlBar(this);
        if (pBack == this) {
            RecalcParentFrameLayout();
            return TRUE;
        }
        if (pBack != nullptr) {
            pBack->RecalcParentFrameLayout();
            return TRUE;
        }
        // No recorded container: dock it beside the group's first pane.
        pRecentSlider->AddControlBar(this);
        RecalcParentFrameLayout();
        return TRUE;
    }

    // Dropped without a target pane: the cursor must be near an edge of the frame, which gives the
    // side and whether the pane goes outermost. Elsewhere the answer is FALSE and the pane goes on
    // floating.
    if ((nDockMethod == VIZO_DM_MOUSE || nDockMethod == VIZO_DM_STANDARD) && pTarget == nullptr) {
        CPoint pt;
        ::GetCursorPos(&pt);
        DWORD dwAlign = 0;
        BOOL bOuter = FALSE;
        if (!IsPointNearFrameEdge(pt, dwAlign, bOuter) || dwAlign == 0)
            return FALSE;
        // From a floating frame: out of it first (one home), at the size
        // the place marker showed.
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE)) {
            // The size is read before the pane leaves, as an empty mini frame may go away.
            const CRect rectDocked(CPoint(0, 0), pMiniFrame->GetDockedSize());
            pMiniFrame->RemoveControlBar(this);
            return DockControlBar(dwAlign, &rectDocked, 1, 0, -1, bOuter);
        }
        return DockControlBar(dwAlign, nullptr, 1, 0, -1, bOuter);
    }
    if ((nDockMethod == VIZO_DM_MOUSE || nDockMethod == VIZO_DM_STANDARD) && pTarget != nullptr) {
        auto* pTargetPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTarget);
        if (pTargetPane == nullptr)
            return FALSE;
        CPoint pt;
        ::GetCursorPos(&pt);
        DWORD dwAlign = 0;
        CVizoGlobalUtils& gu = VIZOGetGlobalUtils();
        // Over a pane the cursor's distance from its edges gives the side to dock on. If it is
        // near none of them, nothing is docked.
        if (gu.FindDockAlignment(pt, pTargetPane, m_nDockSensitivity, gu.GetDockManager(GetDockSiteFrameWnd()),
                                 FALSE, dwAlign, CBRS_VIZO_ALIGN_ANY))
            return DockNextToPane(pTargetPane, dwAlign, nullptr);
        return FALSE;
    }
    // With a target and a rectangle the rectangle decides the place, and no side is given.
    if (pTarget != nullptr && lpRect != nullptr) {
        if (auto* pTargetPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTarget))
            return DockNextToPane(pTargetPane, 0, lpRect);
    }
    return FALSE;
}

BOOL CVizoDockingControlBar::DockNextToPane(CVizoDockingControlBar* pTargetBar, DWORD dwAlignment, LPCRECT lpRect)
{
    if (pTargetBar == nullptr)
        return FALSE;
    CVizoSlider* pSlider = pTargetBar->GetDefaultSlider();
    CVizoDockManager* pManager = GetDockSiteManager();
    CWnd* pDockSite = GetDockSiteFrameWnd();
    // Without a slider on the target there is no group to join. The pane is shown again, so that a
    // failed try does not leave it hidden.
    if (pSlider == nullptr || pManager == nullptr || pDockSite == nullptr) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    // The delayed form is used because the frame is laid out once, at the end.
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(TRUE);
    if (GetParent() != pDockSite)
        SetParent(pDockSite);
    // The slider's tree takes the pane first. The dock manager's list and the handle follow only
    // after that has worked, so a refusal leaves no half entry.
    if (!pSlider->InsertControlBar(this, pTargetBar, dwAlignment, lpRect)) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    pManager->InsertControlBar(this, pTargetBar, TRUE);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    SetCaptionExtraHeight(TRUE);
    // The low seven SWP bits: size, position and order stay, the frame is computed anew for the
    // caption, and the window is shown without being activated.
    SetWindowPos(nullptr, 0, 0, 0, 0, 0x7F & ~SWP_HIDEWINDOW);
    RecalcParentFrameLayout();
    OnDockedToBar(pTargetBar, lpRect, VIZO_DM_UNKNOWN);
    return TRUE;
}

BOOL CVizoDockingControlBar::DockContainerBeside(CVizoBarContainerManager& barContainerManager, DWORD dwAlignment)
{
    CVizoSlider* pSlider = GetDefaultSlider();
    CVizoDockManager* pManager = GetDockSiteManager();
    if (pSlider == nullptr || pManager == nullptr)
        return FALSE;
    // Only the visible panes move over; hidden ones stay where they are.
    // They join the dock manager's list once the tree took them.
    CObList lstBars, lstSliders;
    // The list is taken before the insertion, which hands the contents over to this pane's group.
    barContainerManager.CollectVisible(lstBars, lstSliders);
    if (!pSlider->InsertContainerManager(this, barContainerManager, dwAlignment))
        return FALSE;
    // Each pane is entered behind the one before, so the dock manager's list keeps their order:
    // panes A and B follow this one as this, A, B.
    CVizoBaseControlBar* pAfter = this;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObj = lstBars.GetNext(pos);
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pObj);
        if (pPane == nullptr)
            continue;
        pManager->InsertControlBar(pPane, pAfter, TRUE);
        pPane->m_hDefaultSlider = pSlider->GetSafeHwnd();
        pPane->SetAlignment(GetCurrentAlignment());
        pAfter = pPane;
    }
    return TRUE;
}

BOOL CVizoDockingControlBar::OnDockedToBar(CVizoBaseControlBar* /*pTarget*/, LPCRECT /*lpRect*/, int /*nDockMethod*/)
{
    // While a saved layout is being restored many panes dock in turn, and the focus must not jump
    // through them.
    if (!g_bVizoRestoringDockLayout && GetSafeHwnd() != nullptr)
        SetFocus();
    // In the immediate mode the mouse button is still down after docking. The drag point is set to
    // the cursor, so the distance for tearing the pane off again counts from here.
    if (GetDockingMode() == VIZO_DT_IMMEDIATE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        m_ptHot = pt;
    }
    // The mini frame drops the pane from its floating-bar map when the pane
    // leaves it.
    OnPaneLayoutChanged();
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

// Tells what dropping a pane at this screen point would do: 3 makes a tab, 2 docks beside this
// pane, 0 does nothing. GetBarAndIndex acts on these values.
int CVizoDockingControlBar::HitTest(CPoint point, int nSensitivity)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    // The caption and the tab strips are the places for tabs, and they are tested first in each
    // docking mode.
    if (HitTestNonClient(point, TRUE) == HTCAPTION || rectTop.PtInRect(point) || rectBottom.PtInRect(point))
        return 3;
    if ((GetDockingMode() & VIZO_DT_SMART) != 0) {
        // The central group decides: its centre tabs, its sides dock
        // beside wherever over the pane it stands.
        if (CVizoDockManager* pManager = GetDockSiteManager()) {
            const int nMarker = pManager->GetHighlightedSmartMarker();
            if (nMarker == 8)
                return 3;
            if (nMarker >= 4 && nMarker <= 7)
                return 2;
        }
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The docking area is the window without caption and tab strips, so a point there is not taken
    // for an edge.
    CRect rectInner = rectWnd;
    rectInner.top += GetCaptionHeight();
    if (!rectTop.IsRectEmpty())
        rectInner.top = std::max(rectInner.top, rectTop.bottom);
    if (!rectBottom.IsRectEmpty())
        rectInner.bottom = std::min(rectInner.bottom, rectBottom.top);
    if (nSensitivity == -1)
        return rectInner.PtInRect(point) ? 2 : 0;
    // Only a band along the edges docks. In a window 200 by 200 with a caption of 20 and a
    // sensitivity of 15, (10, 100) lies in the band and gives 2, while (100, 100) in the middle
    // gives 0.
    CRect rectDeflated = rectWnd;
    rectDeflated.DeflateRect(nSensitivity, nSensitivity);
    if (rectInner.PtInRect(point) && !rectDeflated.PtInRect(point))
        return 2;
    return 0;
}

int CVizoDockingControlBar::FindDockTargetAtCursor(int nSensitivity, CVizoBaseControlBar*& pTarget)
{
    // Cleared first, so a caller finds null there when no dock manager can be asked.
    pTarget = nullptr;
    CWnd* pFrame = GetDockSiteFrameWnd();
    // A mini frame is not the dock site; the dock manager is the one of the frame's owner.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        pFrame = pMiniFrame->GetOwner();
    auto* pManager = dynamic_cast<CVizoDockManager*>(VIZOGetGlobalUtils().GetDockManager(pFrame));
    if (pManager == nullptr)
        return 0;
    CPoint pt;
    ::GetCursorPos(&pt);
    return pManager->DetermineDockTarget(pt.x, pt.y, nSensitivity, GetEnabledAlignment(), pTarget, this, this);
}

BOOL CVizoDockingControlBar::FindDockBarAtCursor(int nSensitivity, CVizoDockBar*& pDockBar)
{
    CVizoBaseControlBar* pTarget = nullptr;
    const int nStatus = FindDockTargetAtCursor(nSensitivity, pTarget);
    // The target may be a pane and no dock bar; then pDockBar is null although the answer can
    // still be TRUE, so callers have to check both.
    pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pTarget);
    return nStatus != 0;
}

// Ends a drag by docking where the cursor stands. The result is the target found, while bDocked
// tells whether the docking took place; the two can differ. nIndex is always 0.
CVizoBaseControlBar* CVizoDockingControlBar::GetBarAndIndex(int& nIndex, BOOL& bDocked)
{
    nIndex = 0;
    bDocked = FALSE;
    const int nSensitivity = (GetDockingMode() & VIZO_DT_SMART) != 0 ? -1 : m_nDockSensitivity;
    CVizoBaseControlBar* pTarget = nullptr;
    const int nStatus = FindDockTargetAtCursor(nSensitivity, pTarget);
    // Ctrl held down keeps the pane floating wherever it is dropped, and a pane does not dock to
    // itself.
    if (pTarget == this || PaneKeyDown(VK_CONTROL))
        return nullptr;
    if (nStatus == 2) {
        // A pane in a multi mini frame takes a neighbour only if that one may float in such a
        // frame itself.
        if (pTarget != nullptr && DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pTarget->GetParentMiniFrame(TRUE))) {
            if ((GetBarStyle() & CBRS_VIZO_FLOAT_MULTI) == 0)
                return nullptr;
        }
        bDocked = MoveToTarget(pTarget, nullptr, VIZO_DM_STANDARD);
        return pTarget;
    }
    if (nStatus == 3) {
        auto* pTargetPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTarget);
        // The target is asked before the pane leaves its place; after the undocking a refusal
        // would leave it without a home.
        if (pTargetPane != nullptr && pTargetPane->CanAcceptBar(this)) {
            UndockControlBar(FALSE);
            bDocked = AttachToTabWnd(pTargetPane, VIZO_DM_STANDARD, TRUE) != nullptr;
        }
        return pTarget;
    }
    return nullptr;
}
