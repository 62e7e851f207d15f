// Colours of a numeric indicator; look 1 for the digital style, look 0
// (any other number) for text.
#pragma once

#include "VizoBrush.h"

class CVizoNumericIndicatorColors {
public:
    explicit CVizoNumericIndicatorColors(int nTheme = 0)
    {
        auto rgb = [](int r, int g, int b, double a = 1.0) { return CVizoColor(r / 255.0, g / 255.0, b / 255.0, a); };
        if (nTheme == 1) {
            m_brFill = CVizoBrush(rgb(189, 183, 107, 0.8), rgb(238, 232, 170), 3);
            m_brFillOutline = CVizoBrush(rgb(169, 169, 169));
            const CVizoBrush slate(rgb(47, 79, 79));
            m_brSeparator = m_brDigit = m_brDecimal = m_brSign = m_brDot = slate;
        } else {
            m_brFill = CVizoBrush(rgb(255, 255, 255), rgb(211, 211, 211), 5);
            m_brFillOutline = CVizoBrush(rgb(169, 169, 169));
            m_brSeparator = CVizoBrush(rgb(192, 192, 192));
            const CVizoBrush steel(rgb(70, 130, 180));
            m_brDigit = m_brSign = m_brDot = steel;
            m_brDecimal = CVizoBrush(rgb(139, 0, 0));
        }
    }

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brSeparator;
    CVizoBrush m_brDigit;
    CVizoBrush m_brDecimal;
    CVizoBrush m_brSign;
    CVizoBrush m_brDot;
};
