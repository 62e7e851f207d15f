// What the file pane's OK rule asks of the pane's windows (list,
// breadcrumb, name box, message boxes). The pane answers for its controls;
// tests hand the rule a fake.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

class CVizoFilePaneView {
public:
    struct Item {
        std::wstring strName; // name with extension
        bool bFolder = false;
    };

    virtual ~CVizoFilePaneView() = default;

    // The list's selected items, in list order.
    virtual std::vector<Item> GetSelectedItems() const = 0;
    virtual bool IsListAtDesktop() const = 0;
    // The breadcrumb selects the folder (the list and tree follow, and the
    // pane's current folder with them). FALSE when it cannot be shown.
    virtual bool SelectFolder(const std::wstring& strPath) = 0;
    virtual void GoUp() = 0;
    virtual bool HasTypedFilter() const = 0;
    virtual void SetTypedFilter(const std::wstring& strPattern, bool bRefresh) = 0;
    virtual void SetNameBoxText(const std::wstring& strText) = 0;
    // A message of the toolkit's string nStringId with the path in place of
    // its %s; nType as MessageBox's. Answers IDOK, IDYES, IDNO...
    virtual int ShowMessage(UINT nStringId, const std::wstring& strPath, UINT nType) = 0;
};
