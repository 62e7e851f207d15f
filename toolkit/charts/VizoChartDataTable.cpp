// The data table under the plot area: one row per listed series, one column
// per category of the primary X axis; columns come from the X axis' walk
// over its major values, computed afresh whenever they are asked for.
#include "VizoChartVisualObject.h"

#include "VizoBaseChartImpl.h"
#include "VizoChartAxisX.h"
#include "VizoChartSeries.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Percent kinds draw no axes; their series fall back to the line
// renderer until their own renderers exist.
BOOL CategoryHasAxes(int nCategory)
{
    // Kinds not listed count as having axes, so a new kind without them must be added here or this
    // test will not keep the data table away from it.
    switch (nCategory) {
    case ChartCategoryPie:
    case ChartCategoryPie3D:
    case ChartCategoryPyramid:
    case ChartCategoryPyramid3D:
    case ChartCategoryFunnel:
    case ChartCategoryFunnel3D:
    case ChartCategoryDoughnut:
    case ChartCategoryDoughnut3D:
    case ChartCategoryTorus3D:
    case ChartCategoryDoughnutNested:
        return FALSE;
    default:
        return TRUE;
    }
}

// Drops the fraction towards zero, 12.9 to 12 and -3.7 to -3, and turns infinite or NaN positions
// into 0, so that column positions are whole pixels.
double TableTrunc(double v)
{
    return std::isfinite(v) ? std::trunc(v) : 0;
}

} // namespace

// The table needs a flat chart with a shown, horizontal X axis that runs over categories, since
// its columns hang below that axis.
BOOL CVizoChartVisualObject::CanShowDataTable()
{
    if (m_bThumbnailMode || !HasAxes() || !CategoryHasAxes(m_nCategory) || Is3D() || m_nCategory == ChartCategoryBubble || m_nCategory == ChartCategoryPolar ||
        m_nCategory == ChartCategoryTernary)
        return FALSE;
    CVizoChartAxisX* pX = dynamic_cast<CVizoChartAxisX*>(GetChartAxis(2));
    if (pX == nullptr || !pX->m_bShowAxis || pX->IsVertical()) return FALSE;
    // The value mode is brought up to date first, because the next line decides on it.
    pX->UpdateValueMode();
    return !pX->IsValueScale();
}

// Measures the table before layout: w is the header column width, H the full height, h the height
// shared by the rows and k the widest legend key. Null graphics or no listed series give zeros and
// FALSE.
BOOL CVizoChartVisualObject::CalcDataTableSize(CVizoGraphicsManager* pGM, double& w, double& H, double& h, double& k)
{
    w = H = h = k = 0;
    if (pGM == nullptr) return FALSE;
    const VIZOChartFormatDataTable& f = m_formatDataTable;
    const double px = f.m_sizePadding.cx * f.m_sizeScaleRatio.cx, py = f.m_sizePadding.cy * f.m_sizeScaleRatio.cy;
    BOOL bEmptyHeaders = !f.m_bShowLegendKeys;
    int rows = 0;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        if (pSeries == nullptr || !pSeries->IsListedInDataTable()) continue;
        // A table font without a family or with size 0 gives way to the series' legend font. The
        // header and cell drawing make the same choice, so what is measured here is what gets
        // drawn.
        const CVizoTextFormat& format =
            f.m_labelFormat.m_textFormat.GetFontFamily().IsEmpty() || f.m_labelFormat.m_textFormat.GetFontSize() == 0
                ? pSeries->GetSeriesFormat().m_legendLabelFormat.m_textFormat
                : f.m_labelFormat.m_textFormat;
        double hw = 0, rh = 0;
        const CString name = pSeries->GetName();
        if (!name.IsEmpty()) {
            bEmptyHeaders = FALSE;
            const CVizoSize s = CalcTextSize(pGM, name, format);
            rh = s.cy;
            hw = s.cx + 2 * px;
        }
        if (f.m_bShowLegendKeys) {
            CVizoSize key;
            CalcLegendKeySize(key, pSeries, -1);
            k = std::max(k, key.cx);
            rh = std::max(rh, key.cy);
            // The width mirrors the header's drawing order: padding, key, padding, name, padding.
            // With padding 4, key 20 and name 50 that is 50 + 8 + 20 + 4 = 82.
            hw += key.cx + px;
        }
        // Sample text sets a floor for the row height, so unnamed series still get a readable row;
        // the vertical padding is added to this floor and not to the name or key height.
        const double least = CalcTextSize(pGM, L"XYZ", format).cy + 2 * py;
        h = std::max({h, rh, least});
        w = std::max(w, hw);
        rows++;
    }
    if (rows == 0) {
        w = H = h = 0;
        return FALSE;
    }
    H = rows * h;
    // The header takes at most a quarter of the chart, 200 of 800 pixels. With no keys and no
    // names it is 0, and OnDrawDataTable then skips the headers.
    w = bEmptyHeaders ? 0 : std::min(w, m_rect.Width() / 4);
    return TRUE;
}

namespace {

// The screen positions of the major grid lines, in the axis' value order,
// from the same walk the grid and labels take.
std::vector<double> TableGridLines(const CVizoChartAxis* pX, double a, double b)
{
    std::vector<double> centres;
    if (pX == nullptr || !pX->IsScaleReady() || pX->GetMajorSteps() <= 0) return centres;
    std::vector<double> values;
    pX->GetMajorValues(values);
    for (double v : values) {
        const double x = pX->ValueToScreen(v, TRUE);
        // One pixel of slack keeps lines that rounding pushed just outside the axis. For an axis
        // from 100 to 500, 99.2 is kept and becomes 99, while 98.9 is dropped.
        if (!std::isfinite(x) || x < std::min(a, b) - 1 || x > std::max(a, b) + 1) continue;
        centres.push_back(TableTrunc(x));
    }
    return centres;
}

} // namespace

// Gives the column boundaries in axis order, so they fall from right to left on a reversed axis
// and users take the smaller and larger of two neighbours. An axis from 100 to 500 with grid lines
// at 100, 200, 300 and 400 yields 100, 200, 300, 400, 500.
void CVizoChartVisualObject::CalcDataTableColumns(std::vector<double>& arBoundaries) const
{
    arBoundaries.clear();
    const CVizoChartAxis* pX = GetChartAxis(2);
    if (pX == nullptr) return;
    CVizoRect bounds;
    pX->GetBounds(bounds, FALSE, FALSE);
    const double a = TableTrunc(bounds.left), b = TableTrunc(bounds.right);
    const BOOL bReversed = pX->m_bReversed;
    const double start = bReversed ? b : a, end = bReversed ? a : b;
    const std::vector<double> centres = TableGridLines(pX, a, b);
    if (centres.empty()) {
        // Without usable grid lines the whole axis becomes a single column.
        arBoundaries = {start, end};
        return;
    }
    // A first grid line within a pixel of the axis start stands in for the start, and the loop
    // below skips it, which avoids a sliver of a column there.
    arBoundaries.push_back(std::fabs(centres.front() - start) < 1 ? centres.front() : start);
    for (double c : centres)
        if (std::fabs(c - start) >= 1) arBoundaries.push_back(c);
    if (std::fabs(centres.back() - end) < 1)
        arBoundaries.push_back(centres.back());
    else
        arBoundaries.push_back(end);
}

// Paints from back to front: table fill, then row by row the band, header, cells and row line, and
// last the column lines and frame, so that neither fills nor cells cover them. T is the table
// rectangle and w the header width; the row height comes from m_dblDataTableRowHeight.
void CVizoChartVisualObject::OnDrawDataTable(CVizoGraphicsManager* pGM, const CVizoRect& T, double w)
{
    CVizoChartAxis* pX = GetChartAxis(2);
    if (pGM == nullptr || pX == nullptr) return;
    VIZOChartFormatDataTable& f = m_formatDataTable;
    auto strokeBrush = [&](const VIZOChartFormatStroke& s, int nTheme) { return s.m_brLine.IsEmpty() ? m_Colors.Brush(nTheme) : s.m_brLine; };
    const CVizoBrush brRow = strokeBrush(f.m_horzLines, CVizoChartThemeColors::GridLineMajor);
    const CVizoBrush brColumn = strokeBrush(f.m_vertLines, CVizoChartThemeColors::GridLineMajor);
    const CVizoBrush brFrame = strokeBrush(f.m_outline, CVizoChartThemeColors::FrameLine);
    const double frameWidth = f.m_outline.GetDrawnWidth(), columnWidth = f.m_vertLines.GetDrawnWidth(), rowWidth = f.m_horzLines.GetDrawnWidth();

    if (f.m_bInterlaced && f.m_brInterlace.IsEmpty()) {
        // The derived band colour is stored in the format itself, so later draws reuse it until
        // the brush is emptied. A light base is darkened slightly and a dark one lightened, to
        // keep the band visible on either.
        f.m_brInterlace = f.m_brFill.IsEmpty() ? m_Colors.Brush(CVizoChartThemeColors::ChartFill) : f.m_brFill;
        if (f.m_brInterlace.GetColor().IsLight())
            f.m_brInterlace.MakeDarker(0.02);
        else
            f.m_brInterlace.MakeLighter(0.1);
    }
    if (!f.m_brFill.IsEmpty()) pGM->FillRectangle(T, f.m_brFill);

    CVizoRect B;
    pX->GetBounds(B, FALSE, FALSE);
    const BOOL bReversed = pX->m_bReversed;
    std::vector<double> columns;
    CalcDataTableColumns(columns);
    if (columns.size() < 2) return;

    double r = T.right;
    const double scrollStart = pX->ValueToScreen(pX->m_dblScrollMin, TRUE, TRUE);
    if (pX->CanScroll() && scrollStart != B.left) {
        // On a scrolled axis the rows stop at the right-hand column boundary when it lies before
        // the table's edge, say 540 instead of 600. A reversed axis lists that boundary first.
        const double last = bReversed ? columns.front() : columns.back();
        if (last <= r) r = last;
    }
    double y0 = m_rectPlotArea.bottom;
    // Column lines start below the scroll bar when there is one, otherwise at the plot's bottom,
    // and so bridge the gap down to the table.
    if (pX->m_rectScrollBar.Width() != 0 && pX->m_rectScrollBar.Height() != 0) y0 = pX->m_rectScrollBar.bottom;

    double t = T.top;
    int n = 0;
    const int nSlots = GetSeriesCount(TRUE);
    for (int i = 0; i < nSlots; i++) {
        CVizoChartSeries* pSeries = GetSeriesAt(i);
        // The same filter applies in CalcDataTableSize and HitTestDataTable; changing it in one
        // place would shift rows against series.
        if (pSeries == nullptr || !pSeries->IsListedInDataTable()) continue;
        const CVizoRect R(T.left, t, r, t + m_dblDataTableRowHeight);
        if (f.m_bInterlaced && n % 2 == 0 && !f.m_brInterlace.IsEmpty()) pGM->FillRectangle(R, f.m_brInterlace);
        if (w > 0) {
            const CVizoRect header(T.left, t, T.left + w, R.bottom);
            // Clipping cuts a name that is wider than the capped header before it reaches the
            // first cell.
            pGM->SetClipRect(header, CVizoGraphicsManager::ClipReplace);
            OnDrawDataTableRowHeader(pGM, header, pSeries, n);
            pGM->ReleaseClipArea();
        }
        // The first point the axis shows.
        int p0 = -1;
        double x0 = 0;
        for (int p = 0; p < pSeries->GetDataPointCount() && p0 < 0; p++) {
            const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(p);
            if (pPoint == nullptr) continue;
            BOOL bEmpty = FALSE;
            // Positions come from the stored values, not the animated ones, so an animation does
            // not move values between columns.
            const double x = TableTrunc(ScreenPointFromValues(pPoint->m_arValues, p, bEmpty, pSeries).x);
            if (x >= B.left && x <= B.right) {
                p0 = p;
                x0 = x;
            }
        }
        if (p0 >= 0) {
            int current = -1;
            for (size_t j = 0; j + 1 < columns.size(); j++) {
                const double left = std::min(columns[j], columns[j + 1]), right = std::max(columns[j], columns[j + 1]);
                if (current < 0) {
                    // Columns before the first visible point stay blank. With boundaries 100, 200,
                    // 300, 400, a point 3 at x 250 and two values per interval, the first column
                    // is skipped, the second shows point 3 and the third point 5.
                    if (x0 < left || x0 > right) continue;
                    current = p0;
                }
                // Once the points run out, the remaining cells of the row stay blank.
                if (current >= pSeries->GetDataPointCount()) break;
                const CVizoRect cell(left, t, right, t + m_dblDataTableRowHeight);
                pGM->SetClipRect(cell, CVizoGraphicsManager::ClipReplace);
                OnDrawDataTableCell(pGM, cell, pSeries, current, n);
                pGM->ReleaseClipArea();
                current += std::max(1, pX->m_nValuesPerInterval);
            }
        }
        t += m_dblDataTableRowHeight;
        // The line under the last slot is left out when the outline is on, because the frame's
        // bottom edge falls at the same height.
        if (f.m_bShowHorzLines && !(f.m_bShowOutline && i == nSlots - 1)) pGM->DrawLineXY(T.left, t, r, t, brRow, rowWidth, &f.m_horzLines.m_strokeStyle);
        n++;
    }
    const double yEnd = t;
    for (size_t j = 0; j < columns.size(); j++) {
        // The outermost boundaries belong to the frame and follow the outline switch; the inner
        // ones follow the vertical line switch.
        const BOOL bEdge = j == 0 || j + 1 == columns.size();
        if (bEdge) {
            if (f.m_bShowOutline) pGM->DrawLineXY(columns[j], y0, columns[j], yEnd, brFrame, frameWidth, &f.m_outline.m_strokeStyle);
        } else if (f.m_bShowVertLines) {
            pGM->DrawLineXY(columns[j], y0, columns[j], yEnd, brColumn, columnWidth, &f.m_vertLines.m_strokeStyle);
        }
    }
    if (f.m_bShowOutline) {
        pGM->DrawLineXY(T.left, T.top, r, T.top, brFrame, frameWidth, &f.m_outline.m_strokeStyle);
        pGM->DrawLineXY(T.left, T.top, T.left, yEnd, brFrame, frameWidth, &f.m_outline.m_strokeStyle);
        pGM->DrawLineXY(T.left, yEnd, r, yEnd, brFrame, frameWidth, &f.m_outline.m_strokeStyle);
    }
}

// Draws the legend key and then the name, inside the clip rectangle set by OnDrawDataTable.
void CVizoChartVisualObject::OnDrawDataTableRowHeader(CVizoGraphicsManager* pGM, const CVizoRect& R, CVizoChartSeries* pSeries, int /*nRow*/)
{
    if (pGM == nullptr || pSeries == nullptr) return;
    const VIZOChartFormatDataTable& f = m_formatDataTable;
    const double px = f.m_sizePadding.cx * f.m_sizeScaleRatio.cx;
    double textLeft = R.left + px;
    if (f.m_bShowLegendKeys) {
        CVizoSize key;
            CalcLegendKeySize(key, pSeries, -1);
        if (key.cx != 0 && key.cy != 0) {
            const double top = R.top + std::max(0.0, (m_dblDataTableRowHeight - key.cy) / 2);
            // Keys are drawn at the shared width m_dblDataTableKeyWidth, so names line up from row
            // to row, but keep their own height and are centred: a key 10 high in a row of 20
            // starts 5 down.
            const CVizoRect rectKey(R.left + px, top, R.left + px + m_dblDataTableKeyWidth, top + key.cy);
            OnDrawLegendKey(pGM, rectKey, &pSeries->GetSeriesFormat(), pSeries, -1);
            textLeft = rectKey.right + px;
        }
    }
    const CVizoTextFormat& format = f.m_labelFormat.m_textFormat.GetFontFamily().IsEmpty() || f.m_labelFormat.m_textFormat.GetFontSize() == 0
                                        ? pSeries->GetSeriesFormat().m_legendLabelFormat.m_textFormat
                                        : f.m_labelFormat.m_textFormat;
    const CVizoBrush brText = f.m_labelFormat.m_brText.IsEmpty() ? m_Colors.Brush(CVizoChartThemeColors::DataTableText) : f.m_labelFormat.m_brText;
    const CVizoRect rectText(textLeft, R.top + std::max(0.0, (m_dblDataTableRowHeight - R.Height()) / 2), R.right - px, R.bottom);
    pGM->DrawText(pSeries->GetName(), rectText, format, brText);
}

void CVizoChartVisualObject::OnDrawDataTableCell(CVizoGraphicsManager* pGM, const CVizoRect& C, CVizoChartSeries* pSeries, int nPoint, int /*nRow*/)
{
    if (pGM == nullptr || pSeries == nullptr) return;
    const VIZOChartFormatDataTable& f = m_formatDataTable;
    const double px = f.m_sizePadding.cx * f.m_sizeScaleRatio.cx, py = f.m_sizePadding.cy * f.m_sizeScaleRatio.cy;
    const CVizoRect rectText(C.left + px, C.top + py, C.right - px, C.bottom - py);
    const double room = rectText.Width();
    const CVizoTextFormat& format = f.m_labelFormat.m_textFormat.GetFontFamily().IsEmpty() || f.m_labelFormat.m_textFormat.GetFontSize() == 0
                                        ? pSeries->GetSeriesFormat().m_legendLabelFormat.m_textFormat
                                        : f.m_labelFormat.m_textFormat;
    CString text;
    // The first request passes -1 decimals. A refusal leaves the cell blank.
    if (!pSeries->GetDataTableText(nPoint, text, -1)) return;
    BOOL bFits = room >= CalcTextSize(pGM, text, format).cx;
    if (!bFits && f.m_bFitValuePrecision) {
        // Precision is given up a step at a time, from 5 decimals to 0, stopping at the first text
        // that fits. If none does, the text with 0 decimals goes on to the overflow handling
        // below.
        for (int decimals = 5; decimals >= 0 && !bFits; decimals--) {
            text.Empty();
            if (!pSeries->GetDataTableText(nPoint, text, decimals)) return;
            bFits = room >= CalcTextSize(pGM, text, format).cx;
        }
    }
    const CVizoBrush brText = f.m_labelFormat.m_brText.IsEmpty() ? m_Colors.Brush(CVizoChartThemeColors::DataTableText) : f.m_labelFormat.m_brText;
    if (bFits || format.GetTextAlignment() == CVizoTextFormat::AlignLeading) {
        pGM->DrawText(text, rectText, format, brText);
        return;
    }
    // An overflowing value shows its beginning.
    if (m_formatDataTableOverflow.GetFontFamily() != format.GetFontFamily() || m_formatDataTableOverflow.GetFontSize() != format.GetFontSize() ||
        m_formatDataTableOverflow.GetTextAlignment() != CVizoTextFormat::AlignLeading) {
        m_formatDataTableOverflow = format;
        // Centred or trailing text would lose its beginning to the cell's clipping, so overflow is
        // drawn with a leading-aligned copy of the format. The copy is a member, so it need not be
        // rebuilt for each cell.
        m_formatDataTableOverflow.SetTextAlignment(CVizoTextFormat::AlignLeading);
    }
    pGM->DrawText(text, rectText, m_formatDataTableOverflow, brText);
}

// Returns TRUE for a hit anywhere in the table. An index stays -1 when the point misses a series
// row or a data column, so callers must check both.
BOOL CVizoChartVisualObject::HitTestDataTable(const CVizoPoint& pt, int& nSeriesIndex, int& nPointIndex) const
{
    nSeriesIndex = nPointIndex = -1;
    if (!m_rectDataTableArea.PtInRect(pt)) return FALSE;
    // No row can be worked out without a height, and the division below needs it above zero.
    if (m_dblDataTableRowHeight <= 0) return TRUE;
    // With the table's top at 400 and rows of 20, y 445 gives row 2, the third listed series. The
    // loop turns that row into a series index by counting listed series alone.
    const int row = static_cast<int>((pt.y - m_rectDataTableArea.top) / m_dblDataTableRowHeight);
    const CVizoChartSeries* pSeries = nullptr;
    for (int i = 0, n = 0; i < GetSeriesCount(TRUE); i++) {
        const CVizoChartSeries* p = GetSeriesAt(i);
        if (p == nullptr || !p->IsListedInDataTable()) continue;
        if (n++ == row) {
            nSeriesIndex = i;
            pSeries = p;
            break;
        }
    }
    const CVizoChartAxis* pX = GetChartAxis(2);
    if (pSeries == nullptr || pX == nullptr) return TRUE;
    CVizoRect B;
    pX->GetBounds(B, FALSE, FALSE);
    const BOOL bReversed = pX->m_bReversed;
    const int count = pSeries->GetDataPointCount();
    int p0 = -1;
    double x0 = 0;
    for (int k = 0; k < count && p0 < 0; k++) {
        // On a reversed axis the scan starts at the last point, which is the leftmost there, so
        // that columns can be walked from left to right either way.
        const int p = bReversed ? count - 1 - k : k;
        const CVizoChartDataPoint* pPoint = pSeries->GetDataPointAt(p);
        if (pPoint == nullptr) continue;
        BOOL bEmpty = FALSE;
        const double x = ScreenPointFromValues(pPoint->m_arValues, p, bEmpty, pSeries).x;
        if (x >= B.left && x <= B.right) {
            p0 = p;
            x0 = x;
        }
    }
    // Whole columns only: those between two grid lines.
    std::vector<double> lines = TableGridLines(pX, TableTrunc(B.left), TableTrunc(B.right));
    if (p0 < 0 || lines.size() < 2) return TRUE;
    if (bReversed) std::reverse(lines.begin(), lines.end());
    int current = -1;
    // The step matches the drawing: two values per interval move two points per column, backwards
    // on a reversed axis.
    const int step = std::max(1, pX->m_nValuesPerInterval) * (bReversed ? -1 : 1);
    for (size_t j = 0; j + 1 < lines.size(); j++) {
        const double left = std::min(lines[j], lines[j + 1]), right = std::max(lines[j], lines[j + 1]);
        if (current < 0) {
            // The grid rectangles reach 4 pixels either side of their lines.
            if (!(x0 > left - 4 && x0 < right + 4)) continue;
            current = p0;
        }
        // Both borders count as inside and the walk stops at the first match, so x 200 between
        // columns 100 to 200 and 200 to 300 belongs to the left one.
        if (current >= 0 && current < count && pt.x >= left && pt.x <= right) {
            nPointIndex = current;
            break;
        }
        current += step;
    }
    return TRUE;
}
