/*
 * Keeps the marker settings in one shared record and works the style out anew on each call, so a
 * changed setting counts from the next query on; IsAlphaMode builds on GetMarkerStyle.
 */
#include "VizoSmartDockingParams.h"

#include "VizoDockManager.h"
#include "VizoVisualManager.h"

CVizoSmartDockingParams& CVizoSmartDockingParams::Get()
{
    // Built on the first call, shared afterwards.
    static CVizoSmartDockingParams s_params;
    return s_params;
}

int CVizoSmartDockingParams::GetMarkerStyle()
{
    if (Get().m_uiMarkerBmpResID[0] != 0)
        return 0;
    int nStyle = CVizoDockManager::GetMarkerTheme();
    if (nStyle == 0) {
        CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
        nStyle = pManager != nullptr ? pManager->GetSmartDockingTheme() : 1;
    }
    // A theme number of no known style draws the plain one.
    return nStyle >= 1 && nStyle <= 4 ? nStyle : 1;
}

BOOL CVizoSmartDockingParams::IsAlphaMode()
{
    const int nStyle = GetMarkerStyle();
    return Get().m_bIsAlphaMarkers || nStyle == 2 || nStyle == 3 || nStyle == 4;
}
