// The docking pane a plain window is put in when it becomes a page of an
// Outlook bar: panes grouped with it make an Outlook bar, not plain tabs.
#pragma once

#include "VizoDockingCBWrapper.h"

class CVizoOutlookBarDockingPane : public CVizoDockingCBWrapper {
    DECLARE_DYNCREATE(CVizoOutlookBarDockingPane)
public:
    CVizoOutlookBarDockingPane();
};
