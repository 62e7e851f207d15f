// Docking panes and auto-hide dock bars, as far as the visual manager reads
// them: kind tests, and the caption text through the window text.
#pragma once

#include "VizoBaseControlBar.h"

class CVizoDockingControlBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoDockingControlBar)
public:
    BOOL IsDockingPaneFlag() const override { return TRUE; }
};

// The strip along a frame edge that holds the buttons of hidden panes.
class CVizoAutoHideDockBar : public CVizoDockBar {
    DECLARE_DYNCREATE(CVizoAutoHideDockBar)
};
