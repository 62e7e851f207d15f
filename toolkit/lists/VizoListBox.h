// The toolkit's list boxes, as far as the visual manager reads them.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoListBox : public CWnd {
    DECLARE_DYNAMIC(CVizoListBox)
};

// Items of a check list box can be disabled one by one.
class CVizoCheckListBox : public CVizoListBox {
    DECLARE_DYNAMIC(CVizoCheckListBox)
public:
    virtual BOOL IsEnabled(int nIndex) const { return nIndex < 0 || nIndex >= 64 || !(m_disabledItems >> nIndex & 1); }
    // Items 0-63 disabled by bit, until the list grows its own item store.
    unsigned long long m_disabledItems = 0;
};
