// The grid's columns: records in index order, the display order, the sort
// state and grouping columns, and the widths of the last automatic sizing.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "String.h"

class CWnd;
class CDC;

#include <map>
#include <vector>

class CVizoGridCtrl;

class CVizoGridColumnsItem : public CObject {
public:
    CVizoGridColumnsItem(LPCTSTR lpszCaption, int nWidth, int nImage, BOOL bImageFlag);

    BOOL m_bUseWidthHook = TRUE;
    int m_nWidth = 0;
    CString m_strCaption;
    BOOL m_bImageFlag = FALSE;
    int m_nAlign = 0;
    int m_nHeaderAlign = 0;
    BOOL m_bVisible = TRUE;
    int m_nImage = -1;
    BOOL m_bFixedWidth = FALSE;
    BOOL m_bHeaderOption = TRUE;
    BOOL m_bMultiLineHeader = FALSE;
    BOOL m_bHeaderTooltip = FALSE;
    int m_nHeaderValue = 0;
    int m_nAutoWidth = 0;
    CWnd* m_pFilterBarEdit = nullptr;
};

class CVizoGridColumnsInfo : public CObject {
public:
    CVizoGridColumnsInfo() = default;
    ~CVizoGridColumnsInfo() override;
    CVizoGridColumnsInfo(const CVizoGridColumnsInfo&) = delete;
    CVizoGridColumnsInfo& operator=(const CVizoGridColumnsInfo&) = delete;

    void SetOwnerList(CVizoGridCtrl* pGrid) { m_pGrid = pGrid; }
    CVizoGridCtrl* GetOwnerList() const { return m_pGrid; }

    // -1 (nothing kept) for a position outside 0..count.
    int InsertColumn(int nPos, LPCTSTR lpszCaption, int nWidth, int nImage = -1, BOOL bImageFlag = TRUE);
    BOOL DeleteColumn(int nColumn);
    void DeleteAllColumns();
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const;

    CString GetColumnName(int nColumn) const;
    BOOL SetColumnName(int nColumn, LPCTSTR lpszName);
    int GetColumnAlign(int nColumn) const;
    BOOL SetColumnAlign(int nColumn, int nAlign);
    int GetHeaderAlign(int nColumn) const;
    BOOL SetHeaderAlign(int nColumn, int nAlign);
    int GetColumnImage(int nColumn) const;
    BOOL GetColumnVisible(int nColumn) const;
    BOOL SetColumnVisible(int nColumn, BOOL bVisible);
    BOOL IsColumnWidthFixed(int nColumn) const;
    BOOL SetColumnWidthFixed(int nColumn, BOOL bFixed);
    BOOL GetHeaderTooltip(int nColumn) const;
    BOOL SetHeaderTooltip(int nColumn, BOOL bOn);
    virtual CString GetHeaderTooltip(int nColumn, CPoint pt) const;

    // Display order
    int GetNextColumn(int& nPos) const;
    int GetColumnOrderCount() const;
    int GetColumnOrder(int* pBuffer, int nCount) const;
    int GetColumnDisplayPosition(int nColumn) const;
    virtual BOOL MoveColumn(int nDisplayPos, int nColumn);
    virtual void OnColumnsChanged();
    // One header cell (nColumn equal to the count: the empty part right of
    // the last column), or with bGroupButton a column's button in the
    // group-by box. A derived columns class draws its own cells; the base
    // has the grid draw them. Margins are in pixels at the grid's DPI.
    virtual void DrawColumn(CDC* pDC, int nColumn, CRect rectItem, int nTextMargin, int nArrowMargin, BOOL bTree,
                            BOOL bGroupButton = FALSE);
    // One header cell at printer resolution (VizoGridCtrlPrint.cpp).
    virtual void PrintColumn(CDC* pDC, int nColumn, CRect rectItem, CRect rectVisible);
    const std::vector<int>& GetDisplayOrder() const { return m_arOrder; }
    // Loaded layouts: the caller has checked the indices.
    void SetDisplayOrder(std::vector<int> order) { m_arOrder = std::move(order); }

    // Widths: stored (unscaled) and shown (scaled or automatic).
    BOOL ClampColumnWidth(int nColumn, int& nWidth) const;
    BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetColumnWidth(int nColumn) const;
    int GetStoredWidth(int nColumn) const;
    BOOL SetStoredWidth(int nColumn, int nWidth);
    int GetColumnWidthInfo(int nColumn, BOOL* pbFromHook = nullptr) const;
    void RecalcWidths(int nTotalWidth, int nResizedColumn = -1);
    BOOL IsAutoSize() const { return m_bAutoSize; }
    void EnableAutoSize(BOOL bEnable) { m_bAutoSize = bEnable; }
    int GetTotalWidth() const { return m_nTotalWidth; }
    int GetFrozenColumns() const { return m_nFrozenColumns; }
    void SetFrozenColumns(int nCount) { m_nFrozenColumns = nCount; }
    int GetFrozenWidth() const { return m_nFrozenWidth; }
    BOOL IsFrozenColumn(int nColumn) const;

    // Sort and grouping state (kept in step by InsertColumn).
    std::map<int, int>& SortState() { return m_mapSort; }
    const std::map<int, int>& SortState() const { return m_mapSort; }
    int GetColumnState(int nColumn) const;
    std::vector<int>& GroupColumns() { return m_lstGroup; }
    int GetGroupColumnCount() const { return static_cast<int>(m_lstGroup.size()); }

    // ---- sorting and grouping state
    // Empties the sort map unless bAdd and multiple sort are both on.
    void SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd);
    BOOL RemoveSortColumn(int nColumn);
    int GetSortColumnCount() const;
    // -1 with multiple sort, else the one sorted column or -1.
    int GetSortColumn() const;
    void SetMultipleSort(BOOL bMultiple) { m_bMultipleSort = bMultiple; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    std::vector<int>& SortPriority() { return m_arSortPriority; }
    // Grouping columns first, then sorted columns by priority, display
    // order and index; nCount -1 = group count + sort count.
    int GetSortColumns(int* pColumns, int nCount) const;
    BOOL IsGroupColumn(int nColumn) const;
    int GetGroupColumn(int nLevel) const;
    int GetGroupPosition(int nColumn) const;
    // nPos == count appends; returns nPos or -1.
    int InsertGroupColumn(int nPos, int nColumn);
    BOOL RemoveGroupColumn(int nColumn);

    int m_nHotColumn = -1;
    int m_nHotButton = -1;
    BOOL m_bHeaderCheck = FALSE; // the header check box, flipped by its click

private:
    CVizoGridColumnsItem* Column(int nColumn) const
    {
        return nColumn >= 0 && nColumn < static_cast<int>(m_arColumns.size()) ? m_arColumns[static_cast<size_t>(nColumn)] : nullptr;
    }
    int MinWidth(int nColumn) const;
    int RowOffset() const;

    std::vector<CVizoGridColumnsItem*> m_arColumns;
    std::map<int, int> m_mapSort;
    std::vector<int> m_lstGroup;
    std::vector<int> m_arOrder;
    std::vector<int> m_arOrder2;
    // sorting and grouping
    std::vector<int> m_arSortPriority;
    BOOL m_bMultipleSort = FALSE;
    BOOL m_bAutoSize = FALSE;
    int m_nTotalWidth = 0;
    int m_nFrozenColumns = -1;
    int m_nFrozenWidth = 0;
    CVizoGridCtrl* m_pGrid = nullptr;
};
