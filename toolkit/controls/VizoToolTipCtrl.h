// The toolkit's tooltip window, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoToolTipCtrl)
};
