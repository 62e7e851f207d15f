// The look switch the visual demos share: each call moves to the next of a
// few looks (the default, Office 2016 black, VS 2012 dark and light) and
// tells every window of the frame, so what follows the look (the gauges'
// theme colours, the scroll bars) can be seen changing.
#pragma once

#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerVS2012.h"

#include "AfxWin.h"

// Returns the name of the look now active.
inline const char* SwitchDemoLook(CWnd* pFrame)
{
    static int nLook = 0;
    nLook = (nLook + 1) % 4;
    const char* name = "default";
    switch (nLook) {
    case 1:
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Black);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
        name = "office 2016 black";
        break;
    case 2:
        CVizoVisualManagerVS2012::SetStyle(CVizoVisualManagerVS2012::VS2012_Dark);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2012));
        name = "vs 2012 dark";
        break;
    case 3:
        CVizoVisualManagerVS2012::SetStyle(CVizoVisualManagerVS2012::VS2012_Light);
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerVS2012));
        name = "vs 2012 light";
        break;
    default:
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager));
        break;
    }
    if (pFrame && pFrame->GetSafeHwnd()) {
        pFrame->SendMessageToDescendants(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0, TRUE, FALSE);
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return name;
}
