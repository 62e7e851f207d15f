// The toolkit's edit control, as far as the visual manager reads it (its
// window style). The dialogs issue grows it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoEdit : public CWnd {
    DECLARE_DYNAMIC(CVizoEdit)
public:
    BOOL m_bOnGlass = FALSE; // drawn on glass
    // The browse button takes the theme's look (EnableThemedButtonImages).
    BOOL m_bThemedButtonImages = FALSE;
};
