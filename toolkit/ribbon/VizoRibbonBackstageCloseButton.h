// The close glyph at the left of the caption band while the backstage view
// is open; the frame handles its click.
#pragma once

#include "VizoRibbonButton.h"
#include "VizoToolBarImages.h"

#include "Rect.h"

class CDC;
class CVizoGridCtrl;
class CVizoGridRow;
class CVizoRibbonCommandsListBox;

class CVizoRibbonBackstageCloseButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonBackstageCloseButton)
public:
    explicit CVizoRibbonBackstageCloseButton(CVizoToolBarImages* pImages = nullptr);
    ~CVizoRibbonBackstageCloseButton() override;

    BOOL IsBackstageViewCloseButton() const override { return TRUE; }
    int AddToListBox(CVizoRibbonCommandsListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CVizoGridRow* AddToGrid(CVizoGridCtrl* /*pGrid*/, CVizoGridRow* /*pParentRow*/) override { return nullptr; }
    void OnDraw(CDC* pDC) override;

    // The source list re-tinted from white to grey, once.
    void PrepareImages();

    CVizoToolBarImages* m_pImages = nullptr;
    CVizoToolBarImages m_ImagesRetinted;
    CRect m_rectBand;
};
