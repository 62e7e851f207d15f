// Drawn as a line until the kind's own renderer is built.
#pragma once

#include "VizoLineChartImpl.h"

class CVizoDoughnutChartImpl : public CVizoLineChartImpl {
public:
    explicit CVizoDoughnutChartImpl(CVizoChartVisualObject* pChart = nullptr, BOOL b3D = FALSE, BOOL bNested = FALSE)
        : CVizoLineChartImpl(pChart), m_b3D(b3D), m_bNested(bNested) {}
    BOOL m_b3D = FALSE;
    BOOL m_bNested = FALSE;
};
