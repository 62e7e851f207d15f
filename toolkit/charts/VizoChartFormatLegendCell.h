// Look of one legend cell: key, marker and text.
#pragma once

#include "VizoChartFormatStroke.h"
#include "VizoTextFormat.h"

// Gathers the brushes, outlines, marker options and text format that one legend cell is drawn
// with, keeping separate scale ratios for the cell, the key outline and the marker outline.
struct VIZOChartFormatLegendCell {
    VIZOChartFormatLegendCell();
    void ReleaseResources();
    void SetScaleRatio(const CVizoSize& ratio);

    CVizoBrush m_brBackground;
    CVizoBrush m_brKeyFill;
    VIZOChartFormatStroke m_keyOutline;
    // Stands beside the ratio inside m_keyOutline; the two are separate values.
    CVizoSize m_sizeKeyOutlineScaleRatio{1.0, 1.0};
    CVizoBrush m_brMarkerFill;
    VIZOChartFormatStroke m_markerOutline;
    CVizoSize m_sizeMarkerOutlineScaleRatio{1.0, 1.0};
    struct {
        int nShape = 0;
        BOOL bShow = FALSE;
        int nSize = 7;
    } m_markerOptions;
    CVizoBrush m_brText;
    CVizoTextFormat m_textFormat;
    double m_dblWrapWidth = 0;
    // 0 left, 1 right, 2 centre.
    int m_nContentAlignment = 2;
    CVizoSize m_sizePadding{0.0, 0.0};
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
};
