// The numeric indicator's colours; theme 1 or else theme 0.
#pragma once

#include "VizoBrush.h"

struct CVizoNumericIndicatorColors {
    explicit CVizoNumericIndicatorColors(int nTheme = 0);

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brSeparator;
    CVizoBrush m_brDigit;
    CVizoBrush m_brDecimal;
    CVizoBrush m_brSign;
    CVizoBrush m_brDot;
};
