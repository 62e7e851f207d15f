// The themed header control; and the property list's and editable list
// box's pieces the visual manager reads.
#pragma once

#include "Afx.h"
#include "HeaderCtrl.h"
#include "VizoPropertyListCtrl.h"
#include "Wnd.h"

#include <map>

// The themed header: background, borders (pressed, hot), texts, images,
// bitmaps, check boxes and sort arrows all drawn by the visual manager;
// per-column sort marks (one or several), text colours and top alignment;
// headers of several text lines.
class CVizoHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CVizoHeaderCtrl)
public:
    CVizoHeaderCtrl();
    ~CVizoHeaderCtrl() override;

    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);
    virtual void OnDraw(CDC* pDC);

    // A negative column clears every mark; otherwise the marks go unless
    // bAdd and multiple sort both hold, and the column takes its own.
    void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // 1 ascending, -1 descending, 0 none.
    int GetColumnState(int iColumn) const;
    COLORREF GetColumnTextColor(int iColumn) const;
    BOOL IsColumnTopAligned(int iColumn) const;
    void SetTextLines(int nLines, BOOL bWordBreak = TRUE);
    int GetTextLines() const { return m_nTextLines; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetHotItem() const { return m_nHighlightedItem; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    void SetColumnTextColor(int iColumn, COLORREF clr) { m_mapColumnsTextColors[iColumn] = clr; }
    void SetColumnTopAligned(int iColumn, BOOL bTop);

    void InitHeader();
    // Selects the header's font into the DC; answers the one it replaced.
    HFONT SelectFont(CDC* pDC);
    void UpdateLineHeight();

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bDialogColors = FALSE; // takes the dialog's button colours
    // Set by the header while it draws its hot item.
    BOOL m_bDrawingHotItem = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    std::map<int, int> m_mapColumnsStatus;
    std::map<int, COLORREF> m_mapColumnsTextColors;
    std::map<int, int> m_mapColumnsTopAligned;
    BOOL m_bIsMousePressed = FALSE;
    BOOL m_bPrinting = FALSE;
    BOOL m_bMultipleSort = FALSE;
    BOOL m_bAscending = TRUE;
    int m_nHighlightedItem = -1;
    BOOL m_bTracked = FALSE;
    BOOL m_bIsDlgControl = FALSE;
    HFONT m_hFont = nullptr;
    int m_nTextLines = 1;
    BOOL m_bWordBreak = TRUE;
    int m_nLineHeight = -1;

private:
    void Redraw();
};

class CVizoProp : public CObject {
public:
    BOOL IsEnabled() const { return m_bEnabled; }
    // A property without a value is a group-like entry.
    BOOL HasValue() const { return m_bHasValue; }
    BOOL m_bEnabled = TRUE;
    BOOL m_bHasValue = TRUE;
};

