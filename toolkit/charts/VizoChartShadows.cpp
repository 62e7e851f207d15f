// Series shadows: the settings a series passes to the graphics manager's
// shadow mode, and the chart's pass that switches it on around a drawing.

#include "VizoChartSeries.h"
#include "VizoChartThemeColors.h"
#include "VizoChartVisualObject.h"
#include "VizoGraphicsManager.h"

#include <cmath>

int CVizoChartSeries::GetShadowAngle() const
{
    const int angle = m_formatSeries.m_shadow.m_nAngle;
    return angle >= 0 ? angle : GetDefaultShadowAngle();
}

int CVizoChartSeries::GetShadowOpacity() const
{
    const int s = m_formatSeries.m_shadow.m_nTransparency;
    const double o = m_pChart != nullptr ? m_pChart->GetColors().m_dblSeriesOpacity
                                         : m_formatSeries.m_elementFormat.m_brFill.GetOpacity();
    return static_cast<int>((1 - (100 - s) * 0.01 * o) * 100);
}

void CVizoChartVisualObject::BeginSeriesShadow(CVizoGraphicsManager* pGM, const CVizoChartSeries* pSeries) const
{
    if (pGM == nullptr || pSeries == nullptr) return;
    const VIZOChartShadowSettings& shadow = pSeries->GetSeriesFormat().m_shadow;
    // A dark chart area needs a darker shadow to show at all.
    const CVizoColor& color = GetThemeBrush(CVizoChartThemeColors::ChartFill).GetColor().IsDark() ? shadow.m_clrShadowDark
                                                                                                   : shadow.m_clrShadow;
    const double distance = shadow.m_nDistance * GetScaleRatioMid();
    pGM->SetShadowMode(TRUE, static_cast<COLORREF>(color), pSeries->GetShadowOpacity(), pSeries->GetShadowAngle(),
                       std::isfinite(distance) ? static_cast<int>(distance) : 0);
}
