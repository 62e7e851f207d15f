// The 42 element brushes of a chart colour theme.
#pragma once

#include "VizoBrush.h"

// Holds one chart theme as a fixed array of 42 brushes indexed by the enum. Copy construction and
// assignment both go through CopyBrushes with its two skip flags off, and code that merges themes
// calls it directly with one flag set.
class CVizoChartThemeColors {
public:
    // Values 8 and 9 have no name.
    enum { ChartFill = 0, ChartLine = 1, PlotFill = 2, PlotLine = 3, TitleText = 4, TitleFill = 5, TitleLine = 6, ReportedText = 7,
           LegendFill = 10, LegendLine = 11, LegendText = 12, SelectionFill = 13, SelectionLine = 14, FrameLine = 15, GridLineMajor = 16,
           GridLineMinor = 17, Interlace1 = 18, Interlace1Alt = 19, Interlace2 = 20, Interlace2Alt = 21, WallA = 22, WallB = 23, WallC = 24,
           WallAShades = 25, WallBShades = 28, WallCShades = 31, AxisLabelFill = 34, AxisLabelLine = 35, DataTableText = 36,
           AxisNameFill = 37, AxisNameLine = 38, AxisNameText = 39, Gradient1 = 40, Gradient2 = 41, Count = 42 };

    CVizoChartThemeColors() = default;
    CVizoChartThemeColors(const CVizoChartThemeColors& src) { CopyBrushes(src, FALSE, FALSE); }
    CVizoChartThemeColors& operator=(const CVizoChartThemeColors& src) { CopyBrushes(src, FALSE, FALSE); return *this; }
    virtual ~CVizoChartThemeColors() = default;

    void CopyBrushes(const CVizoChartThemeColors& src, BOOL bSkipEmptySource, BOOL bSkipEmptyTarget);
    // The index isn't checked and must be 0 to 41.
    CVizoBrush& Brush(int i) { return m_br[i]; }
    const CVizoBrush& Brush(int i) const { return m_br[i]; }

    CVizoBrush m_br[Count];
};
