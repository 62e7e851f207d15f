// The file dialog's address bar: the shell breadcrumb without the items the
// dialog never offers (those its folder tree leaves out too).
#pragma once

#include "VizoShellBreadcrumb.h"

class CVizoFileDialogShellBreadcrumb : public CVizoShellBreadcrumb {
    DECLARE_DYNAMIC(CVizoFileDialogShellBreadcrumb)

public:
    BOOL IsItemExcluded(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel) override;
};
