// The stand-alone legend: linking, content, layout, scrolling, hit tests
// and the no-chart case, measured with fixed text sizes.
#include <gtest/gtest.h>

#include "RecordingGraphicsManager.h"
#include "VizoChartFormatLegendCell.h"
#include "VizoChartLegendCell.h"
#include "VizoChartLegendEntry.h"
#include "VizoChartLegendVisualObject.h"
#include "VizoChartSeries.h"
#include "VizoChartStartUp.h"
#include "VizoChartVisualObject.h"

#include <memory>

namespace {

// Every character 8 pixels wide, every line 16 high.
class CFixedTextManager : public CRecordingGraphicsManager {
public:
    // The format and the last two arguments are ignored, so the expected sizes do not depend on
    // installed fonts. "S0" measures 16 x 16.
    CVizoSize GetTextSize(const CString& text, const CVizoTextFormat&, double, BOOL) override
    {
        return CVizoSize(8.0 * text.GetLength(), 16);
    }
};

// Names start again at S0 in each call, and series i gets the single value i + 1. A test that
// needs more points adds them itself.
void AddSeries(CVizoChartVisualObject& chart, int nCount)
{
    for (int i = 0; i < nCount; i++) {
        CVizoChartSeries* pSeries = chart.GetSeries(chart.GetSeriesCount(), TRUE);
        CString name;
        name.Format(L"S%d", i);
        pSeries->SetName(name);
        pSeries->AddDataPointY(i + 1);
    }
}

// Lets a test tell whether cells are made from the class given to SetCellClass. It has to be
// dynamically creatable, because the legend is given only its runtime class.
class CMyLegendCell : public CVizoChartLegendCell {
    DECLARE_DYNCREATE(CMyLegendCell)
};
IMPLEMENT_DYNCREATE(CMyLegendCell, CVizoChartLegendCell)

struct LegendFixture {
    // nCharts may be at most 2, the size of the charts array. Each chart is filled before it is
    // linked.
    explicit LegendFixture(int nSeries, int nCharts = 1)
    {
        for (int c = 0; c < nCharts; c++) {
            AddSeries(charts[c], nSeries);
            legend.AddChart(&charts[c]);
        }
        legend.SetRect(CVizoRect(0, 0, 200, 100));
    }
    // Drawing also lays out the content, so tests call this after a change and before reading
    // entries, rectangles or buttons.
    void Draw() { legend.OnDraw(&gm, legend.GetRect(), 3); }

    CFixedTextManager gm;
    CVizoChartVisualObject charts[2];
    // Declared after the charts, so the legend is destroyed first, while the charts it is linked
    // to still exist.
    CVizoChartLegendVisualObject legend;
};

} // namespace

TEST(ChartLegend, WithoutAChartItIsEmptyWhiteAndNamed)
{
    CVizoChartLegendVisualObject legend;
    legend.SetRect(CVizoRect(5, 5, 105, 55));
    // No manager is needed here, as there is no content to measure.
    const CVizoSize size = legend.GetLegendSize(TRUE, nullptr);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    CRecordingGraphicsManager gm;
    legend.OnDraw(&gm, legend.GetRect(), 3);
    // An ASSERT, because the lines below index calls[0].
    ASSERT_EQ(gm.calls.size(), 1u);
    EXPECT_EQ(gm.calls[0].op, "FillRectangle");
    EXPECT_EQ(gm.calls[0].rect.left, 5);
    EXPECT_EQ(gm.calls[0].rect.bottom, 55);
    EXPECT_EQ(static_cast<COLORREF>(gm.calls[0].color1), RGB(255, 255, 255));
    VARIANT self{};
    self.vt = VT_I4;
    // CHILDID_SELF asks for the name of the legend itself rather than of a child. The caller owns
    // the returned string and frees it after each call.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(legend.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"ChartLegend");
    ::SysFreeString(name);
    // A title takes the place of the fallback name.
    legend.SetLegendTitle(L"Sales");
    ASSERT_EQ(legend.get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Sales");
    ::SysFreeString(name);
}

TEST(ChartLegend, LinksBothWaysOnceAndUnlinksOnEitherSide)
{
    // Held by pointer so that the chart can be destroyed before the legend further down.
    auto chart = std::make_unique<CVizoChartVisualObject>();
    CVizoChartLegendVisualObject legend;
    EXPECT_TRUE(legend.AddChart(chart.get()));
    // A second link to the same chart is refused, and both sides still count one.
    EXPECT_FALSE(legend.AddChart(chart.get()));
    EXPECT_EQ(legend.GetChartCount(), 1);
    EXPECT_EQ(chart->GetLegends().size(), 1u);
    // Unlinking from the chart's side must clear the legend's list as well.
    EXPECT_TRUE(chart->RemoveLegend(&legend));
    EXPECT_EQ(legend.GetChartCount(), 0);
    EXPECT_TRUE(chart->GetLegends().empty());
    // A chart destroyed first leaves the legend with no dangling link.
    legend.AddChart(chart.get());
    AddSeries(*chart, 2);
    // Sizing the filled legend first gives it the chance to hold entries for the two series. Once
    // the chart is gone the entry list must be empty, since such entries would refer to deleted
    // series.
    legend.GetLegendSize(FALSE, nullptr);
    chart.reset();
    EXPECT_EQ(legend.GetChartCount(), 0);
    EXPECT_TRUE(legend.GetEntries().empty());
    EXPECT_EQ(legend.GetLegendSize(FALSE, nullptr).cx, 0);
}

TEST(ChartLegend, EntriesListEverySeriesOfEveryChartWithItsCells)
{
    LegendFixture f(3, 2);
    f.legend.GetLegendFormat().m_bShowChartTitleColumn = TRUE;
    // The title column changes which cells a row has, so the content is marked for rebuilding
    // before the next draw.
    f.legend.InvalidateContent();
    f.charts[1].GetSeriesAt(1)->m_bIncludeInLegend = FALSE;
    f.Draw();
    const auto& entries = f.legend.GetEntries();
    // Two charts of three series make six rows, less the one taken out of the legend.
    ASSERT_EQ(entries.size(), 5u);
    for (CVizoChartLegendEntry* pEntry : entries) {
        ASSERT_EQ(pEntry->GetCellCount(), 3);
        EXPECT_EQ(pEntry->GetCell(0)->m_nType, ChartLegendCellChartTitle);
        EXPECT_EQ(pEntry->GetCell(1)->m_nType, ChartLegendCellKey);
        EXPECT_EQ(pEntry->GetCell(2)->m_nType, ChartLegendCellLabel);
    }
    // Rows follow the order of the charts: 0 to 2 belong to the first chart, and 3 and 4 are S0
    // and S2 of the second, whose S1 is left out.
    EXPECT_EQ(entries[3]->GetCell(2)->m_strText, CString(L"S0"));
    EXPECT_EQ(entries[4]->GetCell(2)->m_strText, CString(L"S2"));
    // Series that list their points give one entry per point.
    LegendFixture g(1);
    CVizoChartSeries* pSeries = g.charts[0].GetSeriesAt(0);
    pSeries->AddDataPointY(5);
    pSeries->AddDataPointY(6);
    pSeries->SetColorEachPoint(TRUE);
    // The chart tells its legends of the change, so that the draw lists the three points (one from
    // the fixture, two added here) instead of the one series.
    g.charts[0].UpdateLegends();
    g.Draw();
    EXPECT_EQ(g.legend.GetEntries().size(), 3u);
}

TEST(ChartLegend, ContentSitsByItsAlignmentAndShortRowsSpanTheColumns)
{
    LegendFixture f(2);
    f.Draw();
    // Key 28 x 7 and label "S0" 16 x 16, each padded 6 x 3 on both sides.
    const CVizoRect content = f.legend.GetContentRect();
    // The key column is 28 + 2 * 6 = 40 wide and the label column 16 + 2 * 6 = 28. A row is as
    // high as its tallest cell, 16 + 2 * 3 = 22.
    EXPECT_DOUBLE_EQ(content.Width(), 40 + 28);
    EXPECT_DOUBLE_EQ(content.Height(), 2 * 22);
    // With no alignment set the content is centred in the 200 x 100 rectangle: 100 - 68 / 2 = 66
    // and 50 - 44 / 2 = 28.
    EXPECT_DOUBLE_EQ(content.left, 100 - 34);
    EXPECT_DOUBLE_EQ(content.top, 50 - 22);
    // 0 puts the content at the near edges and 2 at the far ones, each with a margin of 10. For 2
    // that gives 190 - 68 = 122 and 90 - 44 = 46.
    for (int align : {0, 2}) {
        f.legend.SetAlignment(align, align);
        f.Draw();
        EXPECT_DOUBLE_EQ(f.legend.GetContentRect().left, align == 0 ? 10 : 190 - 68) << align;
        EXPECT_DOUBLE_EQ(f.legend.GetContentRect().top, align == 0 ? 10 : 90 - 44) << align;
    }
    // An entry with fewer cells than columns stretches its last cell.
    CVizoChartLegendEntry* pEntry = f.legend.GetEntries()[0];
    // The list holds plain pointers, so the cell is deleted before its entry is removed from the
    // list.
    delete pEntry->m_lstCells.back();
    pEntry->m_lstCells.pop_back();
    pEntry->ArrangeCells();
    // The key cell, 40 wide on its own, takes over the 28 of the missing label column.
    EXPECT_DOUBLE_EQ(pEntry->GetCellWidth(0), 68);
}

TEST(ChartLegend, ScrollButtonsShowTheWayAndClicksStopAtTheEnds)
{
    LegendFixture f(8);
    f.Draw();
    // Eight rows of 22 in 80 pixels: only the forward button at first.
    CVizoLegendScrollButton& back = f.legend.GetBackButton();
    CVizoLegendScrollButton& forward = f.legend.GetForwardButton();
    EXPECT_TRUE(back.m_rect.IsRectEmpty());
    ASSERT_FALSE(forward.m_rect.IsRectEmpty());
    EXPECT_DOUBLE_EQ(forward.m_rect.Width(), 16);
    EXPECT_DOUBLE_EQ(forward.m_rect.Height(), 16);
    // A copy, 80 pixels high, on which the expected offsets below are based.
    const CVizoRect content = f.legend.GetContentRect();
    const CVizoPoint pt((forward.m_rect.left + forward.m_rect.right) / 2, (forward.m_rect.top + forward.m_rect.bottom) / 2);

    // A button over a cell reports both.
    VIZOChartLegendHitInfo hit;
    ASSERT_TRUE(f.legend.HitTestLegend(pt, &hit));
    EXPECT_EQ(hit.m_nHitArea, ChartLegendHitScrollForward | ChartLegendHitCell);
    EXPECT_NE(hit.m_pCell, nullptr);
    // Without a place to put the result the test answers FALSE, even over a button.
    EXPECT_FALSE(f.legend.HitTestLegend(pt, nullptr));

    EXPECT_TRUE(f.legend.OnMouseDown(0, pt));
    // One click scrolls by half the visible height, here 80 / 2 = 40, to -40.
    EXPECT_DOUBLE_EQ(f.legend.GetScrollOffset(), -content.Height() / 2);
    // The press also starts the click-and-hold with this id, the one passed to OnClickAndHold
    // further down.
    EXPECT_EQ(f.legend.GetClickAndHoldID(), 1001u);
    f.legend.OnMouseUp(0, pt);
    f.Draw();
    // At -40 there are rows hidden both above and below, so both buttons show after the redraw.
    EXPECT_FALSE(back.m_rect.IsRectEmpty());
    EXPECT_FALSE(forward.m_rect.IsRectEmpty());
    // Held down, the button keeps scrolling to the end and no further.
    for (int i = 0; i < 5; i++) f.legend.OnClickAndHold(1001, pt);
    // The limit is 80 - 176 = -96. Five more half-page steps from -40 would go far past it, so the
    // offset has to be held there.
    EXPECT_DOUBLE_EQ(f.legend.GetScrollOffset(), content.Height() - 8 * 22);
    // At the end a further click reports that nothing was scrolled. The forward button itself goes
    // away only with the next draw.
    EXPECT_FALSE(f.legend.OnScrollButtonClick(pt));
    f.Draw();
    EXPECT_TRUE(forward.m_rect.IsRectEmpty());
    EXPECT_FALSE(back.m_rect.IsRectEmpty());

    // Scale 2: the buttons double.
    f.legend.SetScaleRatio(CVizoSize(2, 2));
    f.legend.SetRect(CVizoRect(0, 0, 400, 200));
    f.Draw();
    // Either button may be the one shown after the resize, so the test measures one that is
    // present.
    const CVizoRect& r = back.m_rect.IsRectEmpty() ? forward.m_rect : back.m_rect;
    EXPECT_DOUBLE_EQ(r.Width(), 32);
    EXPECT_DOUBLE_EQ(r.Height(), 32);
}

TEST(ChartLegend, ClassesAreCreatableByNameAndCellsComeFromTheCellClass)
{
    VIZOChartStartUp();
    for (const wchar_t* name : {L"CVizoChartLegendVisualObject", L"CVizoChartLegendEntry", L"CVizoChartLegendCell",
                                L"CVizoChartTrendFormula", L"CVizoChartVirtualFormula"}) {
        // CreateObject gives null for a name it can't find. The pointer owns the new object.
        std::unique_ptr<CObject> p(CRuntimeClass::CreateObject(name));
        EXPECT_NE(p, nullptr) << name;
    }
    LegendFixture f(1);
    // Set before the first draw, because cells are made when the content is built.
    f.legend.SetCellClass(RUNTIME_CLASS(CMyLegendCell));
    f.Draw();
    ASSERT_EQ(f.legend.GetEntries().size(), 1u);
    // Without the chart title column the key is cell 0 and the label cell 1.
    EXPECT_TRUE(f.legend.GetEntries()[0]->GetCell(1)->IsKindOf(RUNTIME_CLASS(CMyLegendCell)));
    EXPECT_EQ(f.legend.GetEntries()[0]->GetCell(1)->m_pSeries, f.charts[0].GetSeriesAt(0));
}

TEST(ChartLegend, LineKeysTakeTheMarkerHeightAndNegativeSizesGiveNone)
{
    const struct {
        int marker;
        double height;
    } cases[] = {{4, 4}, {12, 9}, {0, 0}, {-5, 0}};
    // The width is 28 in every case. The height follows the marker up to 9, so 12 gives 9, and
    // sizes of 0 and below give 0.
    for (const auto& c : cases) {
        CVizoChartVisualObject chart;
        CVizoChartSeries* pSeries = chart.GetSeries(0, TRUE);
        pSeries->GetSeriesFormat().m_markerFormat.m_nSize = c.marker;
        CVizoSize key;
        chart.CalcLegendKeySize(key, pSeries, -1);
        EXPECT_EQ(key.cx, 28) << c.marker;
        EXPECT_EQ(key.cy, c.height) << c.marker;
        VIZOChartFormatLegendCell cell;
        // This call takes the marker size and the scale from the cell's format. At scale 2 a
        // marker of 12 gives a key of 56 x 18.
        cell.m_markerOptions.nSize = c.marker;
        cell.m_sizeScaleRatio = CVizoSize(2, 2);
        chart.CalcLegendCellKeySize(key, cell, pSeries);
        EXPECT_EQ(key.cx, 56) << c.marker;
        EXPECT_EQ(key.cy, 2 * c.height) << c.marker;
    }
    // Without a series there is no renderer and no key.
    CVizoChartVisualObject chart;
    // Starts at 5 x 5 so that the zeros below show the size was written, not left alone.
    CVizoSize key(5, 5);
    chart.CalcLegendKeySize(key, nullptr, -1);
    EXPECT_EQ(key.cx, 0);
    EXPECT_EQ(key.cy, 0);
}
