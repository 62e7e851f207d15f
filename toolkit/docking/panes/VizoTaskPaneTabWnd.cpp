/*
 * Builds a tab strip that mirrors the pages of a tasks pane. CreatePageTabs sets the options,
 * creates the window hidden and calls Refresh, which rebuilds the tabs from the page list.
 */
#include "VizoTaskPaneTabWnd.h"

#include "VizoTasksPane.h"

IMPLEMENT_DYNCREATE(CVizoTaskPaneTabWnd, CVizoTabWnd)

BOOL CVizoTaskPaneTabWnd::CreatePageTabs(CVizoTasksPane* pPane, CVizoTaskPaneTabWnd& tabs)
{
    if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
        return FALSE;
    // Each tab names the pane as its window, so these must be off before a tab is added, or the
    // strip would act on the pane itself.
    tabs.AutoDestroyWindow(FALSE);
    tabs.HideInactiveWindow(FALSE);
    tabs.AutoSizeWindow(FALSE);
    tabs.SetTabBorderSize(0, TRUE);
    tabs.SetTabBaseOption(0);
    if (!tabs.Create(STYLE_STRIP_MARKER, CRect(0, 0, 0, 0), pPane, 1, LOCATION_TOP, 0))
        return FALSE;
    tabs.HideInactiveScrollButtons(TRUE);
    tabs.ShowWindow(SW_HIDE);
    tabs.SetWindowText(L"TasksPane TabControl");
    tabs.Refresh(pPane, FALSE);
    return TRUE;
}

void CVizoTaskPaneTabWnd::Refresh(CVizoTasksPane* pPane, BOOL bIcons)
{
    if (GetSafeHwnd() == nullptr || pPane == nullptr)
        return;
    RemoveAllTabs();
    for (int i = 0; i < pPane->GetPageCount(); ++i) {
        // The count is read before the tab is added, so it equals the new tab's index: the third
        // tab gets image 2. -1 means no image.
        AddTab(pPane, pPane->GetPageName(i), bIcons ? GetTabsNum() : -1, TRUE);
        if (bIcons)
            SetTabIconOptions(GetTabsNum() - 1, 1, 1);
    }
    // A current page beyond the last tab is not activated.
    if (pPane->GetCurrentPage() < GetTabsNum())
        SetActiveTab(pPane->GetCurrentPage());
}
