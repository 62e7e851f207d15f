// The toolkit's spin control, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoSpinButtonCtrl)
public:
    // The host paints the buttons itself: the theme draws nothing.
    BOOL IsOwnerDrawButtons() const { return m_bOwnerDrawButtons; }
    // Part of a tab control: framed in the tab control's background.
    BOOL IsTabCtrlSpin() const { return m_bTabCtrlSpin; }

    BOOL m_bOnGlass = FALSE;
    BOOL m_bOwnerDrawButtons = FALSE;
    BOOL m_bTabCtrlSpin = FALSE;
};
