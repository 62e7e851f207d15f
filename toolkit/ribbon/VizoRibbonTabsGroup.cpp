/*
 * Presents the placed category tabs to accessibility clients as one grouping. UpdateTabs rebuilds
 * the list from the categories, and a child id is a position in that list plus one, so an id may
 * mean another tab after a rebuild. Requests about a child are passed on to its tab, while
 * navigation goes from child to child by id, or from the group itself to its neighbours in the
 * bar. The listed tabs are borrowed, so the list must not be used after a listed category is
 * destroyed.
 */
#include "VizoRibbonTabsGroup.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"

IMPLEMENT_DYNCREATE(CVizoRibbonTabsGroup, CVizoRibbonButtonsGroup)

CVizoRibbonTabsGroup::CVizoRibbonTabsGroup() = default;

CVizoRibbonTabsGroup::~CVizoRibbonTabsGroup()
{
    // The tabs belong to their categories.
    m_arButtons.clear();
}

// Tabs with an empty rectangle are left out, so the bar has to place the tabs before this call.
// The order of arCategories becomes the order of the child ids.
void CVizoRibbonTabsGroup::UpdateTabs(const std::vector<CVizoRibbonCategory*>& arCategories)
{
    m_arButtons.clear();
    for (CVizoRibbonCategory* pCategory : arCategories) {
        if (pCategory == nullptr || !pCategory->IsVisible() || pCategory->IsHiddenByMask())
            continue;
        CVizoRibbonTab& tab = pCategory->GetTab();
        if (!tab.GetRect().IsRectEmpty())
            m_arButtons.push_back(&tab);
    }
}

namespace {

CVizoRibbonTab* TabsGroupTab(const CVizoRibbonTabsGroup& group, long nChild)
{
    // Child ids start at 1 and buttons at 0: id 3 is button 2, and CHILDID_SELF turns into -1. A
    // button of another type gives null.
    return DYNAMIC_DOWNCAST(CVizoRibbonTab, group.GetButton(static_cast<int>(nChild) - 1));
}

BOOL TabsGroupHasBarWindow(const CVizoRibbonTabsGroup& group)
{
    const CVizoRibbonBar* pBar = group.GetParentRibbonBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr;
}

} // namespace

BOOL CVizoRibbonTabsGroup::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    data.Clear();
    data.m_strAccName = L"Ribbon Tabs";
    data.m_nAccRole = ROLE_SYSTEM_GROUPING;
    if (m_rect.IsRectEmpty())
        data.m_nAccState = STATE_SYSTEM_INVISIBLE;
    else {
        data.m_nAccState = 0;
        CRect rect = m_rect;
        // The host window, or the parent window when no host is given, turns the client rectangle
        // into the screen coordinates that accessibility clients expect.
        CWnd* pWnd = pHostWnd != nullptr ? pHostWnd : GetParentWnd();
        if (pWnd != nullptr)
            pWnd->ClientToScreen(rect);
        data.m_rectAccLocation = rect;
    }
    data.SetValid();
    return TRUE;
}

HRESULT CVizoRibbonTabsGroup::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!TabsGroupHasBarWindow(*this))
        return S_FALSE;
    return VIZORibbonBarAccParent(GetParentRibbonBar(), ppdispParent);
}

HRESULT CVizoRibbonTabsGroup::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetCount();
    return S_OK;
}

BOOL CVizoRibbonTabsGroup::SetAccDataForChild(long lChildId)
{
    CVizoRibbonTab* pTab = TabsGroupTab(*this, lChildId);
    if (pTab == nullptr || !TabsGroupHasBarWindow(*this))
        return FALSE;
    // The tab writes into the group's own m_AccData, so data about a child asked for earlier is
    // replaced.
    return pTab->FillAccData(GetParentWnd(), m_AccData);
}

HRESULT CVizoRibbonTabsGroup::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal <= 0)
        return S_FALSE;
    CVizoRibbonTab* pTab = TabsGroupTab(*this, varChild.lVal);
    if (pTab == nullptr)
        return E_INVALIDARG;
    // The tab answers only for itself, so the group's child id is swapped for CHILDID_SELF; id 2
    // passed on unchanged would yield S_FALSE.
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    return pTab->get_accDefaultAction(varSelf, pszDefaultAction);
}

HRESULT CVizoRibbonTabsGroup::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    CVizoRibbonTab* pTab = TabsGroupTab(*this, varChild.lVal);
    if (pTab == nullptr)
        return E_INVALIDARG;
    pTab->OnAccDefaultAction();
    return S_OK;
}

HRESULT CVizoRibbonTabsGroup::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    // The group is the answer unless a tab is hit, so a point between the tabs, or outside them,
    // still succeeds with CHILDID_SELF.
    pvarChild->lVal = CHILDID_SELF;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr)
        return S_OK;
    CPoint pt(xLeft, yTop);
    pWnd->ScreenToClient(&pt);
    for (int i = 0; i < GetCount(); ++i) {
        CVizoBaseRibbonElement* pTab = m_arButtons[static_cast<size_t>(i)];
        if (pTab->GetRect().PtInRect(pt)) {
            // A hit also loads the tab's data into m_AccData, so this query changes the group's
            // state.
            pTab->FillAccData(pWnd, m_AccData);
            pvarChild->lVal = i + 1;
            break;
        }
    }
    return S_OK;
}

HRESULT CVizoRibbonTabsGroup::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    const long nCount = GetCount();
    const long n = varStart.lVal;
    // Ids outside 1 to nCount leave the result empty: with 3 tabs, going right from 3 asks for 4
    // and gives S_FALSE. Moving between children therefore never leaves the group.
    const auto child = [&](long nTarget) {
        if (nTarget < 1 || nTarget > nCount)
            return S_FALSE;
        pvarEndUpAt->vt = VT_I4;
        pvarEndUpAt->lVal = nTarget;
        return S_OK;
    };
    if (n != CHILDID_SELF) {
        switch (navDir) {
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
            return child(n - 1);
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
            return child(n + 1);
        default:
            return S_FALSE;
        }
    }
    // From here on the start is the group itself. In an empty group both child requests fail the
    // range check, since 1 is above the count and 0 is below 1.
    switch (navDir) {
    case NAVDIR_FIRSTCHILD:
        return child(1);
    case NAVDIR_LASTCHILD:
        return child(nCount);
    default:
        break;
    }
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CVizoBaseAccessibleObject* pTarget = nullptr;
    if (navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_LEFT) {
        CVizoRibbonQuickAccessToolbar* pQAT = pBar->GetQuickAccessToolbar();
        // To the left, a quick access toolbar that is absent or unplaced is passed over for the
        // main button. To the right, a tab row group without buttons is passed over for the active
        // category.
        if (pQAT != nullptr && !pQAT->GetRect().IsRectEmpty())
            pTarget = pQAT;
        else
            pTarget = pBar->GetMainButton();
    } else if (navDir == NAVDIR_NEXT || navDir == NAVDIR_RIGHT) {
        CVizoRibbonButtonsGroup* pGroup = pBar->GetTabRowGroup();
        if (pGroup != nullptr && pGroup->GetCount() > 0)
            pTarget = pGroup->GetButton(0);
        else
            pTarget = pBar->GetActiveCategory();
    }
    if (pTarget == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    // Neighbours of the group are not its children, so they are returned as objects rather than
    // ids, with a reference the caller must release.
    pvarEndUpAt->pdispVal = pTarget->GetAccessible();
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}
