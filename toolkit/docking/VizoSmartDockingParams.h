// The look of the smart docking markers, one process-wide record the dock
// manager keeps; the markers replace the size and margin by their theme's.
#pragma once

#include "AfxWin.h"

class CVizoSmartDockingParams : public CObject {
    DECLARE_DYNAMIC(CVizoSmartDockingParams)
public:
    CVizoSmartDockingParams() = default;

    // Central group size and the margin around it, in pixels.
    CSize m_sizeTotal = CSize(93, 93);
    int m_nCentralGroupOffset = 5;
    COLORREF m_clrTransparent = RGB(255, 0, 255);
    // -1: the visual manager's colours.
    COLORREF m_clrToneSrc = static_cast<COLORREF>(-1);
    COLORREF m_clrToneDest = static_cast<COLORREF>(-1);
    // Image ids of the markers (0: the built-in ones).
    UINT m_uiMarkerBmpResID[5] = {0, 0, 0, 0, 0};
    UINT m_uiMarkerLightBmpResID[5] = {0, 0, 0, 0, 0};
    UINT m_uiBaseBmpResID = 0;
    COLORREF m_clrBaseBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBaseBorder = static_cast<COLORREF>(-1);
    BOOL m_bUseThemeColorInShading = FALSE;
    BOOL m_bIsAlphaMarkers = FALSE;
    BOOL m_bIsDefaultMarkers = FALSE;
};
