/*
 * Applies the folder tree's exclusion test to the address bar, so both leave out the same items.
 */
#include "VizoFileDialogShellBreadcrumb.h"

#include "VizoFileDialogShellTree.h"

IMPLEMENT_DYNAMIC(CVizoFileDialogShellBreadcrumb, CVizoShellBreadcrumb)

BOOL CVizoFileDialogShellBreadcrumb::IsItemExcluded(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel)
{
    return CVizoFileDialogShellTree::IsItemExcluded(pParentFolder, pidlRel, nullptr);
}
