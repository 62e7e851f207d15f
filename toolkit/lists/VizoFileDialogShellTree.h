// The file dialog's folder tree: the shell tree without the items the
// dialog never offers (compressed folders; this system has no Control
// Panel, Recycle Bin or Libraries).
#pragma once

#include "VizoShellTree.h"

class CVizoFileDialogShellTree : public CVizoShellTree {
    DECLARE_DYNCREATE(CVizoFileDialogShellTree)

public:
    // dwAttributes: the item's SFGAO_ bits as far as they are known.
    static BOOL IsExcludedShellItem(LPCITEMIDLIST pidl, ULONG dwAttributes);
    static BOOL IsItemExcluded(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, LPCITEMIDLIST pidlFQ);

    BOOL OnFilterItem(IShellFolder* pParentFolder, LPITEMIDLIST pidlRel) override;
};
