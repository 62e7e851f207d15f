// Data label format: the label box and its settings.
#pragma once

#include "VizoChartDataLabelSettings.h"
#include "VizoChartFormatLabel.h"

struct VIZOChartFormatDataLabel : public VIZOChartFormatLabel {
    VIZOChartFormatDataLabel() { ResetBox(); }
    VIZOChartFormatDataLabel(const VIZOChartFormatDataLabel& src) : VIZOChartFormatLabel(src) { CopySettings(src); }
    VIZOChartFormatDataLabel& operator=(const VIZOChartFormatDataLabel& src) { CopyFrom(src); return *this; }
    void SetScaleRatio(const CVizoSize& ratio, int nFlag = 0) override;

    void Reset() { VIZOChartFormatLabel::Reset(); m_settings.Reset(); ResetBox(); }
    // Angle -1 and content 0 of the source are "not given": ours stay.
    void CopyFrom(const VIZOChartFormatDataLabel& src) { VIZOChartFormatLabel::CopyFrom(src); CopySettings(src); }

    VIZOChartDataLabelSettings m_settings;

private:
    void ResetBox();
    void CopySettings(const VIZOChartFormatDataLabel& src);
};
