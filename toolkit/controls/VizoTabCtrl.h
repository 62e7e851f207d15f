// The toolkit's tab control (a window with the TCS_ styles), as far as the
// visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoTabCtrl)
};
