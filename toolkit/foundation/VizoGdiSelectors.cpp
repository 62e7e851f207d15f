/*
 * Selects brushes, pens, fonts and text colours into a device context in constructors and puts the
 * old values back in destructors. Each old value starts as a marker for nothing changed, so a
 * selection that was skipped or failed is not undone. The device context and any object passed by
 * pointer must outlive the selector.
 */
#include "VizoGdiSelectors.h"

#include "VizoDrawManagerEnv.h"

CVizoBrushSelector::CVizoBrushSelector(CDC& dc, COLORREF color) : m_dc(dc)
{
    if (m_brush.CreateSolidBrush(color))
        m_hOldBrush = ::SelectObject(m_dc.m_hDC, m_brush.GetSafeHandle());
}

CVizoBrushSelector::CVizoBrushSelector(CDC& dc, CBrush* pBrush) : m_dc(dc)
{
    if (pBrush && pBrush->GetSafeHandle())
        m_hOldBrush = ::SelectObject(m_dc.m_hDC, pBrush->GetSafeHandle());
}

CVizoBrushSelector::~CVizoBrushSelector()
{
    // This runs before the member m_brush is destroyed, so a brush made here is out of the context
    // by the time it is deleted. The pen selector relies on the same order.
    if (m_hOldBrush)
        ::SelectObject(m_dc.m_hDC, m_hOldBrush);
}

CVizoPenSelector::CVizoPenSelector(CDC& dc, COLORREF color, int nWidth, int nStyle) : m_dc(dc)
{
    if (m_pen.CreatePen(nStyle, nWidth, color))
        m_hOldPen = ::SelectObject(m_dc.m_hDC, m_pen.GetSafeHandle());
}

CVizoPenSelector::CVizoPenSelector(CDC& dc, CPen* pPen) : m_dc(dc)
{
    if (pPen && pPen->GetSafeHandle())
        m_hOldPen = ::SelectObject(m_dc.m_hDC, pPen->GetSafeHandle());
}

CVizoPenSelector::~CVizoPenSelector()
{
    if (m_hOldPen)
        ::SelectObject(m_dc.m_hDC, m_hOldPen);
}

CVizoFontSelector::CVizoFontSelector(CDC& dc, CFont* pFont, COLORREF clrText, BOOL bTransparent) : m_dc(dc)
{
    // Only a null pointer brings in the regular font; a CFont without a handle leaves the current
    // font selected.
    HGDIOBJ font = pFont ? pFont->GetSafeHandle() : vizo_env::RegularFont();
    if (font)
        m_hOldFont = ::SelectObject(m_dc.m_hDC, font);
    if (clrText != static_cast<COLORREF>(-1))
        m_clrOldText = ::SetTextColor(m_dc.m_hDC, clrText);
    if (bTransparent)
        m_nOldBkMode = ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
}

CVizoFontSelector::~CVizoFontSelector()
{
    if (m_hOldFont)
        ::SelectObject(m_dc.m_hDC, m_hOldFont);
    if (m_clrOldText != static_cast<COLORREF>(-1))
        ::SetTextColor(m_dc.m_hDC, m_clrOldText);
    if (m_nOldBkMode != -1)
        ::SetBkMode(m_dc.m_hDC, m_nOldBkMode);
}

CVizoTextColorSelector::CVizoTextColorSelector(CDC& dc, COLORREF color) : m_dc(dc)
{
    // SetTextColor reports failure with the same value as the -1 marker, so the destructor then
    // restores nothing.
    if (color != static_cast<COLORREF>(-1) && color != 0xFF000000u)
        m_clrOld = ::SetTextColor(m_dc.m_hDC, color);
}

CVizoTextColorSelector::~CVizoTextColorSelector()
{
    if (m_clrOld != static_cast<COLORREF>(-1))
        ::SetTextColor(m_dc.m_hDC, m_clrOld);
}
