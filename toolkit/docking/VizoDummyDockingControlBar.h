// The stand-in pane behind a placeholder tab: while a pane is dragged over
// a tabbed pane, a tab for this hidden pane shows where the dragged one
// would go. It never paints a background of its own.
#pragma once

#include "VizoDockingControlBar.h"

class CVizoDummyDockingControlBar : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoDummyDockingControlBar)
public:
    CVizoDummyDockingControlBar() = default;

    // The control id of every placeholder pane.
    static constexpr UINT kPlaceholderID = static_cast<UINT>(-2);

    // A hidden child of the frame: no caption, tabbed style, every pane
    // behaviour bit. FALSE when the window cannot be made.
    BOOL CreatePlaceholder(CWnd* pFrame);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
