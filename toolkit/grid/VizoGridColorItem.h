// A colour cell: its value is the colour (VT_I4, -1 automatic) and its text
// six hexadecimal digits after a square of the colour. It is edited as hex
// digits in a masked editor, or picked from the colour popup of its
// in-cell button (VizoGridColorPopup.h).
#pragma once

#include "VizoGridItem.h"

#include <vector>

class CVizoGridColorPopup;

class CVizoGridColorItem : public CVizoGridItem {
    DECLARE_SERIAL(CVizoGridColorItem)
public:
    void WriteToArchive(CArchive& ar) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE) override;
    explicit CVizoGridColorItem(COLORREF clr = static_cast<COLORREF>(-1), DWORD_PTR dwData = 0);
    ~CVizoGridColorItem() override;

    COLORREF GetColor() const { return m_clrColor; }
    // Stores the colour, mirrors it into the value, redraws the cell and
    // shows the new text in an open editor.
    void SetColor(COLORREF clr);
    void SetAutomaticText(LPCTSTR lpszText) { m_strAutoColor = lpszText ? lpszText : L""; m_bLabelDirty = TRUE; }
    CString GetAutomaticText() const { return m_strAutoColor; }
    void ShowAutomaticText(BOOL bShow) { m_bShowAutoText = bShow; m_bLabelDirty = TRUE; }
    // The colour the automatic choice stands for (-1: the window text colour).
    void SetAutomaticColor(COLORREF clr) { m_clrAutoColor = clr; }
    COLORREF GetAutomaticColor() const;
    void SetOtherColorText(LPCTSTR lpszText) { m_strOtherColor = lpszText ? lpszText : L""; }
    // The popup's colours (empty: its default palette) and columns.
    void SetPalette(const std::vector<COLORREF>& arColors) { m_arColors = arColors; }
    void SetColumnsNumber(int nColumns) { m_nColumnsNumber = nColumns; }
    CVizoGridColorPopup* GetColorPopup() const { return m_pPopup; }
    BOOL IsButtonPressed() const { return m_bButtonPressed; }

    CString FormatItem() override;
    // The square, then the base look with the text after it (VizoGridItemDraw.cpp).
    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnPrintValue(CDC* pDC, CRect rect) override; // VizoGridCtrlPrint.cpp
    // Draws the colour square; FALSE leaves it to the item (and the popup's boxes to the popup).
    virtual BOOL OnDrawColorBox(CDC* pDC, CRect rect, COLORREF clr, BOOL bAutomatic, BOOL bFirst, BOOL bSecond)
    {
        return FALSE;
    }

    // Editing as six hexadecimal digits; the popup from the in-cell button.
    BOOL OnEdit(LPPOINT lptClick) override;
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;
    BOOL OnUpdateValue() override;
    void OnButtonClick(CPoint pt) override;
    void DestroyInPlaceControls() override;
    // While the popup is open the cell keeps the selection.
    BOOL CanSelect() const override { return m_pPopup == nullptr; }
    BOOL IsValueChanged(const CVizoGridItem* pOther) const override;
    CRect GetAccRect() const override;
    // The popup closed: forgets it (CVizoGridCtrl::CloseColorPopup).
    void OnPopupClosed();

protected:
    COLORREF m_clrColor = static_cast<COLORREF>(-1);
    COLORREF m_clrAutoColor = static_cast<COLORREF>(-1);
    CString m_strAutoColor;
    CString m_strOtherColor;
    std::vector<COLORREF> m_arColors;
    int m_nColumnsNumber = 5;
    BOOL m_bShowAutoText = FALSE;
    BOOL m_bButtonPressed = FALSE;
    CVizoGridColorPopup* m_pPopup = nullptr;
};
