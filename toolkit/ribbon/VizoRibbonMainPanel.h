#pragma once

#include "VizoRibbonPanel.h"

#include "Rect.h"

// The application menu's main panel.
class CVizoRibbonMainPanel : public CVizoRibbonPanel {
    DECLARE_DYNCREATE(CVizoRibbonMainPanel)
public:
    // The command area, out to the recent-files pane when there is one.
    CRect GetCommandsFrame() const { return m_rectCommands; }
    CRect m_rectCommands;
};
