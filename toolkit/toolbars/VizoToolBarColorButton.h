// One cell of a colour bar: a colour box, the Automatic button (text and a
// box), the Other button (text), the document-colours label, or the cell
// beside the Other button that shows the current colour.
#pragma once

#include "VizoToolbarButton.h"

class CVizoColorBar;

class CVizoToolBarColorButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoToolBarColorButton)
public:
    CVizoToolBarColorButton();
    CVizoToolBarColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCTSTR lpszColorName,
                            BOOL bHighlight = FALSE, BOOL bIsDocument = FALSE, BOOL bIsOtherColor = FALSE);
    // The document colours' label.
    CVizoToolBarColorButton(LPCTSTR lpszColorName, BOOL bIsDocument = FALSE);
    ~CVizoToolBarColorButton() override;

    // ---- overrides, in slot order ----
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    BOOL GetToolTipText(CWnd* pWnd, TOOLINFO* pTI) override;

    COLORREF GetColor() const { return m_Color; }
    // The text the tooltip and the accessible name give: the button text,
    // or the colour's name for a plain cell.
    CString GetColorText() const;
    BOOL IsPlainCell() const { return !m_bIsAutomatic && !m_bIsOther && !m_bIsLabel; }
    // Draws a colour box through the bar's and the owners' hooks, else a
    // filled, framed box.
    void DrawColorBox(CDC* pDC, const CRect& rect, BOOL bIsAutomatic, BOOL bChecked);

    // ---- fields, in declared order ----
    COLORREF m_Color = 0;
    BOOL m_bHighlight = FALSE; // the current colour: drawn checked
    BOOL m_bIsAutomatic = FALSE;
    BOOL m_bIsOther = FALSE;
    BOOL m_bIsLabel = FALSE;
    BOOL m_bIsDocument = FALSE;
    BOOL m_bIsOtherColor = FALSE;
    CVizoColorBar* m_pParentBar = nullptr;
};
