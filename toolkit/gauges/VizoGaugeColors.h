// The colours of a gauge pointer and of the static elements.
#pragma once

#include "VizoBrush.h"

struct CVizoGaugeColors {
    CVizoGaugeColors() : m_brFill(CVizoColor(RGB(255, 255, 255), 1.0)), m_brFillOutline(CVizoColor(RGB(0, 0, 0), 1.0)) {}

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};
