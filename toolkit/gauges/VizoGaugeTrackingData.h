// What the start, track and finish messages carry by address; a handler
// may change the value.
#pragma once

#include "AfxWin.h"
#include "VizoPoint.h"

class CVizoGaugeImpl;

struct CVizoGaugeTrackingData {
    UINT m_uiMessage = 0;
    CVizoPoint m_pt{-1, -1, 0};
    double m_dblValue = 0.0;
    int m_nScale = -1;
    CVizoGaugeImpl* m_pGauge = nullptr;
    int m_nPointer = -1;
};
