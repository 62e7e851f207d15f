// The coloured band above the tabs of one context's categories. A click
// activates the context's first category; for accessibility it holds
// those categories' tabs.
#pragma once

#include "VizoRibbonButton.h"

#include "Array.h"
#include "String.h"

class CDC;
class CVizoRibbonCategory;

class CVizoRibbonContextCaption : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonContextCaption)
public:
    CVizoRibbonContextCaption(LPCTSTR lpszName = nullptr, UINT uiID = 0, int clrContext = 0);
    ~CVizoRibbonContextCaption() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonUp(CPoint point) override;

    UINT GetContextID() const { return m_uiID; }
    int GetColor() const { return m_nContextColor; }
    void SetColor(int nColor) { m_nContextColor = nColor; }
    int GetRightTabX() const { return m_nRightTabX; }
    void GetVisibleCategories(CArray<CVizoRibbonCategory*, CVizoRibbonCategory*>& arCategories) const;
    int GetVisibleCategoryCount() const;
    int GetCaptionIndex() const;

    UINT m_uiID = 0;
    // 0 none, 1 to 7 the context colours.
    int m_nContextColor = 0;
    // The left edge of the context's first tab, and the right edge of its
    // last (-1 while that tab is cut short); written by the bar's layout.
    int m_nLeftTabX = 0;
    int m_nRightTabX = -1;
};
