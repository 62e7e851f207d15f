// The Outlook bar's tab window: its pages are Outlook panes, their page
// buttons the tabs.
#pragma once

#include "VizoTabWnd.h"

class CVizoOutlookWnd : public CVizoTabWnd {
    DECLARE_DYNCREATE(CVizoOutlookWnd)
public:
    CVizoOutlookWnd();
};
