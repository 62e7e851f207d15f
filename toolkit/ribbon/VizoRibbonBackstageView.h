// The ribbon's backstage view: a window over the frame's client area that
// the ribbon opens. It tells the frame's implementation object when it
// opens and closes, and deletes itself with its window.
#pragma once

#include "VizoWnd.h"

class CVizoRibbonBar;

class CVizoRibbonBackstageView : public CVizoWnd {
    DECLARE_DYNCREATE(CVizoRibbonBackstageView)
public:
    CVizoRibbonBackstageView() = default;

    // Over the ribbon's frame. FALSE on failure (the object is then the
    // caller's to delete).
    virtual BOOL Create(CVizoRibbonBar* pRibbon);
    // Its rectangle in the frame's client coordinates: the whole client area.
    virtual CRect CalcRect() const;
    CVizoRibbonBar* GetRibbonBar() const { return m_pRibbon; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    CVizoRibbonBar* m_pRibbon = nullptr;
    HWND m_hFrame = nullptr;
};
