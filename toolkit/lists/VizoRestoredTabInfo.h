// One tab as read back from a tab window's saved state, kept until the
// owner applies the state (the panes may not exist yet while it is read).
#pragma once

#include "Afx.h"
#include "String.h"
#include "WinTypes.h"

class CVizoRestoredTabInfo : public CObject {
public:
    CString m_strText;
    BOOL m_bVisible = TRUE;
    int m_nControlBarID = 0; // control id of the tab's window: the key
    BOOL m_bDetachable = TRUE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);
};
