// The data label and marker options a series and its points take, as the
// chart's factory hands its defaults to every new series.
#include "VizoChartSeries.h"

#include "VizoChartVisualObject.h"

namespace {
// Index -1 selects the series' own format, any other index the format of that point. The result is
// null when GetDataPointAt finds no point, so each setter tests it before writing.
VIZOChartFormatSeries* FormatToWrite(CVizoChartSeries& series, int nIndex)
{
    if (nIndex == -1) return &series.GetSeriesFormat();
    auto* pPoint = const_cast<CVizoChartDataPoint*>(series.GetDataPointAt(nIndex));
    if (pPoint == nullptr) return nullptr;
    // A point without a format gets the series' settings first, so writing one option leaves the
    // others as the series has them. From then on GetDataPointFormatEx finds the point's format
    // and no longer falls back to the series.
    if (pPoint->GetFormat() == nullptr) pPoint->SetFormat(series.GetSeriesFormat());
    return const_cast<VIZOChartFormatSeries*>(pPoint->GetFormat());
}
} // namespace

void CVizoChartSeries::ShowDataLabels(BOOL bShow, int nIndex)
{
    if (VIZOChartFormatSeries* pFormat = FormatToWrite(*this, nIndex)) pFormat->m_dataLabelFormat.m_settings.m_bShow = bShow;
    // Runs even when the index named no point and nothing was written.
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, FALSE);
}

void CVizoChartSeries::SetDataLabelDrawBox(BOOL bDraw, int nIndex)
{
    if (VIZOChartFormatSeries* pFormat = FormatToWrite(*this, nIndex)) pFormat->m_dataLabelFormat.m_settings.m_bDrawBox = bDraw;
}

void CVizoChartSeries::SetDataLabelDrawConnector(BOOL bDraw, int nIndex)
{
    if (VIZOChartFormatSeries* pFormat = FormatToWrite(*this, nIndex)) pFormat->m_dataLabelFormat.m_settings.m_bDrawConnector = bDraw;
}

void CVizoChartSeries::SetDataLabelAngle(double dblAngle, int nIndex)
{
    if (VIZOChartFormatSeries* pFormat = FormatToWrite(*this, nIndex)) pFormat->m_dataLabelFormat.m_settings.m_dblAngle = dblAngle;
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, FALSE);
}

// Shape, visibility and size are written together and without a range check, so a caller changing
// one must pass the current values of the other two.
void CVizoChartSeries::SetMarkerOptions(int nShape, BOOL bShow, int nSize, int nIndex)
{
    if (VIZOChartFormatSeries* pFormat = FormatToWrite(*this, nIndex)) {
        pFormat->m_markerFormat.m_nShape = nShape;
        pFormat->m_markerFormat.m_bShow = bShow;
        pFormat->m_markerFormat.m_nSize = nSize;
    }
    if (m_pChart != nullptr) m_pChart->SetDirty(TRUE, FALSE);
}
