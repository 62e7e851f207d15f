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
    ULONG attributes = pInfo->dwAttributes;
    if (pInfo->pParentFolder != nullptr && pInfo->pidlRel != nullptr) {
        PCUITEMID_CHILD child = pInfo->pidlRel;
        attributes = SFGAO_FOLDER | SFGAO_COMPRESSED | SFGAO_FILESYSTEM;
        if (FAILED(pInfo->pParentFolder->GetAttributesOf(1, &child, &attributes)))
            attributes = pInfo->dwAttributes;
    }
    if (CVizoFileDialogShellTree::IsExcludedShellItem(pInfo->pidlFQ, attributes))
        return FALSE;
    if (attributes & SFGAO_FOLDER)
        return TRUE;
    if (m_patterns.empty() && m_strTypedFilter.empty())
        return TRUE;
    if (!(attributes & SFGAO_FILESYSTEM) || pInfo->pParentFolder == nullptr)
        return TRUE;
    // The name with its extension, however long the path is.
    STRRET sr{};
    PCUITEMID_CHILD child = pInfo->pidlRel;
    if (FAILED(pInfo->pParentFolder->GetDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING, &sr)))
        return TRUE;
    WCHAR szName[MAX_PATH] = {};
    if (FAILED(::StrRetToBufW(&sr, child, szName, MAX_PATH)))
        return TRUE;
    LPCWSTR lpszName = szName;
    CVizoGlobalData& data = VIZOGetGlobalData();
    if (!m_strTypedFilter.empty())
        return data.PathMatchSpec(lpszName, m_strTypedFilter.c_str());
    for (const std::wstring& strPattern : m_patterns)
        if (data.PathMatchSpec(lpszName, strPattern.c_str()))
            return TRUE;
    return FALSE;
}

void CVizoFileDialogShellList::DoDefaultAction(int iItem)
{
    if (iItem >= 0 && !IsFolderItem(iItem)) {
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        auto* pPane = pOwner != nullptr ? DYNAMIC_DOWNCAST(CVizoFilePane, pOwner) : nullptr;
        if (pPane != nullptr && pPane->OnFileDefaultAction(this, iItem))
            return;
    }
    CVizoShellList::DoDefaultAction(iItem);
}

void CVizoFileDialogShellList::Refresh()
{
    // A refresh would drop the label being typed.
    if (IsEditingLabel())
        return;
    CVizoShellList::Refresh();
}
