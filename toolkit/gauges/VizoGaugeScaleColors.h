// The colours of a gauge scale; empty brushes take the gauge's own.
#pragma once

#include "VizoBrush.h"

struct CVizoGaugeScaleColors {
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    CVizoBrush m_brText;
    CVizoBrush m_brTickmarkMajor;
    CVizoBrush m_brTickmarkMinor;
    CVizoBrush m_brTickmarkMajorOutline;
    CVizoBrush m_brTickmarkMinorOutline;
};
