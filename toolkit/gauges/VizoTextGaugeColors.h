// The text gauge's colour.
#pragma once

#include "VizoBrush.h"

struct CVizoTextGaugeColors {
    CVizoTextGaugeColors() : m_brText(CVizoColor(RGB(0, 0, 0), 1.0)) {}

    CVizoBrush m_brText;
};
