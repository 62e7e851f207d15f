// The layer between the docking control bar and the toolbar: no data of
// its own; it repaints the bar when the dock layout stretched it to a new
// width.
#pragma once

#include "VizoControlBar.h"

class CVizoBaseToolBar : public CVizoControlBar {
    DECLARE_DYNCREATE(CVizoBaseToolBar)
public:
    CVizoBaseToolBar() = default;

    // After the dock layout stretched the bar: a client width other than
    // the remembered bar rectangle's repaints the whole bar at once.
    void OnAfterStretch(int nLength) override;
    // A bar moves itself where a pane would drag an outline: it slides
    // along its dock row, leaves it, and docks again from its mini frame,
    // which an outline drag cannot do for a bar that is not a pane.
    int GetDockingMode() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
