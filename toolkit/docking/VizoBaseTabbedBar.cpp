/*
 * Keeps a set of panes as the tabs of one tab window, m_pTabWnd, and moves them in and out of it.
 * AddTab brings a pane in, and DetachControlBar, RemoveControlBarTab, DockByMethod and
 * SetAutoHideMode take panes out towards a floating frame, a dock site or an auto-hide bar.
 * m_pTabWnd starts null and is null again after WM_NCDESTROY, so the methods test it before use.
 * Several paths destroy this window once its last tab has gone, and with m_bAutoDestroy set that
 * also deletes the object, so callers must not touch the pane after such a call.
 */
#include "VizoBaseTabbedBar.h"

#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoFrameServices.h"
#include "VizoVisualManager.h"

#include "Archive.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBaseTabbedBar, CVizoDockingControlBar)

CVizoBaseTabbedBar::CVizoBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy)
{
    SetEnabledAlignment(0xF000);
}

CVizoBaseTabbedBar::~CVizoBaseTabbedBar()
{
    // WM_NCDESTROY has normally deleted the tab window and cleared the pointer by now, and
    // deleting null does nothing. This line matters for an object whose own window never reached
    // that message.
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

UINT CVizoBaseTabbedBar::GetChangeActiveTabMessage()
{
    // The number is assigned by Windows at run time and is the same for every caller that
    // registers this string. It is therefore no constant, which is why WindowProc compares it with
    // an if ahead of its switch.
    static const UINT s_nMsg = ::RegisterWindowMessageW(L"DOVO_ONCHANGE_ACTIVE_TAB");
    return s_nMsg;
}

// ---- tabs ----

CWnd* CVizoBaseTabbedBar::GetUnderlyingWindow()
{
    return m_pTabWnd;
}

int CVizoBaseTabbedBar::GetTabsNum() const
{
    // Zero without a tab window, so the loops over GetTabsNum() in this class run no pass at all
    // and need no null test of their own.
    return m_pTabWnd != nullptr ? m_pTabWnd->GetTabsNum() : 0;
}

int CVizoBaseTabbedBar::GetVisibleTabsNum() const
{
    return m_pTabWnd != nullptr ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CVizoBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != nullptr && m_pTabWnd->IsHideSingleTab();
}

CWnd* CVizoBaseTabbedBar::GetTabWnd(int nTabNum, BOOL bGetWrappedBar) const
{
    // Any index outside 0 to count - 1 gives null rather than reaching the tab window. With
    // bGetWrappedBar the window inside a tab's wrapper is returned; code here that needs the
    // docking pane passes TRUE and then downcasts, since a tab may hold some other kind of window.
    if (m_pTabWnd == nullptr || nTabNum < 0 || nTabNum >= m_pTabWnd->GetTabsNum())
        return nullptr;
    return bGetWrappedBar ? m_pTabWnd->GetTabWndNoWrapper(nTabNum) : m_pTabWnd->GetTabWnd(nTabNum);
}

CWnd* CVizoBaseTabbedBar::FindTabBarByID(UINT uBarID)
{
    // Compares the ids of the windows the tabs hold directly, wrappers included. If two tabs share
    // an id, the lower index wins.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CWnd* pWnd = GetTabWnd(i); pWnd != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == uBarID)
            return pWnd;
    return nullptr;
}

BOOL CVizoBaseTabbedBar::GetFirstVisibleTabNum(int& nTabNum) const
{
    // Set before the null test, so a caller without a tab window reads -1 and not a stale index.
    nTabNum = -1;
    if (m_pTabWnd == nullptr)
        return FALSE;
    return m_pTabWnd->GetFirstVisibleTab(nTabNum) != nullptr;
}

void CVizoBaseTabbedBar::GetControlBarList(std::vector<CWnd*>& lstBars, CRuntimeClass* pRTCFilter)
{
    for (int i = 0; i < GetTabsNum(); ++i) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE));
        // The class is compared for identity, so a class derived from the filter is skipped too.
        // Windows that are no docking pane fail the downcast and are left out even without a
        // filter.
        if (pBar == nullptr || (pRTCFilter != nullptr && pBar->GetRuntimeClass() != pRTCFilter))
            continue;
        // Appends only: entries the caller already had in lstBars stay in front.
        lstBars.push_back(pBar);
    }
}

// Takes one window in as a new last tab, or merges all the tabs of another tabbed pane into this
// one. FALSE has two meanings: nothing was done, or pNewBar was a tabbed pane whose tabs moved
// here. In the second case its window is destroyed, so the caller must not go on using it.
BOOL CVizoBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (pNewBar == nullptr || m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    if (auto* pOther = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pNewBar)) {
        // Its tabs move over one by one; the emptied pane goes.
        CVizoBaseTabWnd* pOtherTabs = pOther->m_pTabWnd;
        // Whether this pane floats now decides which of the two recent dock records each moved
        // pane gets further down.
        const BOOL bFloating = GetParentMiniFrame(TRUE) != nullptr;
        for (int i = 0; pOtherTabs != nullptr && i < pOtherTabs->GetTabsNum(); ++i) {
            CWnd* pTab = pOtherTabs->GetTabWnd(i);
            if (pTab == nullptr)
                continue;
            // Both states are read from the old tab window before the recursive AddTab re-parents
            // the pane. The loop itself removes no old entry, so i can simply count up; the old
            // list is dropped as a whole afterwards.
            const BOOL bTabVisible = pOtherTabs->IsTabVisible(i);
            const BOOL bTabDetachable = pOtherTabs->IsTabDetachable(i);
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pOtherTabs->GetTabWndNoWrapper(i)))
                pPane->SetCaptionExtraHeight(FALSE);
            // A visible tab is also made active, so the last visible one ends up active. With A
            // visible, B hidden and C visible, A becomes active first, B is added hidden and C is
            // active at the end.
            AddTab(pTab, bTabVisible, bTabVisible, bTabDetachable);
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pTab)) {
                // The moved pane takes over the recent dock place of the group it came from, so
                // that a later return leads to the group's place.
                pPane->GetRecentDockInfo().GetRecord(bFloating) = pOther->GetRecentDockInfo().GetRecord(bFloating);
                UpdateTabLabel(pPane, FALSE);
            }
        }
        // Windows destroys child windows with their parent. The panes must therefore be
        // re-parented before DestroyWindow, and the old tab list is emptied first so that it no
        // longer refers to them.
        if (pOtherTabs != nullptr)
            pOtherTabs->RemoveAllTabs();
        pOther->DestroyWindow();
        return FALSE;
    }
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pNewBar)) {
        // The old parent has to be read before SetParent, because OnAfterChangeParent still needs
        // it. The two notifications must enclose the change, as they also do in SetAutoHideMode.
        CWnd* pOldParent = pBar->GetParent();
        pBar->OnBeforeChangeParent(m_pTabWnd, TRUE);
        pBar->SetParent(m_pTabWnd);
        pBar->OnAfterChangeParent(pOldParent);
        if (pBar->IsDockingPaneFlag())
            pBar->SetCaptionExtraHeight(FALSE);
    }
    CString strLabel;
    if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pNewBar))
        pPane->GetPaneText(strLabel, 2);
    else
        pNewBar->GetWindowText(strLabel);
    // Inactive tabs' windows stay hidden, except while an active visible
    // tab goes in.
    if (bVisible && bSetActive)
        m_pTabWnd->HideInactiveWindow(FALSE);
    m_pTabWnd->AddTab(pNewBar, strLabel, -1, bDetachable);
    m_pTabWnd->HideInactiveWindow(TRUE);
    if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pNewBar))
        UpdateTabLabel(pPane, FALSE);
    // The steps below address the new tab as the last one, so the AddTab call above must keep
    // appending. Inserting elsewhere would give the icon and the detach flag to another tab.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    m_pTabWnd->SetTabHicon(iTab, reinterpret_cast<HICON>(pNewBar->SendMessage(WM_GETICON, ICON_SMALL, 0)));
    m_pTabWnd->EnableTabDetach(iTab, bDetachable);
    // A hidden tab goes through this class's ShowTab so that the whole pane's visibility is
    // brought into line as well. A visible tab that is not to be active leaves the current active
    // tab as it is.
    if (!bVisible)
        ShowTab(pNewBar, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    return TRUE;
}

// Takes the pane out of its tab, then finds it a new place. A double click first tries the place
// the pane had before, docked or in a floating group; everything else, and a double click without
// such a place, ends in FloatControlBar.
BOOL CVizoBaseTabbedBar::DetachControlBar(CWnd* pBar, int nTabNum, int nDockMethod, BOOL bHide)
{
    if (m_pTabWnd == nullptr || pBar == nullptr || nTabNum < 0 || nTabNum >= m_pTabWnd->GetTabsNum())
        return FALSE;
    auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
    if (pPane != nullptr) {
        CString strText;
        // A pane without text of its own inherits the label of its tab, or it would float with an
        // empty caption. This must happen before RemoveTab, after which nTabNum no longer refers
        // to this pane.
        pPane->GetPaneText(strText, 1);
        if (strText.IsEmpty()) {
            CString strLabel;
            m_pTabWnd->GetTabLabel(nTabNum, strLabel);
            pPane->SetWindowText(strLabel);
        }
    }
    m_pTabWnd->RemoveTab(nTabNum, TRUE);
    // Off the tabs the tab window hid it; a pane that leaves shown must be
    // visible before a floating frame counts its visible panes.
    if (!bHide && pBar->GetSafeHwnd() != nullptr)
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    // The drag began with a press on the tab window; this gives it the matching release now that
    // the pane has left it.
    if (nDockMethod == VIZO_DM_MOUSE)
        m_pTabWnd->SendMessage(WM_LBUTTONUP);
    if (pPane != nullptr)
        pPane->StoreRecentTabRelation();
    if (nDockMethod == VIZO_DM_DBL_CLICK && pPane != nullptr) {
        // When this tabbed pane sits in a multi-pane floating frame, a double click means docking,
        // and the frame does that.
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, GetParentMiniFrame(TRUE))) {
            pMulti->DockPaneToRecent(pPane);
            return TRUE;
        }
        // A docked tabbed pane sends the pane back to the floating group it
        // came from, when that group still takes it.
        const HWND hRecentFrame = pPane->GetRecentDockInfo().m_hRecentMiniFrame;
        // The stored handle may be out of date. IsWindow rejects a destroyed frame,
        // FromHandlePermanent returns no temporary wrapper, and the downcast rejects a handle that
        // now belongs to another kind of window. If the frame refuses the pane, the code falls
        // through to plain floating.
        if (GetDefaultSlider() != nullptr && hRecentFrame != nullptr && ::IsWindow(hRecentFrame))
            if (auto* pRecent = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, CWnd::FromHandlePermanent(hRecentFrame));
                pRecent != nullptr && pRecent->AddRecentControlBar(pPane))
                return TRUE;
    }
    auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar);
    if (pControlBar == nullptr)
        return FALSE;
    CRect rect = pControlBar->GetRecentDockInfo().m_rectRecentFloatingRect;
    // A dragged pane can float where the tabbed pane stands now instead of at its own last
    // floating rectangle.
    if (nDockMethod == VIZO_DM_MOUSE && pPane != nullptr && CVizoDockingControlBar::m_bFloatAtCurrentPosition)
        GetWindowRect(&rect);
    // One pixel on each side: a recent rectangle of (100, 100, 300, 250) floats as (99, 99, 301,
    // 251).
    if (pPane != nullptr)
        rect.InflateRect(1, 1);
    pControlBar->FloatControlBar(rect, nDockMethod, !bHide);
    return TRUE;
}

BOOL CVizoBaseTabbedBar::FloatTab(CWnd* pBar, BOOL bHide)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    // The method is neither the mouse nor the double click, so a pane that reaches
    // DetachControlBar this way skips both special branches and floats at its recent rectangle.
    m_pTabWnd->DetachTab(VIZO_DM_UNKNOWN, iTab, bHide);
    return TRUE;
}

// Removes the tab without giving the pane a new place; that is up to the caller. FALSE means
// either that pBar was no tab here or that the last tab has gone and this pane was destroyed, so
// after FALSE a caller can't count on this object still existing.
BOOL CVizoBaseTabbedBar::RemoveControlBarTab(CWnd* pBar)
{
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab < 0)
        return FALSE;
    m_pTabWnd->RemoveTab(iTab, TRUE);
    if (m_pTabWnd->GetTabsNum() > 0)
        return TRUE;
    if (DestroyWhenEmpty()) {
        // The pane leaves its floating frame or dock site before its window is destroyed, so that
        // neither keeps a reference to it. Nothing may touch a member after DestroyWindow, as
        // PostNcDestroy may have deleted the object.
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
        else
            UndockControlBar(FALSE);
        DestroyWindow();
        return FALSE;
    }
    m_pTabWnd->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CVizoBaseTabbedBar::ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_pTabWnd == nullptr)
        return FALSE;
    // A null pBar, or one that is no tab here, becomes index -1 and is left to the tab window to
    // judge.
    const int iTab = pBar != nullptr ? m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd()) : -1;
    const BOOL bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
    const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
    if (bAnyVisible && !m_pTabWnd->IsWindowVisible())
        m_pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
    // The pane as a whole is visible exactly while some tab is: hiding the last visible tab hides
    // it, and showing one brings it back. Both sides are reduced to true or false first, because
    // two nonzero BOOLs may differ. IsWindowVisible is also FALSE while a parent is hidden, so a
    // show call can then be repeated.
    if (GetSafeHwnd() != nullptr && (IsWindowVisible() != FALSE) != (bAnyVisible != FALSE))
        CVizoDockingControlBar::ShowControlBar(bAnyVisible, bDelay, bActivate);
    return bResult;
}

void CVizoBaseTabbedBar::ApplyRestoredTabInfo(BOOL bUseTabIndexes)
{
    if (m_pTabWnd != nullptr)
        m_pTabWnd->ApplyRestoredTabInfo(bUseTabIndexes);
}

void CVizoBaseTabbedBar::SerializeTabWindow(CArchive& ar)
{
    if (m_pTabWnd != nullptr)
        m_pTabWnd->Serialize(ar);
}

void CVizoBaseTabbedBar::SaveSiblingBarIDs(CArchive& ar)
{
    // Without tabs nothing is written, not even a zero count. A reader must know from elsewhere
    // that a list is there before it calls LoadSiblingBarIDs.
    if (!ar.IsStoring() || GetTabsNum() < 1)
        return;
    ar << static_cast<int>(GetTabsNum());
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* pWnd = GetTabWnd(i);
        // A tab without a window still writes -1, so that the number of ids matches the count.
        // Panes with ids 101, 102 and 103 give 3, 101, 102, 103.
        ar << static_cast<int>(pWnd != nullptr ? pWnd->GetDlgCtrlID() : -1);
    }
}

BOOL CVizoBaseTabbedBar::LoadSiblingBarIDs(CArchive& ar, std::vector<UINT>& lstSiblingIDs)
{
    int nCount = 0;
    ar >> nCount;
    // A count beyond what the archive can hold is damage, not a list.
    if (nCount < 0 || nCount > 0x10000)
        return FALSE;
    // Collected in a local list and appended only at the end, so a read that throws halfway leaves
    // the caller's list as it was. An id stored as -1 comes back as 0xFFFFFFFF.
    std::vector<UINT> ids;
    for (int i = 0; i < nCount; ++i) {
        int nID = 0;
        ar >> nID;
        ids.push_back(static_cast<UINT>(nID));
    }
    lstSiblingIDs.insert(lstSiblingIDs.end(), ids.begin(), ids.end());
    return TRUE;
}

// ---- overrides of the docking pane ----

void CVizoBaseTabbedBar::Serialize(CArchive& ar)
{
    // The base pane's data comes first in both directions and the flag after it. Changing this
    // order would make layouts already stored unreadable.
    CVizoDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bAutoDestroy);
    } else {
        int nAutoDestroy = 0;
        ar >> nAutoDestroy;
        m_bAutoDestroy = nAutoDestroy != 0;
    }
}

HICON CVizoBaseTabbedBar::GetBarIcon(BOOL bBigIcon)
{
    HICON hIcon = GetSafeHwnd() != nullptr
                      ? reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0))
                      : nullptr;
    // Falls back to the icon of the active tab when the pane has none of its own.
    if (hIcon == nullptr && m_pTabWnd != nullptr)
        if (CWnd* pActive = m_pTabWnd->GetActiveWnd())
            hIcon = reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
    return hIcon;
}

BOOL CVizoBaseTabbedBar::CanFloat() const
{
    // Asks CVizoBaseControlBar directly, past any rule the docking pane in between may have.
    // FloatControlBar and RecalcBarLayout skip that level in the same way.
    return CVizoBaseControlBar::CanFloat();
}

BOOL CVizoBaseTabbedBar::FloatControlBar(CRect rectFloat, int nDockMethod, BOOL bShow)
{
    if (!CVizoControlBar::FloatControlBar(rectFloat, nDockMethod, bShow))
        return FALSE;
    // Only after floating is there a new frame to look for. It gets the active tab's icon handle
    // as it is, without a copy, so the handle stays with its pane.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        if (m_pTabWnd != nullptr)
            if (CWnd* pActive = m_pTabWnd->GetActiveWnd())
                pMiniFrame->SendMessage(WM_SETICON, ICON_SMALL, pActive->SendMessage(WM_GETICON, ICON_SMALL, 0));
    return TRUE;
}

void CVizoBaseTabbedBar::RecalcBarLayout()
{
    CVizoControlBar::RecalcBarLayout();
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->RecalcLayout();
}

BOOL CVizoBaseTabbedBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // The ids are noted before anything is loaded, while the tabs still stand in their default
    // order; loading may rearrange them. A tab without a window leaves no gap in the list.
    m_arDefaultTabsOrder.clear();
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CWnd* pWnd = GetTabWnd(i))
            m_arDefaultTabsOrder.push_back(pWnd->GetDlgCtrlID());
    CVizoDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    // A derived class can keep the tabs from loading their own state by overriding
    // CanLoadTabbedBarsState. The result is TRUE whatever the single loads return, unlike in
    // SaveState.
    if (CanLoadTabbedBarsState())
        for (int i = 0; i < GetTabsNum(); ++i)
            if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, GetTabWnd(i, TRUE)))
                pBar->LoadState(lpszProfileName, nIndex, uiID);
    return TRUE;
}

BOOL CVizoBaseTabbedBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (!CVizoDockingControlBar::SaveState(lpszProfileName, nIndex, uiID))
        return FALSE;
    // The first tab that fails ends the saving; what was written before it stays written.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, GetTabWnd(i, TRUE)))
            if (!pBar->SaveState(lpszProfileName, nIndex, uiID))
                return FALSE;
    return TRUE;
}

void CVizoBaseTabbedBar::AttachToMDIFrameTabs(BOOL bAttach)
{
    CWnd* pSite = GetDockSiteFrameWnd();
    if (m_pTabWnd == nullptr || pSite == nullptr || !VizoFrameNeighbour::Get().IsMDIFrameWnd(pSite))
        return;
    // The panes are collected before any of them moves, because each removal shifts the tab
    // indexes. Attaching takes just the active tab, the other direction every visible one.
    std::vector<CVizoDockingControlBar*> lstPanes;
    if (bAttach) {
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pTabWnd->GetActiveWnd()))
            lstPanes.push_back(pPane);
    } else {
        for (int i = 0; i < GetTabsNum(); ++i)
            if (m_pTabWnd->IsTabVisible(i))
                if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE)))
                    lstPanes.push_back(pPane);
    }
    // The handle is copied because removing the last tab can destroy this window and delete the
    // object. Inside the loop IsWindow on the copy is the test for that, and after a failed test
    // the method returns without reading a member.
    const HWND hWnd = GetSafeHwnd();
    for (CVizoDockingControlBar* pPane : lstPanes) {
        pPane->StoreRecentTabRelation();
        if (VizoFrameNeighbour::Get().MakeTabbedDocument(pSite, pPane) && ::IsWindow(hWnd))
            RemoveControlBarTab(pPane);
        if (!::IsWindow(hWnd))
            return;
    }
    // Hidden tabs may remain after the visible ones have left; the pane then hides instead of
    // showing an empty tab area.
    if (GetTabsNum() > 0 && GetVisibleTabsNum() == 0)
        ShowControlBar(FALSE, TRUE, FALSE);
}

void CVizoBaseTabbedBar::StoreRecentDockInfo()
{
    for (int i = 0; i < GetTabsNum(); ++i)
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE)))
            pPane->StoreRecentTabRelation();
    CVizoDockingControlBar::StoreRecentDockInfo();
}

// Docks the group as a whole through the base class, except after a double click when the group
// has no recent container. In that case each movable tab goes to its own recent place. FALSE after
// that path means that the pane was emptied and destroyed.
BOOL CVizoBaseTabbedBar::DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod)
{
    const BOOL bFloating = GetParentMiniFrame(TRUE) != nullptr;
    // Stays TRUE for a docked pane. For a floating one, a single detachable tab with neither a
    // recent container nor a recent tab container is enough to keep the group together.
    BOOL bSpecial = TRUE;
    if (bFloating) {
        for (int i = 0; i < GetTabsNum() && bSpecial; ++i) {
            if (m_pTabWnd == nullptr || !m_pTabWnd->IsTabDetachable(i))
                continue;
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE));
            if (pPane != nullptr && pPane->GetRecentDockInfo().GetRecentContainer(TRUE) == nullptr &&
                pPane->GetRecentDockInfo().GetRecentTabContainer(TRUE) == nullptr)
                bSpecial = FALSE;
        }
    }
    if (nDockMethod == VIZO_DM_DBL_CLICK && bSpecial && m_pTabWnd != nullptr &&
        GetRecentDockInfo().GetRecentContainer(bFloating) == nullptr) {
        ShowControlBar(FALSE, TRUE, FALSE);
        int nRemaining = 0;
        // Runs from the last tab down, so that a removal does not shift the indexes still to come:
        // with three tabs the order is 2, 1, 0. Hidden and non-detachable tabs stay behind.
        for (int i = GetTabsNum() - 1; i >= 0; --i) {
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE));
            if (pPane == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i)) {
                ++nRemaining;
                continue;
            }
            m_pTabWnd->RemoveTab(i, FALSE);
            // Takes back what AddTab set to FALSE when the pane became a tab.
            pPane->SetCaptionExtraHeight(TRUE);
            pPane->StoreRecentTabRelation();
            CRect rect = pPane->GetRecentDockInfo().m_rectRecentFloatingRect;
            pPane->MoveToTarget(pPane, &rect, VIZO_DM_DBL_CLICK);
        }
        // DestroyWindow may delete the object, so the return must follow at once.
        if (GetTabsNum() == 0) {
            DestroyWindow();
            return FALSE;
        }
        // Only hidden tabs are left: the pane stays hidden, as it was made before the loop, and
        // there is nothing to dock.
        if (GetVisibleTabsNum() == 0)
            return TRUE;
        int iFirst = -1;
        // The tabs left behind need an active one among them before the pane is shown again and
        // docked as a smaller group.
        if (m_pTabWnd->GetActiveTab() < 0 && GetFirstVisibleTabNum(iFirst))
            m_pTabWnd->SetActiveTab(iFirst);
        m_pTabWnd->RecalcLayout();
        ShowControlBar(TRUE, TRUE, FALSE);
        (void)nRemaining;
    }
    return CVizoDockingControlBar::DockByMethod(pTarget, lpRect, nDockMethod);
}

// Switching on moves each visible, detachable pane out to the site frame and gives each its own
// auto-hide bar; tabs that can't leave auto-hide together with this pane. Switching off is the
// base class's work.
CVizoAutoHideToolBar* CVizoBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CVizoAutoHideToolBar* pCurrAutoHideBar, BOOL bUseTimer)
{
    if (!bMode || m_pTabWnd == nullptr)
        return CVizoDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    // Read before any removal. The loop runs downwards, so i is still the original index when it
    // is compared with this one.
    const int nActive = m_pTabWnd->GetActiveTab();
    ShowControlBar(FALSE, TRUE, FALSE);
    CWnd* pSite = GetDockSiteFrameWnd();
    std::vector<CVizoDockingControlBar*> lstPanes;
    CVizoDockingControlBar* pActivePane = nullptr;
    for (int i = GetTabsNum() - 1; i >= 0; --i) {
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, GetTabWnd(i, TRUE));
        if (pPane == nullptr || !m_pTabWnd->IsTabVisible(i) || !m_pTabWnd->IsTabDetachable(i))
            continue;
        m_pTabWnd->RemoveTab(i, FALSE);
        pPane->SetCaptionExtraHeight(TRUE);
        pPane->StoreRecentTabRelation();
        CWnd* pOldParent = pPane->GetParent();
        // The pane leaves the tab window for the frame itself, with the same notifications around
        // SetParent as in AddTab. The owner changes too.
        pPane->OnBeforeChangeParent(pSite, FALSE);
        pPane->SetParent(pSite);
        pPane->SetOwner(pSite);
        pPane->OnAfterChangeParent(pOldParent);
        // Inserting at the front undoes the reversed loop, so the bars come out in tab order.
        lstPanes.insert(lstPanes.begin(), pPane);
        if (i == nActive)
            pActivePane = pPane;
    }
    CVizoAutoHideToolBar* pLastBar = nullptr;
    BOOL bAnyActive = FALSE;
    for (size_t i = 0; i < lstPanes.size(); ++i) {
        CVizoDockingControlBar* pPane = lstPanes[i];
        // Only the pane that was the active tab may use the timer; the others get FALSE whatever
        // the caller asked for.
        CVizoAutoHideToolBar* pBar =
            pPane->SetAutoHideMode(TRUE, dwAlignment, pCurrAutoHideBar, pPane == pActivePane && bUseTimer);
        if (pBar == nullptr)
            continue;
        const BOOL bActive = pPane == pActivePane;
        bAnyActive = bAnyActive || bActive;
        // The flags say first, last and active. For three panes with the middle one active they
        // are (TRUE, FALSE, FALSE), (FALSE, FALSE, TRUE) and (FALSE, TRUE, FALSE).
        pBar->SetOptionWords(i == 0, i + 1 == lstPanes.size(), bActive);
        pLastBar = pBar;
    }
    // If the active tab was not among the panes moved, the last bar takes the active flag and
    // keeps its other two.
    if (pLastBar != nullptr && !bAnyActive)
        pLastBar->SetOptionWords(pLastBar->GetOptionWord1(), pLastBar->GetOptionWord2(), TRUE);
    if (pLastBar != nullptr)
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, pLastBar->GetParentDockBar())) {
            CRect rectEmpty;
            pDockBar->RepositionBars(rectEmpty);
        }
    CVizoAutoHideToolBar* pResult = pLastBar != nullptr ? pLastBar : pCurrAutoHideBar;
    if (GetTabsNum() > 0 && GetVisibleTabsNum() > 0) {
        int iFirst = -1;
        if (m_pTabWnd->GetActiveTab() < 0 && GetFirstVisibleTabNum(iFirst))
            m_pTabWnd->SetActiveTab(iFirst);
        m_pTabWnd->RecalcLayout();
        ShowControlBar(TRUE, TRUE, FALSE);
        pResult = CVizoDockingControlBar::SetAutoHideMode(TRUE, dwAlignment, pCurrAutoHideBar, bUseTimer);
    } else if (GetTabsNum() > 0) {
        pResult = pCurrAutoHideBar;
    }
    return pResult;
}

void CVizoBaseTabbedBar::OnActiveStateChanged(BOOL bActive)
{
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    m_pTabWnd->SetActiveInMDIGroup(bActive);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager != nullptr && pManager->IsDockingTabsActiveDrawn())
        m_pTabWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- messages ----

LRESULT CVizoBaseTabbedBar::OnChangeActiveTab(WPARAM wParam)
{
    const int iTab = static_cast<int>(wParam);
    CString strLabel;
    // The caption follows the active tab only while that option is on. A pane with a tab label of
    // its own lends that label; without one its pane text is used instead.
    if (m_pTabWnd != nullptr && m_pTabWnd->GetTabLabel(iTab, strLabel) && m_bSetCaptionTextToTabName) {
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, m_pTabWnd->GetTabWndNoWrapper(iTab))) {
            if (pPane->m_strTabLabel.IsEmpty())
                pPane->GetPaneText(strLabel, 0);
        }
        SetWindowText(strLabel);
    }
    // Called whether or not the caption was changed, so derived classes hear of every message.
    OnActiveTabChanged(iTab);
    return 0;
}

LRESULT CVizoBaseTabbedBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == GetChangeActiveTabMessage())
        return OnChangeActiveTab(wParam);
    switch (message) {
    case WM_SIZE: {
        // The base class handles the new size first; the tab window then fills the client area
        // that results.
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
            CRect rect;
            GetClientRect(&rect);
            m_pTabWnd->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        }
        return lResult;
    }
    case WM_SETFOCUS: {
        const LRESULT lResult = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        // The pane has nothing to type into itself, so the focus goes on to the tab window.
        if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
            m_pTabWnd->SetFocus();
        return lResult;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased: the tab window covers the client area, and erasing
        // beneath it would flicker.
        return TRUE;
    case WM_NCDESTROY:
        // Must come before the base call below, which can lead to PostNcDestroy and so to the
        // deletion of this object. The child window itself is already gone at this message, so
        // only the C++ object is left to free.
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
        break;
    default:
        break;
    }
    return CVizoDockingControlBar::WindowProc(message, wParam, lParam);
}

void CVizoBaseTabbedBar::PostNcDestroy()
{
    // Read before the base call and used after it. The delete has to stay the last step, since no
    // member exists once it has run.
    const BOOL bAutoDestroy = m_bAutoDestroy;
    CVizoDockingControlBar::PostNcDestroy();
    if (bAutoDestroy)
        delete this;
}
