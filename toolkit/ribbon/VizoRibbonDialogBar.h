// A docking pane whose client area is a ribbon bar with one category,
// "Main", laid out vertically: panels stacked top to bottom that scroll
// vertically. The application adds panels to the category after creation.
#pragma once

#include "VizoDockingControlBar.h"
#include "VizoRibbonBar.h"

class CVizoRibbonCategory;

class CVizoRibbonDialogBar : public CVizoDockingControlBar {
    DECLARE_DYNCREATE(CVizoRibbonDialogBar)
public:
    // pRibbonClass: the application's own ribbon bar class (null: the
    // built-in one; a class that is not a ribbon bar is ignored).
    explicit CVizoRibbonDialogBar(CRuntimeClass* pRibbonClass = nullptr);
    ~CVizoRibbonDialogBar() override;

    // The ribbon in use: the custom one when there is one.
    CVizoRibbonBar* GetRibbonBar() { return m_pCustomRibbon != nullptr ? m_pCustomRibbon : &m_wndRibbon; }
    CVizoRibbonCategory* GetCategory() const { return m_pCategory; }
    // Image list resource ids of the category (0: none); set before creation.
    UINT m_uiSmallImagesResID = 0;
    UINT m_uiLargeImagesResID = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateDialogBar(LPCREATESTRUCT lpCreateStruct);
    void OnSizeDialogBar(UINT nType, int cx, int cy);

    CVizoRibbonBar m_wndRibbon;
    CVizoRibbonBar* m_pCustomRibbon = nullptr;
    CVizoRibbonCategory* m_pCategory = nullptr;
};
