// The small window that follows the cursor while a caption tab is dragged
// out of the ribbon; it shows the tab.
#pragma once

#include "Wnd.h"

class CVizoRibbonCaptionMDITab;

class CVizoRibbonCaptionTabDragWnd : public CWnd {
public:
    CVizoRibbonCaptionTabDragWnd() = default;
    ~CVizoRibbonCaptionTabDragWnd() override;

    virtual BOOL Create(CVizoRibbonCaptionMDITab* pTab);
    // Centres the window on the screen point and shows it without activation.
    void MoveToCursor(CPoint ptScreen);

    CVizoRibbonCaptionMDITab* m_pTab = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaintTab();
};
