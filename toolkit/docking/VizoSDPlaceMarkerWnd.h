// The place marker of smart docking: a plain popup that shows where a
// dragged pane would land.
#pragma once

#include "AfxWin.h"

class CVizoSDPlaceMarkerWnd : public CWnd {
public:
    CVizoSDPlaceMarkerWnd() = default;
    ~CVizoSDPlaceMarkerWnd() override;

    // A hidden tool popup owned by the window. FALSE on failure.
    BOOL Create(CWnd* pWndOwner);
    // A translucent marker filled with one colour: transparency is the
    // layered window's constant alpha (0 clear .. 255 opaque).
    BOOL Create(CWnd* pWndOwner, COLORREF clrFill, BYTE nTransparency);
    COLORREF GetFillColor() const { return m_clrFill; }
    BYTE GetTransparency() const { return m_nTransparency; }
    // Shows it over the screen rectangle without activating it.
    void ShowAt(CRect rect);
    void Hide();
    BOOL IsShown() const { return m_bShown; }

protected:
    BOOL m_bShown = FALSE;
    COLORREF m_clrFill = static_cast<COLORREF>(-1); // -1: the class background
    BYTE m_nTransparency = 255;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
