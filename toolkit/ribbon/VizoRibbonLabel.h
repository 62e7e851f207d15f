// A text-only ribbon element: a caption in a panel, a word-wrapped text
// that takes the full panel height (multi-line), a bold group caption in a
// gallery popup or a bold menu-style caption.
#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonLabel : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLabel)
public:
    CVizoRibbonLabel() = default;
    explicit CVizoRibbonLabel(LPCTSTR lpszText, BOOL bIsMultiLine = FALSE);
    ~CVizoRibbonLabel() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    BOOL IsCustomizableCommand() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    int AddToListBox(CVizoRibbonCommandsListBox*, BOOL) override { return -1; }
    CVizoGridRow* AddToGrid(CVizoGridCtrl*, CVizoGridRow*) override { return nullptr; }
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    void GetElementsByName(LPCTSTR, CVizoRibbonElementArray&) override {}
    BOOL QueryElements(const CStringArray&, CVizoRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnLButtonUp(CPoint) override {}

    BOOL IsMultiLine() const { return m_bIsAlwaysLarge; }
    BOOL IsPaletteCaption() const { return m_bIsPaletteCaption; }
    void SetPaletteCaption(BOOL bSet = TRUE) { m_bIsPaletteCaption = bSet; }

    BOOL m_bIsPaletteCaption = FALSE;

protected:
    BOOL IsBoldCaption() const;
};
