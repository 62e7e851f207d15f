// The floating mini toolbar: a popup menu kind that may let mouse moves
// through to the windows beneath while its flag allows.
#pragma once

#include "VizoPopupMenu.h"

class CVizoRibbonFloaty : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonFloaty)
public:
    BOOL LetsMouseMovesThrough() const { return m_bLetMouseMovesThrough; }
    BOOL m_bLetMouseMovesThrough = TRUE;
};
