// Look of a stand-alone legend: fills, table lines, title and padding.
#pragma once

#include "VizoChartFormatLabel.h"

#include <algorithm>

struct VIZOChartFormatLegendTable {
    VIZOChartFormatLegendTable() = default;
    virtual ~VIZOChartFormatLegendTable() = default;
    virtual void SetScaleRatio(const CVizoSize& ratio);
    // Drops the device objects so the next draw makes them again.
    void ReleaseResources();
    double GetLineWidth() const { return m_tableLineFormat.m_dblWidth * std::max(m_sizeLineScaleRatio.cx, m_sizeLineScaleRatio.cy); }

    CVizoBrush m_brLegendFill;
    CVizoBrush m_brContentFill;
    VIZOChartFormatStroke m_tableLineFormat;
    CVizoSize m_sizeLineScaleRatio{1.0, 1.0};
    VIZOChartFormatLabel m_titleFormat;
    BOOL m_bShowTitle = FALSE;
    BOOL m_bShowContentBorder = TRUE;
    BOOL m_bShowHorzLines = TRUE;
    BOOL m_bShowVertLines = TRUE;
    BOOL m_bShowTitleSeparator = TRUE;
    BOOL m_bEqualRowHeights = FALSE;
    BOOL m_bShowChartTitleColumn = FALSE;
    BOOL m_bStretchColumnsToTitle = TRUE;
    CVizoSize m_sizePadding{10.0, 10.0};
    CVizoSize m_sizePaddingScaleRatio{1.0, 1.0};
};
