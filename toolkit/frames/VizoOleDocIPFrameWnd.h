// The toolkit's in-place frame of a document-object server: the same design
// as CVizoOleIPFrameWnd over the platform's document in-place frame; it
// always deactivates its menus and lays out without adjusting the docking
// layout first.
#pragma once

#include "VizoOleInPlaceFrameT.h"

class CVizoOleDocIPFrameWnd : public CVizoOleInPlaceFrameT<COleDocIPFrameWnd, true> {
    DECLARE_DYNCREATE(CVizoOleDocIPFrameWnd)
public:
    CVizoOleDocIPFrameWnd() = default;

    // Hooks for derived frames.
    virtual BOOL OnDrawMenuLogo(CDC* /*pDC*/, CVizoPopupMenu* /*pMenu*/, const CRect& /*rectLogo*/) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CObject* /*pButton*/, void* /*pTI*/) { return FALSE; }
    virtual void OnClosingPopupMenuHook(CVizoPopupMenu* /*pPopup*/) {}
    virtual BOOL OnTearOffMenu(CVizoPopupMenu* /*pMenuPopup*/, CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnCloseDockingBar(CWnd* /*pBar*/) { return TRUE; }
    virtual BOOL OnCloseMiniFrame(CWnd* /*pMiniFrame*/) { return TRUE; }
};
