// Everything a series looks like; a data point may carry its own copy.
#pragma once

#include "VizoChartFormatDataLabel.h"
#include "VizoChartFormatMarker.h"

struct VIZOChartFormatSeries {
    VIZOChartFormatSeries() { Reset(); }
    VIZOChartFormatSeries(const VIZOChartFormatSeries& src) { CopyFrom(src); }
    VIZOChartFormatSeries& operator=(const VIZOChartFormatSeries& src) { CopyFrom(src); return *this; }
    virtual ~VIZOChartFormatSeries() = default;
    virtual void SetScaleRatio(const CVizoSize& ratio, int nFlag = 0);

    // Marker shape, visibility and size, the shadow and the value format keep
    // their values.
    void Reset();
    void CopyFrom(const VIZOChartFormatSeries& src);

    VIZOChartFormatMarker m_markerFormat;
    VIZOChartFormatArea m_elementFormat;
    VIZOChartShadowSettings m_shadow;
    VIZOChartFormatLabel m_legendLabelFormat;
    int m_nLegendContent = 1;
    VIZOChartFormatDataLabel m_dataLabelFormat;
    int m_nValueTextContent = 0;
    CString m_strValueSeparator;
    CString m_strValueFormat;
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
    // -1 counts as 1 (straight segments).
    int m_nCurveType = -1;
    double m_dbl3DLineWidth = 1.0;
    // Outside 0..1: the chart's default opacity.
    double m_dblFillOpacity = -1.0;
};
