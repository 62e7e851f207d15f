// Mix-in of controls that can be created in the place of a placeholder
// control of a dialog template: the placeholder interface creates the
// control through this and then adds the control's extra style bits.
#pragma once

#include "Afx.h"
#include "Rect.h"

class CWnd;

class CVizoCtrlPlaceHolderHelper {
public:
    virtual ~CVizoCtrlPlaceHolderHelper() = default;
    // The control's window, or null when it could not be made.
    virtual CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) = 0;

    // Makes the control at the placeholder's rectangle with its id, right
    // after it in the tab order; the placeholder is hidden and disabled.
    BOOL CreateInPlace(CWnd* pDlg, UINT nPlaceholderID, DWORD dwStyle);
};
