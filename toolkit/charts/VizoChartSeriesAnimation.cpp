// Series animation: which component moves, how each step sets the points'
// animated cells and what the end of an animation leaves.
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"

BOOL CVizoChartSeries::CanAnimate() const
{
    // Long and scrolling data sets and surfaces are too big to animate.
    return m_nCategory != ChartCategoryLongData && m_nCategory != ChartCategoryHistoricalLine && m_nCategory != ChartCategorySurface3D;
}

int CVizoChartSeries::GetDefaultAnimationStyle() const
{
    if (!CanAnimate()) return AnimationNone;
    // Areas are built on the base series until their own kind exists.
    if (m_nCategory == ChartCategoryArea) return AnimationWipeLeft;
    return AnimationGrow;
}

int CVizoChartSeries::GetAnimatedComponent(int nStyle) const
{
    const BOOL b3D = m_pChart != nullptr && m_pChart->Is3D();
    if ((nStyle == AnimationWipeLeft || nStyle == AnimationWipeRight) && b3D) return 2;
    return 0;
}

BOOL CVizoChartSeries::StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent)
{
    m_nAnimatedComponent = nComponent == -1 ? GetAnimatedComponent(nStyle) : nComponent;
    if (nStyle == AnimationDefault) nStyle = GetDefaultAnimationStyle();
    if (nStyle == AnimationNone) return FALSE;
    if (nStyle == AnimationFade && !CVizoAnimationManager::IsAnimationSupported()) return FALSE;
    m_nAnimationStyle = nStyle;
    if (!CVizoAnimationManager::StartAnimation(0.0, 1.0, dblDuration, nTransition)) return FALSE;
    // Grown values start from nothing, not from a full first picture.
    if (nStyle == AnimationGrow || ((nStyle == AnimationWipeLeft || nStyle == AnimationWipeRight) && m_pChart != nullptr && m_pChart->Is3D())) {
        OnAnimationStep(0, FALSE);
        RequestAnimationRedraw();
    }
    return TRUE;
}

void CVizoChartSeries::OnAnimationStep(double dblFactor, BOOL bFinished)
{
    for (CVizoChartDataPoint* pPoint : m_arDataPoints) {
        if (pPoint == nullptr) continue;
        if (bFinished) {
            pPoint->m_arAnimatedValues.clear();
            continue;
        }
        if (pPoint->m_arValues.IsAllEmpty()) continue;
        pPoint->m_arAnimatedValues = pPoint->m_arValues;
        const int nComponent = m_nAnimatedComponent;
        if (nComponent >= 0 && nComponent < pPoint->m_arAnimatedValues.GetSize()) {
            CVizoChartValue& cell = pPoint->m_arAnimatedValues[static_cast<size_t>(nComponent)];
            if (!cell.IsEmpty()) cell = CVizoChartValue(cell.GetValue() * dblFactor);
        }
    }
    if (m_pErrorBars != nullptr) m_pErrorBars->OnAnimationStep(dblFactor, bFinished);
}

void CVizoChartSeries::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    switch (m_nAnimationStyle) {
    case AnimationGrow:
        OnAnimationStep(dblNewValue, FALSE);
        break;
    case AnimationFade:
        if (m_pChart != nullptr) m_pChart->Redraw();
        return;
    case AnimationWipeLeft:
    case AnimationWipeRight:
        // In 2D the renderers clip by the animation value instead.
        if (m_pChart != nullptr && m_pChart->Is3D()) OnAnimationStep(dblNewValue, FALSE);
        break;
    default:
        return;
    }
    // Every step shows: the points moved or the clip widened.
    RequestAnimationRedraw();
}

void CVizoChartSeries::OnAnimationFinished()
{
    switch (m_nAnimationStyle) {
    case AnimationGrow:
    case AnimationWipeLeft:
    case AnimationWipeRight:
        // The last picture is the plain values.
        OnAnimationStep(0, TRUE);
        break;
    case AnimationFade:
        if (m_pChart != nullptr) m_pChart->Redraw();
        return;
    default:
        return;
    }
    RequestAnimationRedraw();
}

void CVizoChartSeries::RequestAnimationRedraw()
{
    if (m_pChart == nullptr) return;
    // Invalidated, not painted at once: the series of a chart step on one
    // timer tick each and share the next paint.
    m_pChart->SetDirty(TRUE, FALSE);
    m_pChart->Invalidate();
}
