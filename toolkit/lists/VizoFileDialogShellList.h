// The file dialog's folder contents: the shell list filtered by the
// selected file type or a typed wildcard, hiding what the dialog never
// offers, and asking the pane what a file's default action is.
#pragma once

#include "VizoShellList.h"

#include <string>
#include <vector>

class CVizoFileDialogShellList : public CVizoShellList {
    DECLARE_DYNCREATE(CVizoFileDialogShellList)

public:
    // "*.txt; *.csv": split at ";", each part trimmed, empty parts skipped.
    void SetFilterPatterns(LPCWSTR lpszPatterns, BOOL bRefresh);
    void SetTypedFilter(LPCWSTR lpszPattern, BOOL bRefresh);
    const std::vector<std::wstring>& GetFilterPatterns() const { return m_patterns; }
    const std::wstring& GetTypedFilter() const { return m_strTypedFilter; }
    // A folder that is not a compressed file (a zip counts as a file).
    BOOL IsFolderItem(int iItem) const;
    BOOL IsEditingLabel() const { return GetSafeHwnd() != nullptr && SendMessage(LVM_GETEDITCONTROL) != 0; }
    // The view as the LVS_TYPEMASK bits: 0 icon, 1 report, 2 small icons, 3 list.
    int GetViewStyle() const { return static_cast<int>(GetStyle() & LVS_TYPEMASK); }

    BOOL OnIncludeItem(VIZOShellItemInfo* pInfo) override;
    void DoDefaultAction(int iItem) override;
    void Refresh() override;

private:
    void RefreshQuietly();

    std::vector<std::wstring> m_patterns;
    std::wstring m_strTypedFilter;
};
