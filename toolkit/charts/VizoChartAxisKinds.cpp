// The X, Y and Z axes' own defaults and their neighbours in the chart.
#include "VizoChartAxisPolarX.h"
#include "VizoChartAxisPolarY.h"
#include "VizoChartAxisZ.h"
#include "VizoChartSeries.h"
#include "VizoChartTernaryAxis.h"
#include "VizoChartVisualObject.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoChartAxisY, CVizoChartAxis)
IMPLEMENT_DYNCREATE(CVizoChartAxisX, CVizoChartAxis)
IMPLEMENT_DYNCREATE(CVizoChartAxisZ, CVizoChartAxis)
IMPLEMENT_DYNCREATE(CVizoChartAxisPolarY, CVizoChartAxisY)
IMPLEMENT_DYNCREATE(CVizoChartAxisPolarX, CVizoChartAxisX)
IMPLEMENT_DYNCREATE(CVizoChartTernaryAxis, CVizoChartAxis)

namespace {
// Primary axes pair with primary ones, secondary with secondary.
CVizoChartAxis* ChartAxis(const CVizoChartAxis* pAxis, int nPrimary, int nSecondary)
{
    CVizoChartVisualObject* pChart = pAxis->GetChart();
    if (pChart == nullptr) return nullptr;
    return pChart->GetChartAxis(pAxis->IsSecondary() ? nSecondary : nPrimary);
}
}

void CVizoChartAxisY::InitDefaults()
{
    CVizoChartAxis::InitDefaults();
    m_nMinorPerMajor = 5;
    m_nMaxMajorSteps = 9;
}

CVizoChartAxis* CVizoChartAxisY::GetOppositeAxis() const
{
    CVizoChartAxis* pAxis = ChartAxis(this, 1, 0);
    return pAxis == this ? nullptr : pAxis;
}

CVizoChartAxis* CVizoChartAxisY::GetCrossAxis() const { return m_pCrossAxis != nullptr ? m_pCrossAxis : ChartAxis(this, 2, 3); }

int CVizoChartAxisY::GetMaxMajorCount() const
{
    if (m_nStepPixels != 0) return static_cast<int>(std::fabs(GetLength()) / m_nStepPixels + 2);
    if (m_dblMinStep > 0 && std::isfinite(m_dblMinStep)) {
        // Clamped as a double: a tiny step over a wide range does not fit an int.
        const double n = (m_dblDataMax - m_dblDataMin) / m_dblMinStep + 2;
        return std::isfinite(n) ? static_cast<int>(std::clamp(n, 1.0, 65534.0)) : 65534;
    }
    return static_cast<int>(m_nMaxMajorSteps);
}

void CVizoChartAxisX::InitDefaults()
{
    CVizoChartAxis::InitDefaults();
    m_nMinorPerMajor = 2;
    m_nMaxMajorSteps = 1;
    m_bValuesBetweenTicks = TRUE;
}

void CVizoChartAxisX::ResetState()
{
    CVizoChartAxis::ResetState();
    m_bValuesBetweenTicks = TRUE;
}

CVizoChartAxis* CVizoChartAxisX::GetOppositeAxis() const
{
    CVizoChartAxis* pAxis = ChartAxis(this, 3, 2);
    return pAxis == this ? nullptr : pAxis;
}

CVizoChartAxis* CVizoChartAxisX::GetCrossAxis() const { return m_pCrossAxis != nullptr ? m_pCrossAxis : ChartAxis(this, 0, 1); }

CVizoChartAxis* CVizoChartAxisZ::GetCrossAxis() const { return m_pCrossAxis != nullptr ? m_pCrossAxis : ChartAxis(this, 2, 2); }
