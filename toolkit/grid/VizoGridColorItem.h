// A colour cell: its value is the colour (VT_I4, -1 automatic) and its text
// six hexadecimal digits. Drawing the square, the hexadecimal editor and the
// colour popup come with the item kinds' drawing and editing.
#pragma once

#include "VizoGridItem.h"

class CVizoGridColorItem : public CVizoGridItem {
    DECLARE_SERIAL(CVizoGridColorItem)
public:
    void WriteToArchive(CArchive& ar) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE) override;
    explicit CVizoGridColorItem(COLORREF clr = static_cast<COLORREF>(-1), DWORD_PTR dwData = 0);

    COLORREF GetColor() const { return m_clrColor; }
    // Stores the colour, mirrors it into the value and redraws the cell.
    void SetColor(COLORREF clr);
    void SetAutomaticText(LPCTSTR lpszText) { m_strAutoColor = lpszText ? lpszText : L""; m_bLabelDirty = TRUE; }
    void ShowAutomaticText(BOOL bShow) { m_bShowAutoText = bShow; m_bLabelDirty = TRUE; }

    CString FormatItem() override;
    // A swatch of the colour before the text (VizoGridItemDraw.cpp).
    void OnDrawValue(CDC* pDC, CRect rect) override;

protected:
    COLORREF m_clrColor = static_cast<COLORREF>(-1);
    CString m_strAutoColor;
    CString m_strOtherColor;
    int m_nColumnsNumber = 5;
    BOOL m_bShowAutoText = FALSE;
};
