/*
 * Decides which items of the current folder are listed and what opening one does. The two setters
 * store a filter and, if asked, reread the folder; OnIncludeItem applies the filter in force to
 * the items it is given. A default action on a file is offered to the owning pane before the shell
 * list handles it.
 */
#include "VizoFileDialogShellList.h"

#include "VizoFileDialogFilters.h"
#include "VizoFileDialogShellTree.h"
#include "VizoFilePane.h"
#include "VizoGlobalData.h"

IMPLEMENT_DYNCREATE(CVizoFileDialogShellList, CVizoShellList)

void CVizoFileDialogShellList::SetFilterPatterns(LPCWSTR lpszPatterns, BOOL bRefresh)
{
    m_patterns = CVizoFileDialogFilters::SplitPatterns(lpszPatterns != nullptr ? lpszPatterns : L"");
    if (bRefresh)
        RefreshQuietly();
}

void CVizoFileDialogShellList::SetTypedFilter(LPCWSTR lpszPattern, BOOL bRefresh)
{
    m_strTypedFilter = lpszPattern != nullptr ? lpszPattern : L"";
    if (bRefresh)
        RefreshQuietly();
}

void CVizoFileDialogShellList::RefreshQuietly()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Drawing stays off during the refill so the list does not flicker, then one RedrawWindow
    // repaints it.
    SetRedraw(FALSE);
    Refresh();
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CVizoFileDialogShellList::IsFolderItem(int iItem) const
{
    auto* pInfo = iItem >= 0 ? reinterpret_cast<VIZOShellItemInfo*>(GetItemData(iItem)) : nullptr;
    if (pInfo == nullptr)
        return FALSE;
    return (pInfo->dwAttributes & SFGAO_FOLDER) && !(pInfo->dwAttributes & SFGAO_COMPRESSED);
}

BOOL CVizoFileDialogShellList::OnIncludeItem(VIZOShellItemInfo* pInfo)
{
    if (pInfo == nullptr || m_pidlCurFQ == nullptr)
        return TRUE;
    // The name first: the attributes cost a look at the disk per item, and
    // most items are decided by their name alone.
    WCHAR szName[MAX_PATH] = {};
    bool bNamed = false;
    if (pInfo->pParentFolder != nullptr && pInfo->pidlRel != nullptr) {
        STRRET sr{};
        PCUITEMID_CHILD child = pInfo->pidlRel;
        bNamed = SUCCEEDED(pInfo->pParentFolder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &sr)) &&
                 SUCCEEDED(::StrRetToBufW(&sr, child, szName, MAX_PATH));
    }
    // Only a zip file is a compressed folder here.
    const size_t nName = bNamed ? ::wcslen(szName) : 0;
    // An unnamed item counts as possibly compressed, since no name rules that out. For "a.zip"
    // nName is 5 and the tail from index 1 is compared; the length test keeps shorter names from
    // reading before szName.
    const bool bMaybeCompressed =
        !bNamed || (nName >= 4 && CString(szName + nName - 4).CompareNoCase(L".zip") == 0);
    const bool bFiltered = !m_patterns.empty() || !m_strTypedFilter.empty();
    BOOL bMatches = !bFiltered;
    if (bFiltered && bNamed) {
        CVizoGlobalData& data = VIZOGetGlobalData();
        // A typed filter replaces the type's patterns: with "*.csv" typed under "*.txt", only csv
        // names match.
        if (!m_strTypedFilter.empty()) {
            bMatches = data.PathMatchSpec(szName, m_strTypedFilter.c_str());
        } else {
            for (const std::wstring& strPattern : m_patterns)
                if ((bMatches = data.PathMatchSpec(szName, strPattern.c_str())) != FALSE)
                    break;
        }
    }
    if (bMatches && !bMaybeCompressed)
        return TRUE;

    ULONG attributes = pInfo->dwAttributes;
    if (pInfo->pParentFolder != nullptr && pInfo->pidlRel != nullptr) {
        PCUITEMID_CHILD child = pInfo->pidlRel;
        // On input the mask names the attributes wanted, on return those that hold; a failed call
        // falls back on the stored ones.
        attributes = SFGAO_FOLDER | SFGAO_COMPRESSED | SFGAO_FILESYSTEM;
        if (FAILED(pInfo->pParentFolder->GetAttributesOf(1, &child, &attributes)))
            attributes = pInfo->dwAttributes;
    }
    // Must come before the folder test, since a zip can report SFGAO_FOLDER and would then be
    // shown.
    if (CVizoFileDialogShellTree::IsExcludedShellItem(pInfo->pParentFolder, pInfo->pidlRel, pInfo->pidlFQ, attributes))
        return FALSE;
    // Folders show under every type; so does what has no file-system name.
    if ((attributes & SFGAO_FOLDER) || !(attributes & SFGAO_FILESYSTEM) || !bNamed)
        return TRUE;
    return bMatches;
}

void CVizoFileDialogShellList::DoDefaultAction(int iItem)
{
    // Only a file is offered to the pane; folders, a negative index and files the pane declines go
    // to the shell list.
    if (iItem >= 0 && !IsFolderItem(iItem)) {
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        auto* pPane = pOwner != nullptr ? DYNAMIC_DOWNCAST(CVizoFilePane, pOwner) : nullptr;
        if (pPane != nullptr && pPane->OnFileDefaultAction(this, iItem))
            return;
    }
    CVizoShellList::DoDefaultAction(iItem);
}

// While a label is being edited nothing is reread, so a filter stored by a setter at that time
// takes effect at a later refresh.
void CVizoFileDialogShellList::Refresh()
{
    // A refresh would drop the label being typed.
    if (IsEditingLabel())
        return;
    CVizoShellList::Refresh();
}
