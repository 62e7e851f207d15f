// Shadow of a series.
#pragma once

#include "VizoColor.h"

struct VIZOChartShadowSettings {
    BOOL m_bVisible = FALSE;
    CVizoColor m_clrShadow{RGB(169, 169, 169), 1.0};
    // Used instead over a dark chart area.
    CVizoColor m_clrShadowDark{RGB(50, 50, 50), 1.0};
    int m_nTransparency = 35;
    // -1 takes the series kind's direction.
    int m_nAngle = -1;
    int m_nDistance = 3;
    // Copied with the record, read by nothing.
    int m_nReserved[7] = {1, 0, 0, 0, 0, 100, 0};
};
