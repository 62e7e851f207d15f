#include "VizoColorSets.h"
#include "VizoVisualManager.h"

// Defined here: filling the set asks the active manager.
CVizoSwitchColors::CVizoSwitchColors(BOOL bVisualManager, BOOL bSystemLook)
    : m_bVisualManager(bVisualManager), m_bSystemLook(bSystemLook)
{
    if (bVisualManager)
        CVizoVisualManager::GetActive()->GetSwitchColors(*this, bSystemLook);
}
