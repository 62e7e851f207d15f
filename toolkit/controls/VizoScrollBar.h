// The toolkit's scroll bar window, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoScrollBar : public CWnd {
    DECLARE_DYNAMIC(CVizoScrollBar)
};
