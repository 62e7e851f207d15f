// The colour indicator's colours: a green lamp by default.
#pragma once

#include "VizoBrush.h"

struct CVizoColorIndicatorColors {
    CVizoColorIndicatorColors();

    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};
