/*
 * Holds the test for items the dialog leaves out, shared by the folder tree, the address bar and
 * the file list. The tree and the address bar come in through IsItemExcluded, which asks the
 * folder for attributes; the file list calls IsExcludedShellItem with attributes it already has.
 */
#include "VizoFileDialogShellTree.h"

IMPLEMENT_DYNCREATE(CVizoFileDialogShellTree, CVizoShellTree)

BOOL CVizoFileDialogShellTree::IsExcludedShellItem(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, LPCITEMIDLIST pidlFQ,
                                                   ULONG dwAttributes)
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr || (pidlFQ == nullptr && pidlRel == nullptr))
        return FALSE;
    // The full ID is preferred; OnFilterItem passes none, and then the relative one is tested.
    if (pManager->IsControlPanel(pidlFQ != nullptr ? pidlFQ : pidlRel))
        return TRUE;
    // Compressed folders (zip files) are files the dialog does not open.
    if (pParentFolder != nullptr && pidlRel != nullptr)
        return pManager->IsRecycleBin(pParentFolder, pidlRel) || pManager->IsCompressedFolder(pParentFolder, pidlRel) ||
               pManager->IsLibraries(pParentFolder, pidlRel);
    // Reached only without a parent folder or a relative ID, when the attributes are all that is
    // left to judge by.
    return (dwAttributes & SFGAO_COMPRESSED) != 0;
}

BOOL CVizoFileDialogShellTree::IsItemExcluded(IShellFolder* pParentFolder, LPCITEMIDLIST pidlRel, LPCITEMIDLIST pidlFQ)
{
    if (pParentFolder == nullptr || pidlRel == nullptr)
        return FALSE;
    ULONG attributes = SFGAO_FOLDER | SFGAO_COMPRESSED;
    PCUITEMID_CHILD child = pidlRel;
    if (FAILED(pParentFolder->GetAttributesOf(1, &child, &attributes)))
        attributes = 0;
    return IsExcludedShellItem(pParentFolder, pidlRel, pidlFQ, attributes);
}

BOOL CVizoFileDialogShellTree::OnFilterItem(IShellFolder* pParentFolder, LPITEMIDLIST pidlRel)
{
    return IsItemExcluded(pParentFolder, pidlRel, nullptr);
}
