// A mouse rotation step of the 3D view, offered to the chart's series
// before the view turns.
#pragma once

#include "VizoPoint.h"

struct VIZOChartRotationDrag {
    CVizoPoint m_ptStart;
    CVizoPoint m_ptLast;
    CVizoPoint m_ptNew;
    // The view's rotation flags (horizontal 1, vertical 2, cursor 4).
    int m_nFlags = 0;
};
