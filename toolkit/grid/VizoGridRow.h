// One row of the grid: its items (one per column, owned; in a row filled
// by value, made when first asked for, see VizoGridCells.h), its place in a
// hierarchy of rows, its line count and marks, and the rectangle the layout
// gave it (set only while the row meets the list area; see VizoGridCtrl.h).
// A plain object, kept small for a million rows; the grid answers
// accessibility for its rows by id.
#pragma once

#include "Afx.h"
#include "String.h"

#include "Rect.h"
#include "SmallHeap.h"
#include "VizoGridCells.h"
#include "VizoGridPtrList.h"

#include <vector>

class CDC;
class CWnd;
class CVizoGridCtrl;
class CVizoGridItem;

class CVizoGridRow : public CObject {
    DECLARE_SERIAL(CVizoGridRow)
    friend class CVizoGridCtrl;
    friend class CVizoGridItem;

public:
    enum : DWORD { RowFlagGroupGenerated = 0x100 };

    // A million rows are filled in one go: rows come from the small-object heap.
    static void* operator new(size_t cb) { return SmallHeapAlloc(cb); }
    static void operator delete(void* p, size_t cb) noexcept { SmallHeapFree(p, cb); }

    // A data row (the column count is not used).
    explicit CVizoGridRow(int nColumnsNum = 0, DWORD_PTR dwData = 0, int nBlockSize = 10);
    // A group row that may hold sub-rows (the name is not used).
    explicit CVizoGridRow(const CString& strName, DWORD_PTR dwData = 0, int nBlockSize = 10);
    ~CVizoGridRow() override;

    // Items
    void AddItem(CVizoGridItem* pItem);
    int GetItemCount() const { return static_cast<int>(m_arItems.size()); }
    // In a row filled by value, the item is made here when first asked for.
    CVizoGridItem* GetItem(int nColumn) const
    {
        if (nColumn < 0 || nColumn >= GetItemCount())
            return nullptr;
        CVizoGridItem* pItem = m_arItems.Item(static_cast<size_t>(nColumn));
        return pItem ? pItem : MakeItem(nColumn);
    }
    // Whether the item of that column exists yet (GetItem makes it).
    BOOL IsItemMade(int nColumn) const
    {
        return nColumn >= 0 && nColumn < GetItemCount() && m_arItems.Item(static_cast<size_t>(nColumn)) != nullptr;
    }
    // Sets the value as the item's SetValue does, without making the item.
    BOOL SetItemValue(int nColumn, const VARIANT& varValue, BOOL bRedraw = FALSE);
    // The value GetItem(nColumn) holds, without making the item; null when
    // the row has no such column. Reads only, so passes on several threads
    // may use it once MakeUnsetItem ran for the column.
    const CVizoGridValue* PeekItemValue(int nColumn) const;
    // Makes the item of a cell never set: a fresh item may hold a value of
    // its own.
    void MakeUnsetItem(int nColumn);
    // For passes over many rows: asks the cache for the item list early.
    void PrefetchItems() const { m_arItems.Prefetch(); }
    virtual CVizoGridItem* CreateItem(int nRow, int nColumn);
    virtual void FreeObject(CObject* pObject);
    // Puts pItem in the place of the item of that column, freeing the old one.
    virtual BOOL ReplaceItem(int nColumn, CVizoGridItem* pItem, BOOL bRedraw = FALSE);
    virtual void CopyFrom(const CVizoGridRow& src);
    virtual BOOL IsEnabledHook() const { return TRUE; }
    virtual CString GetItemsText() const;
    // The row's own text that a search can match; none in a plain row.
    virtual CString ClearText() const { return CString(); }
    // A generated group row's caption, "Group" for other group rows.
    virtual CString GetName() const;

    // Hierarchy
    BOOL AddSubItem(CVizoGridRow* pRow, BOOL bRedraw = TRUE);
    BOOL InsertSubItem(CVizoGridRow* pRow, CVizoGridRow* pAfter, BOOL bRedraw = TRUE, CVizoGridRow* pAtHead = nullptr);
    int GetSubItemsCount(BOOL bRecursive = FALSE) const;
    CVizoGridRow* GetSubItem(int nIndex) const;
    CVizoGridRow* GetParent() const { return m_pParent; }
    BOOL IsDescendantOf(const CVizoGridRow* pRow) const;
    virtual int GetHierarchyLevel() const;
    void SetParentRow(CVizoGridRow* pParent);
    void SetOwnerGrid(CVizoGridCtrl* pGrid);
    CVizoGridCtrl* GetOwnerList() const { return m_pGrid; }
    CVizoGridRow* FindRowById(int nId) const;
    CVizoGridRow* FindSubRowByData(DWORD_PTR dwData) const;
    void Expand(BOOL bExpand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsGroup() const { return m_bGroup; }
    void AllowSubItems(BOOL bAllow = TRUE) { m_bGroup = bAllow != 0; }
    virtual BOOL IsItemVisible() const;
    virtual BOOL IsFilteredOut() const;
    int GetLinesNumber() const { return m_nLines; }
    void SetLinesNumber(int nLines);
    int GetMultiLineChildren() const { return m_nMultiLineChildren; }

    // Marks
    void SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    void ToggleCheck() { SetCheck(m_nCheck ? 0 : 1); }
    virtual BOOL HasCheckBox() const;
    virtual BOOL HasExpandBox() const;
    BOOL IsSelected() const;
    void SetSelectedFlag(BOOL bSelected) { m_bSelected = bSelected != 0; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    virtual BOOL HasFlaggedItem() const;
    int GetRowId() const { return m_nIdRow; }
    const CRect& GetRect() const { return m_rect; }

    // Geometry (indent: hierarchy level times the grid's level offset)
    virtual CRect GetHierarchyAreaRect(int nIndent) const;
    virtual CRect GetExpandBoxRect(int nIndent) const;
    virtual CRect GetCheckBoxRect(int nIndent) const;
    virtual CRect GetNameRect(int nIndent) const;
    // Area: 0 expand box, 1 row, 2 item, 4 check box; -1 when the point misses.
    CVizoGridRow* HitTest(CPoint pt, int& nColumn, CVizoGridItem*& pItem, int& nArea);

    // Drawing (VizoGridItemDraw.cpp)
    virtual void OnFillBackground(CDC* pDC, CRect rect, BOOL bFullWidth = FALSE);
    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawRowHook(CDC* pDC, CRect rect) {}
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect);
    virtual void OnDrawRowMarker(CDC* pDC, CRect rect);
    virtual void OnDrawItems(CDC* pDC, CRect rect);
    // Printing (VizoGridCtrlPrint.cpp)
    virtual void OnPrintName(CDC* pDC, CRect rect);
    virtual void OnPrintItems(CDC* pDC, CRect rect);
    BOOL IsNameTruncated() const { return m_bNameTruncated; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL bEnable = TRUE) { m_bEnabled = bEnable != 0; }
    BOOL IsBold() const { return m_bBold; }
    void SetBold(BOOL bBold = TRUE) { m_bBold = bBold != 0; }
    void SetMarkerImage(BOOL bOn = TRUE) { m_bMarkerImage = bOn != 0; }

    // Events
    virtual void OnItemChanged(CVizoGridItem* pItem, int nRow, int nColumn);
    virtual BOOL OnDblClk(CPoint pt);
    virtual void OnPosSizeChanged(CRect rectOld) {}
    virtual void OnRowHookA(BOOL bExpand) {}
    virtual void OnRowHookH(CRect& rect) {}
    virtual void OnRowHookI(CVizoGridItem* pItem, CRect& rect) {}
    void Redraw();

    // ---- selection, keyboard and mouse
    virtual BOOL HasValueItems() const { return TRUE; }
    virtual BOOL OnClickValue(UINT nMessage, CPoint pt);
    virtual void OnRClickValue(CPoint pt, BOOL bSelChanged) {}
    virtual BOOL PushChar(UINT nChar);
    virtual void OnRowHookD(CPoint pt) {}
    virtual void OnRowHookE(CPoint pt) {}
    virtual void OnRowHookF(CVizoGridRow* pOld) {}
    virtual void OnRowHookG(CVizoGridRow* pNew) {}
    virtual CString GetAccValue() const;
    virtual CString GetAccDescription() const { return GetName(); }
    virtual CRect GetAccRect() const;
    BOOL IsInEdit() const { return m_bInEdit; }

    // ---- in-place editing (VizoGridItemEdit.cpp)
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual BOOL OnEndEdit();
    virtual BOOL OnUpdateValue();
    virtual BOOL CanEndEdit();
    virtual void SetEditStateTwo() { m_nEditState = 2; }
    int GetEditState() const { return m_nEditState; }
    virtual void OnEditLostFocus();
    virtual void OnCloseCombo();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual BOOL IsCurrentItemHook();
    virtual BOOL IsValueChanged(CWnd* pWnd);
    CWnd* GetInPlaceWnd() const;
    CWnd* GetInPlaceEditWnd() const;
    CWnd* GetInPlaceComboWnd() const;

    // ---- private clipboard format (VizoGridArchive.cpp)
    void Serialize(CArchive& ar) override;
    virtual void WriteToArchive(CArchive& ar);
    // bSkip reads every field and assigns none.
    virtual BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE);

protected:
    // A million of these are filled in one go: the lists cost a pointer
    // while empty, the flags are bits.
    // Made on demand by GetItem, hence mutable.
    CVizoGridItem* MakeItem(int nColumn) const;
    // Adds nColumns cells holding empty values (CreateRowWithValues).
    void AddValueCells(int nColumns);

    mutable CVizoGridCells m_arItems;
    CVizoGridPtrList<CVizoGridRow*> m_lstSubRows;
    CVizoGridCtrl* m_pGrid = nullptr;
    CVizoGridRow* m_pParent = nullptr;
    DWORD_PTR m_dwData = 0;
    CRect m_rect;
    int m_nIdRow = -1;
    int m_nLines = 1;
    int m_nMultiLineChildren = 0;
    int m_nCheck = 0;
    int m_nState1 = 1, m_nState2 = 1;
    DWORD m_dwFlags = 0;
    unsigned m_nEditState : 2 = 0;
    unsigned m_bInEdit : 1 = 0;
    unsigned m_bGroup : 1 = 0;
    unsigned m_bExpanded : 1 = 1;
    unsigned m_bSelected : 1 = 0;
    unsigned m_bOwnSubRows : 1 = 0;
    unsigned m_bNameTruncated : 1 = 0;
    unsigned m_bEnabled : 1 = 1;
    unsigned m_bBold : 1 = 0;
    unsigned m_bMarkerImage : 1 = 0;
};

// A row showing one caption across the whole width.
class CVizoGridCaptionRow : public CVizoGridRow {
    DECLARE_SERIAL(CVizoGridCaptionRow)
public:
    CVizoGridCaptionRow() : CVizoGridCaptionRow(CString()) {}
    void WriteToArchive(CArchive& ar) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE) override;
    explicit CVizoGridCaptionRow(const CString& strCaption, DWORD_PTR dwData = 0);
    CString GetCaption() const { return m_strCaption; }
    CString GetName() const override { return m_strCaption; }
    BOOL HasCheckBox() const override { return FALSE; }
    BOOL HasExpandBox() const override { return FALSE; }
    CRect GetHierarchyAreaRect(int) const override { return CRect(); }
    CRect GetExpandBoxRect(int) const override { return CRect(); }
    CRect GetCheckBoxRect(int) const override { return CRect(); }
    CRect GetNameRect(int nIndent) const override;
    void OnDrawName(CDC* pDC, CRect rect) override;
    void OnPrintName(CDC* pDC, CRect rect) override;
    BOOL HasValueItems() const override { return FALSE; }
    BOOL PushChar(UINT) override { return FALSE; }

protected:
    CString m_strCaption;
};
