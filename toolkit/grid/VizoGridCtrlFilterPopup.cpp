// The column filter popup's side of the grid: the column's distinct texts,
// opening the popup under the column button, and the command its OK sends.
#include "VizoGridCtrl.h"
#include "VizoGridFilter.h"
#include "VizoGridFilterPopup.h"

#include "VizoRegisteredMessages.h"

#include "Resources.h"
#include "WinApp.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <unordered_set>

void CVizoGridCtrl::SetValueFilter(CVizoGridFilter* pFilter)
{
    m_pValueFilter = pFilter;
    if (pFilter)
        SetFilterCallback(&CVizoGridFilter::FilterCallback, reinterpret_cast<LPARAM>(pFilter));
    else if (m_pfnFilter == &CVizoGridFilter::FilterCallback)
        SetFilterCallback(nullptr, 0);
}

void CVizoGridCtrl::EnableColumnButtonMenu(BOOL bEnable, UINT nMenuId, UINT nFirstCmd)
{
    m_bColumnButtonMenu = bEnable;
    m_nColumnButtonMenuId = nMenuId;
    m_nColumnButtonFirstCmd = nFirstCmd;
}

int CVizoGridCtrl::GetColumnValueList(int nColumn, std::vector<CString>& lst, BOOL bSorted, BOOL bVisibleOnly)
{
    lst.clear();
    if (m_bVirtualMode)
        return 0;
    // The row list holds every data row once, whatever the sorting or grouping;
    // display ids would leave out as many rows as there are group rows.
    std::unordered_set<std::wstring> seen;
    for (CVizoGridRow* pRow : m_arRows) {
        if (!pRow || (bVisibleOnly && !pRow->IsItemVisible()))
            continue;
        CVizoGridItem* pItem = pRow->GetItem(nColumn);
        if (!pItem)
            continue;
        const CString& label = pItem->GetLabel();
        if (seen.emplace(static_cast<LPCTSTR>(label)).second)
            lst.push_back(label);
    }
    if (bSorted)
        std::sort(lst.begin(), lst.end(), [](const CString& a, const CString& b) {
            return std::wcscmp(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b)) < 0;
        });
    return static_cast<int>(lst.size());
}

BOOL CVizoGridCtrl::ShowColumnFilterMenu(HMENU hMenu, UINT nFirstCmd, int nColumn, VIZO_FILTER_COLUMN_INFO* pInfo,
                                         std::vector<CString>* pValues, int x, int y)
{
    if (!GetSafeHwnd() || nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    // 1. The column's entry of the value filter.
    if (!pInfo) {
        if (!m_pValueFilter)
            return FALSE;
        pInfo = m_pValueFilter->GetColumnInfo(nColumn);
        if (!pInfo)
            return FALSE;
    }
    // 2. The texts to offer.
    std::vector<CString> lstValues;
    if (pValues && !pValues->empty())
        lstValues = *pValues;
    else
        GetColumnValueList(nColumn, lstValues, TRUE, FALSE);
    // 3. One popup at a time.
    auto* pPopup = new CVizoGridFilterPopupMenu(nFirstCmd, lstValues, pInfo, this);
    if (CVizoBaseFilterPopupMenu* pOpen = CVizoBaseFilterPopupMenu::GetOpen(); pOpen && pOpen->GetSafeHwnd())
        pOpen->SendMessage(WM_CLOSE);
    if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
        pOpen->SendMessage(WM_CLOSE);
    // 4. Under the column's button, its left edge at the button's.
    if (x == -1 && y == -1) {
        const CRect rectHeader = GetColumnHeaderRect(nColumn);
        CRect rect = GetFilterButtonRect(rectHeader.left, rectHeader.top, rectHeader.right, rectHeader.bottom, nColumn);
        if (rect.IsRectEmpty())
            rect = rectHeader;
        ClientToScreen(rect);
        x = rect.left;
        y = rect.bottom;
    }
    // 5.
    if (!pPopup->Create(this, x, y, hMenu)) {
        // A popup whose window never came is still ours.
        if (pPopup->GetSafeHwnd() == nullptr)
            delete pPopup;
        return FALSE;
    }
    return TRUE;
}

void CVizoGridCtrl::OnColumnButtonClick(int nColumn, CRect /*rectButton*/)
{
    NotifyOwner(VIZOMSG_DOVO_GRID_COLUMN_BTN_CLICK, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(nColumn));
    if (!GetSafeHwnd() || !IsFilterEnabled(nColumn) || !m_bColumnButtonMenu)
        return;
    HMENU hLoaded = nullptr;
    HMENU hMenu = nullptr;
    if (m_nColumnButtonMenuId != 0) {
        hLoaded = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nColumnButtonMenuId));
        hMenu = hLoaded ? ::GetSubMenu(hLoaded, 0) : nullptr;
    }
    if (!hMenu) {
        if (hLoaded)
            ::DestroyMenu(hLoaded);
        hLoaded = hMenu = ::CreatePopupMenu();
    }
    std::vector<CString> lstEmpty;
    ShowColumnFilterMenu(hMenu, m_nColumnButtonFirstCmd != 0 ? m_nColumnButtonFirstCmd : kColumnFilterCommand, nColumn,
                         nullptr, &lstEmpty, -1, -1);
    if (hLoaded)
        ::DestroyMenu(hLoaded);
}

void CVizoGridCtrl::OnColumnFilterCommand()
{
    // Every row's filtered state is asked again at this layout.
    m_bRowsMoved = TRUE;
    AdjustLayout();
}
