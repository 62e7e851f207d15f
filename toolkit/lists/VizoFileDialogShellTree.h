// The file dialog's folder tree: the shell tree without the items the
// dialog never offers (the Control Panel, the Recycle Bin, Libraries and
// compressed folders).
#pragma once

#include "VizoShellTree.h"

class CVizoFileDialogShellTree : public CVizoShellTree {
    DECLARE_DYNCREATE(CVizoFileDialogShellTree)

public:
    // The item is pidlRel in pParentFolder (either may be null) and pidlFQ
    // absolute; dwAttributes: its SFGAO_ bits as far as they are known,
    // asked only when there is no folder to describe the item.
    static BOOL IsExcludedShellItem(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, LPCITEMIDLIST pidlFQ,
                                    ULONG dwAttributes);
    static BOOL IsItemExcluded(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, LPCITEMIDLIST pidlFQ);

    BOOL OnFilterItem(IShellFolder* pParentFolder, LPITEMIDLIST pidlRel) override;
};
