#include "VizoFrameCaptionButton.h"

IMPLEMENT_DYNAMIC(CVizoFrameCaptionButton, CObject)

UINT CVizoFrameCaptionButton::GetSysCommand(BOOL bMaximized, BOOL bMinimized) const
{
    switch (m_nHit) {
    case HitClose:
        return SC_CLOSE;
    case HitMaximize:
        return bMaximized ? SC_RESTORE : SC_MAXIMIZE;
    case HitMinimize:
        return bMinimized ? SC_RESTORE : SC_MINIMIZE;
    case HitHelp:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}
