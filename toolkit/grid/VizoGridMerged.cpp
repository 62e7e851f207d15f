// Merged blocks: while rows are placed, the first item of each block inside
// the list area queues the block; the block's rectangle is then measured
// from that item, reaching up to the block's top row even when that row is
// scrolled away, so the main item paints the block as one cell.
#include "VizoGridCtrl.h"

#include <algorithm>

void CVizoGridItem::RedrawMerged()
{
    CVizoGridMergedCells* pMerged = GetMergedCells();
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pMerged || !pGrid)
        return;
    const int nRow = m_pRow ? m_pRow->GetRowId() : -1;
    if (!GetRect().IsRectEmpty()) {
        const CRect rectList = pGrid->GetListRect();
        const BOOL bOutside = GetRect().bottom <= rectList.top || GetRect().top >= rectList.bottom;
        const BOOL bValidId = nRow >= 0 || m_nColumn >= 0 || (nRow == -2 && m_nColumn == -2);
        if (!bOutside && bValidId && !pMerged->m_bPending) {
            pMerged->m_nMeasureRow = nRow;
            pMerged->m_nMeasureColumn = m_nColumn;
            pMerged->m_bPending = TRUE;
            pGrid->m_lstMergedQueue.push_back(this);
        }
    }
    // A block that no longer reaches into the list keeps no rectangle.
    if (!pMerged->m_bPending && pMerged->m_nMeasureRow == nRow && pMerged->m_nMeasureColumn == m_nColumn)
        pMerged->m_rect.SetRectEmpty();
}

void CVizoGridCtrl::ProcessMergedItems()
{
    // The queue only holds items of rows placed in the pass that just ended.
    std::vector<CVizoGridItem*> queue;
    queue.swap(m_lstMergedQueue);
    for (CVizoGridItem* pItem : queue) {
        CVizoGridMergedCells* pMerged = pItem->GetMergedCells();
        if (!pMerged || !pMerged->m_bPending)
            continue;
        pMerged->m_bPending = FALSE;
        const CRect rectOld = pMerged->m_rect;
        pMerged->m_rect = MeasureMergedBlock(pItem, *pMerged);
        if (rectOld != pMerged->m_rect)
            pItem->OnPosSizeChanged(rectOld);
    }
}

CRect CVizoGridCtrl::MeasureMergedBlock(const CVizoGridItem* pItem, const CVizoGridMergedCells& block) const
{
    const CRect rectItem = pItem->GetRect();
    const CVizoGridRow* pRow = pItem->GetParentRow();
    if (rectItem.IsRectEmpty() || !pRow)
        return CRect();
    const int nTop = std::min(block.m_nTop, block.m_nBottom), nBottom = std::max(block.m_nTop, block.m_nBottom);
    const int nLeft = std::min(block.m_nLeft, block.m_nRight), nRight = std::max(block.m_nLeft, block.m_nRight);
    const int nMeasureRow = pRow->GetRowId();
    CRect r = rectItem;

    // Vertically: the rows' own heights where the tops are known (rows of
    // several lines differ), else the measuring item's height per row.
    const int nCount = static_cast<int>(m_arRowTop.size()) - 1;
    if (!m_bVirtualMode && !m_bRowsMoved && nTop >= 0 && nBottom < nCount && nMeasureRow >= 0 &&
        nMeasureRow < nCount) {
        const int nRowTop = m_arRowTop[static_cast<size_t>(nMeasureRow)];
        r.top = rectItem.top - (nRowTop - m_arRowTop[static_cast<size_t>(nTop)]);
        r.bottom = rectItem.top + (m_arRowTop[static_cast<size_t>(nBottom) + 1] - nRowTop);
    } else {
        const int h = rectItem.Height();
        r.top = rectItem.top - (nMeasureRow - nTop) * h;
        r.bottom = rectItem.bottom + (nBottom - nMeasureRow) * h;
    }

    // Horizontally: the widths of the block's visible columns before and
    // after the measuring column, in display order.
    int nPos = 0;
    BOOL bFirst = TRUE, bAfter = FALSE;
    while (nPos < m_Columns.GetColumnOrderCount()) {
        const int nColumn = m_Columns.GetNextColumn(nPos);
        if (nColumn < 0)
            break;
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        if (m_nTreeColumn == -1 ? bFirst : nColumn == m_nTreeColumn)
            nWidth += GetGroupIndent() + GetRowExtraOffset();
        bFirst = FALSE;
        if (nColumn == pItem->GetColumnId()) {
            bAfter = TRUE;
            continue;
        }
        if (nColumn < nLeft || nColumn > nRight)
            continue;
        if (bAfter)
            r.right += nWidth;
        else
            r.left -= nWidth;
    }
    return r;
}
