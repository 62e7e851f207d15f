// The circular progress indicator's colours, derived from the circular gauge's.
#pragma once

#include "VizoBrush.h"
#include "VizoColorSets.h"

struct CVizoCircularProgressIndicatorColors {
    // The visual manager's circular colours (theme 5).
    CVizoCircularProgressIndicatorColors();
    void SetFromCircularColors(const CVizoCircularGaugeColors& colors);

    CVizoBrush m_brFill;
    CVizoBrush m_brFrameOutline;
    CVizoBrush m_brValue;
    CVizoBrush m_brTrailingSign;
    CVizoBrush m_brLabel;
    CVizoBrush m_brProgressFill;
    CVizoBrush m_brProgressOutline;
    CVizoBrush m_brProgressFillGradient;
    CVizoBrush m_brProgressOutlineGradient;
    CVizoBrush m_brProgressFillNoncomplete;
    CVizoBrush m_brProgressOutlineNoncomplete;
};
