// The lamp colours of a colour indicator: a green gradient and its outline.
#pragma once

#include "VizoBrush.h"

class CVizoColorIndicatorColors {
public:
    CVizoColorIndicatorColors()
        : m_brFill(CVizoColor(50 / 255.0, 205 / 255.0, 50 / 255.0), CVizoColor(1.0, 1.0, 1.0), 12),
          m_brFillOutline(CVizoColor(50 / 255.0, 205 / 255.0, 50 / 255.0))
    {
        m_brFillOutline.MakeDarker(0.1);
    }

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};
