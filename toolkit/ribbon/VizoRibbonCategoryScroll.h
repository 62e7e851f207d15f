// One of the two buttons that scroll a category's panels when they do not
// fit; the pressed button repeats until the end is reached.
#pragma once

#include "VizoRibbonButton.h"

class CDC;

class CVizoRibbonCategoryScroll : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCategoryScroll)
public:
    CVizoRibbonCategoryScroll();
    ~CVizoRibbonCategoryScroll() override;

    BOOL IsAutoRepeatMode(int& nDelay) const override;
    // One scroll step; FALSE when nothing moved (the repetition stops).
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnMouseMove(CPoint point) override;
    void OnClick(CPoint point) override;

    BOOL IsLeftScroll() const { return m_bIsLeft; }
    BOOL IsVertical() const { return m_bIsVertical; }
    void SetParentCategoryOf(class CVizoRibbonCategory* pCategory) { m_pOwnerCategory = pCategory; }
    CVizoRibbonCategory* GetOwnerCategory() const { return m_pOwnerCategory; }

    // TRUE: the left (top) button, toward the first panel.
    BOOL m_bIsLeft = FALSE;
    BOOL m_bIsVertical = FALSE;
    CVizoRibbonCategory* m_pOwnerCategory = nullptr;
};
