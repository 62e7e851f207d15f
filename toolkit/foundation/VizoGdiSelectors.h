// Scoped selectors: each puts a brush, pen, font or text colour into a device
// context for one scope and restores exactly what it changed. Several on one
// DC must end in reverse order of construction (plain stack order does it).
#pragma once

#include "AfxWin.h"

class CVizoBrushSelector {
public:
    CVizoBrushSelector(CDC& dc, COLORREF color);
    CVizoBrushSelector(CDC& dc, CBrush* pBrush);
    ~CVizoBrushSelector();
    CVizoBrushSelector(const CVizoBrushSelector&) = delete;
    CVizoBrushSelector& operator=(const CVizoBrushSelector&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_hOldBrush = nullptr;
    CBrush m_brush;  // holds a handle only when this selector made it
};

class CVizoPenSelector {
public:
    CVizoPenSelector(CDC& dc, COLORREF color, int nWidth = 1, int nStyle = PS_SOLID);
    CVizoPenSelector(CDC& dc, CPen* pPen);
    ~CVizoPenSelector();
    CVizoPenSelector(const CVizoPenSelector&) = delete;
    CVizoPenSelector& operator=(const CVizoPenSelector&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_hOldPen = nullptr;
    CPen m_pen;
};

class CVizoFontSelector {
public:
    // A null font means the toolkit's regular font; colour -1 leaves the text colour.
    CVizoFontSelector(CDC& dc, CFont* pFont, COLORREF clrText = static_cast<COLORREF>(-1), BOOL bTransparent = FALSE);
    ~CVizoFontSelector();
    CVizoFontSelector(const CVizoFontSelector&) = delete;
    CVizoFontSelector& operator=(const CVizoFontSelector&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_hOldFont = nullptr;
    COLORREF m_clrOldText = static_cast<COLORREF>(-1);
    int m_nOldBkMode = -1;
};

class CVizoTextColorSelector {
public:
    // -1 and 0xFF000000 (no colour) change nothing.
    CVizoTextColorSelector(CDC& dc, COLORREF color);
    ~CVizoTextColorSelector();
    CVizoTextColorSelector(const CVizoTextColorSelector&) = delete;
    CVizoTextColorSelector& operator=(const CVizoTextColorSelector&) = delete;

private:
    CDC& m_dc;
    COLORREF m_clrOld = static_cast<COLORREF>(-1);
};
