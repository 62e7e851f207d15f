// The chart's side of bar and error-bar drawing: cluster slots, the series
// order of reversed bars and the error-bars pass.
#include "VizoChartVisualObject.h"

#include "VizoBarChartImpl.h"
#include "VizoChartBarSeries.h"
#include "VizoChartSeries.h"
#include "VizoGraphicsManager.h"

#include <vector>

void CVizoChartVisualObject::UpdateBarClusterIndexes()
{
    std::vector<int> groups;
    std::vector<std::pair<const CVizoChartAxis*, int>> counts;
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible() || pSeries->GetAxis(0) == nullptr) continue;
        if (dynamic_cast<CVizoBarChartImpl*>(pSeries->GetRenderer()) == nullptr) continue;
        const int nType = pSeries->GetChartType();
        if (nType == CVizoChartSeries::ChartTypeStacked || nType == CVizoChartSeries::ChartTypeStacked100) {
            // Stacking groups numbered in order of first appearance.
            int slot = 0;
            while (slot < static_cast<int>(groups.size()) && groups[static_cast<size_t>(slot)] != pSeries->m_nGroupID) slot++;
            if (slot == static_cast<int>(groups.size())) groups.push_back(pSeries->m_nGroupID);
            pSeries->m_nClusterIndex = slot;
            continue;
        }
        int* pCount = nullptr;
        for (auto& c : counts)
            if (c.first == pSeries->GetAxis(0)) pCount = &c.second;
        if (pCount == nullptr) {
            counts.emplace_back(pSeries->GetAxis(0), 0);
            pCount = &counts.back().second;
        }
        pSeries->m_nClusterIndex = (*pCount)++;
    }
}

BOOL CVizoChartVisualObject::IsSeriesOrderReversed() const
{
    // Horizontal bars of reversed categories draw last to first, when all agree.
    int nBars = 0;
    const int count = GetSeriesCount(TRUE);
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible()) continue;
        auto* pImpl = dynamic_cast<CVizoBarChartImpl*>(pSeries->GetRenderer());
        if (pImpl == nullptr || !pImpl->IsReversedBarOrder(pSeries, -1)) return FALSE;
        nBars++;
    }
    return nBars >= 2;
}

void CVizoChartVisualObject::OnDrawErrorBars(CVizoGraphicsManager* pGM, const CVizoRect& rectDiagram)
{
    if (pGM == nullptr) return;
    const int count = GetSeriesCount(TRUE);
    // Bars would stand at the final values while their series still moves.
    for (int i = 0; i < count; i++)
        if (const CVizoChartSeries* pSeries = GetSeriesAt(i); pSeries != nullptr && pSeries->IsAnimating()) return;
    for (int i = 0; i < count; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsVisible() || pSeries->GetErrorBars() == nullptr) continue;
        CVizoBaseChartImpl* pImpl = pSeries->GetRenderer();
        if (pImpl == nullptr) continue;
        // 3D: the scene is one drawing; the first series with bars draws it.
        if (Is3D()) {
            pImpl->OnDrawErrorBars(pGM, rectDiagram, pSeries);
            return;
        }
        if (m_nDrawPass != 0 && (pSeries->m_bBackground != FALSE) != (m_nDrawPass == 1)) continue;
        const BOOL bClip = BeginSeriesClip(pGM, pSeries, pImpl);
        // Error bars cast the series' shadow, as its lines do.
        if (IsSeriesShadowDrawn(pSeries)) {
            BeginSeriesShadow(pGM, pSeries);
            pImpl->OnDrawErrorBars(pGM, rectDiagram, pSeries);
            pGM->SetShadowMode(FALSE);
        }
        pImpl->OnDrawErrorBars(pGM, rectDiagram, pSeries);
        if (bClip) {
            pGM->ReleaseClipArea();
            pImpl->m_rectClip = CVizoRect();
        }
    }
}
