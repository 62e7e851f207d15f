// The data table: when a chart can show one, its size, its columns from the
// X axis' value walk, its cells and their precision, and its hit test.
#include <gtest/gtest.h>

#include "ChartAxisTestSupport.h"
#include "RecordingGraphicsManager.h"
#include "VizoChartAxisX.h"
#include "VizoChartHitInfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every character 8 pixels wide, every line 16 high; keeps the texts drawn.
class CTableTextManager : public CRecordingGraphicsManager {
public:
    // Fixed sizes make every expected width simple arithmetic, whatever fonts are installed:
    // "1234.5678" has 9 characters and is 72 wide.
    CVizoSize GetTextSize(const CString& text, const CVizoTextFormat&, double, BOOL) override
    {
        return CVizoSize(8.0 * text.GetLength(), 16);
    }
    void DrawText(const CString& text, const CVizoRect& r, const CVizoTextFormat& format, const CVizoBrush& brush) override
    {
        // The base class still records the call, so Ops() keeps working next to the lists here.
        CRecordingGraphicsManager::DrawText(text, r, format, brush);
        texts.push_back(text);
        // Entry n belongs to texts[n]. It is read at the time of the call, so later changes to the
        // format do not matter.
        alignments.push_back(format.GetTextAlignment());
    }
    std::vector<CString> texts;
    std::vector<int> alignments;
};

// Five categories over x 100 .. 700, two rows.
struct TableFixture : ChartAxisFixture {
    // The scale from 1 to 6 has five intervals over 600 pixels, so a category is 120 wide and
    // holds even the 72 pixel text in full. The second series is left without a name on purpose of
    // the header checks below, and the layout comes last because it reads the data.
    TableFixture()
    {
        chart.SetRect(CVizoRect(0, 0, 800, 600));
        chart.m_rectPlotArea = CVizoRect(100, 50, 700, 450);
        series->SetName(L"North");
        for (double v : {1.5, 2.25, 3.0, 1234.5678, 5.0}) series->AddDataPointY(v);
        second = chart.GetSeries(1, TRUE);
        for (double v : {10.0, 20.0, 30.0, 40.0, 50.0}) second->AddDataPointY(v);
        LayOut(1, 6);
    }
    // The limits and the unit are set before the scale is worked out, since CalcScale uses them.
    // Call it again with other limits to zoom.
    void LayOut(double dblMin, double dblMax)
    {
        // Below a table the categories sit between the ticks.
        x->SetValuesBetweenTicks(TRUE);
        x->SetFixedMinimum(dblMin);
        x->SetFixedMaximum(dblMax);
        x->SetMajorUnit(1, TRUE);
        x->CalcDataRange();
        x->CalcScale(nullptr);
        y->CalcDataRange();
        y->CalcScale(nullptr);
    }
    CVizoChartSeries* second = nullptr;
};

} // namespace

TEST(ChartDataTable, ShownOnlyUnderAHorizontalCategoryAxisIn2D)
{
    // Each row makes one change to a fresh fixture. The first changes nothing and proves that the
    // fixture can show a table, so each later refusal comes from its own change.
    const struct {
        const char* what;
        void (*change)(TableFixture&);
        bool shown;
    } cases[] = {
        {"line chart", [](TableFixture&) {}, true},
        {"X values", [](TableFixture& f) { f.series->AddDataPointYX(1, 7); }, false},
        {"bubble", [](TableFixture& f) { f.chart.SetChartType(ChartCategoryBubble, 1, FALSE); }, false},
        {"3D", [](TableFixture& f) { f.chart.SetChartType(ChartCategoryLine3D, 1, FALSE); }, false},
        {"horizontal bars", [](TableFixture& f) { f.chart.SetChartType(ChartCategoryBar, 1, FALSE); }, false},
        {"pie", [](TableFixture& f) { f.chart.SetChartType(ChartCategoryPie, 1, FALSE); }, false},
        {"thumbnail", [](TableFixture& f) { f.chart.SetThumbnailMode(TRUE); }, false},
        {"hidden X axis", [](TableFixture& f) { f.x->m_bShowAxis = FALSE; }, false},
    };
    for (const auto& c : cases) {
        TableFixture f;
        c.change(f);
        EXPECT_EQ(f.chart.CanShowDataTable() != FALSE, c.shown) << c.what;
    }
}

TEST(ChartDataTable, SizeCountsListedRowsAndNamedHeaders)
{
    TableFixture f;
    CTableTextManager gm;
    double w = 0, H = 0, h = 0, k = 0;
    // "North" 40 wide plus padding 3 each side; rows 16 + 2 x 2 high.
    ASSERT_TRUE(f.chart.CalcDataTableSize(&gm, w, H, h, k));
    EXPECT_DOUBLE_EQ(w, 46);
    EXPECT_DOUBLE_EQ(h, 20);
    EXPECT_DOUBLE_EQ(H, 40);
    EXPECT_DOUBLE_EQ(k, 0);
    // Hidden rows stay only when asked; excluded rows never.
    f.second->SetVisible(FALSE);
    f.chart.CalcDataTableSize(&gm, w, H, h, k);
    EXPECT_DOUBLE_EQ(H, 20);
    // The roles are swapped: the hidden series is now listed and the visible one left out. The
    // height is 20 as before, but the width falls from 46 to 0 because this series has no name.
    f.second->m_bDataTableWhenHidden = TRUE;
    f.series->m_bIncludeInDataTable = FALSE;
    f.chart.CalcDataTableSize(&gm, w, H, h, k);
    EXPECT_DOUBLE_EQ(H, 20);
    EXPECT_DOUBLE_EQ(w, 0) << "keys off and the listed row unnamed: no headers";
    f.second->m_bIncludeInDataTable = FALSE;
    // With no row left the call fails and still sets the height to 0, so a caller does not keep
    // the old one.
    EXPECT_FALSE(f.chart.CalcDataTableSize(&gm, w, H, h, k));
    EXPECT_DOUBLE_EQ(H, 0);
    EXPECT_FALSE(f.chart.CalcDataTableSize(nullptr, w, H, h, k));
}

// The columns come from the walk over the axis' major values whenever the
// table lays out, never from grid lines an earlier draw left behind.
TEST(ChartDataTable, ColumnsFollowTheAxisScaleAtEachLayout)
{
    TableFixture f;
    // Holds the edges of the columns and not the columns, so n columns take n + 1 entries, from
    // the plot's left side to its right.
    std::vector<double> columns;
    f.chart.CalcDataTableColumns(columns);
    ASSERT_GE(columns.size(), 3u) << "one column per category, not one for the whole axis";
    EXPECT_DOUBLE_EQ(columns.front(), 100);
    EXPECT_DOUBLE_EQ(columns.back(), 700);
    // A last grid line on the axis end closes with an empty column.
    for (size_t i = 1; i < columns.size(); i++) EXPECT_GE(columns[i], columns[i - 1]);
    const size_t wide = columns.size();

    // Zoomed in to two categories: fewer, wider columns at once.
    f.LayOut(2, 4);
    // The same vector is passed again without clearing; the smaller size below shows that the call
    // replaces its content.
    f.chart.CalcDataTableColumns(columns);
    EXPECT_LT(columns.size(), wide);
    EXPECT_GE(columns.size(), 2u);
    // Reversed: from right to left.
    f.x->m_bReversed = TRUE;
    f.chart.CalcDataTableColumns(columns);
    EXPECT_DOUBLE_EQ(columns.front(), 700);
    EXPECT_DOUBLE_EQ(columns.back(), 100);
}

TEST(ChartDataTable, CellsShowEachPointAndFewerDecimalsWhenNarrow)
{
    // At 8 pixels a character, 80 holds all 72 pixels; 62 holds "1234.57" (56) but not three
    // decimals (64); 46 holds "1235" (32) but not "1234.6" (48). At 20 even 32 is too wide, so the
    // text with no decimals stays.
    const struct {
        double width;
        const wchar_t* text;
        int alignment;
    } cases[] = {
        {80, L"1234.5678", CVizoTextFormat::AlignLeading},
        {62, L"1234.57", CVizoTextFormat::AlignLeading},
        {46, L"1235", CVizoTextFormat::AlignLeading},
        // Even 0 decimals overflow: a centred format shows the beginning.
        {20, L"1235", CVizoTextFormat::AlignLeading},
    };
    for (const auto& c : cases) {
        TableFixture f;
        f.chart.m_formatDataTable.m_labelFormat.m_textFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
        f.chart.m_formatDataTable.m_labelFormat.m_textFormat.Create(L"Calibri", 12);
        f.chart.m_formatDataTable.m_labelFormat.m_textFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
        CTableTextManager gm;
        // Point 3 is the fourth value, 1234.5678, the one with enough decimals to lose.
        f.chart.OnDrawDataTableCell(&gm, CVizoRect(0, 0, c.width, 20), f.series, 3, 0);
        ASSERT_EQ(gm.texts.size(), 1u);
        EXPECT_EQ(std::wstring(gm.texts[0].GetString()), std::wstring(c.text)) << c.width;
        // A cell with room keeps the centred format, and one too narrow for any precision switches
        // to the leading edge. The two widths between are checked for their text alone.
        if (c.width > 62)
            EXPECT_EQ(gm.alignments[0], CVizoTextFormat::AlignCenter);
        else if (c.width < 40)
            EXPECT_EQ(gm.alignments[0], c.alignment);
    }
    // Without fitting the full text stays.
    TableFixture f;
    // At this same 46 pixels the value was cut to "1235" above; now all 72 pixels are drawn
    // although they overflow.
    f.chart.m_formatDataTable.m_bFitValuePrecision = FALSE;
    CTableTextManager gm;
    f.chart.OnDrawDataTableCell(&gm, CVizoRect(0, 0, 46, 20), f.series, 3, 0);
    ASSERT_EQ(gm.texts.size(), 1u);
    EXPECT_EQ(std::wstring(gm.texts[0].GetString()), L"1234.5678");
}

TEST(ChartDataTable, RowsDrawTheirHeadersCellsAndLines)
{
    TableFixture f;
    CTableTextManager gm;
    double w = 0, H = 0, h = 0, k = 0;
    ASSERT_TRUE(f.chart.CalcDataTableSize(&gm, w, H, h, k));
    // Drawing and hit testing read the row height, header width and area from the chart. This test
    // does not run RecalcLayout, so it stores them itself.
    f.chart.m_dblDataTableRowHeight = h;
    f.chart.m_dblDataTableHeaderWidth = w;
    // The headers stand to the left of the plot, from 54 to 100, so the cells start at 100 in line
    // with the categories. The two rows end at 510.
    const CVizoRect table(100 - w, 470, 700, 470 + H);
    f.chart.m_rectDataTableArea = table;
    f.chart.OnDrawDataTable(&gm, table, w);
    // Header and five cells a row.
    std::vector<std::wstring> texts;
    for (const CString& s : gm.texts) texts.emplace_back(s.GetString());
    // Row by row, header first. The second series has no name but still draws an empty header,
    // which keeps six texts to a row.
    const std::vector<std::wstring> expected{L"North", L"1.5", L"2.25", L"3", L"1234.5678", L"5", L"", L"10", L"20", L"30", L"40", L"50"};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(gm.Ops("DrawLineXY").empty() && gm.Ops("DrawLine").empty());

    // Two values an interval: every other point.
    f.x->m_nValuesPerInterval = 2;
    // Without this the indexes below would still find the texts of the first drawing.
    gm.texts.clear();
    f.chart.OnDrawDataTable(&gm, table, w);
    texts.clear();
    for (const CString& s : gm.texts) texts.emplace_back(s.GetString());
    EXPECT_EQ(texts[1], L"1.5");
    EXPECT_EQ(texts[2], L"3");

    // Hits: the row's series, and the point of a whole column.
    f.x->m_nValuesPerInterval = 1;
    std::vector<double> columns;
    f.chart.CalcDataTableColumns(columns);
    ASSERT_GE(columns.size(), 4u);
    int nSeries = -1, nPoint = -1;
    // The X is the middle of the second column, and 1.5 rows down is y 500, the middle of the
    // second row, so series 1 is expected.
    EXPECT_TRUE(f.chart.HitTestDataTable(CVizoPoint((columns[1] + columns[2]) / 2, 470 + h * 1.5), nSeries, nPoint));
    EXPECT_EQ(nSeries, 1);
    EXPECT_GE(nPoint, 0);
    EXPECT_FALSE(f.chart.HitTestDataTable(CVizoPoint(50, 10), nSeries, nPoint));
}

TEST(ChartDataTable, LayoutPutsTheTableUnderTheLabelsAndDrawingAndHitsFindItsCells)
{
    TableFixture f;
    CTableTextManager gm;
    f.second->SetName(L"South");
    // The mask includes 0x10000, the hit type of a table cell used below, so the tooltip can
    // answer for cells.
    f.chart.m_dwToolTipHitTypes = 0x18204;
    f.chart.m_bShowDataTable = TRUE;
    f.chart.RecalcLayout(&gm);
    const CVizoRect T = f.chart.m_rectDataTableArea;
    ASSERT_FALSE(T.IsRectEmpty());
    // Both series are listed at 20 pixels each.
    EXPECT_DOUBLE_EQ(T.Height(), 40);
    EXPECT_TRUE(f.x->m_bDataTableBelow);
    CVizoRect labels;
    f.x->GetBounds(labels, TRUE, TRUE);
    // Half a pixel is allowed for rounding between the label bounds and the table.
    EXPECT_GE(T.top, labels.bottom - 0.5) << "the table sits under the axis labels";
    EXPECT_LE(T.bottom, 600);
    EXPECT_LE(f.chart.m_rectDiagramArea.bottom, T.top);

    f.chart.SetDirty(FALSE, FALSE);
    f.chart.OnDraw(&gm, CVizoRect(), 1);
    EXPECT_NE(std::find(gm.texts.begin(), gm.texts.end(), CString(L"South")), gm.texts.end()) << "row headers drawn " << gm.texts.size();
    EXPECT_NE(std::find(gm.texts.begin(), gm.texts.end(), CString(L"30")), gm.texts.end()) << "cells drawn";

    // The second row under the third category.
    const CVizoPoint cell(f.x->ValueToScreen(3), T.top + 30);
    VIZOChartHitInfo hit;
    // The last argument limits the search to table cells. The indexes count from 0, so the second
    // row and third category come back as 1 and 2.
    ASSERT_TRUE(f.chart.HitTestChart(cell, &hit, 0x10000));
    EXPECT_EQ(hit.m_nHitType, 0x10000u);
    EXPECT_EQ(hit.m_nIndex1, 1);
    EXPECT_EQ(hit.m_nIndex2, 2);
    CString title, text;
    ASSERT_TRUE(f.chart.OnGetToolTip(cell, title, text));
    EXPECT_EQ(title, CString(L"South"));
    EXPECT_NE(text.Find(L"30"), -1) << static_cast<LPCTSTR>(text);

    // Turning the table off must also undo what the layout stored, or later drawing and hit tests
    // would work with an old rectangle and the axis would still make room.
    f.chart.m_bShowDataTable = FALSE;
    f.chart.RecalcLayout(&gm);
    EXPECT_TRUE(f.chart.m_rectDataTableArea.IsRectEmpty());
    EXPECT_FALSE(f.x->m_bDataTableBelow);
}
