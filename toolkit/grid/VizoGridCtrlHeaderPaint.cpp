// The fixed areas that frame the grid's list: the column header and its
// items, the row header, the select-all corner, the filter bar and the
// group-by box. Each header-style cell is described by one part record and
// drawn by the theme's header colours or else the visual manager.
#include "VizoGridCtrl.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "ImageList.h"
#include "Pen.h"
#include "Rgn.h"

#include <algorithm>

namespace {

// Stands for no colour: RGB() leaves the top byte zero, so no real colour compares equal to it.
// The text drawing below tests for it and then leaves the device context's own text colour alone.
constexpr COLORREF kNoHeaderColor = static_cast<COLORREF>(-1);

int Scaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

// Asked for afresh on each call, so no pointer outlives a change of manager. Callers use the
// result without a null test, so a manager must be active whenever the grid paints.
CVizoVisualManager* VM()
{
    return CVizoVisualManager::GetActive();
}

// Replaces the current clip instead of intersecting with it, so the caller has to put back the
// clip it needs. GDI copies the region, which is why the local one may go out of scope here.
void ClipToRect(CDC* pDC, const CRect& rect)
{
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    pDC->SelectClipRgn(&rgn);
}

// The result holds row and column numbers, not pixels, and its right and bottom are inclusive. A
// range running from column 4 back to column 2 gives left 2 and right 4, which is three columns
// although Width() says 2.
CRect NormalizedRect(const CVizoGridRange& r)
{
    return CRect(std::min(r.m_nLeft, r.m_nRight), std::min(r.m_nTop, r.m_nBottom), std::max(r.m_nLeft, r.m_nRight),
                 std::max(r.m_nTop, r.m_nBottom));
}

} // namespace

// Both results are four separate amounts for InflateRect, not rectangles. The outer ones widen the
// theme colour fill in OnDrawHeaderPart: a part at (10,20)-(60,40) is filled from (9,19) to
// (61,40). The inner ones let OnDrawRowHeader's clip reach one pixel below the row.
void CVizoGridCtrl::GetHeaderPartMargins(CRect& rectOuter, CRect& rectInner, const HEADER_PART& part) const
{
    if (part.nKind >= 1 && part.nKind <= 3) {
        rectOuter = CRect(1, 1, 1, 0);
        rectInner = CRect(0, 0, 0, 1);
    } else {
        rectOuter.SetRectEmpty();
        rectInner.SetRectEmpty();
    }
}

// Draw reports whether the theme colours painted anything; the visual manager fills the strip only
// when they did not.
void CVizoGridCtrl::OnFillHeaderBackground(CDC* pDC, CRect rect)
{
    if (!m_ColorData.m_HeaderColors.Draw(pDC, rect))
        VM()->OnFillGridHeaderBackground(this, pDC, rect);
}

void CVizoGridCtrl::OnDrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending)
{
    VM()->OnDrawGridSortArrow(this, pDC, rect, bAscending);
}

// The first source that has a colour wins: selected theme text, normal theme text, then the visual
// manager. A selected item without a selected theme colour therefore gets the normal theme one.
// For a drag image the result is kNoHeaderColor, so no colour is to be set.
COLORREF CVizoGridCtrl::GetHeaderTextColor(BOOL bSelected, BOOL bDragImage, int, const HEADER_ITEM_DESC*)
{
    if (bDragImage)
        return kNoHeaderColor;
    if (bSelected && m_ColorData.m_HeaderSelColors.m_clrText != kNoHeaderColor)
        return m_ColorData.m_HeaderSelColors.m_clrText;
    if (m_ColorData.m_HeaderColors.m_clrText != kNoHeaderColor)
        return m_ColorData.m_HeaderColors.m_clrText;
    return VM()->GetGridHeaderTextColor(this, bSelected);
}

// Draws the frame of one part, then what belongs on top of it. nState is 2 for hot and 3 for
// pressed. The selected colour set is used only if it has a background; otherwise a selected part
// is painted with the normal set.
void CVizoGridCtrl::OnDrawHeaderPart(CDC* pDC, HEADER_PART& part)
{
    const VIZO_GRID_COLOR_DATA::ColorData& colors =
        part.bSelected && m_ColorData.m_HeaderSelColors.m_clrBackground != kNoHeaderColor
            ? m_ColorData.m_HeaderSelColors
            : m_ColorData.m_HeaderColors;
    CRect r = part.rect;
    r.InflateRect(part.rectOuter.left, part.rectOuter.top, part.rectOuter.right, part.rectOuter.bottom);
    const BOOL bColors = colors.Draw(pDC, r);
    if (!bColors) {
        // The border calls below are passed only the pressed state, so the hot state is stored in
        // this member before they run.
        m_bHeaderHot = part.nState == 2;
        const BOOL bPressed = part.nState == 3;
        BOOL bResult = TRUE;
        if (part.nKind == 1)
            bResult = VM()->OnDrawGridHeaderItemBorder(this, pDC, part.rect, bPressed);
        else if (part.nKind == 2)
            bResult = VM()->OnDrawGridRowHeaderItemBorder(this, pDC, part.rect, bPressed);
        else if (part.nKind == 3)
            bResult = VM()->OnDrawGridSelectAllAreaBorder(this, pDC, part.rect, bPressed);
        // DrawHeaderColumnItem reads this after its frame is drawn and inverts a pressed item when
        // it is set.
        m_bHeaderDrawFlag = bResult;
    }
    // Drawn after the frame so that the number lies on top. The row test matters because the
    // corner of the filter bar is also kind 2 but belongs to no row.
    if (part.nKind == 2 && m_bLineNumbers && part.pRow)
        OnDrawRowHeaderItem(pDC, part.pRow, part.rect, part.bSelected, part.nState == 3);
    if (part.nKind == 3 && m_bSelectAllMarker) {
        CRect rm = part.rect;
        rm.DeflateRect(Scaled(5), Scaled(5));
        // The marker is the largest square that fits the reduced corner, capped by the button size
        // and never negative, set in the bottom right. With no scaling and a button size of 17, a
        // corner (0,0)-(40,20) shrinks to (5,5)-(35,15), the side is min(30, 10, 12) = 10, and the
        // square starts at (25,5).
        const int nSide = std::max(0, std::min<int>({static_cast<int>(rm.Width()), static_cast<int>(rm.Height()),
                                                     m_nButtonSize - Scaled(5)}));
        rm.left = rm.right - nSide;
        rm.top = rm.bottom - nSide;
        // When theme colours painted the corner, the marker is mixed from the same pair so that it
        // matches that fill.
        if (bColors && colors.m_clrText != kNoHeaderColor)
            VM()->OnFillGridSelectAllMarker(this, pDC, rm, Scaled(5), part.bSelected,
                                            CVizoDrawManager::BlendColors(colors.m_clrText, colors.m_clrBackground, 70));
        else
            VM()->OnDrawGridSelectAllMarker(this, pDC, rm, Scaled(5), part.bSelected);
    }
}

// Must run before OnDrawHeaderPart, or the fill would cover the frame. Column items (kind 1) get
// nothing here because OnDrawHeader has already filled the whole strip behind them.
void CVizoGridCtrl::OnFillHeaderPart(CDC* pDC, HEADER_PART& part)
{
    if (part.nKind == 2) {
        if (!m_ColorData.m_HeaderColors.Draw(pDC, part.rect, TRUE))
            VM()->OnFillGridRowHeaderBackground(this, pDC, part.rect);
    } else if (part.nKind == 3) {
        if (!m_ColorData.m_HeaderColors.Draw(pDC, part.rect, TRUE))
            VM()->OnFillGridSelectAllAreaBackground(this, pDC, part.rect, part.nState == 3);
    }
}

// In whole-row selection a range spans every column, so a plain test would highlight the entire
// header for one selected row. The column test is therefore skipped in that mode, unless the row
// header is shown and a full-width range starts at the first row. With 5 visible columns, full
// width means columns 0 to 4.
BOOL CVizoGridCtrl::IsHeaderColumnSelected(int nColumn) const
{
    const int nVisibleColumns = m_Columns.GetColumnCount(TRUE);
    auto spansAll = [&](const CRect& n) { return n.left <= 0 && n.right >= nVisibleColumns - 1; };
    bool bTest = !IsWholeRowSelection();
    if (m_bRowHeader)
        for (const CVizoGridRange& range : m_lstSel)
            if (spansAll(NormalizedRect(range)) && range.m_nTop <= 0)
                bTest = true;
    if (bTest)
        for (const CVizoGridRange& range : m_lstSel) {
            const CRect n = NormalizedRect(range);
            if (nColumn >= n.left && nColumn <= n.right)
                return TRUE;
        }
    return FALSE;
}

void CVizoGridCtrl::OnDrawHeaderItem(CDC* pDC, CRect rect, int nColumn)
{
    HEADER_PART part;
    part.nKind = 1;
    part.rect = rect;
    part.nColumn = nColumn;
    GetHeaderPartMargins(part.rectOuter, part.rectInner, part);
    part.bSelected = IsHeaderColumnSelected(nColumn);
    // Pressed wins over hot. The nColumn >= 0 tests are needed because the empty end area is drawn
    // as column -1, which is also the value of m_nHeaderPressColumn when nothing is pressed;
    // without them that area would look pressed.
    part.nState = nColumn >= 0 && nColumn == m_nHeaderPressColumn && !IsHeaderDragging() ? 3 : nColumn >= 0 && nColumn == m_Columns.m_nHotColumn ? 2 : 1;
    OnDrawHeaderPart(pDC, part);
}

// Each step takes its space out of r, from the left for indent, check box and image, from the
// right for filter button or arrow, and the caption gets what is left. The order of the steps is
// therefore the layout. rect stays the whole cell, for the filter button and the final inversion.
void CVizoGridCtrl::DrawHeaderColumnItem(CDC* pDC, CRect rect, int nColumn, BOOL bTree, int nHorzMargin, int nVertMargin)
{
    // OnDrawHeader passes the column count as the index for the empty area after the last column.
    // It gets a frame only, and the return below comes before any lookup by column index.
    const BOOL bEnd = nColumn >= m_Columns.GetColumnCount();
    // 1. Frame.
    OnDrawHeaderItem(pDC, rect, bEnd ? -1 : nColumn);
    if (bEnd)
        return;
    // Copied straight after the frame, since the member describes whichever header part was drawn
    // last.
    const BOOL bHeaderDrawFlag = m_bHeaderDrawFlag;
    CRect r = rect;
    // 2. The tree column's item starts after the indent; the header check box.
    if (bTree) {
        r.left += GetGroupIndent() + GetRowExtraOffset();
        if (m_bHeaderCheckBox) {
            OnDrawCheckBox(pDC, CRect(r.left, r.top, r.left + m_nButtonSize, r.bottom), m_nHeaderCheck, FALSE, TRUE,
                           FALSE);
            r.left += m_nButtonSize;
        }
    }
    const int nAlign = m_Columns.GetHeaderAlign(nColumn);
    const CString strCaption = m_Columns.GetColumnName(nColumn);
    // 3. Image.
    const int nImage = m_Columns.GetColumnImage(nColumn);
    if (nImage >= 0 && m_pImages && m_pImages->GetSafeHandle()) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_pImages->GetSafeHandle(), &cx, &cy);
        // An image that does not fit with its margin is left out, and the caption keeps the space.
        // With r.left 10, margin 4 and a 16 pixel image, it is drawn at 14, r.left becomes 30 and
        // the text starts at 34.
        if (cx > 0 && r.Width() > nHorzMargin + cx) {
            const CPoint pt(r.left + nHorzMargin, r.top + (r.Height() - cy) / 2);
            m_pImages->Draw(pDC, nImage, pt, ILD_NORMAL);
            r.left = pt.x + cx;
        }
    }
    // 4. Text colour: selected as the cell was filled, or the text of an
    // unselected item lands on the selected fill.
    const BOOL bSelected = IsHeaderColumnSelected(nColumn);
    const COLORREF clrText = GetHeaderTextColor(bSelected, FALSE, nColumn);
    // 5. The filter button (its image tells the sort direction), else 6. the sort arrow.
    const CRect rectFilter = nColumn != m_nHeaderPressColumn
                                 ? GetFilterButtonRect(rect.left, rect.top, rect.right, rect.bottom, nColumn)
                                 : CRect();
    // Zero means unsorted, positive ascending and negative descending. The pressed column has an
    // empty filter rectangle, so if sorted it shows the plain arrow instead of the button.
    const int nState = m_Columns.GetColumnState(nColumn);
    if (!rectFilter.IsRectEmpty()) {
        const COLORREF clrOldIcon = clrText != kNoHeaderColor ? pDC->SetTextColor(clrText) : kNoHeaderColor;
        OnDrawHeaderItemIcons(pDC, rectFilter, nColumn, TRUE);
        if (clrOldIcon != kNoHeaderColor)
            pDC->SetTextColor(clrOldIcon);
        r.right = std::min<int>(r.right, rectFilter.left);
    } else if (nState != 0) {
        // The arrow box is as wide as nArrow but lower by d at top and bottom. With button size
        // 25, margin 5 and a cell 25 high ending at x 100, nArrow is 15 and d is 2: the arrow
        // covers x 80 to 95 and y 7 to 18, and the text area ends at 80.
        const int nArrow = m_nButtonSize - 2 * nVertMargin;
        if (nArrow > 0 && r.Width() > nArrow) {
            CRect ra(r.right - nArrow - nVertMargin, r.top, r.right - nVertMargin, r.bottom);
            const int d = static_cast<int>(nArrow * 0.134);
            ra.top = r.top + (r.Height() - nArrow) / 2 + d;
            ra.bottom = ra.top + nArrow - 2 * d;
            OnDrawSortArrow(pDC, ra, nState > 0);
            r.right = ra.left;
        }
    }
    // 7. Text.
    CRect rt = r;
    rt.DeflateRect(nHorzMargin, 0);
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    // Bit 2 (centre) takes precedence over bit 1 (right); with neither set the caption is
    // left-aligned.
    uFormat |= (nAlign & 2) ? DT_CENTER : (nAlign & 1) ? DT_RIGHT : DT_LEFT;
    const COLORREF clrOld = clrText != kNoHeaderColor ? pDC->SetTextColor(clrText) : kNoHeaderColor;
    const BOOL bCut = DoDrawText(pDC, strCaption, rt, uFormat | DT_SINGLELINE);
    if (clrOld != kNoHeaderColor)
        pDC->SetTextColor(clrOld);
    // Grown on demand, so the entry of a column not drawn yet reads FALSE. A column scrolled out
    // of view is not drawn and keeps its last value.
    if (nColumn >= static_cast<int>(m_arHeaderCut.size()))
        m_arHeaderCut.resize(static_cast<size_t>(nColumn) + 1, FALSE);
    m_arHeaderCut[static_cast<size_t>(nColumn)] = bCut;
    // 8. Pressed fallback.
    if (nColumn == m_nHeaderPressColumn && !IsHeaderDragging() && bHeaderDrawFlag)
        pDC->InvertRect(rect);
}

// A header item drawn from a descriptor; the base grid has no caller.
void CVizoGridCtrl::OnDrawHeaderItemButton(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc)
{
    // A descriptor with a row passes -1, so its frame never takes on the hot or pressed state of a
    // column.
    if (desc.bButtonLook)
        VM()->OnDrawGridColumnButton(this, pDC, rect);
    else
        OnDrawHeaderItem(pDC, rect, desc.pRow ? -1 : desc.nColumn);
    CRect r = rect;
    r.left += desc.nIndent;
    if (desc.nImage >= 0 && m_pImages && m_pImages->GetSafeHandle()) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_pImages->GetSafeHandle(), &cx, &cy);
        if (cx > 0 && r.Width() > desc.nHorzMargin + cx) {
            // Bit 0x1000 puts the image at the right end and takes its space from that side, so
            // the text keeps its left start.
            const BOOL bRight = (desc.nAlign & 0x1000) != 0;
            const int x = bRight ? r.right - desc.nHorzMargin - cx : r.left + desc.nHorzMargin;
            m_pImages->Draw(pDC, desc.nImage, CPoint(x, r.top + (r.Height() - cy) / 2), ILD_NORMAL);
            if (bRight)
                r.right = x;
            else
                r.left = x + cx;
        }
    }
    const COLORREF clrText = GetHeaderTextColor(FALSE, FALSE, desc.nColumn, &desc);
    const COLORREF clrOld = clrText != kNoHeaderColor ? pDC->SetTextColor(clrText) : kNoHeaderColor;
    if (!desc.bNoSortArrow && desc.nColumn >= 0 && m_Columns.GetColumnState(desc.nColumn) != 0) {
        // Unlike in DrawHeaderColumnItem, the arrow is sized from the row height and sits flush
        // with the right edge.
        const int nArrow = m_nRowHeight - 2 * desc.nVertMargin;
        if (nArrow > 0 && r.Width() > nArrow) {
            CRect ra(r.right - nArrow, r.top, r.right, r.bottom);
            const int d = static_cast<int>(nArrow * 0.134);
            ra.top = r.top + (r.Height() - nArrow) / 2 + d;
            ra.bottom = ra.top + nArrow - 2 * d;
            OnDrawSortArrow(pDC, ra, m_Columns.GetColumnState(desc.nColumn) > 0);
            r.right = ra.left;
        }
    }
    OnDrawHeaderItemText(pDC, r, desc);
    if (clrOld != kNoHeaderColor)
        pDC->SetTextColor(clrOld);
}

// The button look is always left-aligned and on one line, whatever the descriptor asks for.
// DrawText honours DT_VCENTER only together with DT_SINGLELINE, so wrapped text is not centred by
// that flag. The outcome goes back to the caller in desc.bTextCut.
void CVizoGridCtrl::OnDrawHeaderItemText(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc)
{
    rect.DeflateRect(desc.nHorzMargin, 0);
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
    if (!desc.bButtonLook)
        uFormat |= (desc.nAlign & 2) ? DT_CENTER : (desc.nAlign & 1) ? DT_RIGHT : DT_LEFT;
    uFormat |= desc.bMultiLine && !desc.bButtonLook ? DT_WORDBREAK : DT_SINGLELINE;
    desc.bTextCut = DoDrawText(pDC, desc.strText, rect, uFormat);
}

// Walks the columns in display order and sums their widths in x as if nothing were scrolled; only
// columns that are not frozen are then shifted. With an offset of 30, a frozen column of 100 and a
// next one of 80 appear at 0 to 100 and at 70 to 150, the latter clipped at 100.
void CVizoGridCtrl::OnDrawHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    OnFillHeaderBackground(pDC, m_rectHeader);
    const BOOL bScrolled = m_nHorzScrollOffset != 0;
    const int nHorzMargin = Scaled(2) + GetTextHorzMargin();
    const int nVertMargin = Scaled(5);
    int x = m_rectHeader.left;
    int nPos = 0;
    BOOL bFirst = TRUE;
    const int nCount = m_Columns.GetColumnCount();
    while (nPos < m_Columns.GetColumnOrderCount()) {
        // GetNextColumn moves nPos on by itself; the loop has no other step. A negative result
        // means that no column is left.
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        // With m_nTreeColumn at -1 the first column drawn is the tree column. Its item is wider by
        // the indents, which DrawHeaderColumnItem skips again before placing the caption.
        const BOOL bTree = m_nTreeColumn == -1 ? bFirst : nColumn == m_nTreeColumn;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        if (bTree)
            nWidth += GetGroupIndent() + GetRowExtraOffset();
        const BOOL bFrozen = m_Columns.IsFrozenColumn(nColumn);
        const int xShown = bFrozen ? x : x - m_nHorzScrollOffset;
        CRect r(xShown, m_rectHeader.top, xShown + nWidth, m_rectHeader.bottom);
        // Advanced before the visibility test, so that columns skipped as out of view still push
        // the later ones to their right places.
        x += nWidth;
        bFirst = FALSE;
        if (r.right <= m_rectHeader.left || r.left >= m_rectHeader.right)
            continue;
        // Once scrolled, a moving item can slide under the frozen ones; its clip starts where they
        // end so that it does not paint over them.
        if (bScrolled) {
            CRect rc = m_rectHeader;
            if (!bFrozen && m_Columns.GetFrozenColumns() > 0)
                rc.left = m_rectList.left + m_Columns.GetFrozenWidth();
            ClipToRect(pDC, rc);
        }
        m_Columns.DrawColumn(pDC, nColumn, r, nHorzMargin, nVertMargin, bTree);
        if (bScrolled)
            pDC->SelectClipRgn(nullptr);
    }
    // The empty space right of the last column, drawn like an item.
    const int xEnd = x - m_nHorzScrollOffset;
    // The count serves as an index past the last column. The item runs two pixels beyond the
    // header so that its right edge falls outside.
    if (xEnd < m_rectHeader.right)
        m_Columns.DrawColumn(pDC, nCount, CRect(xEnd, m_rectHeader.top, m_rectHeader.right + 2, m_rectHeader.bottom),
                             nHorzMargin, nVertMargin, FALSE);
}

// A negative index means there is no marker image; FALSE tells the caller that nothing was drawn.
BOOL CVizoGridCtrl::OnDrawRowMarkerImage(CDC* pDC, CVizoGridRow*, CRect rect)
{
    if (m_nMarkerImage < 0)
        return FALSE;
    CVizoMenuImages::DrawCentered(pDC, m_nMarkerImage, rect);
    return TRUE;
}

// Row ids count from 0 and the text from 1, so id 0 shows as 1. Without a row the text is 0.
CString CVizoGridCtrl::GetRowHeaderText(CVizoGridRow* pRow) const
{
    CString str;
    str.Format(L"%d", pRow ? pRow->GetRowId() + 1 : 0);
    return str;
}

// Picks its colour in the same order as GetHeaderTextColor. pRow must not be null here, although
// GetRowHeaderText accepts that.
void CVizoGridCtrl::OnDrawRowHeaderItem(CDC* pDC, CVizoGridRow* pRow, CRect rect, BOOL bSelected, BOOL)
{
    COLORREF clr = bSelected && m_ColorData.m_HeaderSelColors.m_clrText != kNoHeaderColor
                       ? m_ColorData.m_HeaderSelColors.m_clrText
                   : m_ColorData.m_HeaderColors.m_clrText != kNoHeaderColor ? m_ColorData.m_HeaderColors.m_clrText
                                                                            : VM()->GetGridHeaderTextColor(this, bSelected);
    const COLORREF clrOld = clr != kNoHeaderColor ? pDC->SetTextColor(clr) : kNoHeaderColor;
    rect.DeflateRect(Scaled(GetTextHorzMargin()), 0);
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER;
    // A row of several text lines has its number at the top, below the vertical margin, instead of
    // centred.
    if (pRow->GetLinesNumber() <= 1)
        uFormat |= DT_VCENTER;
    else
        rect.DeflateRect(0, Scaled(GetTextVertMargin()));
    CString str = GetRowHeaderText(pRow);
    pDC->DrawText(str, rect, uFormat);
    if (clrOld != kNoHeaderColor)
        pDC->SetTextColor(clrOld);
}

// A row without a rectangle is not laid out on screen and is skipped. The fill, the frame and the
// marker are drawn in that order under one clip.
void CVizoGridCtrl::OnDrawRowHeader(CDC* pDC, CVizoGridRow* pRow)
{
    if (m_rectRowHeader.IsRectEmpty() || pRow->GetRect().IsRectEmpty())
        return;
    HEADER_PART part;
    part.nKind = 2;
    part.pRow = pRow;
    GetHeaderPartMargins(part.rectOuter, part.rectInner, part);
    part.rect = CRect(m_rectRowHeader.left, pRow->GetRect().top, m_rectRowHeader.right, pRow->GetRect().bottom);
    const int nColumns = m_Columns.GetColumnCount(TRUE);
    for (const CVizoGridRange& range : m_lstSel) {
        const CRect n = NormalizedRect(range);
        // The row counts as selected only if a range covers it across all visible columns; with 5
        // of them, a range over columns 0 to 3 leaves the header normal.
        if (pRow->GetRowId() >= n.top && pRow->GetRowId() <= n.bottom && n.left <= 0 && n.right >= nColumns - 1) {
            part.bSelected = TRUE;
            break;
        }
    }
    // The selected fill takes in the pixel below the row as well.
    if (part.bSelected && m_ColorData.m_HeaderSelColors.m_clrBackground != kNoHeaderColor)
        part.rect.bottom += 1;
    CRect rc = part.rect;
    rc.InflateRect(part.rectInner.left, part.rectInner.top, part.rectInner.right, part.rectInner.bottom);
    // Limits drawing to the row header area, so a row scrolled partly out of it cannot paint over
    // its neighbours.
    if (!rc.IntersectRect(rc, m_rectRowHeader))
        return;
    ClipToRect(pDC, rc);
    OnFillHeaderPart(pDC, part);
    OnDrawHeaderPart(pDC, part);
    // Line numbers use the same space, so the marker is drawn only without them, and only for the
    // row in m_pSelRow.
    if (m_bRowMarker && m_bRowHeader && !m_bLineNumbers && pRow == m_pSelRow)
        pRow->OnDrawRowMarker(pDC, part.rect);
    // Puts back the list's clip region instead of clearing the clip, so that rows drawn after this
    // stay inside the list.
    pDC->SelectClipRgn(m_pListClipRgn);
}

void CVizoGridCtrl::OnDrawSelectAllArea(CDC* pDC)
{
    if (m_rectSelectAllArea.IsRectEmpty())
        return;
    HEADER_PART part;
    part.nKind = 3;
    part.rect = m_rectSelectAllArea;
    GetHeaderPartMargins(part.rectOuter, part.rectInner, part);
    const int nColumns = m_Columns.GetColumnCount(TRUE);
    const int nRows = GetRowCount();
    for (const CVizoGridRange& range : m_lstSel) {
        const CRect n = NormalizedRect(range);
        // Without the nRows > 0 test an empty grid would compare the bottom with -1, and a range
        // left at row 0 would mark the corner as selected.
        if (nRows > 0 && n.left <= 0 && n.right >= nColumns - 1 && n.top <= 0 && n.bottom >= nRows - 1)
            part.bSelected = TRUE;
    }
    OnFillHeaderPart(pDC, part);
    OnDrawHeaderPart(pDC, part);
}

void CVizoGridCtrl::OnDrawFilterBar(CDC* pDC)
{
    if (m_rectFilterBar.IsRectEmpty())
        return;
    // 1. The corner under the row header.
    if (m_bRowHeader && m_rectRowHeader.Width() > 0) {
        HEADER_PART part;
        part.nKind = 2;
        GetHeaderPartMargins(part.rectOuter, part.rectInner, part);
        part.rect = CRect(m_rectFilterBar.left, m_rectFilterBar.top - 1, m_rectFilterBar.left + m_rectRowHeader.Width(),
                          m_rectFilterBar.bottom - 1);
        OnFillHeaderPart(pDC, part);
        OnDrawHeaderPart(pDC, part);
    }
    // 2-3. The bar and its lines.
    CRect r = m_rectFilterBar;
    r.left += m_bRowHeader ? m_rectRowHeader.Width() : 0;
    OnFillBackground(pDC, r);
    // Only the pen found here is kept; putting it back at the end releases both line pens.
    CPen* pOld = pDC->SelectObject(&m_penHorzLine);
    pDC->MoveTo(r.left, r.bottom - 1);
    pDC->LineTo(r.right, r.bottom - 1);
    pDC->SelectObject(&m_penVertLine);
    int x = m_rectList.left - m_nHorzScrollOffset;
    int nPos = 0;
    BOOL bFirst = TRUE;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        x += m_Columns.GetColumnWidth(nColumn) + (bFirst ? GetGroupIndent() + GetRowExtraOffset() : 0);
        bFirst = FALSE;
        // Separators scrolled to the left of the bar are left out, as they would cross the corner
        // under the row header.
        if (x - 1 > r.left) {
            pDC->MoveTo(x - 1, r.top);
            pDC->LineTo(x - 1, r.bottom);
        }
    }
    pDC->SelectObject(pOld);
}

// Sets no text colour of its own: the caption takes the one in the device context, which
// OnDrawGroupByBox sets before each button.
void CVizoGridCtrl::DrawGroupByButton(CDC* pDC, CRect rect, int nColumn, int nTextMargin)
{
    VM()->OnDrawGridColumnButton(this, pDC, rect);
    rect.DeflateRect(nTextMargin, 0);
    DoDrawText(pDC, m_Columns.GetColumnName(nColumn), rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CVizoGridCtrl::OnDrawGroupByBox(CDC* pDC, CRect rect)
{
    if (!m_bGroupByBox || rect.IsRectEmpty())
        return;
    if (m_bIsPrinting) {
        OnPrintGroupByBox(pDC, rect);
        return;
    }
    const int nMargin = Scaled(3), nX = Scaled(9), nY = Scaled(7), nExtra = Scaled(49), nConnector = Scaled(4),
              nStep = Scaled(10);
    // 1.
    COLORREF clrText = VM()->OnFillGridGroupByBoxBackground(pDC, rect);
    // Read before any colour is set below, so that both branches can end by restoring it.
    const COLORREF clrOld = pDC->GetTextColor();
    const std::vector<int>& groups = m_Columns.GroupColumns();
    if (!groups.empty()) {
        // 2. A staircase of buttons joined by L-shaped connectors.
        CPen pen(PS_SOLID, 1, VM()->GetGridGroupByBoxLineColor());
        CPen* pOldPen = pDC->SelectObject(&pen);
        int x = rect.left + nX, y = rect.top + nY;
        CSize ext;
        for (size_t i = 0; i < groups.size(); ++i) {
            const CString strCaption = m_Columns.GetColumnName(groups[i]);
            ext = pDC->GetTextExtent(strCaption);
            // Unscaled, a 60 x 15 caption in a box at (0,0) gives a button (9,7)-(121,25). Its
            // connector drops from (116,25) to y 29 and runs right to 126, end point excluded, so
            // it meets the next button, which starts at (125,17).
            CRect rb(x, y, x + ext.cx + nExtra + nMargin, y + ext.cy + nMargin);
            rb.right = std::min<int>(rb.right, rect.right);
            rb.bottom = std::min<int>(rb.bottom, rect.bottom);
            // Set again for each button, so none depends on the colour the previous one left
            // behind.
            pDC->SetTextColor(clrText);
            m_Columns.DrawColumn(pDC, groups[i], rb, nMargin, 0, FALSE, TRUE);
            if (i + 1 < groups.size()) {
                const int xc = rb.right + nConnector - nStep + 1;
                pDC->MoveTo(xc, rb.bottom);
                pDC->LineTo(xc, rb.bottom + nConnector);
                pDC->LineTo(xc + nStep, rb.bottom + nConnector);
            }
            x = rb.right + nConnector;
            y += nStep;
        }
        // The local pen must be out of the device context before it is destroyed at the end of
        // this block.
        pDC->SelectObject(pOldPen);
    } else if (!m_bIsPrinting) {
        // 3. The prompt, in a title cut to its own width.
        const CString strPrompt = L"Drag a column header here to group by that column.";
        CRect rt = rect;
        rt.DeflateRect(5, 5);
        // The title is as wide as the prompt plus a margin on each side; in a narrower box it
        // stops at the box's inset edge and the prompt ends in an ellipsis.
        const int nWidth = pDC->GetTextExtent(strPrompt).cx + 2 * nMargin;
        rt.right = std::min<int>(rt.right, rt.left + nWidth);
        clrText = VM()->OnFillGridGroupByBoxTitleBackground(pDC, rt);
        pDC->SetTextColor(clrText);
        rt.left += nMargin;
        CString str = strPrompt;
        pDC->DrawText(str, rt, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    // 4.
    pDC->SetTextColor(clrOld);
}

