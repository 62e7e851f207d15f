// CFont: a font handle (HFONT) owned by the object.
#pragma once

#include "GdiObject.h"
#include "WinGdi.h"

class CDC;

class CFont : public CGdiObject {
    DECLARE_DYNCREATE(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont) { return AfxGdiFromHandle<CFont>(hFont, RUNTIME_CLASS(CFont)); }
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Sizes in tenths of a point, converted with the DC's vertical
    // resolution (the screen's when pDC is null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const { return ::GetObjectW(m_hObject, sizeof(LOGFONTW), pLogFont); }
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
};
