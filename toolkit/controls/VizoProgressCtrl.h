// The toolkit's progress control, as far as the visual manager reads it.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoProgressCtrl)
public:
    // -1: the highlight colour.
    COLORREF m_clrBar = static_cast<COLORREF>(-1);
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bOnGlass = FALSE;
    // A plain flat bar instead of the highlight fill.
    BOOL m_bFlatBar = FALSE;
};
