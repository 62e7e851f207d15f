// Docking panes and auto-hide dock bars, as far as the visual manager reads
// them: kind tests, and the caption text through the window text.
#pragma once

#include "VizoAutoHideDockBar.h"
#include "VizoBaseControlBar.h"

class CVizoDockingControlBar : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoDockingControlBar)
public:
    BOOL IsDockingPaneFlag() const override { return TRUE; }
};
