// The toolbar: every command bar of the toolkit is one.
#pragma once

#include "VizoBaseControlBar.h"

#include "List.h"

class CVizoToolBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoToolBar)
public:
    // Commands that may appear on no toolbar and be bound to no key
    // (process-wide; empty by default).
    static void SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands);
    static const CList<UINT, UINT>& GetNonPermittedCommands() { return m_lstUnpermittedCommands; }
    static BOOL IsCommandPermitted(UINT uiCmd) { return m_lstUnpermittedCommands.Find(uiCmd) == nullptr; }

protected:
    static CList<UINT, UINT> m_lstUnpermittedCommands;
};
