// The Outlook window in navigation look as an accessible object: its page
// buttons and caption buttons are simple children; the toolbar and the
// active page answer through their own windows' objects.
#include "VizoOutlookWnd.h"

#include "Accessibility.h"
#include "Bstr.h"

namespace {

// Turns a null pointer and a wrapper whose window is not created, or already gone, into the same
// null result, so callers test one thing before using the window.
CWnd* LiveWnd(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr;
}

// On S_OK the caller owns the reference stored in *ppdisp and must release it. On failure the
// result is S_FALSE and *ppdisp is not written, so callers set it to null beforehand.
HRESULT WindowObject(CWnd* pWnd, IDispatch** ppdisp)
{
    IAccessible* pAcc = nullptr;
    if (LiveWnd(pWnd) == nullptr ||
        FAILED(AccessibleObjectFromWindow(pWnd->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&pAcc))) ||
        pAcc == nullptr)
        return S_FALSE;
    *ppdisp = pAcc;
    return S_OK;
}

} // namespace

// The order of this list defines the child IDs: ID n is entry n - 1. It is rebuilt on each call,
// so IDs shift when a tab is hidden or a button appears. With three tabs, the middle one hidden, a
// collapse button and the window not collapsed, IDs 1 to 5 are tab 0, tab 2, the collapse button,
// the toolbar and the page.
std::vector<std::pair<CVizoOutlookWnd::AccKind, int>> CVizoOutlookWnd::GetAccChildren() const
{
    std::vector<std::pair<AccKind, int>> children;
    if (!IsToolbarOnlyLook())
        for (size_t i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i].m_bVisible && !m_tabs[i].m_rect.IsRectEmpty())
                children.emplace_back(AccPageButton, static_cast<int>(i));
    if (!m_layout.m_rectCollapse.IsRectEmpty())
        children.emplace_back(AccCollapse, 0);
    if (m_bCollapsed && !m_rectStripButton.IsRectEmpty())
        children.emplace_back(AccStrip, 0);
    // Toolbar and page are listed even when their windows do not exist, so the list has at least
    // two entries and the methods that use it must cope with a missing window.
    children.emplace_back(AccToolbar, 0);
    children.emplace_back(AccPage, 0);
    return children;
}

BOOL CVizoOutlookWnd::SetAccDataForChild(long lChildId)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::SetAccDataForChild(lChildId);
    // Cleared before the range check, so a bad ID does not leave the previous child's data behind.
    m_AccData.Clear();
    const auto children = GetAccChildren();
    if (lChildId < 1 || lChildId > static_cast<long>(children.size()))
        return FALSE;
    const auto [kind, iTab] = children[static_cast<size_t>(lChildId - 1)];
    CRect rect;
    switch (kind) {
    case AccPageButton:
        // This case returns at once and skips the shared ending, so the location comes from
        // FillTabAccData and not from rect.
        FillTabAccData(iTab, m_AccData, iTab == m_iActiveTab);
        m_AccData.m_strAccDefAction = L"Switch";
        return TRUE;
    case AccCollapse:
        m_AccData.m_strAccName = L"Collapse Button";
        m_AccData.m_nAccRole = ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_strAccDefAction = m_bCollapsed ? L"Expand" : L"Collapse";
        m_AccData.m_nAccState = STATE_SYSTEM_FOCUSABLE | (m_bCollapsePressed ? STATE_SYSTEM_FOCUSED : 0);
        rect = m_layout.m_rectCollapse;
        break;
    case AccStrip:
        if (IsValidTab(m_iActiveTab))
            m_AccData.m_strAccName = m_tabs[m_iActiveTab].m_strText;
        m_AccData.m_nAccRole = ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_strAccDefAction = L"Press";
        m_AccData.m_nAccState = STATE_SYSTEM_FOCUSABLE | (m_bPopupShown ? STATE_SYSTEM_FOCUSED : 0);
        rect = m_rectStripButton;
        break;
    case AccToolbar:
        m_AccData.m_nAccRole = ROLE_SYSTEM_TOOLBAR;
        if (m_wndToolBar.GetSafeHwnd() != nullptr) {
            m_wndToolBar.GetWindowText(m_AccData.m_strAccName);
            m_wndToolBar.GetWindowRect(rect);
            // Brought back to client coordinates because the shared ending converts rect to the
            // screen for each kind that gets there.
            ScreenToClient(&rect);
        }
        break;
    case AccPage:
        m_AccData.m_nAccRole = ROLE_SYSTEM_CLIENT;
        if (CWnd* pPage = LiveWnd(GetActiveWnd())) {
            pPage->GetWindowText(m_AccData.m_strAccName);
            pPage->GetWindowRect(rect);
            ScreenToClient(&rect);
        }
        break;
    }
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(&rect);
    m_AccData.m_rectAccLocation = rect;
    m_AccData.SetValid();
    return TRUE;
}

HRESULT CVizoOutlookWnd::get_accChildCount(long* pcountChildren)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::get_accChildCount(pcountChildren);
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = static_cast<long>(GetAccChildren().size());
    return S_OK;
}

// Only the toolbar and the page have objects of their own. The buttons give S_FALSE with a null
// pointer, which tells the client to go on asking this window with the child ID. CHILDID_SELF is 0
// and fails the range check too.
HRESULT CVizoOutlookWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::get_accChild(varChild, ppdispChild);
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const auto children = GetAccChildren();
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > static_cast<long>(children.size()))
        return S_FALSE;
    switch (children[static_cast<size_t>(varChild.lVal - 1)].first) {
    case AccToolbar:
        return WindowObject(&m_wndToolBar, ppdispChild);
    case AccPage:
        return WindowObject(GetActiveWnd(), ppdispChild);
    default:
        return S_FALSE; // simple elements
    }
}

HRESULT CVizoOutlookWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    // The test here is for the toolbar-only look, so the navigation look with page buttons still
    // gets its value from the base class.
    if (IsToolbarOnlyLook()) {
        if (pszValue != nullptr)
            *pszValue = nullptr;
        return S_FALSE;
    }
    return CVizoBaseTabWnd::get_accValue(varChild, pszValue);
}

HRESULT CVizoOutlookWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::accNavigate(navDir, varStart, pvarEndUpAt);
    return E_INVALIDARG;
}

HRESULT CVizoOutlookWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::accHitTest(xLeft, yTop, pvarChild);
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    // The point arrives in screen coordinates while the button rectangles are kept in client ones.
    ScreenToClient(&pt);
    const auto children = GetAccChildren();
    // The first match in list order wins, so where areas overlap a button goes before the toolbar
    // and the toolbar before the page.
    for (size_t n = 0; n < children.size(); ++n) {
        const auto [kind, iTab] = children[n];
        CRect rect;
        CWnd* pWnd = nullptr;
        if (kind == AccPageButton)
            rect = m_tabs[static_cast<size_t>(iTab)].m_rect;
        else if (kind == AccCollapse)
            rect = m_layout.m_rectCollapse;
        else if (kind == AccStrip)
            rect = m_rectStripButton;
        else
            pWnd = LiveWnd(kind == AccToolbar ? &m_wndToolBar : GetActiveWnd());
        if (pWnd != nullptr && pWnd->IsWindowVisible()) {
            pWnd->GetWindowRect(rect);
            ScreenToClient(&rect);
            IDispatch* pDisp = nullptr;
            // A hit here is answered with the window's own object, whose reference passes to the
            // caller. If that object cannot be had, the search goes on.
            if (rect.PtInRect(pt) && WindowObject(pWnd, &pDisp) == S_OK) {
                pvarChild->vt = VT_DISPATCH;
                pvarChild->pdispVal = pDisp;
                return S_OK;
            }
            continue;
        }
        // A toolbar or page window that exists but is hidden skips the block above; the null test
        // keeps it from matching here, where its rectangle was not filled.
        if (pWnd == nullptr && rect.PtInRect(pt)) {
            pvarChild->vt = VT_I4;
            pvarChild->lVal = static_cast<long>(n + 1);
            return S_OK;
        }
    }
    // A point that hits no child is reported as the window itself, still with S_OK.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CVizoOutlookWnd::accDoDefaultAction(VARIANT varChild)
{
    if (!IsNavigationLook())
        return CVizoBaseTabWnd::accDoDefaultAction(varChild);
    const auto children = GetAccChildren();
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || varChild.lVal > static_cast<long>(children.size()))
        return E_INVALIDARG;
    // iTab is an index into m_tabs, not the child ID: with the middle of three tabs hidden, ID 2
    // switches to tab 2.
    const auto [kind, iTab] = children[static_cast<size_t>(varChild.lVal - 1)];
    switch (kind) {
    case AccPageButton:
        return SetActiveTab(iTab) ? S_OK : S_FALSE;
    case AccCollapse:
        // Toggles, in step with the "Expand" or "Collapse" name that SetAccDataForChild reports
        // for the same flag.
        SetCollapsed(!m_bCollapsed);
        return S_OK;
    case AccStrip:
        return ShowCollapsedPopup() ? S_OK : S_FALSE;
    default:
        return S_FALSE;
    }
}
