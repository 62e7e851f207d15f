// The first button of the tab-row group: minimises the ribbon to its tabs
// and restores it (hidden in auto-hide mode).
#pragma once

#include "VizoRibbonButton.h"

class CDC;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoRibbonCommandsListBox;
class CVizoRibbonBar;

class CVizoRibbonMinimizeButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMinimizeButton)
public:
    CVizoRibbonMinimizeButton();
    explicit CVizoRibbonMinimizeButton(CVizoRibbonBar* pRibbon);
    ~CVizoRibbonMinimizeButton() override;

    CSize GetSize(CDC* pDC) override;
    CSize GetImageSize(RibbonImageType type) const override;
    void DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage) override;
    int AddToListBox(CVizoRibbonCommandsListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CVizoGridRow* AddToGrid(CVizoGridCtrl* /*pGrid*/, CVizoGridRow* /*pParentRow*/) override { return nullptr; }
    void OnClick(CPoint point) override;

    CVizoRibbonBar* m_pRibbon = nullptr;
};
