// The tab window's saved state and its accessibility view.
#include "VizoBaseTabWnd.h"

#include "VizoBaseControlBar.h"

#include "Accessibility.h"
#include "AfxWin.h"
#include "Archive.h"
#include "Exception.h"

#include <algorithm>

namespace {

// A record takes at least its string's length byte and five integers.
constexpr ULONGLONG kTabStateMinRecord = 1 + 5 * 4;

// The class is looked up by name at run time, so its declaration is not needed here. A null window
// or a name that finds no class gives FALSE.
BOOL TabStateIsKindOf(const CWnd* pWnd, const char* pszClass)
{
    if (!pWnd)
        return FALSE;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    return pClass && pWnd->IsKindOf(pClass);
}

int TabStateReadInt(CArchive& ar)
{
    int n = 0;
    ar >> n;
    return n;
}

constexpr long kTabAccRolePageTab = 37;
constexpr long kTabAccRolePageTabList = 60;
constexpr long kTabAccRoleClient = 16;
constexpr long kTabAccStateSelected = 0x2;
constexpr long kTabAccStateInvisible = 0x8000;

bool TabAccIsSelf(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == CHILDID_SELF;
}

// Child IDs start at 1, because CHILDID_SELF is 0 and means the tab window itself.
bool TabAccIsChild(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal > 0;
}

// The out parameter may hold garbage on entry, so it is initialised with VariantInit, not cleared:
// clearing could release a pointer that was never there.
void TabAccSetI4(VARIANT* p, long value)
{
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

} // namespace

// ---- saved state ----

void CVizoBaseTabWnd::WriteTabState(CArchive& ar, const std::vector<CVizoRestoredTabInfo>& tabs, int iActive, int location)
{
    // The order is the format: the count, six fields per tab, then the active index and the
    // location. ReadTabState takes them back in the same order, so the two must change together.
    ar << static_cast<int>(tabs.size());
    for (const CVizoRestoredTabInfo& tab : tabs)
        ar << tab.m_strText << static_cast<int>(tab.m_bVisible ? 1 : 0) << tab.m_nControlBarID
           << static_cast<int>(tab.m_bDetachable ? 1 : 0) << static_cast<int>(tab.m_clrText) << static_cast<int>(tab.m_clrBack);
    ar << iActive << location;
}

void CVizoBaseTabWnd::ReadTabState(CArchive& ar, std::vector<CVizoRestoredTabInfo>& tabs, int& iActive, int& location)
{
    const int nCount = TabStateReadInt(ar);
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count comes from the archive and sizes the vector below, so it is first checked against
    // the smallest record, 21 bytes; 3 tabs stand for at least 63 bytes.
    ar.CheckCount(static_cast<ULONGLONG>(nCount), kTabStateMinRecord);
    // Everything is read into locals and handed over at the end, so an exception on the way leaves
    // the caller's values as they were.
    std::vector<CVizoRestoredTabInfo> read(static_cast<size_t>(nCount));
    for (CVizoRestoredTabInfo& tab : read) {
        ar >> tab.m_strText;
        tab.m_bVisible = TabStateReadInt(ar) != 0;
        tab.m_nControlBarID = TabStateReadInt(ar);
        tab.m_bDetachable = TabStateReadInt(ar) != 0;
        // Colours travel as signed integers; the cast brings the same 32 bits back, so 0xFFFFFFFF
        // is stored as -1 and returns whole.
        tab.m_clrText = static_cast<COLORREF>(TabStateReadInt(ar));
        tab.m_clrBack = static_cast<COLORREF>(TabStateReadInt(ar));
    }
    const int nActive = TabStateReadInt(ar);
    const int nLocation = TabStateReadInt(ar);
    // -1 stands for no active tab. With 3 tabs -1 to 2 pass; with none, only -1 does.
    if (nActive < -1 || nActive >= nCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (nLocation != LOCATION_TOP && nLocation != LOCATION_BOTTOM)
        AfxThrowArchiveException(CArchiveException::badIndex);
    tabs.swap(read);
    iActive = nActive;
    location = nLocation;
}

// Loading leaves the live tabs alone. The state waits in the restored fields until
// ApplyRestoredTabInfo matches it with the tabs that exist then.
void CVizoBaseTabWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        std::vector<CVizoRestoredTabInfo> tabs(m_tabs.size());
        for (size_t i = 0; i < m_tabs.size(); i++) {
            const CVizoTabInfo& tab = m_tabs[i];
            tabs[i].m_strText = tab.m_strText;
            tabs[i].m_bVisible = tab.m_bVisible;
            // The pane's control ID is the key by which the tab is found again; a tab without a
            // live window is stored with 0.
            tabs[i].m_nControlBarID = tab.m_pWnd && tab.m_pWnd->GetSafeHwnd() ? tab.m_pWnd->GetDlgCtrlID() : 0;
            tabs[i].m_bDetachable = tab.m_bDetachable;
            tabs[i].m_clrText = tab.m_clrText;
            tabs[i].m_clrBack = tab.m_clrTab;
        }
        WriteTabState(ar, tabs, m_iActiveTab, m_location);
        return;
    }
    std::vector<CVizoRestoredTabInfo> tabs;
    int iActive = -1, location = LOCATION_TOP;
    ReadTabState(ar, tabs, iActive, location);
    m_arRestoredTabs.swap(tabs);
    m_iRestoredActiveTab = iActive;
    m_nRestoredLocation = location;
}

// Turns a failed read into FALSE. Serialize assigns the restored fields after ReadTabState has
// returned, so a failure keeps what an earlier load left in them. The exception is caught by
// pointer and has to be deleted here.
BOOL CVizoBaseTabWnd::LoadTabState(CArchive& ar)
{
    try {
        Serialize(ar);
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CVizoBaseTabWnd::ActivateRestoredTab()
{
    if (IsTabVisible(m_iRestoredActiveTab) && SetActiveTab(m_iRestoredActiveTab))
        return TRUE;
    // A hidden tab is never the one shown: the first visible one instead.
    int iFirst = -1;
    GetFirstVisibleTabFrom(0, iFirst);
    return iFirst >= 0 && SetActiveTab(iFirst);
}

// Matches saved records to the present tabs by control ID. With bUseTabIndexes it also restores
// the order by moving the tab of record i to index i: for records 10, 20 and tabs 20, 10, the
// first pass swaps indexes 1 and 0, and the second finds 20 in place.
void CVizoBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes)
{
    CWnd* pParent = GetParent();
    const BOOL bInTabbedBar = TabStateIsKindOf(pParent, "CVizoBaseTabbedBar");
    BOOL bAnyVisible = FALSE;
    for (int i = 0; i < static_cast<int>(m_arRestoredTabs.size()); i++) {
        const CVizoRestoredTabInfo& info = m_arRestoredTabs[static_cast<size_t>(i)];
        // Looked up afresh for each record, since an earlier swap may have moved the tab.
        int iTab = GetTabIndexFromID(info.m_nControlBarID);
        if (iTab < 0)
            continue; // neither a tab nor a pane of that id
        if (CanRestoreTabInfo()) {
            if (!info.m_strText.IsEmpty())
                m_tabs[iTab].m_strText = info.m_strText;
            m_tabs[iTab].m_clrText = info.m_clrText;
            m_tabs[iTab].m_clrTab = info.m_clrBack;
            m_tabs[iTab].m_bDetachable = info.m_bDetachable;
        }
        ShowTab(iTab, info.m_bVisible, FALSE, FALSE);
        bAnyVisible = bAnyVisible || info.m_bVisible;
        if (bUseTabIndexes && iTab != i && IsValidTab(i)) {
            SwapTabs(iTab, i);
            // m_iActiveTab is an index, so it has to follow its tab through the swap: with iTab 3
            // and i 1, an active 3 becomes 1 and an active 1 becomes 3.
            if (m_iActiveTab == iTab)
                m_iActiveTab = i;
            else if (m_iActiveTab == i)
                m_iActiveTab = iTab;
            iTab = i;
            if (i == m_iRestoredActiveTab && m_tabs[i].m_pWnd && m_tabs[i].m_pWnd->GetSafeHwnd())
                m_tabs[i].m_pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    if (bAnyVisible) {
        ActivateRestoredTab();
        RecalcLayout();
        return;
    }
    // No record that found its tab was visible; a parent tabbed bar is then hidden as a whole.
    if (bInTabbedBar) {
        if (CVizoBaseControlBar* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pParent))
            pBar->ShowControlBar(FALSE, FALSE, FALSE);
    }
    RecalcLayout();
}

// ---- accessibility ----

void CVizoBaseTabWnd::FillTabAccData(int iTab, CVizoAccessibilityData& data, BOOL bIsActive) const
{
    data.Clear();
    if (!IsValidTab(iTab))
        return;
    const CVizoTabInfo& tab = m_tabs[iTab];
    data.m_strAccName = tab.m_strText;
    data.m_strAccDefAction = L"Switch";
    data.m_nAccRole = kTabAccRolePageTab;
    // A hidden active tab carries both bits, 0x8002.
    data.m_nAccState = (bIsActive ? kTabAccStateSelected : 0) | (tab.m_bVisible ? 0 : kTabAccStateInvisible);
    CRect rect = tab.m_rect;
    // Accessibility locations are in screen coordinates; without a window the client rectangle
    // stays as it is.
    if (GetSafeHwnd())
        ClientToScreen(rect);
    data.m_rectAccLocation = rect;
    data.SetValid();
}

// Fills the shared m_AccData for one child ID. Visible tabs come first and the active pane takes
// the ID after them, so with 3 visible tabs the pane is child 4. The next call overwrites the
// data, so a caller has to read it at once.
BOOL CVizoBaseTabWnd::SetAccDataForChild(long lChildId)
{
    const int nVisible = GetVisibleTabsNum();
    if (lChildId == nVisible + 1) {
        m_AccData.Clear();
        CWnd* pActive = GetActiveWnd();
        if (pActive && pActive->GetSafeHwnd()) {
            pActive->GetWindowText(m_AccData.m_strAccName);
            CRect rectClient;
            pActive->GetClientRect(rectClient);
            CPoint ptOrigin(0, 0);
            ClientToScreen(&ptOrigin);
            m_AccData.m_rectAccLocation = CRect(ptOrigin, rectClient.Size());
        }
        m_AccData.m_nAccRole = kTabAccRoleClient;
        m_AccData.SetValid();
        return TRUE;
    }
    const int iTab = GetTabByVisibleNum(static_cast<int>(lChildId));
    if (iTab < 0 || m_tabs[iTab].m_rect.IsRectEmpty())
        return FALSE;
    FillTabAccData(iTab, m_AccData, iTab == m_iActiveTab);
    return TRUE;
}

HRESULT CVizoBaseTabWnd::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = GetVisibleTabsNum() + 1;
    return S_OK;
}

// Only the pane has an accessible object of its own. For a tab the answer is S_FALSE with a null
// pointer, and the client asks this object about it by child ID.
HRESULT CVizoBaseTabWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal != GetVisibleTabsNum() + 1)
        return S_FALSE;
    CWnd* pActive = GetActiveWnd();
    if (!pActive || !pActive->GetSafeHwnd())
        return S_FALSE;
    IAccessible* pAcc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(pActive->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&pAcc))) ||
        !pAcc)
        return S_FALSE;
    *ppdispChild = pAcc;
    // The reference obtained above passes to the caller, who releases it.
    return S_OK;
}

HRESULT CVizoBaseTabWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    *pszName = nullptr;
    CString strName;
    if (TabAccIsSelf(varChild)) {
        if (IsValidTab(m_iActiveTab))
            strName = m_tabs[m_iActiveTab].m_strText;
    } else if (TabAccIsChild(varChild)) {
        if (!SetAccDataForChild(varChild.lVal))
            return S_FALSE;
        strName = m_AccData.m_strAccName;
    }
    if (strName.IsEmpty())
        return S_FALSE;
    *pszName = SysAllocString(static_cast<LPCWSTR>(strName));
    return S_OK;
}

HRESULT CVizoBaseTabWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (TabAccIsSelf(varChild)) {
        TabAccSetI4(pvarRole, kTabAccRolePageTabList);
        return S_OK;
    }
    if (TabAccIsChild(varChild) && SetAccDataForChild(varChild.lVal)) {
        TabAccSetI4(pvarRole, m_AccData.m_nAccRole);
        return S_OK;
    }
    VariantInit(pvarRole);
    return S_FALSE;
}

HRESULT CVizoBaseTabWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (TabAccIsSelf(varChild)) {
        TabAccSetI4(pvarState, 0);
        return S_OK;
    }
    if (TabAccIsChild(varChild) && SetAccDataForChild(varChild.lVal)) {
        TabAccSetI4(pvarState, m_AccData.m_nAccState);
        return S_OK;
    }
    VariantInit(pvarState);
    return S_FALSE;
}

HRESULT CVizoBaseTabWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (!pvarEndUpAt)
        return E_INVALIDARG;
    VariantInit(pvarEndUpAt);
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    // Navigation runs over the visible tabs that have a rectangle and does not reach the pane.
    // With 3 of them, right from 3 and left from 1 both give 0, which ends as S_FALSE.
    int nShown = 0;
    for (const CVizoTabInfo& tab : m_tabs)
        if (tab.m_bVisible && !tab.m_rect.IsRectEmpty())
            nShown++;
    const long n = varStart.lVal;
    long lResult = 0;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        lResult = n > 1 ? n - 1 : 0;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        lResult = n > 0 && n + 1 <= nShown ? n + 1 : 0;
        break;
    case NAVDIR_FIRSTCHILD:
        lResult = n == CHILDID_SELF && nShown > 0 ? 1 : 0;
        break;
    case NAVDIR_LASTCHILD:
        lResult = n == CHILDID_SELF ? nShown : 0;
        break;
    default:
        break;
    }
    if (lResult <= 0)
        return S_FALSE;
    TabAccSetI4(pvarEndUpAt, lResult);
    return S_OK;
}

HRESULT CVizoBaseTabWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    VariantInit(pvarChild);
    if (!GetSafeHwnd())
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    // The pane is tried before the tabs. If no accessible object can be had for it, the search
    // goes on with the tabs.
    CWnd* pActive = GetActiveWnd();
    if (pActive && pActive->GetSafeHwnd()) {
        CRect rect;
        pActive->GetWindowRect(rect);
        ScreenToClient(rect);
        if (rect.PtInRect(pt)) {
            IAccessible* pAcc = nullptr;
            if (SUCCEEDED(AccessibleObjectFromWindow(pActive->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&pAcc))) &&
                pAcc) {
                pvarChild->vt = VT_DISPATCH;
                pvarChild->pdispVal = pAcc;
                return S_OK;
            }
        }
    }
    int nCount = 0;
    for (int i = 0; i < GetTabsNum(); i++) {
        if (!m_tabs[i].m_bVisible)
            continue;
        // Hidden tabs take no number: with the first of three tabs hidden, a hit on the third
        // gives child 2.
        nCount++;
        if (m_tabs[i].m_rect.PtInRect(pt)) {
            FillTabAccData(i, m_AccData, i == m_iActiveTab);
            TabAccSetI4(pvarChild, nCount);
            return S_OK;
        }
    }
    TabAccSetI4(pvarChild, CHILDID_SELF);
    return S_OK;
}

HRESULT CVizoBaseTabWnd::accDoDefaultAction(VARIANT varChild)
{
    if (!TabAccIsChild(varChild))
        return S_FALSE;
    int n = 0;
    for (int i = 0; i < GetTabsNum(); i++) {
        if (!m_tabs[i].m_bVisible || m_tabs[i].m_rect.IsRectEmpty())
            continue;
        if (++n == varChild.lVal) {
            SetActiveTab(i);
            // The index is read after the switch, so the notice names the tab that is really
            // active, even if SetActiveTab did not take i.
            FireChangeActiveTab(m_iActiveTab);
            return S_OK;
        }
    }
    return S_FALSE;
}
