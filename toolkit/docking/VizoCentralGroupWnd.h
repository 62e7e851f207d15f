// The window of the smart-docking central group: the diamond background and
// its five markers.
#pragma once

#include "AfxWin.h"

class CVizoSDCentralGroup;

class CVizoCentralGroupWnd : public CWnd {
public:
    CVizoCentralGroupWnd() = default;
    ~CVizoCentralGroupWnd() override;

    void SetGroup(CVizoSDCentralGroup* pGroup) { m_pCentralGroup = pGroup; }
    // Fill and border colours: the parameters', else the visual manager's
    // smart-docking colours (white fill in styles 3 and 4).
    void InitColors();
    COLORREF GetFillColor() const { return m_clrFill; }
    COLORREF GetBorderColor() const { return m_clrBorder; }
    // Draws the group (alpha mode: pushed to the layered window; otherwise
    // repainted).
    void Update();
    void DrawGroup(CDC& dc, BOOL bAlpha);

protected:
    CVizoSDCentralGroup* m_pCentralGroup = nullptr;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
    // The opaque background drawn once: filling and framing the diamond's
    // region costs more than the rest of a drag step, and every highlight
    // change repaints the group.
    CBitmap m_bmpBack;
    CSize m_sizeBack;
    COLORREF m_clrBackOutline = static_cast<COLORREF>(-1);

    void DrawBackground(CDC& dc, COLORREF clrOutline);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
