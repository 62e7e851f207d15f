// The stand-alone legend: content from the linked charts' series, layout as
// a table of entries and cells, scrolling by two buttons, drawing, hit tests
// and the host messages. Also the chart's side of the link.
#include "VizoChartLegendVisualObject.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartBaseFormula.h"
#include "VizoChartLegendCell.h"
#include "VizoChartLegendEntry.h"
#include "VizoChartSeries.h"
#include "VizoChartTrendFormula.h"
#include "VizoChartVisualObject.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoStaticNames.h"
#include "VizoVisualItemNotice.h"

#include <algorithm>
#include <cmath>

// Builds legend entries from the linked charts' visible series or data points, measures them,
// gives them unscrolled positions and paints them shifted by a scroll offset. InvalidateContent
// and InvalidateSize only clear flags; GetLegendSize rebuilds or remeasures on demand. A dirty
// draw then lays out, places the scroll buttons and clamps the offset, in that order, before
// painting. Cells remember the rectangle they were last painted in, and mouse handling works from
// those. The legend owns its entries and they own their cells, while charts and legends hold plain
// pointers to each other, so each side erases its own link before telling the other.
IMPLEMENT_DYNCREATE(CVizoChartLegendVisualObject, CVizoBaseVisualObject)
IMPLEMENT_DYNCREATE(CVizoChartLegendEntry, CObject)
IMPLEMENT_DYNCREATE(CVizoChartLegendCell, CObject)

namespace {

// The larger of the two scale factors, used to scale wrap widths, which have a single value for
// both directions.
double LegendMaxOf(const CVizoSize& s)
{
    return std::max(s.cx, s.cy);
}

// Insets each side, so the width shrinks by 2 * dx and the height by 2 * dy. Nothing stops the
// result from turning inside out when the rectangle is smaller than that.
CVizoRect Deflated(const CVizoRect& r, double dx, double dy)
{
    return CVizoRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

CVizoRect Offset(const CVizoRect& r, double dx, double dy)
{
    return CVizoRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

// Narrows [lo, hi] to extent at its start (0), middle (1) or end (other).
void AlignSpan(double& lo, double& hi, double extent, int align)
{
    // With lo = 10, hi = 110 and extent = 40, the start gives 10..50, the middle 40..80 and the
    // end 70..110. Callers pass an extent smaller than the span; a larger one would push the
    // result outside it.
    if (align == 0) {
        hi = lo + extent;
    } else if (align == 1) {
        lo = (lo + hi) / 2 - extent / 2;
        hi = lo + extent;
    } else {
        lo = hi - extent;
    }
}
} // namespace

// ---- formats ----

void VIZOChartFormatLegendTable::SetScaleRatio(const CVizoSize& ratio)
{
    // Line widths, padding and the title each keep their own copy of the ratio, so all three have
    // to be set together.
    m_sizeLineScaleRatio = ratio;
    m_sizePaddingScaleRatio = ratio;
    m_titleFormat.SetScaleRatio(ratio);
}

// The formats stay in use after this call: CalcTitleSize, for one, destroys the title's text
// format and measures with it right away. Callers therefore rely on Destroy leaving the
// description of a brush or font in place.
void VIZOChartFormatLegendTable::ReleaseResources()
{
    m_brLegendFill.Destroy();
    m_brContentFill.Destroy();
    m_tableLineFormat.m_brLine.Destroy();
    m_tableLineFormat.m_strokeStyle.Destroy();
    m_titleFormat.m_brFill.Destroy();
    m_titleFormat.m_brText.Destroy();
    m_titleFormat.m_textFormat.Destroy();
}

VIZOChartFormatLegendCell::VIZOChartFormatLegendCell()
{
    m_textFormat.Create(CVizoStaticNames::Charts::FontCalibri, CVizoGlobalUtils::ScaleFloatByDPI(12.0f), 400);
}

void VIZOChartFormatLegendCell::ReleaseResources()
{
    // The outline brushes are listed by hand next to the plain ones. A brush added to the cell
    // format has to be added here too, or it keeps its resources when the others let go of theirs.
    for (CVizoBrush* pBrush : {&m_brBackground, &m_brKeyFill, &m_brMarkerFill, &m_brText, &m_keyOutline.m_brLine, &m_markerOutline.m_brLine})
        pBrush->Destroy();
    m_keyOutline.m_strokeStyle.Destroy();
    m_markerOutline.m_strokeStyle.Destroy();
    m_textFormat.Destroy();
}

void VIZOChartFormatLegendCell::SetScaleRatio(const CVizoSize& ratio)
{
    // The ratio is stored both beside and inside the outlines, while the text format is scaled by
    // the vertical factor alone, since that is the one that governs text height.
    m_sizeKeyOutlineScaleRatio = ratio;
    m_sizeMarkerOutlineScaleRatio = ratio;
    m_keyOutline.m_sizeScaleRatio = ratio;
    m_markerOutline.m_sizeScaleRatio = ratio;
    m_textFormat.Scale(ratio.cy);
    m_sizeScaleRatio = ratio;
}

// ---- cell ----

CVizoChartLegendCell::CVizoChartLegendCell()
{
    m_format.m_sizePadding = CVizoSize(6, 3);
}

// Builds a cell that is ready to measure: the format is read from the series or chart at once. The
// cell has no entry yet, so GetDrawingChart can't fall back on the legend during this first
// UpdateFormat.
CVizoChartLegendCell::CVizoChartLegendCell(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex, int nType)
{
    m_format.m_sizePadding = CVizoSize(6, 3);
    Init(pChart, pSeries, nIndex, nType);
    UpdateFormat();
}

// Only stores the links. Call UpdateFormat afterwards, as the constructor and CreateLegendCell do,
// or the cell keeps its former text and brushes.
void CVizoChartLegendCell::Init(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex, int nType)
{
    m_pChart = pChart;
    m_pSeries = pSeries;
    m_nIndex = nIndex;
    m_nType = nType;
}

// Looks for a chart in the order own chart, the series' chart, first chart of the legend. The last
// step needs m_pEntry, which AddCell sets. The result can be null, and callers check for that.
CVizoChartVisualObject* CVizoChartLegendCell::GetDrawingChart() const
{
    if (m_pChart != nullptr) return m_pChart;
    if (m_pSeries != nullptr && m_pSeries->GetChart() != nullptr) return m_pSeries->GetChart();
    return m_pEntry != nullptr && m_pEntry->m_pLegend != nullptr ? m_pEntry->m_pLegend->GetChart(0) : nullptr;
}

void CVizoChartLegendCell::SetScaleRatio(const CVizoSize& ratio)
{
    m_format.SetScaleRatio(ratio);
}

// Refreshes text and brushes from the source. Cells with a series copy its colors and label
// format; chart title cells, and cells without a series, take theirs from the chart title instead.
// It is a snapshot: later changes of the series show only after another call or a rebuild of the
// entries.
void CVizoChartLegendCell::UpdateFormat()
{
    if (m_pSeries != nullptr && m_nType != ChartLegendCellChartTitle) {
        VIZOChartSeriesBrushes brushes;
        // With neither a result nor a fill brush there is nothing to copy, so the cell keeps the
        // format and text it had.
        if (m_pSeries->GetColors(brushes, m_nIndex) == -1 && brushes.m_br[VIZOSeriesColors::Fill] == nullptr) return;
        const VIZOChartFormatSeries& series = m_pSeries->GetSeriesFormat();
        // A role the series leaves null becomes an empty brush. This also clears what an earlier
        // call had stored for that role.
        auto brush = [&](int role) { return brushes.m_br[role] != nullptr ? *brushes.m_br[role] : CVizoBrush(); };
        m_format.m_brKeyFill = brush(VIZOSeriesColors::Fill);
        m_format.m_keyOutline.CopyFrom(series.m_elementFormat.m_outline);
        // CopyFrom brings the outline as set in the series format; the brush is then replaced by
        // the resolved color, so this line has to come after it. The marker outline below follows
        // the same order.
        m_format.m_keyOutline.m_brLine = brush(VIZOSeriesColors::Line);
        m_format.m_markerOutline.CopyFrom(series.m_markerFormat.m_outline);
        m_format.m_markerOutline.m_brLine = brush(VIZOSeriesColors::MarkerLine);
        m_format.m_brMarkerFill = brush(VIZOSeriesColors::MarkerFill);
        m_format.m_markerOptions.nShape = series.m_markerFormat.m_nShape;
        m_format.m_markerOptions.bShow = series.m_markerFormat.m_bShow;
        m_format.m_markerOptions.nSize = series.m_markerFormat.m_nSize;
        m_format.m_brText = series.m_legendLabelFormat.m_brText;
        CVizoChartVisualObject* pChart = GetDrawingChart();
        // An explicit label color wins, the theme color fills the gap. Without a chart the text
        // brush stays empty.
        if (m_format.m_brText.IsEmpty() && pChart != nullptr) m_format.m_brText = pChart->GetColors().Brush(CVizoChartThemeColors::LegendText);
        // Only an empty background is filled, so one already set on the cell survives repeated
        // calls. The text brush above is overwritten each time.
        if (m_nType == ChartLegendCellLabel && m_format.m_brBackground.IsEmpty()) m_format.m_brBackground = series.m_legendLabelFormat.m_brFill;
        m_format.m_textFormat = series.m_legendLabelFormat.m_textFormat;
        m_format.m_dblWrapWidth = series.m_legendLabelFormat.m_dblWrapWidth;
        if (m_nType == ChartLegendCellLabel) {
            m_strText.Empty();
            // The point's own label is used only when the cell stands for a point, the series
            // lists its points, and the point is both visible in the legend and present. In the
            // other cases, or when that label comes back empty, the series name is used.
            if (m_nIndex != -1 && m_pSeries->m_bLegendEntryPerPoint && m_pSeries->IsLegendEntryVisible(m_nIndex) &&
                m_pSeries->GetDataPointAt(m_nIndex) != nullptr)
                m_pSeries->GetDataPointLegendLabel(m_nIndex, m_strText);
            if (m_strText.IsEmpty()) m_strText = m_pSeries->GetName();
        }
    } else {
        CVizoChartVisualObject* pChart = GetDrawingChart();
        if (pChart == nullptr) return;
        // Only title cells take their text from the chart. A custom cell without a series comes
        // through here too and keeps its own text.
        if (m_nType == ChartLegendCellChartTitle) m_strText = pChart->m_strTitle;
        // The text brush decides for both: if the cell already has one, its background is left
        // alone as well, even when that is empty.
        if (m_format.m_brText.IsEmpty()) {
            m_format.m_brText = pChart->m_formatTitle.m_brText;
            if (m_format.m_brText.IsEmpty()) m_format.m_brText = pChart->GetColors().Brush(CVizoChartThemeColors::TitleText);
            m_format.m_brBackground = pChart->m_formatTitle.m_brFill;
            if (m_format.m_brBackground.IsEmpty()) m_format.m_brBackground = pChart->GetColors().Brush(CVizoChartThemeColors::TitleFill);
        }
    }
    m_format.ReleaseResources();
}

// Size of the bare text without padding, zero for empty text. A wrap width of 0 is passed when the
// format doesn't wrap; otherwise the width grows with the larger scale factor.
CVizoSize CVizoChartLegendCell::CalcCustomContentSize(CVizoGraphicsManager* pGM)
{
    if (pGM == nullptr || m_strText.IsEmpty()) return CVizoSize();
    const double wrap = m_format.m_textFormat.IsWordWrap() ? m_format.m_dblWrapWidth * LegendMaxOf(m_format.m_sizeScaleRatio) : 0;
    return pGM->GetTextSize(m_strText, m_format.m_textFormat, wrap);
}

// Measures the content by cell type, then adds padding on both sides. The natural size is returned
// and kept in m_size, which ArrangeCells may later stretch to the column and row.
CVizoSize CVizoChartLegendCell::CalcSize(CVizoGraphicsManager* pGM)
{
    CVizoSize content;
    CVizoChartVisualObject* pChart = GetDrawingChart();
    switch (m_nType) {
    case ChartLegendCellKey:
        // Without a series or chart the key has no content, and the cell shrinks to its padding.
        if (m_pSeries != nullptr && pChart != nullptr) pChart->CalcLegendCellKeySize(content, m_format, m_pSeries);
        break;
    case ChartLegendCellCustom: content = CalcCustomContentSize(pGM); break;
    default:
        m_format.m_textFormat.Destroy();
        if (pChart != nullptr)
            content = pChart->CalcTextSizeWithFormat(pGM, m_strText, m_format);
        else if (pGM != nullptr && !m_strText.IsEmpty())
            content = pGM->GetTextSize(m_strText, m_format.m_textFormat);
        break;
    }
    // Kept apart from m_size because OnDraw needs the unstretched content size to align it inside
    // a stretched cell.
    m_sizeContent = content;
    // With the padding of 6 by 3 from the constructor and a scale of 1, content of 50 by 14 gives
    // a cell of 62 by 20. At scale 2 the same content would give 74 by 26.
    m_size = CVizoSize(content.cx + 2 * m_format.m_sizePadding.cx * m_format.m_sizeScaleRatio.cx,
                       content.cy + 2 * m_format.m_sizePadding.cy * m_format.m_sizeScaleRatio.cy);
    return m_size;
}

void CVizoChartLegendCell::OnFillBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM != nullptr && !m_format.m_brBackground.IsEmpty()) pGM->FillRectangle(rect, m_format.m_brBackground);
}

void CVizoChartLegendCell::OnDrawCustomContent(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM != nullptr && !m_strText.IsEmpty()) pGM->DrawText(m_strText, rect, m_format.m_textFormat, m_format.m_brText);
}

// Paints the background over the whole cell, then places the measured content inside the padding.
// CalcSize has to run first, since m_sizeContent fixes the box for the key or text.
void CVizoChartLegendCell::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM == nullptr) return;
    // The rectangle arrives already shifted by the scroll offset, so hit tests can compare it
    // directly with the mouse position.
    m_rectDrawn = rect;
    OnFillBackground(pGM, rect);
    const CVizoRect inner = Deflated(rect, m_format.m_sizePadding.cx * m_format.m_sizeScaleRatio.cx, m_format.m_sizePadding.cy * m_format.m_sizeScaleRatio.cy);
    const double w = m_sizeContent.cx, h = m_sizeContent.cy;
    // Centers vertically. An inner height of 30 from top 100 and content 14 high start at 108.
    // Content taller than the cell sticks out equally above and below.
    const double top = inner.top + (inner.Height() - h) / 2;
    double left = inner.left;
    // Here 1 is right and 2 is center, with other values meaning left. AlignSpan uses a different
    // numbering, so the two settings can't be exchanged.
    if (m_format.m_nContentAlignment == 1)
        left = inner.right - w;
    else if (m_format.m_nContentAlignment == 2)
        left = inner.left + (inner.Width() - w) / 2;
    const CVizoRect box(left, top, left + w, top + h);
    CVizoChartVisualObject* pChart = GetDrawingChart();
    switch (m_nType) {
    case ChartLegendCellKey:
        if (pChart != nullptr) pChart->OnDrawLegendCellKey(pGM, box, this);
        break;
    case ChartLegendCellCustom: OnDrawCustomContent(pGM, box); break;
    default:
        if (pChart != nullptr)
            pChart->OnDrawTextHook(pGM, m_strText, box, this);
        else
            OnDrawCustomContent(pGM, box);
        break;
    }
}

// ---- entry ----

CVizoChartLegendEntry::~CVizoChartLegendEntry()
{
    // The entry owns its cells, so a cell passed to AddCell must come from new and must not be
    // deleted elsewhere.
    for (CVizoChartLegendCell* pCell : m_lstCells) delete pCell;
}

void CVizoChartLegendEntry::SetScaleRatio(const CVizoSize& ratio)
{
    for (CVizoChartLegendCell* pCell : m_lstCells) pCell->SetScaleRatio(ratio);
}

// Takes ownership of the cell and appends it; null is ignored. The position in the list is also
// the column index in a vertical layout.
void CVizoChartLegendEntry::AddCell(CVizoChartLegendCell* pCell)
{
    if (pCell == nullptr) return;
    m_lstCells.push_back(pCell);
    pCell->m_pEntry = this;
    // A custom cell may have neither chart nor series, so only now, with m_pEntry set, can it find
    // a chart through the legend and take its colors. The other types were formatted when they
    // were created.
    if (pCell->m_nType == ChartLegendCellCustom) pCell->UpdateFormat();
}

CVizoChartLegendCell* CVizoChartLegendEntry::GetCell(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCellCount() ? m_lstCells[static_cast<size_t>(nIndex)] : nullptr;
}

// Returns 0 for a missing cell. The value is the natural width after CalcSize and the stretched
// one after ArrangeCells, so column widths have to be collected between the two.
double CVizoChartLegendEntry::GetCellWidth(int nIndex) const
{
    const CVizoChartLegendCell* pCell = GetCell(nIndex);
    return pCell != nullptr ? pCell->m_size.cx : 0;
}

// Cells stand side by side: widths add up, and the tallest cell sets the height. Cells of 20 by 12
// and 60 by 18 make an entry of 80 by 18.
CVizoSize CVizoChartLegendEntry::CalcSize(CVizoGraphicsManager* pGM)
{
    m_size = CVizoSize();
    if (pGM == nullptr) return m_size;
    for (CVizoChartLegendCell* pCell : m_lstCells) {
        const CVizoSize s = pCell->CalcSize(pGM);
        m_size.cx += s.cx;
        m_size.cy = std::max(m_size.cy, s.cy);
    }
    return m_size;
}

// Stretches the cells to the final row height and, in a vertical layout, to the shared column
// widths, then sums the entry's width anew. AdjustLayout calls it after setting m_size.cy, and the
// columns must be known by then.
void CVizoChartLegendEntry::ArrangeCells()
{
    const BOOL bVertical = m_pLegend == nullptr || m_pLegend->IsVerticalLayout();
    const int nColumns = m_pLegend != nullptr ? static_cast<int>(m_pLegend->m_arColumnWidths.size()) : 0;
    double width = 0;
    for (int i = 0; i < GetCellCount(); i++) {
        CVizoChartLegendCell* pCell = m_lstCells[static_cast<size_t>(i)];
        pCell->m_size.cy = m_size.cy;
        if (bVertical && m_pLegend != nullptr) {
            double w = m_pLegend->GetColumnWidth(i);
            // A short entry's last cell spans the columns left over.
            if (i == GetCellCount() - 1)
                for (int c = i + 1; c < nColumns; c++) w += m_pLegend->GetColumnWidth(c);
            // With columns of 40, 30 and 80, an entry of two cells gets widths of 40 and 110, so
            // its background reaches the right edge of the table.
            pCell->m_size.cx = w;
        }
        width += pCell->m_size.cx;
    }
    m_size.cx = width;
}

void CVizoChartLegendEntry::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    const BOOL bVertical = m_pLegend == nullptr || m_pLegend->IsVerticalLayout();
    double x = rect.left;
    for (int i = 0; i < GetCellCount(); i++) {
        CVizoChartLegendCell* pCell = m_lstCells[static_cast<size_t>(i)];
        pCell->OnDraw(pGM, CVizoRect(x, rect.top, x + pCell->m_size.cx, rect.top + pCell->m_size.cy));
        // The step equals the column width in a vertical layout, which differs from the cell's
        // width only for a last cell that spans several columns.
        x += bVertical && m_pLegend != nullptr ? m_pLegend->GetColumnWidth(i) : pCell->m_size.cx;
    }
}

// Compares against the rectangles of the last paint, so a cell that hasn't been drawn since it was
// created has none to match.
CVizoChartLegendCell* CVizoChartLegendEntry::HitTestCell(const CVizoPoint& pt) const
{
    for (CVizoChartLegendCell* pCell : m_lstCells)
        if (pCell->m_rectDrawn.PtInRect(pt)) return pCell;
    return nullptr;
}

// Draws the lines that belong to one entry. In a vertical layout these are the column separators
// and the line below the row; in a horizontal one, only the line at the entry's right edge.
void CVizoChartLegendEntry::OnDrawGridLines(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM == nullptr || m_pLegend == nullptr) return;
    const VIZOChartFormatLegendTable& f = m_pLegend->m_format;
    const double width = f.GetLineWidth();
    const CVizoBrush& br = f.m_tableLineFormat.m_brLine;
    const CVizoStrokeStyle* pStyle = &f.m_tableLineFormat.m_strokeStyle;
    if (m_pLegend->IsVerticalLayout()) {
        if (f.m_bShowVertLines) {
            double x = rect.left;
            // Stops before the last cell, so the right edge of the table gets no separator. Two
            // cells give one line, a single cell none.
            for (int i = 0; i + 1 < GetCellCount(); i++) {
                x += m_pLegend->GetColumnWidth(i);
                pGM->DrawLineXY(x, rect.top, x, rect.top + m_lstCells[static_cast<size_t>(i)]->m_size.cy, br, width, pStyle);
            }
        }
        if (f.m_bShowHorzLines) pGM->DrawLineXY(rect.left, rect.bottom, rect.right, rect.bottom, br, width, pStyle);
    } else if (f.m_bShowVertLines) {
        pGM->DrawLineXY(rect.right, rect.top, rect.right, rect.bottom, br, width, pStyle);
    }
}

// ---- scroll buttons ----

void CVizoLegendScrollButton::Layout(CVizoGraphicsManager* pGM, CVizoChartLegendVisualObject* pLegend)
{
    // An empty rectangle means hidden: drawing and clicks both test it. Every early return below
    // therefore hides the button.
    m_rect.SetRectEmpty();
    if (pLegend == nullptr) return;
    // Asks for the size without padding because m_rectContent excludes padding as well. The call
    // may remeasure and move m_rectContent, which is read only afterwards.
    const CVizoSize size = pLegend->GetLegendSize(FALSE, pGM);
    const CVizoSize& ratio = pLegend->GetScaleRatio();
    const double bw = 16 * ratio.cx, bh = 16 * ratio.cy;
    const CVizoRect& content = pLegend->m_rectContent;
    const VIZOChartFormatLegendTable& f = pLegend->m_format;
    if (pLegend->IsVerticalLayout()) {
        // CalcContentRect shrinks the content to the legend when there is room, so the sizes are
        // then equal and no button appears. A legend 300 high in a content of 200 shows both
        // buttons at first.
        if (size.cy <= content.Height()) return;
        if (m_bBack) {
            const BOOL bTitle = !pLegend->m_strLegendTitle.IsEmpty() && f.m_bShowTitle;
            const double offset = (bTitle && f.m_bShowTitleSeparator) || (!bTitle && f.m_bShowContentBorder) ? f.GetLineWidth() / 2 : 0;
            const double top = content.top + pLegend->m_sizeTitle.cy + offset;
            m_rect = CVizoRect(content.right - bw, top, content.right, top + bh);
        } else {
            m_rect = CVizoRect(content.right - bw, content.bottom - bh, content.right, content.bottom);
        }
    } else {
        if (size.cx <= content.Width()) return;
        m_rect = m_bBack ? CVizoRect(content.left, content.bottom - bh, content.left + bw, content.bottom)
                         : CVizoRect(content.right - bw, content.bottom - bh, content.right, content.bottom);
    }
}

void CVizoLegendScrollButton::OnDraw(CVizoGraphicsManager* pGM, CVizoChartLegendVisualObject* pLegend)
{
    // Buttons make no sense on paper, so nothing is drawn while the manager carries print
    // information.
    if (pGM == nullptr || pLegend == nullptr || m_rect.IsRectEmpty() || pGM->GetPrintInfo() != nullptr) return;
    const VIZOChartFormatLegendTable& f = pLegend->m_format;
    // Works on a copy of the title text brush, so lightening and darkening don't touch the
    // legend's format.
    CVizoBrush face(f.m_titleFormat.m_brText);
    if (face.GetColor().IsDark()) face.MakeLighter(0.4);
    CVizoBrush edge(face);
    edge.MakeDarker(0.15);
    pGM->FillRectangle(m_rect, face);
    pGM->DrawRectangle(m_rect, edge, 1.0);
    const CVizoSize& ratio = pLegend->GetScaleRatio();
    CVizoPointsArray pts;
    const CVizoRect& r = m_rect;
    if (pLegend->IsVerticalLayout()) {
        // The insets make the arrow wider than it is high. In a button of 16 by 16 at scale 1 the
        // triangle is 10 by 6, pointing up for back and down for forward; the horizontal branch
        // swaps the insets.
        const double l = r.left + 3 * ratio.cx, rt = r.right - 3 * ratio.cx, t = r.top + 5 * ratio.cy, b = r.bottom - 5 * ratio.cy;
        const double cx = (l + rt) / 2;
        if (m_bBack)
            pts.assign({CVizoPoint(cx, t), CVizoPoint(rt, b), CVizoPoint(l, b)});
        else
            pts.assign({CVizoPoint(l, t), CVizoPoint(rt, t), CVizoPoint(cx, b)});
    } else {
        const double l = r.left + 5 * ratio.cx, rt = r.right - 5 * ratio.cx, t = r.top + 3 * ratio.cy, b = r.bottom - 3 * ratio.cy;
        const double cy = (t + b) / 2;
        if (m_bBack)
            pts.assign({CVizoPoint(l, cy), CVizoPoint(rt, t), CVizoPoint(rt, b)});
        else
            pts.assign({CVizoPoint(l, t), CVizoPoint(rt, cy), CVizoPoint(l, b)});
    }
    pGM->DrawPolygon(pts, f.m_brContentFill, CVizoBrush());
}

// ---- legend ----

class CVizoChartLegendVisualObject::CMeasureManager {
public:
    // Lets the legend be measured outside a paint. A manager that is passed in is used as it is;
    // otherwise one is created and bound to a memory device context of the screen. Get returns
    // null if any step of that fails, and the caller has to check.
    CMeasureManager(CVizoGraphicsManager* pGM)
    {
        if (pGM != nullptr) {
            m_pGM = pGM;
            return;
        }
        m_pOwned = CVizoGraphicsManager::CreateInstance();
        if (m_pOwned == nullptr) return;
        CWindowDC screen(nullptr);
        if (!m_dc.CreateCompatibleDC(&screen)) return;
        m_pOwned->BindDCRect(&m_dc, CVizoRect(0, 0, 1, 1));
        if (!m_pOwned->IsBindDCFailed()) m_pGM = m_pOwned;
    }
    ~CMeasureManager()
    {
        // Unbinds before the context goes away: m_dc is a member and is destroyed only after this
        // body. A borrowed manager isn't touched, as m_pOwned is then null.
        if (m_pOwned != nullptr) m_pOwned->BindDCRect(nullptr, CVizoRect());
        delete m_pOwned;
    }
    CVizoGraphicsManager* Get() const { return m_pGM; }

private:
    CVizoGraphicsManager* m_pGM = nullptr;
    CVizoGraphicsManager* m_pOwned = nullptr;
    CDC m_dc;
};

CVizoChartLegendVisualObject::CVizoChartLegendVisualObject(CVizoVisualContainer* pContainer) : CVizoBaseVisualObject(pContainer)
{
}

CVizoChartLegendVisualObject::~CVizoChartLegendVisualObject()
{
    // RemoveLegend calls back into RemoveChart. With the member list already cleared, that call
    // finds nothing and returns, and the loop runs over a copy that can't change under it.
    const std::vector<CVizoChartVisualObject*> charts = m_lstCharts;
    m_lstCharts.clear();
    for (CVizoChartVisualObject* pChart : charts) pChart->RemoveLegend(this, FALSE);
    RemoveAllEntries();
}

// Answers for the legend itself, not for child elements, which get S_FALSE. The string is newly
// allocated, and by the COM convention the caller frees it.
HRESULT CVizoChartLegendVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr) return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF) return S_FALSE;
    *pszName = ::SysAllocString(m_strLegendTitle.IsEmpty() ? L"ChartLegend" : static_cast<LPCWSTR>(m_strLegendTitle));
    return S_OK;
}

BOOL CVizoChartLegendVisualObject::AddChart(CVizoChartVisualObject* pChart, BOOL bRedraw)
{
    // Null and charts already linked are refused, so a chart is listed at most once and its series
    // don't show up twice.
    if (pChart == nullptr || std::find(m_lstCharts.begin(), m_lstCharts.end(), pChart) != m_lstCharts.end()) return FALSE;
    m_lstCharts.push_back(pChart);
    pChart->AddLegend(this);
    InvalidateContent(bRedraw);
    return TRUE;
}

BOOL CVizoChartLegendVisualObject::RemoveChart(CVizoChartVisualObject* pChart, BOOL bRedraw)
{
    const auto it = std::find(m_lstCharts.begin(), m_lstCharts.end(), pChart);
    if (it == m_lstCharts.end()) return FALSE;
    // Erased before RemoveLegend is called below, because that calls RemoveChart again. The nested
    // call no longer finds the chart and returns FALSE, which ends the recursion from either side.
    m_lstCharts.erase(it);
    // Entries may point at the chart's series: they go with it.
    RemoveAllEntries();
    pChart->RemoveLegend(this, FALSE);
    InvalidateContent(bRedraw);
    return TRUE;
}

CVizoChartVisualObject* CVizoChartLegendVisualObject::GetChart(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChartCount() ? m_lstCharts[static_cast<size_t>(nIndex)] : nullptr;
}

// Use this when series, points or the cell structure change; InvalidateSize is enough when only
// measurements do. Nothing is rebuilt here. A redraw is held back during a paint, since the paint
// itself triggers such calls when it creates entries.
void CVizoChartLegendVisualObject::InvalidateContent(BOOL bRedraw)
{
    m_bEntriesValid = FALSE;
    m_bSizeValid = FALSE;
    SetDirty(TRUE, bRedraw && !m_bInDraw);
}

void CVizoChartLegendVisualObject::InvalidateSize(BOOL bRedraw)
{
    m_bSizeValid = FALSE;
    SetDirty(TRUE, bRedraw && !m_bInDraw);
}

// Fills the legend's brushes from the chart's formats, or from its theme where those are empty.
// Without bForce only empty brushes are filled, so colors set by the host survive the call made on
// each paint. Without a given chart the first linked one is used.
void CVizoChartLegendVisualObject::UpdateColors(BOOL bForce, CVizoChartVisualObject* pChart)
{
    if (pChart == nullptr) pChart = GetChart(0);
    if (pChart == nullptr) return;
    CVizoChartColorScheme& colors = pChart->GetColors();
    auto take = [&](CVizoBrush& target, const CVizoBrush& source, int nTheme) {
        if (!target.IsEmpty() && !bForce) return;
        target = source.IsEmpty() ? colors.Brush(nTheme) : source;
    };
    take(m_format.m_brLegendFill, pChart->m_formatChartArea.m_brFill, CVizoChartThemeColors::ChartFill);
    take(m_format.m_brContentFill, pChart->m_formatLegendArea.m_brFill, CVizoChartThemeColors::LegendFill);
    take(m_format.m_tableLineFormat.m_brLine, pChart->m_formatLegendArea.m_outline.m_brLine, CVizoChartThemeColors::LegendLine);
    take(m_format.m_titleFormat.m_brText, pChart->m_formatTitle.m_brText, CVizoChartThemeColors::TitleText);
    m_format.ReleaseResources();
}

double CVizoChartLegendVisualObject::GetColumnWidth(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_arColumnWidths.size()) ? m_arColumnWidths[static_cast<size_t>(nIndex)] : 0;
}

CVizoChartLegendCell* CVizoChartLegendVisualObject::HitTestCell(const CVizoPoint& pt) const
{
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries)
        if (CVizoChartLegendCell* pCell = pEntry->HitTestCell(pt)) return pCell;
    return nullptr;
}

// Builds one row: an optional chart title cell, then key and label. An nIndex of -1 stands for the
// whole series, a value from 0 up for one point. The title cell gets -1 in both cases.
void CVizoChartLegendVisualObject::AddLegendEntry(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex)
{
    CVizoChartLegendEntry* pEntry = CreateLegendEntry();
    if (pEntry == nullptr) return;
    if (m_format.m_bShowChartTitleColumn) pEntry->AddCell(CreateLegendCell(pChart, pSeries, -1, ChartLegendCellChartTitle));
    pEntry->AddCell(CreateLegendCell(pChart, pSeries, nIndex, ChartLegendCellKey));
    pEntry->AddCell(CreateLegendCell(pChart, pSeries, nIndex, ChartLegendCellLabel));
    m_lstLegendEntries.push_back(pEntry);
}

void CVizoChartLegendVisualObject::RemoveAllEntries()
{
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) delete pEntry;
    m_lstLegendEntries.clear();
    // The hit info outlives single mouse events and may point into the cells just deleted.
    m_hitInfo.m_pCell = nullptr;
}

CVizoChartLegendCell* CVizoChartLegendVisualObject::CreateLegendCell(CVizoChartVisualObject* pChart, CVizoChartSeries* pSeries, int nIndex,
                                                                     int nType)
{
    // A host may plug in its own cell class. CreateObject uses the default constructor, hence the
    // separate Init and UpdateFormat. If the class doesn't fit or can't be created, the standard
    // cell is used instead.
    if (m_pCellRTC != nullptr && m_pCellRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoChartLegendCell))) {
        if (CVizoChartLegendCell* pCell = dynamic_cast<CVizoChartLegendCell*>(m_pCellRTC->CreateObject())) {
            pCell->Init(pChart, pSeries, nIndex, nType);
            pCell->UpdateFormat();
            return pCell;
        }
    }
    return new CVizoChartLegendCell(pChart, pSeries, nIndex, nType);
}

CVizoChartLegendEntry* CVizoChartLegendVisualObject::CreateLegendEntry()
{
    return new CVizoChartLegendEntry(this);
}

double CVizoChartLegendVisualObject::GetScrollStep()
{
    // A step set by the host wins, and 0 stands for the default of half the visible extent: 100
    // for a content 200 high.
    if (m_dblScrollStep != 0) return m_dblScrollStep;
    return (m_bVerticalLayout ? m_rectContent.Height() : m_rectContent.Width()) / 2;
}

void CVizoChartLegendVisualObject::CreateLegendEntries()
{
    // Old entries go first, because the list is filled from scratch. Order follows the linked
    // charts, then their series, then the points.
    RemoveAllEntries();
    for (CVizoChartVisualObject* pChart : m_lstCharts) {
        for (int i = 0; i < pChart->GetSeriesCount(TRUE); i++) {
            CVizoChartSeries* pSeries = pChart->GetSeriesAt(i);
            if (pSeries == nullptr || !pSeries->IsVisibleInLegend()) continue;
            // One entry per point only if the series asks for it and has no curve of its own;
            // otherwise the series gets a single entry with index -1.
            if (pSeries->m_bLegendEntryPerPoint && !pSeries->HasOwnCurve()) {
                const int n = pSeries->GetLegendEntryCount();
                for (int j = 0; j < n; j++)
                    if (pSeries->IsLegendEntryVisible(j)) AddLegendEntry(pChart, pSeries, j);
            } else {
                AddLegendEntry(pChart, pSeries, -1);
            }
        }
    }
    // Sent before scaling, so that cells the host adds or swaps in its handler get the scale ratio
    // along with the rest.
    FireContentCreatedEvent();
    OnScaleRatioChanged(m_sizeScaleRatio);
    m_bEntriesValid = TRUE;
}

CVizoSize CVizoChartLegendVisualObject::CalcTitleSize(CVizoGraphicsManager* pGM)
{
    // A hidden or empty title takes no room at all, not even its padding. The band at the top then
    // has height 0 and the entries start at the content's top edge.
    if (pGM == nullptr || m_strLegendTitle.IsEmpty() || !m_format.m_bShowTitle) return CVizoSize();
    VIZOChartFormatLabel& t = m_format.m_titleFormat;
    t.m_brFill.Destroy();
    t.m_brText.Destroy();
    t.m_textFormat.Destroy();
    const double wrap = t.m_textFormat.IsWordWrap() ? t.m_dblWrapWidth * LegendMaxOf(t.m_sizeScaleRatio) : 0;
    CVizoSize size = pGM->GetTextSize(m_strLegendTitle, t.m_textFormat, wrap);
    size.cx += 2 * t.m_sizePadding.cx * t.m_sizeScaleRatio.cx;
    size.cy += 2 * t.m_sizePadding.cy * t.m_sizeScaleRatio.cy;
    return size;
}

// Measures everything and lays it out, without the outer padding. The steps depend on each other:
// entries give the column widths, the title may widen the columns, and only then can cells be
// stretched and positioned.
CVizoSize CVizoChartLegendVisualObject::CalcLegendSize(CVizoGraphicsManager* pGM)
{
    m_bSizeValid = TRUE;
    CMeasureManager measure(pGM);
    pGM = measure.Get();
    if (pGM == nullptr) return CVizoSize();
    if (!m_bEntriesValid) CreateLegendEntries();
    m_sizeTitle = CVizoSize();
    // Cleared so that columns can also get narrower when entries change.
    m_arColumnWidths.clear();
    m_dblMaxEntryHeight = 0;
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) {
        const CVizoSize s = pEntry->CalcSize(pGM);
        m_dblMaxEntryHeight = std::max(m_dblMaxEntryHeight, s.cy);
        if (m_bVerticalLayout)
            for (int i = 0; i < pEntry->GetCellCount(); i++) {
                // Entries may differ in their number of cells, so the list grows when a longer one
                // turns up. Rows with cell widths of 20, 50 and of 25, 40, 10 give columns of 25,
                // 50 and 10.
                if (static_cast<int>(m_arColumnWidths.size()) <= i) m_arColumnWidths.push_back(0);
                m_arColumnWidths[static_cast<size_t>(i)] = std::max(m_arColumnWidths[static_cast<size_t>(i)], pEntry->GetCellWidth(i));
            }
    }
    // The layout needs the size: keep what is known so far.
    CVizoSize size;
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) (m_bVerticalLayout ? size.cy : size.cx) += m_bVerticalLayout ? pEntry->m_size.cy : pEntry->m_size.cx;
    double columnSum = 0;
    for (double w : m_arColumnWidths) columnSum += w;
    if (m_bVerticalLayout)
        size.cx = columnSum;
    else
        size.cy = m_dblMaxEntryHeight;
    if (m_format.m_bShowTitle) {
        // The title adds to the height in both layouts, while in width it counts only if it is
        // wider than the entries.
        m_sizeTitle = CalcTitleSize(pGM);
        size.cx = std::max(size.cx, m_sizeTitle.cx);
        size.cy += m_sizeTitle.cy;
    }
    if (m_bVerticalLayout && !m_arColumnWidths.empty() && m_sizeTitle.cx > columnSum) {
        // A title wider than the available room doesn't widen the table unless
        // m_bStretchColumnsToTitle is set; it is clipped when drawn. Otherwise the missing width
        // is shared evenly among the columns.
        const double room = m_rect.Width() - 2 * m_format.m_sizePadding.cx * m_format.m_sizePaddingScaleRatio.cx;
        if (m_sizeTitle.cx > room && !m_format.m_bStretchColumnsToTitle) {
            size.cx = columnSum;
        } else {
            // Columns of 20 and 60 under a title 110 wide each gain 15 and become 35 and 75, which
            // makes the legend exactly 110 wide.
            const double extra = (m_sizeTitle.cx - columnSum) / static_cast<double>(m_arColumnWidths.size());
            size.cx = 0;
            for (double& w : m_arColumnWidths) size.cx += (w += extra);
        }
    }
    // Stored before AdjustLayout, since CalcContentRect reads m_sizeLegend and not a parameter.
    m_sizeLegend = size;
    AdjustLayout(pGM);
    return size;
}

// The normal way to ask for the size: it measures only when a flag was cleared and returns the
// cached value otherwise. Without linked charts the size is zero. The cached value excludes
// padding, which is added to a copy on request.
CVizoSize CVizoChartLegendVisualObject::GetLegendSize(BOOL bWithPadding, CVizoGraphicsManager* pGM)
{
    if (m_lstCharts.empty()) {
        m_sizeLegend = CVizoSize();
        return m_sizeLegend;
    }
    if (!m_bEntriesValid || !m_bSizeValid) m_sizeLegend = CalcLegendSize(pGM);
    CVizoSize size = m_sizeLegend;
    if (bWithPadding) {
        size.cx += 2 * m_format.m_sizePadding.cx * m_format.m_sizePaddingScaleRatio.cx;
        size.cy += 2 * m_format.m_sizePadding.cy * m_format.m_sizePaddingScaleRatio.cy;
    }
    return size;
}

void CVizoChartLegendVisualObject::CalcContentRect(CVizoGraphicsManager* /*pGM*/)
{
    const CVizoSize size = m_sizeLegend;
    // An override that returns TRUE has set m_rectContent itself, and the padding and alignment
    // below are skipped.
    if (OnCalcLegendLayout(size, m_rect, m_rectContent)) return;
    m_rectContent = Deflated(m_rect, m_format.m_sizePadding.cx * m_format.m_sizePaddingScaleRatio.cx,
                             m_format.m_sizePadding.cy * m_format.m_sizePaddingScaleRatio.cy);
    // Only a legend smaller than the padded area is aligned. A larger one keeps the full area, and
    // the difference is what can be scrolled.
    if (size.cx < m_rectContent.Width()) AlignSpan(m_rectContent.left, m_rectContent.right, size.cx, m_nHorzAlign);
    if (size.cy < m_rectContent.Height()) AlignSpan(m_rectContent.top, m_rectContent.bottom, size.cy, m_nVertAlign);
}

// Gives each entry its place without the scroll offset, which is added only when drawing;
// scrolling therefore needs no new measuring. Needs the sizes and column widths from
// CalcLegendSize.
void CVizoChartLegendVisualObject::AdjustLayout(CVizoGraphicsManager* pGM)
{
    CalcContentRect(pGM);
    CVizoPoint pt(m_rectContent.left, m_rectContent.top + m_sizeTitle.cy);
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) {
        // Side by side, all entries share the largest height. Stacked, they do so only on request
        // and otherwise keep their natural heights.
        if (!m_bVerticalLayout || m_format.m_bEqualRowHeights) pEntry->m_size.cy = m_dblMaxEntryHeight;
        pEntry->m_ptPosition = pt;
        if (m_bVerticalLayout)
            pt.y += pEntry->m_size.cy;
        else
            pt.x += pEntry->m_size.cx;
        pEntry->ArrangeCells();
    }
}

void CVizoChartLegendVisualObject::UpdateScrollButtons(CVizoGraphicsManager* pGM)
{
    m_btnBack.Layout(pGM, this);
    m_btnForward.Layout(pGM, this);
    // No button means everything fits, so an offset left over from a smaller area or a longer list
    // is dropped.
    if (!m_btnBack.IsShown() && !m_btnForward.IsShown()) m_dblScrollOffset = 0;
}

// Run after UpdateScrollButtons, because it hides again the button that has nowhere left to go;
// the other order would bring that button back.
void CVizoChartLegendVisualObject::ClampScrollOffset(CVizoGraphicsManager* /*pGM*/)
{
    // Zero is the start and the negative limit the end. A content 200 high with a legend of 300
    // gives -100, so an offset of -120 becomes -100 and the forward button disappears. The title
    // counts in the legend's height and in the content's, so it cancels out.
    const double limit = m_bVerticalLayout ? m_rectContent.Height() - m_sizeLegend.cy : m_rectContent.Width() - m_sizeLegend.cx;
    if (m_dblScrollOffset > 0) m_dblScrollOffset = 0;
    if (m_dblScrollOffset < 0 && m_dblScrollOffset <= limit) {
        m_dblScrollOffset = limit;
        m_btnForward.m_rect.SetRectEmpty();
    }
    if (m_dblScrollOffset == 0) m_btnBack.m_rect.SetRectEmpty();
}

// Returns FALSE only for a null pHitInfo; a miss is reported as ChartLegendHitNone. The content
// and title tests come first, because cells scrolled out of view still keep rectangles that reach
// beyond the visible part.
BOOL CVizoChartLegendVisualObject::HitTestLegend(const CVizoPoint& pt, VIZOChartLegendHitInfo* pHitInfo)
{
    if (pHitInfo == nullptr) return FALSE;
    pHitInfo->m_ptHit = pt;
    pHitInfo->m_nHitArea = ChartLegendHitNone;
    pHitInfo->m_pCell = nullptr;
    if (!m_rectContent.PtInRect(pt)) return TRUE;
    if (pt.y < m_rectContent.top + m_sizeTitle.cy) {
        pHitInfo->m_nHitArea = ChartLegendHitTitle;
        return TRUE;
    }
    if (m_btnBack.m_rect.PtInRect(pt))
        pHitInfo->m_nHitArea = ChartLegendHitScrollBack;
    else if (m_btnForward.m_rect.PtInRect(pt))
        pHitInfo->m_nHitArea = ChartLegendHitScrollForward;
    if (CVizoChartLegendCell* pCell = HitTestCell(pt)) {
        pHitInfo->m_pCell = pCell;
        // Combined, not assigned: a button lies on top of the entries, so one point can hit both a
        // button and the cell beneath it.
        pHitInfo->m_nHitArea |= ChartLegendHitCell;
    }
    return TRUE;
}

CWnd* CVizoChartLegendVisualObject::GetTargetWnd() const
{
    return VIZOGetVisualNotifyTarget(m_pWndOwner);
}

// Asks the host first. A nonzero answer means the host has dealt with the event, and the mouse
// handlers then skip their own work. With bNoHitTest the area and cell of the previous test are
// sent, and only button and point are new.
BOOL CVizoChartLegendVisualObject::FireMouseEvent(UINT nMessage, int nButton, const CVizoPoint& pt, BOOL bNoHitTest)
{
    CWnd* pTarget = GetTargetWnd();
    if (pTarget == nullptr || nMessage == 0) return FALSE;
    if (!bNoHitTest) HitTestLegend(pt, &m_hitInfo);
    m_hitInfo.m_nMouseButton = nButton;
    m_hitInfo.m_ptHit = pt;
    // SendMessage returns after the host has handled the message. The pointer refers to a member
    // that the next event overwrites, so the host should copy what it wants to keep.
    return pTarget->SendMessage(nMessage, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(&m_hitInfo)) != 0;
}

void CVizoChartLegendVisualObject::FireContentCreatedEvent()
{
    if (CWnd* pTarget = GetTargetWnd())
        if (VIZOMSG_DOVO_ON_CHART_LEGEND_CONTENT_CREATED != 0)
            pTarget->SendMessage(VIZOMSG_DOVO_ON_CHART_LEGEND_CONTENT_CREATED, 0, reinterpret_cast<LPARAM>(this));
}

void CVizoChartLegendVisualObject::FireAfterDrawEvent(CVizoGraphicsManager* pGM, DWORD dwFlags)
{
    if (CWnd* pTarget = GetTargetWnd())
        if (VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW != 0)
            pTarget->SendMessage(VIZOMSG_DOVO_ON_CHART_LEGEND_AFTER_DRAW, MAKEWPARAM(static_cast<WORD>(GetID()), static_cast<WORD>(dwFlags)),
                                 reinterpret_cast<LPARAM>(pGM));
}

// Moves by one step and returns TRUE only if the offset changed. With a content of 200, a legend
// of 350 and a step of 100, forward clicks lead to -100, then -150, then no change.
BOOL CVizoChartLegendVisualObject::OnScrollButtonClick(const CVizoPoint& pt)
{
    const double old = m_dblScrollOffset;
    if (m_btnForward.m_rect.PtInRect(pt))
        m_dblScrollOffset -= GetScrollStep();
    else if (m_btnBack.m_rect.PtInRect(pt))
        m_dblScrollOffset += GetScrollStep();
    // The ends hold: a click past either changes nothing.
    const double limit = std::min(0.0, m_bVerticalLayout ? m_rectContent.Height() - m_sizeLegend.cy : m_rectContent.Width() - m_sizeLegend.cx);
    m_dblScrollOffset = std::clamp(m_dblScrollOffset, limit, 0.0);
    if (m_dblScrollOffset == old) return FALSE;
    SetDirty(TRUE, !m_bInDraw);
    return TRUE;
}

void CVizoChartLegendVisualObject::OnFillLegendBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM != nullptr && !m_format.m_brLegendFill.IsEmpty()) pGM->FillRectangle(rect, m_format.m_brLegendFill);
}

void CVizoChartLegendVisualObject::OnFillContentBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM != nullptr && !m_format.m_brContentFill.IsEmpty()) pGM->FillRectangle(rect, m_format.m_brContentFill);
}

void CVizoChartLegendVisualObject::OnDrawLegendTitle(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM == nullptr || !m_format.m_bShowTitle || rect.IsRectEmpty()) return;
    VIZOChartFormatLabel& t = m_format.m_titleFormat;
    if (!t.m_brFill.IsEmpty()) pGM->FillRectangle(rect, t.m_brFill);
    const CVizoRect clip = Deflated(rect, t.m_sizePadding.cx * t.m_sizeScaleRatio.cx, t.m_sizePadding.cy * t.m_sizeScaleRatio.cy);
    // The text is laid out in the full band but clipped to the padded part, so a title that is too
    // long can't run into the padding.
    pGM->SetClipRect(clip);
    pGM->DrawText(m_strLegendTitle, rect, t.m_textFormat, t.m_brText);
    pGM->ReleaseClipArea();
}

void CVizoChartLegendVisualObject::OnDrawContentBorder(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    if (pGM == nullptr || !m_format.m_bShowContentBorder) return;
    pGM->DrawRectangle(rect, m_format.m_tableLineFormat.m_brLine, m_format.GetLineWidth(), &m_format.m_tableLineFormat.m_strokeStyle);
}

// Adds the offset along the layout direction only: an entry placed at y = 40 with an offset of -25
// is drawn at 15. Every entry is drawn, and the clip area set by OnDraw hides what lies outside.
void CVizoChartLegendVisualObject::OnDrawLegendEntries(CVizoGraphicsManager* pGM)
{
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) {
        const CVizoRect r = Offset(CVizoRect(pEntry->m_ptPosition.x, pEntry->m_ptPosition.y, pEntry->m_ptPosition.x + pEntry->m_size.cx,
                                             pEntry->m_ptPosition.y + pEntry->m_size.cy),
                                   m_bVerticalLayout ? 0 : m_dblScrollOffset, m_bVerticalLayout ? m_dblScrollOffset : 0);
        pEntry->OnDraw(pGM, r);
    }
}

// A separate pass after all entries, since cell backgrounds fill their whole rectangles and would
// cover lines drawn earlier. The offset must match the one in OnDrawLegendEntries.
void CVizoChartLegendVisualObject::OnDrawEntryGridLines(CVizoGraphicsManager* pGM)
{
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) {
        const CVizoRect r = Offset(CVizoRect(pEntry->m_ptPosition.x, pEntry->m_ptPosition.y, pEntry->m_ptPosition.x + pEntry->m_size.cx,
                                             pEntry->m_ptPosition.y + pEntry->m_size.cy),
                                   m_bVerticalLayout ? 0 : m_dblScrollOffset, m_bVerticalLayout ? m_dblScrollOffset : 0);
        pEntry->OnDrawGridLines(pGM, r);
    }
}

void CVizoChartLegendVisualObject::OnDrawTitleSeparator(CVizoGraphicsManager* pGM, const CVizoRect& rectTitle)
{
    if (pGM == nullptr || !m_format.m_bShowTitle || !m_format.m_bShowTitleSeparator) return;
    pGM->DrawLineXY(rectTitle.left, rectTitle.bottom, rectTitle.right, rectTitle.bottom, m_format.m_tableLineFormat.m_brLine,
                    m_format.GetLineWidth(), &m_format.m_tableLineFormat.m_strokeStyle);
}

void CVizoChartLegendVisualObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& /*rectClip*/, DWORD dwFlags)
{
    // Measuring during the paint can invalidate, and host handlers run in the middle of it, so a
    // nested paint is turned away. The flag also holds back redraw requests until it is cleared at
    // the end.
    if (m_bInDraw || pGM == nullptr) return;
    m_bInDraw = TRUE;
    // Without bit 0 in the flags nothing is painted, and only the event is passed on to the host.
    if ((dwFlags & 1) == 0) {
        FireAfterDrawEvent(pGM, dwFlags);
    } else if (!m_lstCharts.empty()) {
        const CVizoSize size = GetLegendSize(FALSE, pGM);
        if (size.cx != 0 && size.cy != 0) {
            // Scrolling, resizing and invalidating set the dirty flag; a plain repaint reuses
            // positions, buttons and offset. The three calls have to stay in this order, as each
            // works on what the one before has set.
            if (IsDirty()) {
                AdjustLayout(pGM);
                UpdateScrollButtons(pGM);
                ClampScrollOffset(pGM);
            }
            SetDirty(FALSE, FALSE);
            UpdateColors(FALSE, GetChart(0));
            OnFillLegendBackground(pGM, m_rect);
            if (m_rectContent.Width() > 0 && m_rectContent.Height() > 0) {
                OnFillContentBackground(pGM, m_rectContent);
                const CVizoRect band(m_rectContent.left, m_rectContent.top, m_rectContent.right, m_rectContent.top + m_sizeTitle.cy);
                OnDrawLegendTitle(pGM, band);
                // The clip starts below the title band, so entries scrolled upward vanish under
                // the title instead of painting over it. The title is drawn before the clip is
                // set.
                pGM->SetClipRect(CVizoRect(m_rectContent.left, band.bottom, m_rectContent.right, m_rectContent.bottom));
                OnDrawLegendEntries(pGM);
                OnDrawEntryGridLines(pGM);
                pGM->ReleaseClipArea();
                OnDrawTitleSeparator(pGM, band);
                OnDrawContentBorder(pGM, m_rectContent);
                // Drawn last and outside the clip, so entries and border don't cover the buttons.
                m_btnBack.OnDraw(pGM, this);
                m_btnForward.OnDraw(pGM, this);
            }
            FireAfterDrawEvent(pGM, dwFlags);
        }
    } else {
        // With no chart linked there are no colors to borrow, so the area is simply filled with
        // white.
        pGM->FillRectangle(m_rect, CVizoBrush(CVizoColor(1.0, 1.0, 1.0)));
    }
    m_bInDraw = FALSE;
}

// The host comes first, and only button 0 is handled here. A press on a scroll button moves one
// step at once and starts the hold event for repeats, with TRUE as the result; elsewhere the cell
// under the mouse is told and the result is FALSE.
BOOL CVizoChartLegendVisualObject::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (FireMouseEvent(VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_DOWN, nButton, pt, FALSE) || nButton != 0) return FALSE;
    m_btnBack.m_bPressed = m_btnForward.m_bPressed = FALSE;
    // Chosen before scrolling, because the redraw that scrolling asks for may lay the buttons out
    // anew or hide one.
    CVizoLegendScrollButton* pButton = m_btnForward.m_rect.PtInRect(pt) ? &m_btnForward : m_btnBack.m_rect.PtInRect(pt) ? &m_btnBack : nullptr;
    if (pButton != nullptr) pButton->m_bPressed = TRUE;
    OnScrollButtonClick(pt);
    if (pButton != nullptr) {
        SetClickAndHoldEvent(pButton->m_rect, 1001);
        return TRUE;
    }
    if (CVizoChartLegendCell* pCell = HitTestCell(pt)) pCell->OnMouseDown(pt);
    return FALSE;
}

void CVizoChartLegendVisualObject::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (FireMouseEvent(VIZOMSG_DOVO_ON_CHART_LEGEND_MOUSE_UP, nButton, pt, FALSE) || nButton != 0) return;
    if (CVizoChartLegendCell* pCell = HitTestCell(pt)) pCell->OnMouseUp(pt);
    const BOOL bWasPressed = m_btnBack.m_bPressed || m_btnForward.m_bPressed;
    m_btnBack.m_bPressed = m_btnForward.m_bPressed = FALSE;
    // A repaint is asked for only if a button had been down, so ordinary clicks on cells cause
    // none.
    if (bWasPressed) Redraw();
}

// Clears the pressed state when the mouse interaction is broken off and no mouse up will follow.
void CVizoChartLegendVisualObject::OnCancelMode()
{
    const BOOL bWasPressed = m_btnBack.m_bPressed || m_btnForward.m_bPressed;
    m_btnBack.m_bPressed = m_btnForward.m_bPressed = FALSE;
    if (bWasPressed) Redraw();
}

// Each repeat tests the point again, so scrolling stops by itself once the button is hidden at the
// end.
void CVizoChartLegendVisualObject::OnClickAndHold(UINT /*nID*/, const CVizoPoint& pt)
{
    OnScrollButtonClick(pt);
}

void CVizoChartLegendVisualObject::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    // The rectangle takes part in the measuring too, since the title's width is compared with it.
    // Invalidated before the base call, so that a redraw made there already measures anew.
    InvalidateSize(FALSE);
    CVizoBaseVisualObject::SetRect(rect, bRedraw);
}

void CVizoChartLegendVisualObject::OnScaleRatioChanged(const CVizoSize& /*sizeScaleRatioOld*/)
{
    const CVizoSize& ratio = GetScaleRatio();
    // The shared format is skipped if it already has this ratio. The cells get it regardless,
    // because CreateLegendEntries comes here with new cells that haven't been scaled yet.
    if (m_format.m_sizeLineScaleRatio.cx != ratio.cx || m_format.m_sizeLineScaleRatio.cy != ratio.cy) m_format.SetScaleRatio(ratio);
    for (CVizoChartLegendEntry* pEntry : m_lstLegendEntries) pEntry->SetScaleRatio(ratio);
    InvalidateSize(FALSE);
}

// ---- the chart's side of the link ----

void CVizoChartVisualObject::AddLegend(CVizoChartLegendVisualObject* pLegend)
{
    // Doesn't call back into the legend: AddChart has already listed the chart when it gets here.
    // Called by itself, it would link one side only.
    if (pLegend != nullptr && std::find(m_lstLegends.begin(), m_lstLegends.end(), pLegend) == m_lstLegends.end())
        m_lstLegends.push_back(pLegend);
}

BOOL CVizoChartVisualObject::RemoveLegend(CVizoChartLegendVisualObject* pLegend, BOOL bRedraw)
{
    const auto it = std::find(m_lstLegends.begin(), m_lstLegends.end(), pLegend);
    if (it == m_lstLegends.end()) return FALSE;
    // Erased before the legend is told. RemoveChart calls RemoveLegend again, and that nested call
    // finds nothing and returns FALSE.
    m_lstLegends.erase(it);
    pLegend->RemoveChart(this, bRedraw);
    return TRUE;
}

void CVizoChartVisualObject::UnlinkLegends()
{
    // Same pattern as in the legend's destructor: the list is emptied first and a copy is walked,
    // as RemoveChart calls back into RemoveLegend.
    const std::vector<CVizoChartLegendVisualObject*> legends = m_lstLegends;
    m_lstLegends.clear();
    for (CVizoChartLegendVisualObject* pLegend : legends) pLegend->RemoveChart(this, FALSE);
}

void CVizoChartVisualObject::UpdateLegends()
{
    for (CVizoChartLegendVisualObject* pLegend : m_lstLegends) {
        // Entries point at series that may be gone: drop them now.
        pLegend->RemoveAllEntries();
        pLegend->InvalidateContent(FALSE);
        // Only the legend's first chart sets its colors, and it forces them, replacing those
        // already there. For other charts the legend is just marked for a rebuild at its next
        // paint.
        if (pLegend->GetChart(0) == this) {
            pLegend->UpdateColors(TRUE, this);
            pLegend->Redraw();
        }
    }
}

// Takes the series out of the inputs of the formulas in this chart, so that none goes on reading
// it. Null does nothing.
void CVizoChartVisualObject::ForgetFormulaInput(const CVizoChartSeries* pSeries)
{
    if (pSeries == nullptr) return;
    for (int i = 0; i < GetDataCount(); i++)
        if (CVizoChartSeries* pOther = GetSeriesAt(i))
            if (pOther->m_pFormula != nullptr) pOther->m_pFormula->RemoveInputSeries(pSeries);
}

void CVizoChartVisualObject::ClearTrendFormulaPoints()
{
    // Only trend formulas fed by input series lose their coefficients, as those come from data. A
    // trend without inputs keeps what it was given. The cast also skips series that have no
    // formula.
    for (int i = 0; i < GetDataCount(); i++)
        if (CVizoChartSeries* pSeries = GetSeriesAt(i))
            if (auto* pTrend = dynamic_cast<CVizoChartTrendFormula*>(pSeries->m_pFormula))
                if (pTrend->GetInputSeriesCount() > 0) pTrend->m_arCoefficients.clear();
}
