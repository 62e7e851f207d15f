// The toolkit's spin control, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoSpinButtonCtrl)
public:
    BOOL m_bOnGlass = FALSE;
};
