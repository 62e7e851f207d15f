// The tasks pane as an accessible object: the navigation control (when
// shown) and then the groups of the current page as its children, with two
// fixed ids for the item under the mouse (0x10000) and the selection
// (0x20000). Groups and tasks are numbered in display order from the child
// base + 1 (GetAccChildId); a group's location is its caption and tasks.
#include "VizoTasksPane.h"

#include "VizoGlobalData.h"
#include "VizoTaskPaneTabWnd.h"
#include "VizoTasksPaneToolBar.h"

namespace {

// SetAccDataForChild tests this id and the next before it starts counting, so the running numbers
// of groups and tasks must stay below them.
constexpr long kAccHover = 0x10000;
constexpr long kAccSelection = 0x20000;

} // namespace

// Needs both the global accessibility switch and a live window, because the event names its source
// by window handle.
void CVizoTasksPane::RaiseAccFocus(LONG idChild)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.m_bEnableAccessibility && GetSafeHwnd() != nullptr)
        gd.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, idChild);
}

void CVizoTasksPane::NotifyAccTaskFocus(CVizoTasksPaneGroup* /*pGroup*/, CVizoTasksPaneTask* pTask)
{
    if (pTask != nullptr)
        RaiseAccFocus(0);
}

// A null item announces the selection and sets the flag; from then on calls with an item stay
// silent until the mouse reaches another task or group, which clears the flag. This keeps hover
// events from talking over the selection.
void CVizoTasksPane::NotifyAccFocus(CObject* pItem)
{
    if (pItem == nullptr) {
        m_bAccSelectionSent = TRUE;
        RaiseAccFocus(kAccSelection);
    } else if (!m_bAccSelectionSent) {
        RaiseAccFocus(kAccHover);
    }
}

void CVizoTasksPane::OnHoverTaskChanged(CVizoTasksPaneTask* pTask)
{
    if (pTask == nullptr)
        return;
    m_bAccSelectionSent = FALSE;
    RaiseAccFocus(kAccHover);
}

void CVizoTasksPane::OnHoverGroupChanged(CVizoTasksPaneGroup* pGroup)
{
    if (pGroup == nullptr)
        return;
    m_bAccSelectionSent = FALSE;
    RaiseAccFocus(kAccHover);
}

// The navigation counts as one child even if toolbar and tabs are both visible. The first group is
// therefore number 2 with navigation on screen and number 1 without.
int CVizoTasksPane::AccChildBase() const
{
    const BOOL bNav = (m_pNavToolBar != nullptr && m_pNavToolBar->GetSafeHwnd() != nullptr &&
                       m_pNavToolBar->IsWindowVisible()) ||
                      (m_pPageTabs != nullptr && m_pPageTabs->GetSafeHwnd() != nullptr && m_pPageTabs->IsWindowVisible());
    return bNav ? 1 : 0;
}

// Counts the navigation and the groups of the current page, not their tasks: a visible toolbar and
// three groups give 4.
HRESULT CVizoTasksPane::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = AccChildBase() + static_cast<long>(PageGroups(GetCurrentPage()).size());
    return S_OK;
}

// Compares addresses and never reads through pItem. Without navigation, a group with two tasks
// gets 1, its tasks 2 and 3, and the next group 4. Hidden tasks take a number too.
// SetAccDataForChild walks in the same order, so change both together.
long CVizoTasksPane::GetAccChildId(const void* pItem) const
{
    long n = AccChildBase() + 1;
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage())) {
        if (g == pItem)
            return n;
        ++n;
        for (auto& t : g->m_lstTasks) {
            if (t.get() == pItem)
                return n;
            ++n;
        }
    }
    return -1;
}

// Fills the record from a group or a task.
void CVizoTasksPane::FillAccData(const CVizoTasksPaneGroup* pGroup, const CVizoTasksPaneTask* pTask)
{
    // A task wins over a group; with neither, the record describes the current page and the whole
    // tasks area.
    m_AccData.Clear();
    CRect r;
    if (pTask != nullptr) {
        m_AccData.m_strAccName = pTask->m_strName;
        m_AccData.m_nAccRole = pTask->m_bIsSeparator ? ROLE_SYSTEM_SEPARATOR
                               : pTask->m_uiCommandID != 0 ? ROLE_SYSTEM_LINK
                                                           : ROLE_SYSTEM_STATICTEXT;
        m_AccData.m_nAccState = (pTask->m_bEnabled ? 0 : STATE_SYSTEM_UNAVAILABLE) |
                                (pTask->m_bVisible ? 0 : STATE_SYSTEM_INVISIBLE);
        if (pTask->m_uiCommandID != 0)
            m_AccData.m_strAccDefAction = L"Click";
        r = pTask->m_rect;
    } else if (pGroup != nullptr) {
        m_AccData.m_strAccName = pGroup->m_strName;
        m_AccData.m_nAccRole = ROLE_SYSTEM_GROUPING;
        m_AccData.m_nAccState = pGroup->m_bVisible ? 0 : STATE_SYSTEM_INVISIBLE;
        // A group without a caption has nothing to click, so it offers no action even when
        // collapsing is on.
        if (m_bGroupsCollapsible && !pGroup->m_strName.IsEmpty())
            m_AccData.m_strAccDefAction = pGroup->m_bIsCollapsed ? L"Expand" : L"Collapse";
        r.UnionRect(pGroup->m_rect, pGroup->m_rectGroup);
    } else {
        m_AccData.m_strAccName = GetPageName(GetCurrentPage());
        m_AccData.m_nAccRole = ROLE_SYSTEM_PAGETAB;
        m_AccData.m_nAccState = 0x100; // default: the active page
        r = m_rectTasksArea;
    }
    // The layout keeps client coordinates, while accessible locations are in screen coordinates.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&r);
    m_AccData.m_rectAccLocation = r;
    m_AccData.SetValid();
}

BOOL CVizoTasksPane::SetAccDataForChild(long lChildId)
{
    if (lChildId == kAccHover) {
        // With nothing under the mouse both arguments are null and the page itself is described.
        FillAccData(m_pHoverTask != nullptr ? nullptr : m_pHoverGroup, m_pHoverTask);
        m_AccData.m_nAccState |= STATE_SYSTEM_FOCUSED | 0x80; // focused, hot
        return TRUE;
    }
    if (lChildId == kAccSelection) {
        FillAccData(m_pSelectedTask != nullptr ? nullptr : m_pSelectedGroup, m_pSelectedTask);
        m_AccData.m_nAccState |= STATE_SYSTEM_FOCUSED;
        return TRUE;
    }
    // The counter steps on each comparison, matching or not, which keeps it level with
    // GetAccChildId. Id 1 finds no item while the navigation is shown, since counting then starts
    // at 2.
    long n = AccChildBase() + 1;
    for (CVizoTasksPaneGroup* g : PageGroups(GetCurrentPage())) {
        if (n++ == lChildId) {
            FillAccData(g, nullptr);
            return TRUE;
        }
        for (auto& t : g->m_lstTasks)
            if (n++ == lChildId) {
                FillAccData(nullptr, t.get());
                return TRUE;
            }
    }
    return FALSE;
}
