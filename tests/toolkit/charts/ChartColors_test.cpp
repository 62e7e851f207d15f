// Colour schemes: element brushes from theme types and series colour sets.
#include <gtest/gtest.h>

#include "VizoChartColorScheme.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoGlobalData.h"

namespace {
// The colour is taken by value, so the caller's base colour stays as it was.
CVizoColor Darker(CVizoColor c, double r)
{
    c.MakeDarker(r);
    return c;
}

// Looks up the fill brush of one series and checks that the scheme answers with the same index.
// The reference does not point into the local struct, which holds pointers, but to the brush
// behind it, so use it before the scheme is rebuilt. Needs a type with series colours: for an
// unknown one the lookup gives -1 and no brush to dereference.
const CVizoBrush& SeriesFill(CVizoChartColorScheme& scheme, int index, int gradient = -1)
{
    VIZOChartSeriesBrushes brushes;
    EXPECT_EQ(scheme.GetSeriesBrushes(brushes, index, gradient), index);
    return *brushes.m_br[VIZOSeriesColors::Fill];
}
}

TEST(ChartColors, SeriesPastTheBaseColoursGetDarkerSteps)
{
    struct Case {
        int type, base, series;
        double darker;
    };
    // Darkening grows by 0.15 each time the base colours run out. Type 6 has one base, so series 1
    // is 0.15 darker and series 2 is 0.30. Type 33 has three, so series 3, 4 and 5 go back to
    // bases 0, 1 and 2. Type 22 has five, so series 7 uses base 2.
    const Case cases[] = {{6, 0, 1, 0.15}, {6, 0, 2, 0.30}, {33, 0, 3, 0.15}, {33, 1, 4, 0.15}, {33, 2, 5, 0.15}, {22, 2, 7, 0.15}};
    for (const Case& c : cases) {
        CVizoChartColorScheme scheme(c.type);
        // The base colour is copied before the second lookup, which may add an entry to the
        // scheme.
        const CVizoColor base = SeriesFill(scheme, c.base).GetColor();
        const CVizoColor fill = SeriesFill(scheme, c.series).GetColor();
        SCOPED_TRACE(testing::Message() << "type " << c.type << " series " << c.series);
        // Comparing as COLORREF looks at the 8-bit red, green and blue alone, so opacity plays no
        // part.
        EXPECT_EQ(static_cast<COLORREF>(fill), static_cast<COLORREF>(Darker(base, c.darker)));
    }
}

TEST(ChartColors, FlatThemesFillSolidAndTheLineDefaultsToTheFill)
{
    for (int type : {22, 30, 38}) {
        CVizoChartColorScheme scheme(type);
        EXPECT_TRUE(scheme.m_bFlat);
        // Gradient 5 is asked for, but a flat theme answers with 0, a solid fill. The type 0
        // scheme below is asked the same and does give 5, which shows that the request itself
        // works.
        EXPECT_EQ(SeriesFill(scheme, 0, 5).GetGradientType(), 0) << type;
    }
    CVizoChartColorScheme gradient(0);
    EXPECT_FALSE(gradient.m_bFlat);
    EXPECT_EQ(SeriesFill(gradient, 0, 5).GetGradientType(), 5);

    CVizoChartColorScheme type6(6);
    VIZOChartSeriesBrushes brushes;
    type6.GetSeriesBrushes(brushes, 0, 0);
    EXPECT_FALSE(brushes.m_br[VIZOSeriesColors::Line]->IsEmpty());
}

TEST(ChartColors, ElementBrushesFollowTheThemeRow)
{
    CVizoChartColorScheme scheme(0);
    // Type 0 has no text colour: every text takes the line colour, black.
    for (int i : {CVizoChartThemeColors::TitleText, CVizoChartThemeColors::LegendText, CVizoChartThemeColors::DataTableText,
                  CVizoChartThemeColors::AxisNameText})
        EXPECT_EQ(static_cast<COLORREF>(scheme.Brush(i).GetColor()), RGB(0, 0, 0)) << i;
    EXPECT_EQ(static_cast<COLORREF>(scheme.Brush(CVizoChartThemeColors::ChartFill).GetColor()), RGB(255, 255, 255));
    EXPECT_TRUE(scheme.Brush(CVizoChartThemeColors::ChartLine).IsEmpty());
    EXPECT_DOUBLE_EQ(scheme.Brush(CVizoChartThemeColors::SelectionFill).GetOpacity(), 0.5);
    EXPECT_TRUE(scheme.Brush(CVizoChartThemeColors::PlotLine).IsEqual(scheme.Brush(CVizoChartThemeColors::GridLineMajor)));

    CVizoChartColorScheme dark(7);
    EXPECT_EQ(static_cast<COLORREF>(dark.Brush(CVizoChartThemeColors::TitleText).GetColor()), RGB(0xDA, 0xA5, 0x20));

    // An unknown type keeps the element brushes and has no series colours.
    scheme.Build(39);
    EXPECT_EQ(static_cast<COLORREF>(scheme.Brush(CVizoChartThemeColors::ChartFill).GetColor()), RGB(255, 255, 255));
    // A fresh struct, so the null pointer below shows that a failed lookup hands out no brush.
    VIZOChartSeriesBrushes brushes;
    EXPECT_EQ(scheme.GetSeriesBrushes(brushes, 0, 0), -1);
    EXPECT_EQ(brushes.m_br[0], nullptr);
}

TEST(ChartColors, VariationsAreMadeOnDemandAndCopyTheOpacity)
{
    CVizoChartColorScheme scheme(22);
    // Asking for series 12 fills that entry alone and leaves 5 to 11 null. Code that walks
    // m_SeriesColors must therefore expect gaps after the base colours.
    SeriesFill(scheme, 12);
    for (int i = 5; i < 12; i++) EXPECT_EQ(scheme.m_SeriesColors.GetAt(i), nullptr) << i;
    ASSERT_NE(scheme.m_SeriesColors.GetAt(12), nullptr);
    SeriesFill(scheme, 7);
    EXPECT_NE(scheme.m_SeriesColors.GetAt(7), nullptr);

    // Series 6 has not been asked for yet. It is made after this call from base 1, so it shows
    // that a new variation takes over the changed opacity and not the theme's own.
    scheme.SetSeriesOpacity(0.5);
    EXPECT_DOUBLE_EQ(SeriesFill(scheme, 0).GetOpacity(), 0.5);
    EXPECT_DOUBLE_EQ(SeriesFill(scheme, 6).GetOpacity(), 0.5) << "a later variation copies its base entry";
    // Building again, even with the same type, drops the opacity set by hand.
    scheme.Build(22);
    EXPECT_DOUBLE_EQ(SeriesFill(scheme, 0).GetOpacity(), 1.0);
}

TEST(ChartColors, ChartSeriesTakeOwnBrushesFirst)
{
    CVizoChartVisualObject chart;
    // FALSE asks for a series that is already there: a new chart starts with series 0. The second
    // one has to be created with TRUE.
    CVizoChartSeries* pSeries = chart.GetSeries(0, FALSE);
    chart.GetSeries(1, TRUE);
    // Sets the fill alone, so the marker fill checked below has to be supplied in some other way
    // than by this line.
    pSeries->GetSeriesFormat().m_elementFormat.m_brFill.SetColor(CVizoColor(1, 0, 0, 1));
    VIZOChartSeriesBrushes brushes;
    EXPECT_EQ(pSeries->GetColors(brushes, -1), 0);
    EXPECT_EQ(static_cast<COLORREF>(brushes.m_br[VIZOSeriesColors::Fill]->GetColor()), RGB(255, 0, 0));
    EXPECT_FALSE(brushes.m_br[VIZOSeriesColors::MarkerFill]->IsEmpty());

    VIZOChartSeriesBrushes second;
    EXPECT_EQ(chart.GetSeries(1)->GetColors(second, -1), 1);
    // The second series has no brush of its own and shows the scheme's colour, so the red of the
    // first has not spread.
    EXPECT_EQ(static_cast<COLORREF>(second.m_br[VIZOSeriesColors::Fill]->GetColor()), RGB(0xCD, 0x5C, 0x5C));

    EXPECT_EQ(chart.GetColor(CVizoPoint(), 2), RGB(0, 0, 0));
    // -1 means there is no colour for this request. It cannot be mistaken for one, since RGB()
    // leaves the top byte zero.
    EXPECT_EQ(chart.GetColor(CVizoPoint(), 4), static_cast<COLORREF>(-1));
}

TEST(ChartColors, SelectingASavedThemeOverlaysItsBrushes)
{
    CVizoChartVisualObject chart;
    // The result is the index of the added theme: 1, because the default theme takes 0.
    EXPECT_EQ(chart.AddColorTheme(5), 1) << "an empty list first gets a default theme";
    EXPECT_EQ(chart.GetColorThemeCount(), 2);
    ASSERT_TRUE(chart.SetColorTheme(0));
    chart.GetColors().Brush(CVizoChartThemeColors::ChartFill).SetColor(CVizoColor(0, 0, 1, 1));
    // The brush was changed in the chart's live colours; this stores it in the selected theme, 0.
    // Theme 1 must stay white, and coming back to 0 must bring the blue again.
    chart.SaveColorTheme();
    ASSERT_TRUE(chart.SetColorTheme(1));
    EXPECT_EQ(static_cast<COLORREF>(chart.GetColors().Brush(CVizoChartThemeColors::ChartFill).GetColor()), RGB(255, 255, 255));
    ASSERT_TRUE(chart.SetColorTheme(0));
    EXPECT_EQ(static_cast<COLORREF>(chart.GetColors().Brush(CVizoChartThemeColors::ChartFill).GetColor()), RGB(0, 0, 255));
    // Two themes have the indexes 0 and 1, so 2 is refused.
    EXPECT_FALSE(chart.SetColorTheme(2));
}

TEST(ChartColors, VisualManagerColoursReplaceTheThemeElements)
{
    CVizoChartVisualObject chart;
    // TRUE takes the element colours from the visual manager's global data instead of the theme
    // row.
    chart.SetColors(22, TRUE);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoChartColorScheme& colors = chart.GetColors();
    EXPECT_EQ(static_cast<COLORREF>(colors.Brush(CVizoChartThemeColors::ChartFill).GetColor()), gd.m_clrBarWindow);
    EXPECT_EQ(static_cast<COLORREF>(colors.Brush(CVizoChartThemeColors::TitleText).GetColor()), gd.m_clrWindowText)
        << "no text colour: the line colour";
    EXPECT_TRUE(colors.m_bFlat) << "series colours still come from the theme type";
    // An emptied brush makes the refresh visible: it is filled again just when
    // OnChangeVisualManager really rebuilds the elements. The check reads it through the reference
    // taken earlier, so the scheme object has to stay the same one.
    chart.GetColors().Brush(CVizoChartThemeColors::ChartFill).Clear();
    chart.OnChangeVisualManager();
    EXPECT_FALSE(colors.Brush(CVizoChartThemeColors::ChartFill).IsEmpty());
}
