// The options of the circular progress indicator: mode, ring shape and
// width, direction and the value text.
#pragma once

#include "AfxWin.h"

// An enum class does not turn into an int by itself, so code that puts one of these values into
// the int field m_Shape has to cast it.
enum class CVizoCircularProgressIndicatorShape : int {
    Ring = 0,
    Dots = 1,
    Spokes = 2,
    Segments = 3,
    GradientRing = 4,
    OrbitingDots = 5,
};

struct CVizoCircularProgressIndicatorOptions {
    BOOL m_bMarqueeStyle = FALSE;
    double m_dblProgressWidth = 0.0;
    int m_Shape = 0;
    BOOL m_bFadeColor = TRUE;
    BOOL m_bFadeSize = FALSE;
    BOOL m_bClockwise = TRUE;
    // A printf format for one double: 42.4 becomes "42%", because %1.0f rounds to no decimals and
    // the doubled percent sign prints one.
    CString m_strLabelFormat{_T("%1.0f%%")};
    CString m_strTrailingSign;
    double m_dblTrailingSignRatio = 0.5;
    BOOL m_bTrailingSignOnBaseline = TRUE;

    // Compares field by field, the doubles exactly. A new option must be added here too, or two
    // sets that differ only in it count as equal.
    bool operator==(const CVizoCircularProgressIndicatorOptions& o) const
    {
        return m_bMarqueeStyle == o.m_bMarqueeStyle && m_dblProgressWidth == o.m_dblProgressWidth &&
               m_Shape == o.m_Shape && m_bFadeColor == o.m_bFadeColor && m_bFadeSize == o.m_bFadeSize &&
               m_bClockwise == o.m_bClockwise && m_strLabelFormat == o.m_strLabelFormat &&
               m_strTrailingSign == o.m_strTrailingSign && m_dblTrailingSignRatio == o.m_dblTrailingSignRatio &&
               m_bTrailingSignOnBaseline == o.m_bTrailingSignOnBaseline;
    }
    bool operator!=(const CVizoCircularProgressIndicatorOptions& o) const { return !(*this == o); }
};
