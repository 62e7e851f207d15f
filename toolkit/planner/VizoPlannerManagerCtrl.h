// The planner control.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoPlannerManagerCtrl : public CWnd {
public:
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none
    int m_nDrawingStyle = 0;
};
