// Tooltip look parameters: twenty words, copied whole. The tag manager
// reads the first twelve from theme styles; the rest are set in code
// (-1: no colour given; 0: a delay or margin left alone).
#pragma once

#include "WinTypes.h"

class CVizoToolTipParams {
public:
    CVizoToolTipParams() = default;
    CVizoToolTipParams(const CVizoToolTipParams&) = default;
    CVizoToolTipParams& operator=(const CVizoToolTipParams&) = default;

    BOOL m_bBalloonTooltip = FALSE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bDrawDescription = TRUE;
    int m_nMaxDescrWidth = 200;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bBoldLabel = TRUE;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    COLORREF m_clrFillGradient = static_cast<COLORREF>(-1);
    int m_nGradientAngle = -1;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    BOOL m_bDrawSeparator = FALSE;
    // Refresh everything from the visual manager before each show.
    BOOL m_bVislManagerTheme = FALSE;
    int m_nPaddingX = 0; // added to the tooltip's own margins
    int m_nPaddingY = 0;
    int m_nDelayAutoPop = 0; // milliseconds; 0 leaves the platform's
    int m_nDelayInitial = 0;
    int m_nDelayReshow = 0;
    int m_nDelayAutomatic = 0; // when set, the three above are not applied
    HICON m_hIconFooter = nullptr;

    BOOL HasDelays() const
    {
        return m_nDelayAutoPop != 0 || m_nDelayInitial != 0 || m_nDelayReshow != 0 || m_nDelayAutomatic != 0;
    }
};
