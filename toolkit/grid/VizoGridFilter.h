// The grid's filters beyond the filter bar's texts: the per-column value
// filter (allowed cell texts) and the filter bar's windows.
#pragma once

#include "VizoButton.h"
#include "VizoEdit.h"

#include "String.h"

#include <map>
#include <memory>
#include <vector>

class CVizoGridCtrl;
class CVizoGridRow;

// One column's entry of the value filter.
struct VIZO_FILTER_COLUMN_INFO {
    int nColumn = -1;
    CString strText;
    BOOL bAll = TRUE;                 // every value passes
    std::vector<CString> lstValues;   // the allowed texts otherwise
    void Reset()
    {
        nColumn = -1;
        strText.Empty();
        bAll = TRUE;
        lstValues.clear();
    }
};

class CVizoGridFilter : public CObject {
public:
    CVizoGridFilter() = default;
    ~CVizoGridFilter() override = default;

    // The column's entry, made with defaults when absent (after dropping
    // every other entry when the filter holds one column only).
    virtual VIZO_FILTER_COLUMN_INFO* GetColumnInfo(int nColumn);
    // TRUE hides the row: not a group row, an item in the entry's column,
    // not all values allowed, and the item's label not among the allowed.
    virtual BOOL FilterRow(CVizoGridRow* pRow, VIZO_FILTER_COLUMN_INFO* pInfo);
    // Takes pInfo (a default entry when null).
    void SetColumnInfo(int nColumn, VIZO_FILTER_COLUMN_INFO* pInfo);
    void RemoveColumnInfo(int nColumn) { m_mapColumns.erase(nColumn); }
    void RemoveAll() { m_mapColumns.clear(); }
    const std::map<int, std::unique_ptr<VIZO_FILTER_COLUMN_INFO>>& GetColumns() const { return m_mapColumns; }
    void SetSingleColumn(BOOL bSingle) { m_bSingleColumn = bSingle; }

    // A filter callback that hides a row when any entry hides it; the
    // callback's value is the filter.
    static BOOL FilterCallback(CVizoGridRow* pRow, LPARAM lParam);

private:
    std::map<int, std::unique_ptr<VIZO_FILTER_COLUMN_INFO>> m_mapColumns;
    BOOL m_bSingleColumn = FALSE;
};

// One filter-bar box: passes its text to the grid on every change.
class CVizoGridFilterEdit : public CVizoEdit {
public:
    CVizoGridFilterEdit(CVizoGridCtrl* pGrid, int nColumn) : m_pGrid(pGrid), m_nColumn(nColumn) {}
    int GetColumn() const { return m_nColumn; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnChange();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    CVizoGridCtrl* m_pGrid;
    int m_nColumn;
};

// The clear button at the left end of the filter bar (command 101): the
// toolkit's clear cross on the theme's browse-button face.
class CVizoFilterClearButton : public CVizoButton {
public:
    static constexpr UINT kCommandId = 101;
    // The cross, and a light copy of it for dark faces.
    void LoadImages();
    const CVizoToolBarImages& GetImages() const { return m_Images; }
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override {}
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override {}

protected:
    CVizoToolBarImages m_Images;
    CVizoToolBarImages m_ImagesLight;
};
