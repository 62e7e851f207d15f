// The colours of a coloured range.
#pragma once

#include "VizoBrush.h"

struct CVizoGaugeRangeColors {
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brTickmark;
    CVizoBrush m_brTickmarkOutline;
    CVizoBrush m_brText;
};
