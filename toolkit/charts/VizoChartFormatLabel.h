// A text with the box behind it.
#pragma once

#include "VizoChartFormatArea.h"
#include "VizoTextFormat.h"

struct VIZOChartFormatLabel : public VIZOChartFormatArea {
    VIZOChartFormatLabel() { ResetLabel(); }
    VIZOChartFormatLabel(const VIZOChartFormatLabel& src) : VIZOChartFormatArea(src) { CopyLabel(src); }
    VIZOChartFormatLabel& operator=(const VIZOChartFormatLabel& src) { CopyFrom(src); return *this; }
    void SetScaleRatio(const CVizoSize& ratio, int nFlag = 0) override;

    void Reset() { VIZOChartFormatArea::Reset(); ResetLabel(); }
    void CopyFrom(const VIZOChartFormatLabel& src) { VIZOChartFormatArea::CopyFrom(src); CopyLabel(src); }
    // Thumbnails show the text at two thirds of its size; switching back
    // restores the size it had.
    void SetThumbnailMode(BOOL bThumbnail);

    CVizoTextFormat m_textFormat;
    CVizoBrush m_brText;
    BOOL m_bThumbnailMode = FALSE;
    float m_fNormalFontSize = 0;
    double m_dblWrapWidth = 0;

private:
    void ResetLabel();
    void CopyLabel(const VIZOChartFormatLabel& src);
};
