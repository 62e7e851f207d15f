/*
 * Implements the SDI main frame by joining the framework's CFrameWnd to two helpers:
 * m_dockManager, which lays out the bars, and m_Impl, which handles menus, ribbon, caption and
 * saved state. PreTranslateMessage gives the helpers input before it is dispatched; WindowProc
 * then tries the toolkit's registered messages, the caption messages and the ordinary window
 * messages, in that order, before the base class. Layout runs from the dock manager to
 * AdjustClientArea, which gives the view whatever space the bars leave. The dock manager must know
 * its frame before any of this works, so both PreCreateWindow and OnCreateFrame connect them.
 */
#include "VizoFrameWnd.h"

#include "VizoGlobalData.h"
#include "VizoLightBoxDialog.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonStatusBar.h"
#include "VizoShadowManager.h"
#include "VizoTasksPane.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "CmdUI.h"
#include "FormView.h"
#include "OleFrames.h"
#include "SplitterWnd.h"

#include <vector>

// Lets the framework create the frame from its runtime class, which is why the class needs a
// constructor without arguments.
IMPLEMENT_DYNCREATE(CVizoFrameWnd, CFrameWnd)

namespace {

constexpr UINT kCmdNextPane = 57680;
constexpr UINT kCmdPrevPane = 57681;
constexpr UINT kCmdHelp = 57670;
constexpr UINT kCmdClosePreview = 0xE300;

// Accepts null, so callers can test the result of a getter directly. The IsWindow call also
// rejects a wrapper whose stored handle no longer names a window.
BOOL FrameWndAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// Picks out the bar IDs that OnCmdMsg toggles itself; other IDs go straight to normal routing.
BOOL FrameWndIsBarCommand(UINT nID)
{
    return nID == 59392 || nID == 59393 || nID == 59396;
}

} // namespace

CVizoFrameWnd::CVizoFrameWnd() : m_Impl(this) {}

CVizoFrameWnd::~CVizoFrameWnd() = default;

// ---------------------------------------------------------------- docking

BOOL CVizoFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CVizoFrameWnd::EnableAutoHideBars(DWORD dwDockStyle, BOOL bActivateOnMouseClick)
{
    return m_dockManager.EnableAutoHideBars(dwDockStyle, bActivateOnMouseClick);
}

// Docking changes how much room the bars take, so the view is fitted to the remaining area
// straight away.
void CVizoFrameWnd::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustClientArea();
}

// A ribbon or ribbon status bar is also made known to m_Impl, because the caption, title, menu and
// keyboard code looks for the ribbon there and not in the dock manager. Other bars go only to the
// dock manager.
BOOL CVizoFrameWnd::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail)
{
    if (auto* pRibbon = dynamic_cast<CVizoRibbonBar*>(pBar); pRibbon != nullptr && pRibbon->DefaultTrueOptionF())
        m_Impl.SetRibbonBar(pRibbon);
    if (auto* pStatus = dynamic_cast<CVizoRibbonStatusBar*>(pBar))
        m_Impl.SetRibbonStatusBar(pStatus);
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CVizoFrameWnd::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CVizoFrameWnd::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                    BOOL bAutoHide, CVizoBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

CVizoBaseControlBar* CVizoFrameWnd::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

CVizoBaseControlBar* CVizoFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                        CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CVizoFrameWnd::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const
{
    return m_dockManager.IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
}

void CVizoFrameWnd::ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

// m_Impl can veto the popup first. After that, bNoNotify skips the OnShowPopupMenu hook for a real
// popup, while a null popup still reaches the hook.
BOOL CVizoFrameWnd::OnActivatePopupMenu(CVizoPopupMenu* pPopup, BOOL bNoNotify)
{
    if (!m_Impl.OnShowPopupMenu(pPopup))
        return FALSE;
    if (pPopup != nullptr && bNoNotify)
        return TRUE;
    return OnShowPopupMenu(pPopup);
}

// The close is posted, not sent, so the current handler finishes before the preview is torn down.
// Without a valid preview nothing is posted, since WM_CLOSE would then close the frame itself.
void CVizoFrameWnd::ClosePrintPreview()
{
    if (m_dockManager.IsPrintPreviewValid())
        PostMessage(WM_CLOSE);
}

// ---------------------------------------------------------------- hooks

BOOL CVizoFrameWnd::OnShowPopupMenu(CVizoPopupMenu* pPopup)
{
    if (pPopup != nullptr && VIZOGetGlobalData().m_bEnableAccessibility)
        VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                           CHILDID_SELF);
    return TRUE;
}

BOOL CVizoFrameWnd::OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT /*uiToolbarID*/)
{
    m_Impl.AddHiddenButtons(pPopup);
    return TRUE;
}

// Returns the popup that is still active after this one closes, or null if this was the active
// one. Screen readers are told first, while the popup's handle can still be passed along.
CVizoPopupMenu* CVizoFrameWnd::OnClosePopupMenu(CVizoPopupMenu* pPopup)
{
    if (pPopup != nullptr && VIZOGetGlobalData().m_bEnableAccessibility) {
        // The end of the whole menu is announced only for a top popup opened from a button. A
        // submenu reports just its own end in the next call.
        if (pPopup->m_pParentPopup == nullptr && pPopup->m_pParentButton != nullptr)
            VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUEND, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                               CHILDID_SELF);
        VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                           CHILDID_SELF);
        CVizoMenuBar* pMenuBar = m_Impl.GetMenuBar();
        // Focus is back on the menu bar, so its highlighted item is announced. Accessibility child
        // numbers start at 1 because 0 is CHILDID_SELF: item 2 is reported as child 3.
        if (FrameWndAlive(pMenuBar) && ::GetFocus() == pMenuBar->GetSafeHwnd())
            VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_FOCUS, pMenuBar->GetSafeHwnd(), OBJID_CLIENT,
                                               pMenuBar->GetHighlightedItem() + 1);
    }
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive == pPopup) {
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
        pActive = nullptr;
    }
    m_dockManager.ResetBarsMenuShown();
    return pActive;
}

// FALSE tells the caller that no image was drawn, as happens when the frame has no ribbon to take
// images from.
BOOL CVizoFrameWnd::DrawMenuImage(CDC* pDC, const CVizoToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
    if (pRibbon == nullptr)
        return FALSE;
    return pRibbon->DrawMenuImage(pDC, const_cast<CVizoToolbarMenuButton*>(pMenuButton), rectImage);
}

BOOL CVizoFrameWnd::OnShowControlBars(BOOL bShow)
{
    CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
    // Read before the bars change, so that the test below can tell a ribbon that has just
    // reappeared from one that was visible all along. Only the former needs the full repaint.
    const BOOL bRibbonHidden = FrameWndAlive(pRibbon) && !pRibbon->IsWindowVisible();
    const BOOL bResult = m_dockManager.HideForInPlaceActivation(bShow);
    AdjustDockingLayout(nullptr);
    if (bShow && bRibbonHidden && FrameWndAlive(pRibbon) && pRibbon->IsWindowVisible())
        pRibbon->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return bResult;
}

BOOL CVizoFrameWnd::IsOwnCaptionMode() const
{
    return TRUE;
}

// A print preview view has no item to offer, and a document that is not an OLE document gives null
// as well. An item returned here may be merely open, so callers also check IsInPlaceActive.
COleClientItem* CVizoFrameWnd::GetInPlaceActiveItem()
{
    CView* pView = GetActiveView();
    if (pView == nullptr || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return nullptr;
    auto* pDoc = dynamic_cast<COleDocument*>(pView->GetDocument());
    return pDoc != nullptr ? pDoc->GetInPlaceActiveItem(pView) : nullptr;
}

// The flag is on only while OnContextHelp runs, so code called from there can tell that help was
// started through this method.
void CVizoFrameWnd::StartContextHelp()
{
    m_bContextHelp = TRUE;
    OnContextHelp();
    m_bContextHelp = FALSE;
}

// ---------------------------------------------------------------- layout

void CVizoFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    // A bar moved by the layout can ask for another layout. Such nested requests are dropped here,
    // as the pass already running would otherwise start over inside itself.
    if (m_dockManager.IsInAdjustLayout())
        return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    if (m_dockManager.m_bIsOLEContainerMode)
        RecalcLayout(TRUE);
}

BOOL CVizoFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

// Fits the first pane, normally the view, into the area the bars leave free. It does nothing while
// that pane does not exist yet, so it can be called early in creation.
void CVizoFrameWnd::AdjustClientArea()
{
    CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_dockManager.GetClientAreaBounds();
    // The border is space set aside inside the client area. With bounds 0,0,800,600 and a border
    // of 10,20,5,0 the view gets 10,20,795,600. CalcWindowRect then turns this from a client into
    // a window rectangle.
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    pView->CalcWindowRect(&rect, 0);
    // Clipping siblings stops the view from painting over the bars, which share its parent.
    // Splitters and form views are not given WS_CLIPCHILDREN here, though one they already have
    // stays, since ModifyStyle removes nothing.
    DWORD dwAdd = WS_CLIPSIBLINGS;
    if (!pView->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) && !pView->IsKindOf(RUNTIME_CLASS(CFormView)))
        dwAdd |= WS_CLIPCHILDREN;
    pView->ModifyStyle(0, dwAdd);
    ::SetWindowPos(pView->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CVizoFrameWnd::RecalcLayout(BOOL bNotify)
{
    // 1.
    if (m_bInRecalcLayout)
        return;
    // Set before any call that could come back here; a nested call returns at once.
    m_bInRecalcLayout = TRUE;

    // 2. An item UI-active in place takes the caption off the frame.
    const BOOL bWasInPlace = m_Impl.m_bIsOleInPlaceActive;
    COleClientItem* pItem = GetInPlaceActiveItem();
    m_Impl.m_bIsOleInPlaceActive = pItem != nullptr && pItem->IsInPlaceActive();
    // The caption state is recorded only on the change to in-place activity. Reading it on each
    // pass would pick up the style that step 4 itself sets.
    if (m_Impl.m_bIsOleInPlaceActive && !bWasInPlace)
        m_Impl.m_bCaptionBeforeInPlace = (GetStyle() & WS_CAPTION) != 0;

    // 3.
    if (!m_bIsMinimized) {
        CView* pActiveView = GetActiveView();
        // The normal case, with neither a preview nor a notify hook: the dock manager arranges the
        // bars and the view takes the rest.
        if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == nullptr) {
            m_dockManager.RecalcLayout(bNotify);
            AdjustClientArea();
        } else if (pActiveView != nullptr && pActiveView->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
            // A preview view is placed directly on the free area, without the border or style
            // changes that AdjustClientArea makes.
            m_dockManager.RecalcLayout(bNotify);
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pActiveView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // The base layout checks the same guard and would return without doing anything if it
            // were still set.
            m_bInRecalcLayout = FALSE;
            CFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }

    // 4.
    if (m_Impl.m_bIsOleInPlaceActive != bWasInPlace && !m_Impl.m_bCaptionBeforeInPlace) {
        // Runs only when in-place activity has changed and the frame had no caption beforehand.
        // Such a frame has WS_CAPTION while the item is active and loses it afterwards; a frame
        // that already had a caption keeps its style.
        if (m_Impl.m_bIsOleInPlaceActive)
            ModifyStyle(0, WS_CAPTION);
        else
            ModifyStyle(WS_CAPTION, 0);
        // Posted so that bars and views refresh after this layout has finished and the guard is
        // off again.
        PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    }
    // 5.
    m_bInRecalcLayout = FALSE;
}

// The toolbar space an in-place item asks for is always granted. The free area reported to it is
// the dock manager's, which replaces the base class's result because the bars are laid out there.
// Other commands, such as setting the border, stay with the base.
BOOL CVizoFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet: {
        CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    }
    case borderRequest:
        return TRUE;
    default:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    }
}

void CVizoFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // 1. The top-level toolkit frame keeps the frame whose preview is open.
    CVizoFrameWnd* pTop = dynamic_cast<CVizoFrameWnd*>(AfxGetMainWnd());
    // The main window may be of another class, for example when the frame is hosted by a different
    // application window. The top-level parent is tried next, and if that fails too, nothing is
    // recorded.
    if (pTop == nullptr)
        pTop = dynamic_cast<CVizoFrameWnd*>(GetTopLevelFrame());
    // OnCloseFrame reads this pointer to close the preview before the frame, so it must be cleared
    // when the preview ends.
    if (pTop != nullptr)
        pTop->m_pPrintPreviewFrame = bPreview ? this : nullptr;
    // 2.-3.
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    // The dock manager has to know the mode first, because the layout calls that follow choose
    // their branch by IsPrintPreviewValid.
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    // 4.
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
    // 5.
    CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
    if (FrameWndAlive(pRibbon) && pRibbon->IsReplaceFrameCaption()) {
        if (pRibbon->IsCaptionBar())
            pRibbon->ForceRecalcLayout();
        else
            PostMessage(VIZOMSG_DOVO_POSTSETPREVIEWFRAME, bPreview);
    }
}

// Where the toolkit paints the caption itself, a changed title needs an explicit non-client
// repaint. Comparing the text before and after avoids flicker when the title stays the same. An
// unthemed or hidden frame, or one with a ribbon as caption, takes the base path alone.
void CVizoFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
    const BOOL bRibbonCaption = FrameWndAlive(pRibbon) && pRibbon->IsWindowVisible() && pRibbon->IsReplaceFrameCaption();
    if (!m_Impl.m_bIsThemedNonClient || !IsWindowVisible() || bRibbonCaption) {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    CString strBefore;
    GetWindowText(strBefore);
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    CString strAfter;
    GetWindowText(strAfter);
    if (strBefore != strAfter)
        SendMessage(WM_NCPAINT);
}

// The base class may attach a native menu, which would then appear in addition to the menu bar or
// ribbon. While one of those is visible the native menu is removed, unless an in-place item is
// active and needs hMenuAlt.
void CVizoFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CVizoMenuBar* pMenuBar = m_Impl.GetMenuBar();
    CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
    const BOOL bBarShown = (FrameWndAlive(pMenuBar) && pMenuBar->IsWindowVisible()) ||
                           (FrameWndAlive(pRibbon) && pRibbon->IsWindowVisible());
    if (!bBarShown)
        return;
    COleClientItem* pItem = GetInPlaceActiveItem();
    if (pItem != nullptr && pItem->IsInPlaceActive())
        ::SetMenu(m_hWnd, hMenuAlt);
    else
        ::SetMenu(m_hWnd, nullptr);
}

// The theme prompt is only a fallback: a string found by the base class is never replaced.
void CVizoFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CFrameWnd::GetMessageString(nID, rMessage);
    if (rMessage.IsEmpty())
        m_Impl.GetThemeCommandPrompt(nID, rMessage);
}

// ---------------------------------------------------------------- creation

BOOL CVizoFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Connects the helpers before the window exists, since messages sent during creation already
    // reach them. The saved placement is written into cs before the base class sees it.
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    m_Impl.RestoreWindowPlacement(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

// The state index is set before the toolbar parameters are loaded and before the base call, which
// itself reaches PreCreateWindow and its restore of the placement. OnLoadFrame runs only on
// success, but the loading flag is cleared either way.
BOOL CVizoFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_Impl.m_bLoadingFrame = TRUE;
    m_Impl.SetStateIndex(nIDResource);
    m_Impl.LoadToolbarParameters();
    const BOOL bResult = CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    if (bResult)
        m_Impl.OnLoadFrame();
    m_Impl.m_bLoadingFrame = FALSE;
    return bResult;
}

// A result of -1 makes the system abandon the window, so nothing is registered when the base class
// fails.
int CVizoFrameWnd::OnCreateFrame(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam)
{
    if (CFrameWnd::WindowProc(WM_CREATE, wParam, lParam) == -1)
        return -1;
    const DWORD dwStyle = lpcs != nullptr ? static_cast<DWORD>(lpcs->style) : GetStyle();
    m_Impl.m_bHadBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (dwStyle & WS_CAPTION) != 0;
    // Pre-creation may have been skipped (a frame made by Create on a
    // class of its own): the dock manager still needs its frame.
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    CVizoFrameImpl::RegisterFrame(this);
    m_Impl.CreateCaptionBar();
    // Called directly rather than posted, so the bars and views made during creation take on the
    // current look before the frame is used.
    OnChangeVisualManager(0, 0);
    return 0;
}

void CVizoFrameWnd::OnDestroyFrame()
{
    // Clearing the handle after the table is destroyed keeps later code from translating keys with
    // it or destroying it twice.
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    // Switched off before the children go; otherwise each destroyed bar could set off a layout of
    // bars that are about to vanish.
    m_dockManager.m_bEnableAdjustLayout = FALSE;

    // Direct children, the sliders last.
    std::vector<HWND> children;
    // The handles are gathered first because destroying a window while walking the sibling chain
    // would break the walk. The first pass takes every child that is not a slider, the second only
    // the sliders. A child without a permanent wrapper counts as no slider.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            CWnd* pChild = CWnd::FromHandlePermanent(h);
            const BOOL bSlider = pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CVizoSlider));
            if ((nPass == 0) != (bSlider == FALSE))
                continue;
            children.push_back(h);
        }
    }
    // Destroying one child can destroy or move another in the list, so each handle is checked
    // again just before use.
    for (HWND h : children)
        if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
            ::DestroyWindow(h);
    CVizoFrameImpl::UnregisterFrame(this);
}

// ---------------------------------------------------------------- closing

BOOL CVizoFrameWnd::OnCloseFrame()
{
    // 1. A light box that will not close keeps the frame open.
    if (!m_Impl.CloseLightBoxPopup(TRUE, FALSE))
        return FALSE;
    // 2. An open print preview closes first.
    if (m_pPrintPreviewFrame != nullptr) {
        // The stored pointer is cleared before the command is sent, because closing the preview
        // can call back into this frame. FALSE then cancels this close: the first request closes
        // only the preview, and the frame needs another one.
        CFrameWnd* pPreview = m_pPrintPreviewFrame;
        m_pPrintPreviewFrame = nullptr;
        if (FrameWndAlive(pPreview))
            pPreview->SendMessage(WM_COMMAND, kCmdClosePreview);
        return FALSE;
    }
    // 3.-5.
    if (!m_dockManager.IsPrintPreviewValid())
        m_bClosing = TRUE;
    // Reached only when the close is going ahead, so the helper can treat it as final; WindowProc
    // passes WM_CLOSE to the base class next.
    m_Impl.OnCloseFrame();
    return TRUE;
}

// ---------------------------------------------------------------- size

void CVizoFrameWnd::OnSizeFrame(UINT nType, WPARAM wParam, LPARAM lParam)
{
    // 1.
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    // 2.-3.
    if (m_Impl.GetVizoRibbonBar() != nullptr || m_Impl.IsThemedNonClient()) {
        // The region is rebuilt for the new size. The message carries only the client size, so the
        // full window rectangle is read back and packed into a WINDOWPOS.
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        WINDOWPOS pos{m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                      SWP_FRAMECHANGED};
        m_Impl.UpdateWindowRegion(&pos);
    }
    m_Impl.UpdateCaption();
    // 4. Floating toolbars follow the frame's minimized state.
    m_dockManager.ShowMiniFrames(!m_bIsMinimized);
    // 5. The platform's own size handling (the window's, not the frame's
    // layout), then one notified layout where the state changed.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        // DefWindowProc is used in place of the base frame's handler, whose own layout would come
        // on top of the one below.
        DefWindowProc(WM_SIZE, wParam, lParam);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        // Remembers the state for the next message. Maximizing stores TRUE, so the following
        // restore enters this branch, gets a notified layout and stores FALSE; a later plain
        // resize then goes to step 6.
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    // 6.
    m_dockManager.m_bSizeFrame = TRUE;
    // The dock manager's flag stays on for the whole resize, so layout code can tell it from a bar
    // being moved, and is cleared once the bars are placed.
    DefWindowProc(WM_SIZE, wParam, lParam);
    AdjustDockingLayout(nullptr);
    m_dockManager.m_bSizeFrame = FALSE;
}

// Floating frames and bars are told first, then the frame's own parts, then the views. Frame
// creation and a system theme change call this directly, with zero parameters.
LRESULT CVizoFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SendMessageToMiniFrames(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    m_dockManager.SendMessageToBars(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    m_Impl.OnChangeVisualManager();
    m_Impl.m_bOwnStyleChangePending = FALSE;
    m_Impl.SendMessageToViews(VIZOMSG_DOVO_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------- commands

BOOL CVizoFrameWnd::OnBarCheck(UINT nID)
{
    CVizoBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // The style bit is tested rather than IsWindowVisible, which also depends on the parents. A
    // bar that is switched on but sits in a hidden frame still counts as shown and is switched off
    // here.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

// FALSE means that the frame has no such bar, and OnCmdMsg then lets other handlers update the
// item.
BOOL CVizoFrameWnd::OnUpdateBarCheck(CCmdUI* pCmdUI)
{
    CVizoBaseControlBar* pBar = pCmdUI != nullptr ? GetControlBar(pCmdUI->m_nID) : nullptr;
    if (pBar == nullptr)
        return FALSE;
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
    return TRUE;
}

BOOL CVizoFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A handler-info pointer means that the caller only wants to know who would handle the
    // command. The toggle is skipped then, because it would carry the command out.
    if (FrameWndIsBarCommand(nID) && pHandlerInfo == nullptr) {
        if (nCode == CN_COMMAND && OnBarCheck(nID))
            return TRUE;
        if (nCode == CN_UPDATE_COMMAND_UI && OnUpdateBarCheck(static_cast<CCmdUI*>(pExtra)))
            return TRUE;
    }
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The menu of bars comes last, so a handler in the view, document or application wins over it
    // for the same ID.
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVizoFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // 1.
    if (nID == kCmdHelp && m_Impl.ProcessHelpCommand())
        return TRUE;
    // 2. Accelerator commands.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        VizoToolbarNeighbour::Get().AddCommandUsage(nID);
        if (m_bCanCycleFocusPanes && (nID == kCmdNextPane || nID == kCmdPrevPane) &&
            m_Impl.CycleFocusPane(nID == kCmdPrevPane, this))
            return TRUE;
        // An active menu or toolbar mode is offered Escape first. If the helper takes it, the
        // accelerator's own command is not run.
        if (m_Impl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
            return TRUE;
    }
    // 3.
    if (CVizoToolbarState::IsCustomizing())
        return FALSE;
    return CFrameWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- pre-translation

BOOL CVizoFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const BOOL bWindow = pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd);
    auto screenPoint = [pMsg]() {
        // The casts to short keep the sign: a low word of 0xFFF6 is -10, not 65526. Such values
        // occur when a captured mouse leaves the window to the left or upward.
        POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd))
            ::ClientToScreen(pMsg->hwnd, &pt);
        return pt;
    };
    // 9. System keys and the context menu: mnemonics show, a popup that
    // does not take Alt or F10 closes, and the key goes to the routing.
    auto commonStep = [this, pMsg](int nKey) -> BOOL {
        CVizoGlobalData& data = VIZOGetGlobalData();
        // The first system key turns the underlines on and repaints the toolbars, and later keys
        // skip this. The loop runs over a copy of the list, so a change to the global list cannot
        // upset it.
        if (!data.m_bSysUnderlineKeyboardShortcuts && !data.m_bUnderlineKeyboardShortcuts) {
            data.m_bUnderlineKeyboardShortcuts = TRUE;
            for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList))
                if (CWnd* pBar = pItem->GetToolBarWnd(); FrameWndAlive(pBar))
                    pBar->Invalidate();
        }
        // Only Alt and F10 close an open popup here. WM_CONTEXTMENU passes 0 as its key, so it
        // leaves the popup open.
        if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
            pPopup != nullptr && (nKey == VK_MENU || nKey == VK_F10)) {
            pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (m_Impl.ProcessKeyboard(nKey))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    };

    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client mouse messages already carry screen coordinates, so no conversion is made,
        // unlike the client clicks further down.
        const POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd))
            return TRUE;
        break;
    }
    case WM_KEYDOWN: {
        BOOL bProcessAccel = TRUE;
        // Plain F1 skips this routing and stays available to the help accelerator. The helper can
        // also clear bProcessAccel without taking the key.
        if (!CVizoFrameImpl::IsPlainF1Key(pMsg) &&
            m_Impl.ProcessKeyboard(static_cast<int>(pMsg->wParam), &bProcessAccel))
            return TRUE;
        // Escape that nothing else took leaves full-screen mode, though not during a preview;
        // failing that, it cancels a slider drag in progress.
        if (pMsg->wParam == VK_ESCAPE) {
            if (m_Impl.m_FullScreenMgr.IsFullScreen() && !m_dockManager.IsPrintPreviewValid()) {
                m_Impl.SendFullScreenCommand();
                return TRUE;
            }
            CWnd* pCapture = CWnd::GetCapture();
            if (pCapture != nullptr && pCapture->IsKindOf(RUNTIME_CLASS(CVizoSlider))) {
                pCapture->SendMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
        // FALSE still lets the key reach the focused window; only accelerator translation and the
        // other base processing are skipped.
        return bProcessAccel ? CFrameWnd::PreTranslateMessage(pMsg) : FALSE;
    }
    case WM_SYSKEYDOWN: {
        if (!bWindow)
            return TRUE;
        CVizoRibbonBar* pRibbon = m_Impl.GetVizoRibbonBar();
        if (FrameWndAlive(pRibbon) && pRibbon->TranslateSysKeyDown(this, static_cast<UINT>(pMsg->wParam),
                                                                  static_cast<UINT>(pMsg->lParam)))
            return TRUE;
        // Alt+F4 with the backstage open goes directly to the base class, so the steps that cancel
        // modes or close popups cannot swallow it.
        if (pMsg->wParam == VK_F4 && FrameWndAlive(pRibbon) && pRibbon->IsBackstageMode())
            return CFrameWnd::PreTranslateMessage(pMsg);
        if (CVizoPopupMenu::GetSafeActivePopupMenu() == nullptr)
            m_Impl.CancelToolbarModes();
        return commonStep(static_cast<int>(pMsg->wParam));
    }
    case WM_SYSKEYUP:
        if (m_Impl.ProcessSysKeyUp(pMsg->wParam, pMsg->lParam))
            return TRUE;
        break;
    case WM_MOUSEMOVE:
        if (m_Impl.ProcessMouseMove(screenPoint()))
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const POINT pt = screenPoint();
        // The helper sees the click even if its window is gone, so open menus can still react.
        // Such a message is then swallowed, since there is no window left to receive it.
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd) || !bWindow)
            return TRUE;
        break;
    }
    case WM_MOUSEWHEEL:
        if (m_Impl.ProcessMouseWheel(pMsg->wParam, pMsg->lParam))
            return TRUE;
        break;
    case WM_CONTEXTMENU:
        return commonStep(0);
    default:
        break;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- messages

LRESULT CVizoFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered message numbers are fixed at run time, so they are compared with if and cannot be
    // case labels. Registration yields 0 on failure, and skipping message 0 keeps WM_NULL from
    // matching such an entry.
    if (message != 0) {
        if (message == VIZOMSG_VIZOTOOLBAR_CREATE)
            return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam)));
        // The sender must pass a CObject pointer in lParam. The dynamic_cast turns an object that
        // is not a toolbar into null.
        if (message == VIZOMSG_VIZOTOOLBAR_DELETE)
            return m_Impl.DeleteUserToolbar(dynamic_cast<CVizoToolBar*>(reinterpret_cast<CObject*>(lParam)));
        if (message == VIZOMSG_VIZOTOOLBAR_POPUPMENU)
            return TRUE;
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER)
            return OnChangeVisualManager(wParam, lParam);
        if (message == VIZOMSG_DOVO_POSTSETPREVIEWFRAME)
            return 0;
        if (message == VIZOMSG_DOVO_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING) {
            if (CWnd* pView = reinterpret_cast<CWnd*>(m_Impl.GetBackstageView()); FrameWndAlive(pView))
                pView->SendMessage(WM_CANCELMODE);
            return 0;
        }
    }
    // Caption handling comes before the switch, so a message it claims never reaches the cases
    // below.
    if (LRESULT lCaption = 0; OnCaptionMessage(message, wParam, lParam, lCaption))
        return lCaption;
    switch (message) {
    case WM_CREATE:
        return OnCreateFrame(reinterpret_cast<LPCREATESTRUCT>(lParam), wParam, lParam);
    case WM_DESTROY:
        OnDestroyFrame();
        break;
    case WM_CLOSE:
        // Returning 0 without calling the base class is what keeps the frame open.
        if (!OnCloseFrame())
            return 0;
        break;
    case WM_SIZE:
        OnSizeFrame(static_cast<UINT>(wParam), wParam, lParam);
        return 0;
    case WM_SIZING: {
        // The base class goes first in this case and several later ones, so the toolkit works on
        // the state it leaves behind. Its result is kept and returned.
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        AdjustDockingLayout(nullptr);
        return lr;
    }
    case WM_ACTIVATE: {
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        const UINT nState = LOWORD(wParam);
        // Losing activation closes open menu modes, except during customization, where the focus
        // moves to other windows as part of the work.
        if (nState == WA_INACTIVE) {
            if (!CVizoToolbarState::IsCustomizing())
                m_Impl.DeactivateMenus();
        } else {
            if (nState == WA_CLICKACTIVE)
                UpdateWindow();
            m_Impl.FocusBackstageView();
        }
        return lr;
    }
    case WM_ACTIVATEAPP: {
        // Floating bars hide when another application becomes active and return when this one
        // does.
        m_dockManager.ShowMiniFrames(wParam != 0);
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        m_Impl.OnActivateApp(wParam != 0);
        return lr;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        VIZOGetGlobalData().OnSettingChange(reinterpret_cast<LPCWSTR>(lParam));
        return lr;
    }
    case WM_THEMECHANGED: {
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
            pManager->OnUpdateSystemColors();
        OnChangeVisualManager(0, 0);
        return lr;
    }
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE: {
        if (CVizoLightBoxDialog* pBox = m_Impl.GetLightBoxPopup(); FrameWndAlive(pBox))
            ::SetWindowPos(pBox->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        const LRESULT lr = CFrameWnd::WindowProc(message, wParam, lParam);
        if (message == WM_EXITSIZEMOVE) {
            // The layout is brought up to date once the drag ends, before the bar rectangles are
            // stored, so the stored values match the final size.
            RecalcLayout(TRUE);
            m_dockManager.StoreBarRectsAndAdjust();
        }
        return lr;
    }
    case WM_GETMINMAXINFO:
        // Full-screen mode sizes the frame by its own rule.
        if (m_Impl.m_FullScreenMgr.IsFullScreen()) {
            m_Impl.m_FullScreenMgr.GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        }
        break;
    case WM_IDLEUPDATECMDUI:
        // Floating frames are passed the idle update so that their buttons refresh too; the base
        // class then handles it for this frame.
        m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
        break;
    case WM_MENUCHAR:
        if (m_Impl.ProcessMenuChar(LOWORD(wParam)))
            return static_cast<LRESULT>(0xFFFF0002u);
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- caption and non-client area

BOOL CVizoFrameWnd::OnCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // When the helper handles the change, the base class is not called and so cannot paint a
    // standard caption. TRUE lets the system go on with the activation change.
    if (message == WM_NCACTIVATE) {
        lResult = m_Impl.OnNcActivate(wParam != 0) ? TRUE : CFrameWnd::WindowProc(message, wParam, lParam);
        return TRUE;
    }
    // The lambda lets the helper run the default handling at the moment it chooses, before or
    // after its own painting. It captures the parameters by reference, so it is valid only during
    // this call.
    return m_Impl.RouteCaptionMessage(message, wParam, lParam, lResult,
                                      [&]() { return CFrameWnd::WindowProc(message, wParam, lParam); });
}
