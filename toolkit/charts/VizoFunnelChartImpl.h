// Drawn as a line until the kind's own renderer is built.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoFunnelChartImpl : public CVizoLineChartImpl {
public:
    explicit CVizoFunnelChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoLineChartImpl(pChart), m_b3D(b3D) {}
    BOOL m_b3D = FALSE;
};
