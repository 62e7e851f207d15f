// The toolkit's property list, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoPropertyListCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoPropertyListCtrl)
public:
    // Painted in the bar colours (the visual-manager style).
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bOwnLook = FALSE; // its own look flag
};
