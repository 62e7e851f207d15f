// The undo button: a gallery whose items are the texts of the actions that
// can be undone, one a row. Moving down the list lights every action from
// the top to the one under the mouse, and the label below the list tells
// how many a click will undo. The action count mirrors into same-id copies.
#pragma once

#include "VizoRibbonPaletteButton.h"

#include "String.h"

class CVizoRibbonUndoLabel;

class CVizoRibbonUndoButton : public CVizoRibbonPaletteButton {
    DECLARE_DYNCREATE(CVizoRibbonUndoButton)
public:
    CVizoRibbonUndoButton();
    // Null texts take the toolkit's "Cancel", "Undo 1 Action", "Undo %d Actions".
    CVizoRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                          LPCTSTR lpszCancelText = nullptr, LPCTSTR lpszSingleText = nullptr,
                          LPCTSTR lpszMultipleText = nullptr);
    ~CVizoRibbonUndoButton() override;

    // ---- overrides, in slot order ----
    BOOL HasMenu() const override { return TRUE; }
    void OnShowPopupMenu() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    LRESULT NotifyHighlightListItem(int nIndex) override;
    void OnClick(CPoint point) override;
    void SetMenuLook(BOOL bListLook, BOOL bHighlightImageOnly = FALSE) override;
    CSize GetIconSize() const override { return m_sizeMaxText; }
    BOOL OnClickPaletteSubItem(CVizoRibbonButton* pButton, CVizoRibbonPanelMenuBar* pMenuBar) override;
    void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CVizoRibbonPaletteIcon* pIcon,
                           COLORREF clrText) override;

    // Here and in the original, recursively.
    void SetActionNumber(int nActionNumber);
    int GetActionNumber() const { return m_nActionNumber; }
    void AddUndoAction(LPCTSTR lpszLabel);
    void CleanUpUndoList();
    const CStringArray& GetActions() const { return m_arLabels; }
    // The label text for a count: cancel (0 or less), single, multiple.
    CString GetLabelText(int nCount) const;

    CString m_strCancel;
    CString m_strUndoOne;
    CString m_strUndoFmt;
    int m_nActionNumber = -1;
    CStringArray m_arLabels;
    CSize m_sizeMaxText;

protected:
    void CommonInit(LPCTSTR lpszCancelText, LPCTSTR lpszSingleText, LPCTSTR lpszMultipleText);
};
