// The place marker: a translucent rectangle, frame or tab shape that shows
// where a dragged pane (or a dragged tab or slider) would land.
#pragma once

#include "AfxWin.h"

class CVizoSDPlaceMarkerWnd : public CWnd {
public:
    // Shapes: a filled rectangle, a rectangular frame, a filled tab shape
    // and a tab-shaped frame.
    enum { modeRect = 0, modeFrame = 1, modeTab = 2, modeTabFrame = 3 };

    CVizoSDPlaceMarkerWnd() = default;
    // A colour of 0xFF000000 is the system's button shadow. Below full
    // opacity the colour is lightened.
    CVizoSDPlaceMarkerWnd(int nMode, COLORREF clr, BYTE nOpacity);
    ~CVizoSDPlaceMarkerWnd() override;

    // Creates the marker over the owner (or the application's main window),
    // shown at the rectangle unless it is empty. With bAutoDelete the
    // object deletes itself after its window.
    BOOL Create(CRect rect, CWnd* pWndOwner, BOOL bAutoDelete = FALSE);
    // Moves, sizes and shows the marker without activation; the shape
    // follows from the resize. Nothing when mode and rectangle are unchanged.
    void ShowAt(CRect rect, int nMode);
    void Hide();

    // The frames' drop marker: a hidden tool popup owned by the window.
    BOOL Create(CWnd* pWndOwner);
    // A translucent marker filled with one colour: transparency is the
    // layered window's constant alpha (0 clear .. 255 opaque).
    BOOL Create(CWnd* pWndOwner, COLORREF clrFill, BYTE nTransparency);
    void ShowAt(CRect rect) { ShowAt(rect, m_nMode); }

    COLORREF GetFillColor() const { return m_clrFill; }
    BYTE GetTransparency() const { return m_nOpacity; }
    int GetMode() const { return m_nMode; }
    CRect GetShownRect() const { return m_rectShown; }
    BOOL IsShown() const { return m_bShown; }
    void SetDraggedMiniFrame(CWnd* pWnd) { m_hWndMiniFrame = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr; }
    // The shape of a mode on a client rectangle (null: the plain window);
    // the caller owns the region.
    static HRGN CreateShape(int nMode, CRect rectClient);

protected:
    int m_nMode = modeRect;
    BYTE m_nOpacity = 255;
    COLORREF m_clrFill = static_cast<COLORREF>(-1); // -1: the class background
    CRect m_rectShown;
    HWND m_hWndOwner = nullptr;
    HWND m_hWndMiniFrame = nullptr;
    BOOL m_bAutoDelete = FALSE;
    BOOL m_bShown = FALSE;

    void ApplyShape();
    void ReserveSurface(CWnd* pOwner);
    void PostNcDestroy() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
