// The Office 2019 look: the Office 2016 styles, with only the frame caption
// in the coloured band; the ribbon's tab row shares the panel background and
// the active tab is underlined in the accent.
#pragma once

#include "VizoVisualManager2016.h"

class CVizoVisualManager2019 : public CVizoVisualManager2016 {
    DECLARE_DYNCREATE(CVizoVisualManager2019)
public:
    CVizoVisualManager2019();
    ~CVizoVisualManager2019() override;

    BOOL IsCaptionAreaColored() override;
    // The image keeps to the caption row, unless the ribbon is folded to its tab row.
    void AdjustRibbonBackgroundImageRect(CVizoRibbonBar* pBar, CRect& rect) override;
    void OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient) override;
    void OnDrawRibbonCategory(CDC* pDC, CVizoRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CVizoRibbonTab* pTab, BOOL bActive) override;
    int OnDrawRibbonMinimizeButton(CDC* pDC, CVizoRibbonMinimizeButton* pButton, BOOL bMinimized) override;
    COLORREF GetRibbonMainButtonTextColor(CVizoRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButton(CDC* pDC, CVizoRibbonMainButton* pButton) override;
    COLORREF OnFillRibbonButton(CDC* pDC, CVizoRibbonButton* pButton) override;
    BOOL IsRibbonTabTextBold() override;
    // The full rule: the open active tab, a hot tab and a dropped-down tab.
    BOOL IsRibbonTabTextBold(CVizoRibbonTab* pTab, BOOL bActive);
    void OnDrawRibbonMainButtonLabel(CDC* pDC, CVizoRibbonMainButton* pButton, CRect rect,
                                     const CString& strLabel) override;
    COLORREF OnDrawRibbonContextCaption(CDC* pDC, CVizoRibbonContextCaption* pContextCaption) override;
};
