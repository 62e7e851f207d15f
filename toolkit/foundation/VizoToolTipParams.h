// Tooltip look parameters, read from theme styles by the tag manager.
// The tooltip control owns the full record; these are the fields style
// documents set, with the tooltip's defaults (-1: no colour given).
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
};
