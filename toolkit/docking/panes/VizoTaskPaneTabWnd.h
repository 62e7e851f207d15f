// The tasks pane's page tabs: one tab per page, each naming the pane itself
// as its window; the tabs stand for pages, so no window is hidden, sized or
// destroyed with them.
#pragma once

#include "VizoTabWnd.h"

class CVizoTasksPane;

class CVizoTaskPaneTabWnd : public CVizoTabWnd {
    DECLARE_DYNCREATE(CVizoTaskPaneTabWnd)
public:
    // Builds the tabs on the pane; FALSE when the window cannot be made.
    static BOOL CreatePageTabs(CVizoTasksPane* pPane, CVizoTaskPaneTabWnd& tabs);
    // One tab per page, the current one active.
    // With icons each tab shows the image of its own index.
    void Refresh(CVizoTasksPane* pPane, BOOL bIcons);
    // Room under the tabs for the marker of the active one.
    int GetExtraStripHeight() const override { return GetIndicatorHeight(); }
};
