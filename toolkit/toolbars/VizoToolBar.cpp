#include "VizoToolBar.h"

IMPLEMENT_DYNCREATE(CVizoToolBar, CVizoBaseControlBar)

CList<UINT, UINT> CVizoToolBar::m_lstUnpermittedCommands;

void CVizoToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands)
{
    if (&lstCommands == &m_lstUnpermittedCommands)
        return;
    m_lstUnpermittedCommands.RemoveAll();
    m_lstUnpermittedCommands.AddTail(&lstCommands);
}
