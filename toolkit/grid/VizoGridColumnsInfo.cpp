/*
 * Keeps the column records and the lists that refer to them by index: sort states, grouping
 * columns, sort priority and display order. Since those lists hold indices, deleting a column
 * renumbers them. The display order is the explicit list m_arOrder or, while that is empty, index
 * order without the hidden columns; GetNextColumn hides this difference from the code that walks
 * the columns. RecalcWidths derives the total width, the frozen width and, with automatic sizing,
 * the shown widths, so it must run after a change to columns, order or widths before those results
 * are read.
 */
#include "VizoGridColumnsInfo.h"

#include "VizoGridCtrl.h"

#include <algorithm>
#include <cmath>

// A null caption becomes an empty one, and the image flag is kept only if there is an image, -1
// meaning none. The automatic width stays 0 until RecalcWidths has run.
CVizoGridColumnsItem::CVizoGridColumnsItem(LPCTSTR lpszCaption, int nWidth, int nImage, BOOL bImageFlag)
    : m_nWidth(nWidth), m_strCaption(lpszCaption ? lpszCaption : L""), m_bImageFlag(bImageFlag && nImage != -1),
      m_nImage(nImage)
{
}

CVizoGridColumnsInfo::~CVizoGridColumnsInfo()
{
    DeleteAllColumns();
}

// The records are owned here through raw pointers until DeleteColumn or DeleteAllColumns frees
// them. A position equal to the count appends.
int CVizoGridColumnsInfo::InsertColumn(int nPos, LPCTSTR lpszCaption, int nWidth, int nImage, BOOL bImageFlag)
{
    const int nCount = GetColumnCount();
    if (nPos < 0 || nPos > nCount)
        return -1;
    auto* pColumn = new CVizoGridColumnsItem(lpszCaption, nWidth, nImage, bImageFlag);
    m_arColumns.insert(m_arColumns.begin() + nPos, pColumn);
    if (nPos < nCount) {
        // Every index at or after the position moves up by one.
        std::map<int, int> sort;
        // Map keys cannot be changed in place, so the states are copied to a new map. Inserting at
        // 1 turns sorted columns 0, 1 and 2 into 0, 2 and 3.
        for (const auto& [col, state] : m_mapSort)
            sort[col >= nPos ? col + 1 : col] = state;
        m_mapSort.swap(sort);
        for (int& c : m_lstGroup)
            if (c >= nPos)
                ++c;
    }
    // An explicit order lists the new column last, whatever its index; a new record starts
    // visible, so it belongs in the list. With an empty order, index order already places it.
    if (!m_arOrder.empty()) {
        for (int& c : m_arOrder)
            if (c >= nPos)
                ++c;
        m_arOrder.push_back(nPos);
    }
    return nPos;
}

// Frees the record, drops the index from the lists, then closes the gap in the higher ones. The
// grid is not notified and the widths are not recalculated here.
BOOL CVizoGridColumnsInfo::DeleteColumn(int nColumn)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    delete p;
    m_arColumns.erase(m_arColumns.begin() + nColumn);
    std::map<int, int> sort;
    for (const auto& [col, state] : m_mapSort)
        if (col != nColumn)
            sort[col > nColumn ? col - 1 : col] = state;
    m_mapSort.swap(sort);
    // The deleted index must go before the others are lowered. Deleting column 2 from groups 2 and
    // 3 leaves 3, which becomes 2; lowering first would give 2 and 2, and both would be removed.
    m_lstGroup.erase(std::remove(m_lstGroup.begin(), m_lstGroup.end(), nColumn), m_lstGroup.end());
    for (int& c : m_lstGroup)
        if (c > nColumn)
            --c;
    m_arOrder.erase(std::remove(m_arOrder.begin(), m_arOrder.end(), nColumn), m_arOrder.end());
    for (int& c : m_arOrder)
        if (c > nColumn)
            --c;
    m_arSortPriority.erase(std::remove(m_arSortPriority.begin(), m_arSortPriority.end(), nColumn), m_arSortPriority.end());
    for (int& c : m_arSortPriority)
        if (c > nColumn)
            --c;
    return TRUE;
}

void CVizoGridColumnsInfo::DeleteAllColumns()
{
    for (CVizoGridColumnsItem* p : m_arColumns)
        delete p;
    m_arColumns.clear();
    m_mapSort.clear();
    m_lstGroup.clear();
    m_arOrder.clear();
    m_arOrder2.clear();
    m_arSortPriority.clear();
}

// Hidden columns are counted unless bVisibleOnly is set, so the plain count is also the upper
// limit for indices.
int CVizoGridColumnsInfo::GetColumnCount(BOOL bVisibleOnly) const
{
    if (!bVisibleOnly)
        return static_cast<int>(m_arColumns.size());
    return static_cast<int>(std::count_if(m_arColumns.begin(), m_arColumns.end(),
                                          [](const CVizoGridColumnsItem* p) { return p->m_bVisible; }));
}

CString CVizoGridColumnsInfo::GetColumnName(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_strCaption : CString();
}

BOOL CVizoGridColumnsInfo::SetColumnName(int nColumn, LPCTSTR lpszName)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_strCaption = lpszName ? lpszName : L"";
    return TRUE;
}

int CVizoGridColumnsInfo::GetColumnAlign(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_nAlign : 0;
}

BOOL CVizoGridColumnsInfo::SetColumnAlign(int nColumn, int nAlign)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_nAlign = nAlign;
    return TRUE;
}

int CVizoGridColumnsInfo::GetHeaderAlign(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_nHeaderAlign : 0;
}

BOOL CVizoGridColumnsInfo::SetHeaderAlign(int nColumn, int nAlign)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_nHeaderAlign = nAlign;
    return TRUE;
}

int CVizoGridColumnsInfo::GetColumnImage(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_nImage : -1;
}

BOOL CVizoGridColumnsInfo::GetColumnVisible(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_bVisible : FALSE;
}

// Keeps m_arOrder down to visible columns, which GetNextColumn relies on because it does not test
// visibility there. A column shown again goes to the end, not to its former place.
BOOL CVizoGridColumnsInfo::SetColumnVisible(int nColumn, BOOL bVisible)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    // Without this test, showing a column that is already visible would list it twice in the
    // order.
    if (p->m_bVisible == bVisible)
        return TRUE;
    p->m_bVisible = bVisible;
    if (!m_arOrder.empty()) {
        if (bVisible)
            m_arOrder.push_back(nColumn);
        else
            m_arOrder.erase(std::remove(m_arOrder.begin(), m_arOrder.end(), nColumn), m_arOrder.end());
    }
    return TRUE;
}

// An unknown column counts as fixed, so a caller does not try to resize it.
BOOL CVizoGridColumnsInfo::IsColumnWidthFixed(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_bFixedWidth : TRUE;
}

BOOL CVizoGridColumnsInfo::SetColumnWidthFixed(int nColumn, BOOL bFixed)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_bFixedWidth = bFixed;
    return TRUE;
}

BOOL CVizoGridColumnsInfo::GetHeaderTooltip(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_bHeaderTooltip : FALSE;
}

BOOL CVizoGridColumnsInfo::SetHeaderTooltip(int nColumn, BOOL bOn)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_bHeaderTooltip = bOn;
    return TRUE;
}

// The tooltip is the column's caption when tooltips are on for it, otherwise an empty string. The
// point is not used here; an override can make use of it.
CString CVizoGridColumnsInfo::GetHeaderTooltip(int nColumn, CPoint) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p && p->m_bHeaderTooltip ? p->m_strCaption : CString();
}

// ---- display order ----

int CVizoGridColumnsInfo::GetNextColumn(int& nPos) const
{
    if (!m_arOrder.empty()) {
        if (nPos < 0 || nPos >= static_cast<int>(m_arOrder.size()))
            return -1;
        return m_arOrder[static_cast<size_t>(nPos++)];
    }
    const int nCount = GetColumnCount();
    if (nPos < 0 || nPos >= nCount)
        return -1;
    for (int i = nPos; i < nCount; ++i)
        if (m_arColumns[static_cast<size_t>(i)]->m_bVisible) {
            nPos = i + 1;
            return i;
        }
    nPos = nCount;
    return -1;
}

// This is the limit for the nPos cursor, not the number of shown columns: without an explicit
// order hidden columns count too. Loops over it therefore also stop when GetNextColumn returns -1.
int CVizoGridColumnsInfo::GetColumnOrderCount() const
{
    return m_arOrder.empty() ? GetColumnCount() : static_cast<int>(m_arOrder.size());
}

// Writes at most nCount indices and returns how many were written, which can be fewer than asked
// for.
int CVizoGridColumnsInfo::GetColumnOrder(int* pBuffer, int nCount) const
{
    int n = 0;
    int nPos = 0;
    while (n < nCount && nPos < GetColumnOrderCount()) {
        const int c = GetNextColumn(nPos);
        if (c < 0)
            break;
        pBuffer[n++] = c;
    }
    return n;
}

// The place is counted among the shown columns, so a hidden or unknown column gives -1.
int CVizoGridColumnsInfo::GetColumnDisplayPosition(int nColumn) const
{
    int nPos = 0, nPlace = 0;
    while (nPos < GetColumnOrderCount()) {
        const int c = GetNextColumn(nPos);
        if (c < 0)
            break;
        if (c == nColumn)
            return nPlace;
        ++nPlace;
    }
    return -1;
}

// Writes the current order out in full as the explicit one, even if there was none before. The
// position counts after the column has been taken out: in 0, 1, 2, 3, moving column 0 to position
// 2 gives 1, 2, 0, 3. Positions out of range go to the nearest end.
BOOL CVizoGridColumnsInfo::MoveColumn(int nDisplayPos, int nColumn)
{
    if (!GetColumnVisible(nColumn))
        return FALSE;
    std::vector<int> order(static_cast<size_t>(GetColumnCount(TRUE)));
    order.resize(static_cast<size_t>(GetColumnOrder(order.data(), static_cast<int>(order.size()))));
    order.erase(std::remove(order.begin(), order.end(), nColumn), order.end());
    nDisplayPos = std::clamp(nDisplayPos, 0, static_cast<int>(order.size()));
    order.insert(order.begin() + nDisplayPos, nColumn);
    m_arOrder = std::move(order);
    OnColumnsChanged();
    return TRUE;
}

void CVizoGridColumnsInfo::OnColumnsChanged()
{
    // Columns can be set up before the grid has a window; the grid is not told of changes until
    // then.
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->OnHeaderChanged();
}

// ---- widths ----

int CVizoGridColumnsInfo::MinWidth(int nColumn) const
{
    return m_pGrid ? m_pGrid->GetMinColumnWidth(nColumn) : 0;
}

// The room taken at the left of the first column by group indent and row offset. It is part of the
// total width but belongs to no column.
int CVizoGridColumnsInfo::RowOffset() const
{
    return m_pGrid ? m_pGrid->GetGroupIndent() + m_pGrid->GetRowExtraOffset() : 0;
}

int CVizoGridColumnsInfo::GetColumnWidthInfo(int nColumn, BOOL* pbFromHook) const
{
    if (pbFromHook)
        *pbFromHook = FALSE;
    const CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return 0;
    // The grid is asked for a width only if m_bUseWidthHook is off and the column is not fixed. An
    // answer of -1 means it has none, and the stored width is used.
    if (!p->m_bUseWidthHook && !p->m_bFixedWidth && m_pGrid) {
        const int nHook = m_pGrid->OnGridHookW(nColumn);
        if (nHook != -1) {
            if (pbFromHook)
                *pbFromHook = TRUE;
            return nHook;
        }
    }
    return p->m_nWidth;
}

int CVizoGridColumnsInfo::GetStoredWidth(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    return p ? p->m_nWidth : 0;
}

BOOL CVizoGridColumnsInfo::SetStoredWidth(int nColumn, int nWidth)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    p->m_nWidth = nWidth;
    return TRUE;
}

// With automatic sizing this is the result of the last RecalcWidths, taken as it is. Otherwise it
// is the stored or hook width times the grid's scale, and 0 for a hidden column.
int CVizoGridColumnsInfo::GetColumnWidth(int nColumn) const
{
    const CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return 0;
    if (m_bAutoSize)
        return p->m_nAutoWidth;
    if (!p->m_bVisible)
        return 0;
    const double dblScale = m_pGrid ? m_pGrid->GetScale() : 1.0;
    return CVizoGridCtrl::ScaleByFactor(GetColumnWidthInfo(nColumn), dblScale);
}

// Limits a width proposed for a column. FALSE means it cannot be resized now, and nWidth is then
// left as it was.
BOOL CVizoGridColumnsInfo::ClampColumnWidth(int nColumn, int& nWidth) const
{
    if (!m_bAutoSize) {
        nWidth = std::max(nWidth, MinWidth(nColumn));
        return TRUE;
    }
    const CVizoGridColumnsItem* p = Column(nColumn);
    if (!p || p->m_bFixedWidth)
        return FALSE;
    const int nMyPlace = GetColumnDisplayPosition(nColumn);
    int nOthers = 0;
    int nPos = 0, nPlace = 0;
    while (nPos < GetColumnOrderCount()) {
        const int c = GetNextColumn(nPos);
        if (c < 0)
            break;
        if (c != nColumn) {
            const CVizoGridColumnsItem* q = Column(c);
            // Later sizable columns can shrink to their minimum, while earlier and fixed ones hold
            // their width. With a total of 300, three columns of 100 and minimums of 20, the
            // middle one may grow to 300 - (100 + 20) = 180.
            nOthers += (nPlace > nMyPlace && !q->m_bFixedWidth) ? MinWidth(c) : q->m_nWidth;
        }
        ++nPlace;
    }
    const int nMax = m_nTotalWidth - nOthers;
    const int nMin = MinWidth(nColumn);
    if (nMin >= nMax)
        return FALSE;
    nWidth = std::max(std::min(nWidth, nMax), nMin);
    return TRUE;
}

BOOL CVizoGridColumnsInfo::SetColumnWidth(int nColumn, int nWidth)
{
    CVizoGridColumnsItem* p = Column(nColumn);
    if (!p)
        return FALSE;
    const double dblScale = m_pGrid ? m_pGrid->GetScale() : 1.0;
    // The width comes in as shown and is stored unscaled, rounded up: 100 at scale 1.5 is stored
    // as 67.
    if (dblScale != 1.0)
        nWidth = static_cast<int>(std::ceil(nWidth / dblScale));
    if (!m_bAutoSize) {
        p->m_nWidth = nWidth;
        return TRUE;
    }
    // The shown widths become the stored ones first, so that the columns up to the resized one
    // stay as they appear while RecalcWidths fits the later ones into the rest.
    for (CVizoGridColumnsItem* q : m_arColumns)
        if (q->m_bVisible)
            q->m_nWidth = q->m_nAutoWidth;
    p->m_nWidth = nWidth;
    if (p->m_bVisible)
        RecalcWidths(m_nTotalWidth, nColumn);
    // The fitted widths are stored again, so the next recalculation starts from what is shown.
    for (CVizoGridColumnsItem* q : m_arColumns)
        if (q->m_bVisible)
            q->m_nWidth = q->m_nAutoWidth;
    return TRUE;
}

// Without automatic sizing the total is the sum of the shown widths and nTotalWidth is ignored.
// With it, the columns are fitted into nTotalWidth, and a resized column and those before it keep
// their stored widths.
void CVizoGridColumnsInfo::RecalcWidths(int nTotalWidth, int nResizedColumn)
{
    const int nOffset = RowOffset();
    std::vector<int> order(static_cast<size_t>(GetColumnCount(TRUE)));
    order.resize(static_cast<size_t>(GetColumnOrder(order.data(), static_cast<int>(order.size()))));

    if (!m_bAutoSize) {
        int nSum = nOffset;
        for (int c : order)
            nSum += GetColumnWidth(c);
        m_nTotalWidth = nSum;
    } else {
        const int nRoom = nTotalWidth - nOffset;
        m_nTotalWidth = nTotalWidth;
        const int nResizedPlace = nResizedColumn >= 0 ? GetColumnDisplayPosition(nResizedColumn) : -1;
        std::vector<bool> sizable(order.size());
        int nFixedSum = 0, nStoredTotal = 0, nMinTotal = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const CVizoGridColumnsItem* q = Column(order[i]);
            // With no resized column the place is -1, so this admits all columns that are not
            // fixed.
            sizable[i] = !q->m_bFixedWidth && static_cast<int>(i) > nResizedPlace;
            nStoredTotal += q->m_nWidth;
            if (sizable[i])
                nMinTotal += MinWidth(order[i]);
            else
                nFixedSum += q->m_nWidth;
        }
        nMinTotal += nFixedSum;
        // If the room does not exceed the minimum total, or the stored widths add up to less than
        // it, nothing is shared out: sizable columns get their minimum. The sum may then differ
        // from the room.
        if (nRoom <= nMinTotal || nStoredTotal < nMinTotal) {
            for (size_t i = 0; i < order.size(); ++i) {
                CVizoGridColumnsItem* q = Column(order[i]);
                q->m_nAutoWidth = sizable[i] ? MinWidth(order[i]) : q->m_nWidth;
            }
        } else {
            // The room left by the fixed widths is shared in proportion to the stored ones. With
            // room 300, a fixed column of 100 and sizable ones of 50 and 100, the ratio is 200 /
            // 150, giving 66 and 133 after truncation. The test avoids dividing by zero.
            const double ratio =
                nStoredTotal - nFixedSum > 0 ? static_cast<double>(nRoom - nFixedSum) / (nStoredTotal - nFixedSum) : 1.0;
            int nUsed = 0, nFirstSizable = -1;
            for (size_t i = 0; i < order.size(); ++i) {
                CVizoGridColumnsItem* q = Column(order[i]);
                if (sizable[i]) {
                    const int nMin = MinWidth(order[i]);
                    const int w = std::max(q->m_nWidth, nMin);
                    q->m_nAutoWidth = std::max(static_cast<int>(w * ratio), nMin);
                    if (nFirstSizable < 0)
                        nFirstSizable = static_cast<int>(i);
                } else {
                    q->m_nAutoWidth = q->m_nWidth;
                }
                nUsed += q->m_nAutoWidth;
            }
            // Pixels lost to truncation go to the first sizable column: 100 + 66 + 133 is 299, so
            // the 66 becomes 67. If minimums pushed the sum past the room, nothing is taken back.
            if (nFirstSizable >= 0 && nUsed < nRoom)
                Column(order[static_cast<size_t>(nFirstSizable)])->m_nAutoWidth += nRoom - nUsed;
        }
    }

    // Frozen width
    m_nFrozenWidth = 0;
    // This has to follow the sizing above, because GetColumnWidth may return the automatic widths
    // just set. The left offset is included, as it lies in front of the first frozen column.
    if (m_pGrid && m_nFrozenColumns >= 1) {
        for (size_t i = 0; i < order.size() && static_cast<int>(i) < m_nFrozenColumns; ++i)
            m_nFrozenWidth += GetColumnWidth(order[i]);
        if (!order.empty())
            m_nFrozenWidth += nOffset;
    }
}

// Frozen columns are the first m_nFrozenColumns places in display order, so moving a column can
// change the answer. A hidden column has no place and is not frozen.
BOOL CVizoGridColumnsInfo::IsFrozenColumn(int nColumn) const
{
    if (m_nFrozenColumns < 1)
        return FALSE;
    const int nPlace = GetColumnDisplayPosition(nColumn);
    return nPlace >= 0 && nPlace < m_nFrozenColumns;
}

// Columns missing from the map read as 0. The lookup uses find so that asking does not add an
// entry.
int CVizoGridColumnsInfo::GetColumnState(int nColumn) const
{
    auto it = m_mapSort.find(nColumn);
    return it == m_mapSort.end() ? 0 : it->second;
}

void CVizoGridColumnsInfo::DrawColumn(CDC* pDC, int nColumn, CRect rectItem, int nTextMargin, int nArrowMargin, BOOL bTree,
                                      BOOL bGroupButton)
{
    // The index is passed on unchecked, because one equal to the column count stands for the empty
    // part of the header.
    if (!m_pGrid || !pDC)
        return;
    if (bGroupButton)
        m_pGrid->DrawGroupByButton(pDC, rectItem, nColumn, nTextMargin);
    else
        m_pGrid->DrawHeaderColumnItem(pDC, rectItem, nColumn, bTree, nTextMargin, nArrowMargin);
}
