// A passive ribbon element that shows a position within a range as a
// filled bar, or in infinite mode a block whose place follows the position.
#pragma once

#include "VizoBaseRibbonElement.h"

class CVizoRibbonProgressBar : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonProgressBar)
public:
    CVizoRibbonProgressBar();
    CVizoRibbonProgressBar(UINT nID, int nWidth = 100, int nHeight = 22, BOOL bIsVertical = FALSE);
    ~CVizoRibbonProgressBar() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    BOOL IsCustomizableCommand() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL CanBeStretchedVertically() const override { return FALSE; }
    BOOL QueryElements(const CStringArray&, CVizoRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL FillsGroupHeight() const override { return FALSE; }
    BOOL CanDrawDefaultImage() const override { return FALSE; }

    // ---- its own ----
    void SetRange(int nMin, int nMax) { m_nMin = nMin; m_nMax = nMax; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetInfiniteMode(BOOL bSet = TRUE) { m_bInfiniteMode = bSet; }
    BOOL IsInfiniteMode() const { return m_bInfiniteMode; }
    BOOL IsVertical() const { return m_bIsVertical; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Drawn vertically: vertical outside the quick access toolbar.
    BOOL IsVert() const { return m_bIsVertical && !IsQuickAccessToolbarMode(); }

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nWidth = 100;
    int m_nHeight = 22;
    BOOL m_bInfiniteMode = FALSE;
    BOOL m_bIsVertical = FALSE;
};
