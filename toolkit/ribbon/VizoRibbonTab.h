// The element that shows a category's name in the tab row. The bar places
// it (width, truncation); it activates its category, opens it as a popup
// while the ribbon is minimised and toggles minimising on a double click.
#pragma once

#include "VizoBaseRibbonElement.h"

#include "Rect.h"
#include "String.h"

class CDC;
class CVizoRibbonCategory;

class CVizoRibbonTab : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonTab)
public:
    CVizoRibbonTab();
    ~CVizoRibbonTab() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    // The category's name while the tab is cut short, else nothing.
    CString GetToolTipText() const override;
    // The bar sizes the tabs.
    CSize GetRegularSize(CDC* /*pDC*/) override { return CSize(0, 0); }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void Redraw() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    BOOL IsToolTipUnderRibbon() const override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    void OnAccDefaultAction() override;

    CVizoRibbonCategory* GetCategory() const { return m_pCategory; }
    int GetContextColor() const;
    void SetContextColor(int nColor);
    BOOL IsSelected() const;

    // The category the tab belongs to (also its parent category).
    CVizoRibbonCategory* m_pCategory = nullptr;
    BOOL m_bIsTruncated = FALSE;
    // The width the tab needs, kept by the bar's tab-row layout.
    int m_nFullWidth = 0;
};
