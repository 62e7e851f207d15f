// The toolkit's edit control, as far as the visual manager reads it.
#pragma once

#include "Wnd.h"

class CVizoEdit : public CWnd {
public:
    BOOL m_bOnGlass = FALSE; // drawn on glass
};
