// The look of the smart-docking markers, one process-wide record: sizes,
// colours, the colour key, custom images and the manager's class.
#pragma once

#include "AfxWin.h"

class CVizoSmartDockingParams : public CObject {
public:
    CVizoSmartDockingParams() = default;

    int m_nCentralGroupWidth = 93;
    int m_nCentralGroupHeight = 93;
    int m_nCentralGroupMargin = 5;
    COLORREF m_clrTransparent = RGB(255, 0, 255);
    COLORREF m_clrToneSrc = static_cast<COLORREF>(-1);
    COLORREF m_clrToneDest = static_cast<COLORREF>(-1);
    // Custom marker ids: left, right, top, bottom, centre; a custom left id
    // forces marker style 0.
    UINT m_uiMarkerBmpResID[5] = {0, 0, 0, 0, 0};
    UINT m_uiMarkerLightBmpResID[5] = {0, 0, 0, 0, 0};
    UINT m_uiBaseBmpResID = 0;
    COLORREF m_clrBaseBackground = static_cast<COLORREF>(-1);
    COLORREF m_clrBaseBorder = static_cast<COLORREF>(-1);
    BOOL m_bUseThemeColorInShading = FALSE;
    BOOL m_bIsAlphaMarkers = FALSE;
    CRuntimeClass* m_pRTCManager = nullptr;

    // The process-wide record.
    static CVizoSmartDockingParams& Get();
    // The marker style 0-4: 0 with a custom left image, else the marker
    // theme of the docking mode, else the visual manager's.
    static int GetMarkerStyle();
    // Per-pixel alpha: the alpha-images option or styles 2-4.
    static BOOL IsAlphaMode();
};
