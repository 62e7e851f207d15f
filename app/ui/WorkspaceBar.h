// CWorkspaceBar: the docking pane "Monitor panel" (id 3009) on the right of
// the main frame; its client area is covered by the monitor panel.
#pragma once

#include "Dlg_Monitor.h"
#include "VizoDockingControlBar.h"

class CWorkspaceBar : public CVizoDockingControlBar {
public:
    CDlg_Monitor m_wndMonitor;

protected:
    // Floated, the pane takes the size of the panel's content: its docked
    // length would run past a smaller screen and show only empty room.
    void OnAfterFloat() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
