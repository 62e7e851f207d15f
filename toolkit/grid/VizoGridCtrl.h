// The grid control: a scrollable list of rows, each holding one item per
// column, under an optional column header, beside an optional row header.
//
// Row storage. Rows live in display-order arrays rather than linked lists:
// m_arRows is the row list (hierarchy pre-order) and m_arDisplay the sorted
// or grouped order while one is in effect. A row's id is its display
// position, so GetRow (id) is an index plus a check. Each positioning also
// builds m_arRowTop, the rows' tops in content coordinates (a prefix sum of
// their heights, 0 for hidden rows), so scrolling, hit tests and painting find
// the first row on screen by binary search. Only rows that meet the list area
// get client rectangles and moved hooks; scrolling re-places that window of
// rows instead of shifting every row. GetRowContentRect answers any row.
#pragma once

#include "VizoGridColorData.h"
#include "VizoGridColumnsInfo.h"
#include "VizoGridCtrlDropTarget.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"
#include "VizoInplaceToolTipCtrl.h"
#include "VizoScrollBar.h"
#include "VizoWnd.h"

#include "Brush.h"
#include "Font.h"
#include "Pen.h"
#include "Rgn.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CImageList;
class CVizoGridCache;
class CVizoGridColumnChooser;
class CVizoHeaderItemDragWnd;
class CVizoHeaderItemDropWnd;
class CVizoGridFilter;
struct VIZO_FILTER_COLUMN_INFO;
class CVizoGridSerializeManager;
class COleDataObject;
class CArchive;
class CDC;
class CVizoGridPaintBuffer;

// (row id, column index); -1 means none, (-2, -2) the whole grid.
struct CVizoGridItemID {
    int m_nRow = -1;
    int m_nColumn = -1;
    CVizoGridItemID() = default;
    CVizoGridItemID(int nRow, int nColumn = -1) : m_nRow(nRow), m_nColumn(nColumn) {}
    BOOL IsNull() const { return m_nRow == -1 && m_nColumn == -1; }
    BOOL IsRow() const { return m_nRow != -1 && m_nColumn == -1; }
    BOOL IsColumn() const { return m_nRow == -1 && m_nColumn != -1; }
    BOOL IsAll() const { return m_nRow == -2 && m_nColumn == -2; }
    bool operator==(const CVizoGridItemID&) const = default;
};

class CVizoGridRange {
public:
    int m_nLeft = -1, m_nTop = -1, m_nRight = -1, m_nBottom = -1;
    CVizoGridRange() = default;
    CVizoGridRange(int nLeft, int nTop, int nRight, int nBottom)
        : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom) {}
    bool operator==(const CVizoGridRange&) const = default;
};

// What grid notifications carry by address. A native record: the item and
// the extra value are pointer-sized.
struct VIZO_GRID_ITEM_NOTIFY {
    CVizoGridItem* pItem = nullptr;
    int nRow = -1;
    int nColumn = -1;
    LPARAM lParam = 0;
};

// One text of the filter bar; empty when it has no column or no text.
struct VIZO_GRID_FILTER_PARAM {
    int nColumn = -1;
    CString strText;
    BOOL IsEmpty() const { return nColumn == -1 || strText.IsEmpty(); }
};

struct VIZO_GRID_VIRTUAL_REQUEST;

// The grid's image strips (VizoGridImages.h), freed where they are complete.
class CVizoToolBarImages;
class CVizoGridImages;
class CVizoGridDataStateIconSet;
struct VizoGridImagesDeleter {
    void operator()(CVizoGridImages* p) const;
};

// The parameters of one search (InitSearchParams fills them).
struct VIZO_GRID_FIND_PARAMS {
    LPCTSTR lpszText = nullptr;
    int nReserved = 0;
    BOOL bForward = TRUE;
    BOOL bMatchCase = FALSE;
    BOOL bWholeWord = FALSE;
    BOOL bPrefixOnly = FALSE; // a match must start the text
    BOOL bWholeCell = FALSE;
    BOOL bByColumns = FALSE;
    DWORD dwScope = 0x10; // 0x10 item texts, 0x20 the rows' own texts
    int nSpare = 0;
};

class CVizoBaseFindDlg;
class CVizoBaseAccessibleObject;

// Printing: one printed page, the state of a print job, the print colours.
struct CPrintInfo;
class CVizoGridPage : public CObject {
public:
    int m_nFirstRow = 0;     // display index of the band's first row
    int m_nRows = 0;         // normal rows
    int m_nGroupRows = 0;
    int m_nTotalRows = 0;
    int m_nOffset = 0;       // printer pixels of the columns on earlier pages of the band
    int m_nWidth = 0;
    int m_nFirstColumn = 0;  // display positions
    int m_nLastColumn = 0;
};

struct VIZO_GRID_PRINT_STATE {
    int nFirstRow = 0, nLastRow = 0, nFirstColumn = 0, nLastColumn = 0;
    int nSpare = 0;
    int nRowsBefore = 0, nGroupRowsBefore = 0;
    int nPage = 1;
    int nPageFirstRow = 0, nPageRows = 0, nPageGroupRows = 0, nPageTotalRows = 0, nPageWidth = 0;
    int nPageFirstColumn = 0, nPageLastColumn = 0;
    CRect rectPage;
    int nUnitX = 1, nUnitY = 1; // printer pixels per screen pixel
};

struct VIZO_GRID_PRINT_COLORS {
    COLORREF clrSpare1 = RGB(0, 0, 0);
    COLORREF clrHeaderLine = RGB(128, 128, 128);
    COLORREF clrHeaderBack = RGB(255, 255, 255);
    COLORREF clrGroupUnderline = RGB(128, 128, 128);
    COLORREF clrSpare2 = RGB(255, 255, 255);
    COLORREF clrIndent = RGB(192, 192, 192);
    COLORREF clrGroupBack = RGB(255, 255, 255);
    COLORREF clrGridLine = RGB(192, 192, 192);
    COLORREF clrText = RGB(0, 0, 0);
};

// Frees a grid object as its grid does: what a reader makes is held by a
// VizoGridObjectPtr until it is placed, so no failure can leak it.
struct CVizoGridObjectFree {
    CVizoGridCtrl* pGrid;
    void operator()(CObject* pObject) const;
};
template <class T>
using VizoGridObjectPtr = std::unique_ptr<T, CVizoGridObjectFree>;

class CVizoGridCtrl : public CVizoWnd {
    DECLARE_DYNAMIC(CVizoGridCtrl)
    friend class CVizoGridRow;
    friend class CVizoGridItem;
    friend class CVizoGridSerializeManager;
    friend class CVizoGridColumnChooser;
    friend class CVizoGridColumnListBox;
    friend class CVizoHeaderItemDragWnd;

public:
    // Header areas a hit test can answer.
    enum { AreaExpandBox = 0, AreaRow = 1, AreaItem = 2, AreaCheckBox = 4 };
    static constexpr UINT kVertScrollId = 2, kHorzScrollId = 3;

    CVizoGridCtrl();
    ~CVizoGridCtrl() override;

protected:
    // For a grid whose columns are of a derived class (one that draws its
    // own header cells, say); null means the base class.
    explicit CVizoGridCtrl(std::unique_ptr<CVizoGridColumnsInfo> pColumns);

public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void InitDefaults();
    virtual void InitControl();
    virtual void CleanUp();
    virtual void FreeObject(CObject* pObject);

    // ---- rows ----
    int AddRow(CVizoGridRow* pRow, BOOL bRedraw = TRUE);
    int InsertRowAfter(int nPos, CVizoGridRow* pRow, BOOL bRedraw = TRUE);
    int InsertRowBefore(int nPos, CVizoGridRow* pRow, BOOL bRedraw = TRUE);
    BOOL RemoveRowAt(int nPos, BOOL bRedraw = TRUE);
    int RemoveRow(int nIndex, BOOL bRedraw = TRUE);
    virtual void RemoveAll();
    int GetRowCount(BOOL bIncludeGroups = FALSE) const;
    CVizoGridRow* GetRow(int nId) const;
    // The row list's position of a row, -1 when it is not in the list.
    int GetRowListPos(const CVizoGridRow* pRow) const;
    CVizoGridRow* FindRowByData(DWORD_PTR dwData, BOOL bRecursive = TRUE) const;
    virtual void ExpandRow(CVizoGridRow* pRow, BOOL bExpand = TRUE);
    void ReleaseGroupRows(int nMode);

    // ---- factories ----
    virtual CVizoGridRow* CreateRow();
    virtual CVizoGridRow* CreateRowWithItems(int nColumns);
    // A row of nColumns cells filled through CVizoGridRow::SetItemValue; each
    // item is made (CreateItem) when first asked for. For large fills.
    CVizoGridRow* CreateRowWithValues(int nColumns);
    virtual CVizoGridRow* CreateMultiLineRow(int nLines);
    virtual CVizoGridRow* CreateRowWithValue(const CString& strText);
    virtual CVizoGridRow* CreateCaptionRow(const CString& strCaption);
    int AddCaptionRow(const CString& strCaption, BOOL bRedraw = TRUE);
    virtual CVizoGridItem* CreateItem(int nRow, int nColumn);
    virtual CVizoGridRow* DuplicateRow(const CVizoGridRow* pSrc);
    void AddItemsToRow(CVizoGridRow* pRow, int nColumns, int nRowId);
    void SetDefaultItemRTC(CRuntimeClass* pClass) { m_pDefaultItemRTC = pClass; }
    BOOL SetColumnItemRTC(int nColumn, CRuntimeClass* pClass);

    // ---- columns ----
    int InsertColumn(int nPos, LPCTSTR lpszCaption, int nWidth, int nImage = -1, BOOL bImageFlag = TRUE);
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const { return m_Columns.GetColumnCount(bVisibleOnly); }
    CString GetColumnName(int nColumn) const { return m_Columns.GetColumnName(nColumn); }
    virtual BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetColumnWidth(int nColumn) const { return m_Columns.GetColumnWidth(nColumn); }
    virtual CVizoGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    virtual const CVizoGridColumnsInfo& GetColumnsInfoConst() const { return m_Columns; }
    virtual void DeleteAllColumns();
    void EnableColumnAutoSize(BOOL bEnable = TRUE);
    virtual int GetMinColumnWidth(int nColumn) const { return m_nBaseHeight; }
    virtual int OnGridHookW(int nColumn) const { return -1; }
    virtual void OnHeaderChanged();

    // ---- options ----
    void EnableColumnHeader(BOOL bEnable = TRUE, DWORD dwFlags = static_cast<DWORD>(-1));
    BOOL IsColumnHeaderEnabled() const { return m_bHeader; }
    DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
    void EnableRowHeader(BOOL bEnable = TRUE, DWORD dwFlags = static_cast<DWORD>(-1), int nWidth = -1);
    BOOL IsRowHeaderEnabled() const { return m_bRowHeader; }
    DWORD GetRowHeaderFlags() const { return m_dwRowHeaderFlags; }
    void SetRowHeaderWidth(int nWidth, BOOL bAdjust = TRUE);
    int GetRowHeaderWidth() const { return m_nRowHeaderWidth; }
    void EnableGroupByBox(BOOL bEnable = TRUE);
    BOOL IsGroupByBox() const { return m_bGroupByBox; }
    void SetEmptyText(LPCTSTR lpszText);
    CString GetEmptyText() const { return m_strEmptyText; }
    void SetImageList(CImageList* pImages) { m_pImages = pImages; }
    CImageList* GetImageList() const { return m_pImages; }
    void EnableAlternateRows(BOOL bEnable = TRUE) { m_bAlternateRows = bEnable; }
    BOOL IsAlternateRows() const { return m_bAlternateRows; }
    void SetReadOnly(BOOL bReadOnly = TRUE) { m_bReadOnly = bReadOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetWholeRowSel(BOOL bWholeRow = TRUE) { m_bWholeRowSel = bWholeRow; }
    virtual BOOL IsWholeRowSelection() const { return m_bWholeRowSel; }
    // TRUE keeps the layout as it is when the window's style changes.
    virtual BOOL IsRowSelectionOverride() const { return FALSE; }
    void SetSingleSel(BOOL bSingle = TRUE) { m_bSingleSel = bSingle; }
    BOOL IsSingleSel() const { return m_bSingleSel; }
    void EnableGridLines(BOOL bEnable = TRUE) { m_bGridLines = bEnable; }
    BOOL IsGridLinesEnabled() const { return m_bGridLines; }
    void EnableRowCheckBoxes(BOOL bEnable = TRUE) { m_bRowCheckBoxes = bEnable; }
    BOOL IsRowCheckBoxes() const { return m_bRowCheckBoxes; }
    void EnableExpandBoxes(BOOL bEnable = TRUE) { m_bExpandBoxes = bEnable; }
    BOOL IsExpandBoxes() const { return m_bExpandBoxes; }
    void EnableSingleClickEdit(BOOL bEnable = TRUE) { m_bSingleClickEdit = bEnable; }
    virtual BOOL IsSingleClickEdit() const { return m_bSingleClickEdit; }
    virtual BOOL IsEditEnabled() const { return !m_bReadOnly; }
    BOOL IsColumnMovingEnabled() const { return m_bColumnMoving; }
    void EnableColumnMoving(BOOL bEnable = TRUE) { m_bColumnMoving = bEnable; }
    void SetFixedGroupIndent(BOOL bFixed) { m_bFixedGroupIndent = bFixed; }
    BOOL IsFixedGroupIndent() const { return m_bFixedGroupIndent; }
    void SetBooleanNames(LPCTSTR lpszTrue, LPCTSTR lpszFalse);
    const CString& GetTrueText() const { return m_strTrue; }
    const CString& GetFalseText() const { return m_strFalse; }
    wchar_t GetListSeparator() const { return m_chListSeparator; }
    void SetCustomRowHeight(int nRowHeight, int nGroupHeight = 0);
    void EnableVertScrollBar(BOOL bEnable) { m_bVertScrollAllowed = bEnable; }
    void EnableHorzScrollBar(BOOL bEnable, BOOL bAlways = FALSE);
    void SetScrollBarsStyle(int nStyle);
    int GetScrollBarsStyle() const { return m_nScrollBarsStyle; }
    BOOL IsVirtualMode() const { return m_bVirtualMode; }
    virtual BOOL IsFixedRowHeightMode() const { return FALSE; }
    void SetWheelJumpThreshold(int nLines) { m_nWheelJumpThreshold = nLines; }
    void SetScaleLimits(double dblMin, double dblMax) { m_dblScaleMin = dblMin; m_dblScaleMax = dblMax; }
    double GetScale() const { return m_dblScale; }
    void SetScale(double dblScale, BOOL bNotify = TRUE, int nAnchorX = 0, int nAnchorY = 0);
    static int ScaleByFactor(int nValue, double dblFactor);
    int GetExtraLines() const { return m_nExtraLines; }
    int GetVisibleExtraLines() const { return m_nVisibleExtraLines; }
    void SetTallRows(BOOL bTall) { m_bTallRows = bTall; }
    virtual BOOL IsSortingActive() const { return m_Columns.GetSortColumnCount() > 0; }
    BOOL IsGroupingActive() const { return m_Columns.GetGroupColumnCount() > 0; }

    // ---- sorting, grouping, filtering
    virtual void SetSortColumn(int nColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    virtual void ToggleSortColumn(int nColumn);
    void RemoveSortColumn(int nColumn);
    void SetSortColumnDeferred(int nColumn, BOOL bAscending, BOOL bAdd);
    BOOL IsMultipleSort() const { return m_Columns.IsMultipleSort(); }
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_Columns.SetMultipleSort(bEnable); }
    void EnableQuickSort(BOOL bEnable = TRUE) { m_bQuickSort = bEnable; }
    void EnableSortRows(BOOL bEnable = TRUE) { m_bSortRows = bEnable; }
    void EnableWaitCursor(BOOL bEnable = TRUE) { m_bWaitCursor = bEnable; }
    BOOL IsWaitCursor() const { return m_bWaitCursor; }
    BOOL IsSortDirty() const { return m_bLayoutDirty; }
    // Rebuilds the display list from the row list (and the group rows).
    virtual void Sort();
    virtual int CompareRowsBySortOrder(CVizoGridRow* p1, CVizoGridRow* p2);
    virtual int CompareGroups(CVizoGridRow* p1, CVizoGridRow* p2, int nColumn);
    virtual int CompareRows(CVizoGridRow* p1, CVizoGridRow* p2, int nColumn);
    virtual int CompareItems(CVizoGridItem* p1, CVizoGridItem* p2);
    void SetCompareContext(int* pColumns, int nCount, int nGroupCount);
    BOOL GetCompareContext(int*& pColumns, int& nCount, int& nGroupCount) const;
    virtual void OnHeaderColumnClick(int nColumn);
    void SetCurRow(CVizoGridRow* pRow, BOOL bRedraw = TRUE);
    BOOL IsDisplayListActive() const { return IsSortingActive() || IsGroupingActive(); }

    int InsertGroupColumn(int nPos, int nColumn);
    BOOL RemoveGroupColumn(int nColumn);
    virtual int GetRowGroupId(CVizoGridRow* pRow, int nColumn) { return -1; }
    virtual CString GetCustomGroupCaption(int nGroupId, int nColumn) { return CString(); }
    virtual CString FormatGroupCaption(int nColumn, CVizoGridItem* pItem);
    virtual BOOL GetGroupRowCaption(CVizoGridRow* pRow, CString& strCaption);
    virtual BOOL CanGroupByColumn(int nColumn) { return TRUE; }
    virtual BOOL HideColumnOnGroup(int nColumn) { return FALSE; }
    // The text the empty group-by box shows.
    virtual CString GetGroupByBoxText() const;
    // The button of grouping level nLevel; its column, -1 past the last.
    int GetGroupByBoxItemRect(int nLevel, CRect& rect, CDC* pDC = nullptr) const;
    virtual int HitTestGroupByBox(int x, int y, CPoint* pArrow = nullptr);
    // The expanded state a new group row takes from the group that held the
    // data row, nLevelsUp levels up, in the previous build (TRUE if none).
    BOOL GetPrevGroupExpanded(const CVizoGridRow* pDataRow, int nLevelsUp) const;

    using FilterCallback = BOOL (*)(CVizoGridRow* pRow, LPARAM lParam);
    // Shows the filter bar: one edit per column and the clear button.
    virtual void EnableFilterBar(BOOL bEnable = TRUE, LPCTSTR lpszPrompt = nullptr);
    virtual CWnd* CreateFilterBarEdit(int nColumn, LPCTSTR lpszPrompt);
    // Every filter box takes the grid font and the text margins.
    virtual void SetFilterBarFont();
    // The margins a plain edit has in the grid font (the boxes' own margins
    // make up for them) and the offset of an edit inside a row.
    virtual void CalcFilterBarEditHeight();
    int GetEditVertOffset() const { return m_nEditVertOffset; }
    // A value filter the caller owns (see CVizoGridFilter::FilterCallback).
    CVizoGridFilter* CreateFilter();
    BOOL IsFilterBarEnabled() const { return m_bFilterBar; }
    void SetFilterCallback(FilterCallback pfn, LPARAM lParam) { m_pfnFilter = pfn; m_lFilterParam = lParam; }
    void EnableFilter(BOOL bEnable = TRUE) { m_bFilterEnabled = bEnable; }
    virtual BOOL IsFilterEnabled(int nColumn) const { return m_bFilterEnabled; }
    void SetFilterCaseInsensitive(BOOL bInsensitive) { m_bFilterNoCase = bInsensitive; }
    void SetFilterAncestors(BOOL bAncestors) { m_bFilterAncestors = bAncestors; }
    void SetFilterHighlightColors(COLORREF clrText, COLORREF clrBackground);
    COLORREF GetFilterHighlightTextColor() const { return m_clrFilterHighlightText; }
    const std::vector<VIZO_GRID_FILTER_PARAM>& GetFilterParams() const { return m_lstFilterParams; }
    virtual void OnFilterBarChanged(int nColumn, LPCTSTR lpszText);
    virtual void ApplyFilterBar(int nColumn);
    virtual void ClearFilterBar();
    virtual void SetFilterBarFocusColumn(int nColumn);
    // FALSE when no filter box has the focus (nothing moves).
    virtual BOOL MoveFilterBarFocus(BOOL bBack);
    void SetFilterBarFocus(int nColumn);
    int GetFilterBarFocusColumn() const { return m_nFilterBarFocusColumn; }
    virtual void AdjustFilterBarLayout();
    virtual CRect GetFilterButtonRect(int left, int top, int right, int bottom, int nColumn) const;
    virtual BOOL IsRowFilteredByFilterBar(const CVizoGridRow* pRow) const;
    virtual BOOL MatchFilterParams(const CVizoGridRow* pRow) const;
    virtual BOOL MatchFilterText(CVizoGridItem* pItem, int nColumn, const CString& strText) const;
    CWnd* GetFilterBarEdit(int nColumn) const;
    CWnd* GetFilterClearButton() const;
    void SetFilteredOutText(LPCTSTR lpszText) { m_strFilteredOutText = lpszText ? lpszText : L""; }
    CString GetFilteredOutText() const { return m_strFilteredOutText; }
    BOOL IsAllFilteredOut() const { return m_bAllFiltered; }

    // ---- virtual mode
    using VirtualCallback = BOOL (*)(VIZO_GRID_VIRTUAL_REQUEST* pRequest, LPARAM lParam);
    // Switches virtual mode on with a row count and an optional callback
    // (without one the owner is asked with WM_NOTIFY).
    void EnableVirtualMode(VirtualCallback pfn = nullptr, LPARAM lParam = 0);
    void SetVirtualRows(int nRows);
    int GetVirtualRowCount() const { return m_nVirtualRows; }
    virtual BOOL NotifyOwnerWithValue(VIZO_GRID_VIRTUAL_REQUEST* pRequest);
    virtual CVizoGridRow* GetVirtualRow(int nRow);
    virtual CVizoGridRow* CreateVirtualRow(VIZO_GRID_VIRTUAL_REQUEST* pRequest);
    virtual CVizoGridItem* FillVirtualRow(VIZO_GRID_VIRTUAL_REQUEST* pRequest);
    CVizoGridRow* GetRowVirtual(int nRow);
    CRect GetVirtualRowRect(int nIndex) const;
    CVizoGridItemID HitTestVirtual(int x, int y, int* pnArea = nullptr);
    CVizoGridCache& GetVirtualCache();
    // Rows the grid still points to: the cache keeps them until let go.
    BOOL IsRowInUse(const CVizoGridRow* pRow) const;
    void RepositionVirtualRows();
    BOOL IsLayoutDirty() const { return m_bLayoutDirty; }
    BOOL IsAdjustLayoutPending() const { return m_bAdjustPending; }

    // ---- layout ----
    virtual void AdjustLayout();
    virtual void CalcRowHeight();
    // The heights that follow from the font's tmHeight (96 DPI: +4).
    void SetRowHeightsFromText(int nTextHeight);
    int GetBaseHeight() const { return m_nBaseHeight; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    int GetButtonSize() const { return m_nButtonSize; }
    int GetHeaderHeight() const { return m_rectHeader.Height(); }
    virtual int GetLeftMargin() const { return 3; }
    virtual int GetTextVertMargin() const { return 2; }
    virtual int GetTextHorzMargin() const { return 2; }
    virtual int GetHierarchyLevelOffset() const { return m_nBaseHeight; }
    virtual int GetExtraHierarchyOffset() const { return GetHierarchyLevelOffset(); }
    virtual int GetRowExtraOffset() const;
    virtual int GetGroupIndent() const;
    // The height a row takes in the list (0 when hidden).
    int GetRowHeightOf(const CVizoGridRow* pRow) const;
    virtual CRect GetGroupByBoxRect(const CRect& rectClient) const;
    virtual CRect GetHeaderRect(const CRect& rectClient, int nGroupByBoxHeight) const;
    virtual CRect GetFilterBarRect(const CRect& rectClient, const CRect& rectHeader) const;
    virtual CRect GetRowHeaderRect(const CRect& rectClient, int nTop) const;
    virtual CRect GetListRect() const { return m_rectList; }
    CRect GetRowHeaderRect() const { return m_rectRowHeader; }
    CRect GetHeaderRect() const { return m_rectHeader; }
    CRect GetSelectAllAreaRect() const { return m_rectSelectAllArea; }
    CRect GetFilterBarRect() const { return m_rectFilterBar; }
    int GetGroupByBoxHeight() const { return m_nGroupByBoxHeight; }
    virtual CRect GetTotalItemsRect(CRect rect) const;
    int GetVisibleRowCount(BOOL bVisibleOnly = FALSE);
    int GetGroupRowCount(BOOL bVisibleOnly = FALSE) const;
    void UpdateScrollBars();
    virtual void RepositionRows();
    virtual void ShiftRows(int dx, int dy);
    int GetVScrollPos() const { return m_nVertScrollOffset; }
    int GetVScrollTotal() const { return m_nVertScrollTotal; }
    int GetVScrollPage() const { return m_nVertScrollPage; }
    int GetHScrollPos() const { return m_nHorzScrollOffset; }
    int GetHScrollTotal() const { return m_nHorzScrollTotal; }
    int GetHScrollPage() const { return m_nHorzScrollPage; }
    int GetFirstVisibleRow() const { return m_nFirstVisibleItem; }
    int GetLastVisibleRow() const { return m_nLastVisibleItem; }
    // A row's rectangle in client coordinates from the content tops, whether
    // it is on screen or not; empty for a hidden row.
    CRect GetRowContentRect(const CVizoGridRow* pRow) const;
    // Display index of the first row whose bottom lies below content y.
    int FindDisplayIndexAt(int nContentY) const;
    virtual void EnsureVisible(CVizoGridRow* pRow, BOOL bExpandParents = FALSE);
    CScrollBar* GetScrollBarCtrl(int nBar) const;

    // ---- hit tests ----
    CVizoGridRow* HitTest(CPoint pt, CVizoGridItemID& id, CVizoGridItem*& pItem, int* pnArea = nullptr, BOOL bForce = FALSE);
    virtual CVizoGridRow* HitTestRowHeader(CPoint pt, CRect& rectRow);
    virtual BOOL OnHitTestItem(CPoint pt, CVizoGridItem* pItem, CRect rect) { return TRUE; }
    virtual BOOL OnHitTestRow(CPoint pt, CVizoGridRow* pRow) { return FALSE; }

    // ---- selection ----
    // Select-mode flags of SetCurSel.
    enum : DWORD {
        SEL_ALL = 0x001,
        SEL_ROWS = 0x002,
        SEL_COLUMNS = 0x004,
        SEL_BY_KEY = 0x008,
        SEL_FOCUS_ONLY = 0x010,
        SEL_BY_CLICK = 0x020,
        SEL_TRACK = 0x040,
        SEL_NEW = 0x080,
        SEL_EXTEND = 0x100,
        SEL_ADD = 0x200,
        SEL_REMOVE_ITEM = 0x400,
    };
    // WM_NOTIFY codes around the marking of a range.
    static constexpr int kRangeMarking = -100, kRangeMarked = -101;
    // The one way the selection changes; FALSE when nothing was done.
    virtual BOOL SetCurSel(CVizoGridItemID id, DWORD dwSelMode, BOOL bRedraw = TRUE);
    void SelectAll(BOOL bRedraw = TRUE);
    BOOL SelectRow(int nRow, BOOL bRedraw = TRUE);
    virtual void OnSelectAllClick() { SelectAll(TRUE); }
    CVizoGridRow* GetCurrentRow() const;
    CVizoGridItem* GetCurrentItem(CVizoGridRow* pRow = nullptr) const;
    CVizoGridItemID GetCurrentItemId() const { return m_idActive; }
    CVizoGridItemID GetSelectionEndId() const { return m_idLastSel; }
    CVizoGridRow* GetCurrentRowAndId(CVizoGridItemID& id) const;
    CVizoGridItemID GetCurSelItemID() const { return m_idActive; }
    CVizoGridRow* GetCurSel() const { return m_pSelRow; }
    CVizoGridRow* GetSelectionEndRow() const { return m_pLastSelRow; }
    CVizoGridItem* GetSelectionEndItem() const { return m_pLastSelItem; }
    const std::vector<CVizoGridRange>& GetSelectionRanges() const { return m_lstSel; }
    int GetSelectionRangeCount() const { return static_cast<int>(m_lstSel.size()); }
    BOOL GetSelectionRange(int nIndex, CVizoGridRange& range) const;
    BOOL IsItemSelected(const CVizoGridItemID& id) const;
    BOOL RangeContainsItem(const CVizoGridRange& range, const CVizoGridItemID& id) const;
    BOOL IsRowSelected(int nRow, BOOL bWholeRowOnly = FALSE) const;
    virtual void SetRangeState(const CVizoGridRange& range, int nState);
    virtual void SetRangeStateRedraw(const CVizoGridRange& range, int nState);
    virtual CRect CalcSelectionBorderRect(CRect& rect);
    CRect GetSelectionBorderRect() const { return m_rectSelectionBorder; }
    CRect GetSelectionBorderVisibleRect() const { return m_rectSelectionBorderVisible; }
    virtual BOOL HitTestSelectionBorder(int x, int y) const;
    void GetRangeRect(CRect& rect, const CVizoGridRange& range, BOOL bWhole = TRUE) const;
    void InvalidateRange(const CVizoGridRange& range);
    virtual BOOL IsHighlightActiveItem() const { return m_bHighlightActiveItem && !IsWholeRowSelection(); }
    void EnableCtrlClickRemoves(BOOL bEnable = TRUE) { m_bCtrlClickRemoves = bEnable; }
    void EnableClickOnEmptyClears(BOOL bEnable = TRUE) { m_bClickEmptyClears = bEnable; }
    void EnableCheckBoxClickSelects(BOOL bEnable = TRUE) { m_bCheckBoxClickSelects = bEnable; }
    void EnableSelectionBorderDrag(BOOL bEnable = TRUE) { m_bSelectionBorderDrag = bEnable; }
    void EnableDragSelection(BOOL bEnable = TRUE) { m_bDragSelection = bEnable; }
    void EnableInplaceToolTips(BOOL bEnable = TRUE) { m_bTruncatedTooltips = bEnable; }
    BOOL IsTrackingSelection() const { return m_bTracking; }
    BOOL BeginSelectionTracking();
    void OnSelectionScroll(int x, int y);
    void StopSelectionTracking();
    virtual void OnSelectionClick(CVizoGridRow* pRow, int x, int y, const CRect& rectRowHeader);
    virtual void SelectItemByClick(CVizoGridRow* pRow, int x, int y, const CRect& rectRowHeader);
    CVizoGridRange* GetMergedRangeOf(int nRow, int nColumn, CVizoGridItem* pHint, CVizoGridRange& range) const;
    static void UnionRange(CVizoGridRange* pTarget, const CVizoGridRange* pSource);
    BOOL ExpandRangeByMergedCells(CVizoGridRange& range) const;
    // Hooks around selection changes (empty here).
    virtual void OnGridHookU() {}
    virtual void OnItemHookB(CVizoGridRow* pNew, CVizoGridRow* pOld) {}
    virtual void OnGridHookN(CVizoGridRow* pRow, int x, int y, const CRect& rect) {}
    // Accessibility focus for the current item (VizoGridAccessible.cpp).
    virtual void SetTrackedItem(CVizoGridRow* pRow, CVizoGridItem* pItem);

    // ---- keyboard and mouse
    // The editing entry points the keys and clicks use; the in-place editor
    // overrides EditItem and EndEditItem.
    virtual BOOL EditItem(CVizoGridRow* pRow, LPPOINT lpPtClick = nullptr);
    virtual BOOL EndEditItem(BOOL bUpdateData = TRUE);
    void SetBeginEditReason(DWORD dwReason) { m_dwBeginEditReason = dwReason; }
    DWORD GetBeginEditReason() const { return m_dwBeginEditReason; }
    void RequestEndEdit(DWORD dwReason);
    DWORD GetEndEditReason() const { return m_dwEndEditReason; }
    virtual int GetEditCaretAction(CVizoGridItem* pItem, DWORD dwReason) const;
    virtual void ApplyEditCaretAction(int nAction);
    BOOL IsRowInEdit(const CVizoGridRow* pRow) const;

    virtual BOOL IsNavigationKey(UINT nChar, UINT nRepCnt, UINT nFlags) const;
    virtual BOOL IsSelectionKey(UINT nChar, UINT nRepCnt, UINT nFlags) const;
    virtual BOOL CanBeginEditByKey(UINT nChar, UINT nRepCnt, UINT nFlags) const;
    virtual BOOL OnInplaceEditKeyDown(CVizoGridRow* pRow, MSG* pMsg);
    virtual BOOL ForwardCharToEditor(UINT nKey);
    BOOL MoveByEditAction(DWORD dwAction);
    virtual DWORD GetEditMoveAction(LPARAM lContext, DWORD dwEndReason) const;
    void EnsureColumnVisible(int nColumn, CVizoGridItem* pItem);
    int CountRowsInView(int& nFirst, int& nLast, int nStart) const;
    int StepVisibleRows(int nRow, int nCount, BOOL bForward) const;
    BOOL IsRowShown(const CVizoGridRow* pRow) const;

    virtual BOOL ClickItem(CVizoGridItem* pItem, UINT nMessage, CPoint pt, BOOL bNewItem, BOOL bOnButton);
    virtual void OnRowCheckBoxClick(CVizoGridRow* pRow);
    virtual void OnHeaderCheckBoxClick(int nColumn);
    BOOL GetHeaderCheck() const { return m_Columns.m_bHeaderCheck; }
    virtual void OnRowDblClk(CVizoGridRow* pRow, int x, int y, const CRect& rect);
    virtual void TrackInplaceToolTip(int x, int y);
    CVizoInplaceToolTipCtrl* GetInplaceToolTip() const { return m_pInplaceToolTip.get(); }
    virtual BOOL CanShowItemCursor(CVizoGridItem* pItem) const { return TRUE; }
    // Header presses: the header interaction fills these in.
    virtual void OnHeaderClick(int nColumn, int x, int y, int nArea);
    // The column under a header point (-1 none); area 0 caption, 1 divider,
    // 2 the column button (GetFilterButtonRect), 3 the header check box
    // (shown with the rows' check boxes).
    virtual int HitTestColumnHeader(CPoint pt, int* pnArea = nullptr) const;
    // A divider of a resizable column at x, tested at height y.
    virtual BOOL HitTestColumnDivider(CPoint pt, int& nColumn) const;
    virtual BOOL HitTestGroupByBoxButton(CPoint pt, int& nColumn, CRect& rect) const;

    // ---- header interaction: column drag, drop marker, resize, column chooser
    // (VizoGridCtrlHeader.cpp)
    // A press on a header item, a group-by box button or a chooser entry;
    // rect in client coordinates. FALSE when nothing is tracked.
    virtual BOOL StartHeaderItemPress(int nColumn, const CRect& rect, BOOL bFromGroupBox, BOOL bFromChooser = FALSE);
    virtual BOOL StopDragColumn(int x, int y, BOOL bDrop);
    virtual BOOL DragColumn(CPoint ptScreen);
    // Resize tracking: live, or two inverted lines; -1 erases the lines.
    virtual void InvertTrackLine(int x);
    virtual void FinishColumnResize(int x);
    virtual void OnColumnWidthChanged(int nColumn, int nWidth) {}
    // A press on a column's button (area 2): tells the owner, then opens the
    // column filter popup when enabled (VizoGridCtrlFilterPopup.cpp).
    virtual void OnColumnButtonClick(int nColumn, CRect rectButton);
    void EnableLiveColumnResize(BOOL bEnable = TRUE) { m_bLiveColumnResize = bEnable; }
    BOOL IsLiveColumnResize() const { return m_bLiveColumnResize; }
    virtual BOOL CanMoveColumn(int nNewPos, int nColumn) { return TRUE; }
    virtual BOOL CanHideColumnByDrag(int nColumn) { return (m_dwHeaderFlags & 0x2) != 0; }
    virtual BOOL CanHideColumnToChooser(int nColumn) { return TRUE; }
    virtual BOOL IsColumnInChooser(int nColumn) { return TRUE; }
    virtual void OnHideColumnChooser();
    void ShowDropMarker(int x, int y);
    void HideDropMarker();
    void ShowColumnChooser(BOOL bShow = TRUE, BOOL bThemed = FALSE);
    void UpdateColumnChooser();
    BOOL IsColumnChooserVisible() const { return m_bColumnChooserVisible; }
    CVizoGridColumnChooser* GetColumnChooser() const { return m_pColumnChooser.get(); }
    // The chooser's last screen rectangle (kept with the grid's state).
    CRect GetColumnChooserRect() const { return m_rectColumnChooser; }
    void SetColumnChooserRect(const CRect& rect) { m_rectColumnChooser = rect; }
    int GetHeaderPressColumn() const { return m_nHeaderPressColumn; }
    BOOL IsHeaderDragging() const { return m_pHeaderDragWnd != nullptr; }
    CVizoHeaderItemDragWnd* GetHeaderDragWnd() const { return m_pHeaderDragWnd.get(); }
    CVizoHeaderItemDropWnd* GetHeaderDropWnd() const { return m_pHeaderDropWnd.get(); }
    HFONT GetHeaderFont() const { return GetGridFont(); }
    // The font of a grid given none: the stock GUI font when the toolkit is
    // set to use the system font, else the toolkit's regular font.
    static HFONT GetDefaultFont();
    struct HeaderWndDelete {
        void operator()(CVizoHeaderItemDragWnd* p) const;
        void operator()(CVizoHeaderItemDropWnd* p) const;
        void operator()(CVizoGridColumnChooser* p) const;
    };
    // Further hooks, empty here.
    virtual void OnGridHookK(int nColumn) {}
    virtual void OnGridHookL(int nColumn) {}
    virtual BOOL OnGridHookJ() const { return TRUE; }
    virtual BOOL OnGridHookM(const CVizoGridItemID& id, CString& strText, CString& strDescription) { return FALSE; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- in-place editing
    // Control ids of the in-place editor (and spin) and of the in-place combo.
    static constexpr UINT kInPlaceEditId = 1, kInPlaceComboId = 32766;
    virtual BOOL ValidateItemData(CVizoGridRow* pRow) { return TRUE; }
    virtual BOOL InitEmptyItemValue(int nRow, int nColumn, CVizoGridItem* pItem);
    virtual BOOL QueryGridOptionB() const { return TRUE; }
    virtual void OnGridHookT(CVizoGridItem* pItem, CWnd* pEditor) {}
    virtual void OnSelectCombo(int x, int y);
    BOOL GetEndEditUpdateFlag() const { return m_bStoreOnEnd; }
    void SetEnterTypesIntoEditor(BOOL bOn) { m_bEnterTypes = bOn; }
    BOOL IsEnterTypesIntoEditor() const { return m_bEnterTypes; }
    // Offsets of the editor inside its cell, from the font's row height.
    int GetEditLeftOffset() const;
    int GetEditRightOffset() const;
    int GetEditTopOffset() const;
    // The routing of key and mouse messages while an editor is open; TRUE
    // when the message was consumed.
    BOOL PreTranslateEditMessage(MSG* pMsg);

    // ---- painting ----
    // The paint pass and the areas it asks to draw, in that order.
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDraw(CDC* pDC);
    virtual void OnDrawList(CDC* pDC);
    virtual void OnDrawGroupByBox(CDC* pDC, CRect rect);
    virtual void OnDrawHeader(CDC* pDC);
    virtual void OnFillRowHeaderArea(CDC* pDC, CRect rect);
    virtual void OnDrawSelectAllArea(CDC* pDC);
    virtual void OnDrawFilterBar(CDC* pDC);
    virtual void OnFillTopBand(CDC* pDC);
    virtual void OnFillBottomBand(CDC* pDC);
    virtual void OnDrawSelectionBorder(CDC* pDC);
    virtual void OnDrawDropMarker(CDC* pDC);
    virtual void OnDrawDropArea(CDC* pDC);
    virtual HFONT SetCurrFont(CDC* pDC);
    // Rows
    virtual BOOL OnDrawRow(CDC* pDC, CVizoGridRow* pRow);
    virtual void OnFillLeftOffset(CDC* pDC, CRect rect, CVizoGridRow* pRow, BOOL bDrawLine = TRUE);
    virtual void OnDrawRowHeader(CDC* pDC, CVizoGridRow* pRow);
    virtual void OnDrawTreeLines(CDC* pDC, CVizoGridRow* pRow, CRect rect);
    // Alignment: horizontal 0 left, 1 right, else centre; vertical 16 top, 64 bottom, else centre.
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed,
                                int nHorzAlign = 2, int nVertAlign = 0);
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bSelected);
    // Header parts: kind 1 column item, 2 row-header cell, 3 select-all corner;
    // state 1 normal, 2 hot, 3 pressed.
    struct HEADER_PART {
        int nKind = 1;
        int nState = 1;
        BOOL bSelected = FALSE;
        CRect rect;
        CRect rectOuter;
        CRect rectInner;
        int nColumn = 0;
        CVizoGridRow* pRow = nullptr;
        int nTextCut = 0;
    };
    struct HEADER_ITEM_DESC {
        CString strText;
        int nImage = -1;
        int nAlign = 0; // bit 0 right, bit 1 centre, bit 12 image on the right
        int nHorzMargin = 0, nVertMargin = 0;
        int nColumn = -1;
        int nIndent = 0;
        BOOL bButtonLook = FALSE, bNoSortArrow = FALSE, bNoFilterButton = FALSE, bMultiLine = FALSE;
        CVizoGridRow* pRow = nullptr;
        BOOL bTextCut = FALSE;
    };
    virtual void OnDrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending);
    virtual void OnFillHeaderBackground(CDC* pDC, CRect rect);
    virtual void OnDrawHeaderItem(CDC* pDC, CRect rect, int nColumn);
    virtual COLORREF GetHeaderTextColor(BOOL bSelected, BOOL bDragImage, int nColumn, const HEADER_ITEM_DESC* pDesc = nullptr);
    virtual BOOL OnDrawRowMarkerImage(CDC* pDC, CVizoGridRow* pRow, CRect rect);
    virtual void OnDrawRowHeaderItem(CDC* pDC, CVizoGridRow* pRow, CRect rect, BOOL bSelected, BOOL bPressed);
    virtual void OnDrawHeaderItemButton(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc);
    virtual void OnDrawHeaderItemText(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc);
    virtual void OnDrawHeaderPart(CDC* pDC, HEADER_PART& part);
    virtual void OnFillHeaderPart(CDC* pDC, HEADER_PART& part);
    virtual void GetHeaderPartMargins(CRect& rectOuter, CRect& rectInner, const HEADER_PART& part) const;
    virtual int GetHeaderSortImage(int nColumn, BOOL bSortAware) const;
    virtual void OnDrawHeaderItemIcons(CDC* pDC, CRect rect, int nColumn, BOOL bShowSort);
    virtual CString GetRowHeaderText(CVizoGridRow* pRow) const;
    // One column's header item: frame, check box, image, sort arrow, caption
    // (what the base columns class draws).
    void DrawHeaderColumnItem(CDC* pDC, CRect rect, int nColumn, BOOL bTree, int nHorzMargin, int nVertMargin);
    // A header item is drawn selected when the selection covers its column.
    BOOL IsHeaderColumnSelected(int nColumn) const;
    // A column's button in the group-by box, in the current text colour.
    void DrawGroupByButton(CDC* pDC, CRect rect, int nColumn, int nTextMargin);
    // Items
    virtual COLORREF OnFillSelectedItem(CDC* pDC, CRect rect, CVizoGridItem* pItem);
    virtual BOOL IsEvenValue(const int* pnValue) const;
    // TRUE when the text had to be cut. Only what can show is handed on to
    // the text layout, so a huge cell text costs no more than a short one.
    virtual BOOL DoDrawText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, HFONT hFont = nullptr,
                            BOOL bMeasureOnly = FALSE);
    virtual BOOL OnDrawItemTextHook(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, HFONT hFont = nullptr,
                                    BOOL bMeasureOnly = FALSE);
    virtual BOOL CanDrawItemText(CVizoGridItem* pItem) const { return TRUE; }
    BOOL HasFocusForPaint() const { return m_bFocused; }
    BOOL IsPrintMode() const { return m_bIsPrinting; }
    int GetLastTextWidth() const { return m_nLastTextWidth; }
    void SetAllFilteredText(LPCTSTR lpszText) { m_strFilteredOutText = lpszText; }
    void EnableFocusRect(BOOL bEnable = TRUE) { m_bFocusRect = bEnable; }
    void EnableTreeLines(BOOL bEnable = TRUE) { m_bTreeLines = bEnable; }
    void SetPerItemBorders(BOOL bOn) { m_bPerItemBorders = bOn; }
    BOOL IsPerItemBorders() const { return m_bPerItemBorders; }
    void SetRowHeaderText(BOOL bOn) { m_bLineNumbers = bOn; }
    // The state the themes read.
    enum : DWORD { HeaderFullHeightSeparators = 0x100, HeaderTopLine = 0x200 };
    DWORD GetHeaderStyle() const { return m_dwHeaderStyle; }
    void SetHeaderStyle(DWORD dwStyle) { m_dwHeaderStyle = dwStyle; }
    BOOL IsHeaderTopLine() const { return (m_dwHeaderStyle & HeaderTopLine) != 0; }
    BOOL IsVisualManagerMode() const { return m_bVMColors; }
    BOOL IsThemedLook() const { return m_ColorData.m_bThemedLook; }
    int GetHotColumn() const { return m_Columns.m_nHotColumn; }
    // Selected items shown highlighted (on by default).
    BOOL IsSelectionHighlighted() const { return m_bHighlightSelection; }
    void SetSelectionHighlighted(BOOL bOn) { m_bHighlightSelection = bOn; }
    // A grid drawn like a tree control takes the tree's item colours.
    virtual BOOL IsTreeControlLook() const { return FALSE; }
    // Colour theme, brushes and fonts
    virtual void RefreshFontsAndLayout();
    virtual void SetColorTheme(const VIZO_GRID_COLOR_DATA& theme, BOOL bRedraw = TRUE, BOOL bMemberwise = TRUE);
    const VIZO_GRID_COLOR_DATA& GetColorTheme() const { return m_ColorData; }
    virtual void SetVisualManagerColorTheme(BOOL bFollow, BOOL bRedraw = TRUE, BOOL bAutoRefresh = TRUE,
                                            BOOL bSetScrollBarStyle = TRUE);
    BOOL IsVisualManagerStyle() const { return m_bFollowVM; }
    virtual void NotifyItemsColorThemeChanged();
    virtual void RecreateBrushes();
    virtual void CleanupBrushes();
    virtual void UpdateFilterBarColors() {}
    virtual void UpdateFonts();
    virtual void CreateFonts();
    virtual void CleanupFonts();
    HFONT GetBoldFont(BOOL bZoomed = TRUE) const;
    HFONT GetUnderlineFont(BOOL bZoomed = TRUE) const;
    HFONT GetBoldUnderlineFont(BOOL bZoomed = TRUE) const;
    HFONT SelectBoldFont(CDC* pDC);
    COLORREF GetGroupTextColor(BOOL bSelected) const;
    // Per-column data-bar colours; column -1 stands for every column.
    void SetColumnDataBarColors(int nColumn, const VIZO_GRID_COLOR_DATA::ColorData& colors) { m_mapDataBarColors[nColumn] = colors; }
    const VIZO_GRID_COLOR_DATA::ColorData* GetColumnDataBarColors(int nColumn) const;

    // ---- find dialog and search (VizoGridCtrlFind.cpp)
    // The last find text, dialog flags (FR_ bits) and scope flags (0x1 by
    // columns, 0x2 whole cell, 0x10 item texts, 0x20 row texts), shared by
    // every grid of the process.
    static CString& LastFindText();
    static DWORD& FindDialogFlags();
    static DWORD& FindScopeFlags();
    virtual BOOL OpenFindReplaceDialog(BOOL bFindOnly = TRUE);
    virtual void CloseFindReplaceDialog();
    virtual BOOL Search(LPCTSTR lpszText, DWORD dwDlgFlags, DWORD dwScopeFlags);
    virtual void OnPrepareFindDialog(CString& strLastFind) {}
    virtual void NotifyFindResult(LPCTSTR lpszText);
    virtual void OnItemFound(LPCTSTR lpszText, int nRow, int nColumn);
    virtual CVizoBaseFindDlg* CreateFindReplaceDialog();
    virtual BOOL QueryGridOptionC() const { return FALSE; }
    virtual BOOL FindNext(CVizoGridItemID& id, int nStartRow, int nStartColumn, const VIZO_GRID_FIND_PARAMS& params);
    virtual CVizoGridItem* FindInRow(CVizoGridRow* pRow, int& nColumn, int nStartColumn,
                                     const VIZO_GRID_FIND_PARAMS& params);
    virtual CVizoGridItem* FindInList(int nColumn, int& nRowId, int nStartPos, const VIZO_GRID_FIND_PARAMS& params);
    virtual BOOL MatchWholeWord(CVizoGridItem* pItem, const VIZO_GRID_FIND_PARAMS& params);
    virtual BOOL MatchRowText(CVizoGridRow* pRow, int& nPos, int nStart, const VIZO_GRID_FIND_PARAMS& params);
    // Answers whether the search goes by columns.
    virtual BOOL InitSearchParams(VIZO_GRID_FIND_PARAMS& params, DWORD dwDlgFlags, DWORD dwScopeFlags);
    CVizoGridItemID GetNextItemId(int nRow, int nColumn, BOOL bForward, BOOL bByColumns) const;
    CVizoBaseFindDlg* GetFindDialog() const { return m_pFindDlg; }
    void EnableThemedFindDialog(BOOL bEnable = TRUE) { m_bThemedFindDialog = bEnable; }
    void SetDisableMainWindowOnFind(BOOL bDisable) { m_bFindDisablesMainWnd = bDisable; }

    // ---- accessibility (VizoGridAccessible.cpp)
    // The grid is a table whose children are its rows by display position
    // (child id = position + 1); ids above 500000 are focus ids.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accFocus(VARIANT* pvarChild) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL SetAccDataForChild(long lChildId) override;
    // The records of a row and of an item, located on the screen.
    virtual BOOL FillRowAccData(CVizoGridRow* pRow, CVizoAccessibilityData& data);
    virtual BOOL FillItemAccData(CVizoGridItem* pItem, CVizoAccessibilityData& data);
    // The accessible object of a row or item, made on the first request and
    // kept while the row or item lives (no reference added for the caller).
    CVizoBaseAccessibleObject* GetRowAccObject(CVizoGridRow* pRow);
    CVizoBaseAccessibleObject* GetItemAccObject(CVizoGridItem* pItem);
    void SetAccNamesFromValues(BOOL bOn) { m_bAccNamesFromValues = bOn; }
    BOOL IsRowNumbersShown() const { return m_bLineNumbers; }
    int GetLastAccFocusId() const { return m_nAccLastFocusId; }

    // ---- printing (VizoGridCtrlPrint.cpp): the grid view drives these
    // through the class library's print protocol.
    virtual void CalcPrintSizes();
    virtual int OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrintPageHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrintPageFooter(CDC* pDC, CPrintInfo* pInfo);
    // Left, top, right, bottom in printer pixels.
    virtual CRect GetPrintMargins(CDC* pDC, CPrintInfo* pInfo) const;
    virtual void InitPrintState(CPrintInfo* pInfo, int nFromRow, int nToRow);
    // The page count.
    virtual int OnPreparePrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void PreparePrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual int CalcPrintRowPages(CDC* pDC, CPrintInfo* pInfo);
    // Splits one band of rows into pages by columns; the pages added.
    virtual int CalcPrintPages(const CVizoGridPage& page, int nLeft, int nRight);
    virtual BOOL IsColumnPageBreak(int nColumn) const { return FALSE; }
    virtual BOOL CanSplitColumnOnPrint(int nColumn) const { return m_bPrintSplitColumns; }
    virtual void GetPrintPageRect(CRect& rect) const;
    // FALSE when the row lies below the page.
    virtual BOOL OnPrintRow(CDC* pDC, CPrintInfo* pInfo, CVizoGridRow* pRow);
    virtual BOOL GetPrintHeaderRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect) { return FALSE; }
    virtual BOOL GetPrintFooterRect(CDC* pDC, CPrintInfo* pInfo, CRect& rect) { return FALSE; }
    virtual BOOL InitPrintColors();
    virtual void OnPrintHeader(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrintRowHeader(CDC* pDC, CPrintInfo* pInfo, CVizoGridRow* pRow);
    virtual void OnPrintSelectAllArea(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrintRowHeaderItem(CDC* pDC, CPrintInfo* pInfo, CVizoGridRow* pRow, CRect rect);
    virtual void OnPrintList(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrintHeaderItemButton(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc);
    virtual void OnPrintHeaderItemText(CDC* pDC, CRect rect, HEADER_ITEM_DESC& desc);
    // The job's printer DC; null ends print mode.
    void SetPrintDC(CDC* pDC);
    CDC* GetPrintDC() const { return m_pPrintDC; }
    void EnableColumnSplitOnPrint(BOOL bEnable = TRUE) { m_bPrintSplitColumns = bEnable; }
    const std::vector<CVizoGridPage>& GetPrintPages() const { return m_arPrintPages; }
    const VIZO_GRID_PRINT_STATE& GetPrintState() const { return m_PrintState; }
    VIZO_GRID_PRINT_COLORS& GetPrintColors() { return m_PrintColors; }
    CRect GetPrintListRect() const { return m_rectPrintList; }
    CRect GetPrintHeaderAreaRect() const { return m_rectPrintHeader; }
    CRect GetPrintRowHeaderRect() const { return m_rectPrintRowHeader; }
    CRect GetPrintSelectAllRect() const { return m_rectPrintSelectAll; }
    int GetPrintRowHeight() const { return m_nPrintRowHeight; }
    int GetPrintBoxSize() const { return m_nPrintBoxSize; }
    CPen& GetVertLinePen() { return m_penVertLine; }
    int GetPageHorzOffset() const { return m_nPageHorzOffset; }
    HFONT GetPrintFont(BOOL bBold = FALSE) const;
    // A printer-scale width, and a row's printed height (0 when hidden).
    int ScaleToPrinterX(int nValue) const;
    int ScaleToPrinterY(int nValue) const;
    int GetPrintRowHeightOf(const CVizoGridRow* pRow) const;
    // The themed find dialog follows a theme change of the grid's owner.
    virtual void ForwardThemeToFindDialog();

    // ---- state persistence (VizoGridCtrlState.cpp)
    // The registry key of a grid's layout; empty without a workspace or an
    // application registry key.
    virtual CString& BuildStateKey(CString& strKey, LPCTSTR lpszProfile, int nId) const;
    virtual BOOL SaveState(LPCTSTR lpszProfile, int nId);
    virtual BOOL LoadState(LPCTSTR lpszProfile, int nId);

    // ---- drag and drop of the selection (VizoGridCtrlDragDrop.cpp)
    // The drop target's calls, in client coordinates.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y);
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, int x, int y);
    // Scrolls a line when the point is within a row height of an edge of
    // the rows area; always DROPEFFECT_NONE.
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, int x, int y);
    // Arms a drag at the press point; the mouse code starts it past 5 pixels.
    virtual BOOL BeginDragDrop(int x, int y);
    // Runs the drag of the selection; FALSE when none could start.
    virtual BOOL DoDragDrop(int x, int y);
    virtual void EndDragDrop();
    virtual void ClearDropArea();
    // Validates the position under the point for the dragged data.
    virtual BOOL TrackDragOver(COleDataObject* pDataObject, DWORD dwKeyState, int x, int y);
    virtual BOOL DropData(COleDataObject* pDataObject, DROPEFFECT dropEffect, int x, int y);
    // Sends DOVO_GRID_BEGINDRAG to the owner; TRUE: the owner takes the drag over.
    virtual BOOL OnBeginDrag(int x, int y);
    void UpdateBlockMarker();
    void UpdateLineMarker();
    // Row mode: 1 below the middle of the row, 0 above; 2 in cell mode.
    int GetDropPlacement(int x, int y, CVizoGridRow* pRow) const;
    BOOL IsDragPending() const { return m_bDragPending; }
    BOOL IsOwnDrag() const { return m_bOwnDrag; }
    BOOL IsDragOver() const { return m_bOleDragOver; }
    CVizoGridItemID GetDragSourceId() const { return m_idDragSource; }
    CVizoGridItemID GetDropId() const { return m_idDrop; }
    DROPEFFECT GetDropEffect() const { return m_dropEffect; }
    int GetDropInsertAfter() const { return m_nDropInsertAfter; }
    CRect GetBlockMarker() const { return m_rectDropArea; }
    CRect GetLineMarker() const { return m_rectDropMarker; }

    // ---- notifications ----
    virtual void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn);
    virtual void OnBeginInplaceEdit(CVizoGridItem* pItem);
    // Posts the end-edit notice with a copy of the edit record that lives
    // until the owner handled it (the item nulled if it is freed first).
    virtual void OnEndInplaceEdit(CVizoGridItem* pItem);
    VIZO_GRID_ITEM_NOTIFY& GetEditNotify() { return m_EditNotify; }
    virtual void OnAfterLayoutHook() {}
    virtual void OnGridHookP(int nNew, int nOld) {}
    virtual void OnGridHookQ(int nNew, int nOld) {}
    virtual void OnGridHookR(int nNew, int nOld) {}
    virtual void OnGridHookS(int nNew, int nOld) {}
    virtual void OnGridHookV() {}
    virtual BOOL IsRowFilteredOut(const CVizoGridRow* pRow) const;
    LRESULT NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    // ---- clipboard, private formats, text and HTML export
    // (VizoGridCtrlClipboard.cpp, VizoGridHtml.cpp)
    virtual CVizoGridSerializeManager* CreateSerializeManager();
    CVizoGridSerializeManager* GetSerializeManager() const { return m_pSerializeManager.get(); }
    virtual void ExportAllToText(CString& strOut, DWORD dwFlags);
    virtual void ExportToText(CString& strOut, const CVizoGridRange& range, DWORD dwFlags);
    virtual void QuoteText(CString& str, DWORD dwFlags);
    virtual CString GetTextSeparator(DWORD dwFlags) const;
    virtual BOOL Cut(DWORD dwCopyFlags);
    // -1: the copy flags word with tab text and HTML.
    virtual BOOL CopyToClipboard(DWORD dwCopyFlags = static_cast<DWORD>(-1));
    virtual BOOL Paste();
    virtual BOOL ClearSelection(BOOL bAsk);
    virtual BOOL DeleteSelectedRows();
    virtual BOOL CanClear() const;
    virtual BOOL CanCopy() const;
    virtual BOOL CanPaste() const;
    virtual BOOL CanDelete() const;
    virtual BOOL CanReplace() const;
    virtual BOOL ConfirmClear();
    virtual BOOL ConfirmReplace();
    virtual BOOL CopyHtmlToClipboard();
    virtual BOOL CopyTextToClipboard();
    BOOL SetClipboardTextData(LPCWSTR lpszText, int nLength);
    BOOL SetClipboardHtmlData(LPCWSTR lpszFragment, int nLength);
    BOOL SetClipboardGridData(BOOL bCut);
    BOOL PasteFromDataObject(COleDataObject* pData, int nRow, int nColumn, BOOL bRedraw);
    BOOL ClearRange(const CVizoGridRange& range, BOOL bRedraw, BOOL bAsk, BOOL& bAnswered);
    BOOL CanReplaceRange(const CVizoGridRange& range, BOOL bAsk, BOOL& bAnswered, BOOL bReplace);
    int GetMergedRangesInRange(const CVizoGridRange& range, std::vector<CVizoGridRange>& list) const;
    int RemoveSelectedRows(BOOL bRedraw);
    BOOL NormalizeSelectionList();
    DWORD GetCopyFlags() const { return m_dwCopyFlags; }
    void SetCopyFlags(DWORD dwFlags) { m_dwCopyFlags = dwFlags; }
    DWORD GetTextCopyFlags() const { return m_dwTextCopyFlags; }
    void SetTextCopyFlags(DWORD dwFlags) { m_dwTextCopyFlags = dwFlags; }
    void SetTextSeparator(LPCTSTR lpszSeparator) { m_strTextSeparator = lpszSeparator ? lpszSeparator : L""; }
    void SetExcludedColumns(const std::vector<int>& columns) { m_arExcludedColumns = columns; }
    const std::vector<int>& GetExcludedColumns() const { return m_arExcludedColumns; }
    BOOL IsCutPending() const { return m_bCutPending; }
    // What the serialize manager reads and writes through.
    virtual CVizoGridRow* ReadRow(CArchive& ar, int nRowId);
    virtual CVizoGridItem* ReadItem(CArchive& ar, int nRowId, int nColumn);
    virtual BOOL ReadAndReplaceItem(CArchive& ar, int nRow, int nColumn, BOOL bValidationOnly);
    virtual BOOL ReadAndInsertItem(CArchive& ar, CVizoGridRow* pRow, int nColumn, BOOL bValidationOnly);
    virtual BOOL OnRowItemHook(int nRow, int nColumn, CRuntimeClass* pItemClass) { return TRUE; }
    int CopySubRows(CVizoGridRow* pSource, CVizoGridRow* pTarget);
    // Visible columns in display order (column indices).
    std::vector<int> GetVisibleColumnOrder() const;
    // The rows of the range collected for removal and removed; their count.
    int RemoveRowRange(int nFirst, int nLast);
    // Puts rows in at a display index (appended past the end); their count.
    int InsertReadRows(int nPos, const std::vector<CVizoGridRow*>& rows);
    // HTML
    virtual void ExportToHtml(CString& strOut, const CVizoGridRange& range, DWORD dwFlags);
    virtual void ExportAllToHtml(CString& strOut, DWORD dwFlags);
    virtual void ExportRowToHtml(CVizoGridRow* pRow, CString& strOut, DWORD dwFlags);
    virtual void EscapeHtml(CString& str);
    // The "HTML Format" bytes (UTF-8, header with offsets, final 0) of a fragment.
    static std::string BuildHtmlClipboardData(const CString& strFragment);

    // ---- column filter popup (VizoGridCtrlFilterPopup.cpp)
    // The command the popup's OK sends by default: lay out again with the filters.
    static constexpr UINT kColumnFilterCommand = 102;
    // The value filter the popup edits (the caller keeps it; null: none). It
    // also becomes the filter callback's value; EnableFilter switches it on.
    void SetValueFilter(CVizoGridFilter* pFilter);
    CVizoGridFilter* GetValueFilter() const { return m_pValueFilter; }
    // The column button opens the popup while the filter callback is on.
    // nMenuId: the menu over the list (0: none); nFirstCmd: OK's command (0: 102).
    void EnableColumnButtonMenu(BOOL bEnable = TRUE, UINT nMenuId = 0, UINT nFirstCmd = 0);
    BOOL IsColumnButtonMenuEnabled() const { return m_bColumnButtonMenu; }
    // The column's distinct cell texts (exact matches), sorted by code point
    // or in row order; none in virtual mode. Answers their number.
    virtual int GetColumnValueList(int nColumn, std::vector<CString>& lst, BOOL bSorted, BOOL bVisibleOnly);
    // Opens the popup for the column's entry (pInfo null: the value filter's)
    // at screen point (x, y), or under the column's button when both are -1.
    // pValues empty or null: the column's sorted texts. FALSE when nothing opened.
    BOOL ShowColumnFilterMenu(HMENU hMenu, UINT nFirstCmd, int nColumn, VIZO_FILTER_COLUMN_INFO* pInfo,
                              std::vector<CString>* pValues, int x, int y);

    // ---- item kinds: the colour popup, merged blocks, header and state images ----
    // The colour popup of the current item (a colour item) closed, or picked a colour.
    virtual void CloseColorPopup();
    virtual void UpdateColorItem(COLORREF color);
    // Lets the current colour item draw a box of its popup; FALSE: the popup draws it.
    virtual BOOL ForwardToColorItem(CDC* pDC, CRect rect, COLORREF color, BOOL bAutomatic, BOOL bFirst, BOOL bSecond);
    // The header-button strip (12 x 12: filter, sorted ascending, sorted
    // descending) in the header's text colour; FALSE when it cannot be loaded.
    BOOL LoadHeaderButtonImages();
    BOOL IsHeaderButtonStripLoaded() const;
    // The strips, loaded on first use.
    CVizoToolBarImages& GetHeaderButtonImages();
    CVizoToolBarImages& GetDefaultStateIcons();
    // A column's own state icons (null: the default ones again).
    void SetColumnStateIcons(int nColumn, std::unique_ptr<CVizoGridDataStateIconSet> pSet);
    CVizoGridDataStateIconSet* GetColumnStateIcons(int nColumn) const;
    // Gives the merged blocks queued by positioning their rectangles.
    void ProcessMergedItems();
    // The block's rectangle measured from one of its placed items.
    CRect MeasureMergedBlock(const CVizoGridItem* pItem, const CVizoGridMergedCells& block) const;

    // Read by the visual manager.
    BOOL m_bFocused = FALSE;   // the grid has the input focus
    BOOL m_bGrayedOut = FALSE; // all item text in the shadow colour
    // The bar colours instead of the system button colours; FALSE only under
    // a plain platform dialog.
    BOOL m_bControlBarColors = TRUE;
    // Group rows take the theme's group-row colour instead of their own.
    BOOL m_bThemedGroupRows = FALSE;
    // In fixed-row-height mode, an expanded row's box takes the theme's text colour.
    BOOL m_bThemedExpandBox = FALSE;
    COLORREF m_clrSortedColumn = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionRowTopLine = static_cast<COLORREF>(-1);
    COLORREF m_clrCaptionRowBottomLine = static_cast<COLORREF>(-1);
    // Rebuilt with the grid's brushes.
    COLORREF m_clrCustomItemBackground = static_cast<COLORREF>(-1);
    VIZO_GRID_COLOR_DATA m_ColorData;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAdjustLayoutMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEndEditRelay(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcPaint();
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindReplaceMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseFindReplaceDlg(WPARAM wParam, LPARAM lParam);
    // The dialog goes with the grid, at once: it must not call back later.
    void DestroyFindDialog();
    void PreSubclassWindow() override;
    DECLARE_MESSAGE_MAP()

    void SetLayoutDirty();
    void PostAdjustLayout();
    // Frees every row and the group rows, and forgets the pointers into them.
    void FreeAllRows();
    // The rows in display order: the display list while sorted or grouped.
    const std::vector<CVizoGridRow*>& DisplayRows() const;
    void BindRow(CVizoGridRow* pRow);
    void RenumberListPositions(size_t nFrom);
    // Gives rectangles to the rows that meet the list area, empties those of
    // the rows that left it.
    void PlaceVisibleRows(BOOL bRunHooks);
    void PlaceRow(CVizoGridRow* pRow, int nTop);
    void ClearRowRect(CVizoGridRow* pRow);
    void ForgetItem(CVizoGridItem* pItem);
    void ForgetRow(CVizoGridRow* pRow);
    HFONT GetGridFont() const;
    // After a change of the grid font: the derived fonts, the filter boxes'
    // metrics, font and margins, then the layout.
    void OnGridFontChanged();
    // A filter box's font and margins, from the grid font's metrics.
    void ApplyFilterEditFont(CWnd* pEdit) const;
    void ScrollVertTo(int nNew);

    // Options
    BOOL m_bHeader = TRUE;
    DWORD m_dwHeaderFlags = 0xFFFFFFFF;
    BOOL m_bSelectAllMarker = TRUE;
    BOOL m_bRowHeader = FALSE;
    DWORD m_dwRowHeaderFlags = 0xFFFFFFFF;
    BOOL m_bGroupByBox = FALSE;
    BOOL m_bVirtualMode = FALSE;
    int m_nVirtualRows = 0;
    int m_nExtraLines = 0;        // over all bound rows
    int m_nVisibleExtraLines = 0; // over the visible rows
    CString m_strTrue, m_strFalse;
    wchar_t m_chListSeparator = L',';
    CString m_strEmptyText;
    CString m_strFilteredOutText;
    CVizoScrollBar m_wndScrollVert;
    CVizoScrollBar m_wndScrollHorz;
    int m_nScrollBarsStyle = CVizoScrollBar::StyleVisualManager;
    BOOL m_bVertScrollAllowed = TRUE;
    BOOL m_bHorzScrollAllowed = TRUE;
    BOOL m_bHorzScrollAlways = FALSE;
    float m_fWheelRemainder = 0.0f;
    int m_nWheelJumpThreshold = 50;
    BOOL m_bFixedGroupIndent = FALSE;
    double m_dblScale = 1.0, m_dblScaleMin = 1.0, m_dblScaleMax = 1.0;
    BOOL m_bTrimText = TRUE;
    BOOL m_bFlaggedRowsHighlight = FALSE;
    BOOL m_bHotRow = FALSE;
    CVizoGridItem* m_pHotItem = nullptr;
    CImageList* m_pImages = nullptr;
    int m_nColumnMarkerWidth = 45;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bHighlightActiveItem = TRUE;
    BOOL m_bSingleClickEdit = TRUE;
    BOOL m_bSingleSel = FALSE;
    BOOL m_bWholeRowSel = FALSE;
    BOOL m_bHighlightSelection = TRUE;
    BOOL m_bCtrlClickRemoves = FALSE;
    BOOL m_bMarkSortedColumn = FALSE;
    BOOL m_bColumnMoving = TRUE;
    BOOL m_bTruncatedTooltips = TRUE;
    BOOL m_bRowMarker = TRUE;
    BOOL m_bLineNumbers = FALSE;
    BOOL m_bGridLines = TRUE;
    BOOL m_bAlternateRows = TRUE;
    BOOL m_bExpandBoxes = TRUE;
    BOOL m_bRowCheckBoxes = FALSE;
    BOOL m_bWaitCursor = TRUE;
    BOOL m_bSortRows = TRUE;
    BOOL m_bVMColors = FALSE;
    BOOL m_bFollowVM = FALSE;
    BOOL m_bGroupCaptionFrame = FALSE;
    BOOL m_bFilterBar = FALSE;
    BOOL m_bNotInDialog = TRUE;
    BOOL m_bHoldRedraw = FALSE;

    // Areas and metrics of the last layout
    CRect m_rectList, m_rectHeader, m_rectRowHeader, m_rectSelectAllArea, m_rectFilterBar;
    int m_nGroupByBoxHeight = 0;
    int m_nBaseHeight = 0, m_nRowHeight = 0, m_nGroupRowHeight = 0;
    BOOL m_bTallRows = FALSE;
    int m_nCustomRowHeight = 0, m_nCustomGroupRowHeight = 0;
    int m_nRowHeaderWidth = 0;
    int m_nButtonSize = 0;
    int m_nTopBand = 0, m_nBottomBand = 0;
    std::unique_ptr<CVizoGridColumnsInfo> m_pColumnsOwned;
    CVizoGridColumnsInfo& m_Columns;
    int m_nTreeColumn = -1;
    int m_nVertScrollOffset = 0, m_nVertScrollTotal = 0, m_nVertScrollPage = 0;
    int m_nHorzScrollOffset = 0, m_nHorzScrollTotal = 0, m_nHorzScrollPage = 0;
    int m_nFirstVisibleItem = -1, m_nLastVisibleItem = -1;
    int m_nPosCounter = 0;

    // Edit notices
    VIZO_GRID_ITEM_NOTIFY m_EditNotify;
    std::vector<std::unique_ptr<VIZO_GRID_ITEM_NOTIFY>> m_lstEndEditNotices;
    int m_nSubRowBlockSize = 10;

    // Rows
    std::vector<CVizoGridRow*> m_arRows;        // owned, hierarchy pre-order
    std::vector<CVizoGridRow*> m_arDisplay;     // display order while sorted or grouped
    std::vector<CVizoGridRow*> m_lstGroupRows;  // generated by grouping, owned
    std::vector<CVizoGridRow*> m_lstSpareGroupRows;
    std::vector<int> m_arRowTop;                // content tops, one per display row plus the total
    std::vector<CVizoGridRow*> m_arPlaced;      // rows holding a client rectangle
    std::map<int, CRuntimeClass*> m_mapItemsRTC;
    CRuntimeClass* m_pDefaultItemRTC = nullptr;

    // Selection
    std::vector<CVizoGridRange> m_lstSel;
    CVizoGridItemID m_idActive, m_idLastSel;
    CVizoGridRow* m_pSelRow = nullptr;
    CVizoGridItem* m_pSelItem = nullptr;
    CVizoGridRow* m_pLastSelRow = nullptr;
    CVizoGridItem* m_pLastSelItem = nullptr;

    // State
    BOOL m_bLayoutDirty = TRUE;
    BOOL m_bRowsMoved = TRUE; // ids and content tops need rebuilding
    BOOL m_bAdjustPending = FALSE;
    BOOL m_bInAdjustLayout = FALSE;
    BOOL m_bAllFiltered = FALSE;
    HFONT m_hGridFont = nullptr;
    CFont m_fontGrid;
    CWnd* m_pDestroying = nullptr;

    // Sorting, grouping, filtering
    BOOL m_bQuickSort = TRUE;
    int* m_pCompareColumns = nullptr;
    int m_nCompareCount = 0, m_nCompareGroups = 0;
    std::vector<VIZO_GRID_FILTER_PARAM> m_lstFilterParams;
    BOOL m_bFilterNoCase = TRUE;
    BOOL m_bFilterAncestors = FALSE;
    BOOL m_bFilterApplyGuard = FALSE;
    BOOL m_bFilterEnabled = FALSE;
    FilterCallback m_pfnFilter = nullptr;
    LPARAM m_lFilterParam = 0;
    int m_nFilterBarFocusColumn = -1;
    int m_nFilterEditLeftMargin = 0, m_nFilterEditRightMargin = 0, m_nEditVertOffset = 0;
    COLORREF m_clrFilterHighlightText = static_cast<COLORREF>(-1);
    COLORREF m_clrFilterHighlightBackground = static_cast<COLORREF>(-1);
    std::vector<std::unique_ptr<CWnd>> m_arFilterEdits; // by column
    std::unique_ptr<CWnd> m_pFilterClearButton;
    // Data row -> its group row of the previous build, while regrouping.
    std::map<const CVizoGridRow*, CVizoGridRow*> m_mapPrevGroup;
    std::vector<uint64_t> m_arSortScratch; // kept between sorts
    CString m_strFilterPrompt;

    // Virtual mode
    VirtualCallback m_pfnVirtual = nullptr;
    LPARAM m_lVirtualParam = 0;
    std::unique_ptr<CVizoGridCache> m_pCache;

    // ---- selection, keyboard and mouse
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    // Selection internals
    static constexpr UINT_PTR kTimerClick = 1, kTimerAutoScroll = 2;
    int GetLastRowIndex() const;
    CRect GetColumnHeaderRect(int nColumn) const;
    enum class TrackMode { Item, RowHeader, ColumnHeader };
    void NormaliseId(CVizoGridItemID& id) const;
    BOOL FirstLastVisibleColumns(int& nFirst, int& nLast) const;
    void StartNewRange(const CVizoGridItemID& id, DWORD dwSelMode, int nFirstCol, int nLastCol, int nLastRow);
    void ExtendToId(const CVizoGridItemID& id, DWORD dwSelMode, BOOL bRedraw, int nFirstCol, int nLastCol, int nLastRow);
    void RemoveItemAt(const CVizoGridItemID& id, DWORD dwSelMode, BOOL bRedraw, int nFirstCol, int nLastCol, int nLastRow);
    void RemoveAllRanges(BOOL bRedraw);
    // Marks the rows of a range that are on screen; rows placed later take
    // their marks from the ranges (ApplySelectionMarks).
    void MarkRange(const CVizoGridRange& range, BOOL bSelect, BOOL bRedraw);
    void ApplySelectionMarks(CVizoGridRow* pRow);
    void SendRangeNotify(const CVizoGridRange& range, int nCode, int nState);
    void RefreshSelectionRefs();
    BOOL RangeColumnSpan(const CVizoGridRange& range, int& nPosFrom, int& nPosTo) const;
    CRect SelectionCorner(int nRow, int nColumn, const CVizoGridItemID& anchor, BOOL bFirst, int nIndent,
                          BOOL bFrozenScrolled, CVizoGridItem*& pItem) const;
    void InvalidateRowMarker(CVizoGridRow* pRow);
    // Input internals
    BOOL IsShiftDown() const;
    BOOL IsCtrlDown() const;
    DWORD ClickSelMode() const;
    BOOL IsHeaderGestureRunning() const { return m_nHeaderPressColumn >= 0 || m_bResizingColumn || m_bTracking; }
    void KillClickPending();
    void VerticalStep(BOOL bDown, DWORD dwFlags);
    void HorizontalStep(BOOL bRight, DWORD dwFlags);
    void PageStep(BOOL bDown, DWORD dwFlags);
    void HomeEnd(BOOL bEnd, DWORD dwFlags);
    CVizoGridRow* HitTestRowAt(CPoint pt, CVizoGridItemID& id, CVizoGridItem*& pItem);
    void ScrollToEdge(int nBar, BOOL bEnd);
    void HideInplaceToolTip();

    CVizoGridItem* m_pMergeHint = nullptr;
    BOOL m_bHasMergedCells = FALSE; // set once any item joins a merged block
    CRect m_rectSelectionBorder, m_rectSelectionBorderVisible;
    BOOL m_bIgnoreShift = FALSE, m_bIgnoreCtrl = FALSE;
    BOOL m_bClickEmptyClears = TRUE;
    BOOL m_bCheckBoxClickSelects = TRUE;
    BOOL m_bSelectionBorderDrag = FALSE;
    BOOL m_bDragSelection = FALSE;
    BOOL m_bCustomTooltips = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bAutoScrolling = FALSE;
    BOOL m_bClickPending = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bPressOnNewItem = FALSE;
    BOOL m_bDragPending = FALSE;
    TrackMode m_trackMode = TrackMode::Item;
    CPoint m_ptPress{-1, -1};
    int m_nHeaderPressColumn = -1;
    BOOL m_bResizingColumn = FALSE;
    int m_nResizeColumn = -1;
    BOOL m_bLeaveRequested = FALSE;
    CVizoGridItemID m_idLastTooltip;
    DWORD m_dwBeginEditReason = 0, m_dwEndEditReason = 0;
    std::unique_ptr<CVizoInplaceToolTipCtrl> m_pInplaceToolTip;
    CRect m_rectNoToolTip;

    // ---- in-place editing
    afx_msg void OnEditKillFocus();
    afx_msg void OnDateTimeSetFocus();
    afx_msg void OnDateTimeKillFocus();
    afx_msg void OnComboKillFocus();
    afx_msg void OnComboCloseUp();
    afx_msg void OnComboSelEndOk();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnEditFocusCheck(WPARAM wParam, LPARAM lParam);
    // The grid's own reaction to losing the focus to pNewWnd.
    void HandleGridFocusLoss(CWnd* pNewWnd);
    BOOL m_bStoreOnEnd = TRUE;
    BOOL m_bEnterTypes = TRUE;

protected:
    // Painting: the clip of the pass in progress (empty outside one), the
    // theme's brushes and pens, the grid's fonts and drawing state.
    CRect m_rectPaintClip;
    CRgn* m_pListClipRgn = nullptr;
    COLORREF m_clrGroupRowBack = static_cast<COLORREF>(-1);
    CRect m_rectDropMarker, m_rectDropArea;
    BOOL m_bOleDragOver = FALSE, m_bOwnDrag = FALSE;
    BOOL m_bIsPrinting = FALSE;
    BOOL m_bAutoRefreshTheme = FALSE;
    BOOL m_bFocusRect = FALSE;
    BOOL m_bTreeLines = FALSE;
    BOOL m_bPerItemBorders = TRUE;
    BOOL m_bLeftOffsetFill = TRUE;
    BOOL m_bSingleCellFocus = TRUE;
    BOOL m_bActiveItemFrame = TRUE;
    BOOL m_bNoItemFill = FALSE;
    BOOL m_bRowSelOption = FALSE;
    BOOL m_bHeaderHot = FALSE;
    BOOL m_bHeaderDrawFlag = TRUE;
    int m_nCheckStyle = 0; // 1: switches
    int m_nHeaderCheck = 0;
    BOOL m_bHeaderCheckBox = FALSE;
    int m_nMarkerImage = 45;
    DWORD m_dwHeaderStyle = 0;
    int m_nPrevLineMark = 0;
    int m_nLastTextWidth = 0;
    DWORD m_dwHighlightSpan = 0;
    COLORREF m_clrLastColorScale = static_cast<COLORREF>(-1);
    std::vector<CVizoGridItem*> m_lstMergedToDraw;
    std::map<int, VIZO_GRID_COLOR_DATA::ColorData> m_mapDataBarColors;
    std::vector<BOOL> m_arHeaderCut; // per column: the caption was cut
    CBrush m_brBackground, m_brGroup, m_brSel;
    CPen m_penHorzLine, m_penVertLine, m_penTreeLine, m_penDropMarker;
    CFont m_fontBold, m_fontUnderline, m_fontBoldUnderline;
    CFont m_fontScaled, m_fontScaledBold, m_fontScaledUnderline, m_fontScaledBoldUnderline;
    HFONT m_hFontDerivedFrom = nullptr; // the grid font the fonts above were made from

    // Clipboard and private formats
    std::unique_ptr<CVizoGridSerializeManager> m_pSerializeManager;
    DWORD m_dwCopyFlags = 0x300;
    DWORD m_dwTextCopyFlags = 0x1000;
    CString m_strTextSeparator = L";";
    std::vector<int> m_arExcludedColumns;
    BOOL m_bCutPending = FALSE;

    // Item kinds: merged blocks waiting to be measured (filled and emptied
    // within one positioning of a row).
    std::vector<CVizoGridItem*> m_lstMergedQueue;
    BOOL m_bPlacingRows = FALSE; // the rows on screen are being placed
    // The header-button and state-icon strips, made on first use.
    CVizoGridImages& GetItemKindImages();
    std::unique_ptr<CVizoGridImages, VizoGridImagesDeleter> m_pItemKindImages;

    // ---- repainting only what changed (VizoGridCtrlRepaint.cpp)
    void InvalidateRowHeaderCell(CVizoGridRow* pRow);
    std::vector<int> FixedAreasSelectionLook() const;
    // The column header and select-all corner, when their selected look
    // differs from the one last painted.
    void InvalidateSelectionFixedAreas();
    void NoteFixedAreasPainted(const CRgn* pPaintRgn);
    BOOL IsOutsidePaintRgn(const CRect& rect) const;
    BOOL PreparePaintBuffer(CDC* pDC, const CRect& rectPaint);
    CRgn* m_pPaintRgn = nullptr;            // the update region while a window paint runs
    std::vector<int> m_arFixedAreasLook;    // what the fixed areas' selected look was painted from
    BOOL m_bFixedAreasLookShown = FALSE;
    BOOL m_bFixedAreasCheckDeferred = FALSE; // SetCurSel checks them once at its end
    std::shared_ptr<CVizoGridPaintBuffer> m_pPaintBuffer;

    // Header interaction: the press, its windows, resize lines, the chooser.
    BOOL m_bHeaderPressFromBox = FALSE;
    BOOL m_bHeaderPressFromChooser = FALSE;
    BOOL m_bHeaderAutoScroll = FALSE;
    BOOL m_bLiveColumnResize = TRUE;
    CRect m_rectHeaderPress; // screen coordinates
    CRect m_rectTrackStart, m_rectTrackLine;
    CRect m_rectColumnChooser;
    BOOL m_bColumnChooserVisible = FALSE;
    BOOL m_bColumnChooserThemed = FALSE;
    int HeaderDropPosition(CPoint pt) const;
    int TrackedColumnLeft() const;
    void UpdateDragCursor(int nCursor);
    std::unique_ptr<CVizoHeaderItemDragWnd, HeaderWndDelete> m_pHeaderDragWnd;
    std::unique_ptr<CVizoHeaderItemDropWnd, HeaderWndDelete> m_pHeaderDropWnd;
    std::unique_ptr<CVizoGridColumnChooser, HeaderWndDelete> m_pColumnChooser;

protected:
    // Find dialog and search.
    CVizoBaseFindDlg* m_pFindDlg = nullptr;
    BOOL m_bThemedFindDialog = FALSE;
    BOOL m_bFindDisablesMainWnd = FALSE;
    BOOL m_bDestroyingFindDlg = FALSE;
    // Accessibility: the objects handed to clients, the last focus id and
    // what it announced.
    void ForgetAccObject(const CObject* pObject);
    void DisconnectAccObjects();
    std::map<const CObject*, CVizoBaseAccessibleObject*> m_mapAccObjects;
    long m_nAccLastFocusId = -1;
    CVizoGridRow* m_pAccFocusRow = nullptr;
    CVizoGridItem* m_pAccFocusItem = nullptr;
    BOOL m_bAccFocusIsRow = FALSE;
    BOOL m_bAccNamesFromValues = FALSE;

    // Printing: the job, the printer fonts and colours, the layout at
    // printer scale and the pages.
    int PrintColumnWidth(int nColumn, BOOL bTree) const;
    void CalcPrintRowHeights(CDC* pDC);
    void CalcPrintLayout(const CRect& rectDraw);
    // The group-by box on paper: header colours, printer metrics, no prompt.
    void OnPrintGroupByBox(CDC* pDC, CRect rect);
    void PlacePrintRow(CVizoGridRow* pRow, int nTop);
    void ForgetPrintPlacedRows();
    void FreePrintCache();
    CVizoGridRow* GetPrintVirtualRow(int nRow);
    CDC* m_pPrintDC = nullptr;
    CPrintInfo* m_pPrintInfo = nullptr;
    CFont m_fontPrint, m_fontPrintBold; // made by the grid, deleted at the end
    VIZO_GRID_PRINT_COLORS m_PrintColors;
    BOOL m_bPrintSplitColumns = TRUE;
    int m_nPrintRowHeight = 0, m_nPrintGroupRowHeight = 0, m_nPrintBaseHeight = 0, m_nPrintBoxSize = 0;
    int m_nPrintTextMargin = 0;
    int m_nPrintGroupByBoxHeight = 0, m_nPrintRowHeaderWidth = 0;
    int m_nPageHeaderHeight = 0, m_nPageFooterHeight = 0;
    CRect m_rectPrintHeader, m_rectPrintRowHeader, m_rectPrintSelectAll, m_rectPrintList;
    std::map<int, CVizoGridRow*> m_mapPrintCache; // virtual rows of the page, owned
    int m_nPageVertOffset = 0, m_nPageHorzOffset = 0;
    VIZO_GRID_PRINT_STATE m_PrintState;
    int m_nPrintRowCounter = -1;
    std::vector<CVizoGridPage> m_arPrintPages;
    std::vector<CVizoGridRow*> m_arPrintPlaced; // rows holding printer-scale rectangles

protected:
    // Column filter popup.
    afx_msg void OnColumnFilterCommand();
    CVizoGridFilter* m_pValueFilter = nullptr;
    BOOL m_bColumnButtonMenu = FALSE;
    UINT m_nColumnButtonMenuId = 0;
    UINT m_nColumnButtonFirstCmd = 0;

protected:
    // Drag and drop of the selection (drag pending, own drag, drag over and
    // the two markers are kept with the mouse and painting state above:
    // m_rectDropArea is the block marker, m_rectDropMarker the line marker).
    CVizoGridCtrlDropTarget m_DropTarget{this};
    CPoint m_ptDragStart{0, 0};
    BOOL m_bRowHeaderDrag = FALSE;
    CVizoGridItemID m_idDragSource, m_idDrop;
    DROPEFFECT m_dropEffect = DROPEFFECT_NONE;
    int m_nDropInsertAfter = 2;
};
