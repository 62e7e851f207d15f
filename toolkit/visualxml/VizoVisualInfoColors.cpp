/*
 * Turns the chart and edit colour sets into tag text and back. For the chart, constant tables pair
 * each tag name with a brush slot, and the readers and writers walk the same tables, so both
 * directions agree on the pairing. Reading takes a block out of the text, parses it on its own and
 * stores the brushes by slot; writing builds a block's content as a string and then wraps it. The
 * axis and legend blocks hold further blocks, which are taken out before the outer block's own
 * tags are read. The edit set is flat and names its members directly. Both readers return TRUE
 * whatever the text holds.
 */
#include "VizoVisualInfoColors.h"

#include "VisualInfoGaugeIO.h"
#include "VizoChartThemeColors.h"
#include "VizoEdit.h"

using namespace VisualInfoGaugeIO;

namespace {

using C = CVizoChartThemeColors;

// Brush slots of the chart set behind each tag. The legend entry takes the
// two slots the chart keeps beside the legend's own, the axis line the one
// axis lines fall back to, the axis label text the label text slot.
struct ChartBrushTag {
    // Points at a string literal, so the tables own nothing and need no cleanup.
    LPCTSTR lpszTag;
    int nIndex;
};

const ChartBrushTag kChart[] = {{L"FILL_BRUSH", C::ChartFill}, {L"FILL_OUTLINE", C::ChartLine}};
const ChartBrushTag kPlot[] = {{L"FILL_BRUSH", C::PlotFill}, {L"FILL_OUTLINE", C::PlotLine}};
const ChartBrushTag kTitle[] = {{L"FILL_BRUSH", C::TitleFill}, {L"FILL_OUTLINE", C::TitleLine}, {L"TEXT_BRUSH", C::TitleText}};
const ChartBrushTag kAxisLines[] = {{L"LINE_BRUSH", C::FrameLine},
                                    {L"LINE_MAJOR_BRUSH", C::GridLineMajor},
                                    {L"LINE_MINOR_BRUSH", C::GridLineMinor},
                                    {L"INTERLACE_BRUSH", C::Interlace1}};
const ChartBrushTag kAxisLabel[] = {{L"FILL_BRUSH", C::AxisLabelFill}, {L"FILL_OUTLINE", C::AxisLabelLine}, {L"TEXT_BRUSH", C::DataTableText}};
const ChartBrushTag kAxisTitle[] = {{L"FILL_BRUSH", C::AxisNameFill}, {L"FILL_OUTLINE", C::AxisNameLine}, {L"TEXT_BRUSH", C::AxisNameText}};
const ChartBrushTag kLegend[] = {{L"FILL_BRUSH", C::LegendFill}, {L"FILL_OUTLINE", C::LegendLine}};
const ChartBrushTag kLegendEntry[] = {{L"FILL_BRUSH", 8}, {L"FILL_OUTLINE", 9}, {L"TEXT_BRUSH", C::LegendText}};

// N is deduced from the table, so a row can be added without a count to keep in step.
template <size_t N>
void ReadBrushes(TM& tm, const ChartBrushTag (&tags)[N], C& colors)
{
    for (const ChartBrushTag& t : tags)
        tm.ReadBrush(t.lpszTag, colors.Brush(t.nIndex));
}

template <size_t N>
void ReadBlock(TM& tm, LPCTSTR lpszBlock, const ChartBrushTag (&tags)[N], C& colors)
{
    CString strBlock;
    // A missing block leaves its brushes exactly as the caller passed them in, so a partial text
    // overlays an existing set.
    if (!tm.ExtractTag(lpszBlock, strBlock))
        return;
    TM block(std::move(strBlock));
    ReadBrushes(block, tags, colors);
}

template <size_t N>
void WriteBrushes(CString& strOut, const ChartBrushTag (&tags)[N], const C& colors)
{
    for (const ChartBrushTag& t : tags)
        TM::WriteBrush(strOut, t.lpszTag, colors.Brush(t.nIndex));
}

template <size_t N>
CString BlockOf(const ChartBrushTag (&tags)[N], const C& colors)
{
    CString strContent;
    WriteBrushes(strContent, tags, colors);
    return strContent;
}

} // namespace

BOOL ReadColors(const CString& strText, CVizoChartThemeColors& colors)
{
    TM tm(strText);
    ReadBlock(tm, L"COLORS_CHART", kChart, colors);
    ReadBlock(tm, L"COLORS_PLOT", kPlot, colors);
    ReadBlock(tm, L"COLORS_TITLE", kTitle, colors);
    CString strAxis;
    if (tm.ExtractTag(L"COLORS_AXIS", strAxis)) {
        TM axis(std::move(strAxis));
        ReadBlock(axis, L"COLORS_LABEL", kAxisLabel, colors);
        ReadBlock(axis, L"COLORS_TITLE", kAxisTitle, colors);
        ReadBrushes(axis, kAxisLines, colors);
    }
    CString strLegend;
    if (tm.ExtractTag(L"COLORS_LEGEND", strLegend)) {
        TM legend(std::move(strLegend));
        // The entry has to come out first: it uses FILL_BRUSH and FILL_OUTLINE too, and those
        // names must mean the legend's own brushes by the time kLegend is read.
        ReadBlock(legend, L"COLORS_ENTRY", kLegendEntry, colors);
        ReadBrushes(legend, kLegend, colors);
    }
    return TRUE;
}

void WriteColors(CString& strOut, const CVizoChartThemeColors& colors)
{
    TM::WriteTagBlock(strOut, L"COLORS_CHART", BlockOf(kChart, colors));
    TM::WriteTagBlock(strOut, L"COLORS_PLOT", BlockOf(kPlot, colors));
    TM::WriteTagBlock(strOut, L"COLORS_TITLE", BlockOf(kTitle, colors));
    // The axis line brushes open the string, then the label and title blocks are appended, and
    // only the finished string is wrapped as COLORS_AXIS. The inner COLORS_TITLE fills the axis
    // name slots, not those of the chart title.
    CString strAxis = BlockOf(kAxisLines, colors);
    TM::WriteTagBlock(strAxis, L"COLORS_LABEL", BlockOf(kAxisLabel, colors));
    TM::WriteTagBlock(strAxis, L"COLORS_TITLE", BlockOf(kAxisTitle, colors));
    TM::WriteTagBlock(strOut, L"COLORS_AXIS", strAxis);
    CString strLegend = BlockOf(kLegend, colors);
    TM::WriteTagBlock(strLegend, L"COLORS_ENTRY", BlockOf(kLegendEntry, colors));
    TM::WriteTagBlock(strOut, L"COLORS_LEGEND", strLegend);
}

BOOL ReadColors(const CString& strText, CVizoEditColors& colors)
{
    TM tm(strText);
    tm.ReadColor(L"BACKGROUND_COLOR", colors.clrBackground);
    tm.ReadColor(L"TEXT_COLOR", colors.clrText);
    tm.ReadColor(L"PROMPT_COLOR", colors.clrPrompt);
    tm.ReadColor(L"BORDER_COLOR", colors.clrBorder);
    tm.ReadColor(L"BORDERFOCUSED_COLOR", colors.clrBorderFocused);
    return TRUE;
}

void WriteColors(CString& strOut, const CVizoEditColors& colors)
{
    // The cast gives 0xFFFFFFFF. RGB() leaves the top byte zero, so no colour built with it can
    // equal this value.
    const COLORREF none = static_cast<COLORREF>(-1);
    Item(strOut, TM::WriteColor(L"BACKGROUND_COLOR", colors.clrBackground, none));
    Item(strOut, TM::WriteColor(L"TEXT_COLOR", colors.clrText, none));
    Item(strOut, TM::WriteColor(L"PROMPT_COLOR", colors.clrPrompt, none));
    Item(strOut, TM::WriteColor(L"BORDER_COLOR", colors.clrBorder, none));
    Item(strOut, TM::WriteColor(L"BORDERFOCUSED_COLOR", colors.clrBorderFocused, none));
}
