// Value cells, data points and the format records' reset and copy rules.
#include <gtest/gtest.h>

#include "Exception.h"
#include "VizoChartDataPoint.h"
#include "VizoChartFormatDataTable.h"
#include "VizoChartFormatSeries.h"

// Pins down how chart value cells, data points and format records store, hide, reset and copy
// their contents. The cell array comes first, then the data point that reads through a stored
// array and an animated one, then the records, where a copy or reset may leave some fields alone.
// Each test builds its own local objects, so none depends on another having run.
TEST(ChartValues, ValueArrayGrowsWithEmptyCellsAndRejectsNegativeIndex)
{
    CVizoChartValueArray values;
    EXPECT_TRUE(values.IsAllEmpty());
    values.SetValue(3, CVizoChartValue(7.5));
    ASSERT_EQ(values.GetSize(), 4);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(values[i].IsEmpty()) << i;
    EXPECT_FALSE(values.IsAllEmpty());
    // Reading past the end yields an empty cell instead of throwing; of the accesses tried here,
    // just the write at -1 throws.
    EXPECT_TRUE(values.GetValue(10).IsEmpty());
    bool thrown = false;
    try {
        values.SetValue(-1, CVizoChartValue(1.0));
    } catch (CInvalidArgException* e) {
        thrown = true;
        // The exception arrives as a pointer, so the handler that ends its journey has to release
        // it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    // The result is 4, the size of the array, although one cell alone held a value.
    EXPECT_EQ(values.SetAllEmpty(TRUE), 4);
    EXPECT_TRUE(values.IsAllEmpty());
    // Emptying marks the cell but leaves its number behind, so test IsEmpty before trusting
    // m_dblValue.
    EXPECT_EQ(values[3].m_dblValue, 7.5);
}

TEST(ChartValues, DataPointReadsAnimatedCellsWhileAnyIsFilled)
{
    CVizoChartDataPoint point(10.0, 0);
    point.SetComponentValue(CVizoChartValue(4.0), 1);
    EXPECT_EQ(point.GetComponentValue(1).GetValue(), 4.0);

    // One filled animated cell switches all reads to the animated array. That array has just index
    // 0 now, so component 1 reads empty even though 4.0 is still stored.
    point.m_arAnimatedValues.SetValue(0, CVizoChartValue(2.0));
    EXPECT_TRUE(point.GetComponentValue(1).IsEmpty()) << "shorter animated array reads empty";
    point.m_arAnimatedValues.SetValue(1, CVizoChartValue(3.0));
    EXPECT_EQ(point.GetComponentValue(1).GetValue(), 3.0);
    EXPECT_EQ(point.GetStoredValue(1).GetValue(), 4.0);

    // Writing a component empties the animated cells; otherwise the read below would still give
    // the animated 2.0 instead of 5.0.
    point.SetComponentValue(CVizoChartValue(5.0), 0);
    EXPECT_TRUE(point.m_arAnimatedValues.IsAllEmpty());
    EXPECT_EQ(point.GetComponentValue(0).GetValue(), 5.0);
}

TEST(ChartValues, DataPointCopyDropsOwnFormatWhenSourceHasNone)
{
    VIZOChartFormatSeries format;
    format.m_nCurveType = 3;
    CVizoChartDataPoint withFormat(L"A", 1.0, 0, 7, &format);
    ASSERT_NE(withFormat.GetFormat(), nullptr);
    EXPECT_EQ(withFormat.GetFormat()->m_nCurveType, 3);
    EXPECT_EQ(withFormat.GetCategoryName(), CString(L"A"));

    CVizoChartDataPoint plain(2.0);
    // The copy takes over the lack of a format too, so curve type 3 must not linger on the point.
    withFormat.CopyFrom(plain);
    EXPECT_EQ(withFormat.GetFormat(), nullptr);
    EXPECT_EQ(withFormat.GetStoredValue(0).GetValue(), 2.0);

    CVizoChartDataPoint copy(CVizoChartDataPoint(L"B", 1.0, 0, 0, &format));
    ASSERT_NE(copy.GetFormat(), nullptr);
    EXPECT_EQ(copy.GetCategoryName(), CString(L"B"));
}

TEST(ChartValues, DataLabelCopyKeepsTargetAngleAndContentWhenSourceLeavesThemUnset)
{
    VIZOChartFormatDataLabel target, source;
    target.m_settings.m_dblAngle = 30;
    target.m_settings.m_nContent = 5;
    // An angle of -1 and a content of 0 mean "not set" and leave the target's 30 and 5 alone,
    // while the distance of 40 is copied.
    source.m_settings.m_dblAngle = -1;
    source.m_settings.m_nContent = 0;
    source.m_settings.m_dblDistance = 40;
    target.CopyFrom(source);
    EXPECT_EQ(target.m_settings.m_dblAngle, 30);
    EXPECT_EQ(target.m_settings.m_nContent, 5);
    EXPECT_EQ(target.m_settings.m_dblDistance, 40);

    VIZOChartFormatSeries seriesTarget, seriesSource;
    seriesTarget.m_nValueTextContent = 2;
    seriesTarget.CopyFrom(seriesSource);
    EXPECT_EQ(seriesTarget.m_nValueTextContent, 2);
}

TEST(ChartValues, LabelThumbnailModeAndResetSizes)
{
    VIZOChartFormatLabel label;
    EXPECT_FLOAT_EQ(label.m_textFormat.GetFontSize(), 12.0f);
    EXPECT_EQ(label.m_textFormat.GetTextAlignment(), CVizoTextFormat::AlignCenter);
    label.SetThumbnailMode(TRUE);
    EXPECT_FLOAT_EQ(label.m_textFormat.GetFontSize(), 8.0f);
    label.SetThumbnailMode(FALSE);
    EXPECT_FLOAT_EQ(label.m_textFormat.GetFontSize(), 12.0f);
    EXPECT_EQ(label.m_fNormalFontSize, 0.0f);

    // Setting the flag directly leaves the font untouched; Reset must then pick 8 instead of 12
    // from the flag.
    label.m_bThumbnailMode = TRUE;
    label.Reset();
    EXPECT_FLOAT_EQ(label.m_textFormat.GetFontSize(), 8.0f);
}

TEST(ChartValues, SeriesFormatScaleRatioReachesNestedFormats)
{
    VIZOChartFormatSeries format;
    const CVizoSize ratio(2.0, 1.5);
    // A single call on the series format has to reach each nested record, since they hold their
    // own copy of the ratio.
    format.SetScaleRatio(ratio);
    EXPECT_EQ(format.m_markerFormat.m_sizeScaleRatio, ratio);
    EXPECT_EQ(format.m_elementFormat.m_outline.m_sizeScaleRatio, ratio);
    EXPECT_EQ(format.m_legendLabelFormat.m_sizeScaleRatio, ratio);
    EXPECT_EQ(format.m_dataLabelFormat.m_settings.m_sizeScaleRatio, ratio);
    EXPECT_EQ(format.m_sizeScaleRatio, ratio);
    EXPECT_DOUBLE_EQ(format.m_elementFormat.m_outline.GetDrawnWidth(), 2.0);
}

TEST(ChartValues, RecordDefaults)
{
    VIZOChartFormatDataLabel dataLabel;
    EXPECT_EQ(dataLabel.m_sizePadding, CVizoSize(3.0, 1.0));
    EXPECT_EQ(dataLabel.m_settings.m_strSeparator, CString(L", "));
    VIZOChartFormatDataTable table;
    EXPECT_EQ(table.m_sizePadding, CVizoSize(3.0, 2.0));
    EXPECT_TRUE(table.m_bFitValuePrecision);
    VIZOChartFormatStroke stroke;
    EXPECT_EQ(stroke.m_strokeStyle.GetLineJoin(), CVizoStrokeStyle::JoinRound);
    EXPECT_EQ(stroke.m_strokeStyle.GetStartCap(), CVizoStrokeStyle::CapRound);
    VIZOChartFormatSeries series;
    EXPECT_EQ(series.m_nLegendContent, 1);
    EXPECT_EQ(series.m_markerFormat.m_nSize, 7);
}
