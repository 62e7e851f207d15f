#include "VizoOutlookWnd.h"

IMPLEMENT_DYNCREATE(CVizoOutlookWnd, CVizoTabWnd)

CVizoOutlookWnd::CVizoOutlookWnd()
{
    // The pages stay where the bar put them; none is torn off by a drag.
    m_bEnableTabSwap = FALSE;
}
