// Look of the data table under the plot area.
#pragma once

#include "VizoChartFormatLabel.h"

// Holds the fill, lines, label format and display switches of a chart's data table; the
// constructor runs Reset for the defaults, and SetScaleRatio hands one ratio on to the lines and
// the label.
struct VIZOChartFormatDataTable {
    VIZOChartFormatDataTable() { Reset(); }
    virtual ~VIZOChartFormatDataTable() = default;
    virtual void SetScaleRatio(const CVizoSize& ratio, int nFlag = 0);

    // The interlace brush keeps its value.
    void Reset();

    CVizoBrush m_brFill;
    VIZOChartFormatStroke m_outline;
    VIZOChartFormatStroke m_vertLines;
    VIZOChartFormatStroke m_horzLines;
    BOOL m_bInterlaced = FALSE;
    CVizoBrush m_brInterlace;
    VIZOChartFormatLabel m_labelFormat;
    BOOL m_bShowHorzLines = TRUE;
    BOOL m_bShowVertLines = TRUE;
    BOOL m_bShowOutline = TRUE;
    BOOL m_bShowLegendKeys = FALSE;
    BOOL m_bCustomInterlaceBrush = FALSE;
    BOOL m_bFitValuePrecision = TRUE;
    CVizoSize m_sizePadding{3.0, 2.0};
    // Reset leaves this ratio alone; SetScaleRatio writes it.
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
};
