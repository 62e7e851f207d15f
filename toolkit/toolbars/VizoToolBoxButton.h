// A button of the tool box pane, as far as the visual manager reads it.
#pragma once

#include "VizoToolbarButton.h"

class CVizoToolBoxButton : public CVizoToolbarButton {
    DECLARE_DYNAMIC(CVizoToolBoxButton)
public:
    BOOL m_bIsChecked = FALSE;
    BOOL m_bIsHighlighted = FALSE; // under the mouse
};
