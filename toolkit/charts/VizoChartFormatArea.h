// Fill, outline and padding of a chart area; also the wall format of a 3D
// diagram, which reads the further brushes and strokes.
#pragma once

#include "VizoChartFormatStroke.h"
#include "VizoChartShadowSettings.h"

struct VIZOChartFormatArea {
    enum { BrushCount = 13, StrokeCount = 3 };

    // Members start as Reset leaves them: a new record has nothing to reset.
    VIZOChartFormatArea() = default;
    VIZOChartFormatArea(const VIZOChartFormatArea& src) { CopyFrom(src); }
    VIZOChartFormatArea& operator=(const VIZOChartFormatArea& src) { CopyFrom(src); return *this; }
    virtual ~VIZOChartFormatArea() = default;
    virtual void SetScaleRatio(const CVizoSize& ratio, int nFlag = 0);

    void Reset();
    void CopyFrom(const VIZOChartFormatArea& src);

    // Brush i of the thirteen: fill, dark, light, darker, then the wall brushes.
    CVizoBrush& GetBrush(int i);
    VIZOChartFormatStroke& GetStroke(int i) { return i == 0 ? m_outline : m_arExtraStrokes[i - 1]; }

    CVizoBrush m_brFill;
    CVizoBrush m_brFillDark;
    CVizoBrush m_brFillLight;
    CVizoBrush m_brFillDarker;
    CVizoBrush m_arExtraBrushes[BrushCount - 4];
    VIZOChartFormatStroke m_outline;
    VIZOChartFormatStroke m_arExtraStrokes[StrokeCount - 1];
    VIZOChartShadowSettings m_shadow;
    CVizoSize m_sizePadding{3.0, 3.0};
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
};
