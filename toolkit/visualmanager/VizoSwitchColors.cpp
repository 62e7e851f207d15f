/*
 * Fills a switch control's colour set, either by handing the set to the active visual manager or
 * from a fixed table of default colours.
 */
#include "VizoColorSets.h"
#include "VizoVisualManager.h"

// Defined here: filling the set asks the active manager.
CVizoSwitchColors::CVizoSwitchColors(BOOL bVisualManager, BOOL bFlag, int nStyle)
    : m_bVisualManager(bVisualManager), m_bSystemLook(nStyle)
{
    if (bVisualManager) {
        // The manager writes straight into this half-built set, and returning here keeps the
        // defaults from overwriting it.
        CVizoVisualManager::GetActive()->GetSwitchColors(*this, bFlag);
        return;
    }
    static const COLORREF kDefaults[BrushCount] = {
        RGB(128, 128, 128), RGB(245, 245, 245), RGB(128, 128, 128), RGB(169, 169, 169), RGB(30, 144, 255),
        RGB(192, 192, 192), RGB(255, 255, 255), RGB(105, 105, 105), RGB(211, 211, 211)};
    for (int i = 0; i < BrushCount; ++i)
        br[i].SetColor(CVizoColor(kDefaults[i], 1.0));
}
