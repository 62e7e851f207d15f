// The accessibility container of the visible category tabs ("Ribbon
// Tabs"). It borrows the tabs: its destruction leaves them alive.
#pragma once

#include "VizoRibbonButtonsGroup.h"

#include <vector>

class CVizoRibbonCategory;

class CVizoRibbonTabsGroup : public CVizoRibbonButtonsGroup {
    DECLARE_DYNCREATE(CVizoRibbonTabsGroup)
public:
    CVizoRibbonTabsGroup();
    ~CVizoRibbonTabsGroup() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

    // The tabs of the categories that are visible, not masked and placed.
    void UpdateTabs(const std::vector<CVizoRibbonCategory*>& arCategories);
};
