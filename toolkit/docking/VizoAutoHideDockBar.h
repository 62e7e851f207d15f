// The strip along a frame edge that holds the buttons of hidden panes: a
// dock bar with one row of auto-hide toolbars, placed inside its side's
// ordinary dock bar.
#pragma once

#include "VizoDockBar.h"

class CVizoAutoHideToolBar;

class CVizoAutoHideDockBar : public CVizoDockBar {
    DECLARE_DYNCREATE(CVizoAutoHideDockBar)
public:
    CVizoAutoHideDockBar() = default;

    BOOL CanAcceptBar(const CVizoBaseControlBar* pBar) const override;
    BOOL DockControlBar(CVizoControlBar* pBar, int nDockMethod, LPCRECT lpRect = nullptr) override;
    void RepositionBars(CRect& rectNewClientArea) override;
    // Takes a group (or, with NULL, every group) out of auto-hide mode.
    void RestoreAutoHidePanes(CVizoAutoHideToolBar* pToolBar);

    // The distance from the start at which the first toolbar stands; the
    // dock manager sets it past a touching perpendicular auto-hide bar.
    void SetOffsetOfFirstButton(int nOffset) { m_nOffsetOfFirstButton = nOffset; }
    int GetOffsetOfFirstButton() const { return m_nOffsetOfFirstButton; }

protected:
    void OnPaintDockBar() override;

    int m_nOffsetOfFirstButton = 0;
};
