/*
 * Keeps the tabs of a tab strip in one vector, m_tabs, and keeps the active, highlighted, pressed
 * and previously active indexes in step as tabs are inserted, removed, hidden or moved. A change
 * to the set of tabs drops the stored display order, runs the selection and change hooks, lays the
 * strip out and then, where needed, picks a new active tab. News goes to the parent window and the
 * top-level frame through NotifyParentAndFrame. Each tab also carries an ID that moves with it,
 * and the tooltip tools are registered under that ID. Colours, images, fonts and the strip height
 * derived from them are held here too, and OnDestroy releases the tabs while the window still
 * exists.
 */
#include "VizoBaseTabWnd.h"

#include "VizoBaseControlBar.h"

#include "VizoDockingCBWrapper.h"

#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ImageList.h"
#include "ToolTipCtrl.h"
#include "toolkit_resource.h"
#include "WinEvent.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBaseTabWnd, CVizoWnd)

BOOL CVizoBaseTabWnd::s_bAlwaysShowIcons = FALSE;
BOOL CVizoBaseTabWnd::s_bMDIRedrawWithoutSuppression = TRUE;
// One record shared by all tab windows; GetTabToolTipText fills it for a single request and clears
// its window pointer afterwards.
CVizoTabToolTipInfo CVizoBaseTabWnd::s_tooltipInfo;

namespace {

// Means that no colour was set. RGB() leaves the top byte zero, so no colour built with it can
// equal this value.
constexpr COLORREF kBaseTabNoColor = static_cast<COLORREF>(-1);

int BaseTabScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

// Looks the class up by name at run time, so its header is not needed here. A null window or a
// name that is not registered gives FALSE.
BOOL BaseTabIsKindOf(const CWnd* pWnd, const char* pszClass)
{
    if (!pWnd)
        return FALSE;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    return pClass && pWnd->IsKindOf(pClass);
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoBaseTabWnd, CVizoWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

CVizoBaseTabWnd::CVizoBaseTabWnd()
{
    InitAutoColors();
}

CVizoBaseTabWnd::~CVizoBaseTabWnd()
{
    // An image list given by handle stays its giver's.
    if (m_pExternalImageListWrap)
        m_pExternalImageListWrap->Detach();
}

// ---- notifications ----

LRESULT CVizoBaseTabWnd::NotifyParent(UINT nMsg, WPARAM wParam, LPARAM lParam) const
{
    // Message 0 is WM_NULL, and 0 is also what a failed RegisterWindowMessage returns, so it is
    // not sent.
    if (nMsg == 0 || !GetSafeHwnd())
        return 0;
    const HWND hParent = ::GetParent(m_hWnd);
    return hParent ? ::SendMessageW(hParent, nMsg, wParam, lParam) : 0;
}

// Asks the parent first and the top-level frame second. With bStopOnNonZero a non-zero answer from
// the parent ends the round; without it both are told, and the frame's answer counts only when the
// parent gave 0. For example, parent 0 and frame 5 give 5, while parent 3 and frame 5 give 3.
LRESULT CVizoBaseTabWnd::NotifyParentAndFrame(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bStopOnNonZero) const
{
    if (nMsg == 0 || !GetSafeHwnd())
        return 0;
    // Kept in a local because the parent's handler may destroy this window, and perhaps the object
    // with it. After the first SendMessage the handle is tested before any member is used again.
    const HWND hSelf = m_hWnd;
    const HWND hParent = ::GetParent(hSelf);
    LRESULT lResult = hParent ? ::SendMessageW(hParent, nMsg, wParam, lParam) : 0;
    if ((bStopOnNonZero && lResult != 0) || !::IsWindow(hSelf))
        return lResult;
    CWnd* pFrame = VIZOGetTopLevelFrame(const_cast<CVizoBaseTabWnd*>(this));
    // The frame can itself be the parent or this very window; it must not get the same message
    // twice.
    if (pFrame && pFrame->GetSafeHwnd() && pFrame->GetSafeHwnd() != hParent && pFrame->GetSafeHwnd() != hSelf) {
        const LRESULT lFrame = ::SendMessageW(pFrame->GetSafeHwnd(), nMsg, wParam, lParam);
        if (lResult == 0)
            lResult = lFrame;
    }
    return lResult;
}

// Sets m_bChangeReported so that a caller which cleared the flag before SetActiveTab can tell
// whether the change has been reported already. Accessibility child numbers start at 1, since 0
// stands for the window itself: tab 0 is child 1. With -1, meaning no active tab, only the message
// is sent.
void CVizoBaseTabWnd::FireChangeActiveTab(int nNewTab)
{
    m_bChangeReported = TRUE;
    if (GetSafeHwnd() && nNewTab >= 0) {
        // Accessibility clients hear of the new selection.
        SetAccDataForChild(nNewTab + 1);
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, nNewTab + 1);
    }
    NotifyParentAndFrame(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(nNewTab), reinterpret_cast<LPARAM>(this), FALSE);
}

// Asks before a change. The result is TRUE when the parent or the frame answers non-zero, and the
// frame is not asked once the parent has done so.
BOOL CVizoBaseTabWnd::FireChangingActiveTab(int nNewTab)
{
    return NotifyParentAndFrame(VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB, static_cast<WPARAM>(nNewTab), reinterpret_cast<LPARAM>(this),
                                TRUE) != 0;
}

BOOL CVizoBaseTabWnd::FireNewTab()
{
    return NotifyParentAndFrame(VIZOMSG_DOVO_NEW_TAB, 0, reinterpret_cast<LPARAM>(this), TRUE) != 0;
}

void CVizoBaseTabWnd::FireChangeTabSelection()
{
    NotifyParentAndFrame(VIZOMSG_DOVO_CHANGE_TAB_SELECTION, 0, reinterpret_cast<LPARAM>(this), FALSE);
}

// Sends WM_CLOSE instead of destroying the window, so its own handler decides what happens. The
// call is synchronous: when it returns, the window may be gone and its tab with it.
void CVizoBaseTabWnd::CloseTabWindow(CWnd* pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->SendMessage(WM_CLOSE);
}

// ---- adding and removing ----

void CVizoBaseTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage, BOOL bDetachable)
{
    // A live window whose control ID is -1 gets no tab. CreateWrapper passes the ID on to the
    // wrapper, and GetTabIndexFromID finds tabs by it. A null window is let through and makes a
    // tab without a window.
    if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetDlgCtrlID() == -1)
        return;
    InsertTab(pWnd, lpszLabel, -1, iImage, bDetachable);
}

BOOL CVizoBaseTabWnd::AddTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int iImage, BOOL bDetachable)
{
    if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetDlgCtrlID() == -1)
        return FALSE;
    CString strLabel;
    strLabel.LoadString(uiResTabLabel);
    return InsertTab(pWnd, strLabel, -1, iImage, bDetachable) >= 0;
}

int CVizoBaseTabWnd::InsertTabFromResource(CWnd* pWnd, UINT uiResTabLabel, int nInsertAt, int iImage, BOOL bDetachable)
{
    if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetDlgCtrlID() == -1)
        return -1;
    CString strLabel;
    strLabel.LoadString(uiResTabLabel);
    return InsertTab(pWnd, strLabel, nInsertAt, iImage, bDetachable);
}

// Returns the index the tab really got, which can differ from nInsertAt. The window is wrapped
// first, then the index is settled, and the entry and its tooltip tools are added. Only after the
// layout is the active index adjusted and the right window shown or hidden.
int CVizoBaseTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszTabLabel, int nInsertAt, int iImage, BOOL bDetachable)
{
    CWnd* pTabWnd = pWnd ? CreateWrapper(pWnd, lpszTabLabel, bDetachable) : nullptr;
    if (!pTabWnd)
        pTabWnd = pWnd;
    if (GetSafeHwnd() && !(GetStyle() & WS_VISIBLE) && !m_bKeepWindowHidden)
        ShowWindow(SW_SHOWNOACTIVATE);

    // A negative index or one beyond the end means append.
    if (nInsertAt < 0 || nInsertAt > GetTabsNum())
        nInsertAt = GetTabsNum();
    // The new-tab button stays the last tab. With two ordinary tabs and the button, appending asks
    // for index 3 and gets 2, which pushes the button to 3.
    if (IsNewTabEnabled() && GetTabsNum() > 0 && m_tabs.back().m_bIsNewTab && nInsertAt == GetTabsNum())
        nInsertAt--;

    // Read before the insertion, while the active index still belongs to the old tab.
    CWnd* pOldActive = GetActiveWnd();
    // Only docking panes can be torn off.
    CWnd* pInner = pTabWnd;
    if (BaseTabIsKindOf(pTabWnd, "CVizoDockingCBWrapper")) {
        CWnd* pWrapped = GetTabWndNoWrapperOf(pTabWnd);
        pInner = pWrapped ? pWrapped : pTabWnd;
    }
    if (bDetachable && !BaseTabIsKindOf(pInner, "CVizoDockingControlBar") && !BaseTabIsKindOf(pTabWnd, "CVizoDockingControlBar"))
        bDetachable = FALSE;

    // The ID comes from a running counter, so removing single tabs never frees a number for reuse;
    // only RemoveAllTabs starts again at 1.
    CVizoTabInfo info(lpszTabLabel ? lpszTabLabel : L"", iImage, pTabWnd, m_nNextTabID++, bDetachable);
    if (pTabWnd && pTabWnd->GetSafeHwnd()) {
        wchar_t szClass[256] = {};
        ::GetClassNameW(pTabWnd->GetSafeHwnd(), szClass, 255);
        info.m_bIsListView = CString(szClass) == L"SysListView32";
    }
    m_tabs.insert(m_tabs.begin() + nInsertAt, std::move(info));
    AddTabTools(m_tabs[static_cast<size_t>(nInsertAt)]);

    // The display order holds array indexes, and the insertion has just shifted them. An empty
    // list is rebuilt by MoveTab when it is next needed.
    m_arDisplayOrder.clear();
    ResetTabsSelection();
    OnChangeTabs();
    RecalcLayout();

    // The very first tab becomes active at once, except in an MDI group, where activation is left
    // to others.
    if (GetTabsNum() == 1) {
        if (!IsMDITab())
            SetActiveTab(0);
    } else {
        m_iPrevActiveTab = m_iActiveTab;
        if (m_iActiveTab >= 0 && nInsertAt == m_iActiveTab) {
            // The new tab took the active place: it is shown, the old one
            // is the previously active tab.
            m_iPrevActiveTab = m_iActiveTab + 1;
            if (m_bHideInactiveWindow)
                HideTabWindow(pOldActive);
            if (pTabWnd && pTabWnd->GetSafeHwnd())
                pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
        } else {
            // A tab put before the active one moves it up: the active index
            // follows its tab.
            if (m_iActiveTab >= 0 && nInsertAt < m_iActiveTab)
                m_iActiveTab++;
            if (m_bHideInactiveWindow)
                HideTabWindow(pTabWnd);
        }
    }
    // When inactive windows stay shown they overlap, so the old active window is raised again
    // above the one just added.
    if (!m_bHideInactiveWindow && pOldActive && pOldActive->GetSafeHwnd() && GetSafeHwnd() && IsWindowVisible() && !IsMDITab())
        pOldActive->BringWindowToTop();
    return nInsertAt;
}

void CVizoBaseTabWnd::HideTabWindow(CWnd* pWnd) const
{
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->ShowWindow(SW_HIDE);
}

// Removes one tab and chooses a successor if it was the active one. With bRecalcLayout FALSE it
// stops after the hooks: nothing is laid out, activated or reported, and the active index is -1 if
// the active tab went. An invalid index, or the new-tab button outside its own removal, gives
// FALSE.
BOOL CVizoBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (!IsValidTab(iTab))
        return FALSE;
    StopTabIconAnimation(iTab, FALSE);
    // The last tab goes through RemoveAllTabs, which resets every index and reports -1 as the
    // active tab.
    if (GetTabsNum() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    if (m_tabs[iTab].m_bIsNewTab && !m_bRemovingNewTab)
        return FALSE;
    if (m_iEditedTab == iTab)
        EndRename(FALSE);

    // The pointer is copied because the entry is erased before the window is dealt with.
    CWnd* pWnd = m_tabs[iTab].m_pWnd;
    DeleteTabTools(m_tabs[iTab].m_iTabID);
    m_tabs.erase(m_tabs.begin() + iTab);
    m_arDisplayOrder.clear();
    // Indexes above the removed tab drop by one: with tab 1 removed, a highlight on 3 moves to 2,
    // and a highlight on 1 itself is cleared. The pressed tab follows the same rule.
    if (m_iHighlightedTab == iTab)
        m_iHighlightedTab = -1;
    else if (m_iHighlightedTab > iTab)
        m_iHighlightedTab--;
    if (m_iPressedTab == iTab)
        m_iPressedTab = -1;
    else if (m_iPressedTab > iTab)
        m_iPressedTab--;
    // By now the entry is off the list, so GetTabFromHwnd finds the window only if another tab
    // shows it too; in that case it is not hidden.
    if (pWnd && pWnd->GetSafeHwnd()) {
        if (m_bAutoDestroyWindow)
            pWnd->DestroyWindow();
        else if (m_bHideInactiveWindow && GetTabFromHwnd(pWnd->GetSafeHwnd()) < 0)
            pWnd->ShowWindow(SW_HIDE); // no longer on a tab: it must not cover the next one
    }

    const BOOL bWasActive = iTab == m_iActiveTab;
    int iCandidate = -1;
    if (bWasActive) {
        // The active tab went: the next visible tab takes its place.
        const int nCount = GetTabsNum();
        if (m_bActivateLastVisibleTab) {
            GetLastVisibleTab(iCandidate);
        } else {
            // The erase has moved the following tab into position iTab, so the search starts
            // there. If B is removed from A B C D, index 1 is now C, and D is tried when C is
            // hidden.
            for (int i = iTab; i < nCount && iCandidate < 0; i++)
                if (m_tabs[i].m_bVisible)
                    iCandidate = i;
            if (iCandidate < 0 && iTab < nCount)
                iCandidate = iTab; // only hidden tabs follow: the row wraps round
            // Reached without a candidate only when the removed tab stood last; the nearest
            // visible tab on its left is then taken.
            for (int i = iTab - 1; i >= 0 && iCandidate < 0; i--)
                if (m_tabs[i].m_bVisible)
                    iCandidate = i;
        }
        // Cleared before the hooks run, because the old number would now name a different tab or
        // none.
        m_iActiveTab = -1;
    } else if (iTab < m_iActiveTab) {
        // An inactive tab went: the same tab stays active.
        m_iActiveTab--;
    }

    ResetTabsSelection();
    OnChangeTabs();
    if (!bRecalcLayout)
        return TRUE;
    RecalcLayout();

    // The same tab stays active, but its number may have changed, so the parent and frame are told
    // the current index.
    if (!bWasActive) {
        if (m_iPrevActiveTab == iTab)
            m_iPrevActiveTab = -1;
        else if (m_iPrevActiveTab > iTab)
            m_iPrevActiveTab--;
        FireChangeActiveTab(m_iActiveTab);
        return TRUE;
    }
    // The previously active tab takes precedence over the neighbour, with its index corrected for
    // the erased entry. If tab 2 went, a previous index of 4 becomes 3 and one of 1 stays 1.
    if (m_bActivatePrevTabOnClose && m_iPrevActiveTab >= 0)
        iCandidate = iTab >= m_iPrevActiveTab ? m_iPrevActiveTab : m_iPrevActiveTab - 1;
    if (iCandidate < 0)
        return TRUE;
    int iFirst = -1;
    // The candidate may be hidden. The search runs to the right and wraps once; -1 means that all
    // tabs are hidden and none is activated.
    GetFirstVisibleTabFrom(iCandidate, iFirst);
    if (iFirst < 0)
        return TRUE;
    // SetActiveTab may or may not report the change itself. The flag is cleared first and checked
    // afterwards, so listeners hear of the change in either case without a second report from
    // here.
    m_bChangeReported = FALSE;
    if (SetActiveTab(iFirst) && !m_bChangeReported)
        FireChangeActiveTab(m_iActiveTab);
    return TRUE;
}

// Empties the strip but keeps the new-tab button. Windows are destroyed only under
// m_bAutoDestroyWindow; otherwise they are left as they are. The final report of -1 tells the
// parent and frame that no tab is active.
void CVizoBaseTabWnd::RemoveAllTabs()
{
    EndRename(FALSE);
    m_iActiveTab = m_iHighlightedTab = m_iPressedTab = m_iPrevActiveTab = -1;
    m_nNextTabID = 1;
    std::vector<CVizoTabInfo> tabs;
    // The list is taken out of the member first, so messages that arrive while tab windows are
    // being destroyed find an empty strip and no half-removed entries.
    tabs.swap(m_tabs);
    std::vector<CVizoTabInfo> keep;
    for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; i--) {
        CVizoTabInfo& tab = tabs[static_cast<size_t>(i)];
        // Uses the old ID, so it has to come before the kept button is given a new one.
        DeleteTabTools(tab.m_iTabID);
        if (tab.m_bIsNewTab) {
            keep.push_back(std::move(tab));
            continue;
        }
        tab.m_nAnimationFrame = -1;
        if (m_bAutoDestroyWindow && tab.m_pWnd && tab.m_pWnd->GetSafeHwnd())
            tab.m_pWnd->DestroyWindow();
    }
    StopAnimationTimerIfIdle();
    if (!keep.empty()) {
        // The counter was reset above, so the kept button gets ID 1 and the next inserted tab gets
        // 2. Its tooltip tools were deleted under the old ID and are added again under this one.
        keep.front().m_iTabID = m_nNextTabID++;
        m_tabs.push_back(std::move(keep.front()));
        AddTabTools(m_tabs.back());
    }
    m_arDisplayOrder.clear();
    ResetTabsSelection();
    OnChangeTabs();
    RecalcLayout();
    FireChangeActiveTab(-1);
}

// Shows or hides a tab without removing it, so indexes and IDs stay the same. Hiding the active
// tab passes the activity to a visible neighbour; showing a tab activates it when asked to, or
// when no tab was visible before.
BOOL CVizoBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    if (!IsValidTab(iTab))
        return FALSE;
    CVizoTabInfo& tab = m_tabs[iTab];
    // Nothing to change counts as success. bActivate is not looked at here, so this call does not
    // activate a tab that is visible already.
    if (tab.m_bVisible == bShow)
        return TRUE;
    // Counted before the flag changes; afterwards the tab being shown would count itself.
    const BOOL bNoneVisible = GetVisibleTabsNum() == 0;
    int iCandidate = -1;
    BOOL bLostActive = FALSE;
    tab.m_bVisible = bShow;
    if (bShow) {
        iCandidate = bNoneVisible ? iTab : m_iActiveTab;
    } else {
        if (m_bHideInactiveWindow)
            HideTabWindow(tab.m_pWnd);
        if (iTab == m_iActiveTab) {
            m_iActiveTab = -1;
            bLostActive = TRUE;
            // Searches right first, then left. Hiding active tab 1 of four tries 2, then 3, then
            // 0; if none is visible the active index stays -1.
            for (int i = iTab + 1; i < GetTabsNum() && iCandidate < 0; i++)
                if (m_tabs[i].m_bVisible)
                    iCandidate = i;
            for (int i = iTab - 1; i >= 0 && iCandidate < 0; i--)
                if (m_tabs[i].m_bVisible)
                    iCandidate = i;
        }
    }
    if (bRecalcLayout)
        RecalcLayout();
    if ((bLostActive && iCandidate >= 0) || bActivate || (bShow && bNoneVisible)) {
        if (bActivate && bShow)
            iCandidate = iTab;
        // Hiding an inactive tab with bActivate set arrives here with -1, and nothing is
        // activated.
        if (IsValidTab(iCandidate)) {
            m_bChangeReported = FALSE;
            if (SetActiveTab(iCandidate) && !m_bChangeReported)
                FireChangeActiveTab(m_iActiveTab);
        }
    }
    return TRUE;
}

// ---- reading tab data ----

BOOL CVizoBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (!IsValidTab(iTab) || !m_tabs[iTab].m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_tabs[iTab].m_rect;
    return TRUE;
}

BOOL CVizoBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (!IsValidTab(iTab))
        return FALSE;
    strLabel = m_tabs[iTab].m_bIconOnly ? CString() : m_tabs[iTab].m_strText;
    return TRUE;
}

// Gives the window inside a docking wrapper. Anything else, null included, comes back as it was
// passed, and so does a wrapper that holds no window yet.
CWnd* CVizoBaseTabWnd::GetTabWndNoWrapperOf(CWnd* pWnd)
{
    const CVizoDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CVizoDockingCBWrapper, pWnd);
    if (!pWrapper || !pWrapper->GetWrappedWnd())
        return pWnd;
    return pWrapper->GetWrappedWnd();
}

CWnd* CVizoBaseTabWnd::GetTabWndNoWrapper(int iTab) const
{
    return IsValidTab(iTab) ? GetTabWndNoWrapperOf(m_tabs[iTab].m_pWnd) : nullptr;
}

// The hot and pressed outputs are optional. On failure only the rectangle is written, as empty, so
// callers must set their flags beforehand.
BOOL CVizoBaseTabWnd::GetTabCloseButtonRect(int iTab, CRect& rect, BOOL* pbHot, BOOL* pbPressed) const
{
    if (!IsValidTab(iTab) || !m_tabs[iTab].m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    const CVizoTabInfo& tab = m_tabs[iTab];
    rect = tab.m_rectClose;
    if (pbHot)
        *pbHot = tab.m_bCloseHot;
    if (pbPressed)
        *pbPressed = tab.m_bClosePressed;
    return TRUE;
}

// An icon of the tab's own is enough; an image index counts only while an image list is set. The
// index is not compared with the size of the list.
BOOL CVizoBaseTabWnd::HasImage(int iTab) const
{
    if (!IsValidTab(iTab))
        return FALSE;
    return m_tabs[iTab].m_hIcon != nullptr || (GetImageList() != nullptr && m_tabs[iTab].m_iImage != -1);
}

// ---- finding tabs ----

int CVizoBaseTabWnd::GetTabFromPoint(CPoint pt) const
{
    // Hidden tabs are passed over, whatever rectangle they still hold.
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bVisible && m_tabs[i].m_rect.PtInRect(pt))
            return i;
    return -1;
}

int CVizoBaseTabWnd::GetTabByID(int nID) const
{
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_iTabID == nID)
            return i;
    return -1;
}

int CVizoBaseTabWnd::GetTabFromHwnd(HWND hWnd) const
{
    // A tab whose window is not created yet has a null handle, so a null argument would match it
    // by accident.
    if (!hWnd)
        return -1;
    for (int i = 0; i < GetTabsNum(); i++) {
        CWnd* pWnd = m_tabs[i].m_pWnd;
        if (!pWnd)
            continue;
        if (pWnd->GetSafeHwnd() == hWnd)
            return i;
        CWnd* pInner = GetTabWndNoWrapperOf(pWnd);
        if (pInner != pWnd && pInner->GetSafeHwnd() == hWnd)
            return i;
    }
    return -1;
}

// The pointer handed out points into the tab vector and is good only until tabs are next added,
// removed or reordered.
int CVizoBaseTabWnd::GetTabIndexFromID(int nControlID, CVizoTabInfo** ppInfo)
{
    if (ppInfo)
        *ppInfo = nullptr;
    for (int i = 0; i < GetTabsNum(); i++) {
        CWnd* pWnd = m_tabs[i].m_pWnd;
        if (pWnd && pWnd->GetSafeHwnd() && pWnd->GetDlgCtrlID() == nControlID) {
            if (ppInfo)
                *ppInfo = &m_tabs[i];
            return i;
        }
    }
    return -1;
}

// The number counts from 1 and skips hidden tabs: with tab 1 hidden, number 2 is tab 2. Zero, or a
// number above the visible count, gives -1.
int CVizoBaseTabWnd::GetTabByVisibleNum(int nNum) const
{
    int n = 0;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bVisible && ++n == nNum)
            return i;
    return -1;
}

// Searches from iStart to the end and then once more from 0; the second search starts at 0 and
// cannot recurse again. A tab may have no window, so callers must test iTab, not the returned
// pointer, to learn whether a tab was found.
CWnd* CVizoBaseTabWnd::GetFirstVisibleTabFrom(int iStart, int& iTab) const
{
    iTab = -1;
    if (iStart < 0)
        iStart = 0;
    for (int i = iStart; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bVisible) {
            iTab = i;
            return m_tabs[i].m_pWnd;
        }
    if (iStart > 0)
        return GetFirstVisibleTabFrom(0, iTab);
    return nullptr;
}

CWnd* CVizoBaseTabWnd::GetLastVisibleTab(int& iTab) const
{
    for (iTab = GetTabsNum() - 1; iTab >= 0; iTab--)
        if (m_tabs[iTab].m_bVisible)
            return m_tabs[iTab].m_pWnd;
    iTab = -1;
    return nullptr;
}

BOOL CVizoBaseTabWnd::GetFirstVisibleTabNum(int& iTab) const
{
    GetFirstVisibleTabFrom(0, iTab);
    return iTab >= 0;
}

int CVizoBaseTabWnd::GetVisibleTabsNum() const
{
    return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](const CVizoTabInfo& t) { return t.m_bVisible; }));
}

// Takes the greatest width and the greatest height separately, so the result may fit no single
// window: 300 by 100 and 200 by 250 give 300 by 250. Hidden tabs count as well.
CSize CVizoBaseTabWnd::GetMaxWindowSize() const
{
    CSize size(0, 0);
    for (const CVizoTabInfo& tab : m_tabs) {
        if (!tab.m_pWnd || !tab.m_pWnd->GetSafeHwnd())
            continue;
        // A bar says the size it wants; the tab window sets the others'.
        CSize sizeWnd;
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, tab.m_pWnd)) {
            sizeWnd = pBar->CalcFixedLayout(FALSE, TRUE);
        } else {
            CRect rect;
            tab.m_pWnd->GetWindowRect(rect);
            sizeWnd = rect.Size();
        }
        size.cx = std::max<LONG>(size.cx, sizeWnd.cx);
        size.cy = std::max<LONG>(size.cy, sizeWnd.cy);
    }
    return size;
}

// ---- changing tabs ----

BOOL CVizoBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    if (!IsValidTab(iTab) || strLabel.IsEmpty())
        return FALSE;
    CVizoTabInfo& tab = m_tabs[iTab];
    tab.m_strText = strLabel;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        // With custom tooltips the tool is registered again with callback text, so its rectangle
        // is read first and handed back; deleting the tool would lose it. Fixed texts can simply
        // be replaced.
        if (m_bCustomToolTips) {
            TTTOOLINFOW ti{};
            CRect rectTool;
            if (m_pToolTip->GetToolInfo(ti, this, static_cast<UINT_PTR>(tab.m_iTabID)))
                rectTool = ti.rect;
            m_pToolTip->DelTool(this, static_cast<UINT_PTR>(tab.m_iTabID));
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rectTool, static_cast<UINT_PTR>(tab.m_iTabID));
        } else {
            m_pToolTip->UpdateTipText(strLabel, this, static_cast<UINT_PTR>(tab.m_iTabID));
        }
    }
    // MDI documents keep their own titles: the MDI code decides.
    if (!IsMDITab() && !m_bIsMDITab && tab.m_pWnd && tab.m_pWnd->GetSafeHwnd())
        tab.m_pWnd->SetWindowText(strLabel);
    RecalcLayout();
    // A tabbed bar shows the active tab's label as its own caption, so the caption must follow.
    if (iTab == m_iActiveTab && GetParent() && BaseTabIsKindOf(GetParent(), "CVizoBaseTabbedBar"))
        GetParent()->SetWindowText(strLabel);
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabIcon(int iTab, int iImage)
{
    if (!IsValidTab(iTab))
        return FALSE;
    // A list image and an icon of the tab's own exclude each other: the icons are dropped here,
    // and SetTabHicon sets the image index to -1.
    m_tabs[iTab].m_iImage = iImage;
    m_tabs[iTab].DestroyIcons();
    RecalcLayout();
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabHicon(int iTab, HICON hIcon)
{
    if (!IsValidTab(iTab))
        return FALSE;
    CVizoTabInfo& tab = m_tabs[iTab];
    tab.SetIcon(hIcon);
    tab.m_iImage = -1;
    if (hIcon) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        ICONINFO ii{};
        int cx = 0, cy = 0;
        // GetIconInfo creates new bitmaps that the caller must delete, which is done below whether
        // or not the size could be read. An icon without a colour bitmap leaves cx and cy at 0,
        // and the small icon size then decides.
        if (::GetIconInfo(hIcon, &ii) && ii.hbmColor) {
            BITMAP bm{};
            if (::GetObjectW(ii.hbmColor, sizeof(bm), &bm)) {
                cx = bm.bmWidth;
                cy = bm.bmHeight;
            }
        }
        if (ii.hbmColor)
            ::DeleteObject(ii.hbmColor);
        if (ii.hbmMask)
            ::DeleteObject(ii.hbmMask);
        // The common image size only grows here, so a smaller icon does not shrink the strip for
        // the others. A stored width of 16 and an icon of 32 give 32.
        m_sizeImage.cx = std::max<LONG>({m_sizeImage.cx, cx, gd.m_sizeSmallIconCx > 0 ? gd.m_sizeSmallIconCx : 16});
        m_sizeImage.cy = std::max<LONG>({m_sizeImage.cy, cy, gd.m_sizeSmallIconCy > 0 ? gd.m_sizeSmallIconCy : 16});
    }
    RecalcTabsHeight();
    RecalcLayout();
    return TRUE;
}

HICON CVizoBaseTabWnd::GetTabHicon(int iTab) const
{
    if (!IsValidTab(iTab))
        return nullptr;
    return m_tabs[iTab].m_hIconRecolored ? m_tabs[iTab].m_hIconRecolored : m_tabs[iTab].m_hIcon;
}

BOOL CVizoBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_bIconOnly = bIconOnly;
    m_tabs[iTab].m_bAlwaysShowToolTip = bAlwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabIconOptions(int iTab, int nOption1, int nOption2)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_nIconOption1 = nOption1;
    m_tabs[iTab].m_nIconOption2 = nOption2;
    RecalcLayout();
    return TRUE;
}

BOOL CVizoBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_bDetachable = bEnable;
    return TRUE;
}

// Exchanges the two entries and nothing else: no index is adjusted, nothing is laid out and
// nothing is reported, so all that is up to the caller. The new-tab button cannot be swapped.
void CVizoBaseTabWnd::SwapTabs(int nFirst, int nSecond)
{
    if (!IsValidTab(nFirst) || !IsValidTab(nSecond) || nFirst == nSecond)
        return;
    if (IsNewTabEnabled() && (m_tabs[nFirst].m_bIsNewTab || m_tabs[nSecond].m_bIsNewTab))
        return;
    std::swap(m_tabs[nFirst], m_tabs[nSecond]);
}

// Moves a tab to nDest. An MDI group only rewrites its display order, so indexes and the active
// tab stay as they are. Otherwise the array itself is reordered, and the active tab is found again
// by its ID.
void CVizoBaseTabWnd::MoveTab(int nSource, int nDest)
{
    if (nSource == nDest && !IsMDITab())
        return;
    // The active index is used below to read an ID, so a strip without an active tab is left
    // alone.
    if (!IsValidTab(nSource) || m_iActiveTab < 0)
        return;
    if (IsNewTabEnabled() && nDest == GetTabsNum() - 1 && m_tabs.back().m_bIsNewTab)
        nDest--;
    if (IsMDITab()) {
        // MDI groups keep the array and change the shown order only.
        if (static_cast<int>(m_arDisplayOrder.size()) != GetTabsNum()) {
            // A list of the wrong length is out of date; it starts again in array order.
            m_arDisplayOrder.clear();
            for (int i = 0; i < GetTabsNum(); i++)
                m_arDisplayOrder.push_back(i);
        }
        if (nDest < 0 || nDest >= GetTabsNum())
            nDest = GetTabsNum() - 1;
        // The list holds array indexes, so the tab is looked up by value, not by position. Moving
        // tab 0 to place 2 in 0 1 2 3 leaves 1 2 3 and then gives 1 2 0 3.
        auto it = std::find(m_arDisplayOrder.begin(), m_arDisplayOrder.end(), nSource);
        if (it != m_arDisplayOrder.end()) {
            m_arDisplayOrder.erase(it);
            m_arDisplayOrder.insert(m_arDisplayOrder.begin() + std::min<int>(nDest, static_cast<int>(m_arDisplayOrder.size())), nSource);
        }
        RecalcLayout();
        return;
    }
    const int iActiveID = m_tabs[m_iActiveTab].m_iTabID;
    CVizoTabInfo tab = std::move(m_tabs[nSource]);
    m_tabs.erase(m_tabs.begin() + nSource);
    // The source is already out, so nDest counts in the shortened list; a place outside it means
    // the end.
    if (nDest < 0 || nDest > GetTabsNum())
        m_tabs.push_back(std::move(tab));
    else
        m_tabs.insert(m_tabs.begin() + nDest, std::move(tab));
    // In A B C with C active, moving A to place 2 gives B C A. C is now 1 instead of 2, so it is
    // activated again under the new number and the change is reported once.
    const int iNewActive = GetTabByID(iActiveID);
    if (iNewActive != m_iActiveTab) {
        m_iActiveTab = -1;
        m_bChangeReported = FALSE;
        SetActiveTab(iNewActive);
        if (!m_bChangeReported)
            FireChangeActiveTab(m_iActiveTab);
    }
    RecalcLayout();
}

// order[i] is the present index of the tab that should stand at i. With A B C, the order 2, 0, 1
// gives C A B, and an active tab 0 becomes 1. The active tab stays the same one, and no change is
// reported from here.
BOOL CVizoBaseTabWnd::SetTabsOrder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != GetTabsNum())
        return FALSE;
    // The whole list is checked before anything moves. Moving an entry empties it, so an index
    // used twice would yield a blank tab, and stopping halfway would lose tabs.
    std::vector<bool> seen(order.size(), false);
    for (int i : order) {
        if (!IsValidTab(i) || seen[static_cast<size_t>(i)])
            return FALSE;
        seen[static_cast<size_t>(i)] = true;
    }
    std::vector<CVizoTabInfo> tabs;
    tabs.reserve(order.size());
    int iActive = -1;
    for (size_t i = 0; i < order.size(); i++) {
        tabs.push_back(std::move(m_tabs[static_cast<size_t>(order[i])]));
        if (order[i] == m_iActiveTab)
            iActive = static_cast<int>(i);
    }
    m_tabs.swap(tabs);
    m_iActiveTab = iActive;
    m_iHighlightedTab = m_iPressedTab = -1;
    m_arDisplayOrder.clear();
    RecalcLayout();
    return TRUE;
}

void CVizoBaseTabWnd::SetLocation(int location)
{
    m_location = location == LOCATION_BOTTOM ? LOCATION_BOTTOM : LOCATION_TOP;
    RecalcLayout();
    // The strip may change sides, which shifts what lies around it, so the parent and all its
    // children are redrawn.
    if (GetSafeHwnd() && GetParent())
        GetParent()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVizoBaseTabWnd::HideSingleTab(BOOL bHide)
{
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd())
        RecalcLayout();
}

void CVizoBaseTabWnd::HideNoTabs(BOOL bHide)
{
    m_bHideNoTabs = bHide;
    RecalcLayout();
}

void CVizoBaseTabWnd::SetTabBorderSize(int nSize, BOOL bRepaint)
{
    if (nSize < 0)
        nSize = 2;
    if (nSize == m_nTabBorderSize)
        return;
    m_nTabBorderSize = nSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CVizoBaseTabWnd::SetActiveTabColor(COLORREF clr)
{
    m_clrActiveTabBk = clr;
}

void CVizoBaseTabWnd::SetActiveTabTextColor(COLORREF clr)
{
    m_clrActiveTabFg = clr;
}

COLORREF CVizoBaseTabWnd::GetActiveTabColor() const
{
    // The default is looked up on each call, so a colour that was never set follows the window
    // colour in the global data.
    return m_clrActiveTabBk == kBaseTabNoColor ? VIZOGetGlobalData().m_clrWindow : m_clrActiveTabBk;
}

COLORREF CVizoBaseTabWnd::GetActiveTabTextColor() const
{
    return m_clrActiveTabFg == kBaseTabNoColor ? VIZOGetGlobalData().m_clrWindowText : m_clrActiveTabFg;
}

void CVizoBaseTabWnd::EnableTabDocumentsMenu(BOOL bEnable, BOOL bOption)
{
    m_bTabDocumentsMenu = bEnable;
    m_bTabDocumentsMenuOption = bOption;
    RecalcLayout();
}

void CVizoBaseTabWnd::EnableCustomToolTips(BOOL bEnable)
{
    if (m_bCustomToolTips == bEnable)
        return;
    m_bCustomToolTips = bEnable;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        for (const CVizoTabInfo& tab : m_tabs) {
            const UINT_PTR nID = static_cast<UINT_PTR>(tab.m_iTabID);
            // Callback text makes the tooltip ask OnNeedTabToolTipText each time, so the tool is
            // registered afresh with its old rectangle and ID. Switching back only needs the label
            // as fixed text.
            if (bEnable) {
                TTTOOLINFOW ti{};
                CRect rectTool;
                if (m_pToolTip->GetToolInfo(ti, this, nID))
                    rectTool = ti.rect;
                m_pToolTip->DelTool(this, nID);
                m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rectTool, nID);
            } else {
                m_pToolTip->UpdateTipText(tab.m_strText, this, nID);
            }
        }
    }
    RecalcLayout();
}

// ---- tooltips ----

void CVizoBaseTabWnd::CreateTabToolTips(BOOL bTabToolTip, BOOL bCloseToolTip)
{
    if (!GetSafeHwnd())
        return;
    if (bTabToolTip && CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_TAB) && m_pToolTip &&
        m_pToolTip->GetSafeHwnd())
        ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (bCloseToolTip)
        CVizoTooltipManager::CreateToolTip(m_pToolTipClose, this, VIZO_TOOLTIP_TAB);
    // A new tooltip control knows no tools, so the tabs that exist already are registered here;
    // later ones are added by InsertTab.
    for (const CVizoTabInfo& tab : m_tabs)
        AddTabTools(tab);
}

void CVizoBaseTabWnd::ReleaseTabToolTips()
{
    if (m_pToolTip)
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    if (m_pToolTipClose)
        CVizoTooltipManager::DeleteToolTip(m_pToolTipClose);
}

// Registers the tab under its ID, not its index, so the tool stays right when tabs move. The
// rectangle is empty at first and matches no point. The close tooltip always asks for its text.
void CVizoBaseTabWnd::AddTabTools(const CVizoTabInfo& tab)
{
    const CRect rectEmpty;
    const UINT_PTR nID = static_cast<UINT_PTR>(tab.m_iTabID);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : static_cast<LPCTSTR>(tab.m_strText),
                            &rectEmpty, nID);
    if (m_pToolTipClose && m_pToolTipClose->GetSafeHwnd())
        m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACK, &rectEmpty, nID);
}

void CVizoBaseTabWnd::DeleteTabTools(int nTabID)
{
    const UINT_PTR nID = static_cast<UINT_PTR>(nTabID);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->DelTool(this, nID);
    if (m_pToolTipClose && m_pToolTipClose->GetSafeHwnd())
        m_pToolTipClose->DelTool(this, nID);
}

// Answers a text request from one of the two tooltips and returns FALSE for any other
// notification, which then takes the normal path.
BOOL CVizoBaseTabWnd::OnNeedTabToolTipText(NMHDR* pNMH)
{
    if (!pNMH || (pNMH->code != TTN_GETDISPINFOW && pNMH->code != TTN_NEEDTEXTW))
        return FALSE;
    const BOOL bClose = m_pToolTipClose && pNMH->hwndFrom == m_pToolTipClose->GetSafeHwnd();
    const BOOL bTab = m_pToolTip && pNMH->hwndFrom == m_pToolTip->GetSafeHwnd();
    if (!bClose && !bTab)
        return FALSE;
    // The tooltip reads the text through a pointer after this method has returned, so the string
    // must outlive the call. The next request overwrites it.
    static CString s_strTabTip;
    s_strTabTip.Empty();
    auto* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    if (bClose) {
        s_strTabTip.LoadString(IDS_VIZO_CLOSEBAR);
    } else {
        CPoint pt;
        ::GetCursorPos(&pt);
        // The tab under the mouse comes first. If there is none, idFrom, which holds the tab ID
        // given to AddTool, names the tab.
        ScreenToClient(&pt);
        int iTab = GetTabFromPoint(pt);
        if (iTab < 0)
            iTab = GetTabByID(static_cast<int>(pNMH->idFrom));
        // Over the hot tab's close button the close tooltip speaks.
        const BOOL bOverClose = IsValidTab(m_iHighlightedTab) && m_tabs[m_iHighlightedTab].m_rectClose.PtInRect(pt);
        if (IsValidTab(iTab) && !bOverClose)
            s_strTabTip = GetTabToolTipText(iTab);
    }
    pTTT->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strTabTip));
    return TRUE;
}

LRESULT CVizoBaseTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam != 0 && OnNeedTabToolTipText(reinterpret_cast<NMHDR*>(lParam)))
        return 0;
    // A message variable left at 0 would otherwise match WM_NULL. Only the tooltips that exist now
    // are created again, and only when the tab bit is set in wParam.
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
        if ((static_cast<UINT>(wParam) & VIZO_TOOLTIP_TAB) != 0) {
            CreateTabToolTips(m_pToolTip != nullptr, m_pToolTipClose != nullptr);
            RecalcLayout();
        }
        return 0;
    }
    return CVizoWnd::WindowProc(message, wParam, lParam);
}

CString CVizoBaseTabWnd::GetTabToolTipText(int iTab)
{
    if (!IsValidTab(iTab))
        return CString();
    if (!m_bCustomToolTips)
        return m_tabs[iTab].m_strText;
    // The parent and the frame fill in the text while the messages are being sent, so the shared
    // record is needed only during the call. If neither sets a text, the tip is empty. The text is
    // copied out before the record is reset.
    s_tooltipInfo.m_strText.Empty();
    s_tooltipInfo.m_pTabWnd = this;
    s_tooltipInfo.m_nTabIndex = iTab;
    NotifyParentAndFrame(VIZOMSG_DOVO_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&s_tooltipInfo), FALSE);
    CString strTip = s_tooltipInfo.m_strText;
    s_tooltipInfo.m_pTabWnd = nullptr;
    s_tooltipInfo.m_nTabIndex = -1;
    return strTip;
}

void CVizoBaseTabWnd::SetLargeFont(BOOL bLarge)
{
    m_bLargeFont = bLarge;
    if (GetSafeHwnd()) {
        // The height comes from the font, and the layout relies on the height, so this order
        // matters.
        RecalcTabsHeight();
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
}

void CVizoBaseTabWnd::SetDrawNoPrefix(BOOL bNoPrefix, BOOL bRedraw)
{
    m_bNoPrefix = bNoPrefix;
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CVizoBaseTabWnd::HideInactiveScrollButtons(BOOL bHide)
{
    m_bHideInactiveScrollButtons = bHide;
    RecalcLayout();
}

void CVizoBaseTabWnd::SetSplitterStyle(int nStyle)
{
    m_nSplitterStyle = nStyle == SPLITTER_VERT || nStyle == SPLITTER_HORZ ? nStyle : SPLITTER_NONE;
    RecalcLayout();
    if (GetSafeHwnd())
        Invalidate();
}

void CVizoBaseTabWnd::SetActiveInMDIGroup(BOOL bActive)
{
    // Invalidate only marks the window for a later paint, so that paint already sees the flag set
    // below.
    if (m_bIsActiveInMDIGroup != bActive && GetSafeHwnd())
        Invalidate();
    m_bIsActiveInMDIGroup = bActive;
}

void CVizoBaseTabWnd::SetTabAreaActive(BOOL bActive)
{
    if (m_bTabAreaActive != bActive && GetSafeHwnd())
        Invalidate();
    m_bTabAreaActive = bActive;
}

void CVizoBaseTabWnd::RedrawAfterLabelChange()
{
    RecalcLayout();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ---- colours ----

void CVizoBaseTabWnd::InitAutoColors()
{
    // A palette given through SetAutoColors is not replaced by the default one.
    if (!m_bIsDefaultAutoColor)
        return;
    m_arAutoColors.clear();
    if (VIZOGetGlobalData().m_nBitsPerPixel > 8)
        m_arAutoColors = {RGB(197, 212, 242), RGB(255, 220, 120), RGB(190, 206, 161), RGB(240, 160, 161),
                          RGB(188, 168, 225), RGB(156, 193, 182), RGB(247, 184, 134), RGB(217, 173, 194),
                          RGB(165, 194, 215), RGB(179, 166, 190), RGB(234, 214, 163), RGB(246, 250, 125),
                          RGB(181, 233, 157), RGB(95, 195, 207),  RGB(193, 131, 131), RGB(202, 202, 213)};
    else
        m_arAutoColors = {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(192, 192, 192), RGB(255, 255, 0)};
}

// A colour of the tab's own comes first. Without one, and with automatic colours on, the palette
// supplies it by position and the tab keeps it, so a tab that is moved later does not change
// colour.
COLORREF CVizoBaseTabWnd::GetTabBkColor(int iTab) const
{
    if (!IsValidTab(iTab))
        return kBaseTabNoColor;
    const COLORREF clr = m_tabs[iTab].m_clrTab;
    if (clr != kBaseTabNoColor || !m_bIsAutoColor || m_arAutoColors.empty())
        return clr;
    // The palette repeats: with the default 16 colours, tab 17 takes entry 17 % 16 = 1, the second
    // one.
    COLORREF clrAuto = m_arAutoColors[static_cast<size_t>(iTab) % m_arAutoColors.size()];
    // High contrast darkens the default palette to 45 percent, so RGB(197, 212, 242) becomes
    // RGB(88, 95, 108) in whole numbers. A custom palette is used as given.
    if (VIZOGetGlobalData().IsHighContrastMode() && m_bIsDefaultAutoColor)
        clrAuto = RGB(GetRValue(clrAuto) * 45 / 100, GetGValue(clrAuto) * 45 / 100, GetBValue(clrAuto) * 45 / 100);
    // The colour sticks to the tab from now on.
    const_cast<CVizoTabInfo&>(m_tabs[iTab]).m_clrTab = clrAuto;
    return clrAuto;
}

BOOL CVizoBaseTabWnd::SetTabBkColor(int iTab, COLORREF clr)
{
    if (!IsValidTab(iTab))
        return FALSE;
    // Stored only: the looks lend a tab a colour while they draw it, and a
    // repaint asked for here would come back forever.
    m_tabs[iTab].m_clrTab = clr;
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabTextColor(int iTab, COLORREF clr)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_clrText = clr;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CVizoBaseTabWnd::EnableAutoColor(BOOL bEnable)
{
    // A stored automatic colour looks the same as one set by SetTabBkColor, so switching off
    // clears them all.
    if (m_bIsAutoColor && !bEnable)
        for (CVizoTabInfo& tab : m_tabs)
            tab.m_clrTab = kBaseTabNoColor;
    m_bIsAutoColor = bEnable;
    InitAutoColors();
    if (GetSafeHwnd())
        Invalidate();
}

void CVizoBaseTabWnd::SetAutoColors(const std::vector<COLORREF>& colors)
{
    // Tabs remember the colour they were given, so it is cleared to let them draw from the new
    // palette. An empty list brings back the default palette.
    for (CVizoTabInfo& tab : m_tabs)
        tab.m_clrTab = kBaseTabNoColor;
    if (colors.empty()) {
        m_bIsDefaultAutoColor = TRUE;
        InitAutoColors();
    } else {
        m_bIsDefaultAutoColor = FALSE;
        m_arAutoColors = colors;
    }
    if (GetSafeHwnd())
        Invalidate();
}

// Asks through GetTabBkColor, so with automatic colours on it also assigns a colour to the first
// tab that has none.
BOOL CVizoBaseTabWnd::HasColoredTabs() const
{
    for (int i = 0; i < GetTabsNum(); i++)
        if (GetTabBkColor(i) != kBaseTabNoColor)
            return TRUE;
    return FALSE;
}

// ---- images ----

BOOL CVizoBaseTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    m_pOwnImageList.reset();
    m_pRecoloredImageList.reset();
    CVizoToolBarImages images;
    images.SetTransparentColor(clrTransp);
    images.SetImageSize(CSize(cx, 0));
    if (!images.Load(uiID)) {
        RecalcTabsHeight();
        return FALSE;
    }
    SIZE size = images.GetImageSize();
    // A width that the loaded images do not state falls back to the one requested.
    if (size.cx <= 0)
        size.cx = cx;
    auto pList = std::make_unique<CImageList>();
    if (!images.ExportToImageList(*pList)) {
        RecalcTabsHeight();
        return FALSE;
    }
    m_pOwnImageList = std::move(pList);
    m_pImageList = m_pOwnImageList.get();
    m_sizeImage = size;
    RecalcTabsHeight();
    return TRUE;
}

void CVizoBaseTabWnd::SetImageList(CImageList* pImageList)
{
    m_pImageList = pImageList;
    // Size 0 means no images, and RecalcTabsHeight then reserves no room for them.
    m_sizeImage = CSize(0, 0);
    if (pImageList && pImageList->GetSafeHandle()) {
        int cx = 0, cy = 0;
        if (::ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy))
            m_sizeImage = CSize(cx, cy);
    }
    RecalcTabsHeight();
    RecalcLayout();
}

BOOL CVizoBaseTabWnd::SetImageListHandle(HIMAGELIST hImageList)
{
    m_pOwnImageList.reset();
    m_pRecoloredImageList.reset();
    int cx = 0, cy = 0;
    if (!hImageList || !::ImageList_GetIconSize(hImageList, &cx, &cy))
        return FALSE;
    m_sizeImage = CSize(cx, cy);
    m_hExternalImageList = hImageList;
    m_pExternalImageListWrap = std::make_unique<CImageList>();
    m_pExternalImageListWrap->Attach(hImageList);
    m_pImageList = m_pExternalImageListWrap.get();
    RecalcTabsHeight();
    return TRUE;
}

void CVizoBaseTabWnd::ClearImageList()
{
    // Compared before the list is deleted, so that m_pImageList is not left pointing at it. A list
    // that came from elsewhere stays set.
    if (m_pImageList == m_pOwnImageList.get())
        m_pImageList = nullptr;
    m_pOwnImageList.reset();
    m_pRecoloredImageList.reset();
    m_sizeImage = CSize(0, 0);
    RecalcTabsHeight();
}

void CVizoBaseTabWnd::ClearImages()
{
    ClearImageList();
    // CImageList deletes an attached list when it is destroyed, so the handle must be detached
    // before the wrapping object goes; the list belongs to whoever passed it in.
    if (m_pExternalImageListWrap)
        m_pExternalImageListWrap->Detach();
    m_pExternalImageListWrap.reset();
    m_hExternalImageList = nullptr;
    m_pImageList = nullptr;
}

CImageList* CVizoBaseTabWnd::GetImageList() const
{
    if (m_pOwnImageList)
        return m_pOwnImageList.get();
    return m_pImageList;
}

CVizoToolBarImages* CVizoBaseTabWnd::GetToolBarImages() const
{
    // An external set is used only while it holds images; an empty one falls back to the window's
    // own set.
    if (m_pExternalToolBarImages && m_pExternalToolBarImages->GetCount() > 0)
        return m_pExternalToolBarImages;
    return const_cast<CVizoToolBarImages*>(&m_ToolBarImages);
}

int CVizoBaseTabWnd::GetToolBarImagesCount() const
{
    CVizoToolBarImages* pImages = GetToolBarImages();
    return pImages ? pImages->GetCount() : 0;
}

BOOL CVizoBaseTabWnd::DrawTabImage(CDC* pDC, int iImage, CPoint pt)
{
    CVizoToolBarImages* pImages = GetToolBarImages();
    if (!pDC || !pImages || iImage < 0 || iImage >= pImages->GetCount())
        return FALSE;
    return pImages->Draw(pDC, pt.x, pt.y, iImage);
}

BOOL CVizoBaseTabWnd::DrawTabToolbarImage(CDC* pDC, int iTab, CPoint pt)
{
    // A negative frame means the tab is not animated. Otherwise the frame number is used directly
    // as an index into the toolbar images, and DrawTabImage checks its range.
    if (!IsValidTab(iTab) || m_tabs[iTab].m_nAnimationFrame < 0)
        return FALSE;
    return DrawTabImage(pDC, m_tabs[iTab].m_nAnimationFrame, pt);
}

void CVizoBaseTabWnd::StopAnimationTimerIfIdle()
{
}

// ---- fonts and heights ----

CFont* CVizoBaseTabWnd::GetTabFont() const
{
    // The font belongs to whoever sent WM_SETFONT and may have been deleted since. The handle is
    // tested on each use, and a dead one gives way to the toolkit font. FromHandle may return a
    // temporary object, so callers should not store the pointer.
    if (m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT)
        return CFont::FromHandle(m_hFont);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (IsStripMarkerStyle())
        return &gd.m_fontVert;
    return &gd.m_fontRegular;
}

// Returns the text height and, in nMargin, the part of it that is margin. A font that was set is
// measured on a screen DC, then the large font, and otherwise the values in the global data serve.
int CVizoBaseTabWnd::GetTabTextHeight(int& nMargin) const
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT) {
        CWindowDC dc(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_hFont);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        nMargin = BaseTabScaled(4);
        return tm.tmHeight + BaseTabScaled(4);
    }
    if (m_bLargeFont) {
        CWindowDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&gd.m_fontLarge);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        // Half the font height is added, and a fifth of the sum is margin: a font of 30 gives a
        // height of 45 and a margin of 9.
        const int nHeight = tm.tmHeight + tm.tmHeight / 2;
        nMargin = nHeight / 5;
        return nHeight;
    }
    nMargin = gd.m_nTextMarginsHorz;
    return gd.m_nTextHeightHorz;
}

void CVizoBaseTabWnd::RecalcTabsHeight()
{
    int nMargin = 0;
    const int nTextHeight = GetTabTextHeight(nMargin);
    // The strip is as high as the taller of image and text. An image of 16 needs 23, and a text
    // height of 18 with a margin of 4 needs 21, so the strip gets 23.
    const int nImage = m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0;
    m_nTabsHeight = std::max(nImage, nTextHeight + 7 - nMargin);
}

int CVizoBaseTabWnd::GetTabsHeight() const
{
    return m_nTabsHeight;
}

// ---- wrapping ----

CWnd* CVizoBaseTabWnd::CreateWrapper(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable)
{
    // Docking panes, fixed tabs and windows of owners that do not wrap stand
    // for themselves.
    if (!pWnd || !pWnd->GetSafeHwnd() || !bDetachable || !m_bEnableWrapping || !GetSafeHwnd() ||
        pWnd->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)))
        return pWnd;
    CVizoDockingCBWrapper* pWrapper = nullptr;
    if (m_pWrapperClass) {
        CObject* pObject = m_pWrapperClass->CreateObject();
        // The class is set from outside and may create something else, or nothing; the cast shows
        // which.
        pWrapper = DYNAMIC_DOWNCAST(CVizoDockingCBWrapper, pObject);
        if (!pWrapper) {
            delete pObject; // not a wrapper class: the window stays unwrapped
            return pWnd;
        }
    } else {
        pWrapper = new CVizoDockingCBWrapper;
    }
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD dwControlBarStyle = 15;
    // A window that is itself a bar hands its styles on to the wrapper around it.
    if (const CVizoBaseControlBar* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd)) {
        dwStyle |= pBar->GetBarStyle();
        dwControlBarStyle = pBar->GetControlBarStyle();
    }
    // The wrapper takes over the window's control ID, so GetTabIndexFromID finds the tab by the
    // same number as without a wrapper.
    if (!pWrapper->CreateEx(0, lpszLabel, this, pWrapper->m_rectDefault, TRUE, static_cast<UINT>(pWnd->GetDlgCtrlID()), dwStyle,
                            32, dwControlBarStyle)) {
        delete pWrapper;
        return pWnd;
    }
    pWrapper->SetCaptionExtraHeight(FALSE);
    pWrapper->SetWrappedWnd(pWnd);
    return pWrapper;
}

// ---- lifetime ----

int CVizoBaseTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a parent frame CreateWrapper returns each window as it is.
    if (!GetParentFrame())
        m_bEnableWrapping = FALSE;
    // Registering a drop target needs OLE on this thread. If that fails the target stays null,
    // which OnDestroy allows for.
    if (AfxOleInit()) {
        m_pDropTarget = std::make_unique<CVizoTabDropTarget>(this);
        m_pDropTarget->Register(this);
    }
    return 0;
}

void CVizoBaseTabWnd::OnDestroy()
{
    // Tab windows, tooltips and the drop target are released before the base class handles the
    // message, while this window's handle is still valid.
    CleanUp();
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    m_pDropTarget.reset();
    CVizoWnd::OnDestroy();
}

// The final clearing. Unlike RemoveAllTabs it keeps no new-tab button and sends no report of its
// own.
void CVizoBaseTabWnd::CleanUp()
{
    EndRename(FALSE);
    for (CVizoTabInfo& tab : m_tabs) {
        if (tab.m_pWnd && m_bAutoDestroyWindow) {
            // Windows already gone are skipped.
            const HWND hWnd = tab.m_pWnd->GetSafeHwnd();
            if (hWnd && ::IsWindow(hWnd))
                tab.m_pWnd->DestroyWindow();
        }
    }
    m_tabs.clear();
    m_arDisplayOrder.clear();
    m_iActiveTab = m_iHighlightedTab = m_iPressedTab = m_iPrevActiveTab = -1;
    ReleaseTabToolTips();
}

void CVizoBaseTabWnd::OnSysColorChange()
{
    CVizoWnd::OnSysColorChange();
    // The default palette depends on the colour depth, so it is chosen again; a custom one stays.
    InitAutoColors();
}

// Stores the handle without owning it; null brings back the toolkit fonts. The low word of lParam
// is the redraw flag: without it, height and layout stay as they are until they are next
// recalculated. OnFontChanged runs in both cases.
LRESULT CVizoBaseTabWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam)) {
        RecalcTabsHeight();
        RecalcLayout();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    OnFontChanged();
    return 0;
}

LRESULT CVizoBaseTabWnd::OnGetFont(WPARAM, LPARAM)
{
    // Null when no font was set, even though GetTabFont then supplies a toolkit font.
    return reinterpret_cast<LRESULT>(m_hFont);
}
