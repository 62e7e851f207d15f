// The colours in effect of a chart: element brushes and series colour sets
// built from a theme type, or element colours from the visual manager.
#pragma once

#include "VizoChartSeriesColorList.h"
#include "VizoChartThemeColors.h"

class CVizoChartColorScheme : public CVizoChartThemeColors {
public:
    enum { ThemeTypeCount = 39 };

    explicit CVizoChartColorScheme(int nThemeType = 0);

    // An unknown type keeps the element brushes and empties the base sets.
    void Build(int nThemeType);
    void ApplyElementColors(CVizoColor clrBackground, CVizoColor clrLine, CVizoColor clrText, CVizoColor clrSelection, CVizoColor clrPlot,
                            double dblFactor, BOOL bDark);
    int GetSeriesBrushes(VIZOChartSeriesBrushes& brushes, int nColorIndex, int nGradientType);
    void SetSeriesOpacity(double dblOpacity);
    int GetThemeType() const { return m_nThemeType; }

    double m_dblVariationFactor = 0.15;
    VIZOSeriesColors m_SeriesBase[5];
    int m_nThemeType = 0;
    CVizoChartSeriesColorList m_SeriesColors;
    double m_dblSeriesOpacity = 1.0;
    BOOL m_bFlat = FALSE;
    BOOL m_bVisualManagerColors = FALSE;

private:
    void ApplyWallBrushes(BOOL bDark);
};
