// The toolkit's tree control, as far as the visual manager reads it: it asks
// for the colours of its selected item.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoTreeCtrl : public CWnd {
public:
    BOOL m_bVisualManagerStyle = FALSE;

    // The tree draws its selection in the focused colours.
    BOOL IsFocused() const { return GetSafeHwnd() && ::GetFocus() == GetSafeHwnd(); }
};
