// Printing the grid page by page on a printer DC: printer fonts and colours,
// the layout at printer scale, pagination by rows and then by columns, and
// the printed look of the header, row header, rows and items.
//
// Rows take printer-scale rectangles only while their page prints (the rows
// of one page, never the whole list); the view re-lays the grid out for the
// screen when the job ends.
#include "VizoGridCtrl.h"

#include "VizoGridColorItem.h"
#include "VizoGridItemKinds.h"
#include "VizoBaseFindDlg.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"

#include "Bitmap.h"
#include "DC.h"
#include "PrintInfo.h"

#include <algorithm>

namespace {

// All bits set is no value RGB() can build, since its top byte is zero.
// CVizoGridColorItem::OnPrintValue compares m_clrColor with it to recognise the automatic colour.
constexpr COLORREF kNoPrintColor = static_cast<COLORREF>(-1);

// The result stands as the divisor in the MulDiv calls below, so it must not be zero: a missing
// screen DC or a non-positive answer gives 96.
int ScreenDpi(int nIndex)
{
    HDC hdc = ::GetDC(nullptr);
    const int n = hdc ? ::GetDeviceCaps(hdc, nIndex) : 96;
    if (hdc)
        ::ReleaseDC(nullptr, hdc);
    return n > 0 ? n : 96;
}

// Without a DC, or with one that reports nothing usable, this falls back to the screen resolution.
// The printer-to-screen ratio then becomes 1 and sizes stay as they are.
int DeviceDpi(CDC* pDC, int nIndex)
{
    const int n = pDC ? pDC->GetDeviceCaps(nIndex) : 0;
    return n > 0 ? n : ScreenDpi(nIndex);
}

BOOL IsGeneratedGroup(const CVizoGridRow* pRow)
{
    return pRow->IsGroup() && (pRow->GetFlags() & CVizoGridRow::RowFlagGroupGenerated) != 0;
}

// A caption row answers like a data row; only generated group rows show no items.
BOOL ShowsItems(const CVizoGridRow* pRow)
{
    return pRow->IsEnabledHook() && !IsGeneratedGroup(pRow);
}

// The four edges of r (right and bottom inclusive) with the current pen.
void OutlineRect(CDC* pDC, const CRect& r)
{
    // The caller selects the pen. LineTo leaves its end pixel out, but the next line starts on
    // that pixel, and the last one ends on the corner where the first began, so the frame closes.
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right - 1, r.top);
    pDC->LineTo(r.right - 1, r.bottom - 1);
    pDC->LineTo(r.left, r.bottom - 1);
    pDC->LineTo(r.left, r.top);
}

// Text from the left of rect, clipped to rectClip; vertically centred
// unless bTop.
void PrintTextLine(CDC* pDC, const CString& str, const CRect& rect, const CRect& rectClip, BOOL bTop = FALSE)
{
    // Text is cut to 4096 characters for both measuring and output, which bounds the string handed
    // to GDI.
    const CSize ext = pDC->GetTextExtent(str.Left(4096));
    // Zero means left, top and no use of the current position, so the x and y passed to ExtTextOut
    // are the top left corner of the text. The DC's former alignment is put back afterwards.
    const UINT uOldAlign = pDC->SetTextAlign(0);
    // A 100 pixel rect with 60 pixel text starts the text 20 below the top. Text taller than the
    // rect gets a negative offset, so the clip trims it above and below alike.
    const int y = bTop ? rect.top : rect.top + (rect.Height() - ext.cy) / 2;
    pDC->ExtTextOut(rect.left, y, ETO_CLIPPED, &rectClip, str.Left(4096), nullptr);
    pDC->SetTextAlign(uOldAlign);
}

} // namespace

// ---- scale, fonts, colours ----

int CVizoGridCtrl::ScaleToPrinterX(int nValue) const
{
    if (!m_pPrintDC)
        return nValue;
    // With a 600 dpi printer and a 96 dpi screen, 3 becomes 18.75, which MulDiv rounds to 19. With
    // no print DC set the value comes back unscaled.
    return ::MulDiv(nValue, DeviceDpi(m_pPrintDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
}

int CVizoGridCtrl::ScaleToPrinterY(int nValue) const
{
    if (!m_pPrintDC)
        return nValue;
    return ::MulDiv(nValue, DeviceDpi(m_pPrintDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
}

// The DC and the printing flag change together here. Set the DC before the layout is calculated,
// because the scale functions return screen values and GetPrintPageRect returns an empty rect
// while it is null. Passing null ends the printing state.
void CVizoGridCtrl::SetPrintDC(CDC* pDC)
{
    m_pPrintDC = pDC;
    m_bIsPrinting = pDC != nullptr;
}

// The printer fonts exist from OnBeginPrinting to OnEndPrinting. Outside that span, or when they
// could not be built, the matching screen font is returned.
HFONT CVizoGridCtrl::GetPrintFont(BOOL bBold) const
{
    if (bBold && m_fontPrintBold.GetSafeHandle())
        return static_cast<HFONT>(m_fontPrintBold.GetSafeHandle());
    if (!bBold && m_fontPrint.GetSafeHandle())
        return static_cast<HFONT>(m_fontPrint.GetSafeHandle());
    return bBold ? GetBoldFont(FALSE) : GetGridFont();
}

BOOL CVizoGridCtrl::InitPrintColors()
{
    m_PrintColors = VIZO_GRID_PRINT_COLORS();
    return TRUE;
}

// While printing, this sets the printer-scale row header width, taking 30 as the screen width when
// none is set, and leaves the screen member alone. Otherwise it fills in the screen width if that
// is still zero.
void CVizoGridCtrl::CalcPrintSizes()
{
    if (m_bIsPrinting && m_pPrintDC) {
        m_nPrintRowHeaderWidth = ScaleToPrinterX(m_nRowHeaderWidth > 0 ? m_nRowHeaderWidth : 30);
        return;
    }
    if (m_nRowHeaderWidth == 0)
        m_nRowHeaderWidth = CVizoGlobalUtils::ScaleByDPI(30);
}

// Builds the normal and bold printer fonts from the grid font and resets the print colours. Zero
// means no printer font was made; OnPrint then sees that m_fontPrint has no handle and selects the
// screen font.
int CVizoGridCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    if (!pDC)
        return 0;
    // Fonts that already exist are kept, so a font is scaled for the DC of the first call.
    // OnEndPrinting deletes them, which lets the next job scale for its own printer.
    if (!m_fontPrint.GetSafeHandle()) {
        const HFONT hFont = GetGridFont();
        // The system font has no size worth scaling: the screen font prints.
        if (!hFont || hFont == static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)))
            return 0;
        LOGFONTW lf{};
        if (!::GetObjectW(hFont, sizeof lf, &lf))
            return 0;
        // MulDiv keeps the sign, which matters because a negative lfHeight asks for a character
        // height: -12 at 96 dpi becomes -75 at 600 dpi. An lfWidth of 0 stays 0 and leaves the
        // width to the font mapper.
        lf.lfHeight = ::MulDiv(lf.lfHeight, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY));
        lf.lfWidth = ::MulDiv(lf.lfWidth, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX));
        m_fontPrint.CreateFontIndirect(&lf);
        lf.lfWeight = FW_BOLD;
        m_fontPrintBold.CreateFontIndirect(&lf);
    }
    return InitPrintColors();
}

// Placed rows are forgotten first because in virtual mode the placed list points at cached rows,
// which FreePrintCache then frees.
void CVizoGridCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    ForgetPrintPlacedRows();
    FreePrintCache();
    m_fontPrint.DeleteObject();
    m_fontPrintBold.DeleteObject();
}

CRect CVizoGridCtrl::GetPrintMargins(CDC* pDC, CPrintInfo*) const
{
    // Half an inch on each side.
    const int cx = DeviceDpi(pDC, LOGPIXELSX) / 2;
    const int cy = DeviceDpi(pDC, LOGPIXELSY) / 2;
    // The four members are distances from the page edges, not corners. At 600 dpi each is 300.
    return CRect(cx, cy, cx, cy);
}

// ---- state and layout ----

void CVizoGridCtrl::InitPrintState(CPrintInfo* pInfo, int nFromRow, int nToRow)
{
    // The old rectangles are cleared while the cached rows they belong to still exist; the cache
    // is freed after that.
    ForgetPrintPlacedRows();
    FreePrintCache();
    m_nPrintRowHeight = m_nPrintGroupRowHeight = m_nPrintBaseHeight = m_nPrintBoxSize = 0;
    m_nPrintGroupByBoxHeight = m_nPrintRowHeaderWidth = 0;
    m_nPageHeaderHeight = m_nPageFooterHeight = 0;
    m_rectPrintHeader.SetRectEmpty();
    m_rectPrintRowHeader.SetRectEmpty();
    m_rectPrintSelectAll.SetRectEmpty();
    m_rectPrintList.SetRectEmpty();
    m_nPageVertOffset = m_nPageHorzOffset = 0;
    m_arPrintPages.clear();
    m_PrintState = VIZO_GRID_PRINT_STATE();
    // The range may come in either order. CalcPrintRowPages later clamps it to the rows that
    // exist.
    m_PrintState.nFirstRow = std::min(nFromRow, nToRow);
    m_PrintState.nLastRow = std::max(nFromRow, nToRow);
    // These are positions in the visible column order, not column numbers. With a count of zero
    // the last position is -1, which CalcPrintPages treats as an empty range and answers with a
    // single page.
    m_PrintState.nFirstColumn = 0;
    m_PrintState.nLastColumn = GetColumnCount(TRUE) - 1;
    // The print info gets a pointer to the control's own member, not a copy, so the pointer is
    // good only as long as the control lives.
    m_pPrintInfo = pInfo;
    if (pInfo)
        pInfo->m_lpUserData = &m_PrintState;
}

// Zero stands for a row that takes no space, and pagination, placing and printing all skip such
// rows by testing for it. Each of them must use this function, or the rows on a page would not
// match the page record.
int CVizoGridCtrl::GetPrintRowHeightOf(const CVizoGridRow* pRow) const
{
    if (!pRow || !pRow->IsItemVisible())
        return 0;
    if (pRow->IsGroup())
        return m_nPrintGroupRowHeight;
    if (pRow->GetLinesNumber() <= 1 || IsFixedRowHeightMode())
        return m_nPrintRowHeight;
    // Further lines add the row height without its two margins. With a height of 116 and a margin
    // of 8, each extra line adds 100, so three lines take 316.
    return m_nPrintRowHeight + (m_nPrintRowHeight - 2 * m_nPrintTextMargin) * (pRow->GetLinesNumber() - 1);
}

// Pagination, row placing, the header and the list window all take widths from here with the same
// tree column test, which keeps captions above their items and page offsets on column edges.
// m_nTreeColumn of -1 makes the first visible column the tree column.
int CVizoGridCtrl::PrintColumnWidth(int nColumn, BOOL bTree) const
{
    int nWidth = ScaleToPrinterX(m_Columns.GetColumnWidth(nColumn));
    // The indent is in screen pixels and is multiplied by the whole-number unit, so nUnitX must be
    // set before widths are asked for. CalcPrintRowPages does that first.
    if (bTree)
        nWidth += (GetGroupIndent() + GetRowExtraOffset()) * m_PrintState.nUnitX;
    return nWidth;
}

// Measures the printer font on the DC, then puts the old font back. It has to run before
// CalcPrintLayout, which builds the header and the group-by box from m_nPrintBaseHeight.
void CVizoGridCtrl::CalcPrintRowHeights(CDC* pDC)
{
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), GetPrintFont(FALSE));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(pDC->GetSafeHdc(), &tm);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    m_nPrintTextMargin = ScaleToPrinterY(CVizoGlobalUtils::ScaleByDPI(GetTextVertMargin()));
    // Text 100 high with a margin of 8 gives a base height of 116. The expand box takes this size
    // too, while custom heights replace it for the rows only.
    m_nPrintBaseHeight = tm.tmHeight + 2 * m_nPrintTextMargin;
    m_nPrintBoxSize = m_nPrintBaseHeight;
    m_nPrintRowHeight = m_nCustomRowHeight > 0 ? ScaleToPrinterY(m_nCustomRowHeight) : m_nPrintBaseHeight;
    m_nPrintGroupRowHeight = m_nCustomGroupRowHeight > 0 ? ScaleToPrinterY(m_nCustomGroupRowHeight) : m_nPrintBaseHeight;
}

// Stacks the areas from the top: page header, group-by box, column header, then the row header
// beside the list, with the page footer taken off the bottom. Each lower area starts where the one
// above ended, so the order of the steps matters.
void CVizoGridCtrl::CalcPrintLayout(const CRect& rectDraw)
{
    CRect r = rectDraw;
    r.top += m_nPageHeaderHeight;
    r.bottom -= m_nPageFooterHeight;
    // A page header and footer that together exceed the page would turn the rect over. It
    // collapses to zero height instead, and the minimums and maximums below then keep every area
    // inside it.
    if (r.bottom < r.top)
        r.bottom = r.top;
    auto scaled = [this](int n) { return ScaleToPrinterY(CVizoGlobalUtils::ScaleByDPI(n)); };

    // The same areas as on screen (no filter bar, no bands), at printer scale.
    m_nPrintGroupByBoxHeight = 0;
    if (m_bGroupByBox) {
        const int nGroups = m_Columns.GetGroupColumnCount();
        // Each group column after the first steps down by 10, as OnPrintGroupByBox does. Before
        // scaling, three groups need 3 + 14 + 20 = 37 on top of the base height.
        const int nExtra = nGroups <= 1 ? scaled(16) : scaled(3) + 2 * scaled(7) + scaled(10) * (nGroups - 1);
        m_nPrintGroupByBoxHeight = std::min<int>(m_nPrintBaseHeight + nExtra, r.Height());
    }
    const int nRowHeaderWidth = m_bRowHeader ? m_nPrintRowHeaderWidth : 0;
    m_rectPrintHeader.SetRectEmpty();
    if (m_bHeader) {
        m_rectPrintHeader = CRect(r.left + nRowHeaderWidth, r.top + m_nPrintGroupByBoxHeight, r.right,
                                  r.top + m_nPrintGroupByBoxHeight + m_nPrintBaseHeight + ScaleToPrinterY(4));
        m_rectPrintHeader.bottom = std::min<int>(m_rectPrintHeader.bottom, r.bottom);
    }
    // A header squeezed to nothing by the page bottom counts as absent, and the list starts right
    // under the group-by box.
    const int nTop = !m_rectPrintHeader.IsRectEmpty() ? m_rectPrintHeader.bottom : r.top + m_nPrintGroupByBoxHeight;
    m_rectPrintRowHeader = CRect(r.left, nTop, r.left + nRowHeaderWidth, std::max<int>(nTop, r.bottom));
    // The list takes its left, top and bottom from the row header rect, as does the select-all
    // corner. That is why the row header rect is filled even when the grid has none, and emptied
    // only at the end.
    m_rectPrintList = CRect(m_rectPrintRowHeader.right, m_rectPrintRowHeader.top, r.right, m_rectPrintRowHeader.bottom);
    m_rectPrintSelectAll.SetRectEmpty();
    if (m_bRowHeader && !m_rectPrintHeader.IsRectEmpty())
        m_rectPrintSelectAll = CRect(m_rectPrintRowHeader.left, m_rectPrintHeader.top, m_rectPrintRowHeader.right,
                                     m_rectPrintHeader.bottom);
    if (!m_bRowHeader)
        m_rectPrintRowHeader.SetRectEmpty();
}

// Gives a row and its items their rectangles in page coordinates and records the row, so that
// ForgetPrintPlacedRows can clear them. It relies on the list rect, the page offset and nUnitX
// being set.
void CVizoGridCtrl::PlacePrintRow(CVizoGridRow* pRow, int nTop)
{
    const int nUnitX = m_PrintState.nUnitX;
    const std::vector<int> order = GetVisibleColumnOrder();
    std::vector<int> widths(order.size());
    int nTotal = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const BOOL bTree = m_nTreeColumn == -1 ? i == 0 : order[i] == m_nTreeColumn;
        widths[i] = PrintColumnWidth(order[i], bTree);
        nTotal += widths[i];
    }
    // The row keeps its full width and is shifted left by what earlier pages showed. With the list
    // at 300 and an offset of 4000 the row starts at -3700, so the column that begins at 4000
    // lands on 300.
    const int nLeft = m_rectPrintList.left - m_nPageHorzOffset;
    pRow->m_rect = CRect(nLeft, nTop, nLeft + nTotal, nTop + GetPrintRowHeightOf(pRow));
    // Items of hidden columns are not reached by the loop below. Clearing all of them first keeps
    // an old screen rectangle from being printed.
    for (CVizoGridItem* pItem : pRow->m_arItems)
        pItem->SetPlacedRect(CRect());
    const int nIndent = (pRow->GetHierarchyLevel() * GetHierarchyLevelOffset() + GetRowExtraOffset()) * nUnitX;
    int x = nLeft;
    for (size_t i = 0; i < order.size(); ++i) {
        const BOOL bTree = m_nTreeColumn == -1 ? i == 0 : order[i] == m_nTreeColumn;
        if (CVizoGridItem* pItem = pRow->GetItem(order[i]); pItem && widths[i] >= 1) {
            // One pixel is left free at each side of the item, and just the tree column's item
            // moves right by the hierarchy indent.
            CRect ri(x + 1 + (bTree ? nIndent : 0), pRow->m_rect.top, x + widths[i] - 1, pRow->m_rect.bottom);
            // An indent wider than the column gives an item of zero width, which OnPrintItems
            // skips as empty.
            if (ri.right < ri.left)
                ri.right = ri.left;
            pItem->SetPlacedRect(ri);
        }
        x += widths[i];
    }
    m_arPrintPlaced.push_back(pRow);
}

void CVizoGridCtrl::ForgetPrintPlacedRows()
{
    // Only the rectangles: the screen layout places its rows again itself.
    for (CVizoGridRow* pRow : m_arPrintPlaced) {
        pRow->m_rect.SetRectEmpty();
        for (CVizoGridItem* pItem : pRow->m_arItems)
            pItem->SetPlacedRect(CRect());
    }
    m_arPrintPlaced.clear();
}

// The cache owns the virtual rows it holds. Each is taken out of the placed list before it is
// freed, so that a later ForgetPrintPlacedRows does not touch a freed row.
void CVizoGridCtrl::FreePrintCache()
{
    for (auto& [nRow, pRow] : m_mapPrintCache) {
        std::erase(m_arPrintPlaced, pRow);
        FreeObject(pRow);
    }
    m_mapPrintCache.clear();
}

// A row is fetched once and then shared until FreePrintCache runs, which PreparePrintPage does for
// each page. A null answer is not stored, so that row is asked for again next time.
CVizoGridRow* CVizoGridCtrl::GetPrintVirtualRow(int nRow)
{
    if (auto it = m_mapPrintCache.find(nRow); it != m_mapPrintCache.end())
        return it->second;
    CVizoGridRow* pRow = GetVirtualRow(nRow);
    if (pRow)
        m_mapPrintCache[nRow] = pRow;
    return pRow;
}

// ---- pagination ----

int CVizoGridCtrl::OnPreparePrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The result is the number of pages. The steps feed each other: row heights and the row header
    // width, then the page header and footer heights, then the areas, and from the list area the
    // pages.
    if (!pDC)
        return 0;
    // Pending layout work is done first, since pagination reads the displayed rows and their
    // visibility.
    if (!m_bVirtualMode && (m_bLayoutDirty || m_bRowsMoved))
        RepositionRows();
    // 1.
    CalcPrintRowHeights(pDC);
    CalcPrintSizes();
    // 2.
    CRect r;
    // When the function reports no header or footer, the height is zero and no room is reserved.
    m_nPageHeaderHeight = GetPrintHeaderRect(pDC, pInfo, r) ? r.Height() : 0;
    m_nPageFooterHeight = GetPrintFooterRect(pDC, pInfo, r) ? r.Height() : 0;
    // 3.
    CRect rectDraw = pInfo ? CRect(pInfo->m_rectDraw) : CRect();
    // Without a usable drawing rect the whole printable area of the device is taken, in device
    // pixels.
    if (rectDraw.IsRectEmpty())
        rectDraw = CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    CalcPrintLayout(rectDraw);
    // 4.
    return CalcPrintRowPages(pDC, pInfo);
}

int CVizoGridCtrl::CalcPrintRowPages(CDC* pDC, CPrintInfo*)
{
    // 1.
    m_PrintState.nUnitX = std::max(1, ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX)));
    // A unit is one screen pixel in whole printer pixels: 600 over 96 dpi gives 6. The minimum of
    // 1 keeps lines and indents from vanishing on a device coarser than the screen.
    m_PrintState.nUnitY = std::max(1, ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY)));
    m_arPrintPages.clear();
    const int nListHeight = m_rectPrintList.Height();
    const int nLeft = m_rectPrintList.left, nRight = m_rectPrintList.right;
    // Each band of rows is cut into pages by columns before the next band starts, so pages run
    // across first and then down.
    auto addBand = [&](CVizoGridPage band) {
        band.m_nFirstColumn = m_PrintState.nFirstColumn;
        band.m_nLastColumn = m_PrintState.nLastColumn;
        CalcPrintPages(band, nLeft, nRight);
    };

    if (m_bVirtualMode) {
        // 2. Rows of one height: bands by arithmetic. A row taller than the
        // page still gets a page, clipped.
        if (m_nPrintRowHeight <= 0)
            return 0;
        // A list 5000 high with rows of 116 holds 43. Rows 0 to 99 then start bands at 0, 43 and
        // 86, and the last band has 14 rows.
        const int nPerPage = std::max(1, nListHeight / m_nPrintRowHeight);
        const int nLast = std::min(m_nVirtualRows - 1, m_PrintState.nLastRow);
        for (int i = std::max(0, m_PrintState.nFirstRow); i <= nLast; i += nPerPage) {
            CVizoGridPage band;
            band.m_nFirstRow = i;
            band.m_nRows = band.m_nTotalRows = std::min(nPerPage, nLast - i + 1);
            addBand(band);
            // Leaving here, before the loop adds to i, keeps the sum from running past the last
            // row, so it cannot overflow even for row numbers near the top of int.
            if (nLast - i < nPerPage)
                break;
        }
        return static_cast<int>(m_arPrintPages.size());
    }

    // 3. The displayed rows in bands that fit the list height, the first
    // row of each band one pixel above the list top. A row taller than the
    // list gets a band of its own (clipped when printed) and the rows after
    // it go on: ending the pagination there would drop them silently.
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    m_nPrintRowCounter = 0;
    const int nLast = std::min(m_PrintState.nLastRow, static_cast<int>(rows.size()) - 1);
    CVizoGridPage band;
    int nUsed = 0;
    for (int i = std::max(0, m_PrintState.nFirstRow); i <= nLast; ++i) {
        const CVizoGridRow* pRow = rows[static_cast<size_t>(i)];
        const int h = GetPrintRowHeightOf(pRow);
        // Hidden rows are not counted, yet they keep their index. The first row plus the count
        // therefore does not give a band's last index, and printing has to skip hidden rows in the
        // same way.
        if (h <= 0)
            continue;
        // The band starts one pixel above the list, hence the minus 1: with a list of 999, four
        // rows of 250 end at exactly 999 and fit. The test for an empty band lets a row that is
        // too tall stand alone instead of closing empty bands.
        if (band.m_nTotalRows > 0 && nUsed + h - 1 > nListHeight) {
            addBand(band);
            band = CVizoGridPage();
            nUsed = 0;
        }
        if (band.m_nTotalRows == 0)
            band.m_nFirstRow = i;
        nUsed += h;
        ++band.m_nTotalRows;
        if (pRow->IsGroup())
            ++band.m_nGroupRows;
        else
            ++band.m_nRows;
    }
    if (band.m_nTotalRows > 0)
        addBand(band);
    // 4.
    return static_cast<int>(m_arPrintPages.size());
}

// Cuts one band of rows into as many pages as its columns need, appends them to m_arPrintPages and
// returns how many it added. Each page stores the pixel offset and width it shows and the column
// positions it touches.
int CVizoGridCtrl::CalcPrintPages(const CVizoGridPage& band, int nLeft, int nRight)
{
    const int w = nRight - nLeft;
    const std::vector<int> order = GetVisibleColumnOrder();
    const int nFirst = std::max(0, band.m_nFirstColumn);
    const int nLast = std::min<int>(band.m_nLastColumn, static_cast<int>(order.size()) - 1);
    std::vector<int> widths(order.size());
    int nTotal = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        widths[i] = PrintColumnWidth(order[i], m_nTreeColumn == -1 ? i == 0 : order[i] == m_nTreeColumn);
        nTotal += widths[i];
    }
    int nAdded = 0;
    auto addPage = [&](int nOffset, int nWidth, int nFirstColumn, int nLastColumn) {
        CVizoGridPage page = band;
        page.m_nOffset = nOffset;
        page.m_nWidth = nWidth;
        page.m_nFirstColumn = nFirstColumn;
        page.m_nLastColumn = std::max(nFirstColumn, nLastColumn);
        m_arPrintPages.push_back(page);
        ++nAdded;
    };
    // With no width or no columns there is nothing to divide, but the band still gets one page so
    // that its rows have a record.
    if (w < 1 || nFirst > nLast) {
        addPage(0, std::max(0, w), nFirst, nLast);
        return nAdded;
    }
    // e: the width used on the current page (negative while the rest of a
    // split column is placed); sum: the pixels on earlier pages. Every page
    // closed adds at least one pixel to sum, so the loop ends.
    int e = 0, nSum = 0, nPageFirst = nFirst, nLastPlaced = nFirst - 1;
    int pos = nFirst;
    while (pos <= nLast && nSum < nTotal) {
        const int nColumn = order[static_cast<size_t>(pos)];
        const int nWidth = widths[static_cast<size_t>(pos)];
        // True when no pixel of this page is used yet, which includes the rest of a split column,
        // where e is negative. A page break before such a column is ignored; obeying it would
        // close pages without getting any further.
        const BOOL bPageFirst = e < 1;
        const BOOL bBreak = IsColumnPageBreak(nColumn);
        // With w at 1000, columns of 600 and 700 do not fit together. If the second may not be
        // split, the first page closes at 600 and the second column starts the next page at offset
        // 600. If it may be split, the first page fills all 1000.
        const BOOL bFits = e + nWidth <= w;
        // 1.
        if (bFits && (bPageFirst || !bBreak)) {
            e += nWidth;
            nLastPlaced = pos++;
            continue;
        }
        // 2.
        const BOOL bSplit = !bFits && (bPageFirst || (!bBreak && (nWidth > w || CanSplitColumnOnPrint(nColumn))));
        // 3.
        const int nPageWidth = (bSplit || bPageFirst || e > w) ? w + 1 : e + 1;
        addPage(nSum, nPageWidth, nPageFirst, bSplit ? pos : nLastPlaced);
        // The stored width has one extra pixel for the closing line. It is not column space, so
        // the next offset leaves it out.
        nSum += nPageWidth - 1;
        nPageFirst = pos;
        // After a split, e is minus the part already printed. For a first column of 2500 with w at
        // 1000, e goes to -1000 and then -2000; the remaining 500 fits, and the third page has 500
        // in use.
        e = bSplit ? e - w : 0;
    }
    // 4.
    addPage(nSum, w, nPageFirst, nLastPlaced);
    return nAdded;
}

// Loads the page record into m_PrintState and the offsets, and in a normal grid places the page's
// rows. It must run before anything of the page is drawn, because the header, list and items take
// their window from here.
void CVizoGridCtrl::PreparePrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    ForgetPrintPlacedRows();
    FreePrintCache();
    // The print info counts pages from 1, the array from 0. Without a print info the index is -1
    // and takes the branch for a page without a record.
    const int nIndex = pInfo ? static_cast<int>(pInfo->m_nCurPage) - 1 : -1;
    m_PrintState.nPage = pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arPrintPages.size())) {
        // A page without a record (an empty grid) prints its header and no
        // rows; nothing of an earlier page is printed again.
        m_PrintState.nPageFirstRow = m_PrintState.nPageRows = m_PrintState.nPageGroupRows = 0;
        m_PrintState.nPageTotalRows = 0;
        m_PrintState.nPageWidth = m_rectPrintList.Width();
        m_PrintState.nPageFirstColumn = m_PrintState.nFirstColumn;
        m_PrintState.nPageLastColumn = m_PrintState.nLastColumn;
        m_nPageHorzOffset = 0;
        return;
    }
    const CVizoGridPage& page = m_arPrintPages[static_cast<size_t>(nIndex)];
    int nRows = 0, nGroups = 0;
    if (m_bVirtualMode) {
        nRows = std::max(0, m_PrintState.nFirstRow);
    } else {
        const std::vector<CVizoGridRow*>& rows = DisplayRows();
        // Visible rows in front of the printed range are counted too, with groups apart from data
        // rows because the two have different heights.
        const int nEnd = std::min<int>(m_PrintState.nFirstRow, static_cast<int>(rows.size()));
        for (int i = 0; i < nEnd; ++i) {
            const CVizoGridRow* p = rows[static_cast<size_t>(i)];
            if (!p->IsItemVisible())
                continue;
            if (p->IsGroup())
                ++nGroups;
            else
                ++nRows;
        }
    }
    for (int j = 0; j < nIndex; ++j) {
        const CVizoGridPage& prev = m_arPrintPages[static_cast<size_t>(j)];
        // The first page across a band has offset zero and the others do not, so a band spread
        // over three pages adds its rows once rather than three times.
        if (prev.m_nOffset == 0) {
            nRows += prev.m_nRows;
            nGroups += prev.m_nGroupRows;
        }
    }
    m_PrintState.nRowsBefore = nRows;
    m_PrintState.nGroupRowsBefore = nGroups;
    m_PrintState.nPageFirstRow = page.m_nFirstRow;
    m_PrintState.nPageRows = page.m_nRows;
    m_PrintState.nPageGroupRows = page.m_nGroupRows;
    m_PrintState.nPageTotalRows = page.m_nTotalRows;
    m_PrintState.nPageWidth = page.m_nWidth;
    m_PrintState.nPageFirstColumn = page.m_nFirstColumn;
    m_PrintState.nPageLastColumn = page.m_nLastColumn;
    m_PrintState.nUnitX = std::max(1, ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSX), ScreenDpi(LOGPIXELSX)));
    m_PrintState.nUnitY = std::max(1, ::MulDiv(1, DeviceDpi(pDC, LOGPIXELSY), ScreenDpi(LOGPIXELSY)));
    m_nPageVertOffset = nGroups * m_nPrintGroupRowHeight + nRows * m_nPrintRowHeight;
    m_nPageHorzOffset = page.m_nOffset;
    m_nPrintRowCounter = page.m_nFirstRow;
    // Virtual rows are fetched and placed one at a time in OnPrintList, so there is nothing to
    // place yet.
    if (m_bVirtualMode)
        return;
    // The page's rows at printer scale, from one pixel above the list top.
    const std::vector<CVizoGridRow*>& rows = DisplayRows();
    int y = m_rectPrintList.top - 1;
    int nPlaced = 0;
    // The count covers rows with a height, as in CalcPrintRowPages. The loop may thus walk over
    // more indexes than m_nTotalRows when hidden rows lie between.
    for (int i = page.m_nFirstRow; i < static_cast<int>(rows.size()) && nPlaced < page.m_nTotalRows; ++i) {
        CVizoGridRow* pRow = rows[static_cast<size_t>(i)];
        const int h = GetPrintRowHeightOf(pRow);
        if (h <= 0)
            continue;
        PlacePrintRow(pRow, y);
        y += h;
        ++nPlaced;
    }
}

// Gives the list area cut down to the height of the page's rows. In a normal grid it adds up the
// placed rows, so PreparePrintPage must have run; in virtual mode the counts in the state are
// enough.
void CVizoGridCtrl::GetPrintPageRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (!m_bIsPrinting || !m_pPrintDC)
        return;
    rect = m_rectPrintList;
    int nHeight = 0;
    if (m_bVirtualMode) {
        nHeight = m_PrintState.nPageGroupRows * m_nPrintGroupRowHeight + m_PrintState.nPageRows * m_nPrintRowHeight;
    } else {
        for (const CVizoGridRow* pRow : m_arPrintPlaced)
            nHeight += GetPrintRowHeightOf(pRow);
    }
    rect.bottom = std::min<int>(rect.bottom, rect.top + nHeight);
}

// ---- one page ----

void CVizoGridCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC || !pInfo)
        return;
    // 1.
    const int nSaved = pDC->SaveDC();
    // The font is set before anything is measured or drawn. This and the colours, background mode
    // and clipping changed for the page are undone by the RestoreDC at the end.
    if (m_fontPrint.GetSafeHandle())
        ::SelectObject(pDC->GetSafeHdc(), GetPrintFont(FALSE));
    else
        SetCurrFont(pDC);
    pDC->SetTextColor(m_PrintColors.clrText);
    pDC->SetBkMode(TRANSPARENT);
    // 2.
    PreparePrintPage(pDC, pInfo);
    OnPrintPageHeader(pDC, pInfo);
    OnPrintPageFooter(pDC, pInfo);
    // 3.
    if (m_nPrintGroupByBoxHeight > 0) {
        // The page header has already moved the top of m_rectDraw down, so the group-by box starts
        // beneath it. This must come after the header and footer calls.
        CRect r = pInfo->m_rectDraw;
        r.bottom = std::min<int>(r.bottom, r.top + m_nPrintGroupByBoxHeight);
        OnDrawGroupByBox(pDC, r);
    }
    // 4.
    OnPrintHeader(pDC, pInfo);
    OnPrintSelectAllArea(pDC, pInfo);
    OnPrintList(pDC, pInfo);
    // 5.
    pDC->RestoreDC(nSaved);
}

// Draws nothing itself: it takes the page header's height off the drawing rect so that later parts
// start below it. The minimum keeps the top from passing the bottom.
void CVizoGridCtrl::OnPrintPageHeader(CDC* pDC, CPrintInfo* pInfo)
{
    CRect r;
    if (pInfo && GetPrintHeaderRect(pDC, pInfo, r))
        pInfo->m_rectDraw.top = std::min<int>(r.bottom, pInfo->m_rectDraw.bottom);
}

void CVizoGridCtrl::OnPrintPageFooter(CDC* pDC, CPrintInfo* pInfo)
{
    CRect r;
    if (pInfo && GetPrintFooterRect(pDC, pInfo, r))
        pInfo->m_rectDraw.bottom = std::max<int>(r.top, pInfo->m_rectDraw.top);
}

void CVizoGridCtrl::OnPrintHeader(CDC* pDC, CPrintInfo*)
{
    if (m_rectPrintHeader.IsRectEmpty())
        return;
    pDC->FillSolidRect(m_rectPrintHeader, m_PrintColors.clrHeaderBack);
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrHeaderLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const COLORREF clrOldText = pDC->GetTextColor();
    const int nWindowLeft = m_rectPrintList.left;
    // The window is the width stored for this page, not the full list, so a column that was moved
    // to the next page is not started here as well.
    const int nWindowRight = nWindowLeft + m_PrintState.nPageWidth;
    const std::vector<int> order = GetVisibleColumnOrder();
    int x = m_rectPrintList.left - m_nPageHorzOffset;
    int nLastRight = -1;
    CRect rectPrinted;
    for (size_t i = 0; i < order.size(); ++i) {
        const int nWidth = PrintColumnWidth(order[i], m_nTreeColumn == -1 ? i == 0 : order[i] == m_nTreeColumn);
        // The cell keeps its full size even where part of it is off the page. The caption is laid
        // out in the full cell and then clipped, so a split column goes on across pages in step
        // with its items.
        const CRect rectCell(x, m_rectPrintHeader.top, x + nWidth, m_rectPrintHeader.bottom);
        x += nWidth;
        CRect rectVisible;
        rectVisible.IntersectRect(rectCell, m_rectPrintHeader);
        rectVisible.left = std::max<int>(rectVisible.left, nWindowLeft);
        rectVisible.right = std::min<int>(rectVisible.right, nWindowRight);
        if (rectVisible.left >= rectVisible.right || rectVisible.IsRectEmpty())
            continue;
        pDC->FillSolidRect(rectVisible, m_PrintColors.clrHeaderBack);
        m_Columns.PrintColumn(pDC, order[i], rectCell, rectVisible);
        // The closing line goes on the last pixel of the window at the latest. For a page of width
        // 601 starting at 0, a column that ends at 600 gets its line at 600.
        nLastRight = std::min<int>(rectCell.right, nWindowRight - 1);
        rectPrinted.UnionRect(rectPrinted, rectVisible);
    }
    if (nLastRight >= m_rectPrintHeader.left && nLastRight <= m_rectPrintHeader.right) {
        pDC->MoveTo(nLastRight, m_rectPrintHeader.top);
        pDC->LineTo(nLastRight, m_rectPrintHeader.bottom);
    }
    // The top and bottom lines span just the columns printed, so an empty rest of the header gets
    // no lines.
    if (!rectPrinted.IsRectEmpty()) {
        pDC->MoveTo(rectPrinted.left, m_rectPrintHeader.top);
        pDC->LineTo(rectPrinted.right, m_rectPrintHeader.top);
        pDC->MoveTo(rectPrinted.left, m_rectPrintHeader.bottom - 1);
        pDC->LineTo(rectPrinted.right, m_rectPrintHeader.bottom - 1);
    }
    // The pen is a local object and is deleted when the function ends. It has to be out of the DC
    // by then, because GDI does not delete a selected pen properly.
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}

void CVizoGridColumnsInfo::PrintColumn(CDC* pDC, int nColumn, CRect rectItem, CRect rectVisible)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    CVizoGridColumnsItem* pColumn = Column(nColumn);
    if (!pGrid || !pColumn)
        return;
    // 1.
    const int m = pGrid->ScaleToPrinterX(pGrid->GetLeftMargin());
    CRect rectText = rectItem;
    rectText.left += m;
    rectText.right -= m;
    rectText.top += m;
    // 2.
    pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    // 3.
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX;
    // 2 centres the caption, 1 aligns it right, and other values leave it at the left.
    if (pColumn->m_nHeaderAlign == 2)
        uFormat |= DT_CENTER;
    else if (pColumn->m_nHeaderAlign == 1)
        uFormat |= DT_RIGHT;
    uFormat |= pColumn->m_bMultiLineHeader ? DT_WORDBREAK : DT_SINGLELINE;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectVisible);
    pGrid->DoDrawText(pDC, pColumn->m_strCaption, rectText, uFormat, nullptr, FALSE);
    // 4. The sort arrow; no filter button or header check box on paper.
    if (const int nState = GetColumnState(nColumn); nState != 0) {
        CRect r = rectItem;
        // In a tall header the arrow stays within the top row height instead of being centred in
        // the whole cell.
        r.bottom = std::min<int>(r.bottom, r.top + pGrid->GetPrintRowHeight());
        const int d = pGrid->ScaleToPrinterX(5);
        r.DeflateRect(d, d);
        // Makes a square at the right end. With a height of 116 and an inset of 31 it is 54 by 54,
        // and k of 7 then trims the height to 40. A narrow column limits it to its own width.
        r.left = std::max<int>(r.left, r.right - r.Height());
        const int k = static_cast<int>(r.Width() * 0.134);
        r.top += k;
        r.bottom -= k;
        r.NormalizeRect();
        CRect rectArrow;
        if (rectArrow.IntersectRect(r, rectVisible))
            CVizoMenuImages::DrawCentered(pDC, nState > 0 ? CVizoMenuImages::IdArrowUp : CVizoMenuImages::IdArrowDown,
                                          rectArrow, CVizoMenuImages::ImageBlack, rectArrow.Size());
    }
    pDC->RestoreDC(nSaved);
    // 5.
    if (rectVisible.left <= rectItem.left && rectItem.left <= rectVisible.right) {
        // The left line is drawn just where the column begins on this page, so a column continued
        // from the page before gets none. The clip has been restored by now and does not cut the
        // line.
        pDC->MoveTo(rectItem.left, rectItem.top);
        pDC->LineTo(rectItem.left, rectItem.bottom);
    }
}

void CVizoGridCtrl::OnPrintSelectAllArea(CDC* pDC, CPrintInfo*)
{
    if (m_rectPrintSelectAll.IsRectEmpty())
        return;
    pDC->FillSolidRect(m_rectPrintSelectAll, m_PrintColors.clrHeaderBack);
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrHeaderLine);
    CPen* pOld = pDC->SelectObject(&pen);
    OutlineRect(pDC, m_rectPrintSelectAll);
    pDC->SelectObject(pOld);
}

void CVizoGridCtrl::OnPrintList(CDC* pDC, CPrintInfo* pInfo)
{
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrGridLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CRect rectPage;
    GetPrintPageRect(rectPage);
    int nTotal = 0;
    const std::vector<int> order = GetVisibleColumnOrder();
    for (size_t i = 0; i < order.size(); ++i)
        nTotal += PrintColumnWidth(order[i], m_nTreeColumn == -1 ? i == 0 : order[i] == m_nTreeColumn);
    const int nLeft = m_rectPrintList.left - m_nPageHorzOffset;
    // The window ends at the last column or at the page width, whichever comes first, so paper to
    // the right of the columns stays blank.
    CRect rectWindow(nLeft, rectPage.top, std::min<int>(nLeft + nTotal, m_rectPrintList.left + m_PrintState.nPageWidth),
                     rectPage.bottom);
    // OnPrintRow and the items clip to this rect, so it has to be ready before the first row is
    // printed.
    m_PrintState.rectPage.IntersectRect(rectWindow, m_rectPrintList);

    m_lstMergedToDraw.clear();
    if (m_PrintState.nPageTotalRows > 0) {
        if (m_bVirtualMode) {
            for (int i = 0; i < m_PrintState.nPageTotalRows; ++i) {
                // Fetching, placing and printing go row by row here. A null row ends the page,
                // since later rows have no fallback.
                CVizoGridRow* pRow = GetPrintVirtualRow(m_PrintState.nPageFirstRow + i);
                if (!pRow)
                    break;
                PlacePrintRow(pRow, m_rectPrintList.top + m_nPrintRowHeight * i - 1);
                if (!OnPrintRow(pDC, pInfo, pRow))
                    break;
                OnPrintRowHeader(pDC, pInfo, pRow);
            }
        } else {
            const std::vector<CVizoGridRow*>& rows = DisplayRows();
            int nDone = 0;
            for (int i = m_PrintState.nPageFirstRow;
                 i < static_cast<int>(rows.size()) && nDone < m_PrintState.nPageTotalRows; ++i) {
                CVizoGridRow* pRow = rows[static_cast<size_t>(i)];
                // Hidden rows are skipped without being counted, the same way PreparePrintPage
                // placed them, so both loops reach the same rows.
                if (GetPrintRowHeightOf(pRow) <= 0)
                    continue;
                ++nDone;
                if (!OnPrintRow(pDC, pInfo, pRow))
                    break;
                OnPrintRowHeader(pDC, pInfo, pRow);
            }
        }
    }

    // Merged blocks once each, over the part of the block on this page.
    for (CVizoGridItem* pQueued : m_lstMergedToDraw) {
        CVizoGridMergedCells* pMerged = pQueued->GetMergedCells();
        CVizoGridItem* pMain = pQueued->GetMergedMainItem();
        if (!pMerged || !pMain)
            continue;
        CRect rectBlock;
        // Only rows placed for this page have rectangles, so the union is the part of the block
        // that belongs to this page. A block that crosses a page end is printed again on the next
        // page with the rest of its rows.
        for (CVizoGridRow* pRow : m_arPrintPlaced)
            for (CVizoGridItem* pItem : pRow->m_arItems)
                if (pItem->GetMergedCells() == pMerged && !pItem->GetRect().IsRectEmpty())
                    rectBlock.UnionRect(rectBlock, pItem->GetRect());
        CRect rc;
        if (!rc.IntersectRect(rectBlock, m_PrintState.rectPage))
            continue;
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(CRect(m_PrintState.rectPage.left, m_PrintState.rectPage.top - 1,
                                     m_PrintState.rectPage.right + 1, m_PrintState.rectPage.bottom + 1));
        // The main item gets the whole block rect, not the visible part. Its text is laid out over
        // the full width and the clip removes what lies on other pages.
        pMain->OnPrintValue(pDC, rectBlock);
        pMain->OnPrintBorders(pDC, rectBlock);
        pDC->RestoreDC(nSaved);
    }
    m_lstMergedToDraw.clear();
    pDC->SelectObject(pOldPen);
}

// FALSE tells the caller to stop because the row starts at or below the list bottom. A row that is
// empty or above the list is skipped with TRUE, so the rows after it still print.
BOOL CVizoGridCtrl::OnPrintRow(CDC* pDC, CPrintInfo*, CVizoGridRow* pRow)
{
    const CRect rectRow = pRow->GetRect();
    if (rectRow.IsRectEmpty())
        return TRUE;
    if (rectRow.top >= m_rectPrintList.bottom)
        return FALSE;
    if (rectRow.bottom <= m_rectPrintList.top)
        return TRUE;
    const int nUnitX = m_PrintState.nUnitX, nUnitY = m_PrintState.nUnitY;
    const CRect& rectPage = m_PrintState.rectPage;
    // Everything of the row stays on the page (a row taller than the page
    // is cut at its bottom).
    const int nSaved = pDC->SaveDC();
    // The clip is one pixel larger than the page area at the top, right and bottom, so that border
    // lines lying exactly on those edges are kept.
    pDC->IntersectClipRect(CRect(rectPage.left, m_rectPrintList.top - 1, rectPage.right + 1, m_rectPrintList.bottom + 1));

    // The level offset places the expand box; the indent adds the extra row offset and places the
    // content.
    const int nLevel = pRow->GetHierarchyLevel() * GetHierarchyLevelOffset() * nUnitX;
    const int nIndent = nLevel + GetRowExtraOffset() * nUnitX;
    CRect rectIndent(rectRow.left, rectRow.top + 1, rectRow.left + nIndent, rectRow.bottom);
    // The indent strip starts a pixel below the row top, which leaves the line there visible, and
    // it is skipped when it lies wholly on another page.
    if (nIndent > 0 && rectIndent.IntersectRect(rectIndent, m_rectPrintList) && rectIndent.IntersectRect(rectIndent, rectPage))
        pDC->FillSolidRect(rectIndent, m_PrintColors.clrIndent);

    const BOOL bShowsItems = ShowsItems(pRow);
    if (!bShowsItems) {
        CRect r(rectRow.left + nIndent, rectRow.top + 1, rectRow.right, rectRow.bottom);
        if (r.IntersectRect(r, rectPage))
            pDC->FillSolidRect(r, m_PrintColors.clrGroupBack);
        if (pRow->IsGroup()) {
            CRect rl(rectRow.left + nIndent, rectRow.bottom - nUnitY, rectRow.right, rectRow.bottom);
            if (rl.IntersectRect(rl, rectPage))
                pDC->FillSolidRect(rl, m_PrintColors.clrGroupUnderline);
        }
    }
    if (m_bExpandBoxes && pRow->IsGroup()) {
        CRect rb(rectRow.left + nLevel, rectRow.top, rectRow.left + nLevel + m_nPrintBoxSize, rectRow.bottom);
        if (rb.IntersectRect(rb, rectPage))
            pRow->OnDrawExpandBox(pDC, rb);
    }
    const int nBox = pRow->HasExpandBox() ? m_nPrintBoxSize : 0;
    CRect rectName = rectRow;
    // The name starts after the expand box or after the extra offset, whichever is wider, so it
    // does not run over the box.
    if (IsGeneratedGroup(pRow) || pRow->IsGroup())
        rectName.left += nLevel + std::max(nBox, GetRowExtraOffset() * nUnitX);
    if (!rectName.IsRectEmpty()) {
        HGDIOBJ hOld = nullptr;
        if (pRow->IsGroup())
            hOld = ::SelectObject(pDC->GetSafeHdc(), GetPrintFont(TRUE));
        // Called for each row with a rectangle; the row class decides whether there is a name. The
        // base class returns at once for rows that show items, while a caption row prints its
        // caption.
        pRow->OnPrintName(pDC, rectName);
        if (hOld)
            ::SelectObject(pDC->GetSafeHdc(), hOld);
    }
    if (bShowsItems)
        pRow->OnPrintItems(pDC, rectRow);
    // The clip must be lifted here, because the caller prints the row header next and that lies
    // left of the page area.
    pDC->RestoreDC(nSaved);
    return TRUE;
}

void CVizoGridCtrl::OnPrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CVizoGridRow* pRow)
{
    const CRect rectRow = pRow->GetRect();
    CRect rectCell(m_rectPrintRowHeader.left, rectRow.top, m_rectPrintRowHeader.right, rectRow.bottom);
    // Cuts the cell to the header area, which drops the pixel the first row has above the list.
    // Without a row header the area is empty and nothing is printed.
    if (!rectCell.IntersectRect(rectCell, m_rectPrintRowHeader))
        return;
    pDC->FillSolidRect(rectCell, m_PrintColors.clrHeaderBack);
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrHeaderLine);
    CPen* pOld = pDC->SelectObject(&pen);
    const COLORREF clrOld = pDC->GetTextColor();
    OutlineRect(pDC, rectCell);
    if (m_bLineNumbers)
        OnPrintRowHeaderItem(pDC, pInfo, pRow, rectCell);
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
}

void CVizoGridCtrl::OnPrintRowHeaderItem(CDC* pDC, CPrintInfo*, CVizoGridRow* pRow, CRect rect)
{
    rect.DeflateRect(GetLeftMargin() * m_PrintState.nUnitX, 0);
    CRect rectClip;
    if (!rectClip.IntersectRect(rect, m_rectPrintRowHeader))
        return;
    pDC->SetTextColor(m_PrintColors.clrText);
    // Rows of several lines get their text at the top, level with the first line of the items;
    // other rows centre it.
    PrintTextLine(pDC, GetRowHeaderText(pRow), rect, rectClip, pRow->GetLinesNumber() > 1);
}

void CVizoGridCtrl::OnPrintHeaderItemButton(CDC* pDC, CRect rect, HEADER_ITEM_DESC&)
{
    pDC->FillSolidRect(rect, m_PrintColors.clrHeaderBack);
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrHeaderLine);
    CPen* pOld = pDC->SelectObject(&pen);
    OutlineRect(pDC, rect);
    pDC->SelectObject(pOld);
}

void CVizoGridCtrl::OnPrintHeaderItemText(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc)
{
    const COLORREF clrOld = pDC->SetTextColor(m_PrintColors.clrText);
    rect.DeflateRect(ScaleToPrinterX(desc.nHorzMargin), ScaleToPrinterY(desc.nVertMargin));
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX | (desc.bMultiLine ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    // The centre bit is tested first, so it wins when both bits are set. DT_VCENTER above goes
    // with DT_SINGLELINE because DrawText ignores it for wrapped text.
    uFormat |= (desc.nAlign & 0x2) ? DT_CENTER : (desc.nAlign & 0x1) ? DT_RIGHT : DT_LEFT;
    // Stores the answer of the drawing call in the caller's descriptor, so this method also
    // returns a result through desc.
    desc.bTextCut = DoDrawText(pDC, desc.strText, rect, uFormat);
    pDC->SetTextColor(clrOld);
}

// ---- rows and items on paper ----

void CVizoGridRow::OnPrintName(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    // Rows that show their items have no name of their own to print. Generated groups and disabled
    // rows pass this test.
    if (!pGrid || (!IsGeneratedGroup(this) && ShowsItems(this)))
        return;
    const int m = pGrid->ScaleToPrinterX(pGrid->GetLeftMargin());
    rect.DeflateRect(m, 0);
    CRect rectClip;
    if (!rectClip.IntersectRect(rect, pGrid->GetPrintState().rectPage))
        return;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    PrintTextLine(pDC, GetName(), rect, rectClip);
    pDC->SetTextColor(clrOld);
}

// Unlike the base class this does not ask whether the row shows items, since a caption row answers
// like a data row and would otherwise lose its caption.
void CVizoGridCaptionRow::OnPrintName(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid)
        return;
    const int m = pGrid->ScaleToPrinterX(pGrid->GetLeftMargin());
    rect.DeflateRect(m, 0);
    rect.NormalizeRect();
    CRect rectClip;
    if (!rectClip.IntersectRect(rect, pGrid->GetPrintState().rectPage))
        return;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    PrintTextLine(pDC, m_strCaption, rect, rectClip);
    pDC->SetTextColor(clrOld);
}

// Prints the items at the column positions of the current page. A column split between two pages
// is in the range of both, and the clip set by OnPrintRow shows the right part on each.
void CVizoGridRow::OnPrintItems(CDC* pDC, CRect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid || (IsGeneratedGroup(this) && GetItemCount() == 1))
        return;
    HGDIOBJ hOld = nullptr;
    if (m_bBold)
        hOld = ::SelectObject(pDC->GetSafeHdc(), pGrid->GetPrintFont(TRUE));
    const VIZO_GRID_PRINT_STATE& state = pGrid->GetPrintState();
    const std::vector<int> order = pGrid->GetVisibleColumnOrder();
    const int nLast = std::min<int>(state.nPageLastColumn, static_cast<int>(order.size()) - 1);
    for (int pos = std::max(0, state.nPageFirstColumn); pos <= nLast; ++pos) {
        CVizoGridItem* pItem = GetItem(order[static_cast<size_t>(pos)]);
        if (!pItem || pItem->GetRect().IsRectEmpty())
            continue;
        // Merged items are not printed with their row. The first one met on the page queues its
        // block, further ones of the same block are ignored, and OnPrintList prints the queue once
        // the rows are done.
        if (CVizoGridMergedCells* pMerged = pItem->GetMergedCells()) {
            std::vector<CVizoGridItem*>& queue = pGrid->m_lstMergedToDraw;
            if (std::none_of(queue.begin(), queue.end(),
                             [pMerged](CVizoGridItem* p) { return p->GetMergedCells() == pMerged; }))
                queue.push_back(pItem);
            continue;
        }
        CRect rc;
        if (!rc.IntersectRect(pItem->GetRect(), state.rectPage))
            continue;
        // The full item rect is passed even when part of it is off the page, so alignment is the
        // same on each page that shows the item.
        pItem->OnPrintValue(pDC, pItem->GetRect());
        pItem->OnPrintBorders(pDC, pItem->GetRect());
    }
    if (hOld)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CVizoGridItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintColors().clrText);
    const int m = pGrid->ScaleToPrinterX(pGrid->GetLeftMargin());
    rect.DeflateRect(m, 0);
    // Label and flags as on screen (of the block's main item in a block).
    CString strLabel;
    const UINT uFormat = GetLabelDrawFormat(strLabel);
    CRect rc;
    if (rc.IntersectRect(rect, pGrid->GetPrintState().rectPage)) {
        const int nImageMargin = std::max(1, pGrid->ScaleToPrinterX(3));
        GetCustomImageRect(pDC, nImageMargin, rect, strLabel);
        pGrid->DoDrawText(pDC, strLabel, rect, uFormat);
        // This is the width of the text drawn last, so it has to be read right after DoDrawText
        // and before anything else draws text.
        const int nWidth = pGrid->GetLastTextWidth();
        // Finds where the text ends so that the image can be placed by it. In a rect from 100 to
        // 500 with text 80 wide this is 340 when centred, 500 when right aligned and 180 when left
        // aligned.
        const int nTextEnd = (uFormat & DT_CENTER) ? rect.CenterPoint().x + nWidth / 2
                             : (uFormat & DT_RIGHT)  ? rect.right
                                                     : rect.left + nWidth;
        OnDrawCustomImage(pDC, rect, nTextEnd);
    }
    pDC->SetTextColor(clrOld);
}

// Each edge is drawn only if it lies within the list, so an item cut by the page gets no line at
// the cut. Nothing is drawn in fixed row height mode.
void CVizoGridItem::OnPrintBorders(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || pGrid->IsFixedRowHeightMode())
        return;
    rect.NormalizeRect();
    const CRect list = pGrid->GetPrintListRect();
    CRect r;
    if (!r.IntersectRect(rect, list))
        return;
    auto inside = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The first row's top lies one pixel above the list and is left out here. The bottom line of
    // the column header, when there is one, already runs on that pixel.
    if (inside(rect.top, list.top, list.bottom)) {
        pDC->MoveTo(r.left, rect.top);
        pDC->LineTo(r.right, rect.top);
    }
    if (inside(rect.bottom, list.top, list.bottom)) {
        pDC->MoveTo(r.left, rect.bottom);
        pDC->LineTo(r.right, rect.bottom);
    }
    if (inside(rect.left, list.left, list.right)) {
        pDC->MoveTo(rect.left, r.top);
        pDC->LineTo(rect.left, r.bottom);
    }
    if (inside(rect.right, list.left, list.right)) {
        pDC->MoveTo(rect.right, r.top);
        pDC->LineTo(rect.right, r.bottom);
    }
}

// Prints a black tick for state 1, a patterned square for other states and nothing for 0. The base
// class is not called, so no label text is printed.
void CVizoGridCheckItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    const int nState = GetCheckState();
    if (!pGrid || nState == 0)
        return;
    const VIZO_GRID_PRINT_STATE& state = pGrid->GetPrintState();
    const int ux = state.nUnitX, uy = state.nUnitY;
    CRect box(rect.left, rect.top, rect.left + pGrid->GetPrintBoxSize(), rect.bottom);
    // The box keeps two units free at the top and one at the other sides, and the next line moves
    // its left edge in by the grid's margin. Normalising guards against a box smaller than its
    // insets.
    box.DeflateRect(ux, 2 * uy, ux, uy);
    box.left += pGrid->GetLeftMargin() * ux;
    box.NormalizeRect();
    if (!box.IntersectRect(box, state.rectPage))
        return;
    if (nState == 1) {
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdCheck, box, CVizoMenuImages::ImageBlack, box.Size());
        return;
    }
    // The undetermined state: a half-tone square.
    CRect r = box;
    r.DeflateRect(2 * ux, 2 * uy);
    // Monochrome bitmap rows are padded to 16 bits, so the eight rows are eight WORDs.
    static const WORD kPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bmp;
    CBrush brush;
    // If the bitmap or the brush cannot be made, the outline below still marks the state.
    if (bmp.CreateBitmap(8, 8, 1, 1, kPattern) && brush.CreatePatternBrush(&bmp))
        pDC->FillRect(r, &brush);
    // OutlineRect leaves out the right and bottom values, so the rect grows by one to put the
    // frame around the filled square.
    OutlineRect(pDC, CRect(r.left, r.top, r.right + 1, r.bottom + 1));
}

void CVizoGridColorItem::OnPrintValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    // The automatic colour prints its text for this call.
    const BOOL bAuto = m_clrColor == kNoPrintColor;
    // The flag belongs to the item and also serves the screen, so its value is kept and put back.
    // The label is marked dirty on both changes, so that it is rebuilt with the text for paper and
    // again with the old setting afterwards.
    const BOOL bShowAutoText = m_bShowAutoText;
    if (bAuto) {
        m_bShowAutoText = TRUE;
        m_bLabelDirty = TRUE;
    }
    // The text starts one row height further right, which leaves a square at the left for the
    // colour. The restore follows at once, before the early return below could skip it.
    CVizoGridItem::OnPrintValue(pDC, CRect(rect.left + rect.Height(), rect.top, rect.right, rect.bottom));
    if (bAuto) {
        m_bShowAutoText = bShowAutoText;
        m_bLabelDirty = TRUE;
    }
    const VIZO_GRID_PRINT_STATE& state = pGrid->GetPrintState();
    const int ux = state.nUnitX, uy = state.nUnitY;
    CRect sq(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    sq.DeflateRect(ux, uy);
    sq.left += ux;
    sq.top += uy;
    sq.NormalizeRect();
    if (!sq.IntersectRect(sq, state.rectPage))
        return;
    const COLORREF clr = bAuto ? GetAutomaticColor() : m_clrColor;
    // A FALSE answer means the box was not drawn by the override, and the plain filled and
    // outlined square is used.
    if (!OnDrawColorBox(pDC, sq, clr, bAuto, TRUE, FALSE)) {
        pDC->FillSolidRect(sq, clr);
        CPen* pOld = pDC->SelectObject(&pGrid->GetVertLinePen());
        OutlineRect(pDC, sq);
        pDC->SelectObject(pOld);
    }
}

// ---- the grid view's theme change ----

void CVizoGridCtrl::ForwardThemeToFindDialog()
{
    if (!m_bThemedFindDialog || !m_pFindDlg)
        return;
    const HWND hDlg = m_pFindDlg->GetSafeHwnd();
    // The dialog object can exist without a window, so both the handle and the window behind it
    // are checked. The message is sent synchronously, and the redraw that follows already shows
    // the new look.
    if (!hDlg || !::IsWindow(hDlg))
        return;
    ::SendMessageW(hDlg, VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    ::RedrawWindow(hDlg, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CVizoGridCtrl::OnPrintGroupByBox(CDC* pDC, CRect rect)
{
    // Horizontal scaling is used for both directions here, so the steps keep equal sides even on a
    // printer with different resolutions.
    auto scaled = [this](int n) { return ScaleToPrinterX(CVizoGlobalUtils::ScaleByDPI(n)); };
    const int nMargin = scaled(3), nX = scaled(9), nY = scaled(7), nExtra = scaled(49), nConnector = scaled(4),
              nStep = scaled(10);
    pDC->FillSolidRect(rect, m_PrintColors.clrHeaderBack);
    // The boxes follow the group order as a staircase, each one further right and lower than the
    // last. The background is filled even when there are no groups.
    const std::vector<int>& groups = m_Columns.GroupColumns();
    if (groups.empty())
        return; // no prompt on paper
    CPen pen(PS_SOLID, m_PrintState.nUnitX, m_PrintColors.clrHeaderLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const COLORREF clrOld = pDC->SetTextColor(m_PrintColors.clrText);
    int x = rect.left + nX, y = rect.top + nY;
    for (size_t i = 0; i < groups.size(); ++i) {
        const CString strCaption = m_Columns.GetColumnName(groups[i]);
        const CSize ext = pDC->GetTextExtent(strCaption);
        CRect rb(x, y, x + ext.cx + nExtra + nMargin, y + ext.cy + nMargin);
        // Long captions are cut at the edge of the area, and the text inside ends in an ellipsis.
        rb.right = std::min<int>(rb.right, rect.right);
        rb.bottom = std::min<int>(rb.bottom, rect.bottom);
        OutlineRect(pDC, rb);
        CRect rt = rb;
        rt.DeflateRect(nMargin, 0);
        DoDrawText(pDC, strCaption, rt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (i + 1 < groups.size()) {
            // The connector drops from near the right end of this box and runs towards the next.
            // Unscaled, with the right edge at 100, it goes down at 95 and then right to 105,
            // while the next box starts at 104.
            const int xc = rb.right + nConnector - nStep + 1;
            pDC->MoveTo(xc, rb.bottom);
            pDC->LineTo(xc, rb.bottom + nConnector);
            pDC->LineTo(xc + nStep, rb.bottom + nConnector);
        }
        x = rb.right + nConnector;
        y += nStep;
    }
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldPen);
}
