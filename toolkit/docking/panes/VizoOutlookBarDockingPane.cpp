/*
 * Sets CVizoOutlookBar as the tabbed bar class when the wrapper is constructed.
 */
#include "VizoOutlookBarDockingPane.h"

#include "VizoOutlookBar.h"

IMPLEMENT_DYNCREATE(CVizoOutlookBarDockingPane, CVizoDockingCBWrapper)

CVizoOutlookBarDockingPane::CVizoOutlookBarDockingPane()
{
    SetTabbedControlBarRTC(RUNTIME_CLASS(CVizoOutlookBar));
}
