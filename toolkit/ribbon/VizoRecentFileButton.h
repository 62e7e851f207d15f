// One entry of the application menu's recent files list: a numbered file
// name whose tooltip is the full path, optionally with a pin in its
// menu-arrow place that keeps the file at the top of the list.
#pragma once

#include "VizoRibbonButton.h"

#include "Rect.h"

class CVizoRecentFileButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRecentFileButton)
public:
    CVizoRecentFileButton();
    ~CVizoRecentFileButton() override;

    // ---- overrides, in slot order ----
    CString GetToolTipText() const override;
    BOOL IsDroppedDown() const override { return FALSE; }
    CSize GetRegularSize(CDC* pDC) override;
    BOOL HasPin() const override { return m_bIsPinnable; }
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    // Entries are never search results.
    BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults, int nMaxResults,
                       BOOL bDescription, BOOL bAll) override
    {
        return FALSE;
    }
    int DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags,
                   COLORREF clrText = static_cast<COLORREF>(-1)) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    int GetDropDownImageWidth() const override;
    BOOL NotifyCommand(BOOL bWithDelay = FALSE) override;
    COLORREF OnFillBackground(CDC* pDC) override;
    void OnDrawBorder(CDC* pDC) override;
    void OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow) override;
    void OnMouseMove(CPoint point) override;
    void OnAfterChangeRect(CDC* pDC) override;

    // The pin area (the menu-arrow place) is under the point.
    BOOL IsOnPin(CPoint point) const;
    void SetPinnable(BOOL bSet = TRUE) { m_bIsPinnable = bSet; }
    BOOL IsPinnable() const { return m_bIsPinnable; }
    void SetPinned(BOOL bSet = TRUE) { m_bIsPinned = bSet; }
    BOOL IsPinned() const { return m_bIsPinned; }

    BOOL m_bIsPinnable = FALSE;
    BOOL m_bIsPinned = FALSE;
    // The pin is drawn for a dark background; the visual manager clears it
    // while it fills the entry on a light colour.
    BOOL m_bLightPin = TRUE;
    // The pin area and whether the mouse is over it (the visual manager
    // fills and frames it).
    CRect m_rectPin;
    BOOL m_bPinHighlighted = FALSE;

protected:
    void UpdatePinRect();
};
