// The window of one outer smart-docking marker: its image, a frame in the
// plain styles, the highlight.
#pragma once

#include "AfxWin.h"

class CVizoMarkerBmpWnd : public CWnd {
public:
    CVizoMarkerBmpWnd() = default;
    ~CVizoMarkerBmpWnd() override;

    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    void AssignBitmap(HBITMAP hBitmap) { m_hBitmap = hBitmap; }
    void SetFramed(BOOL bFramed) { m_bFramed = bFramed; }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
    void Highlight(BOOL bHighlight);
    BOOL IsHighlighted() const { return m_bHighlighted; }
    // Alpha mode: pushes a 32-bit image with per-pixel alpha at 255 when
    // highlighted and 192 otherwise.
    void UpdateLayered();
    BYTE GetLayeredOpacity() const { return m_bHighlighted ? 255 : 192; }

protected:
    HBITMAP m_hBitmap = nullptr; // not owned
    BOOL m_bFramed = FALSE;
    BOOL m_bHighlighted = FALSE;
    COLORREF m_clrFrame = static_cast<COLORREF>(-1);
    BOOL m_bVertical = FALSE;

    void DrawMarker(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
