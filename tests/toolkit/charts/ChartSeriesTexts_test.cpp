// Series texts: data label contents, legend labels, data table values,
// tooltips, label angle and distance, and the legend entry rules.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "VizoChartTrendFormula.h"

// Points 0 to 2 hold Y 10, 2.5 and 4. Expected texts are whole strings, so part order, the ": "
// after a number and the ", " between parts are all pinned.
TEST(ChartSeriesTexts, ContentFlagsBuildTheTextInTableOrder)
{
    // With 0x400 the point's number, index + 1, leads: alone it is "3" for index 2, and before
    // other parts it ends in a colon, as in "2: 2.5". A part with nothing to show takes its
    // separator with it, so an empty name gives "10" and not ", 10". Content 0 gives the same text
    // as the Y value alone.
    const struct {
        DWORD content;
        const wchar_t* name;
        int index;
        const wchar_t* text;
    } cases[] = {
        {0x400, L"North", 2, L"3"},
        {0x400 | 0x4, L"North", 1, L"2: 2.5"},
        {0x1 | 0x4, L"North", 0, L"North, 10"},
        {0x1 | 0x4, L"", 0, L"10"},
        {0, L"North", 0, L"10"},
        {0x10, L"North", 1, L"2"},
        {0x8, L"North", 0, L"0%"},
        {0x1 | 0x20, L"North", 2, L"North, 7"},
        {0x1 | 0x20, L"North", 0, L"North"},
        {0x400 | 0x1 | 0x4, L"North", 2, L"3: North, 4"},
    };
    for (const auto& c : cases) {
        ChartAxisFixture f;
        f.series->SetName(c.name);
        f.series->AddDataPointY(10);
        f.series->AddDataPointY(2.5);
        f.series->AddDataPointY(4);
        CVizoChartValue y1(7);
        // Only point 2 gets a component 3. So 0x1 | 0x20 reads "North, 7" there but plain "North"
        // at index 0, where that component was not set.
        f.series->SetDataPointValue(2, y1, 3);
        CString text;
        EXPECT_TRUE(f.series->FormatDataPointText(c.index, c.content, text));
        EXPECT_EQ(text, CString(c.text)) << "content " << c.content;
    }
    // Percentages come from component 1; the separator is the settings'.
    ChartAxisFixture f;
    f.series->SetName(L"N");
    // The Y value comes first in this call and component 1 second, so the percentage is made from
    // 12.345 and not from 1.
    f.series->AddDataPointYX(1, 12.345);
    f.series->GetSeriesFormat().m_dataLabelFormat.m_settings.m_strSeparator = L" | ";
    CString text;
    f.series->FormatDataPointText(0, 0x1 | 0x8, text);
    EXPECT_EQ(text, CString(L"N | 12.3%"));
    // A missing X axis formats nothing.
    f.series->SetAxis(nullptr, 0);
    text.Empty();
    EXPECT_FALSE(f.series->FormatDataPointText(0, 0x4, text));
}

TEST(ChartSeriesTexts, DataTableValuesRoundToTheDecimalsAsked)
{
    // Decimals of -1 leave the value unrounded, and 5 adds no trailing zero to 1234.5678. With
    // content 2 the value is not part of the text, so the decimals change nothing.
    const struct {
        int decimals;
        int content;
        const wchar_t* text;
    } cases[] = {{-1, 0, L"1234.5678"}, {2, 0, L"1234.57"}, {0, 0, L"1235"}, {5, 0, L"1234.5678"},
                 {2, 2, L"1"}, {2, 3, L"1: 1234.57"}};
    for (const auto& c : cases) {
        ChartAxisFixture f;
        f.series->AddDataPointY(1234.5678);
        f.series->GetSeriesFormat().m_nValueTextContent = c.content;
        CString text;
        EXPECT_TRUE(f.series->GetDataTableText(0, text, c.decimals));
        EXPECT_EQ(text, CString(c.text)) << c.decimals << " decimals, content " << c.content;
    }
    // A fresh fixture has no points, so even index 0 is out of range.
    ChartAxisFixture f;
    CString text;
    EXPECT_FALSE(f.series->GetDataTableText(0, text, -1)) << "no point";
    // A value format that does not take one number falls back to the plain one.
    f.series->AddDataPointY(2);
    // In a printf-style call both %s and %n take a pointer, so a double must not reach them. The
    // plain "2" shows that this format was not used.
    f.series->GetSeriesFormat().m_strValueFormat = L"%s%n";
    EXPECT_TRUE(f.series->GetDataTableText(0, text, -1));
    EXPECT_EQ(text, CString(L"2"));
}

TEST(ChartSeriesTexts, TooltipsNameTheSeriesAndBothAxisLabels)
{
    ChartAxisFixture f;
    for (double v : {1.0, 5.0, 7.0}) f.series->AddDataPointY(v);
    f.Scale({1, 5, 7});
    CString title, text;
    EXPECT_TRUE(f.series->GetDataPointToolTip(2, title, text));
    EXPECT_EQ(title, CString(L"Series"));
    // The expected labels are asked of the axes themselves, so the test holds whatever number
    // format they use. Point 2 was added without an X and stands at 3, its index + 1.
    CString sx, sy;
    f.x->GetLabelText(3, sx);
    f.y->GetLabelText(7, sy);
    EXPECT_EQ(text, CString(L"X: ") + sx + L"\nY: " + sy);
    f.series->SetName(L"Sales");
    EXPECT_TRUE(f.series->GetDataPointToolTip(0, title, text));
    EXPECT_EQ(title, CString(L"Sales"));
    // An empty value shows no tooltip text.
    f.series->AddEmptyDataPoint();
    // Both strings still hold the previous tooltip. Without clearing them, the check below could
    // not tell an untouched output from a stale one.
    title.Empty();
    text.Empty();
    EXPECT_TRUE(f.series->GetDataPointToolTip(3, title, text));
    EXPECT_TRUE(title.IsEmpty() && text.IsEmpty());
}

TEST(ChartSeriesTexts, LegendEntriesFollowColourEachPointAndFormulas)
{
    ChartAxisFixture f;
    for (int i = 0; i < 5; i++) f.series->AddDataPointY(i + 1);
    f.series->SetName(L"S");
    EXPECT_EQ(f.series->GetLegendEntryCount(), 1);
    CString label;
    // Index 9 is past the five points, yet the label is the series name: with a single entry for
    // the whole series the index plays no part.
    f.series->GetDataPointLegendLabel(9, label);
    EXPECT_EQ(label, CString(L"S"));
    f.series->SetColorEachPoint(TRUE);
    EXPECT_EQ(f.series->GetLegendEntryCount(), 5);
    EXPECT_TRUE(f.series->IsLegendEntryVisible(4));
    // Per-point labels use the default legend content (the X value).
    f.series->GetDataPointLegendLabel(1, label);
    EXPECT_EQ(label, CString(L"2"));
    // A formula drawing its own curve has one entry.
    auto* pTrend = new CVizoChartTrendFormula;
    pTrend->SetTrendKind(ChartTrendLinear);
    f.series->SetFormula(pTrend);
    // Colouring each point is still on here, so the drop from 5 entries to 1 comes from the
    // formula alone.
    EXPECT_EQ(f.series->GetLegendEntryCount(), 1);
    EXPECT_TRUE(f.series->IsLegendEntryVisible(0));
    EXPECT_FALSE(f.series->IsLegendEntryVisible(1));
}

TEST(ChartSeriesTexts, LabelAngleAndDistanceFromThePointOrItsFormat)
{
    ChartAxisFixture f;
    f.series->AddDataPointY(1);
    // An existing point answers 45 without any setting made here; an index without a point answers
    // 0.
    EXPECT_EQ(f.series->GetDataLabelAngle(0), 45);
    EXPECT_EQ(f.series->GetDataLabelAngle(5), 0);
    // This is a reference, so the change below lands in the series' own format, which point 0 is
    // then measured by.
    VIZOChartDataLabelSettings& s = f.series->GetSeriesFormat().m_dataLabelFormat.m_settings;
    s.m_sizeScaleRatio = CVizoSize(1.5, 2.0);
    EXPECT_EQ(f.series->GetDataLabelDistance(0), 30);
    EXPECT_EQ(f.series->GetDataLabelDistance(-1), 0);
}
