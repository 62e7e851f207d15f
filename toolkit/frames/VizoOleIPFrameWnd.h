// The toolkit's in-place frame of a server document edited inside a
// container: the platform's in-place frame with the toolkit's frame
// implementation, dock manager and menus. Its bars dock in the container's
// frame through a wrapper (CVizoOleCntrFrameWnd).
#pragma once

#include "VizoOleInPlaceFrameT.h"

class CVizoOleIPFrameWnd : public CVizoOleInPlaceFrameT<COleIPFrameWnd, false> {
    DECLARE_DYNCREATE(CVizoOleIPFrameWnd)
public:
    CVizoOleIPFrameWnd() = default;

    // Hooks for derived frames.
    virtual BOOL OnDrawMenuLogo(CDC* /*pDC*/, CVizoPopupMenu* /*pMenu*/, const CRect& /*rectLogo*/) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject* /*pButton*/, void* /*pTI*/) { return FALSE; }
    virtual void OnClosingPopupMenuHook(CVizoPopupMenu* /*pPopup*/) {}
    virtual CSize GetMenuLogoSize() const { return CSize(-1, -1); }
    virtual void OnRibbonHook() {}
    virtual BOOL OnTearOffMenu(CVizoPopupMenu* /*pMenuPopup*/, CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnCloseMiniFrame(CWnd* /*pMiniFrame*/) { return TRUE; }
};
