// What data labels show and where.
#pragma once

#include "String.h"
#include "VizoSize.h"

struct VIZOChartDataLabelSettings {
    VIZOChartDataLabelSettings() { Reset(); }
    // The number format and the scale ratio keep their values.
    void Reset();

    BOOL m_bShow = FALSE;
    int m_nPosition = 0;
    double m_dblAngle = 45;
    int m_nContent = 0;
    double m_dblDistance = 15;
    BOOL m_bShowLegendKey = FALSE;
    int m_nLegendKeySpacing = 3;
    BOOL m_bDrawConnector = TRUE;
    BOOL m_bUnderlineText = FALSE;
    BOOL m_bDrawBox = TRUE;
    BOOL m_bWrapText = FALSE;
    double m_dblWrapAspectRatio = 6.0;
    double m_dblWrapWidthDivisor = 1.2;
    CString m_strSeparator;
    // Empty: "%.9G".
    CString m_strFormat;
    BOOL m_bNoLabelClip = FALSE;
    CVizoSize m_sizeScaleRatio{1.0, 1.0};
};
