// Format of the zoom selection rectangle.
#pragma once

#include "VizoChartFormatArea.h"

struct VIZOChartFormatSelection : public VIZOChartFormatArea {
    // Which axes a selection zooms: 0 horizontal, 1 vertical, 2 both.
    int m_nZoomAxes = 2;
};
