#include "VizoFileDialogShellBreadcrumb.h"

#include "VizoFilePaneCore.h"
#include "VizoShellList.h"

#include "FileApi.h"
#include "ShellNamespace.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoFileDialogShellBreadcrumb, CVizoBreadcrumb)

namespace {
// Deeper paths are shown down to this many folders; the kernel's PATH_MAX
// (4096) allows at most 2048 components.
constexpr int kMaxDepth = 2048;
} // namespace

void CVizoFileDialogShellBreadcrumb::OnInitRoot()
{
    const HBREADCRUMBITEM hRoot = GetRootItem();
    if (hRoot != nullptr) {
        SetItemText(hRoot, L"/");
        CVizoBreadcrumbItem info;
        info.mask = BCCIF_DYNAMIC;
        info.bDynamic = TRUE;
        SendMessage(BCCM_SETITEM, reinterpret_cast<WPARAM>(hRoot), reinterpret_cast<LPARAM>(&info));
    }
}

std::wstring CVizoFileDialogShellBreadcrumb::GetFolderPath(HBREADCRUMBITEM hItem) const
{
    const HBREADCRUMBITEM hRoot = GetRootItem();
    std::vector<std::wstring> parts;
    int nDepth = 0;
    for (HBREADCRUMBITEM h = hItem; h != nullptr && h != hRoot && nDepth < kMaxDepth; h = GetParentItem(h), ++nDepth)
        parts.emplace_back(GetItemText(h).GetString());
    std::wstring strPath;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        strPath += L"/" + *it;
    return strPath.empty() ? std::wstring(L"/") : strPath;
}

HBREADCRUMBITEM CVizoFileDialogShellBreadcrumb::FindMadeChild(HBREADCRUMBITEM hParent, const std::wstring& strPath) const
{
    const auto it = m_items.find(strPath);
    // The engine answers null for a handle it no longer has.
    if (it == m_items.end() || GetParentItem(it->second) != hParent)
        return nullptr;
    return it->second;
}

HBREADCRUMBITEM CVizoFileDialogShellBreadcrumb::AddChild(HBREADCRUMBITEM hParent, const std::wstring& strPath,
                                                         const std::wstring& strName)
{
    const HBREADCRUMBITEM hChild = InsertItem(hParent, strName.c_str(), -1, 0, TRUE);
    if (hChild != nullptr)
        m_items[strPath] = hChild;
    return hChild;
}

BOOL CVizoFileDialogShellBreadcrumb::SelectFolderPath(const std::wstring& strPath)
{
    HBREADCRUMBITEM hCurrent = GetRootItem();
    if (hCurrent == nullptr || strPath.empty() || (strPath.front() != L'/' && strPath.front() != L'\\'))
        return FALSE;
    size_t pos = 0;
    std::wstring strWalked;
    for (int nDepth = 0; nDepth < kMaxDepth && pos < strPath.size(); ++nDepth) {
        const size_t start = strPath.find_first_not_of(L"/\\", pos);
        if (start == std::wstring::npos)
            break;
        size_t end = strPath.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = strPath.size();
        const std::wstring strName = strPath.substr(start, end - start);
        strWalked += L"/" + strName;
        HBREADCRUMBITEM hChild = FindMadeChild(hCurrent, strWalked);
        if (hChild == nullptr)
            hChild = AddChild(hCurrent, strWalked, strName);
        if (hChild == nullptr)
            break;
        hCurrent = hChild;
        pos = end;
    }
    m_bSelectingByCode = TRUE;
    SelectItem(hCurrent);
    m_bSelectingByCode = FALSE;
    return TRUE;
}

void CVizoFileDialogShellBreadcrumb::OnSelectionChanged(HBREADCRUMBITEM hSelected)
{
    if (m_bSelectingByCode || hSelected == nullptr || m_pRelatedList == nullptr ||
        m_pRelatedList->GetSafeHwnd() == nullptr)
        return;
    const std::wstring strPath = GetFolderPath(hSelected);
    CString strShown;
    if (m_pRelatedList->GetCurrentFolderPath(strShown) && CVizoFilePaneCore::MakeFullPath(strShown.GetString(), L"") ==
                                                              CVizoFilePaneCore::MakeFullPath(strPath, L""))
        return;
    m_pRelatedList->DisplayFolderByPath(strPath.c_str());
}

void CVizoFileDialogShellBreadcrumb::OnGetChildren(HBREADCRUMBITEM hParent)
{
    const std::wstring strFolder = GetFolderPath(hParent);
    std::vector<std::wstring> names;
    // The entry types from the folder listing itself: a stat per entry
    // would cost the size of the folder, files included, at every paint.
    const std::string strNative = PlatformNativePath(strFolder.c_str());
    if (DIR* pDir = ::opendir(strNative.c_str())) {
        const int fd = ::dirfd(pDir);
        while (const dirent* pEntry = ::readdir(pDir)) {
            const char* pszName = pEntry->d_name;
            if (std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0)
                continue;
            if (pszName[0] == '.' && !(m_dwEnumFlags & SHCONTF_INCLUDEHIDDEN))
                continue;
            bool bFolder = pEntry->d_type == DT_DIR;
            if (pEntry->d_type == DT_UNKNOWN || pEntry->d_type == DT_LNK) {
                struct stat st {};
                bFolder = ::fstatat(fd, pszName, &st, 0) == 0 && S_ISDIR(st.st_mode);
            }
            if (bFolder)
                names.push_back(PlatformWidePath(pszName));
        }
        ::closedir(pDir);
    }
    std::sort(names.begin(), names.end());
    const std::wstring strBase = strFolder == L"/" ? std::wstring() : strFolder;
    for (const std::wstring& strName : names)
        if (FindMadeChild(hParent, strBase + L"/" + strName) == nullptr)
            AddChild(hParent, strBase + L"/" + strName, strName);
}

std::wstring CVizoFileDialogShellBreadcrumb::ResolveTypedPath(const CString& strText) const
{
    std::wstring strTyped = strText.GetString();
    while (!strTyped.empty() && (strTyped.back() == L' ' || strTyped.back() == L'\t'))
        strTyped.pop_back();
    if (strTyped.empty() || strTyped.find(L'\0') != std::wstring::npos)
        return {};
    const std::wstring strPath = CVizoFilePaneCore::MakeFullPath(GetFolderPath(GetSelectedItem()), strTyped);
    const DWORD dwAttrs = ::GetFileAttributesW(strPath.c_str());
    if (dwAttrs == INVALID_FILE_ATTRIBUTES || !(dwAttrs & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return strPath;
}

BOOL CVizoFileDialogShellBreadcrumb::CanSelectEditedPath(const CString& strText)
{
    // The list shows the folder and the bar follows it; the base's walk by
    // item text would compare names without case.
    const std::wstring strPath = ResolveTypedPath(strText);
    if (strPath.empty()) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    EndInplaceEdit();
    if (m_pRelatedList != nullptr && m_pRelatedList->GetSafeHwnd() != nullptr)
        m_pRelatedList->DisplayFolderByPath(strPath.c_str());
    else
        SelectFolderPath(strPath);
    return FALSE;
}
