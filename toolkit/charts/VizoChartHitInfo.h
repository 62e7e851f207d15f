// What lies under a point of a chart; also the payload of its mouse
// notifications.
#pragma once

#include "VizoPoint.h"

class CVizoChartObject;

struct VIZOChartHitInfo {
    enum : DWORD { HitAxis = 4, HitGridLine = 8, HitAxisName = 128, HitDataPoint = 512, HitAxisScrollBar = 2048, HitAxisThumb = 4096, HitAxisResizeGrip = 8192,
                   HitAxisScaleBreak = 32768, HitDataTable = 65536 };

    void Reset() { *this = VIZOChartHitInfo(); }

    DWORD m_nHitType = 0;
    int m_nIndex1 = -1;
    int m_nIndex2 = -1;
    int m_nIndex3 = -1;
    double m_dblValue1 = 0;
    double m_dblValue2 = 0;
    CVizoChartObject* m_pChartObject = nullptr;
    CVizoPoint m_ptHit;
    int m_nMouseButton = -1;
};
