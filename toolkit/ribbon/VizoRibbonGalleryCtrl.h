// A window that may host an owner-draw gallery and draws its items: the
// gallery asks it for every item it shows while the window is its host.
#pragma once

#include "Wnd.h"

#include "Rect.h"

class CVizoRibbonPaletteButton;
class CVizoRibbonPaletteIcon;

class CVizoRibbonGalleryCtrl : public CWnd {
    DECLARE_DYNAMIC(CVizoRibbonGalleryCtrl)

public:
    CVizoRibbonGalleryCtrl() = default;
    ~CVizoRibbonGalleryCtrl() override = default;

    // Draws one owner-draw item of the hosted gallery; nothing by default.
    virtual void OnDrawGalleryItem(CDC* /*pDC*/, CRect /*rectIcon*/, int /*nIconIndex*/,
                                   CVizoRibbonPaletteIcon* /*pIcon*/, COLORREF /*clrText*/)
    {
    }
};
