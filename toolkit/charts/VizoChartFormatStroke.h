// Line format of chart elements: width, stroke style and brush.
#pragma once

#include "VizoBrush.h"
#include "VizoSize.h"
#include "VizoStrokeStyle.h"

struct VIZOChartFormatStroke {
    // A new brush is already clear: only the style needs setting.
    VIZOChartFormatStroke() { ResetStyle(); }

    void Reset()
    {
        m_dblWidth = 1.0;
        m_brLine.Clear();
        ResetStyle();
    }
    void ResetStyle()
    {
        m_strokeStyle = CVizoStrokeStyle(CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapRound, CVizoStrokeStyle::CapRound,
                                         CVizoStrokeStyle::JoinRound, 10.0f, CVizoStrokeStyle::DashSolid, 0.0f);
    }
    void CopyFrom(const VIZOChartFormatStroke& src)
    {
        m_brLine.CopyFrom(src.m_brLine);
        m_strokeStyle.CopyFrom(src.m_strokeStyle);
        m_sizeScaleRatio = src.m_sizeScaleRatio;
        m_dblWidth = src.m_dblWidth;
    }
    // The width as drawn: the larger scale factor applies.
    double GetDrawnWidth() const { return m_dblWidth * (m_sizeScaleRatio.cx > m_sizeScaleRatio.cy ? m_sizeScaleRatio.cx : m_sizeScaleRatio.cy); }

    double m_dblWidth = 1.0;
    CVizoStrokeStyle m_strokeStyle;
    CVizoBrush m_brLine;
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
};
