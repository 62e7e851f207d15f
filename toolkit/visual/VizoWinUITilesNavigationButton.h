// The back button of a tiles view: closes the open view, left in the
// caption strip.
#pragma once

#include "VizoWinUITilesCaptionButton.h"

class CVizoWinUITilesNavigationButton : public CVizoWinUITilesCaptionButton {
    DECLARE_DYNCREATE(CVizoWinUITilesNavigationButton)
public:
    void OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    CVizoSize GetSize(CVizoGraphicsManager*) override { return CVizoSize(34, 34); }
    BOOL IsAlignedRight() const override { return FALSE; }
};
