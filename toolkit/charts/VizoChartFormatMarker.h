// Marker of a series point: shape, size and the area that fills it.
#pragma once

#include "VizoChartFormatArea.h"

struct VIZOChartFormatMarker : public VIZOChartFormatArea {
    // 0 circle .. 9.
    int m_nShape = 0;
    BOOL m_bShow = FALSE;
    int m_nSize = 7;
};
