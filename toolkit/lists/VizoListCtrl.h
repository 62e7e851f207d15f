// The toolkit's list control, as far as the visual manager reads it: it asks
// for the colours of the items it shows selected, and for them only.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoListCtrl : public CWnd {
public:
    // Shows its selection while it has no focus (LVS_SHOWSELALWAYS).
    BOOL m_bShowSelectionAlways = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;

    // The list draws its selection in the focused colours.
    BOOL IsFocused() const { return GetSafeHwnd() && ::GetFocus() == GetSafeHwnd(); }
};
