// How one row and one item draw themselves: backgrounds with the choice
// between own colours, selection, focus, alternate rows and the visual
// manager; conditional formatting; icons; text; button; borders.
#include "VizoGridCtrl.h"

#include "VizoGridColorItem.h"
#include "VizoGridItemKinds.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "ImageList.h"
#include "Pen.h"

#include <algorithm>

namespace {

// The "no colour" mark used in all drawing below, equal to the item's kNoColor. A fill that
// returns it asks for the DC's text colour to stay, so callers test for it before SetTextColor and
// again before restoring. RGB() leaves the high byte zero, so no colour built with it can collide
// with this value.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

int ItemScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

CVizoVisualManager* ItemVM()
{
    return CVizoVisualManager::GetActive();
}

CVizoGlobalData& GD()
{
    return VIZOGetGlobalData();
}

} // namespace

// ---- rows ----

void CVizoGridRow::OnFillBackground(CDC* pDC, CRect rect, BOOL bFullWidth)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid)
        return;
    // 1.
    if (!pGrid->m_bGroupCaptionFrame) {
        // The background falls through a chain: group colours, group brush, grid background brush,
        // then the visual manager. A step runs when the ones before it reported that they drew
        // nothing, so a new source belongs at the point that matches its priority.
        const BOOL bSelected = this == pGrid->m_pSelRow || IsSelected();
        BOOL bDone = bSelected ? pGrid->m_ColorData.m_GroupSelColors.Draw(pDC, rect)
                               : pGrid->m_ColorData.m_GroupColors.Draw(pDC, rect);
        if (!bDone && pGrid->m_brGroup.GetSafeHandle()) {
            pDC->FillRect(rect, &pGrid->m_brGroup);
            bDone = TRUE;
        }
        if (!bDone && pGrid->m_brBackground.GetSafeHandle()) {
            pDC->FillRect(rect, &pGrid->m_brBackground);
            bDone = TRUE;
        }
        if (!bDone)
            ItemVM()->OnFillGridRowBackground(pGrid, pDC, rect);
    }
    // 2. The group underline along the bottom edge.
    if (bFullWidth && IsGroup())
        ItemVM()->OnDrawGridGroupRowUnderline(pGrid, pDC,
                                              CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom + 1));
}

// Draws the text of rows that have a name instead of cells. The font is whatever the caller
// selected; the text colour is put back at the end, and m_bNameTruncated is refreshed by each call
// that gets past the early returns.
void CVizoGridRow::OnDrawName(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid)
        return;
    // 1.
    const BOOL bCaption = IsGroup() && (GetFlags() & RowFlagGroupGenerated);
    // A row whose IsEnabledHook is TRUE shows its items, so it has no name to draw unless it is a
    // generated group caption. Item backgrounds use the same hook to decide whether the selected
    // look applies.
    if (IsEnabledHook() && !bCaption) {
        return;
    }
    const BOOL bSelected = this == pGrid->m_pSelRow || IsSelected();
    // 2.
    if (!pGrid->m_bGroupCaptionFrame && bSelected) {
        CRect r = rect;
        // The top pixel row is left alone because OnDrawBorders puts a cell's bottom line at
        // rect.bottom, which is the first pixel row of a row that adjoins it below.
        r.top += 1;
        const VIZO_GRID_COLOR_DATA& cd = pGrid->m_ColorData;
        // The inactive colours need two things: the grid has lost the focus and an inactive
        // background is set. Without that background the active selection colours stay in use.
        const BOOL bActive = pGrid->m_bFocused || cd.m_InactiveGroupSelColors.m_clrBackground == kNone;
        if (!(bActive ? cd.m_GroupSelColors : cd.m_InactiveGroupSelColors).Draw(pDC, r))
            ItemVM()->OnFillGridSelectedRowBackground(pGrid, pDC, r, TRUE);
    }
    // 3.
    const COLORREF clrText = pGrid->GetGroupTextColor(bSelected);
    const COLORREF clrOld = clrText != kNone ? pDC->SetTextColor(clrText) : kNone;
    // 4.
    if (HasCheckBox() && pGrid->IsRowCheckBoxes())
        rect.left += pGrid->GetButtonSize();
    rect.DeflateRect(ItemScaled(3), 0);
    const CString strName = GetName();
    pGrid->DoDrawText(pDC, strName, rect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // The width belongs to the DoDrawText call just above; another text drawn in between would
    // replace it and the frame below would get the wrong size.
    const int nTextWidth = pGrid->GetLastTextWidth();
    // 5.
    if (pGrid->m_bGroupCaptionFrame && bSelected) {
        // The frame is as high as one "W" and centred in the row, reaching 2 pixels past the text
        // on both sides. With a 20 pixel row and 16 pixel text it starts 2 pixels below the row's
        // top.
        const int h = pDC->GetTextExtent(L"W").cy;
        CRect rf(rect.left - 2, rect.top + (rect.Height() - h) / 2, rect.left + nTextWidth + 2, 0);
        rf.bottom = rf.top + h;
        const COLORREF clr = clrText != kNone           ? clrText
                             : pGrid->m_bNotInDialog ? GD().m_clrBarShadow
                                                       : GD().m_clrBtnShadow;
        pDC->Draw3dRect(rf, clr, clr);
    }
    // 6.
    m_bNameTruncated = pDC->GetTextExtent(strName).cx > rect.Width();
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
}

// Unlike the base, this draws without looking at the row's flags or selection: the visual manager
// fills the row and names the text colour, and the caption goes on top in the bold font.
void CVizoGridCaptionRow::OnDrawName(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid)
        return;
    const COLORREF clrText = ItemVM()->OnFillGridCaptionRow(pGrid, pDC, rect);
    const COLORREF clrOld = clrText != kNone ? pDC->SetTextColor(clrText) : kNone;
    rect.DeflateRect(ItemScaled(3), 0);
    // The raw handle is selected through the HDC, so the old font must go back the same way before
    // returning; otherwise later rows would be drawn bold.
    const HFONT hOld = static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), pGrid->GetBoldFont(TRUE)));
    pGrid->DoDrawText(pDC, m_strCaption, rect, DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // Measuring stops at 4096 characters to bound the cost of very long captions. A longer one is
    // judged by its first 4096, which overflow an ordinary row anyway.
    m_bNameTruncated = pDC->GetTextExtent(m_strCaption.Left(4096)).cx > rect.Width();
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
}

// The box is reported as expanded when the row is a group, has sub-items and is open; an open
// group without sub-items is passed as collapsed.
void CVizoGridRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    if (m_pGrid)
        m_pGrid->OnDrawExpandBox(pDC, rect, IsGroup() && GetSubItemsCount() > 0 && IsExpanded(),
                                 this == m_pGrid->m_pSelRow || IsSelected());
}

void CVizoGridRow::OnDrawRowMarker(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid || pGrid->IsPrintMode())
        return;
    const int nSide = std::min<int>(ItemScaled(9), rect.Width());
    const CPoint c = rect.CenterPoint();
    // Right and bottom are reckoned from left and top plus nSide, so odd sizes survive the
    // halving. With centre 10 and side 9 the square runs from 6 to 15; 10 - 4 to 10 + 4 would lose
    // a pixel.
    const CRect rm(c.x - nSide / 2, c.y - nSide / 2, c.x - nSide / 2 + nSide, c.y - nSide / 2 + nSide);
    if (m_bMarkerImage && pGrid->OnDrawRowMarkerImage(pDC, this, rm))
        return;
    // The arrow in a colour that stands out from what lies under it.
    COLORREF clrBack = pGrid->IsRowHeaderEnabled() ? pGrid->m_ColorData.m_HeaderSelColors.m_clrBackground
                                                   : pGrid->m_ColorData.m_LeftOffsetColors.m_clrBackground;
    // GetStateByColor needs a real colour to choose a visible arrow, so an unset background is
    // replaced by the window colour.
    if (clrBack == kNone)
        clrBack = GD().m_clrWindow;
    const BOOL bRtl = (pGrid->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CVizoMenuImages::DrawCentered(pDC, bRtl ? CVizoMenuImages::IdArrowPrev : CVizoMenuImages::IdArrowNext, rect,
                                  CVizoMenuImages::GetStateByColor(clrBack));
}

// Draws the row's cells from left to right in item order, each under its own clip region. Merged
// cells are not painted here but queued on the grid, since a block can reach over several rows.
void CVizoGridRow::OnDrawItems(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = m_pGrid;
    if (!pGrid)
        return;
    // 1.
    HFONT hOld = nullptr;
    if (m_bBold)
        hOld = pGrid->SelectBoldFont(pDC);
    // 2.
    const CRect rectFilter = pGrid->GetFilterBarRect();
    CVizoGridColumnsInfo& columns = pGrid->GetColumnsInfo();
    const BOOL bFrozen = columns.GetFrozenColumns() > 0;
    for (CVizoGridItem* pItem : m_arItems) {
        // Items without a placed rectangle answer the shared empty one, so cells that positioning
        // left out drop out here without a separate visibility test.
        const CRect rectItem = pItem->GetRect();
        if (rectItem.IsRectEmpty())
            continue;
        if (CVizoGridMergedCells* pMerged = pItem->GetMergedCells()) {
            std::vector<CVizoGridItem*>& queue = pGrid->m_lstMergedToDraw;
            // The first item met of a block stands for the whole block, and m_bDrawn keeps its
            // other items, in this row or later ones, from queuing it again. Nothing in this
            // method clears the flag, so a block is queued again only after it has been reset
            // elsewhere.
            if (!pMerged->m_bDrawn && (queue.empty() || queue.back()->GetMergedCells() != pMerged)) {
                queue.push_back(pItem);
                pMerged->m_bDrawn = TRUE;
            }
            continue;
        }
        // rc limits what may be painted, while drawing still gets the full rectItem so that text
        // does not shift as the cell scrolls under the fixed areas. With the list at 0 and 100
        // pixels of frozen columns, a cell from 60 to 160 is clipped at 100 but laid out from 60.
        CRect rc = rectItem;
        rc.left = std::max<int>(rc.left, pGrid->GetRowHeaderRect().right);
        if (!rectFilter.IsRectEmpty())
            rc.top = std::max<int>(rc.top, rectFilter.bottom);
        if (bFrozen && !columns.IsFrozenColumn(pItem->GetColumnId()))
            rc.left = std::max<int>(rc.left, pGrid->GetListRect().left + columns.GetFrozenWidth());
        if (pGrid->IsPerItemBorders() && pGrid->IsGridLinesEnabled()) {
            // Grid lines lie on or just outside the cell's edge, for example at rect.bottom and
            // rect.right, so the clip must grow by their widths or the lines would be cut away.
            CRect w = pItem->GetGridLineWidths();
            if (w.top == 0 && pGrid->m_nPrevLineMark > rectItem.left)
                w.top = 1;
            rc.InflateRect(w.left, w.top, w.right, w.bottom);
        }
        if (!rc.IntersectRect(rc, rect))
            continue;
        {
            CRgn rgn;
            rgn.CreateRectRgnIndirect(rc);
            // SelectClipRgn replaces the current clip instead of narrowing it, which is why rc was
            // intersected with rect first. GDI works on a copy of the region, so rgn may be
            // destroyed at the end of this block.
            pDC->SelectClipRgn(&rgn);
        }
        pItem->OnDrawValue(pDC, rectItem);
        if (pGrid->IsPerItemBorders())
            pItem->OnDrawBorders(pDC, rectItem);
        // The button comes last because the value's fill and the borders would otherwise paint
        // over it.
        if (!pItem->GetButtonRect().IsRectEmpty())
            pItem->OnDrawButton(pDC, pItem->GetButtonRect());
    }
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rect);
        // Without this the last cell's clip would stay in the DC and cut off whatever is drawn
        // next.
        pDC->SelectClipRgn(&rgn);
    }
    // 3.
    if (hOld)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

// ---- items ----

UINT CVizoGridItem::GetLabelDrawFormat(CString& strLabel) const
{
    // In a merged block the text and the text flags come from the main item, but the alignment
    // below is still asked of this item.
    const CVizoGridItem* pSource = this;
    if (GetMergedCells())
        if (CVizoGridItem* pMain = GetMergedMainItem())
            pSource = pMain;
    // GetLabel is not const because it may format and store the label on request, hence the cast
    // in this const method.
    strLabel = const_cast<CVizoGridItem*>(pSource)->GetLabel();
    const DWORD dwFlags = pSource->m_dwFlags;
    const int nAlign = GetAlign();
    UINT uFormat = DT_END_ELLIPSIS | DT_NOPREFIX;
    // The centre bit 0x2 wins over the right bit 0x1 when both are set. An item with the default
    // flags and alignment 0x1 ends up with DT_RIGHT, DT_VCENTER and DT_SINGLELINE besides the two
    // fixed bits.
    uFormat |= (nAlign & 0x2) ? DT_CENTER : (nAlign & 0x1) ? DT_RIGHT : DT_LEFT;
    if (!(dwFlags & FlagVTop))
        uFormat |= (dwFlags & FlagVBottom) ? DT_BOTTOM : DT_VCENTER;
    // Word wrap counts only together with FlagMultiLine; FlagWordWrap alone still gives a single
    // line.
    if (!(dwFlags & FlagMultiLine))
        uFormat |= DT_SINGLELINE;
    else if (dwFlags & FlagWordWrap)
        uFormat |= DT_WORDBREAK;
    return uFormat;
}

// Paints a cell in layers: background, colour scale, data bar, icons, text, custom image. The
// order matters, since later layers cover earlier ones, and the icons shrink rect so that the text
// starts beside them.
void CVizoGridItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    // 1.
    COLORREF clrText = OnFillBackground(pDC, rect);
    COLORREF clrOld = kNone;
    if (clrText != kNone)
        clrOld = pDC->SetTextColor(clrText);
    // 2. Conditional formatting, not under an open editor.
    if (!m_bInEdit) {
        OnFillColorScale(pDC, rect);
        // OnFillColorScale hands its colour over through this grid member. It is cleared once
        // used, or the next cell without a colour scale would get its text colour adjusted too.
        if (pGrid->m_clrLastColorScale != kNone) {
            const COLORREF clrContrast =
                CVizoDrawManager::GetContrastTextColor(pGrid->m_clrLastColorScale, pDC->GetTextColor());
            if (clrContrast != kNone) {
                const COLORREF prev = pDC->SetTextColor(clrContrast);
                // clrOld must keep the DC's first colour. If the DC was black, the background
                // asked for white and the contrast step for grey, prev is white and must not
                // replace the saved black.
                if (clrOld == kNone)
                    clrOld = prev;
            }
            pGrid->m_clrLastColorScale = kNone;
        }
        OnDrawDataBar(pDC, rect);
    }
    // 3-4.
    OnDrawIcons(pDC, rect);
    rect.DeflateRect(ItemScaled(3), ItemScaled(2));
    // 5. Label and flags of the block's main item in a merged block.
    CString strLabel;
    UINT uFormat = GetLabelDrawFormat(strLabel);
    // 6.
    if ((uFormat & DT_RIGHT) && HasButton())
        rect.right -= GetButtonWidth();
    // 8. Link look.
    HFONT hOldFont = nullptr;
    if (m_bUnderline && pGrid->CanDrawItemText(this)) {
        const BOOL bBold = m_pRow && m_pRow->IsBold();
        hOldFont = static_cast<HFONT>(::SelectObject(
            pDC->GetSafeHdc(), bBold ? pGrid->GetBoldUnderlineFont(TRUE) : pGrid->GetUnderlineFont(TRUE)));
    }
    // 9-10.
    const int nImageMargin = std::max(1, CVizoGridCtrl::ScaleByFactor(ItemScaled(3), pGrid->GetScale()));
    // The returned rectangle is not used; the call matters because rect goes in by reference, so
    // an override can take room for its image before the text is drawn.
    GetCustomImageRect(pDC, nImageMargin, rect, strLabel);
    m_bTextCut = pGrid->OnDrawItemTextHook(pDC, strLabel, rect, uFormat) != 0;
    // 11.
    const int nWidth = pGrid->GetLastTextWidth();
    // The x position where the text ends, for images that follow it. In a cell from 0 to 100 with
    // 40 pixels of text this is 70 when centred, 100 when right-aligned and 40 when left-aligned.
    const int nTextEnd = (uFormat & DT_CENTER) ? rect.CenterPoint().x + nWidth / 2
                         : (uFormat & DT_RIGHT)  ? rect.right
                                                 : rect.left + nWidth;
    // 12.
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
    // By now the text colour is restored but a link's underlined font is still selected, so an
    // override that draws text here gets that font.
    OnDrawCustomImage(pDC, rect, nTextEnd);
    if (hOldFont)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Fills the cell and returns the text colour for it. The current cell's look is tried first, then
// the ordinary look, then the selection; in the ordinary look an own background beats alternate
// rows, which beat the list background.
COLORREF CVizoGridItem::OnFillBackground(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return kNone;
    const VIZO_GRID_COLOR_DATA& cd = pGrid->m_ColorData;
    rect.top += 1;
    const COLORREF clrOwnText = GetTextColor(), clrOwnBack = GetBackgroundColor();
    COLORREF clrText = clrOwnText != kNone ? clrOwnText : cd.m_clrText;
    // 1.
    if (pGrid->m_bNoItemFill)
        return clrText;
    // 2. Focused: the current item (or its merged block) in an editable grid.
    BOOL bFocused = FALSE;
    if (pGrid->IsEditEnabled()) {
        CVizoGridItem* pCur = pGrid->m_pSelItem;
        // Merged items share one record, so comparing the pointers makes the whole block count as
        // focused when any of its items is current.
        bFocused = pCur == this || (pCur && GetMergedCells() && pCur->GetMergedCells() == GetMergedCells());
    }
    // 3.
    BOOL bSelected = FALSE;
    if (IsSelectable()) {
        // In whole-row mode the row's state decides and the item's own selected bit is ignored;
        // otherwise only that bit counts.
        if (pGrid->IsWholeRowSelection() && pGrid->m_bRowSelOption)
            bSelected = m_pRow && (m_pRow == pGrid->m_pSelRow || m_pRow->IsSelected());
        else
            bSelected = m_bSelected;
    }
    // 4.
    const BOOL bShowsItems = !m_pRow || m_pRow->IsEnabledHook();
    // The selection look gives way to the single-cell focus look and to an open editor, and does
    // not apply in rows that draw a name instead of cells.
    const BOOL bSelLook = bSelected && bShowsItems && !(bFocused && pGrid->m_bSingleCellFocus) && !m_bInEdit;
    const BOOL bSingleColumnList = FALSE; // both list-look options are on
    // 5. The current cell's own look.
    if (bFocused && pGrid->m_bSingleCellFocus) {
        if (HasButton() && !GetButtonRect().IsRectEmpty())
            rect.right = GetButtonRect().left;
        const BOOL bHighlight = pGrid->IsHighlightActiveItem();
        const BOOL bFrame = (pGrid->m_bActiveItemFrame && !bHighlight) ||
                            (bHighlight && (pGrid->GetSelectionRanges().size() > 1 || pGrid->IsGroupingActive()));
        if (bFrame) {
            // The frame is made by filling the whole area black and shrinking rect by one pixel,
            // so the fill that follows leaves a 1 pixel border showing.
            pDC->FillRect(rect, &GD().m_brBlack);
            rect.DeflateRect(1, 1);
        }
        if (pGrid->m_brBackground.GetSafeHandle()) {
            pDC->FillRect(rect, &pGrid->m_brBackground);
            return cd.m_clrText;
        }
        const COLORREF clr = ItemVM()->OnFillGridItemBackground(pGrid, pDC, rect, bSelected, TRUE, FALSE);
        return clrOwnText != kNone ? clrOwnText : clr != kNone ? clr : clrText;
    }
    if (!(bSelLook && !bSingleColumnList)) {
        // 7. Own look.
        BOOL bDrawn = FALSE;
        BOOL bSkip = FALSE;
        const int nRowId = m_pRow ? m_pRow->GetRowId() : -1;
        const BOOL bValidPos = nRowId >= 0 || m_nColumn >= 0 || (nRowId == -2 && m_nColumn == -2);
        if (clrOwnBack != kNone) {
            pDC->FillSolidRect(rect, clrOwnBack);
            bDrawn = TRUE;
        } else if (pGrid->IsAlternateRows() && bValidPos) {
            const VIZO_GRID_COLOR_DATA::ColorData& eo = pGrid->IsEvenValue(&nRowId) ? cd.m_EvenColors : cd.m_OddColors;
            if (eo.Draw(pDC, rect)) {
                bDrawn = TRUE;
                if (clrOwnText == kNone && eo.m_clrText != kNone)
                    clrText = eo.m_clrText;
            }
        } else if (cd.m_clrBackground != kNone) {
            // Reached only with alternate rows off or no valid position. When alternate rows are
            // on but their colours draw nothing, bSkip stays FALSE and the visual manager fills
            // the cell.
            bSkip = TRUE; // the list background shows through
        }
        if (!bDrawn && !bSkip) {
            const BOOL bSorted = pGrid->m_bMarkSortedColumn && pGrid->GetColumnsInfoConst().GetColumnState(m_nColumn) != 0;
            const COLORREF clr = ItemVM()->OnFillGridItemBackground(pGrid, pDC, rect, bSelected && !bSingleColumnList,
                                                                    bFocused && pGrid->m_bSingleCellFocus, bSorted);
            if (clrText == kNone)
                clrText = clr;
        }
        // 8.
        if (!bSelLook)
            return clrText;
    }
    // 9. Selection fill.
    if (pGrid->IsPerItemBorders() && pGrid->IsWholeRowSelection())
        rect.right += 1;
    COLORREF clr = pGrid->OnFillSelectedItem(pDC, rect, this);
    // The colour scale is painted over the selection fill afterwards, so light selection text
    // could vanish on it; black is the starting point, and OnDrawValue may still adjust it for
    // contrast.
    if (GetColorScaleValue() >= 0 && clr != kNone && CVizoDrawManager::IsLightColor(clr))
        clr = RGB(0, 0, 0);
    return clr;
}

// Fills a selected cell from the first source that can draw: inactive colours when unfocused,
// selection colours, selection brush, visual manager. The text colour returned belongs to the
// source that filled, so the two stay readable together.
COLORREF CVizoGridCtrl::OnFillSelectedItem(CDC* pDC, CRect rect, CVizoGridItem*)
{
    const VIZO_GRID_COLOR_DATA& cd = m_ColorData;
    const BOOL bNoBorder = !m_bGridLines;
    if (!m_bFocused && cd.m_InactiveSelColors.Draw(pDC, rect, bNoBorder))
        return cd.m_InactiveSelColors.m_clrText;
    if (cd.m_SelColors.Draw(pDC, rect, bNoBorder))
        return cd.m_SelColors.m_clrText;
    if (m_brSel.GetSafeHandle()) {
        pDC->FillRect(rect, &m_brSel);
        return m_bFocused ? GD().m_clrTextHilite : GD().m_clrBtnText;
    }
    return ItemVM()->OnFillGridItemBackground(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CVizoGridItem::OnFillColorScale(CDC* pDC, CRect rect)
{
    COLORREF clr = kNone;
    // FALSE means the item has no scale colour; the grid member then stays unset and OnDrawValue
    // leaves the text colour alone.
    if (!GetColorScaleColor(clr, TRUE))
        return;
    pDC->FillSolidRect(rect, clr);
    if (CVizoGridCtrl* pGrid = GetOwnerList())
        pGrid->m_clrLastColorScale = clr;
}

void CVizoGridItem::OnDrawDataBar(CDC* pDC, CRect rect)
{
    const int nValue = GetDataBarValue();
    if (nValue < 0 || nValue > 100)
        return;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    CRect r = rect;
    r.top += 1;
    r.DeflateRect(1, 1);
    // The value is a percentage of the inner width, with at least one pixel so that 0 still shows.
    // An inner width of 100 gives 35 pixels for 35 and 1 pixel for 0.
    r.right = r.left + std::max(1, static_cast<int>(r.Width()) * nValue / 100);
    if (const VIZO_GRID_COLOR_DATA::ColorData* pColumn = pGrid->GetColumnDataBarColors(m_nColumn))
        if (pColumn->Draw(pDC, r))
            return;
    if (pGrid->m_ColorData.m_DataBarColors.Draw(pDC, r))
        return;
    if (pGrid->IsVisualManagerStyle()) {
        ItemVM()->OnDrawGridItemHighlight(pGrid, pDC, r);
        return;
    }
    pDC->FillSolidRect(r, RGB(205, 220, 249));
    pDC->Draw3dRect(r, RGB(156, 187, 243), RGB(156, 187, 243));
}

// rect is passed by reference and shrinks by what is drawn, so the image takes its place in what
// the state icon left, and the label follows in the remainder.
void CVizoGridItem::OnDrawIcons(CDC* pDC, CRect& rect)
{
    const int nState = GetStateIconValue();
    const BOOL bState = nState >= 0 && nState <= 100;
    if (m_nImage < 0 && !bState)
        return;
    if (bState && !m_bInEdit)
        OnDrawStateIcon(pDC, rect);
    CVizoGridCtrl* pGrid = GetOwnerList();
    CImageList* pImages = pGrid ? pGrid->GetImageList() : nullptr;
    if (m_nImage < 0 || !pImages || !pImages->GetSafeHandle())
        return;
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
    const int nMargin = ItemScaled(3);
    // An image that does not fit is left out whole and takes no room. At a 3 pixel margin a 16
    // pixel icon needs a width of 19, and the label then moves by the same 19.
    if (cx <= 0 || rect.Width() < nMargin + cx)
        return;
    const BOOL bRight = (GetAlign() & 0x1000) != 0;
    const int x = bRight ? rect.right - nMargin - cx : rect.left + nMargin;
    pImages->Draw(pDC, m_nImage, CPoint(x, rect.top + (rect.Height() - cy) / 2), ILD_NORMAL);
    if (bRight)
        rect.right -= cx + nMargin;
    else
        rect.left += cx + nMargin;
}

void CVizoGridItem::OnDrawButton(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    const BOOL bVM = pGrid->IsVisualManagerStyle();
    pDC->FillRect(rect, bVM ? &GD().m_brBarFace : &GD().m_brBtnFace);
    if (m_dwFlags & FlagDropDown) {
        CRect r = rect;
        r.DeflateRect(1, 1);
        // The arrow turns black while the item has an in-place window and is gray otherwise, so
        // opening or closing the editor calls for a repaint of the button.
        CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDownLarge, r,
                                      ExtraPtr() && ExtraPtr()->pWndInPlace ? CVizoMenuImages::ImageBlack
                                                                        : CVizoMenuImages::ImageGray);
        pDC->Draw3dRect(rect, GD().m_clrBtnLight, GD().m_clrBtnDkShadow);
    } else {
        const COLORREF clrOld = pDC->SetTextColor(bVM ? GD().m_clrBarText : GD().m_clrBtnText);
        CString str = L"...";
        pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(clrOld);
        pDC->Draw3dRect(rect, GD().m_clrBtnDkShadow, GD().m_clrBtnDkShadow);
    }
}

void CVizoGridItem::OnDrawBorders(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || !pGrid->IsGridLinesEnabled() || !pGrid->GetSafeHwnd())
        return;
    BOOL bLeft, bTop, bRight, bBottom;
    // The four flags have no initial values, so an override of GetBorderFlags must set every one
    // of them.
    GetBorderFlags(bLeft, bTop, bRight, bBottom);
    CPen* pOld = nullptr;
    if (bBottom) {
        pOld = pDC->SelectObject(&pGrid->m_penHorzLine);
        pDC->MoveTo(rect.left, rect.bottom);
        // LineTo leaves out its end point; the extra pixel makes the line reach rect.right, where
        // the vertical line stands, and closes the corner.
        pDC->LineTo(rect.right + 1, rect.bottom);
        // The top line is drawn here only when a bottom line is wanted and bTop is FALSE.
        if (!bTop) {
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.right + 1, rect.top);
        }
    }
    if (bRight) {
        CPen* p = pDC->SelectObject(&pGrid->m_penVertLine);
        // If the horizontal pen was selected before, p is that pen and not the DC's own. Keeping
        // the first pOld puts the original pen back at the end.
        if (!pOld)
            pOld = p;
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    if (pOld)
        pDC->SelectObject(pOld);
}

CRect CVizoGridItem::GetLabelRect(CDC* pDC, CRect rect)
{
    const CString& str = GetLabel();
    // The label's width plus the same 3 scaled pixels on both sides that OnDrawValue leaves, but
    // not past the cell's right edge. A 50 pixel text at 96 DPI gives 56.
    rect.right = std::min<int>(rect.right, rect.left + pDC->GetTextExtent(str.Left(4096)).cx + 2 * ItemScaled(3));
    return rect;
}

// ---- the item kinds' looks ----

void CVizoGridCheckItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    const COLORREF clrText = OnFillBackground(pDC, rect);
    const COLORREF clrOld = clrText != kNone ? pDC->SetTextColor(clrText) : kNone;
    // Without a caption the box may use the whole cell; with one it gets a strip as wide as the
    // grid's button size and the caption takes the rest. The base OnDrawValue is not called, so
    // icons, data bars and colour scales do not appear in these cells.
    CRect rectBox = rect;
    if (!m_strCaption.IsEmpty())
        rectBox.right = rectBox.left + pGrid->GetButtonSize();
    pGrid->OnDrawCheckBox(pDC, rectBox, GetCheckState(), m_bHot, IsEditable(), FALSE,
                          m_strCaption.IsEmpty() ? 2 : 0, 0);
    if (!m_strCaption.IsEmpty()) {
        CRect rt(rectBox.right, rect.top, rect.right, rect.bottom);
        rt.DeflateRect(ItemScaled(3), ItemScaled(2));
        m_bTextCut = pGrid->OnDrawItemTextHook(pDC, m_strCaption, rt,
                                               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX) != 0;
    }
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
}

void CVizoGridColorItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return;
    // The automatic colour shows its text for this pass.
    const BOOL bAuto = m_clrColor == kNone;
    const BOOL bShowAutoText = m_bShowAutoText;
    // GetLabel would otherwise return the label formatted earlier, so the dirty mark goes with the
    // switch to make it format the automatic text.
    if (bAuto) {
        m_bShowAutoText = TRUE;
        m_bLabelDirty = TRUE;
    }
    const COLORREF clrText = OnFillBackground(pDC, rect);
    const COLORREF clrOld = clrText != kNone ? pDC->SetTextColor(clrText) : kNone;
    // The square: the cell's left part as wide as high, 1 pixel in, and one
    // more at the top and left.
    CRect rectSquare(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    // For a cell from (0, 0) to (100, 20) the square starts as 0 to 20, shrinks to 1 to 19 and
    // ends as 2 to 19, 17 pixels on a side. In a cell narrower than it is high, the right edge is
    // then cut at the cell's own.
    rectSquare.DeflateRect(1, 1);
    rectSquare.left += 1;
    rectSquare.top += 1;
    rectSquare.right = std::min<int>(rectSquare.right, rect.right);
    if (rectSquare.Width() > 0 && rectSquare.Height() > 0) {
        const COLORREF clr = bAuto ? GetAutomaticColor() : m_clrColor;
        // TRUE means OnDrawColorBox painted the square itself; the plain fill and frame are the
        // fallback.
        if (!OnDrawColorBox(pDC, rectSquare, clr, bAuto, TRUE, FALSE)) {
            pDC->FillSolidRect(rectSquare, clr);
            COLORREF clrFrame = GD().m_clrBtnShadow;
            if (pGrid->IsVisualManagerStyle())
                clrFrame = pGrid->m_ColorData.m_clrText != kNone ? pGrid->m_ColorData.m_clrText : GD().m_clrBarText;
            pDC->Draw3dRect(rectSquare, clrFrame, clrFrame);
        }
    }
    // The text after the square, as the base places it.
    CRect rt(rect.left + rect.Height(), rect.top, rect.right, rect.bottom);
    rt.DeflateRect(ItemScaled(3), ItemScaled(2));
    const int nAlign = GetAlign();
    UINT uFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    uFormat |= (nAlign & 0x2) ? DT_CENTER : (nAlign & 0x1) ? DT_RIGHT : DT_LEFT;
    // Only right-aligned text would run under the button, so only it gives up the button's width.
    if ((uFormat & DT_RIGHT) && HasButton())
        rt.right -= GetButtonWidth();
    // With no room left for text nothing is drawn, and m_bTextCut keeps its value from the last
    // pass.
    if (rt.right > rt.left)
        m_bTextCut = pGrid->OnDrawItemTextHook(pDC, GetLabel(), rt, uFormat) != 0;
    if (clrOld != kNone)
        pDC->SetTextColor(clrOld);
    if (bAuto) {
        m_bShowAutoText = bShowAutoText;
        // Marked dirty again so that the automatic text formatted for this pass does not stay
        // behind as the label for other readers.
        m_bLabelDirty = TRUE;
    }
}

void CVizoGridURLItem::OnDrawValue(CDC* pDC, CRect rect)
{
    // The link look for this pass only; an own text colour stays.
    const COLORREF clrOwn = GetTextColor();
    const unsigned bUnderline = m_bUnderline;
    // The base reads the colour back through GetTextColor in OnFillBackground, so setting it on
    // the item is enough; the selection fill still returns its own text colour for selected links.
    if (clrOwn == kNone)
        SetTextColor(GD().m_clrHotLinkNormalText);
    m_bUnderline = 1;
    CVizoGridItem::OnDrawValue(pDC, rect);
    // Passing "no colour" works here because the settings record exists since the call above, so
    // the value is written and the temporary link colour is gone. Any new early exit must come
    // before the changes or restore both members.
    SetTextColor(clrOwn);
    m_bUnderline = bUnderline;
}
