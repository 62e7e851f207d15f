// The tasks pane's model: pages, history, groups and tasks, commands,
// keyboard selection and saved settings. Layout, drawing and the mouse are
// in VizoTasksPaneLayout.cpp.
#include "VizoTasksPane.h"

#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoCaptionButton.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoTaskPaneMiniFrameWnd.h"
#include "VizoTasksPaneToolBar.h"
#include "VizoTaskPaneTabWnd.h"
#include "VizoVisualManager.h"
#include "VizoToolbarServices.h"
#include "VizoWorkspace.h"
#include "toolkit_resource.h"

#include "Archive.h"
#include "CommDlg.h"
#include "RecentFileList.h"
#include "CmdUI.h"
#include "MemFile.h"
#include "Resources.h"

#include <algorithm>
#include <cstdio>

// VERSIONABLE_SCHEMA lets objects stored under another schema number reach Serialize instead of
// failing on the mismatch. What ReadSettings takes from the data depends on the workspace's data
// version, not on this number.
IMPLEMENT_SERIAL(CVizoTasksPane, CVizoDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace {

// A missing string and an empty one both give the fallback, so the caller gets a text even without
// the toolkit's resources.
CString ToolkitString(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszFallback;
    return str;
}

// A saved data version that carries the pages (and, later, the caption).
bool VersionAtLeast(int nVersion)
{
    // Without a workspace there is no version to go by, and ReadSettings then reads nothing of the
    // pane's own part.
    if (g_pWorkspace == nullptr)
        return false;
    const int v = g_pWorkspace->GetDataVersion();
    // The value 0x70000 is shut out although it is the larger number. Example: 0x60400 passes the
    // test for 0x60210 but not the one for 0x60500, so pages are read and the caption is not.
    return v >= nVersion && v != 0x70000;
}

} // namespace

// The command-update object of one group's tasks.
class CVizoTaskCmdUI : public CCmdUI {
public:
    // Both fields must be set before DoUpdate: the overrides look for tasks in this one group
    // only, so a command used in two groups is updated once for each.
    CVizoTasksPane* m_pPane = nullptr;
    int m_nGroup = 0;

    void Enable(BOOL bOn) override
    {
        // Set before the early return, because DoUpdate reads it to learn whether a handler has
        // decided the state; left FALSE, a command could be disabled for having no handler.
        m_bEnableChanged = TRUE;
        CVizoTasksPaneGroup* pGroup = m_pPane->GetGroup(m_nGroup);
        if (pGroup == nullptr)
            return;
        BOOL bChanged = FALSE;
        int nTask = 0;
        for (auto& t : pGroup->m_lstTasks) {
            if (t->m_uiCommandID == m_nID) {
                // CanEnableTask has a veto: the task is enabled only if both it and the handler
                // agree. The result is plain TRUE or FALSE, so the comparison below sees real
                // changes only.
                const BOOL bWanted =
                    m_pPane->CanEnableTask(m_nGroup, nTask, t->m_uiCommandID, t->m_dwUserData) ? (bOn ? TRUE : FALSE) : FALSE;
                if (t->m_bEnabled != bWanted) {
                    t->m_bEnabled = bWanted;
                    bChanged = TRUE;
                    m_pPane->InvalidateItem(t->m_rect);
                    // A hosted window takes the task's state too, or it would still accept input
                    // while its task is disabled.
                    if (t->m_hwndTask != nullptr && ::IsWindow(t->m_hwndTask))
                        ::EnableWindow(t->m_hwndTask, bWanted);
                    if (!bWanted)
                        m_pPane->ForgetItem(nullptr, nullptr); // hover and press stay on live items only
                }
            }
            ++nTask;
        }
        // One update after the loop paints all changed tasks together, and an idle update that
        // changes nothing paints nothing.
        if (bChanged && m_pPane->GetSafeHwnd() != nullptr)
            m_pPane->UpdateWindow();
    }
    // Check and radio states are dropped. The base versions would act on m_pOther, which is the
    // pane's own window and not a single task.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR lpszText) override
    {
        CVizoTasksPaneGroup* pGroup = m_pPane->GetGroup(m_nGroup);
        if (pGroup == nullptr || lpszText == nullptr)
            return;
        // A shortcut after a tab is not part of a task's name.
        CString strText(lpszText);
        // Example: "Open\tCtrl+O" becomes "Open".
        const int nTab = strText.Find(L'\t');
        if (nTab >= 0)
            strText = strText.Left(nTab);
        BOOL bChanged = FALSE;
        // The loop goes on after a match, since several tasks of the group may carry the same
        // command.
        for (auto& t : pGroup->m_lstTasks)
            if (t->m_uiCommandID == m_nID && t->m_strName != strText) {
                t->m_strName = strText;
                m_pPane->InvalidateItem(t->m_rect);
                bChanged = TRUE;
            }
        if (bChanged && m_pPane->GetSafeHwnd() != nullptr)
            m_pPane->UpdateWindow();
    }
};

CVizoTasksPane::CVizoTasksPane()
{
    // Group animation starts switched off in a remote session.
    m_bAnimateGroups = !VIZOGetGlobalData().m_bIsRemoteSession;
    m_nScrollAreaHeight = CVizoMenuImages::GetImageSize().cy + 2;
    SetMiniFrameRTC(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd));
}

CVizoTasksPane::~CVizoTasksPane()
{
    // The window goes first: its children (toolbar, tabs, buttons) are
    // members and must see their own destruction before they are freed.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    StopAnimation(FALSE);
}

// ---- pages and history ----

int CVizoTasksPane::AddPage(LPCTSTR lpszName)
{
    // The page is appended and does not become the current one; the returned index holds until a
    // page before it is removed.
    m_lstPages.push_back(std::make_unique<CVizoTasksPanePage>(lpszName, this));
    RefreshNavigation();
    RefreshPageTabs();
    return GetPageCount() - 1;
}

BOOL CVizoTasksPane::RemovePage(int nPage)
{
    // Page 0 can't be removed. It is the page that the history is reset to below and that
    // ReadSettings falls back on.
    if (nPage <= 0 || nPage >= GetPageCount())
        return FALSE;
    // Asked before the history changes, as GetCurrentPage would no longer tell afterwards.
    const BOOL bCurrent = GetCurrentPage() == nPage;
    // The groups go while the page still exists, because each of them holds a plain pointer to its
    // page and RemoveAllGroups finds them by it.
    RemoveAllGroups(nPage);
    m_lstPages.erase(m_lstPages.begin() + nPage);
    m_history.RemovePage(nPage);
    if (bCurrent) {
        m_history.Reset(0);
        if (GetSafeHwnd() != nullptr)
            RecalcPaneLayout(TRUE, TRUE);
    }
    RefreshNavigation();
    RefreshPageTabs();
    RefreshPaneCaption();
    return TRUE;
}

CString CVizoTasksPane::GetPageName(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_lstPages[static_cast<size_t>(nPage)]->m_strName : CString();
}

void CVizoTasksPane::SetPageName(int nPage, LPCTSTR lpszName)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    m_lstPages[static_cast<size_t>(nPage)]->m_strName = lpszName;
    RefreshNavigation();
    RefreshPageTabs();
    RefreshPaneCaption();
}

// Membership is decided by the page pointer, so hidden and collapsed groups count as well.
int CVizoTasksPane::CountGroupsOfPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return 0;
    const CVizoTasksPanePage* pPage = m_lstPages[static_cast<size_t>(nPage)].get();
    return static_cast<int>(std::count_if(m_lstGroups.begin(), m_lstGroups.end(),
                                          [pPage](const auto& g) { return g->m_pPage == pPage; }));
}

void CVizoTasksPane::ActivatePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    int nOldPos = 0;
    // A false answer means that the history did not move, so nothing is switched or repainted.
    if (!m_history.Activate(nPage, nOldPos))
        return;
    SwitchPage(m_history.Position(), nOldPos);
}

// Takes positions in the history, not page numbers. Example: with the entries 0, 2, 1 a move from
// position 2 to position 0 goes from page 1 to page 0. The history must already stand at the new
// position, since GetCurrentPage is used throughout.
void CVizoTasksPane::SwitchPage(int nNewPos, int nOldPos)
{
    const auto& e = m_history.Entries();
    if (nNewPos < 0 || nOldPos < 0 || nNewPos >= m_history.Size() || nOldPos >= m_history.Size())
        return;
    const int nOldPage = e[static_cast<size_t>(nOldPos)];
    // Two positions may name the same page, and then there is nothing to change on screen.
    if (nOldPage == e[static_cast<size_t>(nNewPos)])
        return;
    // Without a window there is nothing to hide, scroll or lay out, but OnActivePageChanged is
    // still called.
    if (GetSafeHwnd() == nullptr) {
        OnActivePageChanged();
        RefreshNavigation();
        return;
    }
    // Hosted windows are real child windows and would stay on top of the new page if they were not
    // hidden one by one.
    for (CVizoTasksPaneGroup* g : PageGroups(nOldPage))
        for (auto& t : g->m_lstTasks)
            if (t->m_hwndTask != nullptr && ::IsWindow(t->m_hwndTask))
                ::ShowWindow(t->m_hwndTask, SW_HIDE);
    // Hover and press named items of the old page.
    m_pHoverTask = m_pPressedTask = nullptr;
    m_pHoverGroup = m_pPressedGroup = nullptr;
    RefreshPaneCaption();
    OnActivePageChanged();
    RefreshNavigation();
    // The new page starts at the top. This comes before ResetSelection, which may scroll again to
    // bring the selected item into view.
    m_scroll.m_nScrollPos = 0;
    // The selection names an item of the old page; ResetSelection moves it to the first item that
    // can be selected on the new one. A pane with no selection stays without one.
    if (m_pSelectedTask != nullptr || m_pSelectedGroup != nullptr)
        ResetSelection();
    RecalcPaneLayout(TRUE, TRUE);
    // When the switch began with a click on the tab, that tab is already active and is not set
    // again.
    if (m_pPageTabs != nullptr && m_pPageTabs->GetActiveTab() != GetCurrentPage())
        m_pPageTabs->SetActiveTab(GetCurrentPage());
}

void CVizoTasksPane::NavigateBack()
{
    // The old position is kept first, because Back moves the history at once and SwitchPage needs
    // both ends of the move.
    const int nOld = m_history.Position();
    if (m_history.Back())
        SwitchPage(m_history.Position(), nOld);
}

void CVizoTasksPane::NavigateForward()
{
    const int nOld = m_history.Position();
    if (m_history.Forward())
        SwitchPage(m_history.Position(), nOld);
}

void CVizoTasksPane::NavigateHome()
{
    // Goes through ActivatePage like any chosen page, whereas back and forward only step along
    // entries that exist already.
    if (GetCurrentPage() != 0)
        ActivatePage(0);
}

// Goes back k entries in one move, so the pages in between are never shown; OnForwardList does the
// same the other way.
void CVizoTasksPane::OnBackList(int k)
{
    const int nOld = m_history.Position();
    if (m_history.Back(k))
        SwitchPage(m_history.Position(), nOld);
}

void CVizoTasksPane::OnForwardList(int k)
{
    const int nOld = m_history.Position();
    if (m_history.Forward(k))
        SwitchPage(m_history.Position(), nOld);
}

// All items share the id kCmdOtherPages, so the current page can only be checked by position and a
// choice can't be told by its id; MakePagesMenu gives each item an id of its own. The caller must
// destroy the menu.
HMENU CVizoTasksPane::BuildPagesMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    for (int i = 0; i < GetPageCount(); ++i)
        ::AppendMenuW(hMenu, MF_STRING, kCmdOtherPages, m_lstPages[static_cast<size_t>(i)]->m_strName);
    ::CheckMenuItem(hMenu, static_cast<UINT>(GetCurrentPage()), MF_BYPOSITION | MF_CHECKED);
    return hMenu;
}

UINT CVizoTasksPane::TrackPaneMenu(HMENU hMenu, CPoint ptScreen, CWnd* pOwner)
{
    if (g_pContextMenuManager != nullptr)
        return g_pContextMenuManager->TrackPopupMenu(hMenu, ptScreen.x, ptScreen.y, pOwner);
    // TPM_RETURNCMD makes the call return the chosen id, or 0 for no choice, and TPM_NONOTIFY
    // keeps the owner from getting menu messages about it.
    return static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, ptScreen.x, ptScreen.y, 0,
                                              pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, nullptr));
}

// One item a page, the current one checked; an item's id is its page's
// position plus one, so that 0 stays "nothing chosen".
HMENU CVizoTasksPane::MakePagesMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return nullptr;
    for (int i = 0; i < GetPageCount(); ++i)
        ::AppendMenuW(hMenu, MF_STRING | (i == GetCurrentPage() ? MF_CHECKED : 0), static_cast<UINT_PTR>(i + 1),
                      m_lstPages[static_cast<size_t>(i)]->m_strName);
    return hMenu;
}

void CVizoTasksPane::ShowPagesMenu(CWnd* pParent, CPoint ptScreen)
{
    // Our own popup answers the item's position through its id.
    HMENU hMenu = MakePagesMenu();
    if (hMenu == nullptr)
        return;
    // Tracking runs a message loop of its own, so other code of the pane can run meanwhile and see
    // this flag.
    m_bPagesMenuOpen = TRUE;
    const int nChosen = static_cast<int>(TrackPaneMenu(hMenu, ptScreen, pParent != nullptr ? pParent : this));
    m_bPagesMenuOpen = FALSE;
    ::DestroyMenu(hMenu);
    // The menu is destroyed by now; the id alone is enough to find the page, and 0 means that the
    // menu was dismissed.
    if (nChosen >= 1)
        ActivatePage(nChosen - 1);
}

void CVizoTasksPane::ShowPagesMenu(CVizoCaptionButton* pButton, CWnd* pParent)
{
    const auto& hooks = CVizoTaskPaneMiniFrameWnd::s_captionMenuHooks;
    if (pButton == nullptr || pParent == nullptr)
        return;
    // With a registered hook the caption button shows the menu itself; without one the code falls
    // through to a plain popup.
    if (hooks.pfnShowMenu != nullptr) {
        HMENU hMenu = MakePagesMenu();
        if (hMenu == nullptr)
            return;
        UINT nChosen = 0;
        m_bPagesMenuOpen = TRUE;
        const BOOL bShown = hooks.pfnShowMenu(pButton, hMenu, pParent, nChosen);
        m_bPagesMenuOpen = FALSE;
        ::DestroyMenu(hMenu);
        // FALSE means that the button is not one the hook can serve, so the plain popup below
        // takes over. After TRUE the work is done, even if nothing was chosen.
        if (bShown) {
            if (nChosen >= 1 && static_cast<int>(nChosen) <= GetPageCount())
                ActivatePage(static_cast<int>(nChosen) - 1);
            return;
        }
    }
    CRect r = pButton->GetRect();
    CRect rw;
    pParent->GetWindowRect(rw);
    // The button's rectangle is relative to the window, so the window's screen origin is added and
    // the menu opens under the button. Example: a window at 100, 50 and a button with left 20 and
    // bottom 18 give 120, 68.
    ShowPagesMenu(pParent, CPoint(rw.left + r.left, rw.top + r.bottom));
}

void CVizoTasksPane::RefreshNavigation()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pNavToolBar != nullptr)
        m_pNavToolBar->RefreshHistoryButtons();
    // The pane's own caption buttons are set here. A CVizoTaskPaneMiniFrameWnd sets its own when
    // it receives the WM_NCPAINT sent below.
    for (CVizoCaptionButton* pButton : m_arrButtons) {
        if (pButton == nullptr)
            continue;
        if (pButton->GetHit() == kHitBack)
            pButton->m_bEnabled = m_history.CanGoBack();
        else if (pButton->GetHit() == kHitForward)
            pButton->m_bEnabled = m_history.CanGoForward();
    }
    SendMessage(WM_NCPAINT);
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        pMiniFrame->SendMessage(WM_NCPAINT);
}

void CVizoTasksPane::RefreshPaneCaption()
{
    if (IsToolBoxMode() || GetSafeHwnd() == nullptr)
        return;
    // The pane's own caption is used when the page name is shown elsewhere or would be ambiguous:
    // with the toolbar, as a tab, with several pages, or in a floating frame of another class. A
    // docked pane with one page and none of these takes the name of that page.
    const BOOL bOwnCaption = m_bNavToolBar || IsTabbed() != nullptr || GetPageCount() > 1 ||
                             (GetParentMiniFrame(TRUE) != nullptr &&
                              !GetParentMiniFrame(TRUE)->IsKindOf(RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd)));
    const CString strText = bOwnCaption ? m_strPaneCaption : GetPageName(GetCurrentPage());
    if (m_pNavToolBar != nullptr)
        m_pNavToolBar->SetPagesButtonText(GetPageName(GetCurrentPage()));
    CString strOld;
    GetWindowText(strOld);
    // The text is set by a direct call to the base class instead of a message, so it does not pass
    // through the pane's window procedure, and an unchanged text is not set again.
    if (strOld != strText)
        CVizoDockingControlBar::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
    CWnd* pFrame = GetParentMiniFrame(TRUE);
    if (pFrame == nullptr)
        pFrame = this;
    // Nothing moves or changes size; SWP_FRAMECHANGED makes Windows work out the non-client area
    // again, so that the frame shows the new caption.
    pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- groups and tasks ----

int CVizoTasksPane::AddGroup(int nPage, LPCTSTR lpszName, BOOL bBottom, BOOL bSpecial, HICON hIcon)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return -1;
    auto g = std::make_unique<CVizoTasksPaneGroup>(this, m_lstPages[static_cast<size_t>(nPage)].get(), lpszName, bBottom,
                                                   bSpecial);
    g->m_hIcon = hIcon;
    if (hIcon != nullptr) {
        ICONINFO info{};
        // GetIconInfo hands out copies of the icon's bitmaps, and the caller must delete both or
        // they leak. An icon without a colour bitmap leaves m_sizeIcon as it was.
        if (::GetIconInfo(hIcon, &info)) {
            BITMAP bm{};
            if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0)
                g->m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
    }
    m_lstGroups.push_back(std::move(g));
    return GetGroupCount() - 1;
}

// Returns the index within the group, or -1 for an unknown group; AddLabel and AddSeparator test
// for that before they touch the new task.
int CVizoTasksPane::AddTask(int nGroup, LPCTSTR lpszName, int nImage, UINT uiCommandID, DWORD_PTR dwUserData)
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr)
        return -1;
    g->m_lstTasks.push_back(std::make_unique<CVizoTasksPaneTask>(g, lpszName, nImage, uiCommandID, dwUserData));
    return static_cast<int>(g->m_lstTasks.size()) - 1;
}

int CVizoTasksPane::AddLabel(int nGroup, LPCTSTR lpszName, int nImage, BOOL bBold)
{
    // Command id 0 is what makes a label: OnTaskClicked ignores it and UpdateCommandUI passes over
    // it.
    const int n = AddTask(nGroup, lpszName, nImage, 0);
    if (n >= 0)
        GetTask(nGroup, n)->m_bIsBold = bBold;
    return n;
}

int CVizoTasksPane::AddSeparator(int nGroup)
{
    const int n = AddTask(nGroup, L"", -1, 0);
    if (n >= 0)
        GetTask(nGroup, n)->m_bIsSeparator = TRUE;
    return n;
}

// Only the handle is kept. The removal methods never destroy the window, so its lifetime stays
// with the caller.
int CVizoTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, int nWindowWidth, int nAlign)
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr || hwndTask == nullptr)
        return -1;
    auto t = std::make_unique<CVizoTasksPaneTask>(g, L"", -1, 0, 0, hwndTask, nWindowHeight);
    t->m_nWindowWidth = nWindowWidth;
    t->m_nWindowAlign = nAlign;
    g->m_lstTasks.push_back(std::move(t));
    return static_cast<int>(g->m_lstTasks.size()) - 1;
}

// Every pointer that names the group (or one of its tasks), or the task,
// lets go of it; an animation of the group stops first, so that no later
// frame reads it.
void CVizoTasksPane::ForgetItem(const CVizoTasksPaneGroup* pGroup, const CVizoTasksPaneTask* pTask)
{
    // With a group given, a task pointer counts as gone if its task belongs to that group, so one
    // call covers the group and all its tasks. It reads t->m_pGroup and must therefore run before
    // anything is freed.
    auto gone = [pGroup, pTask](const CVizoTasksPaneTask* t) {
        return t != nullptr && (t == pTask || (pGroup != nullptr && t->m_pGroup == pGroup));
    };
    if (pGroup != nullptr && m_pAnimatedGroup == pGroup) {
        // The pointer is cleared before StopAnimation, so that the call no longer finds the group
        // that is about to go.
        m_pAnimatedGroup = nullptr;
        StopAnimation(FALSE);
    }
    if (gone(m_pHoverTask))
        m_pHoverTask = nullptr;
    if (gone(m_pPressedTask))
        m_pPressedTask = nullptr;
    if (gone(m_pSelectedTask))
        m_pSelectedTask = nullptr;
    if (pGroup != nullptr) {
        if (m_pHoverGroup == pGroup)
            m_pHoverGroup = nullptr;
        if (m_pPressedGroup == pGroup)
            m_pPressedGroup = nullptr;
        if (m_pSelectedGroup == pGroup)
            m_pSelectedGroup = nullptr;
        if (m_pMeasuredGroup == pGroup)
            m_pMeasuredGroup = nullptr;
    }
    // A disabled task is neither hot nor pressed.
    if (m_pHoverTask != nullptr && !m_pHoverTask->m_bEnabled)
        m_pHoverTask = nullptr;
}

BOOL CVizoTasksPane::RemoveTask(int nGroup, int nTask, BOOL bRedraw)
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr || nTask < 0 || nTask >= static_cast<int>(g->m_lstTasks.size()))
        return FALSE;
    CVizoTasksPaneTask* t = g->m_lstTasks[static_cast<size_t>(nTask)].get();
    // Before the erase, which frees the task; hover, press and selection would otherwise point at
    // freed memory.
    ForgetItem(nullptr, t);
    if (t->m_hwndTask != nullptr && ::IsWindow(t->m_hwndTask))
        ::ShowWindow(t->m_hwndTask, SW_HIDE);
    g->m_lstTasks.erase(g->m_lstTasks.begin() + nTask);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RecalcPaneLayout(TRUE, TRUE);
    return TRUE;
}

BOOL CVizoTasksPane::RemoveGroup(int nGroup)
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr)
        return FALSE;
    // Same order as in RemoveTask: let go of the pointers, hide the hosted windows, and only then
    // free the group.
    ForgetItem(g, nullptr);
    for (auto& t : g->m_lstTasks)
        if (t->m_hwndTask != nullptr && ::IsWindow(t->m_hwndTask))
            ::ShowWindow(t->m_hwndTask, SW_HIDE);
    m_lstGroups.erase(m_lstGroups.begin() + nGroup);
    if (GetSafeHwnd() != nullptr)
        RecalcPaneLayout(TRUE, TRUE);
    return TRUE;
}

// A negative nPage removes the groups of all pages; a number past the last page matches no group
// and removes none.
void CVizoTasksPane::RemoveAllGroups(int nPage)
{
    const CVizoTasksPanePage* pPage =
        nPage >= 0 && nPage < GetPageCount() ? m_lstPages[static_cast<size_t>(nPage)].get() : nullptr;
    // Runs from the end, so that an erase does not shift groups that are still to be visited.
    for (int i = GetGroupCount() - 1; i >= 0; --i) {
        CVizoTasksPaneGroup* g = m_lstGroups[static_cast<size_t>(i)].get();
        if (nPage >= 0 && g->m_pPage != pPage)
            continue;
        ForgetItem(g, nullptr);
        m_lstGroups.erase(m_lstGroups.begin() + i);
    }
    if (GetSafeHwnd() != nullptr)
        RecalcPaneLayout(TRUE, TRUE);
}

void CVizoTasksPane::RemoveAllTasks(int nGroup)
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr)
        return;
    for (auto& t : g->m_lstTasks)
        ForgetItem(nullptr, t.get());
    g->m_lstTasks.clear();
    if (GetSafeHwnd() != nullptr)
        RecalcPaneLayout(TRUE, TRUE);
}

// A null result for a bad index is what the callers rely on instead of checking the range
// themselves.
CVizoTasksPaneGroup* CVizoTasksPane::GetGroup(int nGroup) const
{
    return nGroup >= 0 && nGroup < GetGroupCount() ? m_lstGroups[static_cast<size_t>(nGroup)].get() : nullptr;
}

CVizoTasksPaneTask* CVizoTasksPane::GetTask(int nGroup, int nTask) const
{
    CVizoTasksPaneGroup* g = GetGroup(nGroup);
    if (g == nullptr || nTask < 0 || nTask >= static_cast<int>(g->m_lstTasks.size()))
        return nullptr;
    return g->m_lstTasks[static_cast<size_t>(nTask)].get();
}

int CVizoTasksPane::GetGroupIndex(const CVizoTasksPaneGroup* pGroup) const
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (m_lstGroups[static_cast<size_t>(i)].get() == pGroup)
            return i;
    return -1;
}

// Only the exact handle of a hosted window counts, not that of a child inside it. Both indices are
// -1 when FALSE is returned.
BOOL CVizoTasksPane::FindHostedWindowTask(HWND hwnd, int& nGroup, int& nTask) const
{
    nGroup = nTask = -1;
    if (hwnd == nullptr)
        return FALSE;
    for (int i = 0; i < GetGroupCount(); ++i) {
        const auto& tasks = m_lstGroups[static_cast<size_t>(i)]->m_lstTasks;
        for (int j = 0; j < static_cast<int>(tasks.size()); ++j)
            if (tasks[static_cast<size_t>(j)]->m_hwndTask == hwnd) {
                nGroup = i;
                nTask = j;
                return TRUE;
            }
    }
    return FALSE;
}

BOOL CVizoTasksPane::SetGroupCollapsed(CVizoTasksPaneGroup* pGroup, BOOL bCollapsed)
{
    if (pGroup == nullptr)
        return FALSE;
    // Both sides are reduced to true or false, since a BOOL may hold any nonzero value. A group
    // already in the wanted state still gives TRUE, but no new layout.
    if ((pGroup->m_bIsCollapsed != FALSE) != (bCollapsed != FALSE)) {
        pGroup->m_bIsCollapsed = bCollapsed ? TRUE : FALSE;
        RecalcPaneLayout(TRUE, TRUE);
    }
    return TRUE;
}

void CVizoTasksPane::SetGroupVisible(int nGroup, BOOL bVisible)
{
    if (CVizoTasksPaneGroup* g = GetGroup(nGroup)) {
        g->m_bVisible = bVisible;
        if (!bVisible)
            ForgetItem(nullptr, nullptr);
        if (!bVisible && (m_pHoverGroup == g || m_pPressedGroup == g)) {
            m_pHoverGroup = m_pPressedGroup = nullptr;
        }
    }
}

// Like SetGroupVisible and ShowTask it changes the stored value only; the caller asks for a new
// layout, which allows several changes to share one.
void CVizoTasksPane::SetTaskName(int nGroup, int nTask, LPCTSTR lpszName)
{
    if (CVizoTasksPaneTask* t = GetTask(nGroup, nTask))
        t->m_strName = lpszName;
}

void CVizoTasksPane::ShowTask(int nGroup, int nTask, BOOL bShow)
{
    if (CVizoTasksPaneTask* t = GetTask(nGroup, nTask)) {
        t->m_bVisible = bShow;
        // A hidden task must not stay hovered, pressed or selected, or Enter could still run it
        // through ActivateSelectedItem.
        if (!bShow) {
            if (m_pHoverTask == t)
                m_pHoverTask = nullptr;
            if (m_pPressedTask == t)
                m_pPressedTask = nullptr;
            if (m_pSelectedTask == t)
                m_pSelectedTask = nullptr;
        }
    }
}

// Finds the task's two indices by its pointer, because OnTaskClicked is called with positions. A
// task that is in no group is passed on with -1 for both.
void CVizoTasksPane::ClickTask(CVizoTasksPaneTask* pTask)
{
    if (pTask == nullptr)
        return;
    int nGroup = -1, nTask = -1;
    for (int i = 0; i < GetGroupCount() && nGroup < 0; ++i) {
        const auto& tasks = m_lstGroups[static_cast<size_t>(i)]->m_lstTasks;
        for (int j = 0; j < static_cast<int>(tasks.size()); ++j)
            if (tasks[static_cast<size_t>(j)].get() == pTask) {
                nGroup = i;
                nTask = j;
                break;
            }
    }
    OnTaskClicked(nGroup, nTask, pTask->m_uiCommandID, pTask->m_dwUserData);
}

// Keeps the order in which the groups were added and includes hidden ones, which is why the
// selection code tests m_bVisible itself.
std::vector<CVizoTasksPaneGroup*> CVizoTasksPane::PageGroups(int nPage) const
{
    std::vector<CVizoTasksPaneGroup*> groups;
    if (nPage < 0 || nPage >= GetPageCount())
        return groups;
    const CVizoTasksPanePage* pPage = m_lstPages[static_cast<size_t>(nPage)].get();
    for (const auto& g : m_lstGroups)
        if (g->m_pPage == pPage)
            groups.push_back(g.get());
    return groups;
}

// Counts over all pages, not just the current one.
int CVizoTasksPane::CountVisibleGroups() const
{
    return static_cast<int>(std::count_if(m_lstGroups.begin(), m_lstGroups.end(), [](const auto& g) { return g->m_bVisible; }));
}

// Looks at the current page only and does not wrap: null past either end. A null pGroup asks for
// the first or last group, and a group of another page gives null.
CVizoTasksPaneGroup* CVizoTasksPane::GetAdjacentGroup(CVizoTasksPaneGroup* pGroup, BOOL bForward) const
{
    const auto groups = PageGroups(GetCurrentPage());
    if (groups.empty())
        return nullptr;
    if (pGroup == nullptr)
        return bForward ? groups.front() : groups.back();
    const auto it = std::find(groups.begin(), groups.end(), pGroup);
    if (it == groups.end())
        return nullptr;
    if (bForward)
        return it + 1 == groups.end() ? nullptr : *(it + 1);
    return it == groups.begin() ? nullptr : *(it - 1);
}

CVizoTasksPaneTask* CVizoTasksPane::GetAdjacentTask(CVizoTasksPaneGroup* pGroup, CVizoTasksPaneTask* pTask, BOOL bForward) const
{
    // A collapsed group offers no tasks, but the flag counts only if groups can be collapsed and
    // this one has a caption; without a caption the user would have no way to open it.
    if (pGroup == nullptr || (pGroup->m_bIsCollapsed && m_bGroupsCollapsible && !pGroup->m_strName.IsEmpty()))
        return nullptr;
    std::vector<CVizoTasksPaneTask*> tasks;
    // The list is filtered before the search, so a step jumps over disabled tasks, separators and
    // hidden tasks. If pTask itself is filtered out, the result is null.
    for (auto& t : pGroup->m_lstTasks)
        if (t->m_bEnabled && !t->m_bIsSeparator && t->m_bVisible)
            tasks.push_back(t.get());
    if (tasks.empty())
        return nullptr;
    if (pTask == nullptr)
        return bForward ? tasks.front() : tasks.back();
    const auto it = std::find(tasks.begin(), tasks.end(), pTask);
    if (it == tasks.end())
        return nullptr;
    if (bForward)
        return it + 1 == tasks.end() ? nullptr : *(it + 1);
    return it == tasks.begin() ? nullptr : *(it - 1);
}

// ---- options ----

void CVizoTasksPane::SetCaption(LPCTSTR lpszCaption)
{
    m_strPaneCaption = lpszCaption;
    if (GetSafeHwnd() != nullptr)
        CVizoDockingControlBar::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszCaption));
    RefreshPaneCaption();
}

void CVizoTasksPane::SetIconsList(UINT uiImageListResID, int cx)
{
    m_imagesTasks.Clear();
    m_imagesTasksDisabled.Clear();
    // The disabled images derive from the old list, so they are marked as not made.
    m_bDisabledImagesMade = FALSE;
    if (m_imagesTasks.Load(uiImageListResID)) {
        const CSize size = m_imagesTasks.GetImageSize();
        // A positive cx overrides the width of one image; the height comes from the loaded list.
        m_sizeTaskImage = CSize(cx > 0 ? cx : size.cx, size.cy);
    }
}

void CVizoTasksPane::SetMetric(int nIndex, int nValue)
{
    // -1 stands for "ask the visual manager". Values from 0 to 1000 are kept, and others fall back
    // to -1: 1000 stays, while 1001 and -5 become -1.
    if (nIndex >= 0 && nIndex < kTasksMetricCount)
        m_anMetrics[nIndex] = nValue < -1 || nValue > 1000 ? -1 : nValue;
}

int CVizoTasksPane::GetMetric(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kTasksMetricCount)
        return 0;
    // A value set by SetMetric is returned as it is; only the visual manager's values are scaled.
    if (m_anMetrics[nIndex] != -1)
        return m_anMetrics[nIndex];
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int v = pVM != nullptr ? pVM->GetTasksPaneMetric(nIndex) : 0;
    // Scaled to the screen's DPI and rounded to the nearest pixel. Example: 15 at a scale of 1.5
    // is 22.5, plus 0.5 makes 23. A negative value from the manager counts as 0.
    return v < 0 ? 0 : static_cast<int>(v * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

HFONT CVizoTasksPane::GetPaneFont() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void CVizoTasksPane::CreateTaskFonts()
{
    m_fontCaption.DeleteObject();
    m_fontCaptionHot.DeleteObject();
    m_fontTaskHot.DeleteObject();
    // One description is changed step by step, so the order matters: bold for the caption, bold
    // and underlined for the hot caption, then normal weight with the underline kept for the hot
    // task.
    LOGFONT lf{};
    ::GetObjectW(GetPaneFont(), sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    m_fontCaption.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontCaptionHot.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontTaskHot.CreateFontIndirect(&lf);
    // Code that keeps something derived from the fonts can compare this number to see that they
    // were made again.
    ++m_nFontGeneration;
}

// ---- commands ----

void CVizoTasksPane::OnTaskClicked(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData)
{
    if (uiCommandID == 0)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    // Posted, not sent: the command runs after the click has been dealt with, so its handler may
    // remove the very task that was clicked.
    if (pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, uiCommandID, 0);
}

void CVizoTasksPane::ShowTaskStatusText(int nCommandID)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    // -1 means that no task is pointed at and brings back the idle text.
    if (pOwner != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, nCommandID == -1 ? AFX_IDS_IDLEMESSAGE : static_cast<WPARAM>(nCommandID));
}

// Offers the command of each task to the target through CVizoTaskCmdUI, group by group, with the
// group's index telling the overrides where to look. A command that occurs twice in a group is
// offered twice.
void CVizoTasksPane::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CVizoTaskCmdUI state;
    state.m_pOther = this;
    state.m_pPane = this;
    state.m_nIndexMax = static_cast<UINT>(GetGroupCount());
    for (int i = 0; i < GetGroupCount(); ++i) {
        state.m_nGroup = i;
        state.m_nIndex = static_cast<UINT>(i);
        // A copy: an update may rename tasks but never removes them.
        std::vector<UINT> ids;
        for (auto& t : m_lstGroups[static_cast<size_t>(i)]->m_lstTasks)
            ids.push_back(t->m_uiCommandID);
        for (UINT id : ids) {
            // A user tool's command has no handler of its own: from it on,
            // nothing is disabled for the want of one.
            if (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCommand(id))
                bDisableIfNoHndler = FALSE;
            // These tasks get no update and keep the enabled state they have; 0 is the id of
            // labels, separators and hosted windows.
            if (id == 0 || (id >= 0xF000 && id <= 0xF1EF) || id >= 0xFF00)
                continue;
            state.m_nID = id;
            state.DoUpdate(pTarget, bDisableIfNoHndler);
        }
    }
    // The base class may change m_bActive, so the old value is kept to repaint the selected item
    // only on a real change.
    const BOOL bWasActive = m_bActive;
    CVizoDockingControlBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
    if (bWasActive != m_bActive)
        RedrawSelection();
}

// ---- keyboard selection ----

void CVizoTasksPane::SetSelection(CVizoTasksPaneTask* pTask, CVizoTasksPaneGroup* pGroup)
{
    // Leaving early when nothing changes avoids a needless focus move and repaint.
    if (IsToolBoxMode() || (pTask == m_pSelectedTask && pGroup == m_pSelectedGroup))
        return;
    // Setting one pointer clears the other, which keeps the rule tested in CheckInvariants that a
    // task and a group are never both selected.
    if (pTask != nullptr) {
        m_pSelectedTask = pTask;
        m_pSelectedGroup = nullptr;
    } else if (pGroup != nullptr) {
        m_pSelectedGroup = pGroup;
        m_pSelectedTask = nullptr;
    }
    // Scrolls before the repaint below, so that the item is painted in its final place.
    EnsureSelectionVisible();
    if (GetSafeHwnd() == nullptr)
        return;
    HWND hFocus = ::GetFocus();
    // Focus moves only if it is already in the pane or in one of its children, so a selection made
    // by code does not take it from another window.
    if (hFocus != nullptr && (hFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hFocus))) {
        if (m_pSelectedTask != nullptr && m_pSelectedTask->m_hwndTask != nullptr &&
            ::GetParent(m_pSelectedTask->m_hwndTask) == GetSafeHwnd()) {
            // A window had the focus just now, so null here means that the hosted window could not
            // take it, for instance because it is disabled; the pane keeps the keyboard then.
            if (::SetFocus(m_pSelectedTask->m_hwndTask) == nullptr)
                SetFocus();
        } else {
            SetFocus();
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (m_pSelectedTask != nullptr || m_pSelectedGroup != nullptr)
        NotifyAccFocus(nullptr);
}

void CVizoTasksPane::ResetSelection()
{
    m_pSelectedTask = nullptr;
    m_pSelectedGroup = nullptr;
    // With nothing selected the search starts at the first group of the current page. If that page
    // has nothing to select, it goes on to the footer window.
    SelectNextItem();
}

// Goes from a caption to the tasks under it, then to the next group. Within a group the caption
// comes first, so a group without one is entered at its first task.
BOOL CVizoTasksPane::SelectNextItem()
{
    CVizoTasksPaneGroup* pGroup = nullptr;
    CVizoTasksPaneTask* pNext = nullptr;
    if (m_pSelectedTask != nullptr) {
        pGroup = m_pSelectedTask->m_pGroup;
        pNext = GetAdjacentTask(pGroup, m_pSelectedTask, TRUE);
    } else if (m_pSelectedGroup != nullptr) {
        pGroup = m_pSelectedGroup;
        pNext = GetAdjacentTask(pGroup, nullptr, TRUE);
    }
    if (pNext != nullptr) {
        SetSelection(pNext, nullptr);
        return TRUE;
    }
    // pGroup is null when nothing was selected, which makes the first step return the first group.
    // Inside the loop g is never null, so the walk ends after the last group and does not start
    // over.
    for (CVizoTasksPaneGroup* g = GetAdjacentGroup(pGroup, TRUE); g != nullptr; g = GetAdjacentGroup(g, TRUE)) {
        if (!g->m_bVisible)
            continue;
        if (!g->m_strName.IsEmpty()) {
            SetSelection(nullptr, g);
            return TRUE;
        }
        if (CVizoTasksPaneTask* t = GetAdjacentTask(g, nullptr, TRUE)) {
            SetSelection(t, nullptr);
            return TRUE;
        }
    }
    // Past the last item the focus goes to the footer window; the selection is dropped so that the
    // pane does not show a second current item.
    if (m_hwndFooter != nullptr && !IsToolBoxMode()) {
        m_pSelectedTask = nullptr;
        m_pSelectedGroup = nullptr;
        ::SetFocus(m_hwndFooter);
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    return FALSE;
}

// Mirrors SelectNextItem: from a task to the one before it, then to its own caption, then to the
// last task of the group above. A group that offers no task is entered at its caption.
BOOL CVizoTasksPane::SelectPreviousItem()
{
    CVizoTasksPaneGroup* pGroup = nullptr;
    if (m_pSelectedTask != nullptr) {
        pGroup = m_pSelectedTask->m_pGroup;
        if (CVizoTasksPaneTask* t = GetAdjacentTask(pGroup, m_pSelectedTask, FALSE)) {
            SetSelection(t, nullptr);
            return TRUE;
        }
        if (!pGroup->m_strName.IsEmpty()) {
            SetSelection(nullptr, pGroup);
            return TRUE;
        }
    } else if (m_pSelectedGroup != nullptr) {
        pGroup = m_pSelectedGroup;
    }
    // Read after the step inside the group has failed and before the selection changes: the header
    // window is reached only when leaving the topmost caption.
    const bool bFromCaption = m_pSelectedGroup != nullptr;
    for (CVizoTasksPaneGroup* g = GetAdjacentGroup(pGroup, FALSE); g != nullptr; g = GetAdjacentGroup(g, FALSE)) {
        if (!g->m_bVisible)
            continue;
        if (CVizoTasksPaneTask* t = GetAdjacentTask(g, nullptr, FALSE)) {
            SetSelection(t, nullptr);
            return TRUE;
        }
        if (!g->m_strName.IsEmpty()) {
            SetSelection(nullptr, g);
            return TRUE;
        }
    }
    if (m_hwndHeader != nullptr && bFromCaption && !IsToolBoxMode()) {
        m_pSelectedTask = nullptr;
        m_pSelectedGroup = nullptr;
        ::SetFocus(m_hwndHeader);
        return TRUE;
    }
    return FALSE;
}

BOOL CVizoTasksPane::ActivateSelectedItem()
{
    if (m_pSelectedTask != nullptr) {
        ClickTask(m_pSelectedTask);
        return TRUE;
    }
    // A caption acts only while groups can be collapsed; FALSE lets the key go on to other
    // handling.
    if (m_pSelectedGroup != nullptr && m_bGroupsCollapsible) {
        ToggleGroup(m_pSelectedGroup, TRUE);
        return TRUE;
    }
    return FALSE;
}

BOOL CVizoTasksPane::ProcessNavigationKey(UINT nKey)
{
    // Combinations with Ctrl are left alone, so they can still serve as shortcuts elsewhere.
    if (::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    switch (nKey) {
    case VK_TAB:
        return ::GetKeyState(VK_SHIFT) < 0 ? SelectPreviousItem() : SelectNextItem();
    case VK_RETURN:
        return ActivateSelectedItem();
    case VK_LEFT:
    case VK_SUBTRACT:
        // Left and minus only close an open group, right and plus only open a closed one. In the
        // other state the key is not used up.
        if (m_bGroupsCollapsible && m_pSelectedGroup != nullptr && !m_pSelectedGroup->m_bIsCollapsed) {
            ToggleGroup(m_pSelectedGroup, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_RIGHT:
    case VK_ADD:
        if (m_bGroupsCollapsible && m_pSelectedGroup != nullptr && m_pSelectedGroup->m_bIsCollapsed) {
            ToggleGroup(m_pSelectedGroup, TRUE);
            return TRUE;
        }
        return FALSE;
    case VK_UP:
        return SelectPreviousItem();
    case VK_DOWN:
        return SelectNextItem();
    default:
        return FALSE;
    }
}

void CVizoTasksPane::EnsureSelectionVisible()
{
    CRect r;
    if (m_pSelectedTask != nullptr) {
        r = m_pSelectedTask->m_rect;
        // The rectangle of a hosted window may be cut at the edge of the tasks area, so its full
        // height is rebuilt from the edge that lies inside. Example: area 0 to 300, rectangle 250
        // to 300 and height 100 give 250 to 350, and the pane scrolls far enough to show all of
        // it.
        if (m_pSelectedTask->m_hwndTask != nullptr) {
            if (r.top > m_rectTasksArea.top + 1)
                r.bottom = r.top + m_pSelectedTask->m_nWindowHeight;
            else if (r.bottom < m_rectTasksArea.bottom)
                r.top = r.bottom - m_pSelectedTask->m_nWindowHeight;
        }
    } else if (m_pSelectedGroup != nullptr) {
        r = m_pSelectedGroup->m_rect;
    } else {
        return;
    }
    // A new layout is made only when the scroll position really changes.
    if (m_scroll.SetPos(m_scroll.PosToShow(r.top, r.bottom, m_rectTasksArea.top, m_rectTasksArea.bottom)))
        RecalcPaneLayout(TRUE, TRUE);
}

void CVizoTasksPane::RedrawSelection()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pSelectedGroup != nullptr)
        InvalidateRect(m_pSelectedGroup->m_rect, TRUE);
    if (m_pSelectedTask != nullptr)
        InvalidateRect(m_pSelectedTask->m_rect, TRUE);
    UpdateWindow();
}

BOOL CVizoTasksPane::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == GetSafeHwnd()) {
        // Double clicks on the tasks would also click twice.
        CRect rectClient;
        GetClientRect(rectClient);
        // Leaves a border one pixel wide out of the test, so double clicks on it still reach the
        // base class.
        if (IsToolBoxMode() && IsTabbed() == nullptr)
            rectClient.DeflateRect(1, 1);
        if (rectClient.PtInRect(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam))))
            return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN) {
        int nGroup = -1, nTask = -1;
        // A hosted control needs Enter and the arrow keys for itself, so from there only Tab moves
        // the selection.
        const BOOL bHosted = FindHostedWindowTask(pMsg->hwnd, nGroup, nTask);
        if ((pMsg->wParam == VK_TAB || !bHosted) && ProcessNavigationKey(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
    }
    return CVizoDockingControlBar::PreTranslateMessage(pMsg);
}

// ---- persistence ----

CString CVizoTasksPane::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = VIZOGetRegPath(L"VIZOTasksPanes", lpszProfileName);
    // With a window the control's own id is used, and before that the stored one, so the key can
    // be built in both states.
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : static_cast<int>(m_nID);
    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sVIZOTasksPane-%d", static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(L"%sVIZOTasksPane-%d%x", static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

void CVizoTasksPane::Serialize(CArchive& ar)
{
    CVizoDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        // Metrics 6 and 7 are not stored. The list must stay equal to the one in ReadSettings, and
        // so must the order of what follows: current page, page count, page names, caption.
        static const int kStored[] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
        for (int i : kStored)
            ar << m_anMetrics[i];
        ar << GetCurrentPage();
        ar.WriteCount(static_cast<DWORD_PTR>(GetPageCount()));
        for (const auto& p : m_lstPages)
            ar << p->m_strName;
        ar << m_strPaneCaption;
        return;
    }
    ReadSettings(ar);
}

// Reads the pane's part; bounds every count by the bytes left, so that a
// damaged value applies nothing it cannot read whole.
void CVizoTasksPane::ReadSettings(CArchive& ar)
{
    if (VersionAtLeast(0x60210)) {
        static const int kStored[] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
        int metrics[9] = {};
        for (int& v : metrics)
            ar >> v;
        int nPage = 0;
        ar >> nPage;
        const DWORD_PTR nCount = ar.ReadCount();
        // Each stored string takes at least one byte.
        const LONGLONG nLeft = ar.GetBytesLeft();
        // An impossible count is refused before the loop starts, so a damaged value can't make it
        // read or allocate without end. A negative nLeft skips this test.
        if (nLeft >= 0 && static_cast<ULONGLONG>(nCount) > static_cast<ULONGLONG>(nLeft))
            AfxThrowArchiveException(CArchiveException::badIndex);
        std::vector<CString> names;
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            CString str;
            ar >> str;
            names.push_back(str.Left(kMaxStoredText));
        }
        // Applied only after all names have been read, so an exception up to here leaves metrics,
        // names and page as they were. SetMetric also puts values outside its range back to -1.
        for (int i = 0; i < 9; ++i)
            SetMetric(kStored[i], metrics[i]);
        if (nPage < 0 || nPage >= GetPageCount())
            nPage = 0;
        // Names are matched by position, which makes sense only for an equal number of pages:
        // three stored names and four pages now leave all names unchanged.
        if (static_cast<int>(names.size()) == GetPageCount())
            for (int i = 0; i < GetPageCount(); ++i)
                m_lstPages[static_cast<size_t>(i)]->m_strName = names[static_cast<size_t>(i)];
        ActivatePage(nPage);
        m_scroll.m_nScrollPos = 0;
        RecalcPaneLayout(FALSE, FALSE);
    }
    if (VersionAtLeast(0x60500)) {
        CString str;
        ar >> str;
        m_strPaneCaption = str.Left(kMaxStoredText);
        RefreshPaneCaption();
    }
}

BOOL CVizoTasksPane::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    BOOL bWritten = FALSE;
    try {
        CMemFile file(1024);
        {
            // The archive has its own buffer; it is closed and gone before the file's length is
            // taken, so that all bytes are counted.
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Close();
        }
        const size_t nBytes = static_cast<size_t>(file.GetLength());
        // Detach hands the buffer over to this code, which copies it and frees it with free, as
        // CMemFile allocates through the C runtime.
        BYTE* pData = file.Detach();
        const std::vector<BYTE> bytes(pData, pData + nBytes);
        free(pData);
        bWritten = VIZOWriteRegistryBytes(strKey, SettingsValueName(), bytes);
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (CArchiveException* e) {
        e->Delete();
    }
    // The placement is saved either way; but a pane whose settings were not
    // written must not report success.
    const BOOL bBase = CVizoDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
    if (!bWritten) {
        std::fprintf(stderr, "tasks pane: \"Settings\" under %ls not written\n", static_cast<LPCTSTR>(strKey));
        return FALSE;
    }
    return bBase;
}

BOOL CVizoTasksPane::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    std::vector<BYTE> data;
    // No stored settings means that nothing is loaded, not even the placement.
    if (!VIZOReadRegistryBytes(strKey, SettingsValueName(), data))
        return FALSE;
    try {
        // The file works directly on the bytes in data and does not own them, so the vector must
        // outlive both file and archive.
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (CArchiveException* e) {
        e->Delete();
    } catch (CFileException* e) {
        e->Delete();
    }
    // Settings that could not be read do not stop the placement from being restored; the result
    // tells of the placement alone.
    return CVizoDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// ---- checks ----

std::string CVizoTasksPane::CheckInvariants() const
{
    // Returns the first broken rule as text, or an empty string when all hold. The history is
    // tested first, because the next test reads its entries.
    std::string strFault = m_history.CheckInvariants();
    if (!strFault.empty())
        return strFault;
    for (int nPage : m_history.Entries())
        if (nPage >= GetPageCount())
            return "history names a page that is gone";
    if (m_pSelectedTask != nullptr && m_pSelectedGroup != nullptr)
        return "both a task and a group are selected";
    auto liveGroup = [this](const CVizoTasksPaneGroup* g) { return g == nullptr || GetGroupIndex(g) >= 0; };
    // Compares addresses only and does not read through t, so it works even for a pointer whose
    // task has been freed.
    auto liveTask = [this](const CVizoTasksPaneTask* t) {
        if (t == nullptr)
            return true;
        for (const auto& g : m_lstGroups)
            for (const auto& x : g->m_lstTasks)
                if (x.get() == t)
                    return true;
        return false;
    };
    if (!liveGroup(m_pHoverGroup) || !liveGroup(m_pPressedGroup) || !liveGroup(m_pSelectedGroup) ||
        !liveGroup(m_pAnimatedGroup) || !liveGroup(m_pMeasuredGroup))
        return "a group pointer names a group that is gone";
    if (!liveTask(m_pHoverTask) || !liveTask(m_pPressedTask) || !liveTask(m_pSelectedTask))
        return "a task pointer names a task that is gone";
    for (const auto& g : m_lstGroups) {
        bool bPage = false;
        for (const auto& p : m_lstPages)
            bPage = bPage || p.get() == g->m_pPage;
        if (!bPage)
            return "a group is on no page";
        for (const auto& t : g->m_lstTasks)
            if (t->m_pGroup != g.get())
                return "a task names another group";
    }
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        if (m_anMetrics[i] < -1 || m_anMetrics[i] > 1000)
            return "a metric outside -1..1000";
    // The limit is never taken below 0, so content shorter than the tasks area allows position 0
    // only.
    if (m_scroll.m_nScrollPos < 0 || m_scroll.m_nScrollPos > std::max(0, m_scroll.MaxPos()))
        return "scroll position outside its range";
    return {};
}

// A floating frame gets fixed English texts, a docked pane the resource strings with these texts
// as fallback. The numbers 4, 5 and 6 are back, forward and the pages menu.
CString CVizoTasksPane::NavigationTip(int nTool, BOOL bFloating)
{
    switch (nTool) {
    case 4:
        return bFloating ? CString(L"Back") : ToolkitString(IDS_VIZO_TASKPANE_BACK, L"Back");
    case 5:
        return bFloating ? CString(L"Forward") : ToolkitString(IDS_VIZO_TASKPANE_FORWARD, L"Forward");
    case 6:
        return bFloating ? CString(L"Other Tasks Pane") : ToolkitString(IDS_VIZO_TASKPANE_OTHER, L"Other Task Panes");
    default:
        return CString();
    }
}

CVizoMiniFrameWnd* CVizoTasksPane::CreateFloatingFrame(CRect rect)
{
    // The frame's class follows style bit 0x40 as it stands now, so it is chosen anew each time,
    // before the base class creates the frame.
    SetMiniFrameRTC((GetStyle() & 0x40) != 0 ? RUNTIME_CLASS(CVizoMultiMiniFrameWnd) : RUNTIME_CLASS(CVizoTaskPaneMiniFrameWnd));
    return CVizoDockingControlBar::CreateFloatingFrame(rect);
}

int CVizoTasksPane::GetDockingMode() const
{
    const int nMode = CVizoDockingControlBar::GetDockingMode();
    // The pane itself follows the mouse where an outline would.
    return (nMode & 2) != 0 ? 1 : nMode;
}

BOOL CVizoTasksPane::GetRecentFileTitle(const CRecentFileList& list, int nIndex, CString& strTitle) const
{
    if (nIndex < 0 || nIndex >= list.GetSize() || list[nIndex].IsEmpty())
        return FALSE;
    wchar_t szTitle[512] = {};
    // GetFileTitleW returns 0 on success; another value means a bad name or a buffer too small,
    // and strTitle is then left untouched.
    if (::GetFileTitleW(list[nIndex], szTitle, static_cast<WORD>(std::size(szTitle))) != 0)
        return FALSE;
    strTitle = szTitle;
    return TRUE;
}
