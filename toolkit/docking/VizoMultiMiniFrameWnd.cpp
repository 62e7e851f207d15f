/*
 * Runs a floating window that holds several docking panes, whose list and layout live in a
 * container manager the frame creates and deletes. Panes arrive singly, from another such frame or
 * from an archive, and leave by docking to a pane, into tabs, at a frame edge or back at a recent
 * place. The methods loop over a copy of the pane list, and the docking ones keep window handles,
 * since a move can change the list or destroy windows. Once panes have left, the check-empty
 * message reaches WindowProc, which hides or destroys a frame with nothing left to show. After
 * sending it, code must treat the frame as possibly gone.
 */
#include "VizoMultiMiniFrameWnd.h"

#include "VizoBarContainerManager.h"
#include "VizoDockManager.h"
#include "VizoDragFrameImpl.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameServices.h"
#include "VizoGlobalUtils.h"
#include "VizoRecentDockInfo.h"
#include "VizoRegisteredMessages.h"
#include "VizoSlider.h"

#include "Archive.h"

#include <algorithm>
#include <vector>

// VERSIONABLE_SCHEMA lets an archive written with another schema number reach Serialize, where MFC
// would otherwise throw a bad-schema exception.
IMPLEMENT_SERIAL(CVizoMultiMiniFrameWnd, CVizoMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

namespace {

// The group's panes as docking panes, in list order.
std::vector<CVizoDockingControlBar*> MultiMiniFramePanes(const CVizoBarContainerManager* pManager)
{
    // The pointers are copied so that callers can take panes out of the manager while they loop.
    // The copy does not keep a pane alive, so code that may destroy panes stores their handles
    // instead.
    std::vector<CVizoDockingControlBar*> lstPanes;
    if (pManager == nullptr)
        return lstPanes;
    const CObList& lst = pManager->GetControlBars();
    for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = lst.GetNext(pos);
        // Objects of another class and panes without a window are skipped, so the result can be
        // shorter than the count HasControlBar returns.
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pObject))
            if (pPane->GetSafeHwnd() != nullptr)
                lstPanes.push_back(pPane);
    }
    return lstPanes;
}

// The side of the target the point lies nearest to: the outer quarters
// left and right, else the upper or lower half.
DWORD MultiMiniFrameSideOf(CWnd* pTarget, CPoint pt)
{
    // GetWindowRect gives screen coordinates, so the point must be in screen coordinates too.
    CRect rect;
    pTarget->GetWindowRect(&rect);
    // The tests run in order, so the side quarters win over top and bottom in the corners. With a
    // target 400 wide and 200 high at the origin, (90, 10) gives left because 90 < 100, (200, 99)
    // gives top because 99 < 100, and (200, 100) gives bottom.
    return pt.x - rect.left < rect.Width() / 4    ? CBRS_VIZO_ALIGN_LEFT
           : rect.right - pt.x < rect.Width() / 4 ? CBRS_VIZO_ALIGN_RIGHT
           : pt.y - rect.top < rect.Height() / 2  ? CBRS_VIZO_ALIGN_TOP
                                                  : CBRS_VIZO_ALIGN_BOTTOM;
}

} // namespace

// The manager exists from construction on, before there is a window, so the methods use it without
// a null test. It is tied to the window later, in WM_CREATE.
CVizoMultiMiniFrameWnd::CVizoMultiMiniFrameWnd()
{
    m_bHoldsToolBar = FALSE;
    m_pBarContainerManager = new CVizoBarContainerManager;
}

CVizoMultiMiniFrameWnd::~CVizoMultiMiniFrameWnd()
{
    // The frame owns the manager, so a pointer from GetContainerManager is valid no longer than
    // the frame itself. Docking and merging calls borrow the manager by reference and do not take
    // it over.
    delete m_pBarContainerManager;
    m_pBarContainerManager = nullptr;
}

// ---- the group ----

BOOL CVizoMultiMiniFrameWnd::CanBeAcceptedBy(const CWnd* pWnd) const
{
    // The cast drops const because DYNAMIC_DOWNCAST takes a non-const object pointer; a null
    // window gives a null target and so FALSE.
    const auto* pTarget = DYNAMIC_DOWNCAST(CVizoBaseControlBar, const_cast<CWnd*>(pWnd));
    if (pTarget == nullptr)
        return FALSE;
    // One pane that agrees with the target in both directions is enough to accept the group, even
    // if the other panes would refuse.
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pTarget->CanAcceptBar(pPane) && pPane->CanAcceptBar(pTarget))
            return TRUE;
    return FALSE;
}

BOOL CVizoMultiMiniFrameWnd::HasDockingPane() const
{
    return m_pBarContainerManager->AreAllDockingPanes();
}

void CVizoMultiMiniFrameWnd::AddControlBar(CVizoBaseControlBar* pBar)
{
    auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
    // This call only takes the first pane, and a group that already has one ignores it without
    // notice. Further panes come in through DockPaneInFrame, AddRecentControlBar or AddMiniFrame,
    // which know where in the layout to put them.
    if (pPane == nullptr || !m_pBarContainerManager->IsEmpty())
        return;
    m_pBarContainerManager->AddControlBar(pPane);
    CVizoMiniFrameWnd::AddControlBar(pBar);
    CheckPaneCaptions();
    StartRollUp();
}

void CVizoMultiMiniFrameWnd::RemoveControlBar(CVizoBaseControlBar* pBar, BOOL bDestroyWhenEmpty, BOOL bHideWhenEmpty)
{
    auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
    if (pPane == nullptr)
        return;
    // The choice is kept in a member because the check-empty handler reads it later, when this
    // call's arguments are gone.
    m_bHideWhenEmpty = bHideWhenEmpty;
    m_pBarContainerManager->RemoveControlBar(pPane);
    RemoveBarFromFloatingMap(pPane);
    // The base frame's bar handle must not go on naming a pane that has left. It is cleared when
    // the group is empty, and otherwise moves to the first remaining pane if it named the removed
    // one or was unset.
    if (m_pBarContainerManager->IsEmpty()) {
        if (pPane->GetSafeHwnd() == m_hWndBar)
            m_hWndBar = nullptr;
    } else if (pPane->GetSafeHwnd() == m_hWndBar || m_hWndBar == nullptr) {
        CVizoBaseControlBar* pFirst = m_pBarContainerManager->GetFirstControlBar();
        m_hWndBar = pFirst != nullptr ? pFirst->GetSafeHwnd() : nullptr;
    }
    // The message is posted, not sent, so the frame is hidden or destroyed only after this call
    // and its callers have finished with it.
    if (bDestroyWhenEmpty && m_pBarContainerManager->IsEmpty()) {
        if (GetSafeHwnd() != nullptr)
            PostMessage(GetCheckEmptyMessage());
    } else {
        // As the single visible pane it may have had its caption hidden by CheckPaneCaptions, so
        // it gets it back before it lives elsewhere. The remaining panes are then judged by their
        // new number.
        pPane->SetCaptionExtraHeight(TRUE);
        CheckPaneCaptions();
        LayoutControlBar();
        if (GetSafeHwnd() != nullptr)
            SendMessage(WM_NCPAINT);
    }
    // The removed pane may have been the one that asked for rolling up. Both calls look at the
    // remaining panes again, so the timer and pin button follow what is left.
    StopRollUp();
    StartRollUp();
}

void CVizoMultiMiniFrameWnd::ReplaceControlBar(CVizoBaseControlBar* pBarOrg, CVizoBaseControlBar* pBarReplaceWith)
{
    auto* pOld = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBarOrg);
    auto* pNew = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBarReplaceWith);
    if (pOld == nullptr || pNew == nullptr)
        return;
    // The new pane takes the old one's place in the layout, and the floating map and bar handle
    // are switched to match. A bar handle that named another pane is left alone.
    m_pBarContainerManager->ReplaceControlBar(pOld, pNew);
    RemoveBarFromFloatingMap(pOld);
    AddBarToFloatingMap(pNew);
    if (pOld->GetSafeHwnd() == m_hWndBar)
        m_hWndBar = pNew->GetSafeHwnd();
    StartRollUp();
}

void CVizoMultiMiniFrameWnd::CheckPaneCaptions()
{
    // Nothing is decided while the frame is hidden, so a caller that shows the frame must do so
    // before this call, as OnShowControlBar does.
    if (GetSafeHwnd() == nullptr || !IsWindowVisible())
        return;
    const int nVisible = m_pBarContainerManager->GetVisibleBarCount();
    // Only visible panes count: with three panes of which two are hidden, the remaining one loses
    // its caption. With none visible the captions stay as they are.
    if (nVisible == 1) {
        if (CVizoBaseControlBar* pPane = m_pBarContainerManager->GetFirstVisibleBar())
            pPane->SetCaptionExtraHeight(FALSE);
    } else if (nVisible > 1) {
        m_pBarContainerManager->SetCaptionExtraHeight(TRUE);
    }
}

int CVizoMultiMiniFrameWnd::HasControlBar() const
{
    // The result is a count that includes hidden panes, not a yes or no; DockToTarget compares it
    // with 1.
    return static_cast<int>(m_pBarContainerManager->GetControlBars().GetCount());
}

int CVizoMultiMiniFrameWnd::GetVisibleBarCount() const
{
    return m_pBarContainerManager->GetVisibleBarCount();
}

CWnd* CVizoMultiMiniFrameWnd::GetControlBar() const
{
    // The pane the base frame remembers comes first, then the single visible one, and last the
    // first in the group, which may be hidden. An empty group can therefore give null.
    if (CWnd* pBar = CVizoMiniFrameWnd::GetControlBar())
        return pBar;
    if (GetVisibleBarCount() == 1)
        return m_pBarContainerManager->GetFirstVisibleBar();
    return m_pBarContainerManager->GetFirstControlBar();
}

CWnd* CVizoMultiMiniFrameWnd::GetFirstVisibleBar() const
{
    return m_pBarContainerManager->GetFirstVisibleBar();
}

CString CVizoMultiMiniFrameWnd::GetCaptionText()
{
    // Only a count of exactly one uses the pane's name, so a frame with no visible pane also falls
    // through to the application name.
    if (GetVisibleBarCount() == 1) {
        CString strName;
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pBarContainerManager->GetFirstVisibleBar()))
            pPane->GetBarName(strName);
        return strName;
    }
    // Several panes: the frame names the application.
    const LPCTSTR lpszApp = AfxGetAppName();
    return lpszApp != nullptr ? CString(lpszApp) : CString();
}

void CVizoMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult,
                                                    BOOL& bDrawTab, CVizoDockingControlBar** ppTargetBar)
{
    // The outputs are cleared before the first test, so an early return leaves an empty rectangle,
    // no tab and a null target for the caller to read as no docking place.
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTargetBar != nullptr)
        *ppTargetBar = nullptr;
    // A rolled-up frame offers no place to dock.
    if (m_bRolledUp || pWndToDock == nullptr)
        return;
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    auto* pTarget = DYNAMIC_DOWNCAST(
        CVizoDockingControlBar, m_pBarContainerManager->ControlBarFromPoint(ptMouse, CVizoDockManager::m_nDockSensitivity,
                                                                            TRUE, bTabArea, bCaption));
    if (pTarget == nullptr || pTarget == pWndToDock)
        return;
    if (ppTargetBar != nullptr)
        *ppTargetBar = pTarget;
    // A cursor over a caption or a tab area means joining as a tab, so the whole target is marked
    // instead of one side of it.
    bDrawTab = bTabArea || bCaption;
    CRect rectTarget;
    pTarget->GetWindowRect(&rectTarget);
    if (bDrawTab) {
        rectResult = rectTarget;
        return;
    }
    CRect rectDragged;
    pWndToDock->GetWindowRect(&rectDragged);
    // The same rule as in MultiMiniFrameSideOf, so the preview agrees with a drop that falls back
    // on that helper. For a target spanning x from 100 to 500, a cursor at 180 is 80 in, below the
    // quarter of 100, and gives left.
    const DWORD dwAlignment = ptMouse.x - rectTarget.left < rectTarget.Width() / 4       ? CBRS_VIZO_ALIGN_LEFT
                              : rectTarget.right - ptMouse.x < rectTarget.Width() / 4    ? CBRS_VIZO_ALIGN_RIGHT
                              : ptMouse.y - rectTarget.top < rectTarget.Height() / 2     ? CBRS_VIZO_ALIGN_TOP
                                                                                         : CBRS_VIZO_ALIGN_BOTTOM;
    m_pBarContainerManager->CalcDockRect(rectDragged, rectTarget, dwAlignment, rectResult);
}

CVizoBaseControlBar* CVizoMultiMiniFrameWnd::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                                 BOOL bCheckVisibility)
{
    // The flag concerns the frame's own visibility; the manager is passed TRUE for its own check
    // in either case.
    if (bCheckVisibility && !IsWindowVisible())
        return nullptr;
    // The manager needs these two outputs, but this query drops them and returns just the pane.
    BOOL bTabArea = FALSE;
    BOOL bCaption = FALSE;
    return m_pBarContainerManager->ControlBarFromPoint(point, nSensitivity, TRUE, bTabArea, bCaption);
}

void CVizoMultiMiniFrameWnd::LayoutControlBar()
{
    if (GetSafeHwnd() == nullptr || m_pBarContainerManager->IsEmpty())
        return;
    CRect rect;
    GetClientRect(&rect);
    // The pane moves are gathered and carried out in one go, which avoids drawing half-finished
    // layouts. The 20 is only the initial room, which Windows enlarges when more windows are
    // deferred. BeginDeferWindowPos can fail, hence the null test before the batch is ended.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_pBarContainerManager->ResizeRoot(rect, hdwp);
    if (hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
}

void CVizoMultiMiniFrameWnd::GetMinTrackSize(CSize& size) const
{
    CVizoMiniFrameWnd::GetMinTrackSize(size);
    CSize sizeGroup(0, 0);
    m_pBarContainerManager->GetMinSize(sizeGroup);
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The group's minimum is a client size, so borders and caption are added before it is compared
    // with the base minimum. A group of 200 by 100 with borders of 4 on each side and a caption of
    // 20 needs 208 by 128.
    size.cx = std::max<int>(size.cx, sizeGroup.cx + rectBorder.left + rectBorder.right);
    size.cy = std::max<int>(size.cy, sizeGroup.cy + rectBorder.top + rectBorder.bottom + m_nCaptionHeight);
}

BOOL CVizoMultiMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    // Leaving the maximised state first means the panes are stored with their normal layout, not
    // one stretched for a maximised frame.
    Restore();
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        pPane->SaveState(lpszProfileName, static_cast<int>(uiID), static_cast<UINT>(-1));
    return TRUE;
}

BOOL CVizoMultiMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    // Each pane reads its own state under the same profile name and index that SaveState passed.
    // The result is TRUE whatever the panes return.
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        pPane->LoadState(lpszProfileName, static_cast<int>(uiID), static_cast<UINT>(-1));
    return TRUE;
}

void CVizoMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    // Base data comes first and the group's layout second, for writing and reading alike; changing
    // the order would make stored archives unreadable. Reading does not finish the windows, which
    // is the work of AttachBarAfterLoad.
    CVizoMiniFrameWnd::Serialize(ar);
    m_pBarContainerManager->Serialize(ar);
}

BOOL CVizoMultiMiniFrameWnd::AttachBarAfterLoad(CVizoDockManager* pDockManager)
{
    // With no dock manager or no pane there is nothing to show, so the frame destroys itself, and
    // a caller that gets FALSE must not go on using it.
    if (pDockManager == nullptr || m_pBarContainerManager->IsEmpty()) {
        DestroyWindow();
        return FALSE;
    }
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager)) {
        ReleaseBarForLoad(pPane);
        // The pane becomes a child of this frame before it is shown, so it does not appear under
        // its former parent. Whether it is shown follows its stored recent visibility.
        pPane->SetParent(this);
        RegisterPane(pPane);
        pPane->ShowWindow(pPane->GetRecentVisibleState() ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if (CVizoBaseControlBar* pFirst = m_pBarContainerManager->GetFirstControlBar())
        m_hWndBar = pFirst->GetSafeHwnd();
    SetCaptionButtons(m_dwCaptionButtons);
    CheckPaneCaptions();
    LayoutControlBar();
    StartRollUp();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

void CVizoMultiMiniFrameWnd::StoreRecentDockInfo(CVizoDockingControlBar* pBar)
{
    m_pBarContainerManager->StoreRecentDockInfo(pBar);
}

void CVizoMultiMiniFrameWnd::StoreRecentTabRelation(CVizoDockingControlBar* pBar, CVizoBaseControlBar* /*pTabbedBar*/)
{
    // The tab partner is not used: a pane leaving a tab group is remembered in the same way as one
    // leaving a docked place.
    m_pBarContainerManager->StoreRecentDockInfo(pBar);
}

void CVizoMultiMiniFrameWnd::OnShowControlBar(CVizoDockingControlBar* pBar, BOOL bShow)
{
    // The manager is told first, because the visible count read below has to include this change.
    m_pBarContainerManager->OnShowControlBar(pBar, bShow);
    if (bShow) {
        // IsWindowVisible is FALSE for a pane whose parent is hidden, so the frame must be shown
        // before StartRollUp looks for visible panes. For the same reason the other branch hides
        // the frame before StopRollUp, which then finds no visible pane to hold it back.
        ShowWindow(SW_SHOWNOACTIVATE);
        StartRollUp();
    } else if (m_pBarContainerManager->GetVisibleBarCount() == 0) {
        ShowWindow(SW_HIDE);
        StopRollUp();
    }
    CheckPaneCaptions();
    LayoutControlBar();
    // The caption may now name a different pane, so SWP_FRAMECHANGED has the non-client area
    // worked out again while size, position and activation stay as they are.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVizoMultiMiniFrameWnd::ValidateControlBar()
{
    m_pBarContainerManager->ValidateBars();
}

void CVizoMultiMiniFrameWnd::StartRollUp()
{
    BOOL bRollUp = FALSE;
    // One visible pane with style bit 0x10 is enough to turn rolling up on for the whole frame.
    // This can be called after any change to the group, since it also turns rolling up off when no
    // such pane is left.
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible() && (pPane->GetControlBarStyle() & 0x10) != 0)
            bRollUp = TRUE;
    if (!bRollUp) {
        StopRollUp();
        return;
    }
    // A nonzero ID means the timer already runs, so repeated calls do not start it again.
    if (m_nRollUpTimerID == 0 && GetSafeHwnd() != nullptr)
        m_nRollUpTimerID = SetTimer(VIZO_MINIFRAME_ROLLUP_TIMER, kRollUpInterval, nullptr);
    if ((m_dwCaptionButtons & VIZO_CAPTION_BTN_PIN) == 0)
        SetCaptionButtons(m_dwCaptionButtons | VIZO_CAPTION_BTN_PIN);
}

void CVizoMultiMiniFrameWnd::StopRollUp()
{
    // This is a request, not a command: while a visible pane still carries the style bit, the base
    // class is not called and rolling up goes on.
    BOOL bRollUp = FALSE;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible() && (pPane->GetControlBarStyle() & 0x10) != 0)
            bRollUp = TRUE;
    if (!bRollUp)
        CVizoMiniFrameWnd::StopRollUp();
}

void CVizoMultiMiniFrameWnd::RefreshPaneFrames()
{
    // Nothing is moved or resized; SWP_FRAMECHANGED makes each pane compute its non-client area
    // afresh, as is needed after a caption change.
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        pPane->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CVizoMultiMiniFrameWnd::ResetMaximizedPanes()
{
    // Only the flags are cleared here. No layout is done, so a caller that gets TRUE has to
    // arrange the panes again itself.
    BOOL bWas = FALSE;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->m_bIsMaximized) {
            pPane->m_bIsMaximized = FALSE;
            bWas = TRUE;
        }
    return bWas;
}

void CVizoMultiMiniFrameWnd::ConvertToMDITab()
{
    // Hidden panes stay in the group, so afterwards the check-empty handler hides the frame if
    // some remain and otherwise treats it as empty.
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible())
            pPane->AttachToMDIFrameTabs(TRUE);
    if (GetSafeHwnd() != nullptr)
        PostMessage(GetCheckEmptyMessage());
}

void CVizoMultiMiniFrameWnd::StoreRecentFloatingRect()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // A maximised frame records the rectangle it would return to, so that floating again does not
    // bring back the maximised size.
    if (IsMaximized())
        rect = m_rectRestore;
    m_rectRecentFloating = rect;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible())
            pPane->GetRecentDockInfo().m_rectRecentFloatingRect = rect;
}

void CVizoMultiMiniFrameWnd::HideFrame()
{
    // CanClose may refuse, and then neither the frame nor its panes change. Otherwise the frame
    // goes first, so the panes are not seen vanishing one by one.
    if (!CanClose())
        return;
    ShowWindow(SW_HIDE);
    m_pBarContainerManager->HideAll();
}

BOOL CVizoMultiMiniFrameWnd::DockToRecentPosition()
{
    Restore();
    // Handles are kept because docking one pane can destroy other windows, and a handle can be
    // checked again before use where a pointer could not.
    std::vector<HWND> lstPanes;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible())
            lstPanes.push_back(pPane->GetSafeHwnd());
    // The site and the frame's own handle are read now, since the frame may no longer exist after
    // the loop.
    CWnd* pSite = GetDockSite();
    const HWND hWnd = m_hWnd;
    BOOL bDocked = FALSE;
    for (HWND hPane : lstPanes) {
        // FromHandlePermanent returns null for a handle without a permanent object and does not
        // create a temporary one, so a pane that has gone is skipped.
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane));
        if (pPane == nullptr || !::IsWindow(hPane))
            continue;
        pPane->SetDragMode(FALSE);
        RemoveBarFromFloatingMap(pPane);
        // The call stands left of the || on purpose: the other way round, the first success would
        // short-circuit and leave the later panes undocked.
        bDocked = pPane->DockByMethod(nullptr, nullptr, VIZO_DM_DBL_CLICK) || bDocked;
    }
    if (pSite != nullptr)
        if (auto* pManager = dynamic_cast<CVizoDockManager*>(VizoFrameNeighbour::Get().GetDockManager(pSite)))
            pManager->AdjustDockingLayout();
    if (::IsWindow(hWnd))
        SendMessage(GetCheckEmptyMessage());
    return bDocked;
}

// FALSE means the group was docked beside a pane or at a frame edge. The other paths return TRUE,
// including the tab path, so TRUE alone does not show that nothing moved.
BOOL CVizoMultiMiniFrameWnd::DockToTarget(int nKind, CVizoBaseControlBar* pTarget, int nDockMethod)
{
    auto* pTargetPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTarget);
    // Kind 0 asks for nothing, and kind 2, the tab drop, cannot work without a docking pane to
    // join.
    if (nKind == 0 || (nKind == 2 && pTargetPane == nullptr))
        return TRUE;
    std::vector<HWND> lstPanes;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible()) {
            pPane->SetDragMode(FALSE);
            lstPanes.push_back(pPane->GetSafeHwnd());
        }
    auto* pFirst = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pBarContainerManager->GetFirstVisibleBar());
    if (pFirst == nullptr)
        return TRUE;
    CPoint pt;
    ::GetCursorPos(&pt);
    BOOL bDocked = FALSE;
    if (pTargetPane != nullptr) {
        // A group cannot dock to a pane of its own frame, as target and source would be the same
        // layout. The first visible pane stands for the group when acceptance is tested, in both
        // directions.
        if (pTargetPane == pFirst || pTargetPane->GetParentMiniFrame(TRUE) == this ||
            !pTargetPane->CanAcceptBar(pFirst) || !pFirst->CanAcceptBar(pTargetPane))
            return TRUE;
        if (!pTargetPane->IsWindowVisible() && HasControlBar() == 1 && (GetDockingMode() & VIZO_DT_STANDARD))
            pTargetPane->ModifyStyle(0, WS_VISIBLE);
        if (nKind == 2) {
            // Every visible pane becomes a tab of the target; the emptied
            // frame goes.
            for (HWND hPane : lstPanes) {
                auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane));
                if (pPane == nullptr)
                    continue;
                RemoveBarFromFloatingMap(pPane);
                pPane->AttachToTabWnd(pTargetPane, nDockMethod, TRUE);
            }
            // The frame is hidden before it goes back to its last floating rectangle, so the jump
            // is not seen. The position matters if hidden panes keep the frame alive, because they
            // will reappear there.
            ShowWindow(SW_HIDE);
            SetWindowPos(nullptr, m_rectRecentFloating.left, m_rectRecentFloating.top, m_rectRecentFloating.Width(),
                         m_rectRecentFloating.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            EndMoving();
            // The handler may destroy the frame, so nothing after this line touches a member.
            SendMessage(GetCheckEmptyMessage());
            return TRUE;
        }
        // The central group's side marker under the cursor, else the
        // target's edge.
        DWORD dwAlignment = 0;
        if (!CVizoGlobalUtils::FindDockAlignment(pt, pTargetPane, CVizoDockManager::m_nDockSensitivity,
                                                 GetDockManager(), FALSE, dwAlignment, CBRS_VIZO_ALIGN_ANY))
            dwAlignment = MultiMiniFrameSideOf(pTargetPane, pt);
        // The group goes in at its docked size, as the place marker showed.
        {
            CRect rectGroup;
            GetWindowRect(&rectGroup);
            // Only the top left corner of the window is kept. A frame at (300, 200) with a docked
            // size of 250 by 400 gives (300, 200) to (550, 600), whatever its present size.
            rectGroup = CRect(rectGroup.TopLeft(), GetDockedSize());
            ScreenToClient(&rectGroup);
            HDWP hdwp = ::BeginDeferWindowPos(20);
            m_pBarContainerManager->ResizeRoot(rectGroup, hdwp);
            if (hdwp != nullptr)
                ::EndDeferWindowPos(hdwp);
        }
        // The panes leave the floating map before they dock, and a refused dock puts them back so
        // that they still count as floating here.
        for (HWND hPane : lstPanes)
            RemoveBarFromFloatingMap(CWnd::FromHandlePermanent(hPane));
        bDocked = pTargetPane->DockContainerBeside(*m_pBarContainerManager, dwAlignment);
        if (!bDocked)
            for (HWND hPane : lstPanes)
                AddBarToFloatingMap(CWnd::FromHandlePermanent(hPane));
    } else {
        bDocked = DockGroupAtFrameEdge(pt, lstPanes);
        if (!bDocked)
            return TRUE;
    }
    if (!bDocked)
        return TRUE;
    // This may destroy the frame, so only the return follows it.
    AfterGroupDocked(lstPanes, nDockMethod);
    return FALSE;
}

BOOL CVizoMultiMiniFrameWnd::DockGroupAtFrameEdge(CPoint pt, const std::vector<HWND>& lstPanes)
{
    CVizoDockManager* pManager = GetDockManager();
    CWnd* pSite = GetDockSite();
    auto* pFirst = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pBarContainerManager->GetFirstVisibleBar());
    if (pManager == nullptr || pSite == nullptr || pFirst == nullptr)
        return FALSE;
    DWORD dwAlignment = 0;
    BOOL bOuterEdge = FALSE;
    // The point must be near a dock bar, and the first visible pane must allow that side; the
    // other panes are not asked.
    if (!pManager->IsPointNearDockBar(pt, dwAlignment, bOuterEdge) || (pFirst->GetEnabledAlignment() & dwAlignment) == 0)
        return FALSE;
    // The new slider is made before the group is touched, so a failure here leaves the frame as it
    // was.
    CVizoSlider* pSlider = pFirst->CreateDefaultSlider(dwAlignment, pSite);
    if (pSlider == nullptr)
        return FALSE;
    pSlider->SetAlignment(dwAlignment);
    // At the size the place marker showed: the frame's docked size, not its
    // client, which its borders make smaller than the group docked before.
    CRect rectGroup;
    GetWindowRect(&rectGroup);
    rectGroup = CRect(rectGroup.TopLeft(), GetDockedSize());
    // The rectangle is turned into the site's client coordinates, as the group is about to sit in
    // the main frame. It is clamped before the layout is resized, so the panes are divided within
    // the size really available.
    pSite->ScreenToClient(&rectGroup);
    pManager->ClampDockedRect(rectGroup, dwAlignment);
    {
        HDWP hdwp = ::BeginDeferWindowPos(20);
        m_pBarContainerManager->ResizeRoot(rectGroup, hdwp);
        if (hdwp != nullptr)
            ::EndDeferWindowPos(hdwp);
    }
    for (HWND hPane : lstPanes)
        RemoveBarFromFloatingMap(CWnd::FromHandlePermanent(hPane));
    // When the slider refuses the group, the panes return to the floating map and the slider, not
    // yet known to the dock manager, is destroyed.
    if (!pSlider->AddContainerManager(*m_pBarContainerManager, bOuterEdge)) {
        for (HWND hPane : lstPanes)
            AddBarToFloatingMap(CWnd::FromHandlePermanent(hPane));
        pSlider->DestroyWindow();
        return FALSE;
    }
    for (HWND hPane : lstPanes)
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane)))
            pPane->GetRecentDockInfo().m_dwRecentAlignmentToFrame = dwAlignment;
    // The slider joins the dock manager only once it holds the group, so the manager does not lay
    // out an empty one.
    pManager->AddControlBar(pSlider, !bOuterEdge, FALSE, bOuterEdge);
    return TRUE;
}

void CVizoMultiMiniFrameWnd::AfterGroupDocked(const std::vector<HWND>& lstPanes, int nDockMethod)
{
    // The sent message may destroy this frame, so its handle is copied first and members are used
    // only if the window still exists. It survives when hidden panes remain, and then returns to
    // its last floating place.
    const HWND hSelf = m_hWnd;
    SendMessage(GetCheckEmptyMessage());
    if (::IsWindow(hSelf)) {
        SetWindowPos(nullptr, m_rectRecentFloating.left, m_rectRecentFloating.top, m_rectRecentFloating.Width(),
                     m_rectRecentFloating.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        StartRollUp();
    }
    CVizoDockingControlBar* pFirst = nullptr;
    // The first pane whose window survived stands for the group: it lays out the parent frame and,
    // after a mouse dock, carries on the drag.
    for (HWND hPane : lstPanes)
        if (::IsWindow(hPane) && pFirst == nullptr)
            pFirst = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane));
    if (pFirst != nullptr) {
        pFirst->RecalcParentFrameLayout();
        if (nDockMethod == VIZO_DM_MOUSE)
            pFirst->EnterDragModeDefault();
    }
    // Panes are told only after the parent layout is done, so they react to their final places.
    for (HWND hPane : lstPanes)
        if (::IsWindow(hPane))
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane)))
                pPane->OnPaneLayoutChanged();
}

// The result is null on every path, so a caller cannot learn from it whether the group docked.
CVizoBaseControlBar* CVizoMultiMiniFrameWnd::DockControlBarAtCursor(DWORD /*dwFlags*/)
{
    if (!CanBeDockedAtCursor() || m_pDragFrameImpl == nullptr)
        return nullptr;
    std::vector<HWND> lstPanes;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        if (pPane->IsWindowVisible())
            lstPanes.push_back(pPane->GetSafeHwnd());
    // Docking gives the panes new parents, which can lose the keyboard focus, so it is noted here
    // and restored if that window still exists.
    const HWND hFocus = ::GetFocus();
    // The drag's target, or (once its feedback was erased) the one at the
    // cursor now.
    auto* pTarget = DYNAMIC_DOWNCAST(CVizoBaseControlBar, m_pDragFrameImpl->GetTarget());
    BOOL bDockToTab = m_pDragFrameImpl->m_bDockToTab;
    if (pTarget == nullptr) {
        CRect rectDock;
        CVizoDockingControlBar* pAtCursor = nullptr;
        CPoint pt;
        ::GetCursorPos(&pt);
        if (CVizoDockManager* pManager = GetDockManager())
            pManager->CalcExpectedDockedRect(this, pt, rectDock, bDockToTab, &pAtCursor);
        pTarget = pAtCursor;
    }
    BOOL bDocked = FALSE;
    // A target inside another floating group is handled by that group's frame, which takes in this
    // whole group. Kind 5 is used because the drag is over and must not be resumed.
    if (auto* pOther = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd,
                                        pTarget != nullptr ? pTarget->GetParentMiniFrame(TRUE) : nullptr);
        pOther != nullptr && pOther != this) {
        bDocked = !pOther->AddMiniFrame(this, 5);
    } else {
        // DockToTarget and AddMiniFrame both report success as FALSE, hence the negation. This
        // frame may be gone afterwards, so the rest works from local variables alone.
        bDocked = !DockToTarget(bDockToTab ? 2 : 1, pTarget, VIZO_DM_STANDARD);
    }
    if (hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
    if (bDocked)
        for (HWND hPane : lstPanes)
            if (::IsWindow(hPane))
                if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane)))
                    pPane->OnPaneLayoutChanged();
    return nullptr;
}

// ---- new operations ----

BOOL CVizoMultiMiniFrameWnd::AddMiniFrame(CVizoMultiMiniFrameWnd* pOther, int nKind)
{
    if (pOther == nullptr || pOther == this || pOther->GetSafeHwnd() == nullptr)
        return TRUE;
    auto* pOtherFirst = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pOther->GetFirstVisibleBar());
    if (pOtherFirst == nullptr || pOtherFirst->GetEnabledAlignment() == 0)
        return TRUE;
    if (nKind != 1 && nKind != 5)
        return TRUE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CVizoDockingControlBar* pTarget = nullptr;
    // Left is the fallback side: FindGroupTarget changes it only when the cursor is near an edge.
    DWORD dwAlignment = CBRS_VIZO_ALIGN_LEFT;
    BOOL bTabDrop = FALSE;
    if (!FindGroupTarget(pt, pTarget, dwAlignment, bTabDrop) || pTarget == nullptr)
        return TRUE;

    std::vector<HWND> lstIncoming;
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(pOther->GetContainerManager()))
        if (pPane->IsWindowVisible()) {
            pPane->SetDragMode(FALSE);
            lstIncoming.push_back(pPane->GetSafeHwnd());
        }
    // The incoming panes leave the other frame's floating map before the merge, and go back into
    // it if the merge fails.
    for (HWND hPane : lstIncoming)
        pOther->RemoveBarFromFloatingMap(CWnd::FromHandlePermanent(hPane));
    const BOOL bMerged =
        bTabDrop ? m_pBarContainerManager->AddContainerManagerAsTabs(pTarget, *pOther->GetContainerManager())
                 : m_pBarContainerManager->InsertContainerManager(pTarget, dwAlignment, *pOther->GetContainerManager(),
                                                                  TRUE);
    if (!bMerged) {
        for (HWND hPane : lstIncoming)
            pOther->AddBarToFloatingMap(CWnd::FromHandlePermanent(hPane));
        return TRUE;
    }
    // The panes now float here (tabs of a tabbed pane count under it).
    for (CVizoDockingControlBar* pPane : MultiMiniFramePanes(m_pBarContainerManager))
        RegisterPane(pPane);
    // The handle is saved because the message sent below may destroy the other frame. If hidden
    // panes keep it alive, it returns to its recent floating rectangle.
    const HWND hOther = pOther->GetSafeHwnd();
    // Emptied, the other frame goes (a tab attach may have asked it to hide).
    pOther->SetHideWhenEmpty(FALSE);
    // Panes that went in as tabs leave the other group's list.
    if (bTabDrop)
        for (HWND hPane : lstIncoming)
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane));
                pPane != nullptr && pPane->GetParentMiniFrame(TRUE) != pOther)
                pOther->GetContainerManager()->RemoveControlBar(pPane);
    pOther->SendMessage(GetCheckEmptyMessage());
    if (::IsWindow(hOther)) {
        const CRect rectRecent = pOther->GetRecentFloatingRect();
        pOther->SetWindowPos(nullptr, rectRecent.left, rectRecent.top, rectRecent.Width(), rectRecent.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CheckPaneCaptions();
    LayoutControlBar();
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
    // Only kind 1 goes on dragging, and just one pane takes over the drag: the first incoming one
    // that is visible.
    if (nKind == 1)
        for (HWND hPane : lstIncoming)
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(hPane));
                pPane != nullptr && pPane->IsWindowVisible()) {
                pPane->EnterDragModeDefault();
                break;
            }
    StartRollUp();
    return FALSE;
}

BOOL CVizoMultiMiniFrameWnd::FindGroupTarget(CPoint pt, CVizoDockingControlBar*& pTarget, DWORD& dwAlignment,
                                             BOOL& bTabDrop)
{
    pTarget = nullptr;
    bTabDrop = FALSE;
    if (m_bRolledUp)
        return FALSE;
    // The search returns a plain window, so the cast below also turns a hit on something other
    // than a docking pane into no target.
    CWnd* pFound = nullptr;
    DWORD dwSide = 0;
    BOOL bCaption = FALSE;
    BOOL bTabArea = FALSE;
    CVizoGlobalUtils::FindDockTarget(m_pBarContainerManager, pt, pFound, dwSide, bCaption, bTabArea);
    pTarget = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pFound);
    if (pTarget == nullptr)
        return FALSE;
    bTabDrop = bCaption || bTabArea;
    // The side is written only when one was found, so the caller's initial value decides the other
    // case: AddMiniFrame starts with left, DockPaneInFrame with 0.
    if (dwSide != 0)
        dwAlignment = dwSide;
    return TRUE;
}

BOOL CVizoMultiMiniFrameWnd::DockPaneInFrame(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return TRUE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CVizoDockingControlBar* pTarget = nullptr;
    DWORD dwAlignment = 0;
    BOOL bTabDrop = FALSE;
    // A pane cannot be placed beside itself, since undocking it below would take the target out of
    // the layout.
    if (!FindGroupTarget(pt, pTarget, dwAlignment, bTabDrop) || pTarget == nullptr || pTarget == pBar)
        return TRUE;
    // Zero means the cursor was near no edge, so the side comes from the part of the target it
    // lies over. The tab result is not used; the pane goes in beside the target.
    if (dwAlignment == 0)
        dwAlignment = MultiMiniFrameSideOf(pTarget, pt);
    // The pane leaves its old place only after a target is certain, so a missed drop changes
    // nothing. It then becomes this frame's child before the manager lays it out among its
    // siblings.
    pBar->UndockControlBar(TRUE);
    pBar->SetParent(this);
    const BOOL bInserted = m_pBarContainerManager->InsertControlBar(pBar, pTarget, dwAlignment);
    if (bInserted) {
        RegisterPane(pBar);
        CheckPaneCaptions();
        LayoutControlBar();
        SendMessage(WM_NCPAINT);
    }
    StartRollUp();
    LayoutControlBar();
    return !bInserted;
}

BOOL CVizoMultiMiniFrameWnd::AddRecentControlBar(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    // Without a remembered container there is no place to return to, and the pane is left
    // untouched.
    CVizoBarContainer* pRecent = pBar->GetRecentDockInfo().GetRecentContainer(FALSE);
    if (pRecent == nullptr)
        return FALSE;
    pBar->SetParent(this);
    RegisterPane(pBar);
    // The manager returns the pane it really placed, which need not be the one passed in, so the
    // steps below use that result.
    CVizoDockingControlBar* pPlaced = m_pBarContainerManager->AddRecentControlBar(pBar, pRecent);
    if (pPlaced == nullptr)
        return FALSE;
    if (m_hWndBar == nullptr)
        m_hWndBar = pPlaced->GetSafeHwnd();
    OnShowControlBar(pPlaced, TRUE);
    StartRollUp();
    return TRUE;
}

BOOL CVizoMultiMiniFrameWnd::DockPaneToRecent(CVizoDockingControlBar* pBar)
{
    return AddRecentControlBar(pBar);
}

BOOL CVizoMultiMiniFrameWnd::RegisterPane(CVizoDockingControlBar* pBar)
{
    // The floating map is what ties a pane to this frame while it floats, so each way into the
    // group after the first pane comes through here.
    AddBarToFloatingMap(pBar);
    return TRUE;
}

LRESULT CVizoMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a function call, not a constant, so it cannot be a case label
    // in the switch below.
    if (message == GetCheckEmptyMessage()) {
        // Validation comes first, so that the tests for an empty group count only what the manager
        // still considers valid.
        m_pBarContainerManager->ValidateBars();
        if (m_pBarContainerManager->IsEmpty()) {
            // A move in progress is ended before the window goes. Whether it is hidden or
            // destroyed was chosen by the last RemoveControlBar, or by AddMiniFrame, which forces
            // destruction.
            EndMoving();
            if (m_bHideWhenEmpty)
                ShowWindow(SW_HIDE);
            else
                DestroyWindow();
        } else if (m_pBarContainerManager->GetVisibleBarCount() == 0) {
            // Hidden panes still belong to the group, so the frame is hidden and kept for them,
            // not destroyed.
            ShowWindow(SW_HIDE);
            EndMoving();
        }
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        // The base class must finish creation before the manager is given this window as parent. A
        // result of -1 cancels creation, so the manager is not set up then.
        const LRESULT lResult = CVizoMiniFrameWnd::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        m_pBarContainerManager->Create(this, nullptr, nullptr);
        return lResult;
    }
    case WM_SIZE: {
        const LRESULT lResult = CVizoMiniFrameWnd::WindowProc(message, wParam, lParam);
        // The layout reads the client size, so it follows the base handling. A WM_SIZE that
        // arrives during creation does no harm, as LayoutControlBar returns at once for an empty
        // group.
        LayoutControlBar();
        return lResult;
    }
    default:
        break;
    }
    return CVizoMiniFrameWnd::WindowProc(message, wParam, lParam);
}
