// The colours of a level bar.
#pragma once

#include "VizoBrush.h"

struct CVizoGaugeLevelBarColors {
    CVizoBrush m_brFill;
    CVizoBrush m_brValue;
    CVizoBrush m_brFillOutline;
};
