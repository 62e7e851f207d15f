/*
 * Maps a frame button's hit code to the icon it shows and the system command it sends, both
 * depending on the frame's state.
 */
#include "VizoFrameCaptionButton.h"

#include "VizoMenuImages.h"

IMPLEMENT_DYNAMIC(CVizoFrameCaptionButton, CVizoCaptionButton)

int CVizoFrameCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const
{
    // An icon set explicitly wins over the hit code; -1 means none was set.
    if (m_nIconID != -1)
        return m_nIconID;
    switch (m_nHit) {
    case HitMinimize:
        return CVizoMenuImages::IdMinimize;
    case HitMaximize:
        return bMaximized ? CVizoMenuImages::IdRestore : CVizoMenuImages::IdMaximize;
    case HitHelp:
        return CVizoMenuImages::IdHelp;
    default:
        return CVizoCaptionButton::GetIconID(bHorz, bMaximized);
    }
}

UINT CVizoFrameCaptionButton::GetSysCommand(BOOL bMaximized, BOOL bMinimized) const
{
    switch (m_nHit) {
    case HitClose:
        return SC_CLOSE;
    case HitMaximize:
        // Matches GetIconID: a maximized frame shows the restore icon and sends SC_RESTORE.
        return bMaximized ? SC_RESTORE : SC_MAXIMIZE;
    case HitMinimize:
        return bMinimized ? SC_RESTORE : SC_MINIMIZE;
    case HitHelp:
        return SC_CONTEXTHELP;
    default:
        return 0;
    }
}
