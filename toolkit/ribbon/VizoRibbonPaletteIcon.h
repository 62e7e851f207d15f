// One cell of a gallery: an item (index 0 and up) or one of the three
// navigation buttons (-1 scroll up, -2 scroll down, -3 menu). An element
// of its own so that hit testing, highlighting, key tips, accessibility
// and popups treat items like any other element; its image, texts and
// drawing come from the owning gallery.
#pragma once

#include "VizoRibbonButton.h"

#include "Rect.h"
#include "String.h"

class CVizoRibbonPaletteButton;

class CVizoRibbonPaletteIcon : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteIcon)
    friend class CVizoRibbonPaletteButton;

public:
    explicit CVizoRibbonPaletteIcon(CVizoRibbonPaletteButton* pOwner = nullptr, int nIndex = 0);
    ~CVizoRibbonPaletteIcon() override;

    // ---- overrides, in slot order ----
    CWnd* GetAccHostWnd() override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CString GetDescription() const override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return TRUE; }
    BOOL IsCustomizableCommand() const override { return FALSE; }
    BOOL IsAutoRepeatMode(int& nDelay) const override;
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    BOOL AddToQuickAccessToolbar(CVizoRibbonQuickAccessToolbar& qat) override;
    UINT GetQuickAccessID() const override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL IgnoresMnemonic() const override;
    void OnLButtonDown(CPoint point) override;
    void OnHighlight(BOOL bHighlight) override;
    BOOL OnProcessKey(UINT nChar) override;
    void OnClick(CPoint point) override;

    // ---- added ----
    virtual CString GetText() const;

    // ---- not virtual ----
    BOOL IsScrollUpButton() const { return m_nIndex == -1; }
    BOOL IsScrollDownButton() const { return m_nIndex == -2; }
    BOOL IsMenuButton() const { return m_nIndex == -3; }
    BOOL IsNavigationButton() const { return m_nIndex < 0; }
    int GetIndex() const { return m_nIndex; }
    int GetImageIndex() const { return m_nImageIndex; }
    void SetImageIndex(int nImageIndex) { m_nImageIndex = nImageIndex; }
    CVizoRibbonPaletteButton* GetOwner() const { return m_pOwner; }
    BOOL IsFirstInRow() const { return m_bIsFirstInRow; }
    BOOL IsLastInRow() const { return m_bIsLastInRow; }
    BOOL IsFirstRow() const { return m_bIsFirstRow; }
    BOOL IsLastRow() const { return m_bIsLastRow; }
    void ClearEdgeFlags() { m_bIsFirstInRow = m_bIsLastInRow = m_bIsFirstRow = m_bIsLastRow = FALSE; }
    void SetEdgeFlags(BOOL bFirstInRow, BOOL bLastInRow, BOOL bFirstRow, BOOL bLastRow);
    BOOL GetCheck() const { return m_bIsCheckBoxChecked; }
    // Here and in the original; then every same-id gallery's icon at the
    // same position follows, unless the value came from one of them.
    void SetCheck(BOOL bCheck, BOOL bRedraw = TRUE);
    CRect GetCheckBoxRect() const { return m_rectCheck; }
    void RecalcCheckRect();
    // The item's own text and description (the combo gallery's rows).
    void SetItemText(LPCTSTR lpszText) { m_strText = lpszText != nullptr ? lpszText : L""; }
    void SetItemDescription(LPCTSTR lpszText) { m_strDescription = lpszText != nullptr ? lpszText : L""; }
    const CString& GetItemDescription() const { return m_strDescription; }

    // ---- fields ----
    int m_nIndex = 0;
    int m_nImageIndex = 0;
    CVizoRibbonPaletteButton* m_pOwner = nullptr;
    BOOL m_bIsFirstInRow = FALSE;
    BOOL m_bIsLastInRow = FALSE;
    BOOL m_bIsFirstRow = FALSE;
    BOOL m_bIsLastRow = FALSE;
    BOOL m_bIsCheckBoxChecked = FALSE;
    CRect m_rectCheck;
};
