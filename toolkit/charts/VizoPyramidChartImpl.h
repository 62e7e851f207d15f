// Drawn as a line until the kind's own renderer is built.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoPyramidChartImpl : public CVizoLineChartImpl {
public:
    explicit CVizoPyramidChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE) : CVizoLineChartImpl(pChart), m_b3D(b3D) {}
    BOOL m_b3D = FALSE;
};
