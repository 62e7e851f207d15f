#pragma once

#include "VizoRibbonButton.h"

#include "Rect.h"

// An item of the recent-files list with its pin.
class CVizoRibbonRecentFilesItem : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonRecentFilesItem)
public:
    CRect m_rectPin;
    BOOL m_bPinHighlighted = FALSE;
};
