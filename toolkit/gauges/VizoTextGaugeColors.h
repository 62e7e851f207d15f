// The text brush of a text gauge.
#pragma once

#include "VizoBrush.h"

class CVizoTextGaugeColors {
public:
    CVizoTextGaugeColors() : m_brText(CVizoColor(0.0, 0.0, 0.0)) {}

    CVizoBrush m_brText;
};
