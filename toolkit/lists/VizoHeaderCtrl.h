// Header, list box and property-list controls, as far as the visual manager
// reads them.
#pragma once

#include "Afx.h"
#include "VizoPropertyListCtrl.h"
#include "Wnd.h"

class CVizoHeaderCtrl : public CWnd {
public:
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bDialogColors = FALSE; // takes the dialog's button colours
    // Set by the header while it draws its hot item.
    BOOL m_bDrawingHotItem = FALSE;
};

class CVizoProp : public CObject {
public:
    BOOL IsEnabled() const { return m_bEnabled; }
    // A property without a value is a group-like entry.
    BOOL HasValue() const { return m_bHasValue; }
    BOOL m_bEnabled = TRUE;
    BOOL m_bHasValue = TRUE;
};

// An editable list box: its caption fills with its parent's dialog brush.
class CVizoEditListBox : public CWnd {
};
