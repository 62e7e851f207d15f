// What a point on a stand-alone legend hits.
#pragma once

#include "VizoPoint.h"

class CVizoChartLegendCell;

// Each nonzero value is a single bit, so areas can be combined in a mask: 8 | 16 gives 24 for both
// buttons.
enum ChartLegendHitArea {
    ChartLegendHitNone = 0,
    ChartLegendHitTitle = 2,
    ChartLegendHitCell = 4,
    ChartLegendHitScrollBack = 8,
    ChartLegendHitScrollForward = 16,
};

struct VIZOChartLegendHitInfo {
    int m_nHitArea = ChartLegendHitNone;
    CVizoChartLegendCell* m_pCell = nullptr;
    CVizoPoint m_ptHit;
    int m_nMouseButton = -1;
};
