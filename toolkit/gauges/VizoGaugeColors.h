// Fill and outline of a pointer or a static element; the element type of
// their colour-theme lists.
#pragma once

#include "VizoBrush.h"

class CVizoGaugeColors {
public:
    CVizoGaugeColors() : m_brFill(CVizoColor(1.0, 1.0, 1.0)), m_brFillOutline(CVizoColor(0.0, 0.0, 0.0)) {}

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};
