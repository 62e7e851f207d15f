#include "VizoFileDialogShellTree.h"

IMPLEMENT_DYNCREATE(CVizoFileDialogShellTree, CVizoShellTree)

BOOL CVizoFileDialogShellTree::IsExcludedShellItem(LPCITEMIDLIST pidl, ULONG dwAttributes)
{
    CVizoShellManager* pManager = VIZOGetShellManager();
    if (pManager == nullptr || pidl == nullptr)
        return FALSE;
    if (pManager->IsControlPanel(pidl))
        return TRUE;
    // Compressed folders (zip files) are files the dialog does not open.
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
    return IsExcludedShellItem(pidlFQ != nullptr ? pidlFQ : pidlRel, attributes);
}

BOOL CVizoFileDialogShellTree::OnFilterItem(IShellFolder* pParentFolder, LPITEMIDLIST pidlRel)
{
    return IsItemExcluded(pParentFolder, pidlRel, nullptr);
}
