#pragma once

#include "VizoRibbonButton.h"

// Minimise, maximise, restore and close in the ribbon's own caption; the
// command is SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE or SC_CLOSE.
class CVizoRibbonCaptionButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionButton)
public:
    // The caption is drawn on glass.
    BOOL m_bOnGlass = FALSE;
};
